/* One frame of a game in progress, layer by layer. */
#include "draw/playfield.h"

// Composes one frame of a game in progress onto target, back to front: background, hurry banner,
// floor rows with their signs, stars, character, side walls and then the heads-up pieces. The
// floor table's scroll count drives three layers at different rates, so the background, floors and
// walls each repeat on their own period. The character pose is chosen once before drawing, so the
// debug overlay reports the frame actually shown, and palette_cycle_wanted is reset so only pieces
// drawn this frame can ask for colour cycling.
static int fun_debug_shown(void)
{
    return fun_mode && key[KEY_F4];
}

/* The background scrolls at half the speed of the floors. */
static void draw_background(BITMAP *target, int scrolled)
{
    if (!background_strip)
        return;
    // Strips 64 high from -64 to 448 cover all 480 lines for any shift of 0 to 63; a scroll of 200
    // gives 72 / 2 = 36.
    int shift = (scrolled % 128) / 2;
    for (int y = -64; y <= 448; y += 64)
        blit(background_strip, target, 60, 0, 60, y + shift, 520, 64);
}

static void draw_floor_tiles(BITMAP *target, const FLOOR *row, int y)
{
    // Each style has three objects in a row: left end, middle and right end.
    int tile = OBJ_FLOOR_TILES + 3 * floor_style(config.start_floor, row->theme);
    draw_object(target, tile, 16 * row->left - 5, y);
    for (int i = row->left + 1; i <= row->right - 1; i++)
        draw_object(target, tile + 1, 16 * i, y);
    // MAX keeps the right end one tile past the left end even when right is not greater than left.
    draw_object(target, tile + 2, 16 * MAX(row->right, row->left + 1), y);
    if (fun_debug_shown())
        textprintf_ex(target, font, 520, y + 6, 15, -1, "%d", (row->number - 1) / 5);
}

/* A light number with a one-pixel dark outline. */
static void draw_sign(BITMAP *target, const FLOOR *row, int row_y)
{
    BITMAP *sign = data_bitmap(OBJ_SIGN + floor_style(config.start_floor, row->theme));
    if (!sign)
        return;
    int x = 16 * (row->left + (row->right - row->left) / 2);
    int y = row_y + 16;
    draw_sprite(target, sign, x, y);
    int m = x + sign->w / 2;
    FONT *f = hud_font(OBJ_FONT_SMALL);
    // Dark copies one pixel below, right, left and above the light text at (m + 1, y + 6).
    static const int outline[4][2] = {{1, 7}, {2, 6}, {0, 6}, {1, 5}};
    for (int i = 0; i < 4; i++)
        textprintf_centre_ex(target, f, m + outline[i][0], y + outline[i][1], 1, -1, "%d", row->label);
    textprintf_centre_ex(target, f, m + 1, y + 6, 15, -1, "%d", row->label);
}

static void draw_floors(BITMAP *target, int scrolled)
{
    for (int k = FLOOR_ROWS - 1; k >= 0; k--) {
        const FLOOR *row = &floor_table.rows[k];
        // Row k sits 16 pixels above row k - 1; a scroll of 20 puts row 0 at 4 + 458 = 462.
        int y = (scrolled % 16) + 458 - 16 * k;
        if (row->empty == 0)
            draw_floor_tiles(target, row, y);
        if (row->label != 0)
            draw_sign(target, row, y);
    }
}

static void draw_stars(void)
{
    for (int i = 0; i < STAR_SLOTS; i++) {
        const STAR *s = &stars[i];
        if (s->life != 0 && s->kind >= 0 && s->kind < 8)
            draw_object(back_buffer, OBJ_STAR + s->kind, fixtoi(s->x), fixtoi(s->y));
    }
}

static void draw_character(BITMAP *target, const CHARACTER_POSE *pose)
{
    if (pose->frame < 0 || pose->frame >= CHARACTER_FRAMES)
        return;
    BITMAP *frame = active_character.frames[pose->frame];
    if (!frame)
        return;
    if (pose->rotated)
        draw_turned_sprite(target, frame, pose->x, pose->y, pose->angle, itofix(1));
    else if (pose->mirrored)
        draw_sprite_h_flip(target, frame, pose->x, pose->y);
    else
        draw_sprite(target, frame, pose->x, pose->y);
}

/* The walls move 1.476 pixels per pixel of scroll and seem nearer. */
static void draw_walls(BITMAP *target, int scrolled)
{
    BITMAP *wall = data_bitmap(OBJ_WALL);
    if (!wall)
        return;
    // 84 scroll pixels times 1.476 is about 124, the spacing of the wall copies, so the walls
    // repeat without a jump.
    int d = (int)(1.476 * (scrolled % 84));
    for (int y = -124; y <= 372; y += 124) {
        draw_sprite(target, wall, 565, y + d);
        draw_sprite_h_flip(target, wall, -57, y + d);
    }
}

void draw_playfield(BITMAP *target)
{
    PLAYER *p = the_player();
    if (!target || !back_buffer || !p)
        return;
    int scrolled = floor_table.scrolled;
    frames_drawn += 1;
    palette_cycle_wanted = 0;
    CHARACTER_POSE pose;
    choose_character_pose(p, scrolled, updates_done, &pose);

    draw_background(target, scrolled);
    draw_hurry_banner(target);
    draw_floors(target, scrolled);
    draw_stars();
    draw_character(target, &pose);
    draw_walls(target, scrolled);
    draw_combo_meter(target);
    draw_clock(target);
    draw_combo_message(back_buffer);
    draw_gameover_panel(target);
    draw_score_line(target);
    draw_replay_marker(target);
    if (fun_debug_shown())
        draw_debug_overlay(target, &pose);
}
