/* Lays the built data/data.dat out as the game shows it, for looking at
 * the content with one's own eyes: sheet 1 the title screen, 2 a game
 * in progress, 3 the dialogs, 4 the instructions, 5 every object on a
 * grey ground, 6 the ten tower styles side by side.
 * Usage: frostwell_contact_sheet <data.dat> <password> <prefix>
 * writes <prefix>1.pcx .. <prefix>6.pcx. */
#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

// Loads the datafile named on the command line into the shared `data` pointer, which every helper
// indexes by object number, then paints and saves six sheets. Four page functions paint a 640x480
// bitmap that main clears, fills and saves in turn. `object_sheet` runs twice: once with no bitmap
// to measure the height it needs, then to draw. `styles_sheet` fills the reused 640x480 bitmap
// last. Each sheet is saved with object 0 as its palette, and the helpers expect an object of the
// right type at every index they use.
static DATAFILE *data;

static BITMAP *bmp(int index)
{
    // The cast does no type check, so the index must name a bitmap object.
    return (BITMAP *)data[index].dat;
}

static FONT *fnt(int index)
{
    return (FONT *)data[index].dat;
}

static void save_sheet(BITMAP *b, const char *prefix, int number)
{
    char path[1024];
    snprintf(path, sizeof path, "%s%d.pcx", prefix, number);
    // Object 0's payload is taken as the palette of every sheet written.
    save_pcx(path, b, (RGB *)data[0].dat);
}

static void title_sheet(BITMAP *b)
{
    blit(bmp(84), b, 0, 0, 0, 0, 640, 480);
    draw_sprite(b, bmp(83), 250, 20);
    // Angles are fixed-point in 256ths of a full turn, so `itofix(3)` tilts the sprite by about 4
    // degrees.
    rotate_sprite(b, bmp(44), 40, 10, itofix(3));
    textout_centre_ex(b, fnt(41), "HIGHSCORES", 510, 240, -1, -1);
    draw_sprite(b, bmp(48), 408, 264);
    textout_centre_ex(b, fnt(41), "BEST SCORES", 510, 290, -1, -1);
    // Rows step by the font height minus 5, and since i starts at 1 the first row sits one step
    // below 300.
    int step = text_height(fnt(41)) - 5;
    for (int i = 1; i <= 5; i++) {
        textprintf_ex(b, fnt(41), 400, 300 + i * step, -1, -1, "%s", i == 1 ? "ABC" : "W.#");
        textprintf_right_ex(b, fnt(41), 500, 300 + i * step, -1, -1, "%d", 300 - i * 40);
        textprintf_right_ex(b, fnt(41), 550, 300 + i * step, -1, -1, "%d", 20 - i);
        textprintf_right_ex(b, fnt(41), 630, 300 + i * step, -1, -1, "%d", 25000 - i * 3000);
    }
    static const char *entries[5] = {"Start Game", "Load Replay", "Instructions", "Options", "Exit"};
    int spacing = text_height(fnt(40)) - 12;
    for (int i = 0; i < 5; i++) {
        // Only the second entry gets the pointer sprite. Its right edge touches x=40, where the
        // text starts, and it is raised 8 pixels.
        if (i == 1)
            draw_sprite(b, bmp(51), 40 - bmp(51)->w, 280 + i * spacing - 8);
        textout_ex(b, fnt(40), entries[i], 40, 280 + i * spacing, -1, -1);
    }
    rectfill(b, 0, 450, 639, 479, 1);
    textout_ex(b, fnt(41), "Welcome to Frostwell!   Another game from", 0, 452, -1, -1);
    // The same text is drawn twice, one pixel apart: colour 0 first as a shadow, then colour 105
    // on top.
    textprintf_right_ex(b, fnt(42), 638, 3, 0, -1, "v1.2.1b [sfx12_44.dat]");
    textprintf_right_ex(b, fnt(42), 637, 2, 105, -1, "v1.2.1b [sfx12_44.dat]");
}

