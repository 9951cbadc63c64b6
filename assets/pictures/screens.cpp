/* Panels, dialogs, the menu cursor, the answer icons, the replay browser
 * pictures and the instructions overlay. */
#include "pictures/text.h"
#include "pictures/kit.h"
#include "pictures/pictures.h"

#include <math.h>

/* Centred under the game's title line: "Enter your initials" is printed
 * 80 rows below the top and the three letters 150 rows below, centred on
 * columns 140, 160 and 180. */
BITMAP *draw_initials_panel(void)
{
    BITMAP *b = create_bitmap(320, 200);
    clear_bitmap(b);
    seed_noise(47);
    frosted_panel(b, 0, 6, 319, 199, PAL_ICE, 4);
    snow_cap(b, 2, 317, 8, 5);
    rectfill(b, 110, 138, 210, 186, PAL_SHADOW);
    vertical_gradient(b, 111, 139, 209, 185, PAL_ICE, 1, 3);
    for (int slot = 0; slot < 3; slot++)
        hline(b, 132 + slot * 20, 178, 148 + slot * 20, ramp_colour(PAL_GOLD, 13));
    for (int i = 0; i < 4; i++)
        snowflake(b, i < 2 ? 30 + i * 30 : 230 + i * 20, 160, 10, ramp_colour(PAL_ICE, 9));
    return b;
}

/* Behind the scrolling high-score tables: a slab of dark ice.  The
 * tables start a few pixels left of it, so its left edge fades out
 * instead of drawing a line through the initials. */
BITMAP *draw_hiscore_panel(void)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int w = 228, h = 200, fade = 16;
    BITMAP *b = create_bitmap(w, h);
    clear_bitmap(b);
    seed_noise(48);
    for (int y = 0; y < h; y++) {
        int right = w - 1 - noise(3) - (y < 4 ? 4 - y : 0);
        for (int x = 0; x <= right; x++) {
            if (x < fade && x < bayer[y & 3][x & 3])
                continue;
            putpixel(b, x, y, ramp_colour(PAL_ICE, 1 + (y % 7 == 0)));
        }
    }
    for (int i = 1; i < 6; i++)
        line(b, 20 + i * 37, 0, 5 + i * 37, h - 1, ramp_colour(PAL_ICE, 2));
    for (int y = 0; y < h; y++) {
        for (int x = fade; x < w; x++) {
            if (getpixel(b, x, y) == 0)
                continue;
            int edge = getpixel(b, x + 1, y) <= 0 || getpixel(b, x, y - 1) <= 0 || getpixel(b, x, y + 1) <= 0;
            if (edge)
                putpixel(b, x, y, ramp_colour(PAL_ICE, 12));
        }
    }
    return b;
}

/* The message lines sit on a checkered shadow so they read on any part
 * of the title background while it still shows through. */
static void shadow_backing(BITMAP *b, int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1 + (y % 2); x <= x2; x += 2)
            putpixel(b, x, y, PAL_SHADOW);
}

BITMAP *draw_instructions(void)
{
    static const TEXT_STYLE heading = {FACE_SANS_BOLD, 40, PAL_CYCLE, 0, 0, 3, PAL_SHADOW, 3, PAL_SHADOW, 0, 0};
    static const TEXT_STYLE sub = {FACE_SANS_BOLD, 20, PAL_CYCLE, 0, 0, 2, PAL_SHADOW, 2, PAL_SHADOW, 0, 0};
    static const TEXT_STYLE body = {FACE_SANS_BOLD, 15, PAL_ICE, 15, 11, 1, PAL_SHADOW, 1, PAL_SHADOW, 0, 0};
    static const char *const moving[] = {
        "Climb the frozen tower as high as you can!",
        "LEFT and RIGHT run, SPACE jumps.",
        "The faster you run, the higher you jump.",
        "The tower starts to sink after a while and gets",
        "faster every 30 seconds. Don't fall off the bottom!",
    };
    static const char *const combos[] = {
        "A jump that lands two or more floors higher starts a combo;",
        "land more such jumps before the meter on the left runs out.",
        "Two or more of them in a row score the square of the floors",
        "they climbed. A single jump scores no combo.",
    };
    BITMAP *b = create_bitmap(640, 480);
    clear_bitmap(b);
    shadow_backing(b, 30, 84, 609, 419);
    draw_text_centre(b, &heading, 320, 20, "HOW TO PLAY");
    int y = 96;
    for (const char *line : moving) {
        draw_text_centre(b, &body, 320, y, line);
        y += 26;
    }
    y += 12;
    draw_text_centre(b, &sub, 320, y, "COMBOS");
    y += 38;
    for (const char *line : combos) {
        draw_text_centre(b, &body, 320, y, line);
        y += 26;
    }
    draw_text_centre(b, &body, 320, y + 8, "Every 100 floors the tower takes on a new look.");
    draw_text_centre(b, &sub, 320, 432, "Press SPACE to go back");
    return b;
}

