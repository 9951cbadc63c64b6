/* A replay watched without a display, pass by pass as the game loop
 * shows it: the logic pass, then the playfield frame, the palette
 * cycling it asks for and the shaken picture. */
#include <string.h>
#include <strings.h>
#include "game/game_steps.h"
#include "replay/headless_game.h"
#include "replay/headless_watch.h"

static const int PASSES_PER_SECOND = 50;
static const int PANEL_STANDS = 300; /* game_over once the panel has slid in */

void find_replay_moments(REPLAY *replay, long limit, REPLAY_MOMENTS *m)
{
    *m = REPLAY_MOMENTS();
    int stars_before = stars_wanted;
    stars_wanted = 0;
    use_headless_player();
    current_replay = replay;
    set_up_game_logic(0, NULL);
    PLAY_STATE ps;
    init_play_state(&ps);
    const PLAYER *p = the_player();
    long chain_start = 0, settled = 0;
    while (ps.pass_count < limit && !settled) {
        int timer_before = p->combo_timer, points_before = p->combo_points;
        game_pass(&ps);
        if (timer_before == 0 && p->combo_timer != 0)
            chain_start = ps.pass_count;
        if (p->combo_points != points_before && p->last_combo > m->best_combo) {
            m->best_combo = p->last_combo;
            m->best_combo_start = chain_start;
            m->best_combo_end = ps.pass_count;
        }
        if (!m->died) {
            m->score = player_score(p);
            m->floor = p->floor;
            m->combo = p->best_combo;
        }
        m->died = p->game_over != 0;
        if (m->died && ps.fall_ticks == 0 && p->shake == 0 && p->game_over >= PANEL_STANDS)
            settled = ps.pass_count;
    }
    m->end = settled ? settled + PASSES_PER_SECOND : ps.pass_count;
    if (m->end > limit)
        m->end = limit;
    current_replay = NULL;
    stars_wanted = stars_before;
}

const char *open_game_folder(const char *character)
{
    if (load_game_data() != 0)
        return "cannot load the game's data/data.dat in";
    static HISCORE_TABLE tables[3];
    best_scores = &tables[0];
    best_floors = &tables[1];
    best_combos = &tables[2];
    load_settings();
    current_character = 0;
    if (!find_characters())
        return "no usable character in";
    if (character) {
        current_character = -1;
        for (int i = 0; i < character_count; i++)
            if (strcasecmp(characters[i].name, character) == 0)
                current_character = i;
        if (current_character < 0)
            return "no character of that name in";
    }
    /* The sounds too: playing one draws its pitch from the effect
     * generator, which moves the stars, as in the game. */
    load_sound_datafile();
    fill_sample_slots();
    back_buffer = create_bitmap(640, 480);
    background_strip = create_bitmap(640, 64);
    return back_buffer && background_strip ? NULL : "out of memory loading";
}

void close_game_folder(void)
{
    free_loose_samples(); /* empties the slots; frees loose samples only */
    unload_datafile(sound_data);
    sound_data = NULL;
    free_characters();
    unload_datafile(game_data);
    game_data = NULL;
    destroy_bitmap(back_buffer);
    destroy_bitmap(background_strip);
    back_buffer = background_strip = NULL;
}

/* The frame the game loop shows after a pass: a shaken picture jumps up
 * by the pass's offset and leaves the screen's last rows as they were. */
static void show_frame(WATCHED_GAME *w)
{
    draw_playfield(back_buffer);
    if (palette_cycle_wanted)
        cycle_palette_range(224, 239);
    int offset = the_player()->shake ? w->ps.shake_offset : 0;
    blit(back_buffer, w->shown, 0, offset, 0, 0, back_buffer->w, back_buffer->h);
    get_palette(w->palette);
}

int start_watching(REPLAY *replay, WATCHED_GAME *w)
{
    *w = WATCHED_GAME();
    w->shown = create_bitmap(640, 480);
    if (!w->shown)
        return -1;
    clear_bitmap(w->shown);
    use_headless_player();
    seed_layout_random((unsigned)replay->seed);
    current_replay = replay;
    /* A replay always starts from the bottom of the tower; nothing here
     * saves the settings, so the start floor stays 0. */
    config.start_floor = 0;
    init_new_game();
    init_play_state(&w->ps);
    /* The one-second timer sets the count back; here it does so every
     * fiftieth pass, as if it ticked just before the pass. */
    updates_done = 0;
    set_palette(active_character.palette);
    advance_animations();
    /* The first frame is drawn before play starts and never cycles. */
    draw_playfield(back_buffer);
    blit(back_buffer, w->shown, 0, 0, 0, 0, back_buffer->w, back_buffer->h);
    get_palette(w->palette);
    return 0;
}

void watch_pass(WATCHED_GAME *w)
{
    if (w->pass % PASSES_PER_SECOND == 0)
        updates_done = 0;
    game_pass(&w->ps);
    w->pass++;
    show_frame(w);
}

void stop_watching(WATCHED_GAME *w)
{
    if (w->shown)
        destroy_bitmap(w->shown);
    w->shown = NULL;
    current_replay = NULL;
}
