/* Frostwell: the program-wide records, state and the routines the
 * subsystems call in one another.  Everything here is plain data and
 * plain functions; a subsystem keeps its private helpers in its own
 * folder.  Allegro is included with its compatibility macros switched
 * off (see CMakeLists.txt). */
#ifndef FROSTWELL_H
#define FROSTWELL_H

#include <allegro.h>
#include <stdint.h>
#include <stdio.h>
#include "platform/platform.h"
#include "input/pad.h"

#define FROSTWELL_VERSION "1.2.1b"

/* The packfile password of the datafiles is a build setting so that the
 * content generator and the program can never disagree about it. */
#ifndef FROSTWELL_DATA_PASSWORD
#error "FROSTWELL_DATA_PASSWORD must come from the build (CMake cache variable)"
#endif

/* ---------------------------------------------------------------------
 * Datafile object indices
 * ------------------------------------------------------------------- */
enum {
    OBJ_PALETTE = 0,
    OBJ_BRICK = 1,
    OBJ_BROWSER_LOWER = 2,
    OBJ_ICON_NO = 3,
    OBJ_ICON_YES = 4,
    OBJ_CLOCK_FACE = 5,
    OBJ_CLOCK_HAND = 6,
    OBJ_COMBO_BADGE = 7,
    OBJ_COMBO_BAR = 8,
    OBJ_COMBO_FRAME = 9,
    OBJ_FLOOR_TILES = 10, /* 10 + 3s left cap, 11 + 3s middle, 12 + 3s right cap */
    OBJ_FONT_LARGE = 40,
    OBJ_FONT_MEDIUM = 41,
    OBJ_FONT_SMALL = 42,
    OBJ_GAMEOVER_PANEL = 43,
    OBJ_TITLE_PICTURE = 44, /* 44..46 */
    OBJ_INITIALS_PANEL = 47,
    OBJ_HISCORE_PANEL = 48,
    OBJ_HURRY_BANNER = 49,
    OBJ_INSTRUCTIONS = 50,
    OBJ_MENU_CURSOR = 51,
    OBJ_DIALOG_PANEL = 52,
    OBJ_BROWSER_UPPER = 53,
    OBJ_PRAISE = 54, /* 54..63, one per praise level */
    OBJ_WALL = 64,
    OBJ_SIGN = 65,  /* 65..74, one per floor style */
    OBJ_STAR = 75,  /* 75..82 */
    OBJ_LOGO = 83,
    OBJ_TITLE_BACKGROUND = 84,
    OBJ_REPLAY_MARKER = 85,
    OBJ_OBJECT_COUNT = 86
};

/* Floor styles: a start floor's look and the looks further up the tower;
 * each has three tiles from OBJ_FLOOR_TILES and a sign from OBJ_SIGN. */
#define FLOOR_STYLES 10
/* The style of floors of `theme` in a game from `start_floor`: the sum,
 * held to the styles there are whatever the numbers (a setting may come
 * from an edited file). */
static inline int floor_style(int start_floor, int theme)
{
    long long style = (long long)start_floor + theme;
    return style < 0 ? 0 : style >= FLOOR_STYLES ? FLOOR_STYLES - 1 : (int)style;
}

/* Objects of the sound datafiles: alphabetical by sound name. */
enum {
    SFX_AIGHT, SFX_AMAZING, SFX_BG_BEAT, SFX_BG_MENY, SFX_CHEER, SFX_EXTREME,
    SFX_FANTASTIC, SFX_GAMEOVER, SFX_GOOD, SFX_GREAT, SFX_HURRYUP,
    SFX_MENU_CHANGE, SFX_MENU_CHOOSE, SFX_RING, SFX_SPLAT, SFX_SPLENDID,
    SFX_STEP, SFX_SUPER, SFX_SWEET, SFX_TRYAGAIN, SFX_UNBELIEVABLE, SFX_WOW,
    SFX_OBJECT_COUNT
};

