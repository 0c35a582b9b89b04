/* Asks an X window whether its program is alive as a window manager does (_NET_WM_PING of the
 * Extended Window Manager Hints), every INTERVAL milliseconds for SECONDS seconds, and says how
 * long the longest ping waited for its answer. A program answers only while its thread takes the
 * window system's messages, so the longest wait is the longest time the window was deaf to the
 * desktop; a window manager greys a window whose ping goes unanswered for about five seconds.
 *
 *   window-ping WINDOW SECONDS INTERVAL
 *
 * WINDOW is the window's id (decimal or 0x hexadecimal). Prints one line:
 *   pings N answered M longest-wait-ms L
 * where a ping still unanswered five seconds after the last was sent waits until then. Exit status
 * 0 when it could ask, 1 on a usage or display error.
 *
 * Built by scripts/windows-e2e: cc -O2 -o window-ping window-ping.c -lX11
 */
#include <X11/Xlib.h>
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { MostPings = 100000, GraceMs = 5000 };

static long long NowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static long long sent[MostPings];
static long long answered[MostPings];

/* The window manager's ping: a WM_PROTOCOLS client message to the window, with the ping's serial
 * in place of a server time stamp, which the program sends back to the root window unchanged. */
static void SendPing(Display *display, Window window, Atom protocols, Atom ping, long serial)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)ping;
    event.xclient.data.l[1] = serial;
    event.xclient.data.l[2] = (long)window;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

/* Takes every event that has come; notes the answers to our pings. */
static void TakeAnswers(Display *display, Window window, Atom protocols, Atom ping, long count)
{
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != protocols
            || (Atom)event.xclient.data.l[0] != ping || (Window)event.xclient.data.l[2] != window)
            continue;
        const long serial = event.xclient.data.l[1];
        if (serial >= 1 && serial <= count && answered[serial - 1] == 0)
            answered[serial - 1] = NowMs();
    }
}

static void WaitForEvents(Display *display, long long untilMs)
{
    const long long left = untilMs - NowMs();
    if (left <= 0 || XPending(display))
        return;
    struct pollfd connection = { ConnectionNumber(display), POLLIN, 0 };
    while (poll(&connection, 1, (int)left) < 0 && errno == EINTR) {
    }
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: window-ping WINDOW SECONDS INTERVAL\n");
        return 1;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const long long durationMs = atoll(argv[2]) * 1000;
    const long long intervalMs = atoll(argv[3]);
    if (window == 0 || durationMs <= 0 || intervalMs <= 0) {
        fprintf(stderr, "window-ping: bad WINDOW, SECONDS or INTERVAL\n");
        return 1;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "window-ping: cannot open the display\n");
        return 1;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    /* The answer goes to the root window with SubstructureRedirect and one of StructureNotify
     * (Qt's) or SubstructureNotify (Wine's): listening for both notifications is enough, and leaves
     * the redirection to a window manager. */
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);

    long count = 0;
    const long long start = NowMs();
    long long next = start;
    while (NowMs() - start < durationMs && count < MostPings) {
        if (NowMs() >= next) {
            sent[count] = NowMs();
            ++count;
            SendPing(display, window, protocols, ping, count);
            next += intervalMs;
        }
        WaitForEvents(display, next);
        TakeAnswers(display, window, protocols, ping, count);
    }
    const long long end = NowMs();
    for (;;) {
        long waiting = 0;
        for (long i = 0; i < count; ++i)
            waiting += answered[i] == 0;
        if (waiting == 0 || NowMs() - end >= GraceMs)
            break;
        WaitForEvents(display, NowMs() + 50);
        TakeAnswers(display, window, protocols, ping, count);
    }

    const long long givenUp = NowMs();
    long answers = 0;
    long long longest = 0;
    for (long i = 0; i < count; ++i) {
        const long long wait = (answered[i] ? answered[i] : givenUp) - sent[i];
        answers += answered[i] != 0;
        if (wait > longest)
            longest = wait;
    }
    printf("pings %ld answered %ld longest-wait-ms %lld\n", count, answers, longest);
    XCloseDisplay(display);
    return 0;
}
