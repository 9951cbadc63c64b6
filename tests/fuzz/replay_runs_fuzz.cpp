/* The runs of a replay behind a header the game wrote itself: the input
 * is the runs' bytes, the header announces as many runs as they fill, and
 * every replay is played back as verify plays it, to the player's death,
 * shortly after its runs end or at the pass limit.
 * The replay target mutates headers; this one reaches deep into a game. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "frostwell.h"
#include "replay/headless_game.h"
#include "replay/replay_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_playback.h"

static const long PLAYBACK_PASSES = 2500;
static uint8_t header[REPLAY_HEADER_SIZE];

static void keep_saved_header(void)
{
    REPLAY *r = new_replay(0);
    if (!r)
        abort();
    r->seed = 1000;
    r->rejump = -1;
    if (save_replay("header.fwz", r, 0) != 0)
        abort();
    free_replay(r);
    FILE *f = fopen("header.fwz", "rb");
    if (!f || fread(header, sizeof header, 1, f) != 1)
        abort();
    fclose(f);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    use_headless_player();
    keep_saved_header();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t *file = new uint8_t[REPLAY_HEADER_SIZE + size];
    memcpy(file, header, sizeof header);
    fuzz_put_le32(file + REPLAY_MAGIC_SIZE, (uint32_t)(size / REPLAY_RUN_SIZE));
    memcpy(file + REPLAY_HEADER_SIZE, data, size);
    write_fuzz_input("input.fwz", file, REPLAY_HEADER_SIZE + size);
    delete[] file;
    REPLAY *r = load_replay("input.fwz");
    if (!r)
        abort(); /* a header of our own is never refused */
    play_back_fuzzed(r, PLAYBACK_PASSES);
    return 0;
}
