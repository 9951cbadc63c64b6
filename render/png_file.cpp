/* PNG output through libpng.  The picture keeps its palette indices:
 * an indexed PNG holds the frame exactly, and is far smaller than the
 * same frame in true colour. */
#include <png.h>
#include <stdio.h>
#include "render/png_file.h"

/* libpng reports errors by jumping back here. */
static int write_rows(png_structp png, png_infop info, FILE *f, BITMAP *picture, int width,
                      int height, const PALETTE palette)
{
    if (setjmp(png_jmpbuf(png)))
        return -1;
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[PAL_SIZE];
    for (int i = 0; i < PAL_SIZE; i++) {
        colours[i].red = (png_byte)_rgb_scale_6[palette[i].r & 63];
        colours[i].green = (png_byte)_rgb_scale_6[palette[i].g & 63];
        colours[i].blue = (png_byte)_rgb_scale_6[palette[i].b & 63];
    }
    png_set_PLTE(png, info, colours, PAL_SIZE);
    png_write_info(png, info);
    for (int row = 0; row < height; row++)
        png_write_row(png, picture->line[row]);
    png_write_end(png, info);
    return 0;
}

int write_png(const char *path, BITMAP *picture, int width, int height, const PALETTE palette)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    int ok = info && write_rows(png, info, f, picture, width, height, palette) == 0;
    png_destroy_write_struct(&png, &info);
    ok = fclose(f) == 0 && ok;
    return ok ? 0 : -1;
}
