/* SDL's game controllers beside the library's window, or the library's
 * joystick when SDL cannot start. */
#include "platform/gamepad.h"
#include <SDL.h>
#include <allegro.h>
#include <stdlib.h>
#include "frostwell.h"

#define MAX_PADS 8

enum { PADS_NONE, PADS_SDL, PADS_LIBRARY };

static int driver = PADS_NONE;
static SDL_GameController *pads[MAX_PADS];

static void open_pad(int device_index)
{
    if (!SDL_IsGameController(device_index)) {
        write_log("  pad \"%s\" has no known button layout (SDL_GAMECONTROLLERCONFIG can give one)",
                  SDL_JoystickNameForIndex(device_index));
        return;
    }
    for (int i = 0; i < MAX_PADS; i++) {
        if (pads[i])
            continue;
        pads[i] = SDL_GameControllerOpen(device_index);
        if (pads[i])
            write_log("  pad found: %s", SDL_GameControllerName(pads[i]));
        return;
    }
}

static void close_pad(SDL_JoystickID id)
{
    for (int i = 0; i < MAX_PADS; i++) {
        if (!pads[i] || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) != id)
            continue;
        write_log("  pad unplugged: %s", SDL_GameControllerName(pads[i]));
        SDL_GameControllerClose(pads[i]);
        pads[i] = NULL;
    }
}

/* SDL would otherwise install SIGINT/SIGTERM handlers of its own: the
 * game's (shell/quit_request.cpp) stay in charge. */
static int start_sdl(void)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_NOPARACHUTE) != 0) {
        write_log("  SDL game controllers unavailable: %s", SDL_GetError());
        return 0;
    }
    SDL_version v;
    SDL_GetVersion(&v);
    write_log("  gamepads through SDL %d.%d.%d game controllers", v.major, v.minor, v.patch);
    return 1;
}

static int start_library_joystick(void)
{
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0) {
        write_log("  no joystick found by the library's driver");
        return 0;
    }
    write_log("  gamepads through the library's joystick driver: %d found", num_joysticks);
    return 1;
}

void start_gamepads(void)
{
    if (start_sdl()) {
        driver = PADS_SDL;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_CONTROLLERDEVICEADDED)
                open_pad(e.cdevice.which);
        if (SDL_NumJoysticks() == 0)
            write_log("  no pad plugged in yet");
    } else if (start_library_joystick()) {
        driver = PADS_LIBRARY;
    }
}

/* The stick pushed furthest wins, so a resting pad cannot cancel a
 * pushed one. */
static void take_stick(int32_t *held, int32_t value)
{
    if (abs(value) > abs(*held))
        *held = value;
}

/* A press let go again before this reading still counts, in this
 * reading and the next: a quick tap, or a busy moment, must not lose a
 * button, also when a screen reads the pads twice a frame (once for Esc,
 * once for the input bits) and the first reading would take it alone. */
static void read_sdl_pads(PAD_READING *r)
{
    static uint32_t tapped_before;
    uint32_t pressed = 0, held = 0;
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_CONTROLLERDEVICEADDED)
            open_pad(e.cdevice.which);
        else if (e.type == SDL_CONTROLLERDEVICEREMOVED)
            close_pad(e.cdevice.which);
        else if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button < PAD_BUTTON_COUNT)
            pressed |= PAD_BIT(e.cbutton.button);
    }
    for (int i = 0; i < MAX_PADS; i++) {
        if (!pads[i])
            continue;
        r->pads++;
        for (int b = 0; b < PAD_BUTTON_COUNT; b++)
            if (SDL_GameControllerGetButton(pads[i], (SDL_GameControllerButton)b))
                held |= PAD_BIT(b);
        take_stick(&r->stick_x, SDL_GameControllerGetAxis(pads[i], SDL_CONTROLLER_AXIS_LEFTX));
        take_stick(&r->stick_y, SDL_GameControllerGetAxis(pads[i], SDL_CONTROLLER_AXIS_LEFTY));
    }
    r->buttons = held | pressed | tapped_before;
    tapped_before = r->pads ? pressed & ~held : 0;
}

/* The library numbers buttons as the Linux driver reports them, which
 * for the common pads is A, B, X, Y, LB, RB, Back, Start; its first
 * stick is the left one, and a pad's D-pad is another stick. */
static void read_library_joystick(PAD_READING *r)
{
    static const int button_of[] = {PAD_A, PAD_B, PAD_X, PAD_Y, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER,
                                    PAD_BACK, PAD_START};
    poll_joystick();
    const JOYSTICK_INFO *j = &joy[0];
    r->pads = 1;
    for (int b = 0; b < j->num_buttons && b < (int)(sizeof button_of / sizeof button_of[0]); b++)
        if (j->button[b].b)
            r->buttons |= PAD_BIT(button_of[b]);
    if (j->num_sticks > 0 && j->stick[0].num_axis >= 2) {
        r->stick_x = j->stick[0].axis[0].pos * 256;
        r->stick_y = j->stick[0].axis[1].pos * 256;
    }
    for (int s = 1; s < j->num_sticks; s++) {
        const JOYSTICK_STICK_INFO *st = &j->stick[s];
        if (!(st->flags & JOYFLAG_DIGITAL) || st->num_axis < 2)
            continue;
        if (st->axis[0].d1) r->buttons |= PAD_BIT(PAD_DPAD_LEFT);
        if (st->axis[0].d2) r->buttons |= PAD_BIT(PAD_DPAD_RIGHT);
        if (st->axis[1].d1) r->buttons |= PAD_BIT(PAD_DPAD_UP);
        if (st->axis[1].d2) r->buttons |= PAD_BIT(PAD_DPAD_DOWN);
    }
}

void read_gamepads(PAD_READING *reading)
{
    reading->buttons = 0;
    reading->stick_x = reading->stick_y = 0;
    reading->pads = 0;
    if (driver == PADS_SDL)
        read_sdl_pads(reading);
    else if (driver == PADS_LIBRARY)
        read_library_joystick(reading);
}

void stop_gamepads(void)
{
    if (driver == PADS_SDL) {
        for (int i = 0; i < MAX_PADS; i++)
            if (pads[i])
                SDL_GameControllerClose(pads[i]);
        SDL_Quit();
    } else if (driver == PADS_LIBRARY) {
        remove_joystick();
    }
    driver = PADS_NONE;
}
