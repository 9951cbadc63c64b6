/* Text from replays is a player's own bytes: mostly UTF-8, but nothing
 * stops a hand-made file from holding anything. */
#ifndef UTF8_TEXT_H
#define UTF8_TEXT_H

#include <string>

/* Length of the UTF-8 sequence of several bytes starting at `s`, or 0
 * (a plain ASCII byte or no valid sequence: overlong forms, surrogates
 * and values beyond U+10FFFF are not valid). */
int utf8_sequence(const unsigned char *s);

/* `text` with every byte that is not part of valid UTF-8 replaced by
 * U+FFFD; control characters other than tab become U+FFFD too. */
std::string valid_utf8(const char *text);

#endif
