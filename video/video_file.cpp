/* Encoding through libavcodec and writing through libavformat.  The
 * pictures become whole blocks in YUV 4:2:0, so at an even scale every
 * block has one colour and the halved chroma keeps the pixel art sharp.
 * Settings chosen on a 2-core machine for the demo's 15 s highlight at
 * 2x, against the exact pictures in RGB.  The tower scrolls by up to a
 * hundred pixels between frames, beyond x264's usual search, which then
 * codes the scrolled bricks anew: an uneven multi-hexagon search over
 * 128 pixels and no B-frames (which would double the distance) halved
 * the bytes, and bought a cheaper preset.  So: `veryfast`, tuned for
 * PSNR, CRF 18, sub-pixel refinement 1 (the motion is whole pixels),
 * no weighted prediction (nothing fades), weaker deblocking (-2: the
 * edges of the pixel art are meant to be hard), a lookahead of 8 frames
 * (it holds x264's memory): 4.3 MB with its sound, 39 dB, 3.4x real
 * time, where `fast` with its own search gave 4.6 MB, 38.5 dB, 1.75x.
 * More encoding threads run faster but search less far in frames still
 * being coded: 15% more bytes at 3 or 4.  VP9 `good` at cpu-used 5, CRF
 * 32 (34 stayed under 38 dB), row-based threading, 6 frames of lag:
 * 2.7 MB, 38.3 dB; a longer lag gave the same bytes at this speed for
 * 40 MB more memory. */
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}
#include <stdio.h>
#include <string.h>
#include "video/video_file.h"
#include "video/yuv_blocks.h"

static int fail(VIDEO_FILE *v, const char *what, int code)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = "";
    if (code < 0)
        av_strerror(code, reason, sizeof reason);
    snprintf(v->error, sizeof v->error, "%s%s%s", what, reason[0] ? ": " : "", reason);
    return -1;
}

/* Sends one frame (NULL: the end) to `codec` and writes every packet it
 * gives back into `stream`. */
static int encode(VIDEO_FILE *v, AVCodecContext *codec, AVStream *stream, AVFrame *frame)
{
    int status = avcodec_send_frame(codec, frame);
    if (status < 0)
        return fail(v, "cannot encode", status);
    for (;;) {
        status = avcodec_receive_packet(codec, v->packet);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return 0;
        if (status < 0)
            return fail(v, "cannot encode", status);
        av_packet_rescale_ts(v->packet, codec->time_base, stream->time_base);
        v->packet->stream_index = stream->index;
        status = av_interleaved_write_frame(v->format, v->packet);
        if (status < 0)
            return fail(v, "cannot write", status);
    }
}

static AVCodecContext *open_codec(VIDEO_FILE *v, const char *name, AVStream **stream)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(name);
    AVCodecContext *c = codec ? avcodec_alloc_context3(codec) : NULL;
    *stream = c ? avformat_new_stream(v->format, NULL) : NULL;
    if (!*stream) {
        avcodec_free_context(&c);
        fail(v, name, AVERROR_ENCODER_NOT_FOUND);
        return NULL;
    }
    if (v->format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return c;
}

static int start_codec(VIDEO_FILE *v, AVCodecContext *c, AVStream *stream)
{
    int status = avcodec_open2(c, c->codec, NULL);
    if (status >= 0)
        status = avcodec_parameters_from_context(stream->codecpar, c);
    return status < 0 ? fail(v, c->codec->name, status) : 0;
}

