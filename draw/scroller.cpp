/* The one-line text scroller of the title screen. */
#include "frostwell.h"

void init_scroller(SCROLLER *s, FONT *font, const char *text, int width, int height)
{
    s->font = font;
    s->text = text;
    s->text_width = text_length(font, text);
    s->width = width;
    s->height = height;
    s->position = width;
}

void move_scroller(SCROLLER *s, int delta)
{
    s->position += delta;
}

/* Returns -1 while some of the text is inside the window, 0 once it has
 * left on the left or before it has entered on the right. */
int draw_scroller(SCROLLER *s, BITMAP *target, int x, int y)
{
    if (s->position < -s->text_width || s->position > s->width)
        return 0;
    /* Clip edges are inclusive: the window is exactly width x height, so
     * text at position == width is still outside it. */
    set_clip_rect(target, x, y, x + s->width - 1, y + s->height - 1);
    textout_ex(target, s->font, s->text, x + s->position, y, -1, -1);
    set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
    return -1;
}

void restart_scroller(SCROLLER *s)
{
    s->position = s->width;
}
