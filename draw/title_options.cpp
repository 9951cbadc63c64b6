/* The option menus edit value holders; every title-screen frame copies
 * them into the settings and puts them into effect, so a change is seen
 * and heard while the menu is still open. */
#include <string.h>
#include "draw/title.h"

int menu_music_change(int before, int after)
{
    if (after == before)
        return MUSIC_KEEP;
    if (after == 0)
        return MUSIC_STOP;
    return before == 0 ? MUSIC_START : MUSIC_KEEP;
}

static void apply_music(int before)
{
    if (!snd_bg_meny)
        return;
    switch (menu_music_change(before, config.music_volume)) {
    case MUSIC_STOP:
        stop_sample(snd_bg_meny);
        break;
    case MUSIC_START:
        start_music_loop(snd_bg_meny);
        break;
    }
}

/* An entry that could not be loaded keeps the character chosen before. */
static void apply_character(void)
{
    int i = character_range.range.value;
    if (!characters || i < 0 || i >= character_count || !characters[i].usable)
        return;
    const CHARACTER *c = &characters[i];
    for (int k = 0; k < PAL_SIZE; k++) {
        character_range.palette[k].r = c->palette[k].r;
        character_range.palette[k].g = c->palette[k].g;
        character_range.palette[k].b = c->palette[k].b;
    }
    current_character = i;
    character_range.preview = c->preview;
    /* Folder names longer than the setting's field are cut, never run on. */
    size_t n = strnlen(c->name, sizeof config.character - 1);
    memcpy(config.character, c->name, n);
    config.character[n] = '\0';
}

void apply_title_options(void)
{
    int music_before = config.music_volume;
    config.sound_volume = sound_volume_slider.value;
    config.music_volume = music_volume_slider.value;
    apply_character();
    start_floor_range.max = config.max_start_floor;
    config.start_floor = start_floor_range.value;
    main_menu_state.floor_image = OBJ_FLOOR_TILES + 3 * floor_style(config.start_floor, 0);
    apply_music(music_before);
    config.eye_candy = eye_candy_choice.index;
    config.window_scale = window_scale_choice.index;
    keep_music_under_calls();
}
