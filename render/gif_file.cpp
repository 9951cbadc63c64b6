/* GIF output through giflib.  The first frame's palette is the file's
 * colour table; a frame whose colours differ (the game cycles sixteen of
 * them) carries its own.  Frames stay on the canvas, so a pixel needs
 * storing only when its index or the colour of its index changed. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include "render/gif_file.h"

static ColorMapObject *gif_colours(const PALETTE palette)
{
    ColorMapObject *map = GifMakeMapObject(PAL_SIZE, NULL);
    if (!map)
        return NULL;
    for (int i = 0; i < PAL_SIZE; i++) {
        map->Colors[i].Red = (GifByteType)_rgb_scale_6[palette[i].r & 63];
        map->Colors[i].Green = (GifByteType)_rgb_scale_6[palette[i].g & 63];
        map->Colors[i].Blue = (GifByteType)_rgb_scale_6[palette[i].b & 63];
    }
    return map;
}

static int same_colour(const RGB *a, const RGB *b)
{
    return a->r == b->r && a->g == b->g && a->b == b->b;
}

/* The application extension that makes browsers loop forever. */
static int put_loop_forever(GifFileType *gif)
{
    static const unsigned char name[11] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const unsigned char forever[3] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof forever, forever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

int open_gif(GIF_FILE *g, const char *path, int width, int height, int delay)
{
    memset(g, 0, sizeof *g);
    g->width = width;
    g->height = height;
    g->delay = delay;
    g->previous = (unsigned char *)malloc((size_t)width * height);
    /* Opened here rather than by giflib, which would make the file
     * readable by its owner only. */
    int fd = g->previous ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666) : -1;
    int error = 0;
    g->gif = fd >= 0 ? EGifOpenFileHandle(fd, &error) : NULL;
    if (!g->gif) {
        if (fd >= 0)
            close(fd);
        free(g->previous);
        g->previous = NULL;
        return -1;
    }
    EGifSetGifVersion(g->gif, true);
    return 0;
}

/* The bounding box of the pixels that look different; none (w = 0)
 * when the picture looks the same.  Each line is searched from both
 * ends only as far as its first difference. */
static void changed_rectangle(const GIF_FILE *g, BITMAP *picture, const int *colour_changed, int *x,
                              int *y, int *w, int *h)
{
    int left = g->width, right = -1, top = g->height, bottom = -1;
    for (int row = 0; row < g->height; row++) {
        const unsigned char *now = picture->line[row], *before = g->previous + row * g->width;
        auto differs = [&](int col) { return now[col] != before[col] || colour_changed[now[col]]; };
        int first = 0;
        while (first < g->width && !differs(first))
            first++;
        if (first == g->width)
            continue;
        int last = g->width - 1;
        while (!differs(last))
            last--;
        left = first < left ? first : left;
        right = last > right ? last : right;
        top = row < top ? row : top;
        bottom = row;
    }
    *x = right < 0 ? 0 : left;
    *y = right < 0 ? 0 : top;
    *w = right < 0 ? 0 : right - left + 1;
    *h = right < 0 ? 0 : bottom - top + 1;
}

static int put_frame_header(GIF_FILE *g, int x, int y, int w, int h, const ColorMapObject *local)
{
    GraphicsControlBlock control = {DISPOSE_DO_NOT, false, g->delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    size_t size = EGifGCBToExtension(&control, extension);
    return EGifPutExtension(g->gif, GRAPHICS_EXT_FUNC_CODE, (int)size, extension) == GIF_OK &&
           EGifPutImageDesc(g->gif, x, y, w, h, false, local) == GIF_OK;
}

int add_gif_frame(GIF_FILE *g, BITMAP *picture, const PALETTE palette)
{
    int x = 0, y = 0, w = g->width, h = g->height;
    if (g->frames == 0) {
        g->global = gif_colours(palette);
        if (!g->global ||
            EGifPutScreenDesc(g->gif, g->width, g->height, 8, 0, g->global) != GIF_OK ||
            !put_loop_forever(g->gif))
            return -1;
    } else {
        int colour_changed[PAL_SIZE];
        for (int i = 0; i < PAL_SIZE; i++)
            colour_changed[i] = !same_colour(&palette[i], &g->previous_palette[i]);
        changed_rectangle(g, picture, colour_changed, &x, &y, &w, &h);
        /* A picture that looks the same still takes its time: one pixel. */
        if (w == 0)
            w = h = 1;
    }
    if (g->frames == 0)
        memcpy(g->global_palette, palette, sizeof(PALETTE));
    int own_colours = 0;
    for (int i = 0; i < PAL_SIZE && !own_colours; i++)
        own_colours = !same_colour(&palette[i], &g->global_palette[i]);
    ColorMapObject *local = own_colours ? gif_colours(palette) : NULL;
    int ok = (!own_colours || local) && put_frame_header(g, x, y, w, h, local);
    GifFreeMapObject(local);
    for (int row = y; ok && row < y + h; row++)
        ok = EGifPutLine(g->gif, picture->line[row] + x, w) == GIF_OK;
    /* giflib keeps its own copy of a frame's colours and drops it unfreed
     * when the next frame has none: free it once the frame is written. */
    if (g->gif->Image.ColorMap) {
        GifFreeMapObject(g->gif->Image.ColorMap);
        g->gif->Image.ColorMap = NULL;
    }
    for (int row = 0; row < g->height; row++)
        memcpy(g->previous + row * g->width, picture->line[row], (size_t)g->width);
    memcpy(g->previous_palette, palette, sizeof(PALETTE));
    g->frames++;
    return ok ? 0 : -1;
}

int close_gif(GIF_FILE *g)
{
    int error = 0;
    int ok = g->gif && EGifCloseFile(g->gif, &error) == GIF_OK;
    g->gif = NULL;
    GifFreeMapObject(g->global);
    g->global = NULL;
    free(g->previous);
    g->previous = NULL;
    return ok && g->frames > 0 ? 0 : -1;
}
