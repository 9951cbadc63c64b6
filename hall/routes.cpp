/* Every route matches its whole path against a pattern of fixed words
 * and 64 hex digits, so no request text reaches a file name or a
 * statement other than as a bound value. */
#include <chrono>
#include "hall/entries.h"
#include "hall/highlights.h"
#include "hall/json_view.h"
#include "hall/pages.h"
#include "hall/routes.h"
#include "hall/upload.h"

// Exactly 64 lowercase hex digits, captured as matches[1]; an uppercase or shorter id doesn't
// match the route at all.
#define ID_PATTERN "([0-9a-f]{64})"
static const char JSON_TYPE[] = "application/json";
static const char HTML_TYPE[] = "text/html; charset=utf-8";

/* A form's upload may carry its boundary and headers besides the file. */
static const size_t FORM_OVERHEAD = 64 * 1024;

static void send_json(httplib::Response &res, int status, const std::string &body)
{
    res.status = status;
    res.set_content(body, JSON_TYPE);
}

static void send_json_error(httplib::Response &res, int status, const char *why)
{
    // The reason goes in through the JSON library, so it is quoted and escaped as a string:
    // {"error": "..."}.
    send_json(res, status, nlohmann::json({{"error", why}}).dump());
}

static void send_html(httplib::Response &res, int status, const std::string &html)
{
    res.status = status;
    res.set_content(html, HTML_TYPE);
}

static void send_html_error(httplib::Response &res, int status, const char *title,
                            const char *why)
{
    // message_page escapes both strings.
    send_html(res, status, message_page(title, why));
}

/* A board and period from the request: 0, or the status to refuse it
 * with (404 no such board, 400 a bad period or page). */
typedef struct BOARD_REQUEST {
    // `board` and `period` index BOARD_NAMES and PERIOD_NAMES; `page` counts from 1.
    int board, period;
    long long page;
} BOARD_REQUEST;

// Accepts only plain decimal digits, so "+5", "-1" and "" are refused and "007" reads as 7. At
// most 16 digits keep the value below 10^16, well inside long long. `*page` is written only on
// success.
static int parse_page(const std::string &text, long long *page)
{
    if (text.empty() || text.size() > 16)
        return -1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > BOARD_LAST_PAGE)
        return -1;
    *page = value;
    return 0;
}

static int parse_board_request(const httplib::Request &req, BOARD_REQUEST *b)
{
    // The board comes from the path's capture; find_name's negative result for an unknown name
    // becomes a 404.
    b->board = find_name(BOARD_NAMES, BOARD_COUNT, req.matches[1]);
    if (b->board < 0)
        return 404;
    // No period parameter means all time, and no page parameter means page 1; for example,
    // /boards/floor?period=week&page=2 gives floor, week, 2.
    b->period = req.has_param("period")
                    ? find_name(PERIOD_NAMES, PERIOD_COUNT, req.get_param_value("period"))
                    : PERIOD_ALL;
    b->page = 1;
    // A bad page leaves `page` at 1, but the 400 stops the request before it is used.
    if (b->period < 0 || (req.has_param("page") && parse_page(req.get_param_value("page"),
                                                              &b->page) != 0))
        return 400;
    return 0;
}

static const char *board_request_problem(int status)
{
    // parse_board_request returns only 404 or 400, so any other status gets the period and page
    // text.
    return status == 404 ? "no such board (score, floor or combo)"
                         : "period is all, month or week; page a number from 1";
}

static void api_board(HALL *hall, const httplib::Request &req, httplib::Response &res)
{
    BOARD_REQUEST b;
    int status = parse_board_request(req, &b);
    if (status != 0)
        return send_json_error(res, status, board_request_problem(status));
    std::vector<ENTRY> lines;
    long long players = 0;
    // The board is read as of the current time; a store failure is a 500, not an empty board.
    if (board_page(hall->store, b.board, b.period, b.page, time(NULL), &lines, &players) != 0)
        return send_json_error(res, 500, "the store failed");
    send_json(res, 200, board_json(b.board, b.period, b.page, players, lines));
}