static int open_pictures(VIDEO_FILE *v)
{
    const VIDEO_SHAPE *s = &v->shape;
    int webm = s->container == VIDEO_WEBM;
    AVCodecContext *c = v->pictures = open_codec(v, webm ? "libvpx-vp9" : "libx264", &v->picture_stream);
    if (!c)
        return -1;
    c->width = s->width * s->scale;
    c->height = s->height * s->scale;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, s->fps};
    c->framerate = AVRational{s->fps, 1};
    /* A key frame every 20 s: one in a highlight, where each costs as
     * much as fifteen others. */
    c->gop_size = 20 * s->fps;
    c->thread_count = 2;
    /* swscale's conversion is BT.601 in limited range; say so, so that
     * players convert back the same way. */
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    c->color_range = AVCOL_RANGE_MPEG;
    if (webm) {
        c->bit_rate = 0;
        av_opt_set(c->priv_data, "deadline", "good", 0);
        av_opt_set_int(c->priv_data, "cpu-used", 5, 0);
        av_opt_set_int(c->priv_data, "crf", 32, 0);
        av_opt_set_int(c->priv_data, "lag-in-frames", 6, 0);
        av_opt_set_int(c->priv_data, "row-mt", 1, 0);
        av_opt_set_int(c->priv_data, "tile-columns", 1, 0);
    } else {
        c->profile = FF_PROFILE_H264_HIGH;
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "tune", "psnr", 0);
        av_opt_set(c->priv_data, "crf", "18", 0);
        av_opt_set(c->priv_data, "x264-params", "rc-lookahead=8:deblock=-2,-2:bframes=0:me=umh:merange=128:weightp=0:subme=1", 0);
        av_opt_set(c->priv_data, "profile", "high", 0);
    }
    v->picture_stream->time_base = c->time_base;
    v->picture_stream->avg_frame_rate = c->framerate;
    if (start_codec(v, c, v->picture_stream) != 0)
        return -1;
    v->yuv = av_frame_alloc();
    if (!v->yuv)
        return fail(v, "out of memory", 0);
    v->yuv->format = AV_PIX_FMT_YUV420P;
    v->yuv->width = c->width;
    v->yuv->height = c->height;
    if (av_frame_get_buffer(v->yuv, 0) < 0)
        return fail(v, "out of memory", 0);
    return start_yuv_palette(&v->colours) == 0 ? 0 : fail(v, "cannot convert the pictures to YUV", 0);
}

static int open_sounds(VIDEO_FILE *v)
{
    int webm = v->shape.container == VIDEO_WEBM;
    AVCodecContext *c = v->sounds = open_codec(v, webm ? "libopus" : "aac", &v->sound_stream);
    if (!c)
        return -1;
    /* Opus runs at 48 kHz only. */
    c->sample_rate = webm ? 48000 : VIDEO_SOUND_RATE;
    c->sample_fmt = webm ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    c->bit_rate = 96000;
    av_channel_layout_default(&c->ch_layout, 2);
    c->time_base = AVRational{1, c->sample_rate};
    v->sound_stream->time_base = c->time_base;
    if (start_codec(v, c, v->sound_stream) != 0)
        return -1;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    int status = swr_alloc_set_opts2(&v->resampler, &c->ch_layout, c->sample_fmt, c->sample_rate,
                                     &stereo, AV_SAMPLE_FMT_S16, VIDEO_SOUND_RATE, 0, NULL);
    if (status >= 0)
        status = swr_init(v->resampler);
    if (status < 0)
        return fail(v, "cannot convert the sound", status);
    v->waiting_sound = av_audio_fifo_alloc(c->sample_fmt, 2, 4 * c->frame_size);
    v->sound = av_frame_alloc();
    if (!v->waiting_sound || !v->sound)
        return fail(v, "out of memory", 0);
    return 0;
}

int open_video(VIDEO_FILE *v, const char *path, const VIDEO_SHAPE *shape)
{
    memset(v, 0, sizeof *v);
    /* What goes wrong is said through v->error, once. */
    av_log_set_level(AV_LOG_QUIET);
    v->shape = *shape;
    v->packet = av_packet_alloc();
    if (!v->packet)
        return fail(v, "out of memory", 0);
    int status = avformat_alloc_output_context2(&v->format, NULL,
                                                shape->container == VIDEO_WEBM ? "webm" : "mp4", path);
    if (status < 0)
        return fail(v, "cannot make the container", status);
    if (open_pictures(v) != 0 || (shape->sound && open_sounds(v) != 0))
        return -1;
    status = avio_open(&v->format->pb, path, AVIO_FLAG_WRITE);
    if (status < 0)
        return fail(v, "cannot open the file", status);
    AVDictionary *options = NULL;
    if (shape->container == VIDEO_MP4)
        av_dict_set(&options, "movflags", "+faststart", 0);
    status = avformat_write_header(v->format, &options);
    av_dict_free(&options);
    if (status < 0)
        return fail(v, "cannot write the header", status);
    v->header_written = 1;
    return 0;
}