/* ---------------------------------------------------------------------
 * Records
 * ------------------------------------------------------------------- */

/* Settings record, stored as its 100 bytes in frostwell.cfg. */
#define WINDOW_SCALE_MAX 4
typedef struct CONFIG {
    int32_t sound_volume;
    int32_t music_volume;
    int32_t rejump;
    int32_t window_scale; /* 0 "Auto", else 1..WINDOW_SCALE_MAX; was a reserved word, always 0 */
    int32_t fullscreen;
    int32_t eye_candy; /* 0 "Lots", 1 "Some", 2 "None" */
    int32_t max_start_floor;
    int32_t start_floor;
    char character[64];
    int32_t check;
} CONFIG;

/* Where the 640x480 picture stands on the display: the size of the mode,
 * the whole number of display pixels per picture pixel and the picture's
 * top-left corner.  The rest of the display is black. */
typedef struct DISPLAY_LAYOUT {
    int32_t width, height;
    int32_t scale;
    int32_t x, y;
} DISPLAY_LAYOUT;

/* The display in use and the choices of this run that the settings file
 * does not keep. */
typedef struct DISPLAY_STATE {
    DISPLAY_LAYOUT layout;
    int32_t desktop_width, desktop_height; /* 0 when not known */
    int32_t window_scale_in_use;  /* the "Window Size" setting the mode was opened with */
    int32_t scale_for_run;        /* --scale N until a size is chosen in the menu; 0 none */
    int32_t fullscreen_for_run;   /* the mode came from the command line and still holds */
    int32_t fullscreen_in_file;   /* the "Fullscreen" setting to keep meanwhile */
    int32_t window_scale_in_file; /* the "Window Size" setting to keep while --scale holds */
} DISPLAY_STATE;

/* What the command line asks of this run. */
enum { DISPLAY_AS_SET = 0, DISPLAY_WINDOWED = 1, DISPLAY_FULLSCREEN = 2 };
#define COMMAND_LINE_SCALE_MAX 8
typedef struct COMMAND_LINE {
    int display;        /* DISPLAY_AS_SET, DISPLAY_WINDOWED or DISPLAY_FULLSCREEN */
    int scale;          /* 0 as the settings say, else 1..COMMAND_LINE_SCALE_MAX */
    const char *replay; /* to play right after start-up, or none */
} COMMAND_LINE;

/* Input bits: the same byte is the unit of the replay stream. */
#define INPUT_LEFT   0x01
#define INPUT_RIGHT  0x02
#define INPUT_UP     0x04
#define INPUT_DOWN   0x08
#define INPUT_JUMP   0x10
#define INPUT_SELECT 0x20

/* Key bindings and the latest input bits; stored as 32 raw bytes. */
typedef struct CONTROLS {
    /* Kept as stored: pads are read whether it is set or not. */
    int32_t use_joystick;
    int32_t key_left;
    int32_t key_right;
    int32_t key_up;
    int32_t key_down;
    int32_t key_jump;
    int32_t key_select;
    uint8_t input;
    /* A pad button that jumps as well, + 1; 0 none.  Former padding,
     * which older files hold as 0. */
    uint8_t pad_jump;
    uint8_t padding[2];
} CONTROLS;

typedef struct PLAYER {
    double x, y, dx, dy;
    int32_t floor;
    int32_t combo_points;
    int32_t best_combo;
    int32_t jump_state; /* 0 on a floor, 1 rising, 2 rise ended, 3 falling */
    int32_t jump_latch;
    int32_t run_frame;
    int32_t combo_timer;
    int32_t combo_count;
    int32_t combo_jumps;
    int32_t game_over;
    int32_t spinning;
    int32_t spin_angle; /* 16.16 fixed, 256 to a full turn */
    int32_t edge;
    int32_t edge_timer;
    int32_t shake;
    int32_t last_combo;
} PLAYER;

typedef struct FLOOR {
    int32_t empty;
    int32_t left;
    int32_t right;
    int32_t number;
    int32_t label;
    int32_t theme;
} FLOOR;

