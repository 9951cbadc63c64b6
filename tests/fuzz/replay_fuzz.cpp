/* load_replay on any bytes, and every replay it accepts played back as
 * verify plays it.  The check value only guards the header's statistics,
 * so the input's check is recomputed before writing: otherwise hardly
 * any mutation would get past it to the runs and the playback. */
#include <string.h>
#include "frostwell.h"
#include "replay/headless_game.h"
#include "replay/replay_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_playback.h"

static const long PLAYBACK_PASSES = 1000;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    use_headless_player();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t *copy = new uint8_t[size + 1];
    memcpy(copy, data, size);
    if (size >= REPLAY_HEADER_SIZE)
        seal_replay_header(copy);
    write_fuzz_input("input.fwz", copy, size);
    delete[] copy;
    REPLAY *r = load_replay("input.fwz");
    if (r)
        play_back_fuzzed(r, PLAYBACK_PASSES);
    return 0;
}
