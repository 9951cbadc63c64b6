/* Combos, rewards and floor milestones.  A combo is a chain of jumps
 * that each gain two or more floors, each landing within 100 ticks of
 * the previous one; it pays the square of the floors it gained. */
#include "game/game_steps.h"

static const int COMBO_TICKS = 100;
static const int PRAISE_LEVELS = 10;
// Each threshold a gain reaches lifts the praise one level: 20 floors passes 7 and 15 but not 25,
// so level 2.
static const int PRAISE_THRESHOLDS[PRAISE_LEVELS - 1] = {7, 15, 25, 35, 50, 70, 100, 140, 200};
static SAMPLE **const PRAISE_SOUNDS[PRAISE_LEVELS] = {
    &snd_good, &snd_sweet, &snd_great, &snd_super, &snd_wow,
    &snd_amazing, &snd_extreme, &snd_fantastic, &snd_splendid, &snd_unbelievable};

/* The combo sizes the fun-mode keys 1..9, 0 praise: one per level. */
static const int REWARD_KEYS[PRAISE_LEVELS] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5,
                                               KEY_6, KEY_7, KEY_8, KEY_9, KEY_0};
// One size per praise level: 5 gives level 0, 7 level 1, and 200 level 9.
static const int REWARD_SIZES[PRAISE_LEVELS] = {5, 7, 15, 25, 35, 50, 70, 100, 140, 200};

static int praise_level(int floors)
{
    int level = 0;
    while (level < PRAISE_LEVELS - 1 && floors >= PRAISE_THRESHOLDS[level])
        level++;
    return level;
}

static int lots_of_eye_candy(void)
{
    return config.eye_candy == 0;
}

// `n` is the floors a combo gained; it picks the picture and the call, and above level 2 a burst
// of (level - 2) * 16 stars, 48 at level 5.
void show_reward(int n)
{
    combo_message_timer = 80;
    combo_message_scale = 0;
    int level = praise_level(n);
    if (lots_of_eye_candy() && level > 2) {
        for (int i = 0; i < (level - 2) * 16; i++) {
            int slot = spawn_star(320, 360);
            if (slot < 0)
                continue;
            STAR *s = &stars[slot];
            // Upwards at 5 to just under 10 pixels a tick, in 16.16; the sideways spread widens
            // with the level.
            s->dy = -((game_random() % 500) + 500) * 65536 / 100;
            s->dx = ((game_random() % 1000) - 500) * (level - 2) * 65536 / 100;
        }
    }
    combo_message_bitmap = data_bitmap(OBJ_PRAISE + level);
    play_call(*PRAISE_SOUNDS[level]);
}

// Rewards fire only on the pass a key goes down after every reward key was up, so holding a key
// shows its reward once.
void reward_keys(PLAY_STATE *ps)
{
    int released = ps->fun_keys_released;
    int held = 0;
    for (int i = 0; i < PRAISE_LEVELS; i++) {
        if (!key[REWARD_KEYS[i]])
            continue;
        held = 1;
        if (released)
            show_reward(REWARD_SIZES[i]);
    }
    ps->fun_keys_released = held ? 0 : 1;
}

void spin_trail_and_stars(const PLAYER *p)
{
    if (p->spinning && p->combo_timer && lots_of_eye_candy())
        spawn_star((int)p->x, (int)(p->y - 16));
    update_stars();
}

// The chain pays once its timer runs out, and only with two or more jumps in it: a count of 12
// adds 144 points.
void advance_combo_timer(PLAYER *p)
{
    if (p->combo_timer == 0)
        return;
    p->combo_timer--;
    if (p->combo_timer != 0 || p->combo_jumps <= 1)
        return;
    p->combo_points += p->combo_count * p->combo_count;
    show_reward(p->combo_count);
    p->last_combo = p->combo_count;
    if (p->last_combo > p->best_combo)
        p->best_combo = p->last_combo;
}

// Counted only while standing on a floor; a gain of two or more starts or extends the chain and
// gives it COMBO_TICKS again.
void track_floor(PLAYER *p)
{
    if (p->jump_state != 0)
        return;
    int f = (floor_number_at(&floor_table, (int)p->y) - 1) / 5;
    int gained = f - p->floor;
    if (gained >= 2) {
        if (p->combo_timer) {
            p->combo_count += gained;
            p->combo_jumps += 1;
        } else {
            p->combo_count = gained;
            p->combo_jumps = 1;
        }
        p->combo_timer = COMBO_TICKS;
    } else if (gained != 0 && p->combo_timer) {
        /* One floor up or any way down ends the chain next tick. */
        p->combo_timer = 1;
    }
    p->floor = f;
}

// One cheer per pass however far the floor is past the mark; at 100 it sends up 50 stars from the
// bottom edge, then waits for 150.
void celebrate_floor_milestone(PLAY_STATE *ps, const PLAYER *p)
{
    if (p->floor < ps->next_cheer_floor)
        return;
    play_call(snd_aight);
    if (lots_of_eye_candy()) {
        for (int i = 0; i < ps->next_cheer_floor / 2; i++) {
            int x = 20 + (game_random() % 600);
            int slot = spawn_star(x, 480);
            if (slot >= 0)
                stars[slot].dy = -((game_random() % 200) * 65536) / 10;
        }
    }
    ps->next_cheer_floor += 50;
}
