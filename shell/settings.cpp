/* frostwell.cfg: the settings record, the three high-score tables and the
 * player's controls in one compressed packfile.  The settings record and
 * every high-score entry carry a check value, so a hand-edited or damaged
 * file falls back to defaults instead of being believed. */
#include "shell/settings.h"
#include "draw/display.h"
#include "hiscore/unlock.h"
#include <stdio.h>
#include <string.h>

static const char SETTINGS_TEMP[] = SETTINGS_FILE ".new";

static uint32_t get_le32(const unsigned char *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void put_le32(unsigned char *p, uint32_t v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

/* The check values: FNV-1a over the covered bytes, then a final avalanche.
 * Every step is a bijection of the running value, so changing any single
 * covered byte always changes the result; the two kinds start from
 * different values so that one cannot stand in for the other. */
static uint32_t mix_bytes(uint32_t h, const unsigned char *p, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

static uint32_t mix_int(uint32_t h, int32_t v)
{
    unsigned char b[4];
    put_le32(b, (uint32_t)v);
    return mix_bytes(h, b, sizeof b);
}

static uint32_t finish_mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

uint32_t config_check(const CONFIG *c)
{
    const int32_t fields[] = {c->sound_volume, c->music_volume, c->rejump, c->window_scale,
                              c->fullscreen, c->eye_candy, c->max_start_floor, c->start_floor};
    uint32_t h = 0x811c9dc5u ^ 0x43464731u;
    for (int32_t v : fields)
        h = mix_int(h, v);
    return finish_mix(h);
}

uint32_t hiscore_check(const HISCORE *e)
{
    /* The initials with their terminating zero, so that the name cannot
     * run into the score; a name lacking the zero counts all four bytes. */
    size_t n = strnlen(e->name, sizeof e->name);
    uint32_t h = 0x811c9dc5u ^ 0x48535331u;
    h = mix_bytes(h, (const unsigned char *)e->name, n < sizeof e->name ? n + 1 : n);
    h = mix_int(h, e->score);
    h = mix_int(h, e->floor);
    return finish_mix(h);
}

void reset_config(CONFIG *c)
{
    c->sound_volume = 150;
    c->music_volume = 150;
    c->rejump = 0;
    c->window_scale = 0;
    c->fullscreen = 1;
    c->eye_candy = 0;
    c->max_start_floor = 0;
    c->start_floor = 0;
    memset(c->character, 0, sizeof c->character);
    strcpy(c->character, "bramko");
}

static int read_block(PACKFILE *f, unsigned char *b, long n)
{
    return pack_fread(b, n, f) == n;
}

static int write_block(PACKFILE *f, const unsigned char *b, long n)
{
    return pack_fwrite(b, n, f) == n;
}

int read_config(CONFIG *c, PACKFILE *f)
{
    unsigned char b[CONFIG_BYTES];
    if (!read_block(f, b, sizeof b))
        return 0;
    int32_t *fields[] = {&c->sound_volume, &c->music_volume, &c->rejump, &c->window_scale,
                         &c->fullscreen, &c->eye_candy, &c->max_start_floor, &c->start_floor};
    for (int i = 0; i < 8; i++)
        *fields[i] = (int32_t)get_le32(b + 4 * i);
    memcpy(c->character, b + 32, sizeof c->character);
    /* Our own writes always hold a terminator; a damaged name is cut. */
    c->character[sizeof c->character - 1] = 0;
    c->check = (int32_t)get_le32(b + 96);
    return 1;
}

int write_config(CONFIG *c, PACKFILE *f)
{
    unsigned char b[CONFIG_BYTES];
    c->check = (int32_t)config_check(c);
    const int32_t fields[] = {c->sound_volume, c->music_volume, c->rejump, c->window_scale,
                              c->fullscreen, c->eye_candy, c->max_start_floor, c->start_floor};
    for (int i = 0; i < 8; i++)
        put_le32(b + 4 * i, (uint32_t)fields[i]);
    memcpy(b + 32, c->character, sizeof c->character);
    put_le32(b + 96, (uint32_t)c->check);
    return write_block(f, b, sizeof b);
}

int read_hiscore_table(HISCORE_TABLE *t, PACKFILE *f)
{
    int all_good = 1;
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        unsigned char b[HISCORE_BYTES + 4];
        HISCORE *e = &t->entry[i];
        if (!read_block(f, b, sizeof b))
            return 0;
        memcpy(e->name, b, sizeof e->name);
        e->reserved = (int32_t)get_le32(b + 4);
        e->score = (int32_t)get_le32(b + 8);
        e->floor = (int32_t)get_le32(b + 12);
        e->combo = (int32_t)get_le32(b + 16);
        if (get_le32(b + 20) != hiscore_check(e))
            all_good = 0;
    }
    return all_good;
}

int write_hiscore_table(const HISCORE_TABLE *t, PACKFILE *f)
{
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        unsigned char b[HISCORE_BYTES + 4];
        const HISCORE *e = &t->entry[i];
        memcpy(b, e->name, sizeof e->name);
        put_le32(b + 4, (uint32_t)e->reserved);
        put_le32(b + 8, (uint32_t)e->score);
        put_le32(b + 12, (uint32_t)e->floor);
        put_le32(b + 16, (uint32_t)e->combo);
        put_le32(b + 20, hiscore_check(e));
        if (!write_block(f, b, sizeof b))
            return 0;
    }
    return 1;
}

/* Our own writes only ever store real scancodes; a damaged file may hold
 * any number, and such a binding falls back to its default. */
static void keep_real_scancode(int32_t *scancode, int32_t fallback)
{
    if (*scancode < 0 || *scancode >= KEY_MAX)
        *scancode = fallback;
}

int read_controls(CONTROLS *c, PACKFILE *f)
{
    unsigned char b[CONTROLS_BYTES];
    if (!read_block(f, b, sizeof b))
        return 0;
    CONTROLS defaults;
    init_controls(&defaults);
    int32_t *fields[] = {&c->use_joystick, &c->key_left, &c->key_right, &c->key_up,
                         &c->key_down, &c->key_jump, &c->key_select};
    for (int i = 0; i < 7; i++)
        *fields[i] = (int32_t)get_le32(b + 4 * i);
    c->input = b[28];
    c->pad_jump = b[29] <= PAD_BUTTON_COUNT ? b[29] : 0;
    memcpy(c->padding, b + 30, sizeof c->padding);
    keep_real_scancode(&c->key_left, defaults.key_left);
    keep_real_scancode(&c->key_right, defaults.key_right);
    keep_real_scancode(&c->key_up, defaults.key_up);
    keep_real_scancode(&c->key_down, defaults.key_down);
    keep_real_scancode(&c->key_jump, defaults.key_jump);
    keep_real_scancode(&c->key_select, defaults.key_select);
    return 1;
}

int write_controls(const CONTROLS *c, PACKFILE *f)
{
    unsigned char b[CONTROLS_BYTES];
    const int32_t fields[] = {c->use_joystick, c->key_left, c->key_right, c->key_up,
                              c->key_down, c->key_jump, c->key_select};
    for (int i = 0; i < 7; i++)
        put_le32(b + 4 * i, (uint32_t)fields[i]);
    b[28] = c->input;
    b[29] = c->pad_jump;
    memcpy(b + 30, c->padding, sizeof c->padding);
    return write_block(f, b, sizeof b);
}

/* A record with a matching check value may still come from an edited
 * file, another build or a tool: every value the menus and the drawing
 * take from it must be one the game itself could have stored.  A value
 * outside falls back to its default alone.  ReJump and Fullscreen are
 * booleans, where any value is one. */
struct SETTING_RANGE {
    int32_t *value;
    int32_t fallback, low, high, step;
};

static void keep_in_range(const SETTING_RANGE *r)
{
    int32_t v = *r->value;
    if (v < r->low || v > r->high || (v - r->low) % r->step != 0)
        *r->value = r->fallback;
}

static void keep_settings_in_range(CONFIG *c)
{
    CONFIG d;
    reset_config(&d);
    const MENU_SLIDER_VALUE *sound = &sound_volume_slider, *music = &music_volume_slider;
    const SETTING_RANGE ranges[] = {
        {&c->sound_volume, d.sound_volume, sound->min, sound->max, sound->step},
        {&c->music_volume, d.music_volume, music->min, music->max, music->step},
        {&c->window_scale, d.window_scale, 0, WINDOW_SCALE_MAX, 1},
        {&c->eye_candy, d.eye_candy, 0, eye_candy_choice.count - 1, 1},
        {&c->max_start_floor, d.max_start_floor, 0, HIGHEST_START_FLOOR, 1},
    };
    for (const SETTING_RANGE &r : ranges)
        keep_in_range(&r);
    /* Only once its upper limit is known to be good. */
    const SETTING_RANGE start = {&c->start_floor, d.start_floor, 0, c->max_start_floor, 1};
    keep_in_range(&start);
}

void load_settings(void)
{
    PACKFILE *f = pack_fopen(SETTINGS_FILE, "rp");
    if (!f) {
        write_log(" *** failed");
        write_log("Resetting to default config");
        reset_config(&config);
        return;
    }
    if (!read_config(&config, f) || config_check(&config) != (uint32_t)config.check)
        reset_config(&config);
    keep_settings_in_range(&config);
    HISCORE_TABLE *tables[] = {best_scores, best_floors, best_combos};
    for (HISCORE_TABLE *t : tables)
        if (!read_hiscore_table(t, f))
            reset_hiscore_table(t, "QVN", 1000, 0);
    /* A cut-off file keeps the controls set up before the read. */
    CONTROLS stored;
    if (read_controls(&stored, f))
        player_controls = stored;
    pack_fclose(f);
}

void copy_settings_to_menus(void)
{
    sound_volume_slider.value = config.sound_volume;
    music_volume_slider.value = config.music_volume;
    eye_candy_choice.index = config.eye_candy;
    window_scale_choice.index = config.window_scale;
    start_floor_range.value = config.start_floor;
    start_floor_range.max = config.max_start_floor;
}

void save_settings(void)
{
    write_log("  saving config and scores");
    /* The old file stays untouched until the new one is complete. */
    PACKFILE *f = pack_fopen(SETTINGS_TEMP, "wp");
    if (!f) {
        write_log("    *** failed");
        return;
    }
    /* A mode chosen on the command line is for this run only. */
    CONFIG kept = config;
    keep_run_choices_out(&kept);
    int ok = write_config(&kept, f) && write_hiscore_table(best_scores, f) &&
             write_hiscore_table(best_floors, f) && write_hiscore_table(best_combos, f) &&
             write_controls(&player_controls, f);
    config.check = kept.check;
    ok = pack_fclose(f) == 0 && ok;
    if (!replace_file(SETTINGS_TEMP, SETTINGS_FILE, ok))
        write_log("    *** failed");
}
