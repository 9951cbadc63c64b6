/* Every page shares one frame: the title bar with the boards and the
 * submit page, then its content.  Text from replays and requests goes
 * through html_text, addresses are made from validated ids only. */
#include "hall/html.h"
#include "hall/json_view.h"
#include "hall/pages.h"

// Builds the whole document around `content`. Only `title` is escaped here: `content` and
// `head_extra` go in as they are, so callers escape any replay or request text in them first.
static std::string page_frame(const std::string &title, const std::string &content,
                              const std::string &head_extra = "")
{
    std::string nav;
    // One navigation link per board, in the order of BOARD_NAMES and BOARD_TITLES, followed by the
    // submit link, so every page links to every board.
    for (int board = 0; board < BOARD_COUNT; board++)
        nav += std::string("<a href=\"/boards/") + BOARD_NAMES[board] + "\">" +
               BOARD_TITLES[board] + "</a>";
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + html_text(title) + " - Frostwell Hall of Fame</title>"
           "<link rel=\"stylesheet\" href=\"/style.css\">" + head_extra +
           "</head><body><header><a class=\"logo\" href=\"/\">FROSTWELL<small>hall of fame"
           "</small></a><nav>" + nav + "<a href=\"/submit\">Submit</a></nav></header>"
           "<main>" + content + "</main><footer>Every climb here was played back by the "
           "game itself before it was ranked.</footer></body></html>\n";
}

// Decimal digits and a minus sign need no HTML escaping, so numbers from here are joined into
// markup directly.
static std::string number(long long value)
{
    return std::to_string(value);
}

static std::string player_link(const ENTRY *e)
{
    // The name comes from the replay, so it is escaped; the address comes from the entry's id
    // through entry_page.
    return "<a href=\"" + entry_page(e->id) + "\">" + html_text(e->name) + "</a>";
}

static std::string day_of(long long when)
{
    // Keeps the first ten characters of the text utc_time_text gives for `when`; the newest list
    // on the front page keeps sixteen of the same text.
    return utc_time_text(when).substr(0, 10);
}

/* A board's lines; `first_rank` is the rank of the first. */
static std::string board_table(int board, const std::vector<ENTRY> &lines, long long first_rank)
{
    // An empty board becomes a sentence instead of a table with a header and no rows.
    if (lines.empty())
        return "<p class=\"empty\">No climbs yet.</p>";
    // Indexed by board, like `values` below: both must follow the same board order as BOARD_NAMES,
    // or a column would show another board's numbers under this title.
    static const char *const COLUMN_TITLES[BOARD_COUNT] = {"Score", "Floor", "Combo"};
    std::string rows;
    // Ranks count up one per line from `first_rank`, so entries with equal values still get
    // different ranks; page 1 passes 1, and board_page_html passes the rank of its first line.
    long long rank = first_rank;
    for (const auto &e : lines) {
        const long long values[BOARD_COUNT] = {e.score, e.floor, e.combo};
        rows += "<tr><td class=\"rank\">" + number(rank++) + "</td><td class=\"player\">" +
                player_link(&e) + "</td><td class=\"value\">" + number(values[board]) +
                "</td><td class=\"date\">" + day_of(e.received) + "</td></tr>";
    }
    return std::string("<table class=\"board\"><thead><tr><th>#</th><th>Player</th><th>") +
           COLUMN_TITLES[board] + "</th><th>Date</th></tr></thead><tbody>" + rows +
           "</tbody></table>";
}

