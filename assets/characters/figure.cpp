/* The figure renderer: a pose becomes a list of shaded shapes (capsules
 * for limbs, ellipses for head, coat and boots), laid out in figure
 * space (x forward, y up, the hip at the origin), then placed in the
 * frame, filled pixel by pixel and outlined. */
#include <math.h>
#include <vector>
#include "figure.h"
#include "palette/palette.h"

static const int OUTLINE = 1;
static const int WHITE = 15;
static const double PI = 3.14159265358979323846;
/* Light from above and in front: the lit side of every shape. */
static const double LIGHT_X = 0.55, LIGHT_Y = 0.83;

typedef struct POINT2 {
    double x, y;
} POINT2;

enum { SHAPE_CAPSULE, SHAPE_ELLIPSE };

typedef struct SHAPE {
    int kind;
    POINT2 a, b;        /* capsule ends; a is an ellipse's centre */
    double r, ry;       /* capsule radius; ellipse radii r (x) and ry (y) */
    double y_min, y_max; /* only the part between these heights is drawn */
    int ramp;           /* first colour of the ramp, or -1 for a plain colour */
    int tone;           /* shift along the ramp, or the plain colour */
} SHAPE;

typedef struct FIGURE {
    std::vector<SHAPE> shapes;
    POINT2 near_ankle;
} FIGURE;

static POINT2 at(POINT2 p, double dx, double dy)
{
    POINT2 q = {p.x + dx, p.y + dy};
    return q;
}

/* The end of a limb of length len leaving p at the given angle. */
static POINT2 limb_end(POINT2 p, double degrees, double len)
{
    double a = degrees * PI / 180.0;
    return at(p, len * sin(a), -len * cos(a));
}

static void add_capsule(FIGURE *f, POINT2 a, POINT2 b, double r, int ramp, int tone)
{
    SHAPE s = {SHAPE_CAPSULE, a, b, r, r, -1e9, 1e9, ramp, tone};
    f->shapes.push_back(s);
}

static void add_ellipse(FIGURE *f, POINT2 c, double rx, double ry, int ramp, int tone)
{
    SHAPE s = {SHAPE_ELLIPSE, c, c, rx, ry, -1e9, 1e9, ramp, tone};
    f->shapes.push_back(s);
}

static void add_band(FIGURE *f, POINT2 c, double rx, double ry, double y_min, double y_max,
                     int ramp, int tone)
{
    SHAPE s = {SHAPE_ELLIPSE, c, c, rx, ry, y_min, y_max, ramp, tone};
    f->shapes.push_back(s);
}

static void add_dot(FIGURE *f, POINT2 c, int colour)
{
    add_ellipse(f, c, 0.5, 0.5, -1, colour);
}

/* One leg: trousers, then a boot pointing forward. */
static POINT2 add_leg(FIGURE *f, POINT2 hip, double thigh, double shin, const OUTFIT *o, int tone)
{
    POINT2 knee = limb_end(hip, thigh, 7.0);
    POINT2 ankle = limb_end(knee, shin, 6.5);
    add_capsule(f, hip, knee, 2.3, o->trousers, tone);
    add_capsule(f, knee, ankle, 2.1, o->trousers, tone);
    add_ellipse(f, at(ankle, 1.4, -0.9), 3.1, 1.9, o->boots, tone);
    return ankle;
}

/* One arm: coat sleeve and a mitten. */
static void add_arm(FIGURE *f, POINT2 shoulder, double upper, double fore, const OUTFIT *o, int tone)
{
    POINT2 elbow = limb_end(shoulder, upper, 5.5);
    POINT2 hand = limb_end(elbow, fore, 5.0);
    add_capsule(f, shoulder, elbow, 2.0, o->coat, tone);
    add_capsule(f, elbow, hand, 1.8, o->coat, tone);
    add_ellipse(f, hand, 1.9, 1.9, o->mittens, tone);
}

