/* `submit`: sends replays to a hall of fame and prints one line a file:
 * its ranks and page, or why the hall refused it.  Exit codes as
 * verify's: 0 all taken, 1 a refusal, 2 a file unreadable or the hall
 * unreachable. */
#include <stdio.h>
#include <string>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include "shell/whole_file.h"
#include "replay_tool/replay_tool.h"

/* "http://host:port/some/path" as the client's "http://host:port" and
 * the path the API lives under ("/some/path/"); -1 without a scheme. */
static int split_address(const std::string &url, std::string *origin, std::string *prefix)
{
    size_t scheme = url.find("://");
    if (scheme == std::string::npos || (url.compare(0, scheme, "http") != 0 &&
                                        url.compare(0, scheme, "https") != 0))
        return -1;
    size_t path = url.find('/', scheme + 3);
    *origin = url.substr(0, path);
    *prefix = path == std::string::npos ? "/" : url.substr(path);
    if (prefix->back() != '/')
        *prefix += '/';
    return 0;
}

/* The line of a file the hall answered; its exit code. */
static int print_answer(const char *path, const std::string &origin, const httplib::Result &r)
{
    nlohmann::json body = nlohmann::json::parse(r->body, nullptr, false);
    if (r->status == 200 || r->status == 201) {
        std::string page = body.value("page", "");
        printf("%s: %s, rank %d score %d floor %d combo, %s%s\n", path,
               r->status == 201 ? "accepted" : "already there",
               body["ranks"].value("score", 0), body["ranks"].value("floor", 0),
               body["ranks"].value("combo", 0), origin.c_str(), page.c_str());
        return 0;
    }
    std::string why = body.is_object() ? body.value("error", "") : "";
    printf("%s: refused (%d) %s\n", path, r->status, why.c_str());
    return r->status >= 500 ? 2 : 1;
}

int command_submit(const OPTIONS *o)
{
    std::string origin, prefix;
    if (!o->to || o->files.empty() || split_address(o->to, &origin, &prefix) != 0)
        return usage();
    httplib::Client client(origin);
    client.set_connection_timeout(10, 0);
    client.set_read_timeout(120, 0);
    client.set_write_timeout(60, 0);
    int code = 0;
    for (const char *path : o->files) {
        std::string bytes;
        int status;
        if (read_whole_file(path, &bytes) != 0) {
            printf("%s: unreadable\n", path);
            status = 2;
        } else if (auto r = client.Post((prefix + "api/replays").c_str(), bytes,
                                        "application/octet-stream")) {
            status = print_answer(path, origin, r);
        } else {
            std::string why = r.error() == httplib::Error::Connection ? "no connection"
                                                                      : httplib::to_string(r.error());
            printf("%s: cannot reach %s (%s)\n", path, o->to, why.c_str());
            status = 2;
        }
        fflush(stdout);
        if (status > code)
            code = status;
    }
    return code;
}
