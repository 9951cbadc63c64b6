/*
 * Checks and repairs text bytes so they can be shown as UTF-8. utf8_sequence matches a lead byte
 * against a table of multi-byte forms. valid_utf8 walks a terminated string, copying ASCII and
 * each sequence that matches, and writes U+FFFD in place of any other byte.
 */
#include "replay/utf8_text.h"

int utf8_sequence(const unsigned char *s)
{
    static const struct { unsigned char first_low, first_high, second_low, second_high; int length; }
    forms[] = {{0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
               {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
               {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4}};
    for (const auto &f : forms) {
        if (s[0] < f.first_low || s[0] > f.first_high)
            continue;
        if (s[1] < f.second_low || s[1] > f.second_high)
            return 0;
        // A terminating zero fails the second-byte range and the continuation mask, so checking
        // stops at the end of the string.
        for (int i = 2; i < f.length; i++)
            if ((s[i] & 0xC0) != 0x80)
                return 0;
        return f.length;
    }
    return 0;
}

std::string valid_utf8(const char *text)
{
    static const char REPLACEMENT[] = "\xEF\xBF\xBD";
    std::string out;
    const unsigned char *s = (const unsigned char *)text;
    while (*s) {
        if (*s >= 0x80) {
            int length = utf8_sequence(s);
            if (length > 0) {
                out.append((const char *)s, (size_t)length);
                s += length;
                continue;
            }
            out += REPLACEMENT;
        } else if (*s < 0x20 && *s != '\t') {
            out += REPLACEMENT;
        } else {
            out += (char)*s;
        }
        s++;
    }
    return out;
}
