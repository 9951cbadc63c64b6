/* The values of frostwell.cfg as the game goes on to use them.  The input
 * is the file's unpacked content (laid over a file of default settings
 * when shorter); its check values are recomputed before it is packed, so
 * that every mutated value gets past them.  Then what start-up and a game
 * start do with the values (tests/settings_use.h), where an index outside
 * a table is a read outside its memory. */
#include <stdlib.h>
#include <string.h>
#include "shell/settings.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/settings_use.h"

static HISCORE_TABLE tables[3];
static uint8_t defaults[SETTINGS_BYTES];

static void reset_before_start_up(void)
{
    for (HISCORE_TABLE &t : tables)
        reset_hiscore_table(&t, "QVN", 1000, 0);
    reset_config(&config);
    init_controls(&player_controls);
}

static void keep_default_file(void)
{
    reset_before_start_up();
    save_settings();
    PACKFILE *f = pack_fopen(SETTINGS_FILE, "rp");
    if (!f || pack_fread(defaults, sizeof defaults, f) != (long)sizeof defaults)
        abort();
    pack_fclose(f);
}

static void seal_config(uint8_t *b)
{
    CONFIG c;
    int32_t *fields[] = {&c.sound_volume, &c.music_volume, &c.rejump, &c.window_scale,
                         &c.fullscreen, &c.eye_candy, &c.max_start_floor, &c.start_floor};
    for (int i = 0; i < 8; i++)
        *fields[i] = fuzz_get_le32(b + 4 * i);
    fuzz_put_le32(b + 96, config_check(&c));
}

static void seal_hiscore_entries(uint8_t *b)
{
    for (int i = 0; i < 3 * HISCORE_ENTRIES; i++) {
        uint8_t *entry = b + CONFIG_BYTES + i * (HISCORE_BYTES + 4);
        HISCORE h;
        memset(&h, 0, sizeof h);
        memcpy(h.name, entry, sizeof h.name);
        h.score = fuzz_get_le32(entry + 8);
        h.floor = fuzz_get_le32(entry + 12);
        fuzz_put_le32(entry + HISCORE_BYTES, hiscore_check(&h));
    }
}

static void write_sealed_file(const uint8_t *data, size_t size)
{
    uint8_t b[SETTINGS_BYTES];
    memcpy(b, defaults, sizeof b);
    memcpy(b, data, size < sizeof b ? size : sizeof b);
    seal_config(b);
    seal_hiscore_entries(b);
    PACKFILE *f = pack_fopen(SETTINGS_FILE, "wp");
    if (!f || pack_fwrite(b, sizeof b, f) != (long)sizeof b)
        abort();
    pack_fclose(f);
}

static int in_steps(int32_t volume)
{
    return volume >= 0 && volume <= 250 && volume % 25 == 0;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    best_scores = &tables[0];
    best_floors = &tables[1];
    best_combos = &tables[2];
    prepare_settings_use();
    keep_default_file();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    write_sealed_file(data, size);
    reset_before_start_up();
    start_up_and_start_a_game();

    if (!in_steps(config.sound_volume) || !in_steps(config.music_volume))
        abort();
    if (config.eye_candy < 0 || config.eye_candy > 2)
        abort();
    if (config.max_start_floor < 0 || config.max_start_floor > 9)
        abort();
    if (config.start_floor < 0 || config.start_floor > config.max_start_floor)
        abort();
    if (config.window_scale < 0 || config.window_scale > WINDOW_SCALE_MAX)
        abort();
    return 0;
}
