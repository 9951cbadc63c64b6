/* Initials entry rules: typing, steering the cursor through the
 * character set, the delete mark and the closing countdown. */
#include "hiscore/initials.h"
#include "frostwell.h"

const char initials_set[INITIALS_SET_SIZE + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .#!\xA4";

#define STEER_REPEAT 8
#define CONFIRM_REPEAT 100

void start_initials(INITIALS_ENTRY *e)
{
    e->cursor = 0;
    e->entered = 0;
    for (int i = 0; i < INITIALS_LENGTH; i++)
        e->slots[i] = '.';
    e->repeat_delay = 0;
    e->countdown = INITIALS_COUNTDOWN;
}

int initials_take_keys(const INITIALS_ENTRY *e)
{
    return e->countdown == INITIALS_COUNTDOWN;
}

int initials_finished(const INITIALS_ENTRY *e)
{
    return e->countdown <= 0;
}

/* The set position a typed character asks for, or -1.  Letters of
 * either case give their capital, so Caps Lock or Shift cannot turn a
 * typed "A" into "!" or a "C" into "#". */
static int typed_position(int typed)
{
    int wanted;
    if (typed >= 'a' && typed <= 'z')
        wanted = typed - 32;
    else if ((typed >= 'A' && typed <= 'Z') || typed == '.' || typed == '!')
        wanted = typed;
    else
        return -1; /* Backspace asks for the delete mark, which typing never enters */
    for (int p = 0; p < INITIALS_DELETE_POSITION; p++)
        if (initials_set[p] == wanted)
            return p;
    return -1;
}

static void confirm_slot(INITIALS_ENTRY *e, char ch)
{
    e->slots[e->entered] = ch;
    e->entered++;
    if (e->entered == INITIALS_LENGTH)
        e->countdown = INITIALS_COUNTDOWN - 1;
}

static void type_key(INITIALS_ENTRY *e, int typed)
{
    int p = typed_position(typed & 0xFF);
    if (p < 0 || e->entered >= INITIALS_LENGTH)
        return;
    confirm_slot(e, initials_set[p]);
    e->repeat_delay = CONFIRM_REPEAT;
    e->cursor = p;
}

static void press_jump(INITIALS_ENTRY *e)
{
    int is_delete = e->cursor == INITIALS_DELETE_POSITION;
    if (is_delete && e->entered > 0) {
        if (e->entered < INITIALS_LENGTH)
            e->slots[e->entered] = '.';
        e->entered--;
    } else if (e->entered < INITIALS_LENGTH - 1) {
        if (!is_delete)
            e->entered++;
    } else if (!is_delete && e->countdown == INITIALS_COUNTDOWN) {
        e->countdown = INITIALS_COUNTDOWN - 1;
        e->entered++;
    }
    e->repeat_delay = CONFIRM_REPEAT;
}

static void steer(INITIALS_ENTRY *e, int bits)
{
    if (bits & INPUT_RIGHT) {
        e->cursor = e->cursor == INITIALS_DELETE_POSITION ? 0 : e->cursor + 1;
        e->repeat_delay = STEER_REPEAT;
    }
    if (bits & INPUT_LEFT) {
        e->cursor = e->cursor == 0 ? INITIALS_DELETE_POSITION : e->cursor - 1;
        e->repeat_delay = STEER_REPEAT;
    }
    if (bits & INPUT_JUMP)
        press_jump(e);
}

void initials_pass(INITIALS_ENTRY *e, int typed, int bits)
{
    if (typed != NO_KEY_TYPED && initials_take_keys(e))
        type_key(e, typed);
    if (e->repeat_delay == 0)
        steer(e, bits);
    if (e->repeat_delay != 0)
        e->repeat_delay--;
    if (bits == 0)
        e->repeat_delay = 0;
    if (e->entered < INITIALS_LENGTH)
        e->slots[e->entered] = initials_set[e->cursor];
    if (e->countdown < INITIALS_COUNTDOWN)
        e->countdown--;
}
