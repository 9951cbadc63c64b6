/* How large the picture is shown and where: whole scales only, so that
 * every picture pixel stays a sharp square. */
#include <string.h>
#include "draw/display.h"

enum { PICTURE_W = 640, PICTURE_H = 480 };

int largest_scale(int width, int height)
{
    int s = 1;
    while (PICTURE_W * (s + 1) <= width && PICTURE_H * (s + 1) <= height)
        s++;
    return s;
}

static DISPLAY_LAYOUT layout_of(int width, int height, int scale)
{
    DISPLAY_LAYOUT l = {width, height, scale, (width - PICTURE_W * scale) / 2,
                        (height - PICTURE_H * scale) / 2};
    return l;
}

/* A tenth of the desktop is left for the window's frame and the
 * desktop's own bars. */
DISPLAY_LAYOUT window_layout(int wanted, int desktop_width, int desktop_height)
{
    int scale;
    if (desktop_width <= 0 || desktop_height <= 0) {
        scale = wanted > 0 ? wanted : 1;
    } else {
        int fitting = largest_scale(desktop_width * 9 / 10, desktop_height * 9 / 10);
        scale = wanted > 0 && wanted < fitting ? wanted : fitting;
    }
    return layout_of(PICTURE_W * scale, PICTURE_H * scale, scale);
}

DISPLAY_LAYOUT fullscreen_layout(int desktop_width, int desktop_height)
{
    if (desktop_width < PICTURE_W || desktop_height < PICTURE_H)
        return layout_of(PICTURE_W, PICTURE_H, 1);
    return layout_of(desktop_width, desktop_height, largest_scale(desktop_width, desktop_height));
}

/* One picture line widened into `row`. */
static void widen_line(const uint8_t *from, uint8_t *row, int width, int scale)
{
    for (int x = 0; x < width; x++)
        for (int k = 0; k < scale; k++)
            *row++ = from[x];
}

/* The library's stretch_blit costs more than writing each widened line
 * into the display's lines directly. */
void scale_picture(BITMAP *picture, BITMAP *target, const DISPLAY_LAYOUT *l)
{
    int w = picture->w, h = picture->h, s = l->scale;
    if (s <= 1) {
        blit(picture, target, 0, 0, l->x, l->y, w, h);
        return;
    }
    int fits = l->x >= 0 && l->y >= 0 && l->x + w * s <= target->w && l->y + h * s <= target->h;
    if (!fits || bitmap_color_depth(picture) != 8 || bitmap_color_depth(target) != 8 ||
        w * s > PICTURE_W * COMMAND_LINE_SCALE_MAX) {
        stretch_blit(picture, target, 0, 0, w, h, l->x, l->y, w * s, h * s);
        return;
    }
    static uint8_t row[PICTURE_W * COMMAND_LINE_SCALE_MAX];
    bmp_select(target);
    for (int y = 0; y < h; y++) {
        widen_line(picture->line[y], row, w, s);
        for (int k = 0; k < s; k++) {
            uintptr_t line = bmp_write_line(target, l->y + y * s + k);
            memcpy((uint8_t *)line + l->x, row, (size_t)(w * s));
        }
    }
    bmp_unwrite_line(target);
}
