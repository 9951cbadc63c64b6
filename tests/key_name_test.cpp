/*
 * Checks two helpers of the key-binding menu. key_name turns any scancode, including unnamed and
 * out-of-range ones, into a display name. captured_key picks the key that a rebinding takes from
 * the held and stale key arrays, given the current binding.
 */
#include <gtest/gtest.h>
#include <string.h>
#include "frostwell.h"
#include "menu/menu_internal.h"

TEST(KeyName, EveryKindOfKeyHasItsName)
{
    static const struct {
        int scancode;
        const char *name;
    } cases[] = {
        {KEY_A, "A"},
        {KEY_Z, "Z"},
        {KEY_0, "0"},
        {KEY_9, "9"},
        {KEY_0_PAD, "0 (Pad)"},
        {KEY_9_PAD, "9 (Pad)"},
        {KEY_F1, "F1"},
        {KEY_F10, "F10"},
        {KEY_F12, "F12"},
        {KEY_ESC, "ESC"},
        {KEY_TILDE, "~"},
        {KEY_OPENBRACE, "{"},
        {KEY_QUOTE, "'"},
        {KEY_BACKSLASH, "\\"},
        {KEY_BACKSLASH2, "\\"},
        {KEY_SPACE, "Space"},
        {KEY_PGDN, "Pg Down"},
        {KEY_LEFT, "Left"},
        {KEY_DOWN, "Down"},
        {KEY_SLASH_PAD, "/ (Pad)"},
        {KEY_ENTER_PAD, "Enter (Pad)"},
        {KEY_PRTSCR, "Print Scroll"},
        {KEY_PAUSE, "Pause"},
        {KEY_YEN, "Yen"},
        {KEY_KANA, "Kana"},
        {KEY_LSHIFT, "L Shift"},
        {KEY_RCONTROL, "R Ctrl"},
        {KEY_ALTGR, "Alt Gr"},
        {KEY_RWIN, "Right Win"},
        {KEY_SCRLOCK, "Scroll Lock"},
        {KEY_CAPSLOCK, "Caps Lock"},
        {0, "undefined"},
        {KEY_ABNT_C1, "undefined"},
        {KEY_CONVERT, "undefined"},
        {KEY_KANJI, "undefined"},
        {KEY_EQUALS_PAD, "undefined"},
        {KEY_UNKNOWN8, "undefined"},
        {KEY_MAX, "undefined"},
        {-1, "undefined"},
        {100000, "undefined"},
    };
    for (const auto &c : cases) {
        // The buffer is prefilled with x so that a missing terminator or a partial write shows up
        // in the comparison. The longest name, Print Scroll, needs all 13 bytes with its NUL.
        char name[13];
        memset(name, 'x', sizeof name);
        key_name(c.scancode, name);
        EXPECT_STREQ(c.name, name) << "scancode " << c.scancode;
    }
}

TEST(CapturedKey, HighestFreshKeyWinsAndEscKeepsTheBinding)
{
    static const struct {
        const char *what;
        int held[3];
        int stale[2];
        int current;
        int expected;
    } cases[] = {
        {"nothing held", {0}, {0}, KEY_LEFT, 0},
        {"A binds A", {KEY_A}, {0}, KEY_LEFT, KEY_A},
        {"ESC alone keeps the old key", {KEY_ESC}, {0}, KEY_LEFT, KEY_LEFT},
        {"ESC with up binds up", {KEY_ESC, KEY_UP}, {0}, KEY_LEFT, KEY_UP},
        {"ESC with A cancels", {KEY_ESC, KEY_A}, {0}, KEY_LEFT, KEY_LEFT},
        {"shift wins over A", {KEY_A, KEY_LSHIFT}, {0}, KEY_LEFT, KEY_LSHIFT},
        {"a key still held from the menu is not taken", {KEY_SPACE}, {KEY_SPACE}, KEY_LEFT, 0},
        {"the next key is", {KEY_SPACE, KEY_D}, {KEY_SPACE}, KEY_LEFT, KEY_D},
        {"a broken binding of 0 cannot be cancelled", {KEY_ESC}, {0}, 0, 0},
    };
    for (const auto &c : cases) {
        // Held keys are marked with -1, a non-zero char as the key array gives it. Stale keys, the
        // ones still down from the menu, are marked with 1.
        char keys[KEY_MAX] = {0};
        char stale[KEY_MAX] = {0};
        for (int k : c.held)
            if (k)
                keys[k] = -1;
        for (int k : c.stale)
            if (k)
                stale[k] = 1;
        // The result is 0 when no fresh key is held and the current binding when ESC is chosen.
        // Since the highest fresh key wins, ESC together with A yields ESC and keeps the binding,
        // while up outranks ESC and is bound.
        EXPECT_EQ(c.expected, captured_key(keys, stale, c.current)) << c.what;
    }
}
