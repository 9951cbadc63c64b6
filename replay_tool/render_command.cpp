/* `render`: the replay tool's face of the render library (render/):
 * options in, the result line or the reason out, and no unfinished file
 * left behind when the render is interrupted. */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include "render/render.h"
#include "replay_tool/replay_tool.h"

static void remove_and_leave(int signal_number)
{
    remove_unfinished_render();
    _exit(128 + signal_number);
}

/* A signal ignored at the start stays ignored: a render started under
 * nohup carries on after the logout. */
static void catch_interruptions(void)
{
    static const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction action, before;
    memset(&action, 0, sizeof action);
    action.sa_handler = remove_and_leave;
    for (int s : signals)
        if (sigaction(s, NULL, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(s, &action, NULL);
}

int command_render(const OPTIONS *o)
{
    RENDER_REQUEST request = RENDER_REQUEST();
    if (o->files.size() != 1 || !o->out || tick_limit(o, &request.tick_limit) != 0)
        return usage();
    request.replay = o->files[0];
    request.out = o->out;
    request.from = o->from;
    request.to = o->to;
    request.at = o->at;
    request.fps = o->fps;
    request.eye_candy = o->eye_candy;
    request.character = o->character;
    request.scale = o->scale;
    request.mute = o->mute != 0;
    request.progress = !o->quiet && isatty(STDERR_FILENO);
    catch_interruptions();
    RENDER_RESULT result;
    int status = render_replay_file(&request, &result);
    if (result.warning[0])
        fprintf(stderr, "frostwell-replay: %s\n", result.warning);
    if (status != RENDER_DONE) {
        fprintf(stderr, "frostwell-replay: %s\n", result.error);
        return status;
    }
    if (result.still)
        printf("rendered %s: the frame at %.2f s\n", o->out, result.at / 50.0);
    else
        printf("rendered %s: %.2f s to %.2f s, %ld frames\n", o->out, result.from / 50.0,
               result.to / 50.0, result.frames);
    return 0;
}
