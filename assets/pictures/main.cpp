/* Draws every picture and font of data/data.dat into a folder, named so
 * that the datafile tool's name order is the game's index order:
 * oNN_<role>.pcx for pictures, oNN_<role>.txt for fonts, o00_palette.pcx
 * for the palette.  Usage: frostwell_pictures <output folder> */
#include "pictures/fonts.h"
#include "pictures/kit.h"
#include "pictures/pictures.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

// Set once by main before any save, and read by save_object and save_font.
static const char *out_dir;

// Takes ownership of b and destroys it whether or not the save works. A null bitmap counts as a
// failure and is reported.
static int save_object(int index, const char *role, BITMAP *b)
{
    char path[1024];
    // Index 5 with role "clock_face" gives "<dir>/o05_clock_face.pcx". The two-digit padding makes
    // name order match index order.
    snprintf(path, sizeof path, "%s/o%02d_%s.pcx", out_dir, index, role);
    int result = b ? save_master_pcx(path, b) : -1;
    if (b)
        destroy_bitmap(b);
    if (result != 0)
        fprintf(stderr, "frostwell_pictures: cannot write %s\n", path);
    return result;
}

static int save_font(int index, const char *role, int which)
{
    char name[64];
    // Index 40 with role "font_large" gives "o40_font_large"; write_game_font builds the script
    // and both grid picture names from it.
    snprintf(name, sizeof name, "o%02d_%s", index, role);
    if (write_game_font(out_dir, name, which) == 0)
        return 0;
    fprintf(stderr, "frostwell_pictures: cannot write the font %s\n", name);
    return -1;
}

static int save_palette(void)
{
    BITMAP *swatch = create_bitmap(16, 16);
    // Pixel i goes to column i % 16, row i / 16, e.g. index 37 at (5, 2). All 256 pixels are set,
    // so no clear is needed.
    for (int i = 0; i < 256; i++)
        putpixel(swatch, i % 16, i / 16, i);
    return save_object(0, "palette", swatch);
}

static int save_pictures(void)
{
    static const char *const style_names[10] = {"ice", "stone", "birch", "pine", "gold",
                                                "glacier", "amethyst", "ember", "steel", "frost"};
    static const char *const praise_names[10] = {"good", "sweet", "great", "super", "wow",
                                                 "amazing", "extreme", "fantastic", "splendid",
                                                 "unbelievable"};
    static const char *const part_names[3] = {"left", "middle", "right"};
    // Each result is 0 or -1, so one failure keeps failed non-zero. The run still goes on, so
    // every object is attempted and reported.
    int failed = 0;
    // Call order matters: routines that do not seed the noise themselves draw from wherever the
    // earlier calls left the stream, so moving or inserting a call can change later pictures.
    // Indices 0 to 85 are each used once.
    failed |= save_palette();
    failed |= save_object(1, "brick", draw_brick());
    failed |= save_object(2, "browser_lower", draw_browser_picture(0));
    failed |= save_object(3, "icon_no", draw_answer_icon(0));
    failed |= save_object(4, "icon_yes", draw_answer_icon(1));
    failed |= save_object(5, "clock_face", draw_clock_face());
    failed |= save_object(6, "clock_hand", draw_clock_hand());
    failed |= save_object(7, "combo_badge", draw_combo_badge());
    failed |= save_object(8, "combo_bar", draw_combo_bar());
    failed |= save_object(9, "combo_frame", draw_combo_frame());
    for (int style = 0; style < 10; style++) {
        for (int part = 0; part < 3; part++) {
            char role[64];
            snprintf(role, sizeof role, "floor_%s_%s", style_names[style], part_names[part]);
            // Style 2 (birch), part 1 gives index 10 + 6 + 1 = 17, "floor_birch_middle".
            failed |= save_object(10 + 3 * style + part, role, draw_floor_tile(style, part));
        }
    }
    // Fonts take one index each but are written as a script plus two grid pictures, not a single
    // picture.
    failed |= save_font(40, "font_large", FONT_LARGE);
    failed |= save_font(41, "font_medium", FONT_MEDIUM);
    failed |= save_font(42, "font_small", FONT_SMALL);
    failed |= save_object(43, "gameover_panel", draw_gameover_panel());
    for (int i = 0; i < 3; i++) {
        char role[64];
        snprintf(role, sizeof role, "title_picture_%d", i);
        failed |= save_object(44 + i, role, draw_title_picture(i));
    }
    failed |= save_object(47, "initials_panel", draw_initials_panel());
    failed |= save_object(48, "hiscore_panel", draw_hiscore_panel());
    failed |= save_object(49, "hurry_banner", draw_hurry_banner());
    failed |= save_object(50, "instructions", draw_instructions());
    failed |= save_object(51, "menu_cursor", draw_menu_cursor());
    failed |= save_object(52, "dialog_panel", draw_dialog_panel());
    failed |= save_object(53, "browser_upper", draw_browser_picture(1));
    for (int level = 0; level < 10; level++) {
        char role[64];
        snprintf(role, sizeof role, "praise_%d_%s", level, praise_names[level]);
        // Level 9 gives index 63, "praise_9_unbelievable".
        failed |= save_object(54 + level, role, draw_praise(level));
    }
    failed |= save_object(64, "wall", draw_wall());
    for (int style = 0; style < 10; style++) {
        char role[64];
        snprintf(role, sizeof role, "sign_%s", style_names[style]);
        failed |= save_object(65 + style, role, draw_sign(style));
    }
    for (int kind = 0; kind < 8; kind++) {
        char role[64];
        snprintf(role, sizeof role, "star_%d", kind);
        failed |= save_object(75 + kind, role, draw_star(kind));
    }
    failed |= save_object(83, "logo", draw_logo());
    failed |= save_object(84, "title_background", draw_title_background());
    failed |= save_object(85, "replay_marker", draw_replay_marker());
    return failed ? -1 : 0;
}

int main(int argc, char **argv)
{
    // Exit codes: 2 for wrong usage, 1 for any start-up or write failure, 0 for success.
    if (argc != 2) {
        fprintf(stderr, "usage: frostwell_pictures <output folder>\n");
        return 2;
    }
    out_dir = argv[1];
    // SYSTEM_NONE starts Allegro without a display or input devices, which is enough to draw into
    // memory bitmaps and save them.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "frostwell_pictures: Allegro did not start\n");
        return 1;
    }
    // This must come before any create_bitmap, so that every bitmap is 8-bit and its pixels are
    // master palette indices.
    set_color_depth(8);
    // Text faces must be open before any picture that draws text, and they are closed only after
    // every object is saved.
    if (open_text_faces() != 0)
        return 1;
    // A fixed seed gives every run the same noise stream, so repeated builds write identical
    // pictures.
    seed_noise(1977);
    int result = save_pictures();
    close_text_faces();
    return result == 0 ? 0 : 1;
}
