/* Heads-up display pictures: clock, combo meter, game-over panel,
 * hurry-up banner, praise captions and the replay marker.  Whatever
 * flows when the palette cycles is drawn in the cycling colours. */
#include "pictures/text.h"
#include "pictures/kit.h"
#include "pictures/pictures.h"

#include <math.h>

/* The game turns the hand bitmap about its centre, which lands on the
 * face's centre: face 64 x 64, hand 8 x 28. */
BITMAP *draw_clock_face(void)
{
    BITMAP *b = create_bitmap(64, 64);
    clear_bitmap(b);
    circlefill(b, 32, 32, 31, PAL_SHADOW);
    for (int r = 30; r >= 0; r--)
        circlefill(b, 32 - (30 - r) / 6, 32 - (30 - r) / 6, r, ramp_colour(PAL_ICE, 3 + (30 - r) / 4));
    circle(b, 32, 32, 30, ramp_colour(PAL_ICE, 14));
    circle(b, 32, 32, 29, ramp_colour(PAL_ICE, 9));
    circle(b, 32, 32, 27, ramp_colour(PAL_ICE, 5));
    for (int tick = 0; tick < 12; tick++) {
        double a = tick * M_PI / 6.0;
        int inner = tick % 3 == 0 ? 19 : 23;
        int colour = tick % 3 == 0 ? ramp_colour(PAL_GOLD, 14) : ramp_colour(PAL_ICE, 14);
        for (int r = inner; r <= 26; r++)
            putpixel(b, 32 + (int)lround(sin(a) * r), 32 - (int)lround(cos(a) * r), colour);
    }
    snowflake(b, 32, 32, 9, ramp_colour(PAL_ICE, 8));
    icicles(b, 20, 44, 62, 2, PAL_ICE);
    snow_cap(b, 18, 46, 3, 3);
    return b;
}

BITMAP *draw_clock_hand(void)
{
    BITMAP *b = create_bitmap(8, 28);
    clear_bitmap(b);
    for (int y = 1; y <= 14; y++) {
        int half = y < 5 ? (y - 1) / 2 : 1 + (y > 10);
        hline(b, 4 - half, y, 3 + half, ramp_colour(PAL_FIRE, 15 - y / 2));
    }
    putpixel(b, 3, 0, ramp_colour(PAL_FIRE, 15));
    circlefill(b, 4, 14, 3, PAL_SHADOW);
    circlefill(b, 4, 14, 2, ramp_colour(PAL_GOLD, 14));
    return b;
}

/* Behind the running combo's number, which the game centres 50 pixels
 * from the badge's left edge and 4 below its top. */
BITMAP *draw_combo_badge(void)
{
    BITMAP *b = create_bitmap(100, 44);
    clear_bitmap(b);
    ellipsefill(b, 50, 23, 48, 20, PAL_SHADOW);
    for (int r = 0; r < 18; r++)
        ellipsefill(b, 50, 23, 46 - r, 18 - r, ramp_colour(PAL_VIOLET, 3 + r * 8 / 18));
    ellipse(b, 50, 23, 46, 18, ramp_colour(PAL_VIOLET, 14));
    for (int i = 0; i < 6; i++)
        sparkle(b, 8 + i * 17, i % 2 ? 5 : 40, 2, ramp_colour(PAL_GOLD, 12), PAL_WHITE);
    return b;
}

/* Stripes of the cycling colours: when the palette turns they run up. */
BITMAP *draw_combo_bar(void)
{
    BITMAP *b = create_bitmap(16, 100);
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 16; x++)
            putpixel(b, x, y, PAL_CYCLE + ((y + (x < 8 ? x : 15 - x)) / 2) % PAL_CYCLE_COUNT);
    return b;
}

/* A glass tube around the bar: the bar fills columns 11..26 and rows
 * 19..118 of this frame. */