static void game_sheet(BITMAP *b)
{
    // Bricks are tiled in 64x32 blocks, with odd rows shifted 32 pixels. At y=0 a block starts at
    // x=28, at y=32 at x=60, so the joints stagger.
    for (int y = 0; y < 480; y += 32)
        for (int x = 60; x < 580; x += 64)
            blit(bmp(1), b, 0, 0, x + (y / 32 % 2) * 32 - 32, y, 64, 32);
    draw_sprite(b, bmp(49), 120, 60);
    for (int style = 0; style < 10; style++) {
        // Each style's floor sits 32 pixels higher and two tiles further right than the last.
        // Style 0 is at y=394 spanning tiles 2..10, and style 1 is at y=362 spanning tiles 4..12.
        int y = 458 - 16 * (style * 2 + 1) - 48;
        int left = 2 + style * 2, right = left + 8;
        draw_sprite(b, bmp(10 + 3 * style), 16 * left - 5, y);
        for (int i = left + 1; i < right; i++)
            draw_sprite(b, bmp(11 + 3 * style), 16 * i, y);
        draw_sprite(b, bmp(12 + 3 * style), 16 * right, y);
        // The sign goes at the floor's middle tile, left+4; for style 0 that is x=96. Its label
        // runs 10, 20 … 100.
        int sx = 16 * (left + (right - left) / 2), sy = y + 16;
        draw_sprite(b, bmp(65 + style), sx, sy);
        int m = sx + bmp(65 + style)->w / 2;
        // Four copies in colour 1 around (m+1, sy+6), one pixel up, down, left and right, then the
        // colour-15 copy on top, give the number a one-pixel dark outline.
        textprintf_centre_ex(b, fnt(42), m + 1, sy + 7, 1, -1, "%d", style * 10 + 10);
        textprintf_centre_ex(b, fnt(42), m + 2, sy + 6, 1, -1, "%d", style * 10 + 10);
        textprintf_centre_ex(b, fnt(42), m, sy + 6, 1, -1, "%d", style * 10 + 10);
        textprintf_centre_ex(b, fnt(42), m + 1, sy + 5, 1, -1, "%d", style * 10 + 10);
        textprintf_centre_ex(b, fnt(42), m + 1, sy + 6, 15, -1, "%d", style * 10 + 10);
    }
    for (int k = 0; k < 8; k++)
        draw_sprite(b, bmp(75 + k), 420 + k * 18, 120);
    // The side sprite repeats every 124 pixels from y=-84. It is drawn at the right edge and
    // mirrored at the left, partly off the bitmap.
    for (int y = -124; y < 480; y += 124) {
        draw_sprite(b, bmp(64), 565, y + 40);
        draw_sprite_h_flip(b, bmp(64), -57, y + 40);
    }
    draw_sprite(b, bmp(9), 20, 100);
    // Only a 16x60 strip of object 8, starting at its row 40, is copied.
    blit(bmp(8), b, 0, 40, 31, 179, 16, 60);
    draw_sprite(b, bmp(7), -10, 210);
    textprintf_centre_ex(b, fnt(40), 40, 214, -1, -1, "%d", 12);
    draw_sprite(b, bmp(5), 4, 10);
    rotate_sprite(b, bmp(6), 32, 28, itofix(40));
    // Angle 0 and scale 1 draw object 58 at full size, centred on x=320.
    rotate_scaled_sprite(b, bmp(58), 320 - bmp(58)->w / 2, 330, 0, itofix(1));
    draw_sprite(b, bmp(43), 320 - bmp(43)->w / 2, 175);
    textout_ex(b, fnt(40), "Score:", 140, 275, -1, -1);
    textout_ex(b, fnt(40), "Level:", 140, 315, -1, -1);
    textout_ex(b, fnt(40), "Best combo:", 140, 355, -1, -1);
    textprintf_right_ex(b, fnt(40), 500, 275, -1, -1, "%d", 12345);
    textprintf_right_ex(b, fnt(40), 500, 315, -1, -1, "%d", 678);
    textprintf_right_ex(b, fnt(40), 500, 355, -1, -1, "%d", 42);
    textprintf_ex(b, fnt(40), 8, 440, -1, -1, "score: %d", 12345);
    draw_sprite(b, bmp(85), 635 - bmp(85)->w, 475 - bmp(85)->h);
}

