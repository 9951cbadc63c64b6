/*
 * Drives the menu text field key by key, as the menu would, and checks three things: the length
 * limit derived from a field's pixel width and the buffer size, which keys edit the text, and the
 * result codes for confirm (0), cancel (-1) and moving to the other field (-2). type_into builds a
 * TEXT_FIELD over the caller's buffer, feeds keys until text_field_key stops returning
 * TEXT_FIELD_EDITING, and then terminates the buffer at the field's length.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <vector>
#include "frostwell.h"
#include "menu/menu_internal.h"

// Packs a key the way Allegro's readkey reports it, with the scancode in the high byte and the
// character in the low byte, so key_code(KEY_A, 'a') is (KEY_A << 8) | 'a'.
static int key_code(int scancode, int c)
{
    return (scancode << 8) | c;
}

/* Types `keys` one at a time into a field of `width` pixels in the
 * built-in font. */
static int type_into(char *buffer, int width, const std::vector<int> &keys)
{
    // The field starts at the buffer's current length, so typing appends to any text already
    // there.
    TEXT_FIELD field = {buffer, (int)strlen(buffer), text_field_limit(font, width)};
    int result = TEXT_FIELD_EDITING;
    for (int k : keys) {
        result = text_field_key(&field, k);
        if (result != TEXT_FIELD_EDITING)
            break;
    }
    // The terminator is written here from field.len, so the buffer reads as a C string whichever
    // key ended the loop.
    buffer[field.len] = '\0';
    return result;
}

TEST(TextEntry, LimitComesFromTheWidthOfW)
{
    /* 340 / 8 = 42: the text may grow to 40 characters. */
    EXPECT_EQ(42, text_field_limit(font, 340));
    char buffer[TEXT_ENTRY_SIZE] = "";
    // 45 presses are more than the 40 characters of room, so the last five are dropped and Enter
    // still confirms with 0.
    std::vector<int> keys(45, key_code(KEY_A, 'a'));
    keys.push_back(key_code(KEY_ENTER, '\r'));
    EXPECT_EQ(0, type_into(buffer, 340, keys));
    EXPECT_EQ(40u, strlen(buffer));
}

TEST(TextEntry, AWideFieldStaysInsideTheBuffer)
{
    // A field much wider than the buffer gets a limit capped at TEXT_ENTRY_SIZE, not one derived
    // from its width.
    EXPECT_EQ(TEXT_ENTRY_SIZE, text_field_limit(font, 2000));
    char buffer[TEXT_ENTRY_SIZE + 8];
    // The 8 extra bytes are filled with '#' as a guard; the text stops at TEXT_ENTRY_SIZE - 2
    // characters, the same two-short rule as 42 giving 40, and the byte at index TEXT_ENTRY_SIZE
    // must still be '#'.
    memset(buffer, '#', sizeof buffer);
    buffer[0] = '\0';
    std::vector<int> keys(200, key_code(KEY_B, 'b'));
    keys.push_back(key_code(KEY_ENTER, '\r'));
    EXPECT_EQ(0, type_into(buffer, 2000, keys));
    EXPECT_EQ((size_t)TEXT_ENTRY_SIZE - 2, strlen(buffer));
    EXPECT_EQ('#', buffer[TEXT_ENTRY_SIZE]);
}

TEST(TextEntry, KeysEditConfirmCancelOrLeave)
{
    // Each case types into a fresh empty buffer. ESC and the field-switch keys return before any
    // Enter, and whatever was typed stays in the buffer. Low bytes 0x7f and 0xe9 count as keys
    // without a character.
    static const struct {
        const char *what;
        std::vector<int> keys;
        int result;
        const char *text;
    } cases[] = {
        {"printable characters are taken",
         {key_code(KEY_A, 'a'), key_code(KEY_Z, 'Z'), key_code(KEY_7, '7'), key_code(KEY_STOP, '.'),
          key_code(KEY_SPACE, ' '), key_code(KEY_ENTER, '\r')},
         0, "aZ7. "},
        {"keys without a character change nothing",
         {key_code(KEY_LEFT, 0), key_code(KEY_RIGHT, 0), key_code(KEY_F1, 0), key_code(KEY_A, 0x7f),
          key_code(KEY_A, 0xe9), key_code(KEY_ENTER, '\r')},
         0, ""},
        {"backspace on an empty field stays empty",
         {key_code(KEY_BACKSPACE, 8), key_code(KEY_BACKSPACE, 8), key_code(KEY_X, 'x'),
          key_code(KEY_ENTER, '\r')},
         0, "x"},
        {"backspace removes the last character",
         {key_code(KEY_X, 'x'), key_code(KEY_Y, 'y'), key_code(KEY_BACKSPACE, 8), key_code(KEY_ENTER, '\r')},
         0, "x"},
        {"ESC cancels", {key_code(KEY_Q, 'q'), key_code(KEY_ESC, 27)}, -1, "q"},
        {"Tab on an empty field asks for the other field", {key_code(KEY_TAB, 9)}, -2, ""},
        {"up asks for the other field", {key_code(KEY_R, 'r'), key_code(KEY_UP, 0)}, -2, "r"},
        {"down asks for the other field", {key_code(KEY_DOWN, 0)}, -2, ""},
    };
    for (const auto &c : cases) {
        char buffer[TEXT_ENTRY_SIZE] = "";
        EXPECT_EQ(c.result, type_into(buffer, 340, c.keys)) << c.what;
        EXPECT_STREQ(c.text, buffer) << c.what;
    }
}
