/* A scratch working directory for the character tests: the loaders read
 * characters/<folder>/... relative to the working directory, so each test
 * builds its own small characters/ tree in a fresh temporary directory. */
#ifndef CHARACTER_FIXTURE_H
#define CHARACTER_FIXTURE_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "frostwell.h"

struct FRAME_BOX {
    int x, y, w, h;
};

static inline void write_text(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

static inline void make_dir(const std::string &path)
{
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
}

/* A character folder with <folder>.txt holding `definition`. */
static inline void make_character(const std::string &folder, const std::string &definition)
{
    make_dir("characters/" + folder);
    write_text("characters/" + folder + "/" + folder + ".txt", definition);
}

/* A palette whose colours differ from one another, colour 0 not black. */
static inline void fixture_palette(PALETTE palette)
{
    for (int i = 0; i < 256; i++) {
        palette[i].r = (i * 7 + 5) % 64;
        palette[i].g = (i * 3 + 1) % 64;
        palette[i].b = (255 - i) % 64;
        palette[i].filler = 0;
    }
}

/* An 8-bit sheet of separator colour with the given frames on it; frame k
 * is filled with colour 32 + k, so a test can tell the frames apart. */
static inline BITMAP *make_sheet(int w, int h, const std::vector<FRAME_BOX> &boxes)
{
    BITMAP *sheet = create_bitmap_ex(8, w, h);
    clear_to_color(sheet, FRAME_SEPARATOR);
    for (size_t k = 0; k < boxes.size(); k++) {
        const FRAME_BOX &b = boxes[k];
        rectfill(sheet, b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, 32 + (int)k);
    }
    return sheet;
}

static inline void save_sheet(const std::string &path, BITMAP *sheet)
{
    PALETTE palette;
    fixture_palette(palette);
    ASSERT_EQ(save_pcx(path.c_str(), sheet, palette), 0) << path;
}

/* `frames` frames side by side with one separator column between them,
 * frame k being 4 + k wide and 10 high. */
static inline void save_standard_sheet(const std::string &path, int frames)
{
    std::vector<FRAME_BOX> boxes;
    int x = 1;
    for (int k = 0; k < frames; k++) {
        boxes.push_back({x, 1, 4 + k, 10});
        x += 4 + k + 1;
    }
    BITMAP *sheet = make_sheet(x, 12, boxes);
    save_sheet(path, sheet);
    destroy_bitmap(sheet);
}

/* A tiny 8-bit mono WAV file of `length` samples at 11025 Hz. */
static inline void save_wav(const std::string &path, int length)
{
    auto put32 = [](std::string &s, uint32_t v) {
        for (int i = 0; i < 4; i++)
            s += (char)((v >> (8 * i)) & 0xff);
    };
    auto put16 = [](std::string &s, uint16_t v) {
        s += (char)(v & 0xff);
        s += (char)(v >> 8);
    };
    std::string wav = "RIFF";
    put32(wav, 36 + length);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, 11025);
    put32(wav, 11025);
    put16(wav, 1);
    put16(wav, 8);
    wav += "data";
    put32(wav, length);
    for (int i = 0; i < length; i++)
        wav += (char)(128 + (i % 16) * 4);
    write_text(path, wav);
}

/* Builds a datafile with Allegro's `dat` tool from files added in this
 * order; each item is "TYPE file" ("PAL pal.pcx", "BMP f.pcx", "SAMP s.wav"). */
static inline void make_datafile(const std::string &path, const std::vector<std::string> &items)
{
    for (const std::string &item : items) {
        std::string type = item.substr(0, item.find(' '));
        std::string file = item.substr(item.find(' ') + 1);
        std::string command = "dat -n0 -s1 -c0 '" + path + "' -a -t " + type +
                              (type == "BMP" ? " -bpp 8 '" : " '") + file + "' >/dev/null";
        ASSERT_EQ(system(command.c_str()), 0) << command;
    }
}

/* A character datafile in folder `folder`: a palette, `frames` bitmaps
 * (frame k 3 + k wide, filled with colour 32 + k) and `sounds` samples. */
static inline void make_character_datafile(const std::string &folder, const std::string &name,
                                    int frames, int sounds)
{
    std::string base = "characters/" + folder + "/";
    PALETTE palette;
    fixture_palette(palette);
    std::vector<std::string> items;
    BITMAP *dot = create_bitmap_ex(8, 1, 1);
    save_pcx((base + "palette.pcx").c_str(), dot, palette);
    destroy_bitmap(dot);
    items.push_back("PAL " + base + "palette.pcx");
    for (int k = 0; k < frames; k++) {
        BITMAP *frame = create_bitmap_ex(8, 3 + k, 8);
        clear_to_color(frame, 32 + k);
        std::string file = base + "frame" + std::to_string(k) + ".pcx";
        save_pcx(file.c_str(), frame, palette);
        destroy_bitmap(frame);
        items.push_back("BMP " + file);
    }
    for (int j = 0; j < sounds; j++) {
        std::string file = base + "sound" + std::to_string(j) + ".wav";
        save_wav(file, 100 + j);
        items.push_back("SAMP " + file);
    }
    make_datafile(base + name, items);
}

/* Colour of a frame's top-left pixel: which frame of a fixture it is. */
static inline int frame_colour(BITMAP *frame)
{
    return getpixel(frame, 0, 0);
}

/* Every test of a CharacterTree runs in its own empty working directory,
 * with the character list and the character in play empty. */
class CharacterTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[1024];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_dir = cwd;
        char pattern[] = "/tmp/fw_characters_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        make_dir("characters");
        memset(&config, 0, sizeof config);
        current_character = 0;
        character_range.range.value = 0;
        character_range.range.max = 0;
        last_log_line[0] = '\0';
    }
    void TearDown() override
    {
        free_characters();
        ASSERT_EQ(chdir(old_dir.c_str()), 0);
        std::string command = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }

    std::string old_dir;
    std::string dir;
};

#endif
