/* The replay browser's picture, drawn into a memory bitmap without the
 * game's data (the library's own font stands in). */
#include <gtest/gtest.h>
#include <string.h>
#include "replay/browser.h"

namespace {

const int X = 120, Y = 40, THUMB_X = X + 300;

/* A grey ramp, so that every colour the browser asks for is its own index. */
struct GreyPalette {
    GreyPalette()
    {
        PALETTE ramp;
        for (int i = 0; i < PAL_SIZE; i++)
            ramp[i].r = ramp[i].g = ramp[i].b = i / 4;
        select_palette(ramp);
    }
    ~GreyPalette() { unselect_palette(); }
};

struct Canvas {
    GreyPalette palette;
    BITMAP *bmp = create_bitmap(640, 480);
    BROWSER_LIST *list = (BROWSER_LIST *)calloc(1, sizeof(BROWSER_LIST));
    ~Canvas()
    {
        clear_browser_list(list);
        free(list);
        destroy_bitmap(bmp);
    }
    void fill(int count)
    {
        for (int i = 0; i < count; i++) {
            list->entries[i].path = strdup("replays/x.fwz");
            list->entries[i].is_dir = 0;
        }
        list->count = count;
    }
    /* The rows of the scroll bar the thumb covers. */
    std::pair<int, int> thumb()
    {
        int grey = makecol(155, 155, 155), first = -1, last = -1;
        for (int y = Y + 31; y <= Y + 300; y++)
            if (getpixel(bmp, THUMB_X, y) == grey) {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }
};

TEST(BrowserDraw, ScrollThumb)
{
    struct {
        int count, top, visible, first, last;
    } cases[] = {
        {0, 0, 10, Y + 32, Y + 298},   /* empty list: the whole bar */
        {10, 0, 10, Y + 32, Y + 298},  /* exactly fits: no division by zero */
        {4, 0, 10, Y + 32, Y + 298},   /* fits with room to spare */
        {100, 0, 10, Y + 32, Y + 58},  /* a tenth of the list, at the top */
        {20, 5, 10, Y + 98, Y + 231},  /* half of it, scrolled a bit */
    };
    for (const auto &c : cases) {
        Canvas canvas;
        clear_to_color(canvas.bmp, 0);
        canvas.fill(c.count);
        draw_browser(canvas.bmp, NULL, canvas.list, 0, c.top, c.visible, X, Y);
        EXPECT_EQ(canvas.thumb(), std::make_pair(c.first, c.last))
            << c.count << " entries from " << c.top;
    }
}

TEST(BrowserDraw, UnterminatedTextsOfAFileStayInTheirFields)
{
    Canvas canvas;
    canvas.fill(1);
    REPLAY r;
    memset(&r, 'W', sizeof r); /* no terminator anywhere in name or date */
    r.score = -1;
    r.floor = 2147483647;
    r.combo = -2147483647 - 1;
    clear_to_color(canvas.bmp, 0);
    draw_browser(canvas.bmp, &r, canvas.list, 0, 0, 10, X, Y);
    /* The name is clipped to its column: nothing between it and SCORE. */
    int white = makecol(255, 255, 255);
    for (int y = Y + 350; y < Y + 358; y++)
        for (int x = X + 134; x < X + 140; x++)
            EXPECT_NE(getpixel(canvas.bmp, x, y), white) << x << "," << y;
}

} // namespace
