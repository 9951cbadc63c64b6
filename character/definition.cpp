/* The character definition file characters/<folder>/<folder>.txt: key
 * lines name the files of the character, every other line is ignored. */
#include <string.h>
#include "character/character_files.h"

/* Where the value of `key` starts in `line`, or NULL when the line is not
 * a key line of that key (keys count only in the first column). */
const char *match_key(const char *key, const char *line)
{
    size_t length = strlen(key);
    if (strncmp(line, key, length) != 0)
        return NULL;
    const char *value = line + length;
    while (*value == ' ' || *value == '\t')
        value++;
    return value;
}

/* Values cannot hold blanks: whatever follows the first word is comment
 * (or the CR of a file written with CR LF line ends). */
void cut_at_blank(char *text)
{
    text[strcspn(text, " \t\r\n")] = '\0';
}

/* A character of the player's own (characters/ in the working
 * directory) wins over a shipped one of the same folder name. */
const char *character_root(const char *folder)
{
    char own[CHARACTER_PATH_SIZE];
    int length = snprintf(own, sizeof own, "characters/%s/%s.txt", folder, folder);
    if (length >= 0 && length < (int)sizeof own && exists(own))
        return "";
    return shipped_dir;
}

/* Builds <root>characters/<folder>/<file>; 0 when it does not fit. */
int character_file_path(char *path, int size, const char *folder, const char *file)
{
    int length = snprintf(path, size, "%scharacters/%s/%s", character_root(folder), folder, file);
    return length >= 0 && length < size;
}

FILE *open_definition(const char *folder)
{
    char name[CHARACTER_PATH_SIZE], path[CHARACTER_PATH_SIZE];
    int length = snprintf(name, sizeof name, "%s.txt", folder);
    if (length < 0 || length >= (int)sizeof name || !character_file_path(path, sizeof path, folder, name))
        return NULL;
    return fopen(path, "r");
}

/* Reads one line without its line feed.  A line longer than the buffer is
 * cut and its rest skipped, so the rest can never pose as a key line of
 * its own.  Returns 0 at the end of the file. */
int read_definition_line(FILE *f, char *line, int size)
{
    int length = 0;
    int ch;
    while ((ch = getc(f)) != EOF && ch != '\n') {
        if (length < size - 1)
            line[length++] = (char)ch;
    }
    line[length] = '\0';
    return ch != EOF || length > 0;
}

/* The value of the first line with `key`, cut at its first blank.
 * Returns 0 when the file cannot be read or has no such line. */
int find_definition_value(const char *folder, const char *key, char *value, int size)
{
    FILE *f = open_definition(folder);
    if (!f)
        return 0;
    char line[DEFINITION_LINE_SIZE];
    int found = 0;
    while (!found && read_definition_line(f, line, sizeof line)) {
        const char *start = match_key(key, line);
        if (start) {
            snprintf(value, size, "%s", start);
            cut_at_blank(value);
            found = 1;
        }
    }
    fclose(f);
    return found;
}
