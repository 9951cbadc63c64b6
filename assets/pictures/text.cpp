/* Rasterising with FreeType into palette pictures.  Coverage is turned
 * into solid pixels (a palette has no alpha); the pixels at the edge of
 * a stroke take a darker shade so that curves stay smooth against the
 * outline. */
#include "pictures/text.h"
#include "pictures/kit.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

static const char *const face_files[FACE_COUNT] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
};

// Shared FreeType state: each sizing call changes the pixel size on the face in `faces`, so every
// function that measures or renders calls `sized_face` first rather than relying on an earlier
// size.
static FT_Library library;
static FT_Face faces[FACE_COUNT];

int open_text_faces(void)
{
    if (FT_Init_FreeType(&library) != 0) {
        fprintf(stderr, "FreeType failed to start\n");
        return -1;
    }
    // Faces are opened in enum order, and the first failure returns -1 straight away, leaving the
    // faces before it open.
    for (int i = 0; i < FACE_COUNT; i++) {
        if (FT_New_Face(library, face_files[i], 0, &faces[i]) != 0) {
            fprintf(stderr, "Cannot open the font %s (install fonts-dejavu-core)\n", face_files[i]);
            return -1;
        }
    }
    return 0;
}

void close_text_faces(void)
{
    // Static storage starts zeroed, so a face that was never opened stays null and is skipped
    // here.
    for (int i = 0; i < FACE_COUNT; i++)
        if (faces[i])
            FT_Done_Face(faces[i]);
    FT_Done_FreeType(library);
}

/* Coverage (0..255) of a piece of text on a canvas. */
typedef struct COVERAGE {
    int w, h;
    std::vector<unsigned char> value;
} COVERAGE;

static FT_Face sized_face(const TEXT_STYLE *s)
{
    FT_Face face = faces[s->face];
    // A width of 0 makes FreeType use the height for both. With `width_percent` 80 and size 20,
    // the width becomes 20 * 80 / 100 = 16, which narrows the glyphs.
    FT_Set_Pixel_Sizes(face, s->width_percent ? s->pixel_size * s->width_percent / 100 : 0,
                       s->pixel_size);
    return face;
}

static int load_glyph(const TEXT_STYLE *s, FT_Face face, unsigned code_point)
{
    // `FT_LOAD_RENDER` leaves a ready bitmap in `face->glyph`: a 1-bit one for mono, otherwise
    // 8-bit coverage with light hinting.
    FT_Int32 flags = FT_LOAD_RENDER | (s->mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    return FT_Load_Char(face, code_point, flags);
}

static int padding(const TEXT_STYLE *s)
{
    // The padding equals the outline width, so the outline ring fits on every side of the ink.
    return s->outline;
}

int text_image_height(const TEXT_STYLE *s)
{
    FT_Face face = sized_face(s);
    // The size metrics are 26.6 fixed point, so `>> 6` keeps whole pixels; the descender is
    // negative, hence the negation.
    int ascent = (int)(face->size->metrics.ascender >> 6);
    int descent = (int)(-face->size->metrics.descender >> 6);
    // The shadow is added only once because it is offset down and right, never up or left.
    return ascent + descent + 2 * padding(s) + s->shadow;
}

static int baseline(const TEXT_STYLE *s)
{
    return (int)(sized_face(s)->size->metrics.ascender >> 6) + padding(s);
}

static int advance_of(const TEXT_STYLE *s, FT_Face face, unsigned code_point)
{
    // A glyph that fails to load adds no width; `cover` likewise skips it without moving the pen,
    // so the measured width and the drawn width agree.
    if (load_glyph(s, face, code_point) != 0)
        return 0;
    return (int)(face->glyph->advance.x >> 6);
}

int text_image_width(const TEXT_STYLE *s, const char *text)
{
    FT_Face face = sized_face(s);
    int w = 0;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++)
        w += advance_of(s, face, *p);
    return w + 2 * padding(s) + s->shadow;
}