static void dialog_sheet(BITMAP *b)
{
    blit(bmp(84), b, 0, 0, 0, 0, 640, 480);
    stretch_sprite(b, bmp(52), 200, 10, 232, 100);
    textout_centre_ex(b, fnt(41), "FROSTWELL", 316, 0, -1, -1);
    textout_centre_ex(b, fnt(42), "Do you really want to quit?", 316, 40, 15, -1);
    // Each backing rectangle starts one pixel inside its button sprite's corner. The `- 10` and `-
    // 140` move the buttons from (240,220) and (365,220) to (230,80) and (355,80).
    rectfill(b, 241 - 10, 221 - 140, 273 - 10, 252 - 140, 15);
    draw_sprite(b, bmp(4), 240 - 10, 220 - 140);
    rectfill(b, 366 - 10, 221 - 140, 398 - 10, 252 - 140, 5);
    draw_sprite(b, bmp(3), 365 - 10, 220 - 140);
    stretch_sprite(b, bmp(52), 10, 130, 380, 200);
    // A copy in colour 1, one pixel right and down, then the font's own colours on top, make a
    // drop shadow.
    textout_ex(b, fnt(41), "SAVE REPLAY", 31, 141, 1, -1);
    textout_ex(b, fnt(41), "SAVE REPLAY", 30, 140, -1, -1);
    textout_ex(b, fnt(42), "Your name:", 30, 195, 15, -1);
    rectfill(b, 29, 209, 370, 228, 3);
    textout_ex(b, fnt(42), "BRAMKO {}} %", 30, 210, 10, -1);
    textout_ex(b, fnt(42), "Filename:", 30, 235, 15, -1);
    rectfill(b, 29, 249, 370, 268, 3);
    textout_ex(b, fnt(42), "replays/record.fwz", 30, 250, 10, -1);
    draw_sprite(b, bmp(47), 400, 150);
    textout_centre_ex(b, fnt(40), "Enter your", 560, 230, -1, -1);
    textout_centre_ex(b, fnt(41), "A", 540, 300, -1, -1);
    textout_centre_ex(b, fnt(41), "B", 560, 300, -1, -1);
    textout_centre_ex(b, fnt(41), "\xA4", 580, 300, -1, -1);
    textout_centre_ex(b, fnt(41), "%", 600, 300, -1, -1);
    textout_ex(b, fnt(40), "Sound Vol:}}}}}}{{{{", 20, 350, -1, -1);
    textout_ex(b, fnt(42), "> } old   { A.FWZ   \xA4", 20, 400, 15, -1);
    draw_sprite(b, bmp(53), 420, 350 - 0);
    draw_sprite(b, bmp(2), 520, 360);
}

static void instructions_sheet(BITMAP *b)
{
    blit(bmp(84), b, 0, 0, 0, 0, 640, 480);
    // `masked_blit` skips colour-0 pixels, so the background copied just before shows through.
    masked_blit(bmp(50), b, 0, 0, 0, 0, 640, 480);
}

/* One column per style, in the order the tower reaches them: three
 * floors over the bricks, the lowest with its sign, so that neighbours
 * can be told apart at a glance. */
