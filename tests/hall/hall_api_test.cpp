/* The hall's API and store, run against SQLite and (through
 * with_postgresql.sh) PostgreSQL. */
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include "hall/json_view.h"
#include "tests/command_output.h"
#include "tests/hall/hall_fixture.h"

// The demo replay shipped with the game; the tests below rely on its player bramko and its score
// 2148, floor 125 and combo 17.
static const std::string DEMO_PATH = FROSTWELL_GAME_DIR "/replays/demo.fwz";

// Parses without throwing: a body that is not JSON gives a discarded value, which fails the field
// comparisons or an is_discarded check.
static nlohmann::json parsed(const std::string &body)
{
    return nlohmann::json::parse(body, nullptr, false);
}

// The first upload answers 201 with the entry. The same bytes again answer 200 with the same id
// and add no row. The id is replay_id of the file's bytes, and the served file must equal the
// upload exactly.
TEST_F(HallTest, AnUploadIsVerifiedStoredOnceAndServedByteForByte)
{
    std::string demo = read_whole_file(DEMO_PATH);
    ASSERT_GT(demo.size(), 98u);
    auto http = client();
    auto first = http.Post("/api/replays", demo, "application/octet-stream");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201);
    nlohmann::json entry = parsed(first->body);
    std::string id = replay_id(demo.data(), demo.size());
    EXPECT_EQ(entry["id"], id);
    EXPECT_EQ(entry["player"], "bramko");
    EXPECT_EQ(entry["score"], 2148);
    EXPECT_EQ(entry["floor"], 125);
    EXPECT_EQ(entry["combo"], 17);
    EXPECT_EQ(entry["page"], "/climbs/" + id);
    EXPECT_EQ(entry["ranks"], nlohmann::json({{"score", 1}, {"floor", 1}, {"combo", 1}}));
    EXPECT_EQ(first->get_header_value("Location"), "/climbs/" + id);

    auto again = http.Post("/api/replays", demo, "application/octet-stream");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(parsed(again->body)["id"], id);
    EXPECT_EQ(stored_entries(), 1);

    auto shown = http.Get(("/api/replays/" + id).c_str());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->status, 200);
    EXPECT_EQ(parsed(shown->body)["score"], 2148);
    auto file = http.Get(("/replays/" + id + ".fwz").c_str());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_TRUE(file->body == demo);

    // An id of the right length that was never stored: both the API and the file route answer 404.
    std::string unknown(64, 'a');
    EXPECT_EQ(http.Get(("/api/replays/" + unknown).c_str())->status, 404);
    EXPECT_EQ(http.Get(("/replays/" + unknown + ".fwz").c_str())->status, 404);
}

/* Rank, player and value of each line of a board. */
static std::vector<std::string> board_lines(HALL *hall, int board, int period, long long page,
                                            time_t now, long long *players = NULL)
{
    // Formats each entry as its name and the value of the board asked for, indexing {score, floor,
    // combo} by board, so board 0 shows e.score. When players is given, it receives the count
    // board_page reports with the page.
    std::vector<ENTRY> lines;
    long long count = 0;
    EXPECT_EQ(board_page(hall->store, board, period, page, now, &lines, &count), 0);
    if (players)
        *players = count;
    std::vector<std::string> shown;
    for (const auto &e : lines) {
        const int values[BOARD_COUNT] = {e.score, e.floor, e.combo};
        shown.push_back(e.name + " " + std::to_string(values[board]));
    }
    return shown;
}

