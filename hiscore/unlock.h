/* Start floors unlocked by climbing: one for every hundred floors. */
#ifndef FROSTWELL_UNLOCK_H
#define FROSTWELL_UNLOCK_H

#define HIGHEST_START_FLOOR 9

/* The start floor a game on `floor` unlocks beyond `max_start_floor`,
 * or 0 when it unlocks nothing new. */
int unlocked_start_floor(int floor, int max_start_floor);

#endif
