/* load_settings on any frostwell.cfg: whatever it reads back must be a
 * usable settings record and usable controls. */
#include <stdlib.h>
#include <string.h>
#include "frostwell.h"
#include "tests/fuzz/fuzz_input.h"

static HISCORE_TABLE tables[3];

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    best_scores = &tables[0];
    best_floors = &tables[1];
    best_combos = &tables[2];
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    write_fuzz_input("frostwell.cfg", data, size);
    reset_config(&config);
    init_controls(&player_controls);
    load_settings();
    /* The character name is used as a folder name: always terminated. */
    if (memchr(config.character, 0, sizeof config.character) == NULL)
        abort();
    const int32_t keys[] = {player_controls.key_left, player_controls.key_right,
                            player_controls.key_up, player_controls.key_down,
                            player_controls.key_jump, player_controls.key_select};
    for (int32_t k : keys) {
        if (k < 0 || k >= KEY_MAX)
            abort();
    }
    return 0;
}