TEST_F(HallTest, BoardsShowEachPlayerOnceWithTheirBestAndTiesGoToTheEarlierUpload)
{
    // cy is bob's file resealed under another name: it has the same values as bob on every board
    // but a different id, and it is uploaded after bob.
    GAME_RESULT short_game, long_game, other;
    std::string ann_short = bot_replay(11, 3, "ann", &short_game);
    std::string ann_long = bot_replay(12, 7, "ann", &long_game);
    std::string bob = bot_replay(13, 5, "bob", &other);
    /* The same game under two names: equal on every board. */
    std::string cy = resealed(bob, "cy");
    time_t now = time(NULL);
    ENTRY short_entry;
    // Upload order matters, because ties go to the earlier upload: bob ranks ahead of cy on every
    // board.
    for (const std::string *file : {&ann_short, &bob, &cy, &ann_long}) {
        HALL_REPLY reply = upload(*file, now);
        ASSERT_EQ(reply.status, 201);
        if (file == &ann_short)
            short_entry = reply.entry;
    }
    EXPECT_EQ(stored_entries(), 4);
    /* A game that is not its player's best ranks among the other players
     * only: ahead of bob and cy where it beats them or ties (it came
     * first), behind both where it does not. */
    long long ranks[BOARD_COUNT];
    ASSERT_EQ(entry_ranks(hall.store, &short_entry, ranks), 0);
    const int short_value[BOARD_COUNT] = {short_game.score, short_game.floor, short_game.combo};
    const int bob_value[BOARD_COUNT] = {other.score, other.floor, other.combo};
    for (int board = 0; board < BOARD_COUNT; board++)
        EXPECT_EQ(ranks[board], short_value[board] >= bob_value[board] ? 1 : 3) << BOARD_NAMES[board];

    // Each board shows ann once, with the larger of her two games' values; on different boards
    // that value may come from different games.
    const int ann_best[BOARD_COUNT] = {std::max(short_game.score, long_game.score),
                                       std::max(short_game.floor, long_game.floor),
                                       std::max(short_game.combo, long_game.combo)};
    for (int board = 0; board < BOARD_COUNT; board++) {
        std::vector<std::string> lines = board_lines(&hall, board, PERIOD_ALL, 1, now);
        ASSERT_EQ(lines.size(), 3u) << BOARD_NAMES[board];
        std::string ann = "ann " + std::to_string(ann_best[board]);
        std::string b = "bob " + std::to_string(bob_value[board]);
        std::string c = "cy " + std::to_string(bob_value[board]);
        // ann leads the board when her best is at least bob's; bob always precedes cy, whose equal
        // values came in later.
        std::vector<std::string> expected =
            ann_best[board] >= bob_value[board] ? std::vector<std::string>{ann, b, c}
                                                : std::vector<std::string>{b, c, ann};
        EXPECT_EQ(lines, expected) << BOARD_NAMES[board];
    }
}

TEST_F(HallTest, PeriodsCountWhatTheHallReceivedThisWeekAndMonth)
{
    std::string old_game = bot_replay(21, 2, "past");
    std::string new_game = bot_replay(22, 4, "present");
    time_t now = 1797379200; /* Wednesday 16 December 2026, midnight UTC */
    // Forty days back falls before the current month, so this game only appears on the all-time
    // board.
    ASSERT_EQ(upload(old_game, now - 40 * 86400).status, 201);
    ASSERT_EQ(upload(new_game, now - 2 * 86400).status, 201); /* Monday of the same week */
    // Expected line counts per period: both games for all time, only the recent one for the month
    // and the week.
    struct { int period; size_t lines; } cases[] = {
        {PERIOD_ALL, 2}, {PERIOD_MONTH, 1}, {PERIOD_WEEK, 1}};
    for (const auto &c : cases) {
        std::vector<std::string> lines = board_lines(&hall, BOARD_SCORE, c.period, 1, now);
        EXPECT_EQ(lines.size(), c.lines) << PERIOD_NAMES[c.period];
        if (c.period != PERIOD_ALL && !lines.empty()) {
            EXPECT_EQ(lines[0].rfind("present ", 0), 0u);
        }
    }
    /* A week later the week's board is empty, the month's still not. */
    EXPECT_TRUE(board_lines(&hall, BOARD_SCORE, PERIOD_WEEK, 1, now + 7 * 86400).empty());
    // Seven days on, now lies in the following week but still in December, so only the week's
    // board loses the recent game.
    EXPECT_EQ(board_lines(&hall, BOARD_SCORE, PERIOD_MONTH, 1, now + 7 * 86400).size(), 1u);
}

