/* frostwell-replay render: every frame of its GIF and its PNG is the
 * picture the game shows at that pass of the replay, read back with
 * independent decoders. */
#include <gtest/gtest.h>
#include <glob.h>
#include <gif_lib.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <string>
#include <vector>
#include "tests/command_output.h"
#include "tests/demo_watch_fixture.h"

// The tool is run from the game folder that the build names, not from the PATH.
static const std::string TOOL = FROSTWELL_GAME_DIR "/frostwell-replay";

typedef std::vector<unsigned char> RGB_PICTURE; /* r, g, b per pixel */

static std::string temporary(const char *name)
{
    // The process id in the name keeps test runs that happen at the same time from sharing files.
    return "/tmp/frostwell_render_" + std::to_string(getpid()) + "_" + name;
}

static int run_tool(const std::string &args, std::string *errors = nullptr)
{
    std::string error_file = temporary("errors.txt");
    int status = -1;
    // Standard output is thrown away and standard error goes to a file, which is read back only
    // when the caller asks for it.
    command_output(TOOL + " " + args + " >/dev/null 2>" + error_file, &status);
    if (errors) {
        int ignored;
        *errors = command_output("cat " + error_file, &ignored);
    }
    remove(error_file.c_str());
    // Returns the exit code, or -1 when the tool was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/* The whole canvas after each frame, and each frame's delay. */
struct ANIMATION {
    // Width and height are the GIF's logical screen; every entry in frames is a whole canvas of
    // width * height * 3 bytes.
    int width = 0, height = 0;
    bool loops = false;
    std::vector<RGB_PICTURE> frames;
    std::vector<int> delays;
};

static bool decode_gif(const std::string &path, ANIMATION *a)
{
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK)
        return false;
    a->width = gif->SWidth;
    a->height = gif->SHeight;
    // One canvas lasts across all frames and each image is painted over the last one, which
    // matches the do-not-dispose mode checked below.
    RGB_PICTURE canvas((size_t)a->width * a->height * 3, 0);
    for (int i = 0; i < gif->ImageCount; i++) {
        const SavedImage *image = &gif->SavedImages[i];
        for (int e = 0; e < image->ExtensionBlockCount; e++) {
            const ExtensionBlock *b = &image->ExtensionBlocks[e];
            // A NETSCAPE2.0 application block followed by a sub-block with loop count 0 in bytes 1
            // and 2 means the animation loops forever.
            if (b->Function == APPLICATION_EXT_FUNC_CODE && b->ByteCount == 11 &&
                memcmp(b->Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image->ExtensionBlockCount &&
                image->ExtensionBlocks[e + 1].Bytes[1] == 0 && image->ExtensionBlocks[e + 1].Bytes[2] == 0)
                a->loops = true;
        }
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        a->delays.push_back(control.DelayTime);
        const GifImageDesc *d = &image->ImageDesc;
        // An image's local colour map takes priority over the file's global map.
        const ColorMapObject *map = d->ColorMap ? d->ColorMap : gif->SColorMap;
        for (int y = 0; y < d->Height; y++) {
            for (int x = 0; x < d->Width; x++) {
                const GifColorType *c = &map->Colors[image->RasterBits[y * d->Width + x]];
                // Each image is placed at its Left and Top offset within the canvas, with 3 bytes
                // per pixel.
                unsigned char *out = &canvas[((size_t)(d->Top + y) * a->width + d->Left + x) * 3];
                out[0] = c->Red;
                out[1] = c->Green;
                out[2] = c->Blue;
            }
        }
        a->frames.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return true;
}

static bool decode_png(const std::string &path, RGB_PICTURE *picture, int *width, int *height)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format is set after the header is read, so libpng converts any PNG to 8-bit RGB;
    // PNG_IMAGE_SIZE is then width * height * 3.
    image.format = PNG_FORMAT_RGB;
    picture->resize(PNG_IMAGE_SIZE(image));
    *width = (int)image.width;
    *height = (int)image.height;
    // A row stride of 0 means rows are packed tightly, matching the buffer size above.
    return png_image_finish_read(&image, NULL, picture->data(), 0, NULL) != 0;
}

class RenderTest : public DemoWatchTest {
protected:
    /* The game's picture at `pass`. */
    RGB_PICTURE game_picture(long pass)
    {
        // The watch only moves forward, so within one test the passes asked for must not decrease;
        // an earlier pass returns the current picture.
        while (watched.pass < pass)
            watch_pass(&watched);
        RGB_PICTURE rgb;
        for (int y = 0; y < 480; y++) {
            for (int x = 0; x < 640; x++) {
                // Palette entries are 6-bit values, so _rgb_scale_6 turns them into 0..255 to
                // compare with the decoders' 8-bit RGB.
                const RGB *c = &watched.palette[watched.shown->line[y][x]];
                rgb.push_back((unsigned char)_rgb_scale_6[c->r]);
                rgb.push_back((unsigned char)_rgb_scale_6[c->g]);
                rgb.push_back((unsigned char)_rgb_scale_6[c->b]);
            }
        }
        return rgb;
    }

    bool colours_cycled()
    {
        // The palette counts as cycled when the watched palette differs anywhere from the
        // character's own palette.
        return memcmp(watched.palette, active_character.palette, sizeof(PALETTE)) != 0;
    }
};

/* Windows of the demo with what is hardest to get right: its best
 * combo (praise, stars, cycled colours) and the shaken picture after
 * the splat, at both frame rates and sizes. */
TEST_F(RenderTest, GifFramesAreTheGamesPictures)
{
    // There are 50 passes per second: the first window starts at pass 75 * 50 = 3750 and, at the
    // default 25 fps, takes every second pass with a delay of 4 hundredths; at 50 fps, 92.04 s is
    // pass 4602, with a step of 1 and a delay of 2.
    struct {
        const char *options;
        long first_pass;
        int step;
        int delay;
    } cases[] = {
        {"--from 75 --to 77", 75 * 50, 2, 4},
        {"--from 92.04 --to 92.5 --fps 50", 4602, 1, 2},
    };
    std::string out = temporary("window.gif");
    int shaken = 0, cycled = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options);
        ASSERT_EQ(run_tool("render " + DEMO + " --out " + out +
                           " --character bramko --eye-candy lots --quiet " + c.options),
                  0);
        ANIMATION a;
        ASSERT_TRUE(decode_gif(out, &a));
        EXPECT_TRUE(a.loops);
        EXPECT_EQ(a.width, 640);
        EXPECT_EQ(a.height, 480);
        ASSERT_GE(a.frames.size(), 20u);
        for (size_t k = 0; k < a.frames.size(); k++) {
            EXPECT_EQ(a.delays[k], c.delay);
            // Frame k is the picture at pass first_pass + k * step; for example, frame 3 of the
            // first window is pass 3750 + 6 = 3756.
            ASSERT_TRUE(a.frames[k] == game_picture(c.first_pass + (long)k * c.step))
                << "frame " << k;
            // game_picture has just moved the watch to that pass, so shake and palette are read at
            // the same moment as the frame.
            shaken += the_player()->shake != 0;
            cycled += colours_cycled();
        }
    }
    remove(out.c_str());
    /* The windows did hold a shaken picture and cycled colours. */
    EXPECT_GT(shaken, 0);
    EXPECT_GT(cycled, 0);
}

