/* Entries and boards as the JSON API shows them. */
#ifndef HALL_JSON_VIEW_H
#define HALL_JSON_VIEW_H

#include <vector>
#include <nlohmann/json.hpp>
#include "hall/hall.h"

/* "2026-12-16T21:04:05Z" */
std::string utc_time_text(long long when);
/* The addresses of an entry's page, file and highlight on this hall. */
std::string entry_page(const std::string &id);
std::string entry_replay(const std::string &id);
std::string entry_highlight(const std::string &id);

nlohmann::json entry_object(const ENTRY *e);
std::string board_json(int board, int period, long long page, long long players,
                       const std::vector<ENTRY> &lines);

#endif
