/* A scratch directory with the settings as start-up leaves them before it
 * reads frostwell.cfg: default options and controls, and three tables of
 * the default kind that the test owns. */
#ifndef FROSTWELL_TESTS_SETTINGS_FIXTURE_H
#define FROSTWELL_TESTS_SETTINGS_FIXTURE_H

#include "frostwell.h"
#include "scratch_dir.h"

class SettingsDir : public ScratchDir {
protected:
    HISCORE_TABLE tables[3];
    void SetUp() override
    {
        ScratchDir::SetUp();
        best_scores = &tables[0];
        best_floors = &tables[1];
        best_combos = &tables[2];
        for (HISCORE_TABLE &t : tables)
            reset_hiscore_table(&t, "QVN", 1000, 0);
        reset_config(&config);
        init_controls(&player_controls);
    }
    void TearDown() override
    {
        best_scores = best_floors = best_combos = NULL;
        ScratchDir::TearDown();
    }
};

#endif
