/*
 * Turns stored entries into the JSON the API sends: times as UTC text, each entry's page, replay
 * and highlight paths, and a board page whose lines carry their ranks.
 */
#include "hall/entries.h"
#include "hall/json_view.h"

std::string utc_time_text(long long when)
{
    time_t t = (time_t)when;
    struct tm utc;
    char text[32];
    gmtime_r(&t, &utc);
    // Seconds since 1970 read as UTC, so the text ends in Z whatever the server's time zone.
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string entry_page(const std::string &id)
{
    return "/climbs/" + id;
}

std::string entry_replay(const std::string &id)
{
    return "/replays/" + replay_file_name(id);
}

std::string entry_highlight(const std::string &id)
{
    return "/highlights/" + highlight_file_name(id);
}

nlohmann::json entry_object(const ENTRY *e)
{
    // The highlight path is given only for HIGHLIGHT_READY; a waiting, failed or claimed highlight
    // (a claim time) gives null.
    return {{"id", e->id},
            {"player", e->name},
            {"score", e->score},
            {"floor", e->floor},
            {"combo", e->combo},
            {"ticks", e->ticks},
            {"received", utc_time_text(e->received)},
            {"replay_date", e->replay_date},
            {"page", entry_page(e->id)},
            {"replay", entry_replay(e->id)},
            {"highlight", e->highlight == HIGHLIGHT_READY ? nlohmann::json(entry_highlight(e->id))
                                                          : nlohmann::json(nullptr)}};
}

std::string board_json(int board, int period, long long page, long long players,
                       const std::vector<ENTRY> &lines)
{
    nlohmann::json list = nlohmann::json::array();
    // Ranks go on from the lines of earlier pages: page 3 at 50 a page starts at 100, so its first
    // line is rank 101.
    long long rank = (page - 1) * BOARD_PAGE_SIZE;
    for (const auto &e : lines) {
        nlohmann::json line = entry_object(&e);
        // Rank is the place in the page's order, so no two lines share one.
        line["rank"] = ++rank;
        list.push_back(line);
    }
    nlohmann::json j = {{"board", BOARD_NAMES[board]}, {"period", PERIOD_NAMES[period]},
                        {"page", page},  {"per_page", BOARD_PAGE_SIZE},
                        {"players", players}, {"entries", list}};
    return j.dump();
}
