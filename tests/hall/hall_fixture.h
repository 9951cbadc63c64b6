/* A hall for a test: a fresh store (SQLite in a temporary folder, or the
 * PostgreSQL database HALL_TEST_DATABASE names, emptied) served over
 * loopback on a port of its own, and replays made by the climbing bot. */
#ifndef FROSTWELL_TESTS_HALL_FIXTURE_H
#define FROSTWELL_TESTS_HALL_FIXTURE_H

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <mutex>
#include <string>
#include <thread>
#include "hall/entries.h"
#include "hall/routes.h"
#include "hall/upload.h"
#include "replay/headless_game.h"
#include "replay/replay_file.h"
#include "tools/climbing_bot.h"

static inline std::string read_whole_file(const std::string &path)
{
    std::string bytes;
    FILE *f = fopen(path.c_str(), "rb");
    char buffer[4096];
    size_t n;
    while (f && (n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    if (f)
        fclose(f);
    return bytes;
}

static CLIMBING_BOT fixture_bot;

static void fixture_bot_input(CONTROLS *controls)
{
    controls->input = bot_decide(&fixture_bot, the_player());
}

/* The bytes of a replay the game itself would save of a bot game. */
static inline std::string bot_replay(int seed, uint32_t bot_seed, const char *name,
                                     GAME_RESULT *result = NULL)
{
    std::lock_guard<std::mutex> hold(game_logic_lock());
    GAME_RESULT played;
    start_bot(&fixture_bot, bot_seed, DEFAULT_TICK_LIMIT);
    record_headless(seed, 0, fixture_bot_input, 200000, &played);
    if (result)
        *result = played;
    REPLAY *r = current_replay;
    snprintf(r->name, sizeof r->name, "%s", name);
    r->score = played.score;
    r->floor = played.floor;
    r->combo = played.combo;
    r->seed = seed;
    char path[] = "/tmp/hall-replay.XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    save_replay(path, r, replay_run + 1 + REPLAY_TRAILING_RUNS);
    free_replay(current_replay);
    current_replay = NULL;
    std::string bytes = read_whole_file(path);
    unlink(path);
    return bytes;
}

static inline int32_t le32_at(const std::string &bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--)
        v = v << 8 | (unsigned char)bytes[at + i];
    return (int32_t)v;
}

static inline void put_le32_at(std::string *bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; i++)
        (*bytes)[at + i] = (char)((uint32_t)value >> (8 * i));
}

/* The replay with its header's check value made to fit what the header
 * now says, as an editor of replays would; with `name`, renamed too
 * (the same game, another file). */
static inline std::string resealed(std::string bytes, const char *name = NULL)
{
    if (name) {
        memset(&bytes[10], 0, 32);
        memcpy(&bytes[10], name, strnlen(name, 31));
    }
    REPLAY *r = new_replay(0);
    memcpy(r->name, &bytes[10], 32);
    memcpy(r->date, &bytes[42], 32);
    r->score = le32_at(bytes, 74);
    r->floor = le32_at(bytes, 78);
    r->combo = le32_at(bytes, 82);
    r->rejump = le32_at(bytes, 86);
    r->seed = le32_at(bytes, 90);
    put_le32_at(&bytes, 94, (int32_t)replay_check(r));
    free_replay(r);
    return bytes;
}

/* Sends `request` as it is and gives back the status of the answer and
 * the answer itself (-1: none). */
static inline int raw_request(int port, const std::string &request, std::string *answer = NULL)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    struct timeval limit = {30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (connect(fd, (struct sockaddr *)&address, sizeof address) != 0) {
        close(fd);
        return -1;
    }
    size_t sent = 0;
    while (sent < request.size()) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break; /* the server may answer and close before it all went */
        sent += (size_t)n;
    }
    /* Read up to the end of the answer: a server may keep the
     * connection open after it. */
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
        got.append(buffer, (size_t)n);
        size_t head_end = got.find("\r\n\r\n");
        if (head_end == std::string::npos)
            continue;
        size_t length_at = got.find("Content-Length: ");
        size_t length = length_at < head_end ? strtoul(got.c_str() + length_at + 16, NULL, 10) : 0;
        if (got.size() >= head_end + 4 + length)
            break;
    }
    close(fd);
    if (answer)
        *answer = got;
    int status = -1;
    if (got.rfind("HTTP/1.1 ", 0) == 0)
        status = atoi(got.c_str() + 9);
    return status;
}

class HallTest : public ::testing::Test {
protected:
    HALL hall;
    httplib::Server server;
    std::thread serving;
    int port = 0;
    std::string data_dir;

    void SetUp() override
    {
        const char *database = getenv("HALL_TEST_DATABASE");
        char pattern[] = "/tmp/frostwell-hall-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        data_dir = pattern;
        std::string error;
        hall.store = open_store(database ? database : "", data_dir, &error);
        ASSERT_NE(hall.store, nullptr) << error;
        ASSERT_STREQ(store_kind(hall.store), database ? "postgresql" : "sqlite");
        STORE_CONNECTION *c = store_acquire(hall.store);
        std::vector<std::string> tables = {"entries", "bests", "board_sizes"};
        if (database)
            tables.push_back("files");
        for (const auto &table : tables)
            ASSERT_EQ(store_query(c, ("DELETE FROM " + table).c_str(), {}, NULL), 0);
        store_release(hall.store, c);
        hall.tick_limit = DEFAULT_TICK_LIMIT;
        hall.uploads.per_minute = 0;
        hall.uploads.minute = 0;
        hall.renderers = NULL;
        set_up_hall_server(&server, &hall, NULL);
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });
        /* stop() does nothing to a server not yet running. */
        for (int i = 0; i < 1000 && !server.is_running(); i++)
            usleep(10000);
        ASSERT_TRUE(server.is_running());
    }

    void TearDown() override
    {
        server.stop();
        if (serving.joinable())
            serving.join();
        close_store(hall.store);
        std::string command = "rm -rf '" + data_dir + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    httplib::Client client() { return httplib::Client("127.0.0.1", port); }

    long long stored_entries()
    {
        STORE_CONNECTION *c = store_acquire(hall.store);
        std::vector<STORE_ROW> rows;
        store_query(c, "SELECT COUNT(*) FROM entries", {}, &rows);
        store_release(hall.store, c);
        return rows.size() == 1 ? atoll(rows[0][0].c_str()) : -1;
    }

    /* An upload through the routine the routes call, at `when`. */
    HALL_REPLY upload(const std::string &bytes, time_t when = time(NULL))
    {
        HALL_REPLY reply;
        hall_handle_upload(&hall, bytes.data(), bytes.size(), "127.0.0.1", when, &reply);
        return reply;
    }
};

#endif
