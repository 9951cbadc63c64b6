/* data/data.dat, the colour tables built from its palette, and the
 * loading screen that shows how far start-up has got. */
#include "frostwell.h"

static const char GAME_DATA_FILE[] = "data/data.dat";

/* The loading screen is drawn in the desktop palette; without a display
 * (tools, tests) it only counts. */
static int screen_ready(void)
{
    return screen_picture != NULL;
}

void show_loading_banner(void)
{
    if (!screen_ready())
        return;
    set_desktop_palette();
    clear_bitmap(screen_picture);
    textprintf_centre_ex(screen_picture, font, 320, 200, 16, text_background, ".: FROSTWELL %s :.",
                         FROSTWELL_VERSION);
    textprintf_centre_ex(screen_picture, font, 320, 220, 8, text_background, "please wait");
    show_screen_picture();
}

int loading_step(void)
{
    int n = loading_steps;
    if (screen_ready()) {
        rectfill(screen_picture, 320 - 2 * n, 240, 320 + 2 * n, 248, 8);
        rectfill(screen_picture, 0, 260, 639, 270, 0);
        textprintf_centre_ex(screen_picture, font, 320, 260, 8, text_background, "%s", last_log_line);
        show_screen_picture();
    }
    return ++loading_steps;
}

/* One bar step for every 16 objects, counted from the first. */
static void on_data_object(DATAFILE *object)
{
    (void)object;
    if (data_objects_loaded % 16 == 0)
        loading_step();
    data_objects_loaded++;
}

static void on_table_progress(int position)
{
    if (position % 16 == 0)
        loading_step();
}

static int expected_kind(int index)
{
    if (index == OBJ_PALETTE)
        return DAT_PALETTE;
    if (index >= OBJ_FONT_LARGE && index <= OBJ_FONT_SMALL)
        return DAT_FONT;
    return DAT_BITMAP;
}

/* The game reaches every object by its index without further checks, so
 * a datafile short of objects, or with another kind at an index the game
 * uses, must be turned away here rather than crash a later screen. */
int game_data_usable(const DATAFILE *data)
{
    for (int i = 0; i < OBJ_OBJECT_COUNT; i++) {
        if (data[i].type == DAT_END || data[i].type != expected_kind(i) || !data[i].dat)
            return 0;
    }
    return -1;
}

int load_game_data(void)
{
    packfile_password(FROSTWELL_DATA_PASSWORD);
    DATAFILE *data = NULL;
    char path[1100];
    if (shipped_path(path, sizeof path, GAME_DATA_FILE) && datafile_intact(path))
        data = load_datafile_callback(path, on_data_object);
    packfile_password(NULL);
    if (data && !game_data_usable(data)) {
        unload_datafile(data);
        data = NULL;
    }
    game_data = data;
    return game_data ? 0 : -1;
}

void create_color_tables(void)
{
    RGB *palette = (RGB *)game_data[OBJ_PALETTE].dat;
    palette[0].r = palette[0].g = palette[0].b = 0;
    write_log("Creating color maps");
    loading_step();
    create_rgb_table(&rgb_table, palette, on_table_progress);
    rgb_map = &rgb_table;
    create_light_table(&light_table, palette, 0, 0, 0, on_table_progress);
}