static void add_face(FIGURE *f, POINT2 c, const POSE *p, const OUTFIT *o)
{
    /* Ear, nose and cheek. */
    add_dot(f, at(c, -1.0, 0.0), o->skin + 2);
    add_ellipse(f, at(c, 5.6, -0.6), 1.3, 1.1, o->skin, 0);
    add_dot(f, at(c, 3.2, -2.4), PAL_CHAR_RED + 5);
    switch (p->eyes) {
    case EYES_CLOSED:
        add_dot(f, at(c, 2.6, 0.4), OUTLINE);
        add_dot(f, at(c, 3.6, 0.4), OUTLINE);
        break;
    case EYES_WIDE:
        add_dot(f, at(c, 2.6, 1.4), WHITE);
        add_dot(f, at(c, 2.6, 0.4), WHITE);
        add_dot(f, at(c, 3.6, 1.4), OUTLINE);
        add_dot(f, at(c, 3.6, 0.4), OUTLINE);
        break;
    default:
        add_dot(f, at(c, 3.0, 1.4), OUTLINE);
        add_dot(f, at(c, 3.0, 0.4), OUTLINE);
        break;
    }
    switch (p->face) {
    case FACE_SHOUT:
        add_ellipse(f, at(c, 3.4, -4.2), 1.1, 1.3, -1, OUTLINE);
        break;
    case FACE_GRIN:
        add_dot(f, at(c, 2.4, -3.6), OUTLINE);
        add_dot(f, at(c, 3.4, -4.2), OUTLINE);
        add_dot(f, at(c, 4.4, -3.6), OUTLINE);
        break;
    default:
        add_dot(f, at(c, 3.0, -3.8), PAL_CHAR_RED + 1);
        add_dot(f, at(c, 4.0, -3.4), PAL_CHAR_RED + 1);
        break;
    }
}

/* Head with hair, face and the knit cap with its pom-pom. */
static void add_head(FIGURE *f, POINT2 c, const POSE *p, const OUTFIT *o)
{
    add_ellipse(f, at(c, -1.2, 0.3), 6.2, 6.0, o->hair, 0);
    if (o->braids) {
        add_capsule(f, at(c, -4.0, -2.0), at(c, -5.5, -8.5), 1.3, o->hair, 1);
        add_ellipse(f, at(c, -5.6, -9.2), 1.4, 1.0, PAL_CHAR_RED, 0);
    }
    add_ellipse(f, at(c, 0.4, -0.3), 5.6, 5.5, o->skin, 0);
    add_face(f, c, p, o);
    add_band(f, at(c, 0.0, 1.6), 6.5, 6.4, c.y + 3.4, 1e9, o->cap, -1);
    add_band(f, at(c, 0.0, 1.6), 6.7, 6.4, c.y + 2.0, c.y + 3.6, o->cap, 1);
    add_ellipse(f, at(c, -2.6, 8.2), 2.3, 2.2, o->pompom, 1);
}

static void add_breath(FIGURE *f, POINT2 head)
{
    add_ellipse(f, at(head, 8.6, -3.2), 1.2, 1.0, -1, WHITE);
    add_dot(f, at(head, 10.6, -2.0), WHITE);
}

static FIGURE build_figure(const POSE *p, const OUTFIT *o)
{
    FIGURE f;
    double lean = p->lean * PI / 180.0;
    POINT2 hip = {0.0, -p->crouch};
    /* The torso turns about the hip. */
    POINT2 shoulder = at(hip, 11.5 * sin(lean), 11.5 * cos(lean));
    POINT2 head = at(shoulder, 1.0 + 6.5 * sin(lean) + p->head_x, 6.5 * cos(lean) + p->head_y);
    POINT2 near_shoulder = at(shoulder, 0.8, -1.2);
    POINT2 far_shoulder = at(shoulder, -1.2, -1.0);

    add_arm(&f, far_shoulder, p->upper_arm[1], p->forearm[1], o, -2);
    add_leg(&f, at(hip, -1.0, 0.0), p->thigh[1], p->shin[1], o, -2);
    if (o->backpack) {
        POINT2 middle = {(hip.x + shoulder.x) / 2.0, (hip.y + shoulder.y) / 2.0};
        add_ellipse(&f, at(middle, -4.8 * cos(lean), 4.8 * sin(lean) + 1.0), 3.0, 5.0, o->backpack, 0);
    }
    /* The coat: body, a puffy hem and the zip down its front. */
    add_capsule(&f, hip, shoulder, 5.0, o->coat, 0);
    add_ellipse(&f, at(hip, 0.0, -0.6), 5.6, 2.6, o->coat, -1);
    double zip_x = 2.9 * cos(lean), zip_y = -2.9 * sin(lean);
    add_capsule(&f, at(hip, zip_x, zip_y - 1.5), at(shoulder, zip_x, zip_y - 1.0), 0.55, o->coat, -3);
    f.near_ankle = add_leg(&f, at(hip, 1.0, 0.0), p->thigh[0], p->shin[0], o, 0);
    /* Scarf around the neck, its tail blown behind. */
    POINT2 neck = at(shoulder, 0.0, 1.2);
    add_capsule(&f, at(neck, -3.0, 0.0), at(neck, 3.0, 0.0), 1.8, o->scarf, 0);
    add_capsule(&f, at(neck, -3.0, -0.4), at(neck, -5.0, -6.0 + p->scarf_lift), 1.2, o->scarf, -1);
    add_head(&f, head, p, o);
    if (p->breath)
        add_breath(&f, head);
    if (p->sweat)
        add_ellipse(&f, at(head, -7.0, 2.0), 0.9, 1.4, -1, WHITE);
    add_arm(&f, near_shoulder, p->upper_arm[0], p->forearm[0], o, 0);
    return f;
}

