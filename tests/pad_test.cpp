#include <gtest/gtest.h>
#include "frostwell.h"

static PAD_READING reading(uint32_t buttons, int32_t x, int32_t y, int32_t pads = 1)
{
    PAD_READING r;
    r.buttons = buttons;
    r.stick_x = x;
    r.stick_y = y;
    r.pads = pads;
    return r;
}

static const uint32_t UP = PAD_BIT(PAD_DPAD_UP), DOWN = PAD_BIT(PAD_DPAD_DOWN);
static const uint32_t LEFT = PAD_BIT(PAD_DPAD_LEFT), RIGHT = PAD_BIT(PAD_DPAD_RIGHT);

/* One stick travelling through its zones: a direction is taken past the
 * press zone and kept until the stick is back inside the release zone. */
TEST(PadStick, DeadZoneWithHysteresis)
{
    const struct {
        int32_t x, y;
        uint32_t held;
    } steps[] = {
        {0, 0, 0},
        {PAD_STICK_RELEASE + 1000, 0, 0},      /* between the zones from rest: nothing */
        {PAD_STICK_PRESS - 1, 0, 0},
        {PAD_STICK_PRESS, 0, RIGHT},
        {PAD_STICK_RELEASE + 1000, 0, RIGHT},  /* back between the zones: still held */
        {PAD_STICK_RELEASE, 0, RIGHT},
        {PAD_STICK_RELEASE - 1, 0, 0},
        {-32768, -32768, LEFT | UP},
        {-PAD_STICK_RELEASE, -PAD_STICK_RELEASE + 1, LEFT},
        {-PAD_STICK_RELEASE - 1, PAD_STICK_PRESS, LEFT | DOWN},
        {-PAD_STICK_RELEASE + 1, PAD_STICK_PRESS, DOWN},
        {32767, 32767, RIGHT | DOWN},
        {-32767, 0, LEFT},                     /* straight across: right let go at once */
    };
    PAD_STATE pad = {};
    for (const auto &s : steps) {
        PAD_READING r = reading(0, s.x, s.y);
        update_pad(&pad, &r);
        EXPECT_EQ(pad.held, s.held) << "stick at " << s.x << "," << s.y;
    }
}

TEST(PadStick, DpadAndStickAddUp)
{
    PAD_STATE pad = {};
    PAD_READING r = reading(UP | PAD_BIT(PAD_A), 32767, 0);
    update_pad(&pad, &r);
    EXPECT_EQ(pad.held, UP | RIGHT | PAD_BIT(PAD_A));
}

TEST(PadInputBits, ButtonsByWhatIsGoingOn)
{
    const struct {
        uint32_t held;
        int playing, bound;
        uint8_t bits;
    } cases[] = {
        {UP, 0, 0, INPUT_UP},
        {DOWN | LEFT, 1, 0, INPUT_DOWN | INPUT_LEFT},
        {RIGHT, 1, 0, INPUT_RIGHT},
        {PAD_BIT(PAD_A), 0, 0, INPUT_JUMP},
        {PAD_BIT(PAD_X), 1, 0, INPUT_JUMP},
        {PAD_BIT(PAD_Y), 1, 0, INPUT_JUMP},
        /* B goes back in menus, so only a game takes it as a jump. */
        {PAD_BIT(PAD_B), 0, 0, 0},
        {PAD_BIT(PAD_B), 1, 0, INPUT_JUMP},
        /* Start chooses in menus; in a game it pauses, not a bit. */
        {PAD_BIT(PAD_START), 0, 0, INPUT_SELECT},
        {PAD_BIT(PAD_START), 1, 0, 0},
        {PAD_BIT(PAD_BACK) | PAD_BIT(PAD_GUIDE), 1, 0, 0},
        /* A bound shoulder button jumps; unbound it does nothing. */
        {PAD_BIT(PAD_LEFT_SHOULDER), 1, 0, 0},
        {PAD_BIT(PAD_LEFT_SHOULDER), 1, PAD_LEFT_SHOULDER + 1, INPUT_JUMP},
        {PAD_BIT(PAD_RIGHT_SHOULDER), 0, PAD_LEFT_SHOULDER + 1, 0},
        /* A binding from a damaged file picks no button outside the pad. */
        {0xFFFFFFFFu & ~(UP | DOWN | LEFT | RIGHT | PAD_BIT(PAD_A) | PAD_BIT(PAD_X) | PAD_BIT(PAD_Y) |
                         PAD_BIT(PAD_B) | PAD_BIT(PAD_START)),
         1, 40, 0},
    };
    for (const auto &c : cases) {
        PAD_STATE pad = {};
        pad.held = c.held;
        pad.playing = c.playing;
        EXPECT_EQ(pad_input_bits(&pad, c.bound), c.bits)
            << "held " << std::hex << c.held << " playing " << c.playing << " bound " << c.bound;
    }
}

/* Pulling a pad out lets go of everything it held and is reported once. */
TEST(PadPlugging, UnplugReleasesAndIsReportedOnce)
{
    PAD_STATE pad = {};
    PAD_READING held = reading(PAD_BIT(PAD_A), 32767, 0, 1);
    update_pad(&pad, &held);
    EXPECT_NE(pad.held, 0u);
    EXPECT_EQ(pad.unplugged, 0);

    PAD_READING gone = reading(0, 0, 0, 0);
    update_pad(&pad, &gone);
    EXPECT_EQ(pad.held, 0u);
    EXPECT_EQ(pad.stick, 0u);
    EXPECT_EQ(pad.unplugged, 1);

    game_pad = pad;
    EXPECT_EQ(pad_unplugged(), 1);
    EXPECT_EQ(pad_unplugged(), 0);

    /* One of two pads going also counts; plugging one in does not. */
    PAD_READING two = reading(0, 0, 0, 2), one = reading(0, 0, 0, 1);
    update_pad(&pad, &two);
    pad.unplugged = 0;
    update_pad(&pad, &one);
    EXPECT_EQ(pad.unplugged, 1);
    pad.unplugged = 0;
    update_pad(&pad, &two);
    EXPECT_EQ(pad.unplugged, 0);
    game_pad = PAD_STATE{};
}