/* An ice-crystal arrow pointing at the selected entry; its tip is level
 * with the middle of the entry's capitals. */
BITMAP *draw_menu_cursor(void)
{
    BITMAP *b = create_bitmap(36, 40);
    clear_bitmap(b);
    int cy = 25;
    for (int x = 2; x <= 31; x++) {
        int half = (31 - x) * 12 / 29;
        for (int y = cy - half; y <= cy + half; y++) {
            int shade = y < cy ? 15 - (cy - y) / 3 : 9 - (y - cy) / 2;
            putpixel(b, x, y, ramp_colour(PAL_ICE, shade));
        }
    }
    line(b, 4, cy, 30, cy, ramp_colour(PAL_ICE, 15));
    outline_shape(b, PAL_SHADOW);
    sparkle(b, 9, cy - 14, 4, ramp_colour(PAL_GOLD, 12), PAL_WHITE);
    return b;
}

/* Stretched to every dialog size and shown unscaled behind the replay
 * browser: broad rims and a plain gradient keep it clean at any scale. */
BITMAP *draw_dialog_panel(void)
{
    BITMAP *b = create_bitmap(425, 425);
    clear_bitmap(b);
    vertical_gradient(b, 0, 0, 424, 424, PAL_ICE, 4, 1);
    for (int i = 0; i < 12; i++) {
        int light = ramp_colour(PAL_ICE, 14 - i / 2);
        int dark = ramp_colour(PAL_ICE, 7 - i / 3);
        hline(b, i, i, 424 - i, light);
        vline(b, i, i, 424 - i, light);
        hline(b, i, 424 - i, 424 - i, dark);
        vline(b, 424 - i, i, 424 - i, dark);
    }
    rect(b, 12, 12, 412, 412, PAL_SHADOW);
    rect(b, 0, 0, 424, 424, PAL_SHADOW);
    return b;
}

/* A tick (yes) or a cross (no) on a transparent ground, so that the lit
 * or unlit box behind it shows. */
BITMAP *draw_answer_icon(int yes)
{
    BITMAP *b = create_bitmap(32, 32);
    clear_bitmap(b);
    int colour = yes ? ramp_colour(PAL_PINE, 10) : ramp_colour(PAL_FIRE, 8);
    if (yes) {
        for (int w = -2; w <= 2; w++) {
            line(b, 6, 16 + w, 13, 24 + w, colour);
            line(b, 13, 24 + w, 26, 7 + w, colour);
        }
    } else {
        for (int w = -2; w <= 2; w++) {
            line(b, 8 + w, 8, 24 + w, 24, colour);
            line(b, 24 + w, 8, 8 + w, 24, colour);
        }
    }
    outline_shape(b, PAL_SHADOW);
    return b;
}

/* Upper: the tower with a climber's path; lower: a reel of film. */
BITMAP *draw_browser_picture(int upper)
{
    seed_noise(upper ? 53 : 2);
    if (upper) {
        BITMAP *b = create_bitmap(88, 148);
        clear_bitmap(b);
        vertical_gradient(b, 14, 12, 73, 147, PAL_STONE, 11, 5);
        for (int y = 20; y < 146; y += 18) {
            int left = 16 + noise(20), right = left + 18 + noise(20);
            rectfill(b, left, y, MIN(71, right), y + 3, ramp_colour(PAL_ICE, 12));
            hline(b, left, y, MIN(71, right), PAL_WHITE);
        }
        triangle(b, 8, 14, 79, 14, 44, 0, ramp_colour(PAL_ICE, 11));
        icicles(b, 12, 76, 15, 6, PAL_ICE);
        outline_shape(b, PAL_SHADOW);
        for (int i = 0; i < 4; i++)
            circlefill(b, 26 + i * 10, 130 - i * 30, 2, ramp_colour(PAL_GOLD, 13));
        return b;
    }
    BITMAP *b = create_bitmap(88, 110);
    clear_bitmap(b);
    rectfill(b, 4, 76, 84, 104, ramp_colour(PAL_STONE, 3));
    for (int x = 8; x < 84; x += 8) {
        rectfill(b, x, 79, x + 3, 82, ramp_colour(PAL_STONE, 12));
        rectfill(b, x, 98, x + 3, 101, ramp_colour(PAL_STONE, 12));
    }
    for (int x = 8; x < 80; x += 24)
        rectfill(b, x, 85, x + 18, 95, ramp_colour(PAL_ICE, 8));
    circlefill(b, 44, 40, 36, ramp_colour(PAL_ICE, 6));
    circle(b, 44, 40, 36, ramp_colour(PAL_ICE, 13));
    for (int i = 0; i < 6; i++) {
        double a = i * M_PI / 3.0;
        circlefill(b, 44 + (int)lround(cos(a) * 21), 40 + (int)lround(sin(a) * 21), 8, PAL_SHADOW);
    }
    circlefill(b, 44, 40, 6, ramp_colour(PAL_ICE, 14));
    outline_shape(b, PAL_SHADOW);
    return b;
}
