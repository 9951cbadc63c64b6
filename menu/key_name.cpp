/* The names the controls menu shows for the keyboard's scancodes. */
#include <stdio.h>
#include <string.h>
#include "frostwell.h"

/* Keys whose name is a word or a sign rather than a letter, digit or
 * function key number.  The modifiers sit where this library's keyboard
 * driver numbers them, so a pressed shift key shows as "L Shift". */
typedef struct NAMED_KEY {
    int scancode;
    const char *name;
} NAMED_KEY;

static const NAMED_KEY named_keys[] = {
    {KEY_ESC, "ESC"},          {KEY_TILDE, "~"},
    {KEY_MINUS, "-"},          {KEY_EQUALS, "="},
    {KEY_BACKSPACE, "Backspace"}, {KEY_TAB, "Tab"},
    {KEY_OPENBRACE, "{"},      {KEY_CLOSEBRACE, "}"},
    {KEY_ENTER, "Enter"},      {KEY_COLON, ":"},
    {KEY_QUOTE, "'"},          {KEY_BACKSLASH, "\\"},
    {KEY_BACKSLASH2, "\\"},    {KEY_COMMA, ","},
    {KEY_STOP, "."},           {KEY_SLASH, "/"},
    {KEY_SPACE, "Space"},      {KEY_INSERT, "Insert"},
    {KEY_DEL, "Delete"},       {KEY_HOME, "Home"},
    {KEY_END, "End"},          {KEY_PGUP, "Pg Up"},
    {KEY_PGDN, "Pg Down"},     {KEY_LEFT, "Left"},
    {KEY_RIGHT, "Right"},      {KEY_UP, "Up"},
    {KEY_DOWN, "Down"},        {KEY_SLASH_PAD, "/ (Pad)"},
    {KEY_ASTERISK, "*"},       {KEY_MINUS_PAD, "- (Pad)"},
    {KEY_PLUS_PAD, "+ (Pad)"}, {KEY_DEL_PAD, "Del (Pad)"},
    {KEY_ENTER_PAD, "Enter (Pad)"}, {KEY_PRTSCR, "Print Scroll"},
    {KEY_PAUSE, "Pause"},      {KEY_YEN, "Yen"},
    {KEY_KANA, "Kana"},        {KEY_LSHIFT, "L Shift"},
    {KEY_RSHIFT, "R Shift"},   {KEY_LCONTROL, "L Ctrl"},
    {KEY_RCONTROL, "R Ctrl"},  {KEY_ALT, "Alt"},
    {KEY_ALTGR, "Alt Gr"},     {KEY_LWIN, "Left Win"},
    {KEY_RWIN, "Right Win"},   {KEY_MENU, "Menu"},
    {KEY_SCRLOCK, "Scroll Lock"}, {KEY_NUMLOCK, "Num Lock"},
    {KEY_CAPSLOCK, "Caps Lock"},
};

/* Writes the name of `scancode` into `name`, which holds at least 13
 * bytes; keys without a name of their own are "undefined". */
void key_name(int scancode, char *name)
{
    const size_t size = 13;
    if (scancode >= KEY_A && scancode <= KEY_Z) {
        snprintf(name, size, "%c", 'A' + (scancode - KEY_A));
        return;
    }
    if (scancode >= KEY_0 && scancode <= KEY_9) {
        snprintf(name, size, "%c", '0' + (scancode - KEY_0));
        return;
    }
    if (scancode >= KEY_0_PAD && scancode <= KEY_9_PAD) {
        snprintf(name, size, "%c (Pad)", '0' + (scancode - KEY_0_PAD));
        return;
    }
    if (scancode >= KEY_F1 && scancode <= KEY_F12) {
        snprintf(name, size, "F%d", 1 + (scancode - KEY_F1));
        return;
    }
    for (const NAMED_KEY &k : named_keys) {
        if (k.scancode == scancode) {
            snprintf(name, size, "%s", k.name);
            return;
        }
    }
    snprintf(name, size, "undefined");
}
