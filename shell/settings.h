/* The pieces of frostwell.cfg, for the settings code and its tests. */
#ifndef FROSTWELL_SETTINGS_H
#define FROSTWELL_SETTINGS_H

#include "frostwell.h"

#define SETTINGS_FILE "frostwell.cfg"
#define CONFIG_BYTES 100
#define HISCORE_BYTES 20
#define CONTROLS_BYTES 32
#define SETTINGS_BYTES (CONFIG_BYTES + 3 * HISCORE_ENTRIES * (HISCORE_BYTES + 4) + CONTROLS_BYTES)

/* Each reader returns non-zero when it read its whole block (and, for a
 * table, every check value matched); each writer returns non-zero when
 * the packfile took every byte. */
int read_config(CONFIG *c, PACKFILE *f);
int write_config(CONFIG *c, PACKFILE *f);
int read_hiscore_table(HISCORE_TABLE *t, PACKFILE *f);
int write_hiscore_table(const HISCORE_TABLE *t, PACKFILE *f);
int read_controls(CONTROLS *c, PACKFILE *f);
int write_controls(const CONTROLS *c, PACKFILE *f);

#endif
