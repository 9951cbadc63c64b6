/* frostwell-replay render to MP4 and WebM: the decoded pictures against
 * the game's own at the same passes, the streams as a player sees them,
 * and the sound track against the sounds the game plays. */
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include "tests/command_output.h"
#include "render/game_soundtrack.h"
#include "tests/demo_watch_fixture.h"

static const std::string TOOL = FROSTWELL_GAME_DIR "/frostwell-replay";

static std::string temporary(const char *name)
{
    return "/tmp/frostwell_video_" + std::to_string(getpid()) + "_" + name;
}

static int run(const std::string &command, std::string *said = nullptr)
{
    int status = -1;
    std::string out = command_output(command + " 2>&1", &status);
    if (said)
        *said = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/* What FFmpeg's decoders make of a file: every `keep`th picture as RGB
 * (BT.601, as tagged), the sound as interleaved stereo floats. */
struct DECODED {
    int width = 0, height = 0, pictures = 0, sound_rate = 0;
    std::map<int, std::vector<unsigned char>> kept; /* by picture number */
    std::vector<float> sound;
};

static bool decode(const std::string &path, int keep, DECODED *d)
{
    AVFormatContext *format = NULL;
    if (avformat_open_input(&format, path.c_str(), NULL, NULL) < 0)
        return false;
    avformat_find_stream_info(format, NULL);
    AVCodecContext *codecs[8] = {};
    for (unsigned i = 0; i < format->nb_streams && i < 8; i++) {
        const AVCodec *codec = avcodec_find_decoder(format->streams[i]->codecpar->codec_id);
        codecs[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(codecs[i], format->streams[i]->codecpar);
        avcodec_open2(codecs[i], codec, NULL);
    }
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    SwsContext *to_rgb = NULL;
    auto take = [&](AVCodecContext *c) {
        while (avcodec_receive_frame(c, frame) == 0) {
            if (c->codec_type == AVMEDIA_TYPE_VIDEO) {
                d->width = frame->width;
                d->height = frame->height;
                if (d->pictures % keep == 0) {
                    to_rgb = sws_getCachedContext(to_rgb, frame->width, frame->height,
                                                  (AVPixelFormat)frame->format, frame->width,
                                                  frame->height, AV_PIX_FMT_RGB24,
                                                  SWS_POINT | SWS_ACCURATE_RND, NULL, NULL, NULL);
                    std::vector<unsigned char> &rgb = d->kept[d->pictures];
                    rgb.resize((size_t)frame->width * frame->height * 3);
                    uint8_t *planes[1] = {rgb.data()};
                    int lines[1] = {frame->width * 3};
                    sws_scale(to_rgb, frame->data, frame->linesize, 0, frame->height, planes, lines);
                }
                d->pictures++;
            } else if (frame->format == AV_SAMPLE_FMT_FLTP) {
                d->sound_rate = frame->sample_rate;
                for (int i = 0; i < frame->nb_samples; i++)
                    for (int ch = 0; ch < 2; ch++)
                        d->sound.push_back(((const float *)frame->data[ch])[i]);
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        AVCodecContext *c = packet->stream_index < 8 ? codecs[packet->stream_index] : NULL;
        if (c && avcodec_send_packet(c, packet) == 0)
            take(c);
        av_packet_unref(packet);
    }
    for (unsigned i = 0; i < format->nb_streams && i < 8; i++) {
        avcodec_send_packet(codecs[i], NULL);
        take(codecs[i]);
        avcodec_free_context(&codecs[i]);
    }
    sws_freeContext(to_rgb);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    return true;
}

/* The stream lines and the duration as ffprobe, the players' reference,
 * reads them. */
static std::string probe(const std::string &path)
{
    std::string said;
    run("ffprobe -v error -show_entries stream=codec_type,codec_name,profile,pix_fmt,width,height,"
        "avg_frame_rate,sample_rate,channels -of compact=nk=0:p=0 " + path, &said);
    return said;
}

static double probed_duration(const std::string &path)
{
    std::string said;
    run("ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 " + path, &said);
    return atof(said.c_str());
}

/* The demo watched in this process, as the render watches it. */
class VideoRenderTest : public DemoWatchTest {
protected:
    /* Watching from the start again. */
    void restart()
    {
        stop_watching(&watched);
        free_replay(replay);
        replay = load_replay(DEMO.c_str());
        ASSERT_NE(replay, nullptr);
        ASSERT_EQ(start_watching(replay, &watched), 0);
    }
    void TearDown() override
    {
        sound_listener = SOUND_LISTENER();
        DemoWatchTest::TearDown();
    }

    /* PSNR in RGB of a decoded picture against the game's at `pass`
     * blown up `scale` times. */
    double psnr(const std::vector<unsigned char> &decoded, long pass, int scale)
    {
        while (watched.pass < pass)
            watch_pass(&watched);
        double squares = 0;
        int width = 640 * scale;
        for (int y = 0; y < 480 * scale; y++) {
            for (int x = 0; x < width; x++) {
                const RGB *c = &watched.palette[watched.shown->line[y / scale][x / scale]];
                const unsigned char *d = &decoded[((size_t)y * width + x) * 3];
                int want[3] = {_rgb_scale_6[c->r], _rgb_scale_6[c->g], _rgb_scale_6[c->b]};
                for (int k = 0; k < 3; k++)
                    squares += (double)(d[k] - want[k]) * (d[k] - want[k]);
            }
        }
        double mean = squares / (3.0 * width * 480 * scale);
        return 10 * log10(255.0 * 255.0 / mean);
    }
};

/* Windows with the combo's praise, stars and cycled colours and the
 * shaken splat, in both containers, at the default and another scale. */
TEST_F(VideoRenderTest, PicturesAreTheGamesAndStreamsAsAsked)
{
    struct {
        const char *name, *options;
        long first_pass;
        int step, scale;
        const char *streams;
        double least_average, least_single; /* PSNR in dB */
    } cases[] = {
        {"a.mp4", "--from 75 --to 77", 3750, 2, 2,
         "codec_name=h264|profile=High|codec_type=video|width=1280|height=960|pix_fmt=yuv420p|"
         "avg_frame_rate=25/1\ncodec_name=aac|profile=LC|codec_type=audio|sample_rate=44100|channels=2|avg_frame_rate=0/0\n",
         38, 37.5},
        {"b.webm", "--from 75 --to 77", 3750, 2, 2,
         "codec_name=vp9|profile=Profile 0|codec_type=video|width=1280|height=960|pix_fmt=yuv420p|"
         "avg_frame_rate=25/1\ncodec_name=opus|profile=unknown|codec_type=audio|sample_rate=48000|channels=2|avg_frame_rate=0/0\n",
         38, 37.5},
        {"c.mp4", "--from 92.04 --to 93 --fps 50 --scale 3 --mute", 4602, 1, 3,
         "codec_name=h264|profile=High|codec_type=video|width=1920|height=1440|pix_fmt=yuv420p|"
         "avg_frame_rate=50/1\n", 34, 33.5}, /* odd blocks share chroma with their neighbours */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = temporary(c.name), said;
        ASSERT_EQ(run(TOOL + " render " + DEMO + " --out " + out +
                      " --character bramko --eye-candy lots --quiet " + c.options, &said), 0) << said;
        EXPECT_EQ(probe(out), c.streams);
        long passes = (c.step == 2 ? 100 : 48);
        EXPECT_NEAR(probed_duration(out), passes / 50.0, c.step / 50.0 + 1e-6);
        DECODED d;
        ASSERT_TRUE(decode(out, 7, &d));
        EXPECT_EQ(d.pictures, passes / c.step);
        /* This window (praise, stars, cycled colours) is the hardest of
         * the highlight; single pictures (the last, coded with the
         * fewest bits) fall a little below the average. */
        restart();
        double sum = 0;
        for (const auto &kept : d.kept) {
            double p = psnr(kept.second, c.first_pass + kept.first * c.step, c.scale);
            sum += p;
            EXPECT_GE(p, c.least_single) << "picture " << kept.first;
        }
        ASSERT_FALSE(d.kept.empty());
        EXPECT_GE(sum / d.kept.size(), c.least_average);
        remove(out.c_str());
    }
}

/* A copy of the game folder with its tool and these settings, e.g.
 * "music_volume=0". */
static std::string game_folder_with(const char *name, const std::string &settings)
{
    std::string folder = temporary(name), said;
    EXPECT_EQ(run("mkdir -p " + folder + " && cp " + TOOL + " " + folder + "/ && for d in data "
                  "characters sfx replays; do ln -s " FROSTWELL_GAME_DIR "/$d " + folder + "/$d; done && "
                  "cd " + folder + " && " FROSTWELL_BINARY_DIR "/tests/frostwell_settings set " + settings, &said), 0)
        << said;
    return folder;
}

/* The sounds the game starts, with the pass that starts them. */
static std::vector<std::pair<long, const SAMPLE *>> heard;
static const WATCHED_GAME *heard_in;

static void note_sound(SAMPLE *s, int volume, int pan, int frequency, int loop)
{
    (void)volume, (void)pan, (void)frequency, (void)loop;
    heard.push_back({heard_in->pass + 1, s});
}

/* Times in seconds where the loudness of 5 ms slices jumps. */
static std::vector<double> onsets(const std::vector<float> &stereo, int rate)
{
    const int slice = rate / 200;
    std::vector<double> loudness;
    for (size_t start = 0; start + 2 * slice <= stereo.size(); start += 2 * slice) {
        double squares = 0;
        for (int i = 0; i < 2 * slice; i++)
            squares += stereo[start + i] * stereo[start + i];
        loudness.push_back(sqrt(squares / (2 * slice)));
    }
    std::vector<double> found;
    for (size_t i = 2; i < loudness.size(); i++) {
        double before = fmax(loudness[i - 1], loudness[i - 2]);
        if (loudness[i] > 0.01 && loudness[i] > 3 * before && (found.empty() || i / 200.0 - found.back() > 0.03))
            found.push_back(i / 200.0);
    }
    return found;
}

/* Every sound the game plays in the window starts in the sound track
 * where its pass is shown (a voice's later syllables may make onsets
 * of their own, so only this way round); with the
 * music, the track is loud enough and never reaches full scale; muted,
 * there is no track. */
TEST_F(VideoRenderTest, SoundTrackIsWhatTheGamePlays)
{
    /* The music kept quiet, so that the effects and voices stand out. */
    std::string folder = game_folder_with("folder", "music_volume=0"), said;
    const long from = 75 * 50, to = 81 * 50;
    std::string effects = temporary("effects.mp4"), whole = temporary("whole.mp4");
    std::string window = " --character bramko --eye-candy lots --quiet --from 75 --to 81";
    ASSERT_EQ(run(folder + "/frostwell-replay render " + DEMO + " --out " + effects + window, &said), 0) << said;
    ASSERT_EQ(run(TOOL + " render " + DEMO + " --out " + whole + window, &said), 0) << said;

    config.music_volume = 0;
    heard.clear();
    heard_in = &watched;
    sound_listener.started = note_sound;
    start_game_sounds();
    while (watched.pass < to)
        watch_pass(&watched);
    std::vector<double> expected;
    for (const auto &h : heard)
        if (h.first >= from && h.first < to)
            expected.push_back((h.first - from) / 50.0);
    ASSERT_GE(expected.size(), 5u) << "the window has few sounds";

    DECODED d;
    ASSERT_TRUE(decode(effects, 1000, &d));
    ASSERT_EQ(d.sound_rate, 44100);
    std::vector<double> found = onsets(d.sound, d.sound_rate);
    auto near = [](const std::vector<double> &times, double t) {
        for (double u : times)
            if (fabs(u - t) <= 0.020)
                return true;
        return false;
    };
    for (double t : expected)
        EXPECT_TRUE(near(found, t)) << "no onset near the sound at " << t << " s";

    DECODED loud;
    ASSERT_TRUE(decode(whole, 1000, &loud));
    double squares = 0, peak = 0;
    for (float x : loud.sound) {
        squares += x * x;
        peak = fmax(peak, fabs(x));
    }
    double rms = 20 * log10(sqrt(squares / loud.sound.size()));
    EXPECT_GE(rms, -30);
    EXPECT_LE(rms, -10);
    EXPECT_LT(peak, 32767 / 32768.0);

    std::string mute = temporary("mute.webm");
    ASSERT_EQ(run(TOOL + " render " + DEMO + " --out " + mute + " --from 75 --to 76 --mute --quiet", &said), 0);
    EXPECT_EQ(probe(mute).find("audio"), std::string::npos);
    run("rm -rf " + folder + " " + effects + " " + whole + " " + mute);
}

/* The calls the game makes, with the pass that makes them. */
static std::vector<long> calls;
static void (*call_heard)(SAMPLE *s);

static void note_call(SAMPLE *s)
{
    calls.push_back(heard_in->pass + 1);
    call_heard(s);
}

/* The music's volume in the mix dips under each call as the game's does
 * and comes back after it. */
TEST_F(VideoRenderTest, MusicDipsUnderTheCalls)
{
    GAME_SOUNDTRACK heard = GAME_SOUNDTRACK();
    start_game_soundtrack(&heard);
    call_heard = sound_listener.called;
    sound_listener.called = note_call;
    heard_in = &watched;
    calls.clear();
    /* The music's volume at the start of each pass, as the render mixes. */
    std::vector<double> music;
    int16_t sound[2 * 882];
    while (watched.pass < 40 * 50) {
        double volume = 0;
        for (const SOUNDTRACK_VOICE &v : heard.track.voices)
            if (v.sample && v.sample == heard.music)
                volume = v.volume;
        music.push_back(volume);
        mix_soundtrack(&heard.track, sound, 882);
        watch_pass(&watched);
        game_soundtrack_pass_done(&heard);
    }
    stop_game_soundtrack();
    ASSERT_NE(heard.music, nullptr);
    const double full = config.music_volume / 255.0;
    const long release = MUSIC_DUCK_RELEASE_MS / 20;
    int checked = 0;
    for (size_t i = 1; i < calls.size(); i++) {
        long start = calls[i];
        if (start - calls[i - 1] < 3 * 50) /* back from the call before */
            continue;
        SCOPED_TRACE(testing::Message() << "call at pass " << start);
        EXPECT_NEAR(music[start - 1], full, 0.5 / 255);
        EXPECT_NEAR(music[start + MUSIC_DUCK_ATTACK_MS / 20 + 1], full * MUSIC_DUCK_GAIN, 1.0 / 255);
        /* Calls last under two seconds. */
        EXPECT_NEAR(music[start + 2 * 50 + release + 1], full, 0.5 / 255);
        checked++;
    }
    EXPECT_GE(checked, 3);
}
