/* The heads-up display: banner, combo meter, clock, game-over panel,
 * score, replay marker and the fun-mode debug lines. */
#include "draw/playfield.h"

// Draws the heads-up pieces over a playfield frame, each taking its picture or font from the data
// file and skipping a picture that is absent. The hurry-up banner's y position, hurry_banner_y,
// decides both whether the banner is drawn and whether the clock shakes. Pieces that appear set
// palette_cycle_wanted to -1, a request that draw_playfield clears to 0 at the start of each frame
// before calling them. The game-over panel and its three lines slide up as the player's game_over
// count grows.
static int banner_shown(void)
{
    return hurry_banner_y > -100 && hurry_banner_y < 480;
}

void draw_hurry_banner(BITMAP *target)
{
    BITMAP *banner = data_bitmap(OBJ_HURRY_BANNER);
    // An eye_candy value of 2 hides the banner altogether.
    if (!banner_shown() || config.eye_candy == 2 || !banner)
        return;
    draw_sprite(target, banner, 320 - banner->w / 2, hurry_banner_y);
    palette_cycle_wanted = -1;
}

static void draw_combo_badge(BITMAP *target, int floors)
{
    draw_object(target, OBJ_COMBO_BADGE, -10, 210);
    textprintf_centre_ex(target, hud_font(OBJ_FONT_LARGE), 40, 214, -1, -1, "%d", floors);
}

/* The bar grows upward from y = 218 as the combo's time runs out. */
void draw_combo_meter(BITMAP *target)
{
    PLAYER *p = the_player();
    draw_object(target, OBJ_COMBO_FRAME, 20, 100);
    // Only 0 to 100 rows are shown: for t = 30, source rows 70 to 99 go to screen rows 189 to 218,
    // so the bar's foot stays at 218.
    int t = MID(0, p->combo_timer, 100);
    if (t != 0) {
        BITMAP *bar = data_bitmap(OBJ_COMBO_BAR);
        if (bar)
            blit(bar, target, 0, 100 - t, 31, 219 - t, 16, t);
        draw_combo_badge(target, p->combo_count);
        palette_cycle_wanted = -1;
    } else if (combo_message_timer != 0) {
        draw_combo_badge(target, p->last_combo);
    }
}

/* One turn every 1500 updates; the remainder keeps the clock's sign, so
 * a clock running backwards turns the hand backwards. */
fixed clock_hand_angle(int clock)
{
    if (clock == 0)
        return 0;
    // 1500 times 0.1706666 is about 256, one full turn of the fixed angle; a clock of 750 gives
    // about 128, half a turn.
    return ftofix((clock % 1500) * 0.1706666);
}

/* Face and hand shake while the hurry-up banner passes the lower part
 * of the screen. */
void draw_clock(BITMAP *target)
{
    int u = updates_done, h = hurry_banner_y;
    int fx = 0, fy = 0, hx = 0, hy = 0;
    // Each offset is -1, 0 or 1, phased apart by the update count; the hand starts shaking at 201,
    // before the face at 251.
    if (h > 250 && h < 480) {
        fx = (u % 3) - 1;
        fy = ((u + 1) % 3) - 1;
    }
    if (h > 200 && h < 480) {
        hx = ((u + 2) % 3) - 1;
        hy = ((u + 3) % 3) - 1;
    }
    draw_object(target, OBJ_CLOCK_FACE, 4 + fx, 10 + fy);
    BITMAP *hand = data_bitmap(OBJ_CLOCK_HAND);
    if (hand)
        rotate_sprite(target, hand, 32 + hx, 28 + hy, clock_hand_angle(game_clock));
}

void draw_gameover_panel(BITMAP *target)
{
    PLAYER *p = the_player();
    int o = p->game_over;
    if (o == 0)
        return;
    BITMAP *panel = data_bitmap(OBJ_GAMEOVER_PANEL);
    if (panel)
        draw_sprite(target, panel, 320 - panel->w / 2, 480 - o);
    FONT *f = hud_font(OBJ_FONT_LARGE);
    static const char *const labels[3] = {"Score:", "Level:", "Best combo:"};
    int values[3] = {shown_score(p), p->floor, p->best_combo};
    for (int i = 0; i < 3; i++) {
        // Lines start 100 pixels below the panel's top edge and 40 apart, so they move with it.
        int y = 580 + 40 * i - o;
        textout_ex(target, f, labels[i], 140, y, -1, -1);
        textprintf_right_ex(target, f, 500, y, -1, -1, "%d", values[i]);
    }
    palette_cycle_wanted = -1;
}

void draw_score_line(BITMAP *target)
{
    textprintf_ex(target, hud_font(OBJ_FONT_LARGE), 8, 440, -1, -1, "score: %d", shown_score(the_player()));
}

void draw_replay_marker(BITMAP *target)
{
    BITMAP *marker = data_bitmap(OBJ_REPLAY_MARKER);
    // Sits in the bottom-right corner with a 5-pixel margin, and is shown only when not recording.
    if (!recording && marker)
        draw_sprite(target, marker, 635 - marker->w, 475 - marker->h);
}

void draw_debug_overlay(BITMAP *target, const CHARACTER_POSE *pose)
{
    PLAYER *p = the_player();
    int x = (int)p->x, y = (int)p->y;
    textprintf_ex(target, font, x - 14, y - 51, 15, -1, "%d", pose->base_frame);
    textprintf_ex(target, font, 200, 0, 15, -1, "POS: %d, %d", x, y);
    textprintf_ex(target, font, 200, 10, 15, -1, "%d", p->edge_timer);
    textprintf_ex(target, font, 0, 0, 15, -1, "LPS:%6d  FPS:%6d", lps_shown, fps_shown);
    if (current_replay) {
        textprintf_ex(target, font, 0, 10, 15, -1, "%6d / %d", replay_run, current_replay->count);
        // The run index is checked against count before runs is indexed.
        if (current_replay->runs && replay_run >= 0 && replay_run < current_replay->count) {
            const REPLAY_RUN *run = &current_replay->runs[replay_run];
            textprintf_ex(target, font, 200, 10, 15, -1, "%6d (%d)", run->bits, run->repeat);
        }
    }
    /* The landing test looks under the left foot, 11 pixels left of x. */
    textprintf_ex(target, font, 200, 20, 15, -1, "any: %d", floor_hit(&floor_table, x - 11, y));
    textprintf_ex(target, font, 400, 20, 15, -1, "rejump: %d", config.rejump);
    textprintf_ex(target, font, 200, 30, 15, -1, "%1.3f", p->dy);
}
