/* frostwell-hall-load: clients for the hall's benchmarks, on loopback only.
 *   frostwell-hall-load upload PORT CLIENTS FILE...
 *       posts every file once to /api/replays, CLIENTS at a time
 *   frostwell-hall-load get PORT CLIENTS REQUESTS PATH...
 *       REQUESTS gets in all, the paths taken in turn
 * Prints one line of figures (requests, answers that were not 2xx,
 * wall time, requests a second, p50/p99/max milliseconds) and exits 1
 * when any request failed or was refused. Every request gives up after
 * ten seconds, so a hall that stops answering ends the run. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <httplib.h>

typedef struct LOAD {
    int port;
    int clients;
    long requests;
    int uploading;
    std::vector<std::string> targets; /* paths, or file contents to post */
    std::atomic<long> next{0};
    std::atomic<long> failed{0};
    std::mutex lock;
    std::vector<double> latencies_ms;
} LOAD;

static double now_ms(void)
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

static int send_one(httplib::Client *client, const LOAD *load, long i)
{
    const std::string &target = load->targets[(size_t)i % load->targets.size()];
    httplib::Result res = load->uploading
        ? client->Post("/api/replays", target, "application/octet-stream")
        : client->Get(target.c_str());
    return res && res->status >= 200 && res->status < 300;
}

static void run_client(LOAD *load)
{
    httplib::Client client("127.0.0.1", load->port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    client.set_write_timeout(10);
    std::vector<double> mine;
    for (long i; (i = load->next++) < load->requests;) {
        double start = now_ms();
        if (!send_one(&client, load, i))
            load->failed++;
        mine.push_back(now_ms() - start);
    }
    std::lock_guard<std::mutex> hold(load->lock);
    load->latencies_ms.insert(load->latencies_ms.end(), mine.begin(), mine.end());
}

static double percentile(const std::vector<double> &sorted, double fraction)
{
    size_t i = (size_t)(fraction * (double)(sorted.size() - 1) + 0.5);
    return sorted[i];
}

static int usage(void)
{
    fputs("usage: frostwell-hall-load upload PORT CLIENTS FILE...\n"
          "       frostwell-hall-load get PORT CLIENTS REQUESTS PATH...\n",
          stderr);
    return 2;
}

int main(int argc, char **argv)
{
    if (argc < 5)
        return usage();
    LOAD load;
    load.uploading = strcmp(argv[1], "upload") == 0;
    if (!load.uploading && strcmp(argv[1], "get") != 0)
        return usage();
    load.port = atoi(argv[2]);
    load.clients = atoi(argv[3]);
    int first = load.uploading ? 4 : 5;
    if (first >= argc || load.port <= 0 || load.clients <= 0)
        return usage();
    for (int i = first; i < argc; i++) {
        if (!load.uploading) {
            load.targets.push_back(argv[i]);
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            fprintf(stderr, "frostwell-hall-load: cannot read %s\n", argv[i]);
            return 2;
        }
        load.targets.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    load.requests = load.uploading ? (long)load.targets.size() : atol(argv[4]);
    if (load.requests <= 0)
        return usage();
    double start = now_ms();
    std::vector<std::thread> clients;
    for (int c = 0; c < load.clients; c++)
        clients.emplace_back(run_client, &load);
    for (std::thread &t : clients)
        t.join();
    double wall = now_ms() - start;
    std::vector<double> &l = load.latencies_ms;
    std::sort(l.begin(), l.end());
    printf("requests=%ld failed=%ld wall_ms=%.1f per_second=%.0f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f\n",
           load.requests, load.failed.load(), wall, load.requests / (wall / 1000), percentile(l, 0.5),
           percentile(l, 0.99), l.back());
    return load.failed ? 1 : 0;
}
