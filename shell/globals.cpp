/* The single instances of the program-wide state declared in frostwell.h. */
#include "frostwell.h"

// Holds the state all parts of the game share: the 640x480 drawing buffers, loaded datafiles and
// samples, settings, high-score tables, replay and player records, menu values and counters.
// Start-up fills it in stages, and shutdown frees each pointer it finds set and nulls it.
BITMAP *back_buffer;
BITMAP *screen_picture;
DISPLAY_STATE display_state = {{640, 480, 1, 0, 0}, 0, 0, 0, 0, 0, 0, 0};
COMMAND_LINE command_line;
BITMAP *background_strip;
DATAFILE *game_data;
DATAFILE *sound_data;
// Thirteen bytes fit a name such as "sfx12_44.dat" with its terminator; it reads "no sound" again
// when no sound datafile loads.
char sound_file_name[13] = "no sound";

SAMPLE *snd_good, *snd_sweet, *snd_great, *snd_super, *snd_wow, *snd_amazing,
    *snd_extreme, *snd_fantastic, *snd_splendid, *snd_unbelievable, *snd_bg_beat,
    *snd_bg_meny, *snd_hurryup, *snd_gameover, *snd_tryagain, *snd_aight, *snd_ring,
    *snd_splat, *snd_menu_change, *snd_menu_choose, *snd_cheer, *snd_step;

PALETTE game_palette;
PALETTE play_palette;
RGB_MAP rgb_table;
COLOR_MAP light_table;

CONFIG config;
CONTROLS player_controls;
CONTROLS menu_controls;
HISCORE_TABLE *best_scores, *best_floors, *best_combos;

REPLAY *current_replay;
int recording;
int replay_run;

// Start-up fills one randomly chosen slot, named by player_slot; shutdown frees only that one.
PLAYER *player_slots[PLAYER_SLOTS];
int player_slot;

FLOOR_TABLE floor_table;
STAR stars[STAR_SLOTS];
int stars_wanted = -1;

int game_rejump;
int game_seed;
int game_clock;
int hurry_banner_y = 480;

int combo_message_timer;
int combo_message_scale;
BITMAP *combo_message_bitmap;
int palette_cycle_wanted;

int fun_mode;
int windowed_now = -1;
int init_done;
int init_error_shown;
// main copies a template here and start-up shifts four of its letters before testing whether that
// file exists.
char marker_name[12];
char exe_dir[1024];
char shipped_dir[1024];

volatile int logic_ticks;
volatile int timer_ticks;
volatile int frames_drawn;
volatile int updates_done;
volatile int fps_shown;
volatile int lps_shown;

MENU_STATE main_menu_state;
// These bounds and step also limit what load_settings accepts: a stored volume of 130 is off the
// step of 25 and falls back to 150.
MENU_SLIDER_VALUE sound_volume_slider = {150, 0, 250, 25};
MENU_SLIDER_VALUE music_volume_slider = {150, 0, 250, 25};
// The count of 3 keeps a stored eye_candy setting within 0 to 2.
MENU_CHOICE_VALUE eye_candy_choice = {0, 3, {"Lots", "Some", "None"}};
MENU_CHOICE_VALUE window_scale_choice = {0, WINDOW_SCALE_MAX + 1, {"Auto", "1x", "2x", "3x", "4x"}};
MENU_RANGE start_floor_range = {0, 0};
MENU_CHARACTER_VALUE character_range;

CHARACTER *characters;
int character_count;
int characters_loaded;
int current_character;
LOADED_CHARACTER active_character;

SCROLLER welcome_scroller;
int screen_mode;
int screenshot_counter;

char replay_dir[1024] = "replays";
char last_log_line[256];
int loading_steps;
int data_objects_loaded;
