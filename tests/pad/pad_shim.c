/* A preloaded stand-in for a gamepad on a machine that has none: opening
 * /dev/input/jsN opens the FIFO named in FROSTWELL_PAD_FIFO instead, the
 * joystick ioctls answer as a wired Xbox 360 pad does, and the feeder
 * closing its end of the FIFO reads as the ENODEV of a pad pulled out
 * (SDL's classic driver notices only the node going; the tests remove
 * that too). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#define MAX_FDS 1024
static char pad_fd[MAX_FDS];

static const unsigned char axis_map[8] = {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};
static const unsigned short button_map[11] = {BTN_A,      BTN_B,      BTN_X,    BTN_Y,     BTN_TL, BTN_TR,
                                              BTN_SELECT, BTN_START,  BTN_MODE, BTN_THUMBL, BTN_THUMBR};
static const char pad_name[] = "Microsoft X-Box 360 pad";

static int is_pad_path(const char *path)
{
    return path && strncmp(path, "/dev/input/js", 13) == 0 && getenv("FROSTWELL_PAD_FIFO");
}

/* Always without blocking and read-only: a FIFO opened for writing too
 * would never see its feeder go. */
static int open_pad(void)
{
    int (*real_open)(const char *, int, ...) = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, "open");
    int fd = real_open(getenv("FROSTWELL_PAD_FIFO"), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && fd < MAX_FDS)
        pad_fd[fd] = 1;
    return fd;
}

static int open_as(const char *symbol, const char *path, int flags, va_list ap)
{
    if (is_pad_path(path))
        return open_pad();
    int (*real_open)(const char *, int, ...) = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, symbol);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
    return real_open(path, flags, mode);
}

int open(const char *path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    int fd = open_as("open", path, flags, ap);
    va_end(ap);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    int fd = open_as("open64", path, flags, ap);
    va_end(ap);
    return fd;
}

int close(int fd)
{
    int (*real_close)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
    if (fd >= 0 && fd < MAX_FDS)
        pad_fd[fd] = 0;
    return real_close(fd);
}

ssize_t read(int fd, void *buf, size_t count)
{
    ssize_t (*real_read)(int, void *, size_t) = (ssize_t (*)(int, void *, size_t))dlsym(RTLD_NEXT, "read");
    ssize_t n = real_read(fd, buf, count);
    if (n == 0 && fd >= 0 && fd < MAX_FDS && pad_fd[fd]) {
        errno = ENODEV;
        return -1;
    }
    return n;
}

static int answer_pad_ioctl(unsigned long request, void *arg)
{
    if (_IOC_TYPE(request) != 'j') {
        errno = ENOTTY;
        return -1;
    }
    size_t size = _IOC_SIZE(request);
    switch (_IOC_NR(request)) {
    case _IOC_NR(JSIOCGVERSION):
        *(unsigned int *)arg = JS_VERSION;
        return 0;
    case _IOC_NR(JSIOCGAXES):
        *(unsigned char *)arg = 8;
        return 0;
    case _IOC_NR(JSIOCGBUTTONS):
        *(unsigned char *)arg = 11;
        return 0;
    case _IOC_NR(JSIOCGNAME(0)): {
        size_t n = size < sizeof pad_name ? size : sizeof pad_name;
        memcpy(arg, pad_name, n);
        return (int)n;
    }
    case _IOC_NR(JSIOCGAXMAP):
        memset(arg, 0, size);
        memcpy(arg, axis_map, size < sizeof axis_map ? size : sizeof axis_map);
        return 0;
    case _IOC_NR(JSIOCGBTNMAP):
        memset(arg, 0, size);
        memcpy(arg, button_map, size < sizeof button_map ? size : sizeof button_map);
        return 0;
    }
    errno = EINVAL;
    return -1;
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list ap;
    va_start(ap, request);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    if (fd >= 0 && fd < MAX_FDS && pad_fd[fd])
        return answer_pad_ioctl(request, arg);
    int (*real_ioctl)(int, unsigned long, ...) = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    return real_ioctl(fd, request, arg);
}