#define FLOOR_ROWS 32
typedef struct FLOOR_TABLE {
    FLOOR rows[FLOOR_ROWS];
    int32_t scrolled;
} FLOOR_TABLE;

/* One particle, all values 16.16 fixed point screen pixels. */
typedef struct STAR {
    int32_t life, x, y, dx, dy, kind;
} STAR;
#define STAR_SLOTS 512

typedef struct HISCORE {
    char name[4];
    int32_t reserved;
    int32_t score;
    int32_t floor;
    int32_t combo;
} HISCORE;

#define HISCORE_ENTRIES 5
typedef struct HISCORE_TABLE {
    HISCORE entry[HISCORE_ENTRIES];
} HISCORE_TABLE;

enum { HISCORE_BY_SCORE = 0, HISCORE_BY_FLOOR = 1, HISCORE_BY_COMBO = 2 };

typedef struct REPLAY_RUN {
    uint8_t bits;
    int32_t repeat;
} REPLAY_RUN;

typedef struct REPLAY {
    char magic[6];
    int32_t count;
    char name[32];
    char date[32];
    int32_t check;
    int32_t score;
    int32_t floor;
    int32_t combo;
    int32_t rejump;
    int32_t seed;
    REPLAY_RUN *runs;
} REPLAY;

#define REPLAY_RECORD_RUNS 64000
#define REPLAY_TRAILING_RUNS 7

/* Menus.  The kind bits carry the names of the kinds; the value
 * holders they point at are the *_VALUE records. */
#define MENU_SELECTED  0x01
#define MENU_SLIDER    0x02
#define MENU_TOGGLE    0x04
#define MENU_CHOICE    0x08
#define MENU_FLOOR     0x10
#define MENU_CHARACTER 0x20
#define MENU_KEY       0x40
#define MENU_LAST      0x80

typedef struct MENU_ITEM {
    char label[64];
    int32_t fire_code;
    int32_t left_code;
    int32_t right_code;
    uint32_t flags;
    void *target;
} MENU_ITEM;

typedef struct MENU_SLIDER_VALUE {
    int32_t value, min, max, step;
} MENU_SLIDER_VALUE;

#define MENU_CHOICE_MAX 8
typedef struct MENU_CHOICE_VALUE {
    int32_t index;
    int32_t count;
    const char *texts[MENU_CHOICE_MAX];
} MENU_CHOICE_VALUE;

typedef struct MENU_RANGE {
    int32_t value, max;
} MENU_RANGE;

typedef struct MENU_CHARACTER_VALUE {
    MENU_RANGE range;
    BITMAP *preview;
    PALETTE palette;
} MENU_CHARACTER_VALUE;

typedef struct MENU_STATE {
    FONT *font;
    int32_t line_height;
    CONTROLS controls;
    BITMAP *cursor;
    int32_t selected;
    DATAFILE *data;
    int32_t floor_image;
} MENU_STATE;

/* One entry of the discovered characters. */
typedef struct CHARACTER {
    BITMAP *preview;
    int usable;
    char name[128];
    int from_datafile;
    PALETTE palette;
} CHARACTER;

#define CHARACTER_FRAMES 15
#define FRAME_SEPARATOR 255

/* The character in play. */
typedef struct LOADED_CHARACTER {
    char name[128];
    BITMAP *frames[CHARACTER_FRAMES];
    PALETTE palette;
    SAMPLE *snd_jumplo, *snd_jumpmed, *snd_jumphi, *snd_death, *snd_edge,
        *snd_greeting, *snd_pause, *snd_bgmusic;
    int from_datafile;
    DATAFILE *datafile;
} LOADED_CHARACTER;

typedef struct SCROLLER {
    FONT *font;
    const char *text;
    int text_width;
    int width;
    int height;
    int position;
} SCROLLER;

/* State local to one game loop, shared by the logic pass and the
 * on-screen loop around it. */