BITMAP *draw_combo_frame(void)
{
    BITMAP *b = create_bitmap(38, 130);
    clear_bitmap(b);
    rectfill(b, 6, 12, 31, 124, PAL_SHADOW);
    rectfill(b, 7, 13, 30, 123, ramp_colour(PAL_ICE, 12));
    rectfill(b, 8, 14, 29, 122, ramp_colour(PAL_ICE, 7));
    rectfill(b, 10, 18, 27, 119, PAL_SHADOW);
    rectfill(b, 11, 19, 26, 118, ramp_colour(PAL_ICE, 1));
    for (int y = 28; y <= 118; y += 10)
        hline(b, 28, y, 30, ramp_colour(PAL_ICE, 15));
    vline(b, 12, 21, 116, ramp_colour(PAL_ICE, 3));
    /* Cap with a snowflake on top. */
    rectfill(b, 3, 4, 34, 14, PAL_SHADOW);
    vertical_gradient(b, 4, 5, 33, 13, PAL_STONE, 14, 6);
    snow_cap(b, 4, 33, 5, 3);
    sparkle(b, 19, 9, 3, ramp_colour(PAL_GOLD, 12), PAL_WHITE);
    icicles(b, 8, 30, 125, 4, PAL_ICE);
    return b;
}

static const TEXT_STYLE cycle_heading = {FACE_SANS_BOLD, 48, PAL_CYCLE, 0, 0, 3, PAL_SHADOW, 3, PAL_SHADOW, 0, 0};

/* "GAME OVER" in the flowing colours above an inset where the game
 * prints score, level and best combo at rows 100, 140 and 180. */
BITMAP *draw_gameover_panel(void)
{
    BITMAP *b = create_bitmap(400, 230);
    clear_bitmap(b);
    frosted_panel(b, 0, 12, 399, 229, PAL_ICE, 4);
    rectfill(b, 14, 92, 385, 218, PAL_SHADOW);
    vertical_gradient(b, 15, 93, 384, 217, PAL_ICE, 3, 1);
    for (int x = 6; x < 394; x += 2)
        putpixel(b, x, 8, PAL_CYCLE + (x / 4) % PAL_CYCLE_COUNT);
    snow_cap(b, 2, 397, 14, 4);
    icicles(b, 8, 390, 230 - 1, 1, PAL_ICE);
    draw_text_centre(b, &cycle_heading, 200, 18, "GAME OVER");
    return b;
}

BITMAP *draw_hurry_banner(void)
{
    BITMAP *b = create_bitmap(400, 80);
    clear_bitmap(b);
    TEXT_STYLE s = cycle_heading;
    s.pixel_size = 54;
    draw_text_centre(b, &s, 200, 4, "HURRY UP!");
    for (int i = 0; i < 2; i++) {
        int x = i ? 385 : 14;
        sparkle(b, x, 40, 12, PAL_CYCLE + 4 + i * 6, PAL_WHITE);
    }
    return b;
}

/* The ten praise words grow with their level, the rarest the largest;
 * a word too long for the screen's middle is set narrower, not smaller. */
BITMAP *draw_praise(int level)
{
    static const char *const words[10] = {"GOOD!", "SWEET!", "GREAT!", "SUPER!", "WOW!",
                                          "AMAZING!", "EXTREME!", "FANTASTIC!", "SPLENDID!",
                                          "UNBELIEVABLE!"};
    const int widest = 470;
    TEXT_STYLE s = cycle_heading;
    s.face = FACE_CONDENSED_BOLD;
    s.pixel_size = 38 + 3 * level;
    s.width_percent = 100;
    while (s.width_percent > 60 && text_image_width(&s, words[level]) > widest)
        s.width_percent--;
    return text_image(&s, words[level]);
}

BITMAP *draw_replay_marker(void)
{
    static const TEXT_STYLE s = {FACE_SANS_BOLD, 16, PAL_ICE, 15, 10, 1, PAL_SHADOW, 0, 0, 0, 0};
    int w = 26 + text_image_width(&s, "REPLAY") + 4;
    BITMAP *b = create_bitmap(w, 28);
    clear_bitmap(b);
    frosted_panel(b, 0, 0, w - 1, 27, PAL_STONE, 2);
    circlefill(b, 14, 13, 6, PAL_SHADOW);
    circlefill(b, 14, 13, 5, ramp_colour(PAL_FIRE, 9));
    circlefill(b, 13, 12, 2, ramp_colour(PAL_FIRE, 14));
    draw_text(b, &s, 23, 1, "REPLAY");
    return b;
}