static void site_board(HALL *hall, const httplib::Request &req, httplib::Response &res)
{
    BOARD_REQUEST b;
    int status = parse_board_request(req, &b);
    if (status != 0)
        return send_html_error(res, status, "Not here", board_request_problem(status));
    std::vector<ENTRY> lines;
    long long players = 0;
    if (board_page(hall->store, b.board, b.period, b.page, time(NULL), &lines, &players) != 0)
        return send_html_error(res, 500, "Trouble", "The store failed; try again soon.");
    send_html(res, 200, board_page_html(b.board, b.period, b.page, players, lines));
}

static void api_entry(HALL *hall, const httplib::Request &req, httplib::Response &res)
{
    ENTRY e;
    // find_entry returns 0 when found, a positive number when there is no such entry and a
    // negative one when the store failed.
    int found = find_entry(hall->store, req.matches[1], &e);
    if (found != 0)
        return send_json_error(res, found > 0 ? 404 : 500,
                               found > 0 ? "no such replay" : "the store failed");
    send_json(res, 200, entry_json(hall, &e));
}

/* A highlight whose file was lost is made again. */
static void make_lost_highlight_again(HALL *hall, const std::string &id)
{
    // Render workers are woken only when highlight_lost returns 0; any other result leaves the
    // entry as it is.
    if (highlight_lost(hall->store, id) == 0)
        wake_render_workers(hall->renderers);
}

static void site_entry(HALL *hall, const httplib::Request &req, httplib::Response &res)
{
    ENTRY e;
    long long ranks[BOARD_COUNT] = {0, 0, 0};
    int found = find_entry(hall->store, req.matches[1], &e);
    // A READY highlight is checked against the store before the page offers its video. The
    // connection is held for that one call and released before anything else runs.
    if (found == 0 && e.highlight == HIGHLIGHT_READY) {
        STORE_CONNECTION *c = store_acquire(hall->store);
        int missing = store_has_file(c, highlight_file_name(e.id)) == 1;
        store_release(hall->store, c);
        // The entry is taken as missing its file when store_has_file returns 1. It is then shown
        // as waiting, so the page refreshes until the new render is ready.
        if (missing) {
            make_lost_highlight_again(hall, e.id);
            e.highlight = HIGHLIGHT_WAITING;
        }
    }
    // A failure to read ranks is turned into a store failure, so the page answers 500 instead of
    // showing ranks of 0.
    if (found == 0 && entry_ranks(hall->store, &e, ranks) != 0)
        found = -1;
    if (found != 0)
        return send_html_error(res, found > 0 ? 404 : 500, "Not here",
                               found > 0 ? "There is no such climb in this hall."
                                         : "The store failed; try again soon.");
    send_html(res, 200, entry_page_html(&e, ranks));
}

static void front(HALL *hall, httplib::Response &res)
{
    std::vector<ENTRY> boards[BOARD_COUNT], newest;
    // The newest entries are read first; the board loop stops at the first failure and the page
    // then answers 500.
    int status = newest_entries(hall->store, FRONT_BOARD_LINES, &newest);
    for (int board = 0; board < BOARD_COUNT && status == 0; board++) {
        // No count of players is wanted here, so NULL is passed; board_page returns a whole first
        // page, which is cut to the front page's length below.
        status = board_page(hall->store, board, PERIOD_ALL, 1, time(NULL), &boards[board], NULL);
        if (boards[board].size() > FRONT_BOARD_LINES)
            boards[board].resize(FRONT_BOARD_LINES);
    }
    if (status != 0)
        return send_html_error(res, 500, "Trouble", "The store failed; try again soon.");
    send_html(res, 200, front_page(boards, newest));
}