#define HURRY_STEPS 8
typedef struct PLAY_STATE {
    int running;
    int aborted;
    int scroll_speed; /* -1 not started, 0 half speed, 1..5 pixels a tick */
    int hurry_times[HURRY_STEPS];
    int hurry_index;
    int next_cheer_floor;
    int fun_keys_released;
    int gameover_played;
    int fall_ticks;
    int pass_count;
    int fast_forward;
    int shake_offset;
    CONTROLS viewer_controls;
    int result;
} PLAY_STATE;

/* ---------------------------------------------------------------------
 * Program-wide state (defined in shell/globals.cpp)
 * ------------------------------------------------------------------- */
extern BITMAP *back_buffer;
/* The 640x480 picture the display shows, scaled; every screen draws here
 * and shows it with show_screen_picture or present_frame. */
extern BITMAP *screen_picture;
extern DISPLAY_STATE display_state;
extern COMMAND_LINE command_line;
extern BITMAP *background_strip;
extern DATAFILE *game_data;
extern DATAFILE *sound_data;
extern char sound_file_name[13];

extern SAMPLE *snd_good, *snd_sweet, *snd_great, *snd_super, *snd_wow,
    *snd_amazing, *snd_extreme, *snd_fantastic, *snd_splendid,
    *snd_unbelievable, *snd_bg_beat, *snd_bg_meny, *snd_hurryup,
    *snd_gameover, *snd_tryagain, *snd_aight, *snd_ring, *snd_splat,
    *snd_menu_change, *snd_menu_choose, *snd_cheer, *snd_step;

extern PALETTE game_palette;
extern PALETTE play_palette;
extern RGB_MAP rgb_table;
extern COLOR_MAP light_table;

extern CONFIG config;
extern CONTROLS player_controls;
extern CONTROLS menu_controls;
extern HISCORE_TABLE *best_scores, *best_floors, *best_combos;

extern REPLAY *current_replay;
extern int recording;
extern int replay_run;

#define PLAYER_SLOTS 1000
extern PLAYER *player_slots[PLAYER_SLOTS];
extern int player_slot;
/* Every part reaches the player record through its slot. */
static inline PLAYER *the_player(void) { return player_slots[player_slot]; }

extern FLOOR_TABLE floor_table;
extern STAR stars[STAR_SLOTS];
/* Stars only ever reach the picture: nothing the logic decides reads them
 * or the effect generator that moves them.  A game that is only
 * verified, never shown, sets this to 0 and no star is spawned or moved. */
extern int stars_wanted;

extern int game_rejump;
extern int game_seed;
extern int game_clock;
extern int hurry_banner_y;

extern int combo_message_timer;
extern int combo_message_scale;
extern BITMAP *combo_message_bitmap;
extern int palette_cycle_wanted;

extern int fun_mode;
extern int windowed_now;
extern int init_done;
extern int init_error_shown;
extern char marker_name[12];
extern char exe_dir[1024];
/* The folder the read-only game data is read from, ending in '/'; empty
 * when it is the working directory (a game folder). */
extern char shipped_dir[1024];

extern volatile int logic_ticks;
/* 20 ms ticks since the timers started; never reset, for pacing that
 * must outlast the loops that reset `logic_ticks`. */
extern volatile int timer_ticks;
extern volatile int frames_drawn;
extern volatile int updates_done;
extern volatile int fps_shown;
extern volatile int lps_shown;

extern MENU_STATE main_menu_state;
extern MENU_SLIDER_VALUE sound_volume_slider;
extern MENU_SLIDER_VALUE music_volume_slider;
extern MENU_CHOICE_VALUE eye_candy_choice;
extern MENU_CHOICE_VALUE window_scale_choice;
extern MENU_RANGE start_floor_range;
extern MENU_CHARACTER_VALUE character_range;

extern CHARACTER *characters;
extern int character_count;
extern int characters_loaded;
extern int current_character;
extern LOADED_CHARACTER active_character;

