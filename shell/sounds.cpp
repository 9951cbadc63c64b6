/* The built-in sounds: the first sound datafile that loads (44, 22, then
 * 11 kHz) or, without one, the loose WAV files of the sfx folder, and the
 * named sample slots that the rest of the game plays. */
#include <stdio.h>
#include "frostwell.h"
#include "platform/platform.h"

typedef struct SOUND_SLOT {
    SAMPLE **slot;
    const char *name;
    int object;
} SOUND_SLOT;

/* In the order the loose files are loaded: the loading message of each
 * one is printed 8 pixels below the one before. */
static const SOUND_SLOT sound_slots[] = {
    {&snd_good, "good", SFX_GOOD},
    {&snd_sweet, "sweet", SFX_SWEET},
    {&snd_great, "great", SFX_GREAT},
    {&snd_super, "super", SFX_SUPER},
    {&snd_wow, "wow", SFX_WOW},
    {&snd_amazing, "amazing", SFX_AMAZING},
    {&snd_extreme, "extreme", SFX_EXTREME},
    {&snd_fantastic, "fantastic", SFX_FANTASTIC},
    {&snd_splendid, "splendid", SFX_SPLENDID},
    {&snd_unbelievable, "unbelievable", SFX_UNBELIEVABLE},
    {&snd_bg_beat, "bg_beat", SFX_BG_BEAT},
    {&snd_bg_meny, "bg_meny", SFX_BG_MENY},
    {&snd_hurryup, "hurryup", SFX_HURRYUP},
    {&snd_gameover, "gameover", SFX_GAMEOVER},
    {&snd_tryagain, "tryagain", SFX_TRYAGAIN},
    {&snd_aight, "aight", SFX_AIGHT},
    {&snd_ring, "ring", SFX_RING},
    {&snd_splat, "splat", SFX_SPLAT},
    {&snd_menu_change, "menu_change", SFX_MENU_CHANGE},
    {&snd_menu_choose, "menu_choose", SFX_MENU_CHOOSE},
    {&snd_cheer, "cheer", SFX_CHEER},
    {&snd_step, "step", SFX_STEP},
};
static const int SOUND_SLOT_COUNT = (int)(sizeof sound_slots / sizeof sound_slots[0]);

/* One loading-bar step for every sample of the sound datafile. */
static void on_sound_object(DATAFILE *object)
{
    (void)object;
    loading_step();
}

/* A sound datafile must hold a sample at every index the slots use;
 * anything less would leave slots pointing at the wrong data. */
static int sound_datafile_complete(const DATAFILE *d)
{
    for (int i = 0; i < SFX_OBJECT_COUNT; i++) {
        if (d[i].type != DAT_SAMPLE)
            return 0;
    }
    return 1;
}

static int try_sound_datafile(const char *name)
{
    char relative[32], path[1100];
    snprintf(relative, sizeof relative, "data/%s", name);
    DATAFILE *d = shipped_path(path, sizeof path, relative) && datafile_intact(path) ? load_datafile_callback(path, on_sound_object) : NULL;
    if (d && !sound_datafile_complete(d)) {
        unload_datafile(d);
        d = NULL;
    }
    if (!d) {
        write_log(" could not load %s", path);
        return 0;
    }
    sound_data = d;
    snprintf(sound_file_name, sizeof sound_file_name, "%s", name);
    write_log(" %s loaded", name);
    return 1;
}

void load_sound_datafile(void)
{
    static const char *const rates[] = {"44", "22", "11"};
    char name[sizeof sound_file_name];

    packfile_password(FROSTWELL_DATA_PASSWORD);
    for (const char *rate : rates) {
        write_log(" loading %s khz sounds", rate);
        snprintf(name, sizeof name, "sfx12_%s.dat", rate);
        if (try_sound_datafile(name))
            break;
    }
    if (!sound_data) {
        snprintf(sound_file_name, sizeof sound_file_name, "no sound");
        write_log(" no sounds loaded");
    }
    packfile_password(NULL);
}

void load_sounds(SAMPLE **slot, const char *path, BITMAP *where, int y)
{
    if (where) {
        textprintf_ex(where, font, 0, y, 15, text_background, "loading: %s", path);
        show_screen_picture();
    }
    *slot = load_wav(path);
    if (*slot)
        return;
    /* The alert needs a display; without one (tools, tests) the complaint
     * goes to standard error instead. */
    if (screen_picture)
        picture_alert("load_sounds(): file not found", path, NULL);
    else
        fprintf(stderr, "load_sounds(): file not found: %s\n", path);
}

void fill_sample_slots(void)
{
    if (sound_data) {
        write_log("Getting sounds from data file");
        loading_step();
        for (int i = 0; i < SOUND_SLOT_COUNT; i++)
            *sound_slots[i].slot = (SAMPLE *)sound_data[sound_slots[i].object].dat;
        return;
    }
    write_log("Loading custom sounds");
    loading_step();
    if (screen_picture)
        set_desktop_palette();
    for (int i = 0; i < SOUND_SLOT_COUNT; i++) {
        char relative[64], path[1100];
        snprintf(relative, sizeof relative, "sfx/%s.wav", sound_slots[i].name);
        shipped_path(path, sizeof path, relative);
        load_sounds(sound_slots[i].slot, path, screen_picture, 8 * (i + 1));
    }
    if (screen_picture)
        set_palette(black_palette);
}

void free_loose_samples(void)
{
    for (int i = 0; i < SOUND_SLOT_COUNT; i++) {
        if (!sound_data && *sound_slots[i].slot)
            destroy_sample(*sound_slots[i].slot);
        *sound_slots[i].slot = NULL;
    }
}