/* A file of an entry that exists, by its validated id. */
static void send_file(HALL *hall, const std::string &id, const std::string &name,
                      const char *type, httplib::Response &res)
{
    ENTRY e;
    std::string bytes;
    // The entry must exist before its file is read, so a file left without an entry answers 404,
    // the same as an unknown id.
    int found = find_entry(hall->store, id, &e);
    if (found == 0) {
        STORE_CONNECTION *c = store_acquire(hall->store);
        found = store_get_file(c, name, &bytes);
        store_release(hall->store, c);
    }
    if (found != 0) {
        res.status = found > 0 ? 404 : 500;
        // Files are answered in plain text on failure, not as HTML or JSON, since the client asked
        // for bytes.
        res.set_content(found > 0 ? "not found\n" : "the store failed\n", "text/plain");
        return;
    }
    res.status = 200;
    res.set_content(bytes, type);
}

static void upload(HALL *hall, const httplib::Request &req, httplib::Response &res)
{
    HALL_REPLY reply;
    // The raw request body is the replay; the handler's reply carries the status, body and any
    // wait.
    hall_handle_upload(hall, req.body.data(), req.body.size(), req.remote_addr, time(NULL),
                       &reply);
    // Only a new entry (201) points to its page.
    if (reply.status == 201)
        res.set_header("Location", entry_page(reply.entry.id));
    if (reply.retry_after > 0)
        res.set_header("Retry-After", std::to_string(reply.retry_after));
    send_json(res, reply.status, reply.body);
}

static void form_upload(HALL *hall, const httplib::Request &req, httplib::Response &res)
{
    if (!req.has_file("replay"))
        return send_html(res, 400, submit_page("Choose a replay file to send."));
    const httplib::MultipartFormData file = req.get_file_value("replay");
    HALL_REPLY reply;
    hall_handle_upload(hall, file.content.data(), file.content.size(), req.remote_addr,
                       time(NULL), &reply);
    // Both 200 and 201 redirect with 303 to the entry page, so reloading the result doesn't post
    // the file again.
    if (reply.status == 200 || reply.status == 201) {
        res.status = 303;
        res.set_header("Location", entry_page(reply.entry.id));
        return;
    }
    if (reply.retry_after > 0)
        res.set_header("Retry-After", std::to_string(reply.retry_after));
    // Any refusal shows the submit form again with the handler's reason above it.
    send_html(res, reply.status, submit_page(reply.refusal));
}

/* The time a request started, for its log line: the logger runs on the
 * thread that handled it. */
static thread_local std::chrono::steady_clock::time_point request_start;

static void log_request(FILE *log, const httplib::Request &req, const httplib::Response &res)
{
    // Measured from the time the pre-routing handler stored on this thread.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                          request_start)
                    .count();
    /* The method is one httplib knows; the path goes as a quoted JSON
     * string, so request text never writes raw bytes or line breaks
     * into the log. */
    fprintf(log, "%s %s %d %.1f ms\n", req.method.c_str(),
            nlohmann::json(req.path).dump(-1, ' ', false,
                                          nlohmann::json::error_handler_t::replace).c_str(),
            res.status, ms);
    // Flushed on each line, so the log is current while the server runs.
    fflush(log);
}