extern SCROLLER welcome_scroller;
extern int screen_mode;
extern int screenshot_counter;

extern char replay_dir[1024];
extern char last_log_line[256];
extern int loading_steps;
extern int data_objects_loaded;

/* Objects of data/data.dat by index; none while no datafile is loaded,
 * and none for an index outside the objects the game knows. */
static inline void *data_object(int index)
{
    return game_data && index >= 0 && index < OBJ_OBJECT_COUNT ? game_data[index].dat : NULL;
}
static inline BITMAP *data_bitmap(int index)
{
    return (BITMAP *)data_object(index);
}
static inline FONT *data_font(int index)
{
    return (FONT *)data_object(index);
}

/* ---------------------------------------------------------------------
 * Routines shared between subsystems
 * ------------------------------------------------------------------- */

/* shell: start-up, shutdown, timers, log, data files, settings */
/* Reads the options and the replay named on the command line into
 * `command_line`; prints the usage for --help (to `out`) or a mistake (to
 * `err`).  -1 to go on, otherwise the exit code. */
int read_command_line(int argc, char **argv, FILE *out, FILE *err);
int init_game(void);
void uninit_game(void);
int install_timers(void);
void create_log(void);
void write_log(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* Non-zero: write_log writes nothing (for tools working in a game folder). */
void keep_out_of_log(int out);
int loading_step(void);
int datafile_intact(const char *path);
/* Puts a completely `written` temporary file in the place of `path`; 1
 * when done, 0 (and the temporary removed) when not, also when `path`
 * exists and this user may not write it. */
int replace_file(const char *temporary, const char *path, int written);
void load_sound_datafile(void);
void show_loading_banner(void);
int load_game_data(void);             /* 0, or -1 with game_data left empty */
int game_data_usable(const DATAFILE *data); /* -1 when every object the game uses is there */
void create_color_tables(void);
void load_sounds(SAMPLE **slot, const char *path, BITMAP *where, int y);
void fill_sample_slots(void);
void free_loose_samples(void);
void load_settings(void);
/* Start-up hands the options that the menus edit to their value holders. */
void copy_settings_to_menus(void);
void save_settings(void);
void reset_config(CONFIG *c);
uint32_t config_check(const CONFIG *c);
uint32_t hiscore_check(const HISCORE *h);

/* input */
void init_controls(CONTROLS *c);
void set_control_keys(CONTROLS *c, int up, int down, int left, int right, int jump);
int poll_controls(CONTROLS *c, int joystick_only);
int input_left(const CONTROLS *c);
int input_right(const CONTROLS *c);
int input_up(const CONTROLS *c);
int input_down(const CONTROLS *c);
int input_jump(const CONTROLS *c);
int input_select(const CONTROLS *c);
int input_any(const CONTROLS *c);

/* game: random numbers, floors, player, stars, combos, one logic pass */
void seed_layout_random(unsigned seed);
int layout_random(void);
void seed_game_random(int seed);
int game_random(void);
void clear_floors(FLOOR_TABLE *t);
void add_floor_row(FLOOR_TABLE *t);
int floor_hit(const FLOOR_TABLE *t, int x, int y);
int floor_number_at(const FLOOR_TABLE *t, int y);
void reset_player(PLAYER *p);
void steer_player(CONTROLS *c);
int start_jump(PLAYER *p);
void move_player(PLAYER *p);
void land_player(void);
void play_jump_sound(PLAYER *p);
int play_sound(SAMPLE *s, int random_pitch, int pan_by_player); /* voice, or -1 */

/* The music under the calls (game/music_duck.cpp): while an announcer's
 * call plays, the music is at MUSIC_DUCK_GAIN of its volume (-6 dB),
 * reached in MUSIC_DUCK_ATTACK_MS and left in MUSIC_DUCK_RELEASE_MS. */
enum { MUSIC_DUCK_ATTACK_MS = 40, MUSIC_DUCK_RELEASE_MS = 400 };
constexpr double MUSIC_DUCK_GAIN = 0.5;
struct MUSIC_DUCK {
    SAMPLE *music;
    int music_voice;
    SAMPLE *call; /* the last call played, and its voice */
    int call_voice;
    int volume; /* the music's volume, or where its ramp ends */
};
struct DUCK_RAMP {
    int volume;
    int ms;
};
/* The ramp due when the volume or the call changed (1), else 0. */
int next_music_ramp(MUSIC_DUCK *d, int music_volume, int call_playing, DUCK_RAMP *ramp);
void start_music_loop(SAMPLE *music);
void play_call(SAMPLE *s);
void keep_music_under_calls(void); /* once a pass or menu frame */
void set_music_volume_now(int volume);
/* The character's greeting and the music loop a game starts with. */
void start_game_sounds(void);
/* Stops every copy of `s` that is playing. */
void stop_sound(SAMPLE *s);
/* Told of the sounds the game starts and stops as the library is, so
 * that a replay's render can mix what the game plays; empty in the game. */
typedef struct SOUND_LISTENER {
    void (*started)(SAMPLE *s, int volume, int pan, int frequency, int loop);
    void (*stopped)(SAMPLE *s);
    /* `s`, just started, is a call: the music dips under it. */
    void (*called)(SAMPLE *s);
} SOUND_LISTENER;
extern SOUND_LISTENER sound_listener;
void clear_stars(void);
int spawn_star(int x, int y); /* slot index, or -1 when all are live */
void update_star(STAR *s);
void show_reward(int n);
void init_new_game(void);
void init_play_state(PLAY_STATE *ps);
void game_pass(PLAY_STATE *ps);
void advance_animations(void);
void advance_combo_message(void);
int play_game(void);

/* draw */
void draw_playfield(BITMAP *target);
void make_background_strip(void);
void draw_combo_message(BITMAP *target);
void draw_title_screen(void);
void draw_hiscore_table(HISCORE_TABLE *table, BITMAP *target, FONT *font, int x, int y);
void draw_hiscore_line(HISCORE *entry, BITMAP *target, FONT *font, int x, int y);
void init_scroller(SCROLLER *s, FONT *font, const char *text, int width, int height);
void move_scroller(SCROLLER *s, int delta);
int draw_scroller(SCROLLER *s, BITMAP *target, int x, int y);
void restart_scroller(SCROLLER *s);
void present_frame(BITMAP *source);
/* The game frame moved up by `offset` lines, as a shaken screen shows it. */
void present_shaken_frame(BITMAP *source, int offset);
void show_screen_picture(void);
/* The library's desktop palette for the loading screen and the alerts,
 * with colour 0, the border round the picture, black instead of white. */
void set_desktop_palette(void);
void cycle_palette_range(int from, int to);
void restore_cycled_colours(void);
void dim_bitmap(BITMAP *target);
void draw_replay_menu_backdrop(void);
void take_screenshot(BITMAP *source);
void show_instructions(void);
void show_credits(void);

/* menu */
extern MENU_ITEM main_menu[];
extern MENU_ITEM after_game_menu[];
void reset_menu(MENU_ITEM *menu, MENU_STATE *state, int entry);
void draw_menu(BITMAP *target, MENU_ITEM *menu, MENU_STATE *state, int x, int y);
int handle_menu(MENU_ITEM *menu, MENU_STATE *state, CONTROLS *controls, BITMAP *target,
                void (*painter)(void), int x, int y);
void capture_key(MENU_ITEM *item, MENU_STATE *state);
void key_name(int scancode, char *name);
int message_box(const char *line1, const char *line2, int ask);
/* The library's three-line box with an "OK" button, in the picture. */
void picture_alert(const char *line1, const char *line2, const char *line3);
/* Spins until the 20 ms timer has ticked since `logic_ticks` was reset:
 * the pace of every interactive screen. */
void wait_for_tick(void);
/* `text` holds TEXT_ENTRY_SIZE bytes: the text, the cursor and the end. */
#define TEXT_ENTRY_SIZE 64
/* The pad cannot type: its A or Start accepts the field as it stands,
 * or with `pad_default` in it when it is empty (none: NULL); B cancels. */
int text_entry(BITMAP *target, char *text, int width, FONT *font, int x, int y, int colour,
               const char *pad_default);
/* Where the files are (shell/game_folders.cpp): a game folder holds
 * everything; in the system layout the data is read from the installed
 * data folder and the player's files live in the player's own folder. */
enum { GAME_FOLDER_LAYOUT, SYSTEM_LAYOUT };
/* $XDG_DATA_HOME/frostwell or ~/.local/share/frostwell; 0 when unknown. */
int player_folder(char *folder, int size);
/* Every missing folder on the way, like `mkdir -p`, for this user alone
 * (0700); 1 when `path` is a folder afterwards. */
int make_folders(const char *path);
/* Decides the layout from the program's folder: fills `shipped` (empty in
 * a game folder) and `player` (the folder the player's files go to). */
int find_game_folders(const char *program_dir, char *shipped, int shipped_size, char *player,
                      int player_size);
/* Fills `shipped_dir`, creates the player's folder with replays/ when
 * needed and makes it the working directory. */
void enter_game_folders(const char *program_dir);
void log_game_folders(void);
/* `relative` (data/data.dat, sfx/...) in the shipped data; 0 when the
 * path does not fit. */
int shipped_path(char *path, int size, const char *relative);
/* Why the replay file at `path` cannot be played, in words for the
 * terminal. */
const char *unplayable_replay_reason(const char *path);
/* The main menu until "Exit", then credits and shutdown; the exit code. */
int run_main_menu(void);
/* A request to leave from the desktop (SIGTERM, SIGHUP, SIGINT, the
 * close button): the loops that wait for the player leave as ESC would
 * and the program ends through its ordinary shutdown.  Only a second
 * Ctrl-C (SIGINT) ends it at once, and not once the final save has
 * begun. */
void install_quit_handlers(void);
void request_quit(void);
int quit_requested(void); /* -1 once requested, else 0 */
void begin_final_save(void);
/* When the X server goes away the game cannot go on drawing: the
 * settings and tables are saved there and then and the program ends. */
void save_on_display_loss(void);

/* replay */
REPLAY *new_replay(int runs);
void free_replay(REPLAY *r);
uint32_t replay_check(const REPLAY *r);
int save_replay(const char *path, REPLAY *r, int runs);
REPLAY *load_replay(const char *path);
void replay_step(CONTROLS *controls);
/* End of a recorded game: statistics into the header, then saved with
 * the recorded runs and seven empty ones; 0 or -1. */
int save_last_game(const char *path);
void play_replay(const char *path);
int replay_menu(void);
REPLAY *browse_replays(CONTROLS *controls, char *dir);

/* hiscore */
void reset_hiscore_table(HISCORE_TABLE *t, const char *initials, int top, int bottom);
int hiscore_qualifies(const HISCORE_TABLE *t, HISCORE candidate, int key);
void insert_hiscore(HISCORE_TABLE *t, HISCORE candidate, int key);
void sort_hiscores(HISCORE_TABLE *t, int key);
void hiscore_step(PLAY_STATE *ps);
void start_floor_unlock(void);

/* character */
int find_characters(void);
int count_character_dir(const char *path, int attrib, void *param);
int add_character_dir(const char *path, int attrib, void *param);
BITMAP *load_character_preview(const char *folder, int *from_datafile, PALETTE palette);
const char *match_key(const char *key, const char *line);
void cut_at_blank(char *text);
void character_alert(const char *line1, const char *line2);
int reset_character(LOADED_CHARACTER *c, const char *folder, int from_datafile);
int load_character_frames(LOADED_CHARACTER *c);
int load_character_sounds(LOADED_CHARACTER *c);
void load_active_character(void);
void free_characters(void);

#endif
