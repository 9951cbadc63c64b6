/* A one-line text field with an underscore cursor. */
#include <string.h>
#include "menu/menu_internal.h"

// The width of "w" is the unit, so a field 160 pixels wide in a font where "w" is 8 pixels gives
// 20, capped at TEXT_ENTRY_SIZE; it gives 0 when "w" has no width.
int text_field_limit(FONT *font, int width)
{
    int w = text_length(font, "w");
    int limit = w > 0 ? width / w : 0;
    return limit > TEXT_ENTRY_SIZE ? TEXT_ENTRY_SIZE : limit;
}

// ESC returns -1 and Enter returns 0; Tab, Up and Down return -2, so the caller can move to
// another field. Those three and Enter also end the text at len.
int text_field_key(TEXT_FIELD *field, int readkey_value)
{
    int scancode = readkey_value >> 8;
    int c = readkey_value & 0xff;
    switch (scancode) {
    case KEY_ESC:
        return -1;
    case KEY_BACKSPACE:
        if (field->len > 0)
            field->len--;
        return TEXT_FIELD_EDITING;
    case KEY_TAB:
    case KEY_UP:
    case KEY_DOWN:
        field->text[field->len] = '\0';
        return -2;
    case KEY_ENTER:
        field->text[field->len] = '\0';
        return 0;
    }
    // Keeping len below limit - 2 leaves room for the cursor and the terminator. With a limit of
    // 20, at most 18 characters are kept, the '_' goes at index 18 and the '\0' at index 19.
    if (field->len < field->limit - 2 && c >= 0x20 && c <= 0x7e)
        field->text[field->len++] = (char)c;
    return TEXT_FIELD_EDITING;
}

static int text_field_pad(TEXT_FIELD *field, const char *pad_default)
{
    poll_pad();
    if (pad_held(PAD_B))
        return -1;
    if (!pad_held(PAD_A) && !pad_held(PAD_START))
        return TEXT_FIELD_EDITING;
    // The default fills only an empty field, and it stops at the same limit as typing.
    if (field->len == 0 && pad_default) {
        while (pad_default[field->len] && field->len < field->limit - 2) {
            field->text[field->len] = pad_default[field->len];
            field->len++;
        }
    }
    field->text[field->len] = '\0';
    return 0;
}

int text_entry(BITMAP *target, char *text, int width, FONT *font, int x, int y, int colour,
               const char *pad_default)
{
    TEXT_FIELD field = {text, (int)strlen(text), text_field_limit(font, width)};
    // Existing text longer than the limit allows is cut; a limit below 2 leaves no room at all.
    int longest = field.limit - 2 < 0 ? 0 : field.limit - 2;
    if (field.len > longest)
        field.len = longest;
    int h = text_height(font) + 2;
    /* The key or button that opened the field must not close it. */
    while (key[KEY_ENTER] || key[KEY_SPACE] || (poll_pad(), pad_any_held()))
        rest(1);
    clear_keybuf();
    for (;;) {
        logic_ticks = 0;
        // The cursor is written into the caller's buffer itself, so it holds '_' until a key or
        // pad answer ends the text at len.
        field.text[field.len] = '_';
        field.text[field.len + 1] = '\0';
        vsync();
        rectfill(target, x - 1, y - 1, x + width, y + h, 3);
        textout_ex(target, font, field.text, x, y, colour, -1);
        if (target == screen_picture)
            show_screen_picture();
        else
            present_frame(target);
        // A waiting key wins, and the pad is read only when the buffer is empty.
        int result = keypressed() ? text_field_key(&field, readkey()) : text_field_pad(&field, pad_default);
        if (result != TEXT_FIELD_EDITING)
            return result;
        if (quit_requested())
            return -1; /* as ESC */
        wait_for_tick();
    }
}