TEST_F(HallTest, BoardsComeInPagesOfFifty)
{
    std::string game = bot_replay(31, 9, "p");
    time_t now = time(NULL);
    // 53 copies of one game under different names. Their values are equal everywhere, so the order
    // follows the uploads and the first 50 fill page 1.
    for (int i = 0; i < 53; i++) {
        std::string name = "player " + std::to_string(i);
        ASSERT_EQ(upload(resealed(game, name.c_str()), now).status, 201);
    }
    auto http = client();
    auto first = http.Get("/api/boards/floor?period=all&page=1");
    ASSERT_TRUE(first);
    nlohmann::json page1 = parsed(first->body);
    EXPECT_EQ(page1["players"], 53);
    ASSERT_EQ(page1["entries"].size(), 50u);
    EXPECT_EQ(page1["entries"][0]["player"], "player 0"); /* equal: the earliest first */
    EXPECT_EQ(page1["entries"][49]["rank"], 50);
    // Without a period, page 2 still holds the last three of the 53 players, ranked 51 to 53.
    nlohmann::json page2 = parsed(http.Get("/api/boards/floor?page=2")->body);
    ASSERT_EQ(page2["entries"].size(), 3u);
    EXPECT_EQ(page2["entries"][0]["rank"], 51);
    EXPECT_EQ(page2["entries"][2]["player"], "player 52");
    // A page past the end answers with an empty entries list rather than an error.
    EXPECT_EQ(parsed(http.Get("/api/boards/floor?page=3")->body)["entries"].size(), 0u);
}

/* Players on the score board of each period at `now`. */
static std::vector<long long> players_per_period(HALL *hall, time_t now)
{
    std::vector<long long> counts;
    for (int period = 0; period < PERIOD_COUNT; period++) {
        long long players = -1;
        board_lines(hall, BOARD_SCORE, period, 1, now, &players);
        counts.push_back(players);
    }
    return counts;
}

TEST_F(HallTest, PlayerCountsFollowUploadsAndRemovalsAndAreMadeForAnOlderStore)
{
    std::string ann1 = bot_replay(61, 2, "ann");
    std::string ann2 = bot_replay(62, 6, "ann");
    std::string bob = bot_replay(63, 4, "bob");
    time_t now = 1797379200; /* Wednesday 16 December 2026 */
    ASSERT_EQ(upload(ann1, now - 40 * 86400).status, 201); /* only all time */
    ASSERT_EQ(upload(ann2, now).status, 201);
    ASSERT_EQ(upload(bob, now).status, 201);
    // A repeated upload answers 200 and must not count bob twice.
    ASSERT_EQ(upload(bob, now).status, 200);
    // Two players on each board. ann is there through ann2, uploaded now, for the month and the
    // week; ann1 adds nothing beyond the all-time board, where she counts once.
    EXPECT_EQ(players_per_period(&hall, now), (std::vector<long long>{2, 2, 2}));
    ASSERT_EQ(remove_entry(hall.store, replay_id(ann2.data(), ann2.size())), 0);
    /* ann's older game keeps her on the all-time board only. */
    EXPECT_EQ(players_per_period(&hall, now), (std::vector<long long>{2, 1, 1}));
    // Removing bob's only game leaves ann's forty-day-old game as the all-time board's sole entry,
    // and nothing for the month or the week.
    ASSERT_EQ(remove_entry(hall.store, replay_id(bob.data(), bob.size())), 0);
    EXPECT_EQ(players_per_period(&hall, now), (std::vector<long long>{1, 0, 0}));
    // bob is uploaded again, so the reopened store has two players to recount: {2, 1, 1}.
    ASSERT_EQ(upload(bob, now).status, 201);

    /* A store made before the counts were kept gets them at its opening. */
    STORE_CONNECTION *c = store_acquire(hall.store);
    // Dropping board_sizes imitates an older store. After closing and reopening, the counts must
    // come back from the stored entries.
    ASSERT_EQ(store_query(c, "DROP TABLE board_sizes", {}, NULL), 0);
    store_release(hall.store, c);
    // The server thread is stopped and joined before close_store, so no request is using the store
    // while it closes.
    server.stop();
    serving.join();
    close_store(hall.store);
    const char *database = getenv("HALL_TEST_DATABASE");
    std::string error;
    // Reopens the same store the fixture uses: the database named by HALL_TEST_DATABASE, or SQLite
    // in data_dir when it is unset.
    hall.store = open_store(database ? database : "", data_dir, &error);
    ASSERT_NE(hall.store, nullptr) << error;
    EXPECT_EQ(players_per_period(&hall, now), (std::vector<long long>{2, 1, 1}));
}

