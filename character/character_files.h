/* Helpers shared by the character loaders and discovery: reading the
 * definition file, composing paths inside a character's folder, cutting
 * frames from a sheet and releasing what a loaded character holds. */
#ifndef CHARACTER_FILES_H
#define CHARACTER_FILES_H

#include <stdio.h>
#include "frostwell.h"

/* Longest definition line kept (the rest of a longer line is skipped). */
#define DEFINITION_LINE_SIZE 1024
#define CHARACTER_PATH_SIZE 1024
#define ALERT_LINE_SIZE 256

const char *character_root(const char *folder);
FILE *open_definition(const char *folder);
int read_definition_line(FILE *f, char *line, int size);
int find_definition_value(const char *folder, const char *key, char *value, int size);
int character_file_path(char *path, int size, const char *folder, const char *file);

BITMAP *cut_next_frame(BITMAP *sheet, int *x, int *y);
int cut_frames(BITMAP *sheet, BITMAP **frames, int count);

void alert_file(const char *problem, const char *path, const char *line2);
BITMAP *load_character_sheet(const char *path, RGB *palette);
DATAFILE *load_character_datafile(const char *path);
int datafile_object_count(const DATAFILE *d);
void copy_datafile_palette(const DATAFILE *d, RGB *palette);
void release_character(LOADED_CHARACTER *c);
BITMAP *copy_bitmap(BITMAP *source);

#endif
