/* The frame scanner on any sheet: the first two bytes give its size, the
 * rest its pixels.  Every frame cut must lie inside the sheet. */
#include <stdlib.h>
#include <string.h>
#include "character/character_files.h"
#include "frostwell.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    start_fuzz_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    int w = data[0] % 80, h = data[1] % 80;
    BITMAP *sheet = create_bitmap_ex(8, w, h);
    if (!sheet)
        return 0;
    for (int i = 0; i < w * h; i++)
        putpixel(sheet, i % w, i / w, 2 + (size_t)i < size ? data[2 + i] : 0);
    BITMAP *frames[CHARACTER_FRAMES];
    int cut = cut_frames(sheet, frames, CHARACTER_FRAMES);
    if (cut < 0 || cut > CHARACTER_FRAMES)
        abort();
    for (int k = 0; k < cut; k++) {
        if (frames[k]->w < 1 || frames[k]->w > w || frames[k]->h < 1 || frames[k]->h > h)
            abort();
        destroy_bitmap(frames[k]);
    }
    destroy_bitmap(sheet);
    return 0;
}