/* Halls started at once on an empty database, as a fleet's first start
 * does: each makes or finds the schema, none fails. */
TEST_F(HallTest, HallsStartedAtOnceOnAnEmptyStoreAllOpenIt)
{
    const char *database = getenv("HALL_TEST_DATABASE");
    for (int round = 0; round < 5; round++) {
        STORE_CONNECTION *c = store_acquire(hall.store);
        // Drops every table each round, so all four opens race to create the schema on an empty
        // store.
        for (const char *table : {"entries", "bests", "board_sizes", "files"})
            ASSERT_EQ(store_query(c, (std::string("DROP TABLE IF EXISTS ") + table).c_str(), {}, NULL), 0);
        store_release(hall.store, c);
        const int halls = 4;
        std::vector<STORE *> opened(halls);
        std::vector<std::string> errors(halls);
        std::vector<std::thread> starting;
        for (int i = 0; i < halls; i++)
            starting.emplace_back([&, i] {
                opened[i] = open_store(database ? database : "", data_dir, &errors[i]);
            });
        for (auto &t : starting)
            t.join();
        for (int i = 0; i < halls; i++) {
            EXPECT_NE(opened[i], nullptr) << "round " << round << ", hall " << i << ": " << errors[i];
            close_store(opened[i]);
        }
    }
}

TEST_F(HallTest, RemovingAnEntryTakesItsFilesAndPutsThePlayersNextBestBack)
{
    GAME_RESULT a, b;
    std::string first = bot_replay(41, 1, "dora", &a);
    std::string second = bot_replay(42, 8, "dora", &b);
    // The two scores must differ, or which game is the better one would be ambiguous.
    ASSERT_NE(a.score, b.score);
    ASSERT_EQ(upload(first).status, 201);
    ASSERT_EQ(upload(second).status, 201);
    const std::string &better = a.score > b.score ? first : second;
    int worse_score = std::min(a.score, b.score);
    std::string id = replay_id(better.data(), better.size());
    // remove_entry answers 0 when it removed the entry and 1 when there was none, as the second
    // call shows.
    EXPECT_EQ(remove_entry(hall.store, id), 0);
    EXPECT_EQ(remove_entry(hall.store, id), 1);
    EXPECT_EQ(board_lines(&hall, BOARD_SCORE, PERIOD_ALL, 1, time(NULL)),
              std::vector<std::string>{"dora " + std::to_string(worse_score)});
    auto http = client();
    EXPECT_EQ(http.Get(("/replays/" + id + ".fwz").c_str())->status, 404);
    STORE_CONNECTION *c = store_acquire(hall.store);
    std::string bytes;
    // Looks the replay file up in the store itself as well as over HTTP; the expected 1 matches
    // the answer remove_entry gave above for an entry that is gone.
    EXPECT_EQ(store_get_file(c, replay_file_name(id), &bytes), 1);
    store_release(hall.store, c);
    /* Taken down, it may come back. */
    EXPECT_EQ(upload(better).status, 201);
}

