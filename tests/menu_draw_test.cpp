/* What a menu shows: entry texts, the highlight, the cursor and the
 * character's colours. */
#include <gtest/gtest.h>
#include "frostwell.h"
#include "menu/menu_internal.h"
#include "tests/menu_fixture.h"

namespace {

using MenuDrawTest = MenuFixture;

TEST_F(MenuDrawTest, EntriesShowTheirValues)
{
    // The submenus in order: game, graphics, sound, controls.
    MENU_ITEM *game = submenu(0), *gfx = submenu(1), *sound = submenu(2), *controls = submenu(3);
    struct Case {
        const char *what;
        MENU_ITEM *item;
        const char *text;
    };
    // The fixture gives the sliders a range of 0 to 250 in steps of 25, drawn as ten cells. 150
    // fills 150 / 25 = 6 cells with } and leaves 4 as {. 250 fills all ten, and so does 100000
    // once it is clamped.
    sound_volume_slider.value = 150;
    music_volume_slider.value = 0;
    eye_candy_choice.index = 2;
    config.fullscreen = 0;
    config.rejump = 1;
    player_controls.key_jump = KEY_A;
    Case cases[] = {
        {"slider at 150", &sound[0], "Sound Vol:}}}}}}{{{{"},
        {"slider at 0", &sound[1], "Music Vol:{{{{{{{{{{"},
        {"choice", &gfx[0], "Eye Candy: None"},
        {"toggle off", &gfx[1], "Fullscreen: NO"},
        {"toggle on for any non-zero value", &controls[3], "ReJump: YES"},
        {"default key", &controls[0], "LEFT: (Left)"},
        {"rebound key", &controls[2], "JUMP: (A)"},
        {"character", &game[0], "Character:"},
        {"start floor", &game[1], "Start floor:"},
        {"plain", &main_menu[0], "Start Game"},
    };
    for (const Case &c : cases) {
        char text[MENU_TEXT_SIZE];
        menu_item_text(c.item, text, sizeof text);
        EXPECT_STREQ(c.text, text) << c.what;
    }

    music_volume_slider.value = 250;
    char text[MENU_TEXT_SIZE];
    menu_item_text(&sound[1], text, sizeof text);
    EXPECT_STREQ("Music Vol:}}}}}}}}}}", text);
    /* Values from a damaged settings file still give a sane text. */
    music_volume_slider.value = 100000;
    menu_item_text(&sound[1], text, sizeof text);
    EXPECT_STREQ("Music Vol:}}}}}}}}}}", text);
    eye_candy_choice.index = 7;
    menu_item_text(&gfx[0], text, sizeof text);
    EXPECT_STREQ("Eye Candy: ", text);
    player_controls.key_left = 500;
    menu_item_text(&controls[0], text, sizeof text);
    EXPECT_STREQ("LEFT: (undefined)", text);
}

TEST_F(MenuDrawTest, ResetMenuPlacesTheHighlightOnOneEntry)
{
    main_menu[1].flags |= MENU_SELECTED;
    main_menu[4].flags |= MENU_SELECTED;
    // Entries 1 and 4 were marked beforehand. After the reset only entry 2 of the first five
    // carries MENU_SELECTED, and line_height comes from the font.
    reset_menu(main_menu, &main_menu_state, 2);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(i == 2, (main_menu[i].flags & MENU_SELECTED) != 0) << i;
    EXPECT_EQ(text_height(font), main_menu_state.line_height);
    EXPECT_TRUE(main_menu[4].flags & MENU_LAST) << "the kind bits stay";
}

TEST_F(MenuDrawTest, TheChosenCharactersColoursTakeOverTheScreen)
{
    MENU_ITEM *game = submenu(0);
    reset_menu(game, &main_menu_state, 0);
    for (int i = 0; i < PAL_SIZE; i++)
        character_range.palette[i] = {(unsigned char)(i % 64), 5, (unsigned char)(63 - i % 64), 0};

    /* Not filled in yet: the screen keeps its colours. */
    character_range.preview = NULL;
    // With no preview, draw_menu leaves game_palette untouched, so the 7 written here survives.
    memset(game_palette, 7, sizeof game_palette);
    draw_menu(back_buffer, game, &main_menu_state, 40, 280);
    EXPECT_EQ(7, game_palette[17].g);

    BITMAP *preview = create_bitmap(20, 30);
    clear_to_color(preview, 11);
    character_range.preview = preview;
    memset(game_palette, 0, sizeof game_palette);
    clear_bitmap(back_buffer);
    draw_menu(back_buffer, game, &main_menu_state, 40, 280);
    for (int i : {0, 17, 255}) {
        EXPECT_EQ(character_range.palette[i].r, game_palette[i].r) << i;
        EXPECT_EQ(5, game_palette[i].g) << i;
        EXPECT_EQ(character_range.palette[i].b, game_palette[i].b) << i;
    }
    /* Its bottom edge stands 10 pixels below the next entry's top. */
    int spacing = main_menu_state.line_height - 12;
    // Entry 0 sits at y 280 and the next one starts spacing pixels lower. The preview's last row
    // lies 10 pixels beyond that. With a line height of 20, for example, that row is 280 + 10 + 8
    // - 1 = 297.
    int bottom = 280 + 10 + spacing - 1;
    EXPECT_EQ(11, getpixel(back_buffer, 40 + 290, bottom));
    EXPECT_EQ(0, getpixel(back_buffer, 40 + 290, bottom + 1));
    character_range.preview = NULL;
    destroy_bitmap(preview);
}

TEST_F(MenuDrawTest, TheCursorStandsLeftOfTheHighlightedEntry)
{
    BITMAP *cursor = create_bitmap(16, 16);
    clear_to_color(cursor, 9);
    main_menu_state.cursor = cursor;
    main_menu_state.font = font;
    reset_menu(main_menu, &main_menu_state, 0);
    /* A 20-pixel line height gives 8 pixels between entries. */
    main_menu_state.line_height = 20;
    for (int entry : {0, 3}) {
        reset_menu(main_menu, &main_menu_state, entry);
        // reset_menu sets line_height from the font again, so the 20 must be restored after each
        // reset.
        main_menu_state.line_height = 20;
        clear_bitmap(back_buffer);
        draw_menu(back_buffer, main_menu, &main_menu_state, 40, 280);
        // With 8 pixels between entries, entry 3 has ty = 304. The 16x16 cursor must cover x 24 to
        // 39, ending just left of the text at 40, and rows ty - 8 to ty + 7. The two zero probes
        // fix its left and top edges.
        int ty = 280 + entry * 8;
        EXPECT_EQ(9, getpixel(back_buffer, 24, ty - 8)) << entry;
        EXPECT_EQ(9, getpixel(back_buffer, 39, ty + 7)) << entry;
        EXPECT_EQ(0, getpixel(back_buffer, 23, ty - 8)) << entry;
        EXPECT_EQ(0, getpixel(back_buffer, 24, ty - 9)) << entry;
    }
    // The shared state is detached before the bitmap is freed, so it holds no dangling pointer.
    main_menu_state.cursor = NULL;
    destroy_bitmap(cursor);
}

}
