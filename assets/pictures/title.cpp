/* The title screen's pictures: the night-sky background, the logo and
 * three pictures of the climber, drawn in built-in colours only (the
 * character range of the palette belongs to the characters). */
#include "pictures/text.h"
#include "pictures/kit.h"
#include "pictures/pictures.h"

#include <math.h>

static void sky(BITMAP *b)
{
    vertical_gradient(b, 0, 0, 639, 479, PAL_ICE, 0, 6);
    for (int i = 0; i < 220; i++) {
        int x = noise(640), y = noise(330);
        putpixel(b, x, y, i % 9 == 0 ? PAL_WHITE : ramp_colour(PAL_ICE, 9 + noise(5)));
    }
    /* Aurora: curtains of light whose brightness falls off downwards. */
    for (int x = 0; x < 640; x++) {
        double wave = sin(x * 0.012) * 40 + sin(x * 0.031 + 2.0) * 15;
        int top = 70 + (int)wave;
        int length = 60 + (int)(sin(x * 0.05) * 20) + noise(8);
        /* Neighbouring colours interleave in rays rather than meet at
         * a straight seam. */
        int bx = x + noise(60) - 30;
        int ramp = bx < 320 ? PAL_TEAL : bx < 430 ? PAL_PINE : PAL_VIOLET;
        for (int i = 0; i < length; i++) {
            if ((x + i) % 2 && i > length / 2)
                continue;
            putpixel(b, x, top + i, ramp_colour(ramp, 9 - i * 8 / length));
        }
    }
    circlefill(b, 560, 250, 26, ramp_colour(PAL_ICE, 14));
    circlefill(b, 552, 244, 22, ramp_colour(PAL_ICE, 15));
    circlefill(b, 569, 258, 4, ramp_colour(PAL_ICE, 12));
}

/* A saw of sharp peaks between 0 and 1, one peak per unit of t. */
static double peaks(double t)
{
    return 1.0 - fabs(2.0 * (t - floor(t)) - 1.0);
}

/* A ridge of mountains with snow on their upper parts. */
static void mountains(BITMAP *b, int base, int height, int ramp, int shade, double freq, double phase)
{
    for (int x = 0; x < 640; x++) {
        double h = peaks(x * freq + phase) * 0.65 + peaks(x * freq * 2.3 + phase * 1.7) * 0.35;
        int top = base - (int)(h * height);
        for (int y = top; y < 480; y++) {
            int snowy = y < top + 10 + (int)(h * 12) && h > 0.45;
            putpixel(b, x, y, snowy ? ramp_colour(PAL_ICE, 11 - (y - top) / 4)
                                    : ramp_colour(ramp, shade - (y - top) / 40));
        }
    }
}

/* Three tiers of branches, each with snow along its upper edges. */
static void pine_tree(BITMAP *b, int x, int base, int height)
{
    vline(b, x, base - 4, base + 4, ramp_colour(PAL_WOOD, 3));
    int tier = height / 3;
    for (int t = 0; t < 3; t++) {
        int bottom = base - t * tier * 3 / 4, top = bottom - tier - tier / 3;
        int half = (3 - t) * height / 9 + 2;
        triangle(b, x - half, bottom, x + half, bottom, x, top, ramp_colour(PAL_PINE, 2 + t));
        line(b, x - half, bottom, x, top, ramp_colour(PAL_ICE, 13));
        line(b, x - half + 1, bottom, x, top + 1, ramp_colour(PAL_ICE, 11));
        line(b, x, top, x + half / 2, top + (bottom - top) / 2, ramp_colour(PAL_ICE, 12));
    }
}

/* The frozen tower far away, where the game takes place. */
static void distant_tower(BITMAP *b, int cx, int base)
{
    for (int y = 150; y < base; y++) {
        int half = 22 + (base - y) / 40;
        for (int x = cx - half; x <= cx + half; x++) {
            int shade = 4 + (x - cx + half) * 4 / (2 * half) + ((y / 12) % 2 == 0 && (x % 8 == 0));
            putpixel(b, x, y, ramp_colour(PAL_STONE, shade));
        }
        if (y % 12 == 0)
            hline(b, cx - half, y, cx + half, ramp_colour(PAL_ICE, 10));
    }
    for (int i = 0; i < 6; i++)
        rectfill(b, cx - 6 + (i % 2) * 8, 180 + i * 40, cx - 3 + (i % 2) * 8, 186 + i * 40,
                 ramp_colour(PAL_GOLD, 13));
    triangle(b, cx - 30, 152, cx + 30, 152, cx, 110, ramp_colour(PAL_ICE, 12));
    icicles(b, cx - 28, cx + 28, 153, 8, PAL_ICE);
}

