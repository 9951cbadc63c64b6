/* The music under the calls: the ramps the game asks of the music's
 * voice as calls come and go, and a video's mixer following them. */
#include <gtest/gtest.h>
#include <math.h>
#include <vector>
#include "frostwell.h"
#include "render/soundtrack.h"

/* The ramps the game asks for, played by a rendered video's mixer: a
 * steady tone at the music's volume dips under a call and comes back
 * without a step. */
TEST(MusicDuck, SoundTrackMusicDipsUnderACallAndComesBackSmoothly)
{
    const int music_volume = 200;
    const long call_ms = 800, frames_per_ms = SOUNDTRACK_RATE / 1000;
    SAMPLE *tone = create_sample(16, 0, SOUNDTRACK_RATE, SOUNDTRACK_RATE);
    ASSERT_NE(tone, nullptr);
    for (unsigned long i = 0; i < tone->len; i++)
        ((unsigned short *)tone->data)[i] = 32768 + 16384;
    SOUNDTRACK track;
    start_soundtrack(&track);
    add_soundtrack_sample(&track, tone, music_volume, 128, 1000, 1);
    MUSIC_DUCK d = {tone, -1, NULL, -1, music_volume};
    DUCK_RAMP ramp;
    /* The music's gain (1: its volume) each millisecond from the call's
     * start, the call heard to its end. */
    std::vector<double> gain;
    const double full = 0.5 * music_volume / 255 * 32767;
    for (long ms = 0; ms < call_ms + MUSIC_DUCK_RELEASE_MS + 100; ms++) {
        if ((ms == 0 || ms == call_ms) && next_music_ramp(&d, music_volume, ms < call_ms, &ramp))
            ramp_soundtrack_sample(&track, tone, ramp.volume, ramp.ms);
        int16_t stereo[2 * 44];
        mix_soundtrack(&track, stereo, frames_per_ms);
        gain.push_back(stereo[1] / full); /* pan 128 is full on the right */
    }
    struct CASE {
        long ms;
        double gain;
    } cases[] = {
        {0, 1.0},                               /* the dip starts with the call */
        {MUSIC_DUCK_ATTACK_MS / 2, 0.75},       /* half way down */
        {MUSIC_DUCK_ATTACK_MS, 0.5},            /* down 6 dB */
        {call_ms - 1, 0.5},                     /* held under the whole call */
        {call_ms + MUSIC_DUCK_RELEASE_MS / 4, 0.625},
        {call_ms + MUSIC_DUCK_RELEASE_MS, 1.0}, /* back */
        {call_ms + MUSIC_DUCK_RELEASE_MS + 99, 1.0},
    };
    /* The volume is whole steps of 1/255, as the library keeps it. */
    for (const CASE &c : cases)
        EXPECT_NEAR(gain[c.ms], c.gain, 0.01) << c.ms << " ms";
    /* No step anywhere: a click would be heard. */
    for (size_t ms = 1; ms < gain.size(); ms++)
        EXPECT_LT(fabs(gain[ms] - gain[ms - 1]), 0.02) << ms;
    destroy_sample(tone);
}

TEST(MusicDuck, RampsFollowCallsAndTheSlider)
{
    MUSIC_DUCK d = {NULL, -1, NULL, -1, 150};
    struct STEP {
        int music_volume, call_playing;
        int ramp_due, volume, ms;
    } steps[] = {
        {150, 0, 0, 0, 0},                       /* nothing playing over it */
        {150, 1, 1, 75, MUSIC_DUCK_ATTACK_MS},   /* a call starts */
        {150, 1, 0, 0, 0},                       /* still under it: no new ramp */
        {150, 0, 1, 150, MUSIC_DUCK_RELEASE_MS}, /* the call ended */
        {150, 0, 0, 0, 0},
        {100, 0, 1, 100, 1},                     /* the slider moved */
        {100, 1, 1, 50, MUSIC_DUCK_ATTACK_MS},
        {200, 1, 1, 100, 1},                     /* the slider moved under a call */
        {0, 0, 1, 0, 1},                         /* music off */
        {0, 1, 0, 0, 0},
    };
    for (const STEP &s : steps) {
        SCOPED_TRACE(testing::Message() << "volume " << s.music_volume << " call " << s.call_playing);
        DUCK_RAMP ramp = {-1, -1};
        ASSERT_EQ(next_music_ramp(&d, s.music_volume, s.call_playing, &ramp), s.ramp_due);
        if (s.ramp_due) {
            EXPECT_EQ(ramp.volume, s.volume);
            EXPECT_EQ(ramp.ms, s.ms);
        }
    }
}