TEST_F(RenderTest, PngIsTheGamesPictureAtThatMoment)
{
    struct {
        const char *at;
        long pass;
    } cases[] = {{"0", 0}, {"76.5", 3825}, {"92.1", 4605}};
    std::string out = temporary("still.png");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        ASSERT_EQ(run_tool("render " + DEMO + " --out " + out + " --character bramko " +
                           "--eye-candy lots --at " + c.at),
                  0);
        RGB_PICTURE picture;
        int width = 0, height = 0;
        ASSERT_TRUE(decode_png(out, &picture, &width, &height));
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
        EXPECT_TRUE(picture == game_picture(c.pass));
    }
    remove(out.c_str());
}

/* What a browser-grade decoder makes of ten seconds. */
TEST(Render, TenSecondsAre250FramesAtFourHundredths)
{
    std::string out = temporary("ten.gif");
    // 10 to 20 s at 25 fps gives 250 frames, and %T prints each frame's delay as ImageMagick reads
    // it.
    ASSERT_EQ(run_tool("render " + DEMO + " --out " + out + " --from 10 --to 20 --quiet"), 0);
    int status = -1;
    std::string frames = command_output("identify -format '%w %h %T\\n' " + out, &status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string expected;
    for (int i = 0; i < 250; i++)
        expected += "640 480 4\n";
    EXPECT_EQ(frames, expected);
    remove(out.c_str());
}

/* The output and any unfinished file beside it. */
static std::vector<std::string> files_starting(const std::string &path)
{
    std::vector<std::string> found;
    glob_t g;
    // The pattern matches the output itself and any file whose name starts with it, such as an
    // unfinished part file; glob returns nonzero when nothing matches.
    if (glob((path + "*").c_str(), 0, NULL, &g) == 0)
        found.assign(g.gl_pathv, g.gl_pathv + g.gl_pathc);
    globfree(&g);
    return found;
}

/* Bad input: exit 2, one line saying what is wrong, and no file. */
TEST(Render, BadInputWritesNothing)
{
    std::string out = temporary("bad.gif"), png = temporary("bad.png"), mp4 = temporary("bad.mp4");
    std::string damaged = temporary("damaged.fwz");
    FILE *f = fopen(damaged.c_str(), "wb");
    // The file is a text line padded with 120 dots, which the tool must reject as having the wrong
    // magic.
    fputs(("FWZ002 not this game's replay" + std::string(120, '.')).c_str(), f);
    fclose(f);
    struct {
        std::string args, says;
    } cases[] = {
        {"render /nonexistent.fwz --out " + out, "cannot be opened"},
        {"render " + damaged + " --out " + out, "wrong magic"},
        {"render " + DEMO + " --out " + out + " --fps 30", "--fps must be 25 or 50"},
        {"render " + DEMO + " --out " + out + " --eye-candy heaps", "--eye-candy must be"},
        {"render " + DEMO + " --out " + temporary("bad.bmp"), "--out must end in .mp4, .webm, .gif or .png"},
        {"render " + DEMO + " --out " + png, "--at"},
        {"render " + DEMO + " --out " + png + " --at 5000", "after the end of the game"},
        {"render " + DEMO + " --out " + png + " --at soon", "--at must be seconds"},
        {"render " + DEMO + " --out " + out + " --from 5000", "after the end of the game"},
        {"render " + DEMO + " --out " + out + " --from end", "--from must be seconds"},
        {"render " + DEMO + " --out " + out + " --from 20 --to 10", "--to must come after --from"},
        {"render " + DEMO + " --out " + out + " --character nobody", "no character of that name"},
        {"render " + DEMO + " --out " + out + " --scale 2", "--scale and --mute are for a video"},
        {"render " + DEMO + " --out " + png + " --at 3 --mute", "--scale and --mute are for a video"},
        {"render " + DEMO + " --out " + mp4 + " --scale 5", "--scale must be 1, 2, 3 or 4"},
        {"render " + DEMO + " --out " + mp4 + " --scale 0", "--scale must be 1, 2, 3 or 4"},
    };
    for (const auto &c : cases) {
        std::string errors;
        EXPECT_EQ(run_tool(c.args, &errors), 2) << c.args;
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.args << ": " << errors;
        // Exactly one newline means the message is a single line and not the usage text.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.args << ": " << errors;
        for (const std::string &name : {out, png, mp4})
            EXPECT_TRUE(files_starting(name).empty()) << c.args << " left " << files_starting(name)[0];
    }
    remove(damaged.c_str());
}

/* An output that cannot be written is refused before the rendering,
 * with the reason. */
TEST(Render, UnwritableOutputSaysWhy)
{
    struct {
        std::string out, says;
    } cases[] = {
        {"/nonexistent/climb.mp4", "cannot write /nonexistent/climb.mp4: No such file or directory"},
        {"/etc/passwd/climb.gif", "cannot write /etc/passwd/climb.gif: Not a directory"},
    };
    for (const auto &c : cases) {
        std::string errors;
        // An output that cannot be written exits with 1, not the 2 used for bad arguments, and the
        // message ends with the system's error text for that path.
        EXPECT_EQ(run_tool("render " + DEMO + " --out " + c.out + " --from 0 --to end", &errors), 1);
        EXPECT_EQ(errors, "frostwell-replay: " + c.says + "\n");
    }
}

/* A render stopped by a signal leaves nothing; one whose signal was
 * ignored when it started (nohup) carries on to the end. */
TEST(Render, SignalsEndTheRenderOrAreIgnoredAsAtStart)
{
    // A render stopped by a signal exits with 128 plus the signal number: TERM 15 gives 143, INT 2
    // gives 130, QUIT 3 gives 131 and HUP 1 gives 129; under nohup, HUP is ignored and the render
    // ends with 0.
    struct {
        const char *start, *signal, *said;
        bool finished;
    } cases[] = {
        {"", "TERM", "exit=143", false},
        {"", "INT", "exit=130", false},
        {"", "QUIT", "exit=131", false},
        {"", "HUP", "exit=129", false},
        {"nohup ", "HUP", "exit=0", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + c.signal);
        std::string out = temporary("stopped.gif");
        int status = -1;
        /* Job control on, so that the shell does not ignore SIGINT and
         * SIGQUIT in the render it starts. */
        std::string said = command_output(
            "bash -c 'set -m; " + std::string(c.start) + TOOL + " render " + DEMO + " --out " + out +
                " --from 0 --to end --quiet >/dev/null 2>&1 & for i in $(seq 600); do "
                "ls " + out + ".*.part >/dev/null 2>&1 && break; sleep 0.05; done; "
                "kill -" + c.signal + " $!; wait $!; echo exit=$?'",
            &status);
        EXPECT_EQ(said, std::string(c.said) + "\n");
        std::vector<std::string> left = files_starting(out);
        // A stopped render leaves neither the output nor a part file; a finished render leaves
        // only the output.
        EXPECT_EQ(left.size(), c.finished ? 1u : 0u);
        if (c.finished) {
            EXPECT_EQ(left[0], out);
        }
        remove(out.c_str());
    }
}

/* Two renders to one file at once each write their own unfinished file;
 * the one that ends last leaves a whole GIF of its window. */
TEST(Render, TwoRendersToOneFileDoNotMix)
{
    std::string out = temporary("both.gif");
    int status = -1;
    // 10 to 16 s at 25 fps and 30 to 33 s at 50 fps each give 150 frames, with delays of 4 and 2.
    command_output("(" + TOOL + " render " + DEMO + " --out " + out + " --from 10 --to 16 --quiet & " +
                       TOOL + " render " + DEMO + " --out " + out + " --from 30 --to 33 --fps 50 --quiet & wait) >/dev/null",
                   &status);
    std::string frames = command_output("identify -format '%T\\n' " + out + " | sort | uniq -c", &status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A single line from uniq -c means every frame comes from one of the renders, with no frames
    // from the other mixed in.
    EXPECT_TRUE(frames == "    150 4\n" || frames == "    150 2\n") << frames;
    EXPECT_EQ(files_starting(out).size(), 1u);
    remove(out.c_str());
}

/* A replay whose header claims another game than it plays (here cut
 * short) still renders, with a warning that gives both figures. */
TEST(Render, ReplayThatPlaysAnotherGameIsWarnedAbout)
{
    std::string cut = temporary("cut.fwz"), out = temporary("cut.png");
    int status = -1;
    // The first 600 bytes of the demo form a replay whose header still describes the whole game.
    command_output("head -c 600 " + DEMO + " >" + cut, &status);
    std::string errors;
    EXPECT_EQ(run_tool("render " + cut + " --out " + out + " --at 1", &errors), 0);
    EXPECT_NE(errors.find("the replay says score "), std::string::npos) << errors;
    EXPECT_NE(errors.find("but plays a game of score "), std::string::npos) << errors;
    // The same call on the full demo must leave standard error empty, so the warning appears only
    // for the cut replay.
    EXPECT_EQ(run_tool("render " + DEMO + " --out " + out + " --at 1", &errors), 0);
    EXPECT_EQ(errors, "");
    remove(cut.c_str());
    remove(out.c_str());
}

/* The last frame can be asked for as an animation's end can; the
 * render leaves the game folder's log alone. */
TEST(Render, StillAtTheEndAndNoLogLines)
{
    std::string log = FROSTWELL_GAME_DIR "/log.txt", gif = temporary("end.gif"), png = temporary("end.png");
    int status = -1;
    std::string log_before = command_output("cat " + log + " 2>/dev/null", &status);
    std::string animation = command_output(TOOL + " render " + DEMO + " --out " + gif + " --from 93 --to end", &status);
    size_t to = animation.find(" s to ");
    ASSERT_NE(to, std::string::npos) << animation;
    // The summary holds " s to <end> s,"; the 6 characters of " s to " are skipped and the time is
    // read up to " s,".
    std::string end = animation.substr(to + 6, animation.find(" s,") - to - 6);
    std::string still = command_output(TOOL + " render " + DEMO + " --out " + png + " --at end", &status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // --at end must name the same time that --to end reached.
    EXPECT_EQ(still, "rendered " + png + ": the frame at " + end + " s\n");
    EXPECT_EQ(command_output("cat " + log + " 2>/dev/null", &status), log_before);
    remove(gif.c_str());
    remove(png.c_str());
}

/* Asked for, the usage goes to standard output with exit 0; wrong use
 * still gets it on standard error with exit 2. */
TEST(Render, HelpIsAnAnswer)
{
    // Every form of asking for help, including the one for each subcommand, must print the usage
    // that starts the output and mentions --mute.
    for (const char *args : {"--help", "render --help", "verify --help", "-h"}) {
        int status = -1;
        std::string said = command_output(TOOL + " " + args + " 2>/dev/null", &status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << args;
        EXPECT_EQ(said.find("usage: frostwell-replay"), 0u) << args;
        EXPECT_NE(said.find("--mute"), std::string::npos) << args;
    }
    std::string errors;
    // A bare render with no arguments is wrong use, so it gets exit 2 and the usage on standard
    // error.
    EXPECT_EQ(run_tool("render", &errors), 2);
    EXPECT_EQ(errors.find("usage: frostwell-replay"), 0u);
}