static void styles_sheet(BITMAP *b)
{
    for (int y = 0; y < 480; y += 32)
        for (int x = -32; x < 640; x += 64)
            blit(bmp(1), b, 0, 0, x + (y / 32 % 2) * 32, y, 64, 32);
    for (int style = 0; style < 10; style++) {
        int left = style * 64 + 3;
        // The header shows style*100 in colour 15 on a colour-1 box, centred on the column's x+29.
        textprintf_centre_ex(b, fnt(42), left + 29, 6, 15, 1, " %d ", style * 100);
        for (int row = 0; row < 3; row++) {
            // Floors are 140 pixels apart, and odd styles drop a further 40 so that neighbouring
            // columns do not line up.
            int y = 60 + row * 140 + (style % 2) * 40;
            draw_sprite(b, bmp(10 + 3 * style), left, y);
            draw_sprite(b, bmp(11 + 3 * style), left + 21, y);
            draw_sprite(b, bmp(12 + 3 * style), left + 37, y);
            // Row 2, the lowest on the sheet, gets no sign; only rows 0 and 1 carry one.
            if (row == 2)
                continue;
            BITMAP *sign = bmp(65 + style);
            int sx = left + 29 - sign->w / 2, sy = y + 16;
            draw_sprite(b, sign, sx, sy);
            textprintf_centre_ex(b, fnt(42), left + 30, sy + 7, 1, -1, "%d", style * 100 + 10);
            textprintf_centre_ex(b, fnt(42), left + 29, sy + 6, 15, -1, "%d", style * 100 + 10);
        }
    }
}

/* Every picture object in labelled rows of the given width, drawn into
 * b when there is one; gives the height the rows take, so the sheet can
 * be made tall enough for all of them. */
static int object_sheet(BITMAP *b, int width)
{
    // A null b makes this a measuring pass that only walks the layout.
    if (b)
        clear_to_color(b, 248);
    int x = 2, y = 2, row = 0;
    // The walk starts at 1, past the palette object, and stops at `DAT_END`. Objects 84 and 50 are
    // left out: they are the full-screen pictures the other sheets copy at 640x480.
    for (int i = 1; data[i].type != DAT_END; i++) {
        if (data[i].type != DAT_BITMAP || i == 84 || i == 50)
            continue;
        BITMAP *o = bmp(i);
        // When the next object would pass the width, a new row starts below the tallest object so
        // far plus 12 pixels: 10 for the label and 2 for the gap.
        if (x + o->w > width) {
            x = 2;
            y += row + 12;
            row = 0;
        }
        if (b) {
            draw_sprite(b, o, x, y + 10);
            textprintf_ex(b, font, x, y, 15, -1, "%d", i);
        }
        // Each cell is at least 20 pixels wide, so its number fits; an 8-wide object still
        // advances x by 24.
        x += MAX(o->w, 20) + 4;
        row = MAX(row, o->h);
    }
    // The height includes the last row, which never triggers a wrap.
    return y + row + 12;
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: frostwell_contact_sheet <data.dat> <password> <prefix>\n");
        return 2;
    }
    set_uformat(U_ASCII); /* the fonts hold the byte 0xA4 as a glyph of its own */
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    // The password is set only around the load and cleared straight after, so later file access
    // uses none.
    packfile_password(argv[2]);
    data = load_datafile(argv[1]);
    packfile_password(NULL);
    if (!data) {
        fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    BITMAP *b = create_bitmap(640, 480);
    // The four fixed sheets share one bitmap, cleared before each so nothing carries over from the
    // previous one.
    void (*sheets[4])(BITMAP *) = {title_sheet, game_sheet, dialog_sheet, instructions_sheet};
    for (int i = 0; i < 4; i++) {
        clear_bitmap(b);
        sheets[i](b);
        save_sheet(b, argv[3], i + 1);
    }
    // Both passes use width 1024, so the measured height matches the rows actually drawn.
    BITMAP *all = create_bitmap(1024, object_sheet(NULL, 1024));
    object_sheet(all, 1024);
    save_sheet(all, argv[3], 5);
    clear_bitmap(b);
    styles_sheet(b);
    save_sheet(b, argv[3], 6);
    unload_datafile(data);
    return 0;
}
