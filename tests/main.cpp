/* Unit tests run without a display: Allegro comes up with its "none"
 * system, which still gives bitmaps, fonts, packfiles and datafiles. */
#include <gtest/gtest.h>
#include <errno.h>
#include <stdlib.h>
#include "frostwell.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    set_library_conventions();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(8);
    return RUN_ALL_TESTS();
}
