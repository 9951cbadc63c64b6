/* Text rasterised from the free fonts Debian ships, turned into palette
 * pictures: a filled body shaded down a ramp (or across the cycling
 * colours), a dark outline and a drop shadow. */
#ifndef FROSTWELL_ASSETS_TEXT_H
#define FROSTWELL_ASSETS_TEXT_H

#include "palette/palette.h"

enum { FACE_SANS_BOLD, FACE_SERIF_BOLD, FACE_CONDENSED_BOLD, FACE_COUNT };

typedef struct TEXT_STYLE {
    int face;
    int pixel_size;
    int ramp;          /* body ramp; PAL_CYCLE for the flowing colours */
    int top_shade;     /* ramp shades at the top and bottom of the body */
    int bottom_shade;
    int outline;       /* outline width in pixels, 0 for none */
    int outline_colour;
    int shadow;        /* drop shadow offset, 0 for none */
    int shadow_colour;
    int mono;          /* 1: crisp one-colour glyphs in body colour */
    int width_percent; /* glyphs narrowed to this share of their width, 0 for none */
} TEXT_STYLE;

/* Loads the fonts; returns 0, or -1 with a message on stderr. */
int open_text_faces(void);
void close_text_faces(void);

/* Width and the common line box of a text in a style: the padding the
 * outline and shadow add is included. */
int text_image_width(const TEXT_STYLE *s, const char *text);
int text_image_height(const TEXT_STYLE *s);

/* Draws text with its line box's top-left at (x, y). */
void draw_text(BITMAP *b, const TEXT_STYLE *s, int x, int y, const char *text);
void draw_text_centre(BITMAP *b, const TEXT_STYLE *s, int cx, int y, const char *text);

/* One character (a Unicode code point) into a new bitmap of its own
 * advance width and the style's line height: a font cell. */
BITMAP *glyph_cell(const TEXT_STYLE *s, unsigned code_point);

/* A new bitmap holding text, cropped to its line box. */
BITMAP *text_image(const TEXT_STYLE *s, const char *text);

#endif