TEST_F(HallTest, NamesAreThePlayersOwnBytesShownSafely)
{
    std::string game = bot_replay(51, 6, "x");
    // Each case gives the name resealed into the file and the player value the JSON must hold.
    // Markup and quotes pass through unchanged, while each invalid UTF-8 byte and the line break
    // become U+FFFD (EF BF BD).
    struct { const char *stored, *shown; } cases[] = {
        {"<script>alert('x')</script>", "<script>alert('x')</script>"},
        {"Robert'); DROP TABLE entries;--", "Robert'); DROP TABLE entries;--"},
        {"caf\xc3\xa9 \"q\" & co", "caf\xc3\xa9 \"q\" & co"},
        {"bad \xff\xfe utf-8 \xc3", "bad \xef\xbf\xbd\xef\xbf\xbd utf-8 \xef\xbf\xbd"},
        {"line\nbreak", "line\xef\xbf\xbd" "break"},
    };
    auto http = client();
    for (const auto &c : cases) {
        HALL_REPLY reply = upload(resealed(game, c.stored));
        ASSERT_EQ(reply.status, 201) << c.stored;
        nlohmann::json entry = parsed(reply.body);
        ASSERT_FALSE(entry.is_discarded()) << reply.body;
        EXPECT_EQ(entry["player"], c.shown);
        auto page = http.Get(entry_page(reply.entry.id).c_str());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        // The climb page is HTML: the raw name must not occur in it, so whatever the page shows of
        // the name is escaped.
        EXPECT_EQ(page->body.find(c.stored), std::string::npos) << "unescaped: " << c.stored;
        EXPECT_EQ(page->body.find("<script>alert"), std::string::npos);
    }
    auto front = http.Get("/");
    ASSERT_TRUE(front);
    // The front page lists the script name with <, > and the apostrophe turned into entities.
    EXPECT_NE(front->body.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"),
              std::string::npos);
    EXPECT_EQ(front->body.find("<script>"), std::string::npos);
    // Five cases give five entries: resealing under different names gives different files and ids,
    // so none counts as a repeat.
    EXPECT_EQ(stored_entries(), 5);
}

