/* A game picture in its palette as a YUV 4:2:0 frame in which every
 * game pixel is a scale x scale block. */
#ifndef YUV_BLOCKS_H
#define YUV_BLOCKS_H

#include "frostwell.h"

struct AVFrame;
struct SwsContext;

/* The palette's colours in BT.601 limited-range YUV, kept until the
 * palette changes (fades and colour cycling change it often, most
 * frames not at all). */
typedef struct YUV_PALETTE {
    struct SwsContext *to_yuv;
    PALETTE converted;
    int known;
    unsigned char y[PAL_SIZE], u[PAL_SIZE], v[PAL_SIZE];
} YUV_PALETTE;

/* 0, or -1 when the converter cannot be made. */
int start_yuv_palette(YUV_PALETTE *p);
void stop_yuv_palette(YUV_PALETTE *p);

/* The top-left width x height of `picture` into `frame`, whose size is
 * scale times that: 0, or -1 when the palette cannot be converted. */
int put_yuv_blocks(YUV_PALETTE *p, BITMAP *picture, const PALETTE palette, int scale,
                   struct AVFrame *frame);

#endif
