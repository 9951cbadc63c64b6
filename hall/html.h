/* Text into HTML: everything shown passes through here. */
#ifndef HALL_HTML_H
#define HALL_HTML_H

#include <string>

/* Escapes &, <, >, " and ' for element text and quoted attributes. */
std::string html_text(const std::string &text);

#endif