BITMAP *draw_title_background(void)
{
    BITMAP *b = create_bitmap(640, 480);
    seed_noise(9001);
    sky(b);
    distant_tower(b, 350, 400);
    mountains(b, 380, 110, PAL_STONE, 6, 0.006, 0.4);
    mountains(b, 425, 70, PAL_ICE, 4, 0.011, 1.9);
    for (int y = 420; y < 480; y++)
        hline(b, 0, y, 639, ramp_colour(PAL_ICE, 10 - (y - 420) / 10));
    for (int i = 0; i < 14; i++)
        pine_tree(b, 20 + i * 47 + noise(20), 440 + noise(20), 30 + noise(25));
    for (int i = 0; i < 60; i++)
        putpixel(b, noise(640), 300 + noise(180), PAL_WHITE);
    return b;
}

/* Icicles under every stroke bottom of lettering in rows y1..y2. */
static void drip_from_text(BITMAP *b, int y1, int y2)
{
    for (int x = 2; x < b->w - 2; x += 2 + noise(4)) {
        int bottom = -1;
        for (int y = y2; y >= y1 && bottom < 0; y--)
            if (getpixel(b, x, y) == PAL_SHADOW && getpixel(b, x, y - 1) > 0 &&
                getpixel(b, x, y - 1) != PAL_SHADOW)
                bottom = y;
        if (bottom < 0 || noise(3) == 0)
            continue;
        int length = 3 + noise(12);
        for (int i = 0; i < length && bottom + i < b->h; i++) {
            int half = (length - i) > length / 2 ? 1 : 0;
            hline(b, x - half, bottom + i, x + half, ramp_colour(PAL_ICE, 14 - i * 6 / length));
        }
    }
}

BITMAP *draw_logo(void)
{
    static const TEXT_STYLE big = {FACE_SERIF_BOLD, 96, PAL_ICE, 15, 7, 3, PAL_SHADOW, 4, PAL_ICE, 0, 0};
    TEXT_STYLE s = big;
    s.shadow_colour = ramp_colour(PAL_ICE, 2);
    /* As wide as the longer word with its outline and shadow, and a
     * little air for the sparkles: the screens centre the logo by it. */
    int w = MAX(text_image_width(&s, "FROST"), text_image_width(&s, "WELL") + 40) + 18;
    BITMAP *b = create_bitmap(w, 200);
    clear_bitmap(b);
    seed_noise(31337);
    draw_text_centre(b, &s, w / 2, -18, "FROST");
    draw_text_centre(b, &s, w / 2 + 20, 70, "WELL");
    drip_from_text(b, 40, 100);
    drip_from_text(b, 130, 185);
    sparkle(b, w / 2 - 150, 28, 9, ramp_colour(PAL_GOLD, 12), PAL_WHITE);
    sparkle(b, w / 2 + 174, 120, 7, ramp_colour(PAL_ICE, 13), PAL_WHITE);
    sparkle(b, w / 2 + 140, 24, 5, ramp_colour(PAL_VIOLET, 13), PAL_WHITE);
    return b;
}

/* A thick limb from (x1, y1) to (x2, y2). */
static void limb(BITMAP *b, int x1, int y1, int x2, int y2, int radius, int colour)
{
    int steps = MAX(ABS(x2 - x1), ABS(y2 - y1)) + 1;
    for (int i = 0; i <= steps; i++)
        circlefill(b, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps, radius, colour);
}

typedef struct POSE {
    int hand_l[2], hand_r[2], foot_l[2], foot_r[2];
    int lean;
} POSE;

/* The climber as the player knows him from the game: red coat, yellow
 * knit cap with a grey bobble, blue scarf and mittens, grey trousers,
 * brown boots and a green backpack.  Limbs are given relative to the
 * hips at (cx, cy). */