static void add_glyph(COVERAGE *c, FT_Face face, int pen_x, int base)
{
    FT_Bitmap *g = &face->glyph->bitmap;
    int left = pen_x + face->glyph->bitmap_left;
    int top = base - face->glyph->bitmap_top;
    for (unsigned row = 0; row < g->rows; row++) {
        for (unsigned col = 0; col < g->width; col++) {
            int x = left + (int)col, y = top + (int)row;
            if (x < 0 || y < 0 || x >= c->w || y >= c->h)
                continue;
            int v;
            // Mono bitmaps pack eight pixels per byte, high bit first. For example, col 10 reads
            // byte 1 with the mask 0x80 >> 2 = 0x20.
            if (g->pixel_mode == FT_PIXEL_MODE_MONO)
                v = (g->buffer[row * g->pitch + col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
            else
                v = g->buffer[row * g->pitch + col];
            unsigned char *dst = &c->value[y * c->w + x];
            // Overlapping glyphs keep the larger coverage rather than a sum, so a value can never
            // pass 255.
            if (v > *dst)
                *dst = (unsigned char)v;
        }
    }
}

/* Coverage of a run of code points laid out from x = padding. */
static COVERAGE cover(const TEXT_STYLE *s, const unsigned *codes, int count, int w)
{
    COVERAGE c;
    c.w = w;
    c.h = text_image_height(s);
    c.value.assign(c.w * c.h, 0);
    FT_Face face = sized_face(s);
    int pen = padding(s), base = baseline(s);
    for (int i = 0; i < count; i++) {
        if (load_glyph(s, face, codes[i]) != 0)
            continue;
        add_glyph(&c, face, pen, base);
        pen += (int)(face->glyph->advance.x >> 6);
    }
    return c;
}

static int solid(const COVERAGE *c, int x, int y)
{
    if (x < 0 || y < 0 || x >= c->w || y >= c->h)
        return 0;
    // A pixel counts as body at 110 of 255 or more; a fainter pixel is left for the outline or the
    // shadow.
    return c->value[y * c->w + x] >= 110;
}

static int near_solid(const COVERAGE *c, int x, int y, int radius)
{
    for (int dy = -radius; dy <= radius; dy++)
        for (int dx = -radius; dx <= radius; dx++)
            if (dx * dx + dy * dy <= radius * radius + radius && solid(c, x + dx, y + dy))
                return 1;
    return 0;
}

/* Body colour of a solid pixel. */
static int body_colour(const TEXT_STYLE *s, const COVERAGE *c, int x, int y, int top, int bottom)
{
    if (s->mono)
        return s->ramp;
    if (s->ramp == PAL_CYCLE)
        return PAL_CYCLE + ((x + 2 * y) / 3) % PAL_CYCLE_COUNT;
    int span = MAX(1, bottom - top);
    // The shade runs linearly from `top` to `bottom`. For example, with shades 15 to 7, span 54
    // and y - top 27, the shade is 15 + (-8) * 27 / 54 = 11. Rows outside that band extrapolate
    // beyond the two shades.
    int shade = s->top_shade + (s->bottom_shade - s->top_shade) * (y - top) / span;
    // Partly covered edge pixels drop three shades, which keeps curves smooth against the outline.
    if (c->value[y * c->w + x] < 200)
        shade -= 3;
    return ramp_colour(s->ramp, shade);
}

static void paint(BITMAP *b, const TEXT_STYLE *s, const COVERAGE *c, int ox, int oy)
{
    FT_Face face = sized_face(s);
    int base = baseline(s);
    // The gradient band runs from three quarters of the ascender above the baseline down to the
    // baseline.
    int top = base - (int)(face->size->metrics.ascender >> 6) * 3 / 4;
    int bottom = base;
    for (int y = 0; y < c->h; y++) {
        for (int x = 0; x < c->w; x++) {
            int colour = 0;
            // The order sets priority: body first, then outline, then shadow. The shadow tests the
            // outline-grown shape moved by the shadow offset, so it falls behind the outline.
            // Colour 0 is never written, so the target keeps its pixel there.
            if (solid(c, x, y))
                colour = body_colour(s, c, x, y, top, bottom);
            else if (s->outline && near_solid(c, x, y, s->outline))
                colour = s->outline_colour;
            else if (s->shadow && near_solid(c, x - s->shadow, y - s->shadow, s->outline))
                colour = s->shadow_colour;
            if (colour)
                putpixel(b, ox + x, oy + y, colour);
        }
    }
}

static std::vector<unsigned> code_points(const char *text)
{
    std::vector<unsigned> codes;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++)
        codes.push_back(*p);
    return codes;
}

void draw_text(BITMAP *b, const TEXT_STYLE *s, int x, int y, const char *text)
{
    std::vector<unsigned> codes = code_points(text);
    // The canvas width comes from `text_image_width`, so the layout in `cover` fits it exactly.
    COVERAGE c = cover(s, codes.data(), (int)codes.size(), text_image_width(s, text));
    paint(b, s, &c, x, y);
}

void draw_text_centre(BITMAP *b, const TEXT_STYLE *s, int cx, int y, const char *text)
{
    draw_text(b, s, cx - text_image_width(s, text) / 2, y, text);
}

/* The cell is as wide as the glyph's advance, widened only where its
 * ink with outline and shadow reaches past it: the font has no kerning,
 * so a cell padded on both sides would spread the letters apart. */
BITMAP *glyph_cell(const TEXT_STYLE *s, unsigned code_point)
{
    FT_Face face = sized_face(s);
    if (load_glyph(s, face, code_point) != 0)
        return NULL;
    int advance = (int)(face->glyph->advance.x >> 6);
    // Worked example: with `bitmap_left` -1, outline 3, shadow 4, bitmap width 8 and advance 10,
    // ink runs from -4 to 14. The shift is 4, and the width is max(10, 14) + 4 = 18.
    int ink_left = face->glyph->bitmap_left - s->outline;
    int ink_right = face->glyph->bitmap_left + (int)face->glyph->bitmap.width + s->outline + s->shadow;
    // An empty bitmap, such as a space, spans just its advance.
    if (face->glyph->bitmap.width == 0)
        ink_left = 0, ink_right = advance;
    int shift = MAX(0, -ink_left);
    int w = MAX(advance, ink_right) + shift;
    COVERAGE c;
    c.w = w;
    c.h = text_image_height(s);
    c.value.assign(c.w * c.h, 0);
    // The glyph from `load_glyph` above is still in the face slot; `baseline` only resizes the
    // face, so that glyph is still the one added here.
    add_glyph(&c, face, shift, baseline(s));
    BITMAP *b = create_bitmap(w, c.h);
    clear_bitmap(b);
    paint(b, s, &c, 0, 0);
    return b;
}

BITMAP *text_image(const TEXT_STYLE *s, const char *text)
{
    // The bitmap is cleared to the line box size first, so anything `draw_text` leaves unpainted
    // stays colour 0.
    BITMAP *b = create_bitmap(text_image_width(s, text), text_image_height(s));
    clear_bitmap(b);
    draw_text(b, s, 0, 0, text);
    return b;
}
