/* The datafile loaders on any bytes: the game's data/data.dat and sound
 * datafile (with the packfile password) and a character datafile
 * (without).  Each must refuse what it cannot use, never crash. */
#include <stdlib.h>
#include "character/character_files.h"
#include "frostwell.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    if (system("mkdir -p data") != 0)
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    create_log();
    write_fuzz_input("data/data.dat", data, size);
    write_fuzz_input("data/sfx12_44.dat", data, size);
    write_fuzz_input("character.dat", data, size);
    if (load_game_data() == 0) {
        unload_datafile(game_data);
        game_data = NULL;
    }
    load_sound_datafile();
    if (sound_data) {
        unload_datafile(sound_data);
        sound_data = NULL;
    }
    DATAFILE *d = load_character_datafile("character.dat");
    if (d)
        unload_datafile(d);
    return 0;
}
