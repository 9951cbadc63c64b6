/* Cutting a character's frames out of its sheet.  Frames are rectangles
 * of pixels other than FRAME_SEPARATOR standing left to right; the scan
 * walks the sheet column after column, each from top to bottom, so frames
 * may stand at different heights and have different sizes. */
#include "character/character_files.h"

/* Cuts the frame whose top-left corner the scan meets next, starting at
 * (*x, *y), and moves the scan to the column just right of the frame's
 * top row.  NULL when the sheet holds no further frame. */
BITMAP *cut_next_frame(BITMAP *sheet, int *x, int *y)
{
    if (sheet->w <= 0 || sheet->h <= 0)
        return NULL;
    while (*x < sheet->w && getpixel(sheet, *x, *y) == FRAME_SEPARATOR) {
        (*y)++;
        if (*y >= sheet->h) {
            *y = 0;
            (*x)++;
        }
    }
    if (*x >= sheet->w)
        return NULL;

    int width = 0;
    while (*x + width < sheet->w && getpixel(sheet, *x + width, *y) != FRAME_SEPARATOR)
        width++;
    int height = 0;
    while (*y + height < sheet->h && getpixel(sheet, *x, *y + height) != FRAME_SEPARATOR)
        height++;

    BITMAP *frame = create_bitmap_ex(bitmap_color_depth(sheet), width, height);
    if (!frame)
        return NULL;
    clear_bitmap(frame);
    blit(sheet, frame, *x, *y, 0, 0, width, height);
    *x += width;
    *y = 0;
    return frame;
}

/* Cuts up to `count` frames into `frames`; returns how many were cut. */
int cut_frames(BITMAP *sheet, BITMAP **frames, int count)
{
    int x = 0, y = 0;
    for (int k = 0; k < count; k++) {
        frames[k] = cut_next_frame(sheet, &x, &y);
        if (!frames[k])
            return k;
    }
    return count;
}