int add_video_picture(VIDEO_FILE *v, BITMAP *picture, const PALETTE palette)
{
    if (av_frame_make_writable(v->yuv) < 0)
        return fail(v, "out of memory", 0);
    if (put_yuv_blocks(&v->colours, picture, palette, v->shape.scale, v->yuv) != 0)
        return fail(v, "cannot convert the pictures to YUV", 0);
    v->yuv->pts = v->pictures_sent++;
    return encode(v, v->pictures, v->picture_stream, v->yuv);
}

/* Encodes whole codec frames of the waiting sound; at the end also the
 * rest, padded with silence where the codec takes whole frames only. */
static int encode_waiting_sound(VIDEO_FILE *v, int at_end)
{
    AVCodecContext *c = v->sounds;
    int whole = c->frame_size > 0 ? c->frame_size : 1024;
    int small_last = (c->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    while (av_audio_fifo_size(v->waiting_sound) >= whole ||
           (at_end && av_audio_fifo_size(v->waiting_sound) > 0)) {
        int count = av_audio_fifo_size(v->waiting_sound);
        count = count > whole ? whole : count;
        av_frame_unref(v->sound);
        v->sound->format = c->sample_fmt;
        v->sound->sample_rate = c->sample_rate;
        v->sound->nb_samples = small_last ? count : whole;
        av_channel_layout_copy(&v->sound->ch_layout, &c->ch_layout);
        if (av_frame_get_buffer(v->sound, 0) < 0)
            return fail(v, "out of memory", 0);
        av_samples_set_silence(v->sound->data, 0, v->sound->nb_samples, 2, c->sample_fmt);
        av_audio_fifo_read(v->waiting_sound, (void **)v->sound->data, count);
        v->sound->pts = v->sound_sent;
        v->sound_sent += v->sound->nb_samples;
        if (encode(v, c, v->sound_stream, v->sound) != 0)
            return -1;
    }
    return 0;
}

/* Converts `count` frames of 44.1 kHz stereo (none, NULL: what the
 * resampler still holds) into the codec's rate and format. */
static int convert_sound(VIDEO_FILE *v, const int16_t *stereo, int count)
{
    int room = swr_get_out_samples(v->resampler, count);
    uint8_t **converted = NULL;
    if (av_samples_alloc_array_and_samples(&converted, NULL, 2, room > 0 ? room : 1,
                                           v->sounds->sample_fmt, 0) < 0)
        return fail(v, "out of memory", 0);
    const uint8_t *in[1] = {(const uint8_t *)stereo};
    int made = swr_convert(v->resampler, converted, room, stereo ? in : NULL, count);
    int status = made < 0 ? made : av_audio_fifo_write(v->waiting_sound, (void **)converted, made);
    av_freep(&converted[0]);
    av_freep(&converted);
    return status < 0 ? fail(v, "cannot convert the sound", status) : 0;
}

int add_video_sound(VIDEO_FILE *v, const int16_t *stereo, int count)
{
    if (convert_sound(v, stereo, count) != 0)
        return -1;
    return encode_waiting_sound(v, 0);
}

static int finish_video(VIDEO_FILE *v)
{
    if (encode(v, v->pictures, v->picture_stream, NULL) != 0)
        return -1;
    if (v->sounds && (convert_sound(v, NULL, 0) != 0 || encode_waiting_sound(v, 1) != 0 ||
                      encode(v, v->sounds, v->sound_stream, NULL) != 0))
        return -1;
    int status = av_write_trailer(v->format);
    return status < 0 ? fail(v, "cannot finish the file", status) : 0;
}

int close_video(VIDEO_FILE *v, int finish)
{
    int status = finish && v->header_written ? finish_video(v) : finish ? -1 : 0;
    if (v->format && v->format->pb && avio_closep(&v->format->pb) < 0 && status == 0)
        status = fail(v, "cannot finish the file", 0);
    avformat_free_context(v->format);
    avcodec_free_context(&v->pictures);
    avcodec_free_context(&v->sounds);
    stop_yuv_palette(&v->colours);
    swr_free(&v->resampler);
    if (v->waiting_sound)
        av_audio_fifo_free(v->waiting_sound);
    av_frame_free(&v->yuv);
    av_frame_free(&v->sound);
    av_packet_free(&v->packet);
    v->format = NULL;
    v->waiting_sound = NULL;
    return status;
}
