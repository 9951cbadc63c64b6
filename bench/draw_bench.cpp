/* Time to draw one busy playfield frame into back_buffer and, when a
 * display is there, to present it.  Usage: frostwell-draw-bench GAME_DIR */
#include <stdio.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include "frostwell.h"
#include "draw/display.h"

/* Drawing is timed in the process's own CPU time, so that other busy
 * processes on the machine do not inflate it; presenting involves the X
 * server too and is timed on the wall clock. */
static double now_ms(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int start_allegro(void)
{
    if (getenv("DISPLAY") && allegro_init() == 0) {
        set_color_depth(8);
        if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) == 0)
            return 1;
        allegro_exit();
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    return 0;
}

/* A frame with everything on it: a full tower, 300 stars, a running
 * combo, a praise message, the hurry-up banner and the clock. */
static void set_up_busy_game(PLAYER *p)
{
    static BITMAP *frame;
    frame = create_bitmap(28, 51);
    clear_to_color(frame, 40);
    for (int i = 0; i < CHARACTER_FRAMES; i++)
        active_character.frames[i] = frame;
    memset(p, 0, sizeof *p);
    p->x = 200.0;
    p->y = 300.0;
    p->dx = 3.0;
    p->dy = -4.0;
    p->jump_state = 1;
    p->combo_timer = 60;
    p->combo_count = 12;
    player_slots[0] = p;
    player_slot = 0;
    seed_layout_random(1);
    clear_floors(&floor_table);
    for (int i = 0; i < 30; i++)
        add_floor_row(&floor_table);
    floor_table.scrolled = 1234;
    for (int i = 0; i < 300; i++)
        stars[i] = STAR{255, itofix(20 + i * 2), itofix(40 + i), 0, 0, i % 8};
    seed_game_random(7);
    make_background_strip();
    combo_message_bitmap = data_bitmap(OBJ_PRAISE + 3);
    combo_message_timer = 50;
    combo_message_scale = 50000;
    hurry_banner_y = 301;
    game_clock = 700;
    recording = 1;
}

int main(int argc, char **argv)
{
    const char *game_dir = argc > 1 ? argv[1] : ".";
    int shown = start_allegro();
    char path[1024];
    snprintf(path, sizeof path, "%s/data/data.dat", game_dir);
    packfile_password(FROSTWELL_DATA_PASSWORD);
    game_data = load_datafile(path);
    packfile_password(NULL);
    if (!game_data) {
        fprintf(stderr, "draw bench: cannot load %s\n", path);
        return 1;
    }
    set_palette_range((RGB *)game_data[OBJ_PALETTE].dat, 0, 255, FALSE);
    back_buffer = create_bitmap(640, 480);
    screen_picture = create_bitmap(640, 480);
    background_strip = create_bitmap(640, 64);
    PLAYER player;
    set_up_busy_game(&player);

    const int frames = 2000;
    double start = now_ms(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; i++)
        draw_playfield(back_buffer);
    double draw_ms = (now_ms(CLOCK_PROCESS_CPUTIME_ID) - start) / frames;
    printf("draw_playfield: %.3f ms of CPU per frame (target < 1 ms)\n", draw_ms);

    /* The picture widened to 2x in memory: the game's line writer against
     * the library's stretch_blit. */
    BITMAP *wide = create_bitmap(1280, 960);
    DISPLAY_LAYOUT twice = window_layout(2, 0, 0);
    start = now_ms(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; i++)
        scale_picture(back_buffer, wide, &twice);
    double own_ms = (now_ms(CLOCK_PROCESS_CPUTIME_ID) - start) / frames;
    start = now_ms(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; i++)
        stretch_blit(back_buffer, wide, 0, 0, 640, 480, 0, 0, 1280, 960);
    double library_ms = (now_ms(CLOCK_PROCESS_CPUTIME_ID) - start) / frames;
    printf("2x in memory: scale_picture %.3f ms, stretch_blit %.3f ms of CPU per frame\n", own_ms,
           library_ms);
    destroy_bitmap(wide);

    if (shown) {
        start = now_ms(CLOCK_MONOTONIC);
        for (int i = 0; i < frames / 4; i++)
            present_frame(back_buffer);
        printf("present_frame: %.3f ms per frame under X (wall clock)\n",
               (now_ms(CLOCK_MONOTONIC) - start) / (frames / 4));
    } else {
        printf("present_frame: not measured (no display)\n");
    }
    return 0;
}
