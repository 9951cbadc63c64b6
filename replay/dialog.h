/* The backdrop shared by the replay dialogs (saving, renaming). */
#ifndef FROSTWELL_REPLAY_DIALOG_H
#define FROSTWELL_REPLAY_DIALOG_H

/* Draws the dialog panel on the screen at (120, 140), 380 wide and
 * `height` high, with `title` in the medium font over a dark shadow. */
void draw_dialog_frame(const char *title, int height);

#endif
