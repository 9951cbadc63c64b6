/* Feeds a FIFO with the events of a joystick device, one line of its
 * standard input at a time:
 *     button N 0|1      button N let go or pressed
 *     axis N VALUE      axis N moved to VALUE (-32767..32767)
 * It starts with the resting state of every axis and button as plain
 * events: SDL takes an axis's first value as its centre and reports no
 * movement before it.
 * The FIFO is held open for reading and writing, so the feeder never
 * waits for the game to open it; the end of the input closes it, which
 * the shim turns into the read error of a pad pulled out. */
#include <fcntl.h>
#include <linux/joystick.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int put_event(int fd, int type, int number, int value)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    struct js_event e;
    e.time = (unsigned)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
    e.value = (short)value;
    e.type = (unsigned char)type;
    e.number = (unsigned char)number;
    if (write(fd, &e, sizeof e) == (ssize_t)sizeof e)
        return 1;
    perror("write");
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s FIFO < events\n", argv[0]);
        return 2;
    }
    int fd = open(argv[1], O_RDWR);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    /* Axes 2 and 5 are the triggers, at rest pulled all the way out. */
    for (int axis = 0; axis < 8; axis++)
        if (!put_event(fd, JS_EVENT_AXIS, axis, axis == 2 || axis == 5 ? -32767 : 0))
            return 1;
    for (int button = 0; button < 11; button++)
        if (!put_event(fd, JS_EVENT_BUTTON, button, 0))
            return 1;
    char line[128], kind[16];
    int number, value;
    while (fgets(line, sizeof line, stdin)) {
        if (sscanf(line, "%15s %d %d", kind, &number, &value) != 3)
            continue;
        int type = strcmp(kind, "axis") == 0 ? JS_EVENT_AXIS : JS_EVENT_BUTTON;
        if (!put_event(fd, type, number, value))
            return 1;
    }
    close(fd);
    return 0;
}