/* Every refusal: its status, nothing stored, and the hall still serves. */
TEST_F(HallTest, BadRequestsAreRefusedAndChangeNothing)
{
    std::string demo = read_whole_file(DEMO_PATH);
    ASSERT_EQ(upload(demo).status, 201);
    std::string id = replay_id(demo.data(), demo.size());

    std::string cheated = demo;
    put_le32_at(&cheated, 74, 99999); /* a score of its own, resealed */
    cheated = resealed(cheated);
    std::string damaged = demo;
    put_le32_at(&damaged, 74, 99999); /* not resealed: the check value fails */
    std::string random_bytes(1000, '\0');
    // Bytes derived from the index alone, so the body is the same on every run.
    for (size_t i = 0; i < random_bytes.size(); i++)
        random_bytes[i] = (char)(i * 2654435761u >> 13);
    std::string ten_megabytes(10 << 20, 'x');
    // One megabyte more than largest_replay allows for the hall's tick limit, so a body of this
    // size must be refused as too large.
    long long too_large = largest_replay(hall.tick_limit) + (1 << 20);

    // Requests are written out by hand and sent through raw_request, so the test can send headers
    // the client library would not, such as a Content-Length with no body.
    auto post = [](const std::string &body) {
        return "POST /api/replays HTTP/1.1\r\nHost: x\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    };
    auto get = [](const std::string &path) {
        return "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    };
    struct { const char *what; std::string request; int status; } cases[] = {
        {"empty body", post(""), 422},
        {"random bytes", post(random_bytes), 422},
        {"10 MB of nothing like a replay", post(ten_megabytes), 422},
        {"a truncated replay", post(demo.substr(0, demo.size() / 2)), 422},
        {"a header alone, cut short", post(demo.substr(0, 60)), 422},
        {"a tampered score", post(cheated), 422},
        {"a damaged replay", post(damaged), 422},
        {"a body announced larger than any replay, never sent",
         "POST /api/replays HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(too_large) +
             "\r\n\r\n",
         413},
        {"a chunked body larger than any replay",
         "POST /api/replays HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
             [&] {
                 // Chunks of 1 MiB (hex 100000) are added until their total reaches too_large,
                 // then the zero-size chunk ends the body.
                 std::string chunks, chunk(1 << 20, 'y');
                 for (long long sent = 0; sent < too_large; sent += chunk.size())
                     chunks += "100000\r\n" + chunk + "\r\n";
                 return chunks + "0\r\n\r\n";
             }(),
         413},
        {"traversal", get("/replays/../../etc/passwd"), 404},
        {"encoded traversal", get("/replays/%2e%2e%2f%2e%2e%2fetc%2fpasswd"), 404},
        {"traversal after an id", get("/replays/" + id + "/../../../etc/passwd"), 404},
        {"traversal in the API", get("/api/replays/..%2F..%2Fetc%2Fpasswd"), 404},
        {"traversal in a board", get("/api/boards/..%2f..%2fetc%2fpasswd"), 404},
        {"traversal in a page", get("/climbs/../../etc/passwd"), 404},
        {"traversal in a highlight", get("/highlights/%2e%2e/%2e%2e/etc/passwd"), 404},
        {"an id in capitals", get("/api/replays/" + std::string(64, 'A')), 404},
        {"an id too short", get("/replays/" + id.substr(1) + ".fwz"), 404},
        {"an unknown board", get("/api/boards/height"), 404},
        {"an unknown board page", get("/boards/height"), 404},
        {"an unknown period", get("/api/boards/score?period=year"), 400},
        {"page -1", get("/api/boards/score?page=-1"), 400},
        {"page 0", get("/api/boards/combo?page=0"), 400},
        {"page not a number", get("/boards/floor?page=1e3"), 400},
        {"page 10^12", get("/api/boards/score?page=1000000000000"), 200},
        {"page beyond any board", get("/api/boards/score?page=99999999999999999999"), 400},
    };
    // After every case: the expected status, no /etc/passwd contents in the answer, and still only
    // the demo stored.
    for (const auto &c : cases) {
        std::string answer;
        EXPECT_EQ(raw_request(port, c.request, &answer), c.status) << c.what << answer;
        EXPECT_EQ(answer.find("root:"), std::string::npos) << c.what;
        EXPECT_EQ(stored_entries(), 1) << c.what;
    }
    HALL_REPLY cheat = upload(cheated);
    // The refusal names the mismatch: the header's stored score against the one the simulation
    // reached, with floor and combo equal.
    EXPECT_EQ(parsed(cheat.body)["error"],
              "mismatch stored=99999/125/17 simulated=2148/125/17 ticks=4361");
    auto still = client().Get("/");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->status, 200);
}

TEST_F(HallTest, AGameThatNeverEndsIsRefusedAtVerifysTickCap)
{
    /* No input: the player stands on the ground and the view never moves. */
    REPLAY *idle = new_replay(8);
    idle->seed = 5;
    idle->check = (int32_t)replay_check(idle);
    // Builds the file by hand: magic, run count 8 at offset 6, name and date from the new replay,
    // seed 5 at 90 and the check at 94; all eight runs stay zero bytes.
    std::string bytes(REPLAY_HEADER_SIZE + 8 * REPLAY_RUN_SIZE, '\0');
    memcpy(&bytes[0], REPLAY_MAGIC, REPLAY_MAGIC_SIZE);
    put_le32_at(&bytes, 6, 8);
    memcpy(&bytes[10], idle->name, 32);
    memcpy(&bytes[42], idle->date, 32);
    put_le32_at(&bytes, 90, 5);
    put_le32_at(&bytes, 94, idle->check);
    free_replay(idle);
    HALL_REPLY reply = upload(bytes);
    EXPECT_EQ(reply.status, 422);
    EXPECT_EQ(parsed(reply.body)["result"], "no-death");
    // The refusal reports the tick count where playback gave up, which must be DEFAULT_TICK_LIMIT.
    EXPECT_EQ(reply.refusal, "no-death ticks=" + std::to_string(DEFAULT_TICK_LIMIT));
    EXPECT_EQ(stored_entries(), 0);
}

TEST_F(HallTest, AFloodOfUploadsFromOneAddressWaitsForTheNextMinute)
{
    hall.uploads.per_minute = 3;
    std::string demo = read_whole_file(DEMO_PATH);
    auto http = client();
    // The first three within the minute get through: 201 for the first upload, 200 for the
    // repeats.
    for (int i = 0; i < 3; i++)
        EXPECT_LT(http.Post("/api/replays", demo, "application/octet-stream")->status, 300);
    for (int i = 0; i < 5; i++) {
        auto refused = http.Post("/api/replays", demo, "application/octet-stream");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 429);
        // Retry-After must be a whole number of seconds within the current minute, 1 to 60.
        int wait = atoi(refused->get_header_value("Retry-After").c_str());
        EXPECT_GE(wait, 1);
        EXPECT_LE(wait, 60);
    }
    /* Another address is not held back; the next minute lets it in again. */
    HALL_REPLY other;
    // Called directly so the address and time can be chosen: another address in the same minute,
    // then the flooding one a minute later, both answered 200 as repeats.
    hall_handle_upload(&hall, demo.data(), demo.size(), "10.0.0.2", time(NULL), &other);
    EXPECT_EQ(other.status, 200);
    HALL_REPLY later;
    hall_handle_upload(&hall, demo.data(), demo.size(), "127.0.0.1", time(NULL) + 60, &later);
    EXPECT_EQ(later.status, 200);
    EXPECT_EQ(client().Get("/")->status, 200);
}

