/* The picture's size and place on the display, the scaling itself, and
 * the switches between window sizes and full screen, with a stand-in for
 * the platform's mode setting. */
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <tuple>
#include <vector>
#include "draw/display.h"
#include "scratch_dir.h"

// Formats a layout as "WxH Sx at (x, y)", so each expectation below compares all five fields in
// one string and a failure prints the whole layout. Five ints fit easily in 80 characters.
static std::string describe(const DISPLAY_LAYOUT &l)
{
    char text[80];
    snprintf(text, sizeof text, "%dx%d %dx at (%d, %d)", l.width, l.height, l.scale, l.x, l.y);
    return text;
}

// A window is 640x480 times the scale and always sits at (0, 0). With 0 (Auto), the scale is the
// largest that fits 90 % of the desktop; a chosen scale is kept only if it fits too. On 1920x1080,
// 90 % is 1728x972, so 2x (1280x960) fits and 3x (1920x1440) does not. When the desktop is 0x0,
// Auto gives 1x and a chosen scale is taken as asked.
TEST(DisplayLayout, WindowIsTheLargestScaleInNinetyPercentOfTheDesktopOrTheOneChosenIfSmaller)
{
    // wanted is the Window Size setting, with 0 meaning Auto; layout is the expected describe()
    // text.
    struct {
        int wanted, desktop_w, desktop_h;
        const char *layout;
    } cases[] = {
        {0, 1920, 1080, "1280x960 2x at (0, 0)"},
        {1, 1920, 1080, "640x480 1x at (0, 0)"},
        {2, 1920, 1080, "1280x960 2x at (0, 0)"},
        {3, 1920, 1080, "1280x960 2x at (0, 0)"},  /* 1440 lines do not fit */
        {8, 1920, 1080, "1280x960 2x at (0, 0)"},
        {0, 2560, 1440, "1280x960 2x at (0, 0)"},  /* 3x needs 1440 of 1296 */
        {0, 3840, 2160, "2560x1920 4x at (0, 0)"},
        {3, 3840, 2160, "1920x1440 3x at (0, 0)"},
        {0, 1024, 768, "640x480 1x at (0, 0)"},
        {2, 1024, 768, "640x480 1x at (0, 0)"},
        {0, 1422, 1067, "640x480 1x at (0, 0)"},   /* 90 % is 1279 wide: 2x is 1280 */
        {0, 1423, 1067, "1280x960 2x at (0, 0)"},
        {0, 800, 600, "640x480 1x at (0, 0)"},     /* too small for even 1x: 1x all the same */
        {0, 0, 0, "640x480 1x at (0, 0)"},         /* desktop not known */
        {3, 0, 0, "1920x1440 3x at (0, 0)"},
    };
    // Each case pairs a setting and a desktop with the expected layout.
    for (auto c : cases)
        EXPECT_EQ(describe(window_layout(c.wanted, c.desktop_w, c.desktop_h)), c.layout)
            << "scale " << c.wanted << " on " << c.desktop_w << "x" << c.desktop_h;
}

// Full screen always covers the whole desktop. The scale is the largest whose picture fits the
// full desktop, with no 90 % margin, and the picture is centred. On 1920x1080, 2x is 1280x960 at
// ((1920-1280)/2, (1080-960)/2) = (320, 60). On 1279x960, 2x lacks one column, so 1x sits at
// (639/2, 240) = (319, 240). A desktop smaller than 640x480, or an unknown one, gives 640x480 at
// 1x.
TEST(DisplayLayout, FullScreenIsTheDesktopWithTheLargestScaleCentred)
{
    // desktop_w and desktop_h give the desktop size; layout is the expected describe() text.
    struct {
        int desktop_w, desktop_h;
        const char *layout;
    } cases[] = {
        {1920, 1080, "1920x1080 2x at (320, 60)"},
        {2560, 1440, "2560x1440 3x at (320, 0)"},
        {3840, 2160, "3840x2160 4x at (640, 120)"},
        {1280, 960, "1280x960 2x at (0, 0)"},
        {1279, 960, "1279x960 1x at (319, 240)"},
        {1024, 768, "1024x768 1x at (192, 144)"},
        {640, 480, "640x480 1x at (0, 0)"},
        {600, 480, "640x480 1x at (0, 0)"},
        {0, 0, "640x480 1x at (0, 0)"},
    };
    for (auto c : cases)
        EXPECT_EQ(describe(fullscreen_layout(c.desktop_w, c.desktop_h)), c.layout)
            << c.desktop_w << "x" << c.desktop_h;
}