// Each board shows as many lines as it is given, with ranks from 1; set_up's front handler trims
// them to FRONT_BOARD_LINES before calling.
std::string front_page(const std::vector<ENTRY> boards[BOARD_COUNT],
                       const std::vector<ENTRY> &newest)
{
    std::string columns;
    for (int board = 0; board < BOARD_COUNT; board++)
        columns += std::string("<section class=\"panel\"><h2><a href=\"/boards/") +
                   BOARD_NAMES[board] + "\">" + BOARD_TITLES[board] + "</a></h2>" +
                   board_table(board, boards[board], 1) + "</section>";
    std::string recent;
    // Each newest entry shows all three values. Its time is the utc_time_text with the character
    // at index 10 turned into a space, cut to sixteen characters.
    for (const auto &e : newest)
        recent += "<li>" + player_link(&e) + " <span>score " + number(e.score) + ", floor " +
                  number(e.floor) + ", combo " + number(e.combo) + "</span> <time>" +
                  utc_time_text(e.received).replace(10, 1, " ").substr(0, 16) + "</time></li>";
    // No newest entries leaves `recent` empty, and the list then invites a first submission
    // instead.
    if (recent.empty())
        recent = "<li class=\"empty\">Nobody has climbed yet: <a href=\"/submit\">be the first"
                 "</a>.</li>";
    return page_frame("Top climbs",
                      "<div class=\"boards\">" + columns +
                          "</div><section class=\"panel\"><h2>Newest climbs</h2><ul "
                          "class=\"newest\">" + recent + "</ul></section>");
}

// The first page leaves out the page parameter, so it has one address per board and period. The
// `&amp;` is there because the address is always written inside an href attribute.
static std::string board_address(int board, int period, long long page)
{
    return std::string("/boards/") + BOARD_NAMES[board] + "?period=" + PERIOD_NAMES[period] +
           (page > 1 ? "&amp;page=" + number(page) : "");
}

std::string board_page_html(int board, int period, long long page, long long players,
                            const std::vector<ENTRY> &lines)
{
    std::string tabs;
    // Period tabs always lead to page 1, since a page number from one period means nothing in
    // another; the current period is marked with class "on".
    for (int p = 0; p < PERIOD_COUNT; p++)
        tabs += "<a" + std::string(p == period ? " class=\"on\"" : "") + " href=\"" +
                board_address(board, p, 1) + "\">" + PERIOD_TITLES[p] + "</a>";
    // Rounds up: with a page size of 20, 41 players give (41 + 19) / 20 = 3 pages. With 0 players
    // there are 0 pages, so no "more" link appears.
    long long pages = (players + BOARD_PAGE_SIZE - 1) / BOARD_PAGE_SIZE;
    std::string pager;
    // Lower pages hold better ranks, hence "better" for the previous page.
    if (page > 1)
        pager += "<a href=\"" + board_address(board, period, page - 1) + "\">&larr; better</a>";
    if (page < pages)
        pager += "<a href=\"" + board_address(board, period, page + 1) + "\">more &rarr;</a>";
    std::string title = std::string(BOARD_TITLES[board]) + ", " + PERIOD_TITLES[period];
    // The first rank on a page follows from its number: page 3 of 20 lines starts at (3 - 1) * 20
    // + 1 = 41.
    return page_frame(title, "<section class=\"panel wide\"><h1>" + html_text(title) +
                                 "</h1><nav class=\"tabs\">" + tabs + "</nav>" +
                                 board_table(board, lines, (page - 1) * BOARD_PAGE_SIZE + 1) +
                                 "<p class=\"pager\"><span>" + number(players) +
                                 " players, page " + number(page) + "</span>" + pager +
                                 "</p></section>");
}

