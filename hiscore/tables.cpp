/* The three tables of the five best games and the rules that decide
 * whether a game enters one.  All three values compare as unsigned. */
#include "frostwell.h"
#include <string.h>

/* Entries at or above this key are never overwritten by a new game. */
static const uint32_t PERMANENT_KEY = 10000000u;

static uint32_t hiscore_key(const HISCORE *h, int key)
{
    switch (key) {
    case HISCORE_BY_FLOOR: return (uint32_t)h->floor;
    case HISCORE_BY_COMBO: return (uint32_t)h->combo;
    default: return (uint32_t)h->score;
    }
}

void reset_hiscore_table(HISCORE_TABLE *t, const char *initials, int top, int bottom)
{
    int step = (top - bottom) / 5;
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        HISCORE *h = &t->entry[i];
        int v = top - i * step;
        memset(h, 0, sizeof *h);
        strncpy(h->name, initials, sizeof h->name - 1);
        h->floor = v / 17;
        h->combo = v / 53;
        h->score = h->combo * h->combo + 10 * h->floor;
    }
}

int hiscore_qualifies(const HISCORE_TABLE *t, HISCORE candidate, int key)
{
    if (candidate.score == 0)
        return 0;
    uint32_t wanted = hiscore_key(&candidate, key);
    for (int i = 0; i < HISCORE_ENTRIES; i++)
        if (hiscore_key(&t->entry[i], key) <= wanted)
            return 1;
    return 0;
}

void insert_hiscore(HISCORE_TABLE *t, HISCORE candidate, int key)
{
    int weakest = -1;
    for (int i = 0; i < HISCORE_ENTRIES; i++) {
        uint32_t k = hiscore_key(&t->entry[i], key);
        if (k >= PERMANENT_KEY)
            continue;
        if (weakest < 0 || k < hiscore_key(&t->entry[weakest], key))
            weakest = i;
    }
    if (weakest >= 0)
        t->entry[weakest] = candidate;
}

void sort_hiscores(HISCORE_TABLE *t, int key)
{
    for (int i = 1; i < HISCORE_ENTRIES; i++) {
        HISCORE moving = t->entry[i];
        uint32_t k = hiscore_key(&moving, key);
        int j = i;
        while (j > 0 && hiscore_key(&t->entry[j - 1], key) < k) {
            t->entry[j] = t->entry[j - 1];
            j--;
        }
        t->entry[j] = moving;
    }
}