/* Every picture pixel becomes a square of its colour at the layout's
 * place, the border is left alone, and the direct line writer draws what
 * the library's stretch_blit draws. */
TEST(ScalePicture, EveryPixelBecomesASquareInPlaceAndTheBorderIsKept)
{
    // Every pixel gets a colour from 1 to 251, never 0. A non-zero pixel outside the scaled
    // picture therefore means the border was drawn over, and the x and y pattern shows a misplaced
    // square.
    BITMAP *picture = create_bitmap(640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            putpixel(picture, x, y, (x * 7 + y * 13) % 251 + 1);
    // These layouts cover centred 2x and 4x, a 3x window at the origin, and a centred 1x picture
    // with an odd offset.
    for (DISPLAY_LAYOUT l : {fullscreen_layout(1920, 1080), fullscreen_layout(3840, 2160),
                             window_layout(3, 3840, 2160), fullscreen_layout(1024, 768)}) {
        SCOPED_TRACE(describe(l));
        // Both targets are cleared to 0, so the border of each starts as colour 0.
        BITMAP *shown = create_bitmap(l.width, l.height);
        BITMAP *stretched = create_bitmap(l.width, l.height);
        clear_to_color(shown, 0);
        clear_to_color(stretched, 0);
        // scale_picture draws the picture; stretch_blit then draws the reference into the same
        // rectangle, at (l.x, l.y) with a size of 640*scale by 480*scale.
        scale_picture(picture, shown, &l);
        stretch_blit(picture, stretched, 0, 0, 640, 480, l.x, l.y, 640 * l.scale, 480 * l.scale);
        int wrong = 0, border = 0;
        for (int y = 0; y < l.height; y++) {
            // Counts each line whose first l.width bytes differ from the reference.
            wrong += memcmp(shown->line[y], stretched->line[y], (size_t)l.width) != 0;
            for (int x = 0; x < l.width; x++) {
                // Inside means within the scaled picture's rectangle; every other pixel is border
                // and must still be 0.
                int inside = x >= l.x && x < l.x + 640 * l.scale && y >= l.y && y < l.y + 480 * l.scale;
                if (!inside)
                    border += getpixel(shown, x, y) != 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "lines that differ from stretch_blit";
        EXPECT_EQ(border, 0) << "border pixels drawn over";
        int s = l.scale;
        // The first and last pixels and one inner pixel are checked square by square. k walks the
        // s*s cells of a square: k % s is the column and k / s the row. For s = 2, k = 0..3 gives
        // (0,0), (1,0), (0,1), (1,1).
        for (auto p : {std::make_pair(0, 0), std::make_pair(639, 479), std::make_pair(321, 17)})
            for (int k = 0; k < s * s; k++)
                EXPECT_EQ(getpixel(shown, l.x + p.first * s + k % s, l.y + p.second * s + k / s),
                          getpixel(picture, p.first, p.second));
        destroy_bitmap(shown);
        destroy_bitmap(stretched);
    }
    destroy_bitmap(picture);
}

/* A stand-in for the platform's mode setting that records each call and
 * answers from a script: full screen works or not, and windows work up to
 * a width. */
typedef std::tuple<int, int, int> MODE_CALL;
// Each set-mode call is recorded in order as (windowed, width, height).
static std::vector<MODE_CALL> mode_calls;
// fullscreen_works is the script's answer to every full-screen request.
static bool fullscreen_works;
// widest_window is the widest window the script accepts.
static int widest_window;

// Returns 0 when the script accepts the mode and -1 when it does not. For example, with
// widest_window 640 a 1280x960 window fails and a 640x480 one works.
static int scripted_set_mode(int windowed, int width, int height)
{
    mode_calls.push_back(MODE_CALL{windowed, width, height});
    return (windowed ? width <= widest_window : fullscreen_works) ? 0 : -1;
}

// SetUp saves the globals these tests change: config, windowed_now, display_state and
// window_scale_choice.index. TearDown puts them back, so one test's display state never leaks into
// another. SetUp also starts a fresh log, so log_lines() shows only the lines the test caused.
class DisplayMode : public ScratchDir {
protected:
    CONFIG old_config;
    int old_windowed;
    DISPLAY_STATE old_display;
    int old_choice;
    void SetUp() override
    {
        ScratchDir::SetUp();
        old_config = config;
        old_windowed = windowed_now;
        old_display = display_state;
        old_choice = window_scale_choice.index;
        create_log();
        mode_calls.clear();
    }
    void TearDown() override
    {
        config = old_config;
        windowed_now = old_windowed;
        display_state = old_display;
        window_scale_choice.index = old_choice;
        ScratchDir::TearDown();
    }
    /* The display as it was opened: window or full screen in the layout
     * the settings asked for. */
    void settle(int windowed, int desktop_w, int desktop_h)
    {
        display_state.desktop_width = desktop_w;
        display_state.desktop_height = desktop_h;
        windowed_now = windowed;
        display_state.layout = wanted_layout(windowed);
        display_state.window_scale_in_use = config.window_scale;
    }
};

TEST_F(DisplayMode, SwitchesOnlyWhenTheSettingDiffersAndFallsBackWhenTheNewModeFails)
{
    // This width is large enough that any window request succeeds.
    const int ANY = 100000;
    struct CASE {
        int windowed_now, fullscreen;
        int widest_window;
        bool fullscreen_works;
        std::vector<int> calls;
        int result, windowed_after, fullscreen_after;
        std::vector<std::string> log;
    } cases[] = {
        {1, 0, ANY, true, {}, 0, 1, 0, {}},
        {0, -1, ANY, true, {}, 0, 0, -1, {}},
        {1, -1, ANY, true, {0}, 0, 0, -1, {"Switching to fullscreen (640x480)"}},
        {1, 1, ANY, true, {0}, 0, 0, 1, {"Switching to fullscreen (640x480)"}},
        {0, 0, ANY, true, {1}, 0, 1, 0, {"Switching to window (640x480)"}},
        {1, -1, ANY, false, {0, 1}, 0, 1, 0,
         {"Switching to fullscreen (640x480)", " *** failed", "Switching to window (640x480)"}},
        {0, 0, 0, true, {1, 0}, 0, 0, -1,
         {"Switching to window (640x480)", " *** failed", "Switching to fullscreen (640x480)"}},
        {0, 0, 0, false, {1, 0}, -1, 0, -1,
         {"Switching to window (640x480)", " *** failed", "Switching to fullscreen (640x480)",
          " *** failed"}},
    };
    // config.fullscreen 0 asks for a window and any non-zero value asks for full screen. calls
    // lists the windowed flag of each set-mode call. When the new mode fails, the old mode is set
    // again and config.fullscreen follows it: a failed window leaves -1, not the 1 a case may have
    // started with. Only when both modes fail is the result -1.
    for (const CASE &c : cases) {
        create_log();
        mode_calls.clear();
        // Auto scale on an unknown desktop makes every window 640x480, which is the size the log
        // lines show.
        config.window_scale = 0;
        display_state.scale_for_run = 0;
        // A desktop of 0x0 means its size is unknown.
        settle(c.windowed_now, 0, 0);
        config.fullscreen = c.fullscreen;
        widest_window = c.widest_window;
        fullscreen_works = c.fullscreen_works;
        // The outcome of the switch is checked through the return value, the calls made, the mode
        // afterwards, the setting and the log.
        EXPECT_EQ(apply_display_mode(scripted_set_mode), c.result);
        std::vector<int> windowed_calls;
        for (const MODE_CALL &m : mode_calls)
            windowed_calls.push_back(std::get<0>(m));
        EXPECT_EQ(windowed_calls, c.calls);
        EXPECT_EQ(windowed_now, c.windowed_after);
        EXPECT_EQ(config.fullscreen, c.fullscreen_after);
        EXPECT_EQ(log_lines(), c.log);
        /* The next frame leaves a settled display alone. */
        if (c.result == 0) {
            mode_calls.clear();
            // A repeated apply must see the state it just set as settled.
            EXPECT_EQ(apply_display_mode(scripted_set_mode), 0);
            EXPECT_TRUE(mode_calls.empty());
        }
    }
}

/* On a 1920x1080 desktop, from a window opened at the setting `from`. */
TEST_F(DisplayMode, WindowSizeResizesTheWindowAndASizeThatFailsGoesBack)
{
    // On this desktop, Auto gives 2x. That is why "2x to Auto" makes no call, and why 4x, which
    // does not fit, keeps a 2x window that is already open while the 4x setting stays. When a
    // window fails, the setting and the menu choice return to the old scale. Full screen ignores
    // the Window Size setting.
    struct CASE {
        const char *what;
        int windowed_now, from, to, widest_window;
        std::vector<MODE_CALL> calls;
        int scale_setting_after;
        const char *layout_after;
    } cases[] = {
        {"1x to 2x", 1, 1, 2, 100000, {MODE_CALL{1, 1280, 960}}, 2, "1280x960 2x at (0, 0)"},
        {"Auto to 1x", 1, 0, 1, 100000, {MODE_CALL{1, 640, 480}}, 1, "640x480 1x at (0, 0)"},
        {"2x to Auto is 2x already", 1, 2, 0, 100000, {}, 0, "1280x960 2x at (0, 0)"},
        {"4x does not fit: 2x, as before", 1, 2, 4, 100000, {}, 4, "1280x960 2x at (0, 0)"},
        {"1x to 4x gives the 2x that fits", 1, 1, 4, 100000, {MODE_CALL{1, 1280, 960}}, 4,
         "1280x960 2x at (0, 0)"},
        {"a 2x window fails: 1x again, setting back", 1, 1, 2, 640,
         (std::vector<MODE_CALL>{MODE_CALL{1, 1280, 960}, MODE_CALL{1, 640, 480}}), 1,
         "640x480 1x at (0, 0)"},
        {"full screen stays as it is", 0, 0, 1, 100000, {}, 1, "1920x1080 2x at (320, 60)"},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        mode_calls.clear();
        display_state.scale_for_run = 0;
        // The setting matches the mode: 0 for a window, -1 for full screen.
        config.fullscreen = c.windowed_now ? 0 : -1;
        // The display settles at the old scale, then only the scale setting changes, so
        // apply_display_mode sees that single difference.
        config.window_scale = c.from;
        settle(c.windowed_now, 1920, 1080);
        config.window_scale = c.to;
        // The menu's choice must move with the setting, which matters when a failed size sends
        // both back.
        window_scale_choice.index = c.to;
        widest_window = c.widest_window;
        fullscreen_works = true;
        EXPECT_EQ(apply_display_mode(scripted_set_mode), 0);
        EXPECT_EQ(mode_calls, c.calls);
        EXPECT_EQ(config.window_scale, c.scale_setting_after);
        EXPECT_EQ(window_scale_choice.index, c.scale_setting_after);
        EXPECT_EQ(describe(display_state.layout), c.layout_after);
        mode_calls.clear();
        // A second apply checks that the new layout is recorded as settled.
        EXPECT_EQ(apply_display_mode(scripted_set_mode), 0);
        EXPECT_TRUE(mode_calls.empty()) << "not settled";
    }
}

/* --windowed, --fullscreen and --scale hold for the run; the file keeps
 * the player's settings unless the player changes them in the menu. */
TEST_F(DisplayMode, CommandLineChoicesHoldForTheRunAndAreNotSaved)
{
    // Every case runs on a 3840x2160 desktop: full screen is 3840x2160, an Auto window is 4x
    // (2560x1920) and a 3x window is 1920x1440. A run choice is shown in the menu while it holds,
    // but the saved copy keeps the file's value unless the menu changed it. For example, "--scale
    // 3, then Auto" saves 0, while "--windowed --scale 1" saves the file's -1 and 2.
    struct CASE {
        const char *what;
        COMMAND_LINE line;
        int file_fullscreen, file_scale;
        int menu_fullscreen, menu_scale; /* -2: left alone */
        const char *opened, *after_menu;
        int shown_scale; /* "Window Size" once the mode is open */
        int saved_fullscreen, saved_scale;
    } cases[] = {
        {"--windowed", {DISPLAY_WINDOWED, 0, NULL}, 1, 0, -2, -2, "2560x1920", "2560x1920", 0, 1, 0},
        {"--fullscreen", {DISPLAY_FULLSCREEN, 0, NULL}, 0, 0, -2, -2, "3840x2160", "3840x2160", 0, 0, 0},
        {"--windowed, then full screen in the menu", {DISPLAY_WINDOWED, 0, NULL}, 1, 0, -1, -2,
         "2560x1920", "3840x2160", 0, -1, 0},
        {"--fullscreen, then the window in the menu", {DISPLAY_FULLSCREEN, 0, NULL}, -1, 0, 0, -2,
         "3840x2160", "2560x1920", 0, 0, 0},
        {"--scale 3", {DISPLAY_AS_SET, 3, NULL}, 0, 1, -2, -2, "1920x1440", "1920x1440", 3, 0, 1},
        {"--scale 8 falls back to 4x", {DISPLAY_AS_SET, 8, NULL}, 0, 1, -2, -2, "2560x1920",
         "2560x1920", 4, 0, 1},
        {"--scale 3, then 1x in the menu", {DISPLAY_AS_SET, 3, NULL}, 0, 0, -2, 1, "1920x1440",
         "640x480", 3, 0, 1},
        {"--scale 3, then Auto in the menu", {DISPLAY_AS_SET, 3, NULL}, 0, 2, -2, 0, "1920x1440",
         "2560x1920", 3, 0, 0},
        {"--windowed --scale 1 from full screen", {DISPLAY_WINDOWED, 1, NULL}, -1, 2, -2, -2,
         "640x480", "640x480", 1, -1, 2},
        {"--scale 2 in full screen leaves the option alone", {DISPLAY_AS_SET, 2, NULL}, -1, 3, -2, -2,
         "3840x2160", "3840x2160", 3, -1, 3},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        config.fullscreen = c.file_fullscreen;
        config.window_scale = c.file_scale;
        window_scale_choice.index = c.file_scale;
        display_state.desktop_width = 3840;
        display_state.desktop_height = 2160;
        // This step folds the command line into config, because config.fullscreen decides on the
        // next line whether the display opens as a window.
        take_run_display_choices(&c.line);
        widest_window = 100000;
        fullscreen_works = true;
        mode_calls.clear();
        ASSERT_EQ(open_display(config.fullscreen == 0, scripted_set_mode), 0);
        char size[32];
        // The first recorded call is the mode the display opened with.
        snprintf(size, sizeof size, "%dx%d", std::get<1>(mode_calls[0]), std::get<2>(mode_calls[0]));
        EXPECT_EQ(std::string(size), c.opened);
        EXPECT_EQ(window_scale_choice.index, c.shown_scale);
        EXPECT_EQ(config.window_scale, c.shown_scale);
        // A value of -2 means the menu left that setting alone; any other value stands for the
        // player's choice in the menu.
        if (c.menu_fullscreen != -2)
            config.fullscreen = c.menu_fullscreen;
        if (c.menu_scale != -2)
            config.window_scale = c.menu_scale;
        EXPECT_EQ(apply_display_mode(scripted_set_mode), 0);
        snprintf(size, sizeof size, "%dx%d", display_state.layout.width, display_state.layout.height);
        EXPECT_EQ(std::string(size), c.after_menu);
        // keep_run_choices_out works on a copy, so the running config keeps the run's choices
        // while only the saved copy is checked.
        CONFIG saved = config;
        keep_run_choices_out(&saved);
        EXPECT_EQ(saved.fullscreen, c.saved_fullscreen);
        EXPECT_EQ(saved.window_scale, c.saved_scale);
    }
}
