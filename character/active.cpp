/* The character in play, loaded afresh at every game set-up. */
#include <string.h>
#include "character/character_files.h"

/* Files can change between start-up and a game: when frames fail to load
 * now although the preview loaded then, the alert has been shown and the
 * game goes on with the character's preview standing in for every frame
 * that is missing.  The preview is the chosen character's own first frame
 * in its own palette, so the game stays playable and looks like the choice
 * the player made, and drawing never meets an empty frame. */
static void fill_missing_frames(LOADED_CHARACTER *c, BITMAP *preview)
{
    for (int k = 0; k < CHARACTER_FRAMES; k++) {
        if (!c->frames[k])
            c->frames[k] = copy_bitmap(preview);
    }
}

void load_active_character(void)
{
    if (!characters || current_character < 0 || current_character >= character_count)
        return;
    CHARACTER *chosen = &characters[current_character];
    write_log(" loading custom character: %s", chosen->name);
    reset_character(&active_character, chosen->name, chosen->from_datafile);
    /* The palette that goes with the stand-in frames, should the
     * character's own files fail. */
    memcpy(active_character.palette, chosen->palette, sizeof(PALETTE));
    load_character_frames(&active_character);
    load_character_sounds(&active_character);
    fill_missing_frames(&active_character, chosen->preview);
    write_log(" cc done");
}
