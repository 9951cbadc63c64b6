/* The site: pages made on the server, whole without JavaScript. */
#ifndef HALL_PAGES_H
#define HALL_PAGES_H

#include <vector>
#include "hall/hall.h"

/* Lines of each board on the front page. */
#define FRONT_BOARD_LINES 10

/* Each returns a whole HTML document. */
std::string front_page(const std::vector<ENTRY> boards[BOARD_COUNT],
                       const std::vector<ENTRY> &newest);
std::string board_page_html(int board, int period, long long page, long long players,
                            const std::vector<ENTRY> &lines);
std::string entry_page_html(const ENTRY *e, const long long ranks[BOARD_COUNT]);
/* How to submit, with the upload form; `refusal` non-empty after a
 * refused upload. */
std::string submit_page(const std::string &refusal);
std::string message_page(const std::string &title, const std::string &text);

extern const char STYLE_SHEET[];

#endif
