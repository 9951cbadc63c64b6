/* Game pictures laid out as YUV blocks from the palette's converted
 * colours against swscale converting every pixel of the blown-up
 * picture, the way videos were made before. */
extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}
#include <gtest/gtest.h>
#include <vector>
#include "video/yuv_blocks.h"

static AVFrame *yuv_frame(int width, int height)
{
    AVFrame *f = av_frame_alloc();
    f->format = AV_PIX_FMT_YUV420P;
    f->width = width;
    f->height = height;
    EXPECT_EQ(av_frame_get_buffer(f, 0), 0);
    return f;
}

/* Every pixel of `picture` blown up to scale x scale in RGB, converted by
 * swscale as the video file used to. */
static AVFrame *converted_by_swscale(BITMAP *picture, const PALETTE palette, int scale)
{
    int width = picture->w * scale, height = picture->h * scale;
    std::vector<unsigned char> rgb((size_t)width * height * 3 + 64);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const RGB &c = palette[picture->line[y / scale][x / scale]];
            unsigned char *out = &rgb[((size_t)y * width + x) * 3];
            out[0] = (unsigned char)_rgb_scale_6[c.r];
            out[1] = (unsigned char)_rgb_scale_6[c.g];
            out[2] = (unsigned char)_rgb_scale_6[c.b];
        }
    AVFrame *f = yuv_frame(width, height);
    SwsContext *s = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                                   SWS_POINT | SWS_ACCURATE_RND, NULL, NULL, NULL);
    const uint8_t *in[1] = {rgb.data()};
    const int line[1] = {width * 3};
    sws_scale(s, in, line, 0, height, f->data, f->linesize);
    sws_freeContext(s);
    return f;
}

static int sample(const AVFrame *f, int plane, int x, int y)
{
    return f->data[plane][(size_t)y * f->linesize[plane] + x];
}

/* Luma is the same at every scale; so is chroma at an even scale, where
 * each chroma sample lies inside one game pixel.  At an odd scale a
 * chroma sample is the mean of the game pixels under it. */
TEST(YuvBlocks, MatchConvertingEveryPixel)
{
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; i++)
        palette[i] = RGB{(unsigned char)(i * 7 % 64), (unsigned char)(i * 13 % 64), (unsigned char)(i * 29 % 64), 0};
    palette[1] = RGB{63, 0, 0, 0};
    palette[2] = RGB{0, 0, 63, 0};
    BITMAP *picture = create_bitmap(16, 10);
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++)
            picture->line[y][x] = (unsigned char)((x + y) % 2 ? 1 + (x * 5 + y * 3) % 255 : 2);
    for (int scale = 1; scale <= 4; scale++) {
        SCOPED_TRACE(scale);
        AVFrame *want = converted_by_swscale(picture, palette, scale);
        AVFrame *got = yuv_frame(want->width, want->height);
        YUV_PALETTE colours;
        ASSERT_EQ(start_yuv_palette(&colours), 0);
        ASSERT_EQ(put_yuv_blocks(&colours, picture, palette, scale, got), 0);
        for (int y = 0; y < got->height; y++)
            for (int x = 0; x < got->width; x++)
                ASSERT_EQ(sample(got, 0, x, y), sample(want, 0, x, y)) << "luma " << x << "," << y;
        for (int plane = 1; plane <= 2; plane++)
            for (int y = 0; y < got->height / 2; y++)
                for (int x = 0; x < got->width / 2; x++) {
                    const unsigned char *table = plane == 1 ? colours.u : colours.v;
                    int mean = (table[picture->line[2 * y / scale][2 * x / scale]] +
                                table[picture->line[2 * y / scale][(2 * x + 1) / scale]] +
                                table[picture->line[(2 * y + 1) / scale][2 * x / scale]] +
                                table[picture->line[(2 * y + 1) / scale][(2 * x + 1) / scale]] + 2) / 4;
                    if (scale % 2 == 0)
                        ASSERT_EQ(sample(got, plane, x, y), sample(want, plane, x, y)) << x << "," << y;
                    else
                        ASSERT_EQ(sample(got, plane, x, y), mean) << x << "," << y;
                }
        stop_yuv_palette(&colours);
        av_frame_free(&want);
        av_frame_free(&got);
    }
    destroy_bitmap(picture);
}