TEST_F(HallTest, TheSiteServesItsPagesAndTheFormUpload)
{
    std::string demo = read_whole_file(DEMO_PATH);
    std::string id = replay_id(demo.data(), demo.size());
    auto http = client();
    httplib::MultipartFormDataItems form = {{"replay", demo, "demo.fwz", "application/octet-stream"}};
    auto sent = http.Post("/submit", form);
    ASSERT_TRUE(sent);
    // A form upload answers 303, pointing at the climb's page, where the API answers 201.
    EXPECT_EQ(sent->status, 303);
    EXPECT_EQ(sent->get_header_value("Location"), "/climbs/" + id);
    std::string damaged = demo;
    // One bit flipped at byte 200 makes the form answer 422 with a page saying Not accepted, and
    // nothing new is stored.
    damaged[200] ^= 1;
    httplib::MultipartFormDataItems bad = {{"replay", damaged, "x.fwz", "application/octet-stream"}};
    auto refused = http.Post("/submit", bad);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 422);
    EXPECT_NE(refused->body.find("Not accepted"), std::string::npos);
    EXPECT_EQ(stored_entries(), 1);

    // Each page must answer 200 and hold the given text.
    struct { std::string path; const char *holds; } pages[] = {
        {"/", "Newest climbs"},
        {"/boards/score", "Best score, all time"},
        {"/boards/combo?period=week", "Best combo, this week"},
        {"/climbs/" + id, "being rendered"},
        {"/submit", "enctype=\"multipart/form-data\""},
        {"/style.css", "--ice"},
    };
    for (const auto &p : pages) {
        auto got = http.Get(p.path.c_str());
        ASSERT_TRUE(got) << p.path;
        EXPECT_EQ(got->status, 200) << p.path;
        EXPECT_NE(got->body.find(p.holds), std::string::npos) << p.path;
    }
}

