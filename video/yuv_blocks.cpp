/* swscale converts the palette's 256 colours, not the frame's million
 * pixels: laying the converted colours out as blocks costs a fraction
 * of converting the blown-up picture, which took a sixth of a render's
 * time. */
extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}
#include <string.h>
#include <vector>
#include "video/yuv_blocks.h"

int start_yuv_palette(YUV_PALETTE *p)
{
    memset(p, 0, sizeof *p);
    p->to_yuv = sws_getContext(PAL_SIZE, 1, AV_PIX_FMT_RGB24, PAL_SIZE, 1, AV_PIX_FMT_YUV444P,
                               SWS_POINT | SWS_ACCURATE_RND, NULL, NULL, NULL);
    return p->to_yuv ? 0 : -1;
}

void stop_yuv_palette(YUV_PALETTE *p)
{
    sws_freeContext(p->to_yuv);
    p->to_yuv = NULL;
}

static int convert_palette(YUV_PALETTE *p, const PALETTE palette)
{
    if (p->known && memcmp(p->converted, palette, sizeof p->converted) == 0)
        return 0;
    /* Room to spare: swscale's vector code may read and write past a
     * line's end. */
    alignas(64) unsigned char rgb[PAL_SIZE * 3 + 64];
    alignas(64) unsigned char yuv[3][PAL_SIZE + 64];
    for (int i = 0; i < PAL_SIZE; i++) {
        rgb[3 * i] = (unsigned char)_rgb_scale_6[palette[i].r & 63];
        rgb[3 * i + 1] = (unsigned char)_rgb_scale_6[palette[i].g & 63];
        rgb[3 * i + 2] = (unsigned char)_rgb_scale_6[palette[i].b & 63];
    }
    const uint8_t *in[1] = {rgb};
    const int in_line[1] = {PAL_SIZE * 3};
    uint8_t *out[3] = {yuv[0], yuv[1], yuv[2]};
    const int out_line[3] = {PAL_SIZE, PAL_SIZE, PAL_SIZE};
    if (sws_scale(p->to_yuv, in, in_line, 0, 1, out, out_line) != 1)
        return -1;
    memcpy(p->y, yuv[0], PAL_SIZE);
    memcpy(p->u, yuv[1], PAL_SIZE);
    memcpy(p->v, yuv[2], PAL_SIZE);
    memcpy(p->converted, palette, sizeof p->converted);
    p->known = 1;
    return 0;
}

/* One plane: each game pixel a block x block square of its colour's
 * value in `table`.  The block's width is known when compiled, so that
 * its bytes are written without a call per pixel. */
template <int BLOCK>
static void put_plane(const unsigned char *table, BITMAP *picture, unsigned char *plane, int line,
                      int width, int height)
{
    for (int y = 0; y < height / BLOCK; y++) {
        unsigned char *first = plane + (size_t)y * BLOCK * line;
        const unsigned char *row = picture->line[y];
        for (int x = 0; x < width / BLOCK; x++)
            for (int k = 0; k < BLOCK; k++)
                first[x * BLOCK + k] = table[row[x]];
        for (int k = 1; k < BLOCK; k++)
            memcpy(first + (size_t)k * line, first, width);
    }
}

static void put_blocks(const unsigned char *table, BITMAP *picture, int block, unsigned char *plane,
                       int line, int width, int height)
{
    switch (block) {
    case 1: put_plane<1>(table, picture, plane, line, width, height); break;
    case 2: put_plane<2>(table, picture, plane, line, width, height); break;
    case 3: put_plane<3>(table, picture, plane, line, width, height); break;
    default: put_plane<4>(table, picture, plane, line, width, height); break;
    }
}

/* At an odd scale a chroma sample, which stands for 2 x 2 pixels of the
 * frame, takes the mean of the up to four game pixels under it.  A 4:2:0
 * frame's sides are even, so those pixels all lie in the picture. */
static void put_shared_chroma(const YUV_PALETTE *p, BITMAP *picture, int scale, AVFrame *frame)
{
    int width = frame->width / 2, height = frame->height / 2;
    std::vector<int> left(width), right(width);
    for (int x = 0; x < width; x++) {
        left[x] = 2 * x / scale;
        right[x] = (2 * x + 1) / scale;
    }
    for (int y = 0; y < height; y++) {
        const unsigned char *top = picture->line[2 * y / scale];
        const unsigned char *bottom = picture->line[(2 * y + 1) / scale];
        unsigned char *u = frame->data[1] + (size_t)y * frame->linesize[1];
        unsigned char *v = frame->data[2] + (size_t)y * frame->linesize[2];
        for (int x = 0; x < width; x++) {
            int a = top[left[x]], b = top[right[x]], c = bottom[left[x]], d = bottom[right[x]];
            u[x] = (unsigned char)((p->u[a] + p->u[b] + p->u[c] + p->u[d] + 2) >> 2);
            v[x] = (unsigned char)((p->v[a] + p->v[b] + p->v[c] + p->v[d] + 2) >> 2);
        }
    }
}

int put_yuv_blocks(YUV_PALETTE *p, BITMAP *picture, const PALETTE palette, int scale, AVFrame *frame)
{
    if (convert_palette(p, palette) != 0)
        return -1;
    put_blocks(p->y, picture, scale, frame->data[0], frame->linesize[0], frame->width, frame->height);
    if (scale % 2) {
        put_shared_chroma(p, picture, scale, frame);
        return 0;
    }
    /* At an even scale every chroma sample lies inside one game pixel. */
    for (int plane = 1; plane <= 2; plane++)
        put_blocks(plane == 1 ? p->u : p->v, picture, scale / 2, frame->data[plane],
                   frame->linesize[plane], frame->width / 2, frame->height / 2);
    return 0;
}
