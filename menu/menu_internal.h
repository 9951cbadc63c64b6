/* The menu subsystem's own routines: shared by its files and reached by
 * the unit tests, not by the rest of the game. */
#ifndef FROSTWELL_MENU_INTERNAL_H
#define FROSTWELL_MENU_INTERNAL_H

#include "frostwell.h"

/* Room for any entry's text: a 64-byte label, a separator and a value. */
#define MENU_TEXT_SIZE 128

/* One menu frame: draws the entries and, when `player` is given, reacts
 * to the input bits of the latest poll and to ESC.  Returns the action
 * code of the frame (0 for none) and hands back the highlighted entry's
 * target. */
int menu_step(BITMAP *target, MENU_ITEM *menu, MENU_STATE *state, CONTROLS *player,
              int esc_down, int x, int y, void **item_target);

/* The text an entry shows: its label with the value it edits. */
void menu_item_text(const MENU_ITEM *item, char *text, int size);

/* Plays a menu sound centred at normal pitch, unless sound is off. */
void play_menu_sound(SAMPLE *sample);

/* The message box's answer as it is being given. */
typedef struct MESSAGE_BOX_STATE {
    int choice; /* -1 yes, 0 no */
    int done;
} MESSAGE_BOX_STATE;

/* The width of the text area of a box showing the two lines. */
int message_box_width(const char *line1, const char *line2, FONT *font);

/* One frame of answering: reads the polled bits of both records and
 * whether ESC is down. */
void message_box_answer(MESSAGE_BOX_STATE *box, const CONTROLS *player,
                        const CONTROLS *menu, int esc_down);

/* A text field being edited in place. */
typedef struct TEXT_FIELD {
    char *text;
    int len;
    int limit; /* the text stays shorter than limit - 1 characters */
} TEXT_FIELD;

#define TEXT_FIELD_EDITING 1

/* The character limit of a field `width` pixels wide in `font`. */
int text_field_limit(FONT *font, int width);

/* Applies one key from the keyboard buffer (scancode in the high byte,
 * character in the low byte).  Returns TEXT_FIELD_EDITING while the
 * field stays open, else the result of text_entry. */
int text_field_key(TEXT_FIELD *field, int readkey_value);

/* The key a capture takes from the key states `keys`: the highest held
 * scancode that is not marked in `stale`; ESC keeps `current`.  0 while
 * nothing counts yet. */
int captured_key(const volatile char *keys, const char *stale, int current);

#endif
