/* The music under the calls: the envelope a mixer follows, and the ramps
 * the game asks of the music's voice as calls come and go. */
#include <gtest/gtest.h>
#include <math.h>
#include "frostwell.h"

TEST(MusicDuck, GainDipsUnderACallAndComesBackSmoothly)
{
    const long call_ms = 800;
    struct CASE {
        long ms;
        double gain;
    } cases[] = {
        {-5, 1.0},                            /* before the call */
        {0, 1.0},                             /* the dip starts with it */
        {MUSIC_DUCK_ATTACK_MS / 2, 0.75},     /* half way down */
        {MUSIC_DUCK_ATTACK_MS, 0.5},          /* down 6 dB */
        {call_ms - 1, 0.5},                   /* held under the whole call */
        {call_ms + MUSIC_DUCK_RELEASE_MS / 4, 0.625},
        {call_ms + MUSIC_DUCK_RELEASE_MS, 1.0}, /* back */
        {call_ms + 10000, 1.0},
    };
    for (const CASE &c : cases)
        EXPECT_DOUBLE_EQ(music_duck_gain(c.ms, call_ms), c.gain) << c.ms << " ms";
    /* No step anywhere: a click would be heard. */
    for (long ms = 1; ms < call_ms + MUSIC_DUCK_RELEASE_MS + 10; ms++)
        EXPECT_LT(fabs(music_duck_gain(ms, call_ms) - music_duck_gain(ms - 1, call_ms)), 0.02) << ms;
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
