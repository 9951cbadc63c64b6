/* One logic pass of a game: everything that happens in a 20 ms tick
 * except reading the viewer's keys, drawing and waiting.  The game loop
 * and the replay tool both run exactly this. */
#include "game/game_steps.h"
#include "replay/replay_stream.h"

static const int HURRY_TIMES[HURRY_STEPS] = {1500, 3000, 4500, 6000, 7500, 9000, 1800000, 9000000};
static const int FASTEST_SCROLL = 5;
static const int DEATH_HEIGHT = 540;

void init_play_state(PLAY_STATE *ps)
{
    *ps = PLAY_STATE();
    ps->running = -1;
    ps->scroll_speed = -1;
    for (int i = 0; i < HURRY_STEPS; i++)
        ps->hurry_times[i] = HURRY_TIMES[i];
    ps->next_cheer_floor = 50;
    ps->fun_keys_released = 1;
    ps->viewer_controls = player_controls;
    game_clock = 0;
    floor_table.scrolled = 0;
}

/* Pixels the view climbs in a pass when the feet are high on the screen. */
static int climbing_scroll(double y)
{
    static const struct { double below; int pixels; } steps[] = {
        {0, 13}, {20, 10}, {40, 8}, {60, 6}, {80, 5}, {100, 4}, {120, 3}, {140, 2}, {160, 1}};
    for (const auto &step : steps)
        if (y < step.below)
            return step.pixels;
    return 0;
}

static void scroll_view(PLAY_STATE *ps, PLAYER *p, int *scrolled_now)
{
    int s = climbing_scroll(p->y);
    floor_table.scrolled += s;
    p->y += s;
    if (floor_table.scrolled > 100 && p->game_over == 0) {
        if (ps->scroll_speed == -1)
            ps->scroll_speed = 0;
        /* Half speed: one pixel on odd passes.  Playback is shifted by
         * two passes, so it keeps the parity. */
        int automatic = ps->scroll_speed;
        if (automatic == 0)
            automatic = ps->pass_count % 2 != 0 ? 1 : 0;
        floor_table.scrolled += automatic;
        p->y += automatic;
        s += automatic;
    } else if (p->game_over == 0) {
        game_clock = 0;
    }
    *scrolled_now = s;
}

static void speed_up(PLAY_STATE *ps)
{
    if (game_clock > ps->hurry_times[ps->hurry_index] && ps->scroll_speed < FASTEST_SCROLL) {
        ps->hurry_index += 1;
        ps->scroll_speed += 1;
        hurry_banner_y = 479;
        play_call(snd_hurryup);
        play_sound(snd_ring, 0, 0);
    }
    if (ps->scroll_speed == FASTEST_SCROLL)
        game_clock -= 45;
}

static void check_death(PLAY_STATE *ps, PLAYER *p)
{
    if (p->y > DEATH_HEIGHT && p->game_over == 0) {
        p->combo_timer = 0; /* a running combo is lost */
        p->game_over = 1;
        play_sound(active_character.snd_death, 0, 1);
        ps->fall_ticks = 1;
    }
    if (p->y > 900 && !ps->gameover_played) {
        ps->gameover_played = -1;
        play_call(snd_gameover);
    }
    fall_to_splat(ps, p);
}

void fall_to_splat(PLAY_STATE *ps, PLAYER *p)
{
    if (ps->fall_ticks != 0)
        ps->fall_ticks += 1;
    /* The scream lasts five ticks per floor reached, then the splat. */
    if (ps->fall_ticks > 5 * p->floor || ps->fall_ticks > 250) {
        play_sound(snd_splat, 0, 1);
        if (active_character.snd_death)
            stop_sound(active_character.snd_death);
        ps->fall_ticks = 0;
        p->shake = 24;
    }
}

void move_hurry_banner(void)
{
    if (-100 < hurry_banner_y && hurry_banner_y < 480)
        hurry_banner_y -= 2;
}

static void edge_sound(PLAYER *p)
{
    if (p->edge == 0)
        p->edge_timer = 0;
    if (p->edge_timer == 0)
        return;
    if (p->edge_timer == 11 && p->jump_state == 0)
        play_sound(active_character.snd_edge, 1, 1);
    if (p->edge_timer == 50)
        p->edge_timer = 0;
}

void game_pass(PLAY_STATE *ps)
{
    PLAYER *p = the_player();
    logic_ticks = 0;
    updates_done = updates_done + 1;
    ps->pass_count += 1;
    game_clock += 1;
    keep_music_under_calls();
    if (fun_mode)
        reward_keys(ps);

    steer_player(&player_controls);
    move_player(p);
    spin_trail_and_stars(p);

    int fine_before = floor_table.scrolled % 16;
    int scrolled_now = 0;
    scroll_view(ps, p, &scrolled_now);
    move_hurry_banner();
    speed_up(ps);
    /* At most one new row per pass, even when the view jumped two. */
    if (fine_before > floor_table.scrolled % 16 || scrolled_now >= 16)
        add_floor_row(&floor_table);

    land_player();
    if (p->spinning)
        p->spin_angle = (int32_t)((uint32_t)p->spin_angle + 0x80000u); /* whole turns wrap */
    advance_combo_timer(p);
    track_floor(p);
    check_death(ps, p);
    celebrate_floor_milestone(ps, p);
    edge_sound(p);

    if ((fun_mode || recording) && input_jump(&player_controls) && p->game_over > 250)
        ps->running = 0;
    if (p->shake) {
        p->shake -= 1;
        ps->shake_offset = game_random() % 8;
    }
    advance_animations();
}