std::string entry_page_html(const ENTRY *e, const long long ranks[BOARD_COUNT])
{
    std::string stats;
    // Same board order as `ranks`, BOARD_TITLES and BOARD_NAMES, so each stat shows its value, its
    // board and its rank together.
    const long long values[BOARD_COUNT] = {e->score, e->floor, e->combo};
    for (int board = 0; board < BOARD_COUNT; board++)
        stats += std::string("<div class=\"stat\"><b>") + number(values[board]) + "</b><span>" +
                 BOARD_TITLES[board] + "</span><a href=\"/boards/" + BOARD_NAMES[board] +
                 "\">rank " + number(ranks[board]) + "</a></div>";
    std::string highlight;
    // Only READY gives a video, with a link inside it for browsers that can't play it. FAILED
    // gives a fixed sentence. Any other state gets the waiting text, which goes together with the
    // refresh added below.
    if (e->highlight == HIGHLIGHT_READY)
        highlight = "<video class=\"highlight\" src=\"" + entry_highlight(e->id) +
                    "\" controls muted playsinline preload=\"metadata\" width=\"640\""
                    " height=\"480\"><a href=\"" + entry_highlight(e->id) +
                    "\">The best combo of this climb</a></video>";
    else if (e->highlight == HIGHLIGHT_FAILED)
        highlight = "<p class=\"rendering\">No highlight could be made of this climb.</p>";
    else
        highlight = "<p class=\"rendering\">The highlight is being rendered&hellip; this page "
                    "looks again every few seconds.</p>";
    // The download name keeps the first twelve characters of the id, the same name the replay
    // route sends in its Content-Disposition header.
    std::string file = "frostwell-" + e->id.substr(0, 12) + ".fwz";
    // The length counts 50 ticks as a second: 9150 ticks are 183 s, shown as 3 min 3 s. The replay
    // date comes from the replay and so is escaped.
    std::string content =
        "<section class=\"panel wide\"><h1 class=\"name\">" + html_text(e->name) + "</h1>" +
        "<div class=\"stats\">" + stats + "</div>" + highlight +
        "<dl><dt>Received</dt><dd>" + utc_time_text(e->received) +
        "</dd><dt>Date in the replay</dt><dd>" + html_text(e->replay_date) +
        "</dd><dt>Length</dt><dd>" + number(e->ticks / 50 / 60) + " min " +
        number(e->ticks / 50 % 60) + " s</dd><dt>Replay</dt><dd class=\"id\">" + e->id +
        "</dd></dl><p><a class=\"button\" href=\"" + entry_replay(e->id) + "\" download=\"" +
        file + "\">Download the replay</a></p><p>Watch it in the game:</p><pre>frostwell " +
        file + "</pre></section>";
    /* Without scripts, a refresh is how the page learns the highlight is ready. */
    return page_frame(e->name, content,
                      e->highlight == HIGHLIGHT_READY || e->highlight == HIGHLIGHT_FAILED
                          ? ""
                          : "<meta http-equiv=\"refresh\" content=\"5\">");
}

std::string submit_page(const std::string &refusal)
{
    // An empty refusal means a plain visit, so no notice is shown.
    std::string notice =
        refusal.empty() ? ""
                        : "<p class=\"refusal\"><b>Not accepted.</b> " + html_text(refusal) +
                              "</p>";
    // The form posts multipart data to /submit under the field name "replay", which is the one
    // form_upload in routes.cpp reads.
    return page_frame(
        "Submit a climb",
        "<section class=\"panel wide\"><h1>Submit a climb</h1>" + notice +
            "<form method=\"post\" action=\"/submit\" enctype=\"multipart/form-data\">"
            "<label>Replay file (.fwz) <input type=\"file\" name=\"replay\" accept=\".fwz\" "
            "required></label><button type=\"submit\">Submit</button></form>"
            "<h2>Where your replays are</h2><p>The game keeps your last game as "
            "<code>replays/last_game.fwz</code> and the replays you saved beside it, in the "
            "game's folder or, installed, in <code>~/.local/share/frostwell/replays</code>."
            "</p><h2>What happens</h2><p>The hall plays your replay back with the game's own "
            "logic. It is ranked only when the score, floor and combo it claims are what the "
            "game gives for its input. Your name is the one stored in the replay; the same "
            "file twice is one entry.</p><h2>From the command line</h2><pre>frostwell-replay "
            "submit --to http://this-hall/ replays/*.fwz</pre><p>or with any HTTP tool:</p>"
            "<pre>curl --data-binary @replays/last_game.fwz http://this-hall/api/replays</pre>"
            "</section>");
}

std::string message_page(const std::string &title, const std::string &text)
{
    // Both title and text are escaped, so messages may quote anything.
    return page_frame(title, "<section class=\"panel wide\"><h1>" + html_text(title) +
                                 "</h1><p>" + html_text(text) + "</p></section>");
}