void set_up_hall_server(httplib::Server *server, HALL *hall, FILE *log)
{
    // Every size limit follows from the longest replay the tick limit allows.
    long long largest = largest_replay(hall->tick_limit);
    // The overhead lets a form carrying the largest replay through, along with its boundary and
    // headers.
    server->set_payload_max_length((size_t)largest + FORM_OVERHEAD);
    /* Answers go out as soon as they are written: with Nagle's wait a
     * client's delayed acknowledgement held each one back 40 ms. */
    server->set_tcp_nodelay(true);
    // Read and write stall after 10 s; an idle connection is kept 5 s and serves at most 100
    // requests.
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->set_keep_alive_timeout(5);
    server->set_keep_alive_max_count(100);
    /* A body announced larger than any replay is refused before a byte
     * of it is read; the connection closes so it is never read at all. */
    server->set_pre_routing_handler([largest](const httplib::Request &req, httplib::Response &res) {
        // This handler runs first for every request, so the log's timing starts here.
        request_start = std::chrono::steady_clock::now();
        std::string length = req.get_header_value("Content-Length");
        // Only a plain decimal Content-Length of up to 18 digits that is above the limit is
        // refused here. A missing or other header falls through to routing, where the payload
        // limit set above applies.
        if (length.empty() || length.size() > 18 ||
            length.find_first_not_of("0123456789") != std::string::npos ||
            atoll(length.c_str()) <= largest + (long long)FORM_OVERHEAD)
            return httplib::Server::HandlerResponse::Unhandled;
        // Closing the connection means the announced body is never read.
        res.set_header("Connection", "close");
        send_json_error(res, 413, "larger than any replay the game writes");
        return httplib::Server::HandlerResponse::Handled;
    });
    if (log)
        server->set_logger([log](const httplib::Request &req, const httplib::Response &res) {
            log_request(log, req, res);
        });
    server->set_error_handler([](const httplib::Request &req, httplib::Response &res) {
        // Handlers that already wrote an error page keep it; only empty answers, such as httplib's
        // own 404, get one here.
        if (!res.body.empty())
            return;
        // Paths starting with /api/ answer in JSON, and all others as an HTML page.
        if (req.path.rfind("/api/", 0) == 0)
            send_json_error(res, res.status, res.status == 404 ? "no such address" : "refused");
        else
            send_html_error(res, res.status, res.status == 404 ? "Not here" : "Refused",
                            res.status == 404 ? "There is nothing at this address."
                                              : "The hall could not take this request.");
    });

    server->Post("/api/replays", [hall](const httplib::Request &req, httplib::Response &res) {
        upload(hall, req, res);
    });
    server->Get("/api/replays/" ID_PATTERN,
                [hall](const httplib::Request &req, httplib::Response &res) {
                    api_entry(hall, req, res);
                });
    server->Get("/api/boards/([a-z]+)", [hall](const httplib::Request &req, httplib::Response &res) {
        api_board(hall, req, res);
    });
    // Replay files are served only for ids that match the pattern, through send_file's entry
    // check.
    server->Get("/replays/" ID_PATTERN "\\.fwz",
                [hall](const httplib::Request &req, httplib::Response &res) {
                    send_file(hall, req.matches[1], replay_file_name(req.matches[1]),
                              "application/octet-stream", res);
                    // The attachment name is set only on success, so error text isn't offered as a
                    // replay download.
                    if (res.status == 200)
                        res.set_header("Content-Disposition",
                                       "attachment; filename=\"frostwell-" +
                                           req.matches[1].str().substr(0, 12) + ".fwz\"");
                });
    server->Get("/highlights/" ID_PATTERN "\\." + std::string(HIGHLIGHT_EXTENSION),
                [hall](const httplib::Request &req, httplib::Response &res) {
                    send_file(hall, req.matches[1], highlight_file_name(req.matches[1]),
                              HIGHLIGHT_TYPE, res);
                    // A 404 here also asks for the highlight to be made again, through
                    // highlight_lost.
                    if (res.status == 404)
                        make_lost_highlight_again(hall, req.matches[1]);
                });
    server->Get("/", [hall](const httplib::Request &, httplib::Response &res) { front(hall, res); });
    server->Get("/boards/([a-z]+)", [hall](const httplib::Request &req, httplib::Response &res) {
        site_board(hall, req, res);
    });
    server->Get("/climbs/" ID_PATTERN, [hall](const httplib::Request &req, httplib::Response &res) {
        site_entry(hall, req, res);
    });
    server->Get("/submit", [](const httplib::Request &, httplib::Response &res) {
        // A plain visit passes an empty refusal, so no notice is shown.
        send_html(res, 200, submit_page(""));
    });
    server->Post("/submit", [hall](const httplib::Request &req, httplib::Response &res) {
        form_upload(hall, req, res);
    });
    server->Get("/style.css", [](const httplib::Request &, httplib::Response &res) {
        // The style sheet may be cached for an hour.
        res.set_header("Cache-Control", "max-age=3600");
        res.set_content(STYLE_SHEET, "text/css");
    });
}
