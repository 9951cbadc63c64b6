/* The character definition reader on any text.  The folder also holds a
 * good sheet, a good character datafile and a sound, so that a mutated
 * definition can reach the loaders that follow it through its keys. */
#include <stdlib.h>
#include <string.h>
#include "character/character_files.h"
#include "frostwell.h"
#include "tests/fuzz/fuzz_input.h"

static const char FOLDER[] = "fz";

static void copy_seed_file(const char *from, const char *to)
{
    char command[2048];
    snprintf(command, sizeof command, "cp '%s' '%s'", from, to);
    if (system(command) != 0)
        abort();
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    if (system("mkdir -p characters/fz") != 0)
        abort();
    copy_seed_file(FROSTWELL_FUZZ_FILES "/sheet.pcx", "characters/fz/sheet.pcx");
    copy_seed_file(FROSTWELL_FUZZ_FILES "/character.dat", "characters/fz/fz.dat");
    copy_seed_file(FROSTWELL_FUZZ_FILES "/sound.wav", "characters/fz/jump.wav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    create_log();
    write_fuzz_input("characters/fz/fz.txt", data, size);
    char value[DEFINITION_LINE_SIZE];
    if (find_definition_value(FOLDER, "[frames]", value, sizeof value) &&
        strpbrk(value, " \t\r\n"))
        abort(); /* values are single words */
    int from_datafile = 0;
    PALETTE palette;
    BITMAP *preview = load_character_preview(FOLDER, &from_datafile, palette);
    if (preview)
        destroy_bitmap(preview);
    LOADED_CHARACTER c;
    memset(&c, 0, sizeof c);
    reset_character(&c, FOLDER, from_datafile);
    load_character_frames(&c);
    load_character_sounds(&c);
    release_character(&c);
    return 0;
}
