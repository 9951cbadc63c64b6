/* The high-score step after a recorded game: the initials entry over
 * the frozen playfield and the insertion into the tables it entered. */
#include <stdio.h>
#include <string.h>
#include "frostwell.h"
#include "game/game_steps.h"
#include "hiscore/initials.h"

// Over 75 passes the panel moves from 480 to 180 in steps of 4 and the prompt from 860 to 260 in
// steps of 8, exactly where entry_pass then draws them.
#define SLIDE_PASSES 75
#define SLOT_Y 330

typedef struct QUALIFIED {
    int scores, floors, combos;
} QUALIFIED;

// Holding TAB skips the wait, so passes run as fast as they can; otherwise it sleeps 1 ms at a
// time until the logic timer ticks after the pass set logic_ticks to 0.
static void wait_for_tick_unless_tab(void)
{
    if (key[KEY_TAB])
        return;
    while (logic_ticks == 0)
        rest(1);
}

static void draw_still_playfield(void)
{
    advance_animations();
    move_hurry_banner();
    draw_playfield(back_buffer);
}

// Centred on x 320 with the title 34 pixels above the panel; a missing font or bitmap leaves just
// that part undrawn.
static void draw_panel(const char *title, int panel_y, int prompt_y)
{
    FONT *large = data_font(OBJ_FONT_LARGE);
    BITMAP *panel = data_bitmap(OBJ_INITIALS_PANEL);
    if (large)
        textout_centre_ex(back_buffer, large, title, 320, panel_y - 34, -1, -1);
    if (panel)
        draw_sprite(back_buffer, panel, 320 - panel->w / 2, panel_y);
    if (large)
        textout_centre_ex(back_buffer, large, "Enter your initials", 320, prompt_y, -1, -1);
}

/* Colour cycling, the fall behind the panel and the shaken picture. */
static void finish_pass(PLAY_STATE *ps, PLAYER *p)
{
    cycle_palette_range(224, 239);
    fall_to_splat(ps, p);
    // While shaking, each pass counts shake down and picks an offset from 0 to 7; the pass that
    // brings it to 0 already shows a still frame.
    if (p->shake != 0) {
        p->shake--;
        ps->shake_offset = game_random() % 8;
    }
    if (p->shake == 0) {
        present_frame(back_buffer);
    } else {
        present_shaken_frame(back_buffer, ps->shake_offset);
    }
}

/* The panel rises into place while the game-over panel slides out. */
static void slide_in(PLAY_STATE *ps, PLAYER *p, const char *title)
{
    int panel_y = 480, prompt_y = 860;
    for (int pass = 0; pass < SLIDE_PASSES && !quit_requested(); pass++) {
        logic_ticks = 0;
        panel_y -= 4;
        prompt_y -= 8;
        // Lowered by 16 a pass, 1200 over the whole slide; hiscore_step then sets it to 0.
        p->game_over -= 16;
        draw_still_playfield();
        draw_panel(title, panel_y, prompt_y);
        finish_pass(ps, p);
        wait_for_tick_unless_tab();
    }
}

static void draw_slot(int character, int x)
{
    FONT *medium = data_font(OBJ_FONT_MEDIUM);
    char text[8];
    /* Encoded for the text format in use: the delete mark is above 127. */
    usetc(text + usetc(text, character & 0xFF), 0);
    if (medium)
        textout_centre_ex(back_buffer, medium, text, x, SLOT_Y, -1, -1);
}

static void draw_slots(const INITIALS_ENTRY *e, int pass_count)
{
    // The 4 bit of the pass count flips every 4 passes, so the slot being typed blinks while the
    // others stay; once all are entered, a '%' blinks at x 360 instead.
    int shown = (pass_count & 4) != 0;
    for (int i = 0; i < INITIALS_LENGTH; i++)
        if (i != e->entered || shown)
            draw_slot(e->slots[i], 300 + 20 * i);
    if (e->entered == INITIALS_LENGTH && shown)
        draw_slot('%', 360);
}

static void entry_pass(PLAY_STATE *ps, PLAYER *p, INITIALS_ENTRY *e, const char *title)
{
    logic_ticks = 0;
    ps->pass_count++;
    draw_still_playfield();
    draw_panel(title, 180, 260);
    draw_slots(e, ps->pass_count);
    finish_pass(ps, p);
    poll_controls(&player_controls, 0);
    int typed = NO_KEY_TYPED;
    // Keys are read only when the entry takes them, keeping readkey's low byte as the character;
    // otherwise NO_KEY_TYPED is passed and the controls alone drive initials_pass.
    if (initials_take_keys(e) && keypressed())
        typed = readkey() & 0xFF;
    initials_pass(e, typed, player_controls.input);
    wait_for_tick_unless_tab();
}

static void enter_tables(HISCORE candidate, QUALIFIED q)
{
    // Each table the candidate qualified for gets it inserted and is then re-sorted in that
    // table's own order.
    if (q.scores) {
        insert_hiscore(best_scores, candidate, HISCORE_BY_SCORE);
        sort_hiscores(best_scores, HISCORE_BY_SCORE);
    }
    if (q.floors) {
        insert_hiscore(best_floors, candidate, HISCORE_BY_FLOOR);
        sort_hiscores(best_floors, HISCORE_BY_FLOOR);
    }
    if (q.combos) {
        insert_hiscore(best_combos, candidate, HISCORE_BY_COMBO);
        sort_hiscores(best_combos, HISCORE_BY_COMBO);
    }
}

void hiscore_step(PLAY_STATE *ps)
{
    PLAYER *p = the_player();
    HISCORE candidate;
    memset(&candidate, 0, sizeof candidate);
    memcpy(candidate.name, "...", 4);
    // A game ending on floor 12 with 35 combo points scores 10 * 12 + 35 = 155.
    candidate.score = 10 * p->floor + p->combo_points;
    candidate.floor = p->floor;
    candidate.combo = p->best_combo;
    QUALIFIED q = {hiscore_qualifies(best_scores, candidate, HISCORE_BY_SCORE),
                   hiscore_qualifies(best_floors, candidate, HISCORE_BY_FLOOR),
                   hiscore_qualifies(best_combos, candidate, HISCORE_BY_COMBO)};
    // A candidate that qualifies for none of the three tables sees no entry screen at all.
    if (!q.scores && !q.floors && !q.combos)
        return;

    char title[32];
    // Scores and combos give "SCORE  COMBO" with two spaces; all three together take 19
    // characters, well inside 32.
    snprintf(title, sizeof title, "%s%s%s", q.scores ? "SCORE " : "", q.floors ? " FLOOR " : "",
             q.combos ? " COMBO" : "");
    write_log(" player qualified for highscore");
    play_sound(snd_cheer, 0, 0);
    slide_in(ps, p, title);
    p->game_over = 0;
    // Keys pressed during the slide are dropped so they don't become initials.
    clear_keybuf();

    INITIALS_ENTRY e;
    start_initials(&e);
    while (!initials_finished(&e)) {
        /* Leaving now abandons the entry as it abandons a running game. */
        if (quit_requested())
            return;
        entry_pass(ps, p, &e, title);
    }
    // The slots become the name, and the tables and settings change only once the entry is
    // finished; a quit during it leaves them as they were.
    memcpy(candidate.name, e.slots, INITIALS_LENGTH);
    candidate.name[INITIALS_LENGTH] = '\0';
    enter_tables(candidate, q);
    save_settings();
}
