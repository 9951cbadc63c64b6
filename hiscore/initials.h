/* The initials entry after a qualifying game, as a state machine that
 * knows nothing of the screen: one call per pass with the key typed in
 * that pass and the player's input bits.  hiscore/entry.cpp draws it. */
#ifndef FROSTWELL_INITIALS_H
#define FROSTWELL_INITIALS_H

#define INITIALS_LENGTH 3
/* Positions 0..29 are the characters, position 30 the delete mark. */
#define INITIALS_SET_SIZE 31
#define INITIALS_DELETE_POSITION 30
#define INITIALS_DELETE_MARK ((char)0xA4)
#define INITIALS_COUNTDOWN 20
#define NO_KEY_TYPED (-1)

typedef struct INITIALS_ENTRY {
    int cursor;       /* position in the character set */
    int entered;      /* slots confirmed so far, 0..3 */
    char slots[INITIALS_LENGTH];
    int repeat_delay; /* passes until held steering acts again */
    int countdown;    /* 20 while entering; counts to 0 once all three are in */
} INITIALS_ENTRY;

extern const char initials_set[INITIALS_SET_SIZE + 1];

void start_initials(INITIALS_ENTRY *e);
/* Typed keys are only taken while the entry is still open, so the
 * caller leaves the keyboard buffer alone otherwise. */
int initials_take_keys(const INITIALS_ENTRY *e);
/* One pass: `typed` is the character code readkey gave (low byte), or
 * NO_KEY_TYPED; `bits` the player's input bits after polling. */
void initials_pass(INITIALS_ENTRY *e, int typed, int bits);
int initials_finished(const INITIALS_ENTRY *e);

#endif
