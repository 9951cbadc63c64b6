/* The picture behind the main menu and its option menus: background and
 * logo, the bobbing climber, the scrolling high-score tables, the welcome
 * scroller and the version line.  Painted once per menu frame, which is
 * also when the options take effect. */
#include <stdio.h>
#include <stdlib.h>
#include "draw/playfield.h"
#include "draw/display.h"
#include "draw/title.h"

static int title_frame = 0;
static int title_picture = 0;

void draw_hiscore_line(HISCORE *entry, BITMAP *target, FONT *font, int x, int y)
{
    /* The initials field need not end in a zero in a damaged table. */
    textprintf_ex(target, font, x, y, -1, -1, "%.*s", (int)sizeof entry->name, entry->name);
    textprintf_right_ex(target, font, x + 100, y, -1, -1, "%d", entry->floor);
    textprintf_right_ex(target, font, x + 150, y, -1, -1, "%d", entry->combo);
    textprintf_right_ex(target, font, x + 230, y, -1, -1, "%d", entry->score);
}

void draw_hiscore_table(HISCORE_TABLE *table, BITMAP *target, FONT *font, int x, int y)
{
    if (!table)
        return;
    int spacing = text_height(font) - 5;
    for (int i = 1; i <= HISCORE_ENTRIES; i++)
        draw_hiscore_line(&table->entry[i - 1], target, font, x, y + i * spacing);
}

/* The last row repeats the third one a whole band higher, so the band
 * wraps without a gap. */
void draw_title_tables(BITMAP *target, FONT *font, int t)
{
    static const struct {
        const char *heading;
        HISCORE_TABLE **table;
        int y;
    } rows[] = {
        {"BEST SCORES", &best_scores, 470},
        {"BEST FLOORS", &best_floors, 630},
        {"BEST COMBOS", &best_combos, 790},
        {"BEST COMBOS", &best_combos, 310},
    };
    int s = (t / 2) % 480;
    set_clip_rect(target, 400, 280, 639, 460);
    for (const auto &row : rows) {
        textout_centre_ex(target, font, row.heading, 510, row.y - s, -1, -1);
        draw_hiscore_table(*row.table, target, font, 400, row.y + 10 - s);
    }
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
}

void draw_title_background(BITMAP *target)
{
    BITMAP *background = data_bitmap(OBJ_TITLE_BACKGROUND);
    if (background)
        blit(background, target, 0, 0, 0, 0, 640, 480);
}

void format_version_line(char *line, size_t size)
{
    snprintf(line, size, "v%s [%s]%s", FROSTWELL_VERSION, sound_file_name, fun_mode ? " FUN MODE" : "");
}

/* The parts that never move (background, logo, the tables' heading and
 * panel) are composed once and copied in with one blit: drawing the big
 * masked logo and panel afresh was most of an idle menu's drawing time.
 * The climber, drawn over it, stays left of the heading and the panel,
 * so the picture is the same as drawing them in their old order. */
static BITMAP *title_backdrop = NULL;

static void compose_title_backdrop(BITMAP *target, FONT *medium)
{
    draw_title_background(target);
    draw_object_centred(target, OBJ_LOGO, 430, 20);
    textout_centre_ex(target, medium, "HIGHSCORES", 510, 240, -1, -1);
    draw_object(target, OBJ_HISCORE_PANEL, 408, 264);
}

static void draw_title_backdrop(BITMAP *target, FONT *medium)
{
    if (!title_backdrop) {
        title_backdrop = create_bitmap(640, 480);
        if (!title_backdrop) {
            compose_title_backdrop(target, medium);
            return;
        }
        clear_bitmap(title_backdrop);
        compose_title_backdrop(title_backdrop, medium);
    }
    blit(title_backdrop, target, 0, 0, 0, 0, 640, 480);
}

void free_title_backdrop(void)
{
    if (title_backdrop) {
        destroy_bitmap(title_backdrop);
        title_backdrop = NULL;
    }
}

/* Roughly every four seconds another of the three pictures. */
static void maybe_change_picture(void)
{
    if (game_random() % 198 == 1) {
        title_picture += 1;
        if (title_picture == 3)
            title_picture = 0;
    }
}

/* Bobs by up to 10 pixels and sways by about 7 degrees.  The angles are
 * taken modulo a full turn before they become fixed point, which the
 * sine does anyway, so a long session cannot overflow them. */
static void draw_title_picture(BITMAP *target, int t)
{
    BITMAP *picture = data_bitmap(OBJ_TITLE_PICTURE + title_picture);
    if (!picture)
        return;
    unsigned u = (unsigned)t;
    fixed a = fixsin(itofix((int)((5u * u) & 255u)));
    fixed b = fixsin(itofix((int)((3u * u) & 255u)));
    rotate_sprite(target, picture, 40, 10 + fixtoi(10 * a), 5 * b);
}

/* Light levels of the light table: 255 leaves a pixel as it is, 0 makes
 * it black. */
static void draw_dark_strip(BITMAP *target)
{
    color_map = &light_table;
    drawing_mode(DRAW_MODE_TRANS, NULL, 0, 0);
    hline(target, 0, 448, 639, 200);
    hline(target, 0, 449, 639, 150);
    rectfill(target, 0, 450, 639, 479, 100);
}

static void draw_welcome_scroller(BITMAP *target)
{
    if (!welcome_scroller.font)
        return;
    move_scroller(&welcome_scroller, -2);
    if (!draw_scroller(&welcome_scroller, target, 0, 450))
        restart_scroller(&welcome_scroller);
}

/* A dark copy one pixel right and below makes the line readable on any
 * part of the background. */
static void draw_version_line(BITMAP *target)
{
    char line[64];
    format_version_line(line, sizeof line);
    FONT *f = hud_font(OBJ_FONT_SMALL);
    textout_right_ex(target, f, line, 638, 3, 0, -1);
    textout_right_ex(target, f, line, 637, 2, 105, -1);
}

/* Not even the mode the game was just in could be set again: with no
 * display left the game cannot go on, so it says so and ends the way a
 * failed start does, keeping the settings. */
static void end_without_display(void)
{
    write_log(" *** no graphics mode left");
    set_text_mode();
    allegro_message("Failed to set graphics mode.");
    uninit_game();
    exit(1);
}

void draw_title_screen(void)
{
    if (!back_buffer)
        return;
    title_frame += 1;
    int t = title_frame;
    maybe_change_picture();
    if (key[KEY_F1])
        take_screenshot(back_buffer);

    FONT *medium = hud_font(OBJ_FONT_MEDIUM);
    draw_title_backdrop(back_buffer, medium);
    draw_title_picture(back_buffer, t);
    draw_title_tables(back_buffer, medium, t);

    draw_dark_strip(back_buffer);
    draw_welcome_scroller(back_buffer);
    solid_mode();
    draw_version_line(back_buffer);

    apply_title_options();
    if (apply_display_mode(set_display_mode) != 0)
        end_without_display();
}
