/* A game on screen: the fixed-rate loop around the logic pass, with the
 * frame, pacing, pause and viewer keys, and what follows a game. */
#include "frostwell.h"
#include "draw/effects.h"
#include "game/play_keys.h"

static void stop_music(void)
{
    if (snd_bg_beat)
        stop_sample(snd_bg_beat);
    if (active_character.snd_bgmusic)
        stop_sample(active_character.snd_bgmusic);
}

void start_game_sounds(void)
{
    play_call(active_character.snd_greeting);
    SAMPLE *music = active_character.snd_bgmusic ? active_character.snd_bgmusic : snd_bg_beat;
    if (config.music_volume != 0 && music)
        start_music_loop(music);
}

static void start_play(void)
{
    advance_animations();
    draw_playfield(back_buffer);
    present_frame(back_buffer);
    fade_in(active_character.palette, 8);
    start_game_sounds();
    logic_ticks = 0;
    write_log(" play started");
}

/* The shaken picture jumps up by the pass's offset. */
static void show_frame(const PLAY_STATE *ps)
{
    if (the_player()->shake == 0) {
        present_frame(back_buffer);
    } else {
        present_shaken_frame(back_buffer, ps->shake_offset);
    }
}

static void wait_for_ticks(int ticks)
{
    while (logic_ticks < ticks)
        rest(1);
}

/* One pass per tick at most, and a late pass is not made up.  Fast
 * playback draws and waits on every fourth pass only. */
static void frame_and_pacing(const PLAY_STATE *ps)
{
    if (fun_mode && !recording && key[KEY_F])
        return;
    int drawn = ps->fast_forward % 4 == 0;
    if (drawn) {
        draw_playfield(back_buffer);
        if (palette_cycle_wanted)
            cycle_palette_range(224, 239);
    }
    show_frame(ps);
    if (fun_mode && key[KEY_TAB])
        wait_for_ticks(8);
    else if (drawn)
        wait_for_ticks(1);
}

static const char LAST_GAME_PATH[] = "replays/last_game.fwz";

/* Everything after a game that was not abandoned: a recorded game is
 * saved as the last game and, outside fun mode, may enter the high-score
 * tables and unlock a start floor. */
static void after_game(PLAY_STATE *ps)
{
    if (recording && save_last_game(LAST_GAME_PATH) != 0)
        message_box("Failed to save replay.", "(replays/last_game.fwz)", 0);
    if (recording && !fun_mode) {
        hiscore_step(ps);
        start_floor_unlock();
    }
    restore_cycled_colours();
    stop_music();
    if (recording && !fun_mode)
        ps->result = replay_menu();
}

int play_game(void)
{
    PLAY_STATE ps;
    init_play_state(&ps);
    write_log(" setting up play data");
    /* A pad pulled out before the game does not pause it. */
    pad_unplugged();
    game_pad.playing = recording;
    start_play();
    while (ps.running) {
        game_pass(&ps);
        if (key[KEY_F1])
            take_screenshot(back_buffer);
        if (recording)
            live_game_keys(&ps);
        else
            viewer_keys(&ps);
        if (quit_requested()) {
            write_log("  play abandoned: leaving");
            ps.running = 0;
            ps.aborted = -1;
        }
        frame_and_pacing(&ps);
    }
    write_log(" play ended");
    game_pad.playing = 0;
    if (!ps.aborted)
        after_game(&ps);
    restore_cycled_colours();
    if (recording)
        play_call(snd_tryagain);
    stop_music();
    if (screen_picture) {
        clear_bitmap(screen_picture);
        show_screen_picture();
    }
    return ps.result;
}