static void climber(BITMAP *b, int cx, int cy, const POSE *p)
{
    int coat = ramp_colour(PAL_FIRE, 7), coat_dark = ramp_colour(PAL_FIRE, 5);
    int blue = ramp_colour(PAL_ICE, 7), blue_light = ramp_colour(PAL_ICE, 9);
    int pack = ramp_colour(PAL_PINE, 8), pack_light = ramp_colour(PAL_PINE, 11);
    int skin = ramp_colour(PAL_WOOD, 13), boot = ramp_colour(PAL_WOOD, 4);
    int hair = ramp_colour(PAL_WOOD, 5);
    int sx = cx + p->lean, sy = cy - 60; /* shoulders */
    /* The backpack peeks out beside the body and over the far shoulder,
     * behind it all. */
    for (int y = sy - 8; y <= sy + 46; y++) {
        int in = y < sy - 2 ? sy - 2 - y : y > sy + 40 ? y - sy - 40 : 0;
        hline(b, sx - 36 + in, y, sx - 8, y < sy + 4 ? pack_light : pack);
    }
    hline(b, sx - 33, sy + 24, sx - 20, ramp_colour(PAL_PINE, 5));
    limb(b, cx - 8, cy, cx + p->foot_l[0], cy + p->foot_l[1], 8, ramp_colour(PAL_STONE, 7));
    limb(b, cx + 8, cy, cx + p->foot_r[0], cy + p->foot_r[1], 8, ramp_colour(PAL_STONE, 9));
    circlefill(b, cx + p->foot_l[0] + 4, cy + p->foot_l[1] + 2, 9, boot);
    circlefill(b, cx + p->foot_r[0] + 4, cy + p->foot_r[1] + 2, 9, boot);
    limb(b, sx - 18, sy + 6, cx + p->hand_l[0], cy + p->hand_l[1], 7, coat_dark);
    /* Body: the coat, lit from the upper left. */
    for (int y = sy; y <= cy + 6; y++) {
        int t = (y - sy) * 16 / (cy + 6 - sy);
        int half = 22 + t / 3;
        int x0 = sx + (cx - sx) * (y - sy) / (cy + 6 - sy);
        hline(b, x0 - half, y, x0 + half, ramp_colour(PAL_FIRE, 8 - t / 4));
    }
    /* Backpack straps over the shoulders, the zip and the hem. */
    limb(b, sx - 14, sy + 4, sx - 12, sy + 40, 3, pack);
    limb(b, sx + 14, sy + 4, sx + 12, sy + 40, 3, pack);
    vline(b, (sx + cx) / 2, sy + 12, cy + 4, coat_dark);
    hline(b, cx - 24, cy + 6, cx + 28, ramp_colour(PAL_FIRE, 4));
    limb(b, sx + 18, sy + 6, cx + p->hand_r[0], cy + p->hand_r[1], 7, coat);
    circlefill(b, cx + p->hand_l[0], cy + p->hand_l[1], 8, blue);
    circlefill(b, cx + p->hand_r[0], cy + p->hand_r[1], 8, blue_light);
    /* Scarf, head and cap. */
    limb(b, sx - 16, sy + 2, sx + 16, sy + 2, 6, blue_light);
    limb(b, sx - 10, sy + 4, sx - 20, sy + 26, 4, blue);
    circlefill(b, sx - 2, sy - 28, 25, hair);
    circlefill(b, sx, sy - 24, 24, skin);
    /* Eyes, a smile (angles run anticlockwise from the right) and
     * cheeks red from the cold, below the cap's brim. */
    circlefill(b, sx - 8, sy - 21, 3, PAL_SHADOW);
    circlefill(b, sx + 10, sy - 21, 3, PAL_SHADOW);
    putpixel(b, sx - 9, sy - 22, PAL_WHITE);
    putpixel(b, sx + 9, sy - 22, PAL_WHITE);
    arc(b, sx + 1, sy - 16, itofix(150), itofix(234), 9, PAL_SHADOW);
    circlefill(b, sx - 16, sy - 11, 4, ramp_colour(PAL_FIRE, 12));
    circlefill(b, sx + 18, sy - 11, 4, ramp_colour(PAL_FIRE, 12));
    for (int y = sy - 54; y <= sy - 34; y++) {
        int half = MIN(25, 12 + (y - (sy - 54)) * 2);
        hline(b, sx - half, y, sx + half, ramp_colour(PAL_GOLD, 13 - (y - (sy - 54)) / 7));
    }
    for (int x = sx - 22; x <= sx + 22; x += 6)
        vline(b, x, sy - 46, sy - 38, ramp_colour(PAL_GOLD, 10));
    limb(b, sx - 25, sy - 34, sx + 25, sy - 34, 4, ramp_colour(PAL_GOLD, 11));
    circlefill(b, sx + 2, sy - 58, 9, ramp_colour(PAL_STONE, 12));
    circlefill(b, sx - 1, sy - 61, 4, ramp_colour(PAL_STONE, 15));
    outline_shape(b, PAL_SHADOW);
}

BITMAP *draw_title_picture(int which)
{
    static const POSE poses[3] = {
        {{-52, -110}, {54, -112}, {-34, 44}, {30, 40}, 0},  /* jumping for joy */
        {{-40, -30}, {44, -70}, {-40, 36}, {36, 46}, 10},   /* running */
        {{-34, -20}, {50, -116}, {-16, 58}, {18, 58}, -4},  /* waving */
    };
    BITMAP *b = create_bitmap(200, 250);
    clear_bitmap(b);
    seed_noise(500 + which);
    /* An ice ledge to stand on. */
    rectfill(b, 20, 222, 180, 236, ramp_colour(PAL_ICE, 8));
    vertical_gradient(b, 22, 224, 178, 235, PAL_ICE, 12, 5);
    snow_cap(b, 22, 178, 224, 4);
    icicles(b, 26, 174, 237, 12, PAL_ICE);
    climber(b, 100, 160, &poses[which]);
    sparkle(b, 20, 40 + which * 20, 8, ramp_colour(PAL_GOLD, 12), PAL_WHITE);
    sparkle(b, 180, 90 - which * 15, 6, ramp_colour(PAL_ICE, 13), PAL_WHITE);
    return b;
}