/* frostwell-replay submit against this hall: its lines and exit code. */
static std::string submit(const std::string &to, const std::string &files, int *code)
{
    // Runs the installed frostwell-replay with stderr discarded, so only stdout is compared; the
    // code is -1 when the tool did not exit normally.
    std::string command = FROSTWELL_GAME_DIR "/frostwell-replay submit --to " + to + " " + files + " 2>/dev/null";
    int status = -1;
    std::string out = command_output(command, &status);
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST_F(HallTest, SubmitSendsFilesAndSaysWhatTheHallAnswered)
{
    std::string demo = read_whole_file(DEMO_PATH);
    std::string id = replay_id(demo.data(), demo.size());
    std::string tampered = data_dir + "/tampered.fwz";
    std::string cheated = demo;
    // Changes the combo at offset 82 without resealing, so the check value fails.
    put_le32_at(&cheated, 82, 40);
    FILE *f = fopen(tampered.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(cheated.data(), 1, cheated.size(), f);
    fclose(f);
    std::string hall_url = "http://127.0.0.1:" + std::to_string(port);
    std::string page = hall_url + "/climbs/" + id;
    // Exit codes as the cases expect them: 0 when every file got in or was already there, 1 when
    // the hall refused one, and 2 when a file could not be read or the hall could not be reached.
    // A URL without a scheme prints nothing and gives 2.
    struct { std::string to, files, out; int code; } cases[] = {
        {hall_url, DEMO_PATH,
         DEMO_PATH + ": accepted, rank 1 score 1 floor 1 combo, " + page + "\n", 0},
        {hall_url + "/", DEMO_PATH,
         DEMO_PATH + ": already there, rank 1 score 1 floor 1 combo, " + page + "\n", 0},
        {hall_url, tampered + " " + DEMO_PATH,
         tampered + ": refused (422) unreadable: the file fails its check value (damaged or "
                    "changed)\n" + DEMO_PATH + ": already there, rank 1 score 1 floor 1 combo, " +
             page + "\n",
         1},
        {hall_url, data_dir + "/missing.fwz " + tampered,
         data_dir + "/missing.fwz: unreadable\n" + tampered +
             ": refused (422) unreadable: the file fails its check value (damaged or changed)\n",
         2},
        {"http://127.0.0.1:1", DEMO_PATH,
         DEMO_PATH + ": cannot reach http://127.0.0.1:1 (no connection)\n", 2},
        {"127.0.0.1:1", DEMO_PATH, "", 2},
    };
    for (const auto &c : cases) {
        int code = -1;
        EXPECT_EQ(submit(c.to, c.files, &code), c.out) << c.to << " " << c.files;
        EXPECT_EQ(code, c.code) << c.to << " " << c.files;
    }
    EXPECT_EQ(stored_entries(), 1);
}

/* frostwell-hall import and remove on this test's store. */
static std::string hall_command(const std::string &arguments, const std::string &data_dir,
                                int *code)
{
    // Points the tool at the fixture's store: --database when HALL_TEST_DATABASE is set, otherwise
    // --data with the test's folder. stderr is merged, so refusals appear in out.
    const char *database = getenv("HALL_TEST_DATABASE");
    std::string store = database ? std::string(" --database ") + database : " --data " + data_dir;
    std::string command = FROSTWELL_GAME_DIR "/frostwell-hall " + arguments + store + " 2>&1";
    int status = -1;
    std::string out = command_output(command, &status);
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST_F(HallTest, ImportAddsAFolderOfReplaysAndRemoveTakesOneDown)
{
    std::string folder = data_dir + "/to-import";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    std::string demo = read_whole_file(DEMO_PATH);
    std::string other = resealed(demo, "eve");
    std::string damaged = demo;
    damaged[80] ^= 4; /* the floor, not resealed */
    // Two good replays, one damaged, and a .txt that import passes over: the summary counts only
    // three files.
    struct { const char *name; const std::string *bytes; } files[] = {
        {"a.fwz", &demo}, {"b.fwz", &other}, {"c.fwz", &damaged}, {"notes.txt", &demo}};
    for (const auto &f : files) {
        FILE *out = fopen((folder + "/" + f.name).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        fwrite(f.bytes->data(), 1, f.bytes->size(), out);
        fclose(out);
    }
    int code = -1;
    std::string out = hall_command("import " + folder, data_dir, &code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find(folder + "/c.fwz: unreadable: the file fails its check value"),
              std::string::npos) << out;
    EXPECT_NE(out.find("imported 2, already there 0, refused 1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find('['), std::string::npos) << "a progress bar off a terminal: " << out;
    EXPECT_EQ(stored_entries(), 2);

    // A second import finds both good files already stored and refuses the damaged one again.
    out = hall_command("import " + folder, data_dir, &code);
    EXPECT_NE(out.find("imported 0, already there 2, refused 1\n"), std::string::npos) << out;

    std::string id = replay_id(other.data(), other.size());
    // Removing twice gives 0, then 1. A path in place of an id and a missing folder give 2. eve's
    // entry is gone and the demo stays, so one entry is left.
    struct { std::string arguments; int code; long long left; } removals[] = {
        {"remove " + id, 0, 1}, {"remove " + id, 1, 1}, {"remove ../../etc/passwd", 2, 1},
        {"import " + data_dir + "/no-such-folder", 2, 1}};
    for (const auto &r : removals) {
        out = hall_command(r.arguments, data_dir, &code);
        EXPECT_EQ(code, r.code) << r.arguments << ": " << out;
        EXPECT_EQ(stored_entries(), r.left) << r.arguments;
    }
    EXPECT_EQ(client().Get(("/api/replays/" + id).c_str())->status, 404);
}
