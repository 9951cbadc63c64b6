/* Videos written frame by frame from 8-bit pictures and their palettes,
 * with an optional stereo sound track, through FFmpeg's libraries:
 * H.264 High and AAC in MP4 (index first, so players start at once),
 * or VP9 and Opus in WebM. */
#ifndef VIDEO_FILE_H
#define VIDEO_FILE_H

#include <stddef.h>
#include <stdint.h>
#include "frostwell.h"
#include "video/yuv_blocks.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct AVAudioFifo;
struct SwrContext;

enum { VIDEO_MP4, VIDEO_WEBM };

/* The sound handed in: interleaved stereo 16-bit at this rate. */
static const int VIDEO_SOUND_RATE = 44100;

typedef struct VIDEO_SHAPE {
    int container;      /* VIDEO_MP4 or VIDEO_WEBM */
    int width, height;  /* of the game's pictures */
    int scale;          /* each game pixel becomes scale x scale */
    int fps;
    int sound;          /* with a sound track */
} VIDEO_SHAPE;

typedef struct VIDEO_FILE {
    VIDEO_SHAPE shape;
    struct AVFormatContext *format;
    struct AVCodecContext *pictures, *sounds;
    struct AVStream *picture_stream, *sound_stream;
    YUV_PALETTE colours;
    struct SwrContext *resampler;
    struct AVAudioFifo *waiting_sound; /* converted, not yet a whole codec frame */
    struct AVFrame *yuv, *sound;
    struct AVPacket *packet;
    int64_t pictures_sent, sound_sent;
    int header_written;
    char error[200];
} VIDEO_FILE;

/* A video of `shape` at `path`: 0, or -1 with the reason in v->error
 * (close_video frees what was made either way). */
int open_video(VIDEO_FILE *v, const char *path, const VIDEO_SHAPE *shape);
/* The next frame: the top-left width x height of `picture` in `palette`. */
int add_video_picture(VIDEO_FILE *v, BITMAP *picture, const PALETTE palette);
/* `count` stereo sample frames of the sound track. */
int add_video_sound(VIDEO_FILE *v, const int16_t *stereo, int count);
/* Finishes the file (when `finish`) and frees everything: 0 when all of
 * it was written. */
int close_video(VIDEO_FILE *v, int finish);

#endif