/* Where the shading of a point of a shape falls: -1 on the dark side,
 * +1 on the lit side. */
static double lit_side(const SHAPE *s, POINT2 p, double *inside)
{
    if (s->kind == SHAPE_ELLIPSE) {
        double dx = (p.x - s->a.x) / s->r, dy = (p.y - s->a.y) / s->ry;
        *inside = dx * dx + dy * dy;
        return dx * LIGHT_X + dy * LIGHT_Y;
    }
    double vx = s->b.x - s->a.x, vy = s->b.y - s->a.y;
    double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((p.x - s->a.x) * vx + (p.y - s->a.y) * vy) / len2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double nx = (p.x - (s->a.x + t * vx)) / s->r, ny = (p.y - (s->a.y + t * vy)) / s->r;
    *inside = nx * nx + ny * ny;
    return nx * LIGHT_X + ny * LIGHT_Y;
}

static int shade(const SHAPE *s, double side)
{
    if (s->ramp < 0)
        return s->tone;
    int step = 4 + s->tone + (int)lround(side * 2.0);
    step = step < 0 ? 0 : (step > 7 ? 7 : step);
    return s->ramp + step;
}

static void bounds(const FIGURE *f, double *x0, double *y0, double *x1, double *y1)
{
    *x0 = *y0 = 1e9;
    *x1 = *y1 = -1e9;
    for (const SHAPE &s : f->shapes) {
        const POINT2 ends[2] = {s.a, s.b};
        for (const POINT2 &e : ends) {
            *x0 = fmin(*x0, e.x - s.r);
            *x1 = fmax(*x1, e.x + s.r);
            *y0 = fmin(*y0, fmax(e.y - s.ry, s.y_min));
            *y1 = fmax(*y1, fmin(e.y + s.ry, s.y_max));
        }
    }
}

static void outline(BITMAP *b)
{
    BITMAP *copy = create_bitmap(b->w, b->h);
    blit(b, copy, 0, 0, 0, 0, b->w, b->h);
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            if (getpixel(copy, x, y) != 0)
                continue;
            static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; k++) {
                int c = getpixel(copy, x + dx[k], y + dy[k]);
                if (c > 0 && c != OUTLINE) {
                    putpixel(b, x, y, OUTLINE);
                    break;
                }
            }
        }
    }
    destroy_bitmap(copy);
}

BITMAP *draw_figure(const POSE *pose, const OUTFIT *outfit, const FRAMING *framing)
{
    FIGURE f = build_figure(pose, outfit);
    double x0, y0, x1, y1;
    bounds(&f, &x0, &y0, &x1, &y1);
    /* Frame position of the figure origin: feet on the bottom row, or
     * the figure's middle in the frame's middle. */
    double ox, oy;
    if (framing->centred) {
        ox = framing->width / 2.0 - (x0 + x1) / 2.0;
        oy = framing->height / 2.0 + (y0 + y1) / 2.0;
    } else {
        ox = framing->anchor_x - (framing->anchor_on_foot ? f.near_ankle.x : 0.0);
        oy = framing->height + y0;
    }
    BITMAP *b = create_bitmap(framing->width, framing->height);
    if (!b)
        return NULL;
    clear_bitmap(b);
    for (const SHAPE &s : f.shapes) {
        for (int y = 0; y < b->h; y++) {
            for (int x = 0; x < b->w; x++) {
                POINT2 p = {x + 0.5 - ox, oy - (y + 0.5)};
                if (p.y < s.y_min || p.y > s.y_max)
                    continue;
                double inside;
                double side = lit_side(&s, p, &inside);
                if (inside <= 1.0)
                    putpixel(b, x, y, shade(&s, side));
            }
        }
    }
    outline(b);
    return b;
}
