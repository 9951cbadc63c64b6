/* Every picture of data/data.dat.  Each routine returns a new 8-bit
 * bitmap in master palette colours; colour 0 is transparent. */
#ifndef FROSTWELL_ASSETS_PICTURES_H
#define FROSTWELL_ASSETS_PICTURES_H

#include <allegro.h>

/* Tower: tower.cpp */
BITMAP *draw_brick(void);
BITMAP *draw_floor_tile(int style, int part); /* part 0 left cap, 1 middle, 2 right cap */
BITMAP *draw_sign(int style);
BITMAP *draw_wall(void);
BITMAP *draw_star(int kind);

/* Heads-up display: hud.cpp */
BITMAP *draw_clock_face(void);
BITMAP *draw_clock_hand(void);
BITMAP *draw_combo_badge(void);
BITMAP *draw_combo_bar(void);
BITMAP *draw_combo_frame(void);
BITMAP *draw_gameover_panel(void);
BITMAP *draw_hurry_banner(void);
BITMAP *draw_praise(int level);
BITMAP *draw_replay_marker(void);

/* Screens and dialogs: screens.cpp, title.cpp */
BITMAP *draw_title_background(void);
BITMAP *draw_logo(void);
BITMAP *draw_title_picture(int which);
BITMAP *draw_initials_panel(void);
BITMAP *draw_hiscore_panel(void);
BITMAP *draw_instructions(void);
BITMAP *draw_menu_cursor(void);
BITMAP *draw_dialog_panel(void);
BITMAP *draw_answer_icon(int yes);
BITMAP *draw_browser_picture(int upper);

#endif
