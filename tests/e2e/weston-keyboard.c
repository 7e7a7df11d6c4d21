/* A keyboard for a headless weston, for the end-to-end tests: weston loads
 * this module (--modules), which adds a seat with a keyboard and presses and
 * releases each key whose Linux key code (linux/input-event-codes.h) is
 * written as a line into the FIFO named by WESTON_KEYBOARD_FIFO. The keys go
 * the way a real keyboard's go, through weston's input code to the focused
 * window.
 *
 *   cc -shared -fPIC -o weston-keyboard.so weston-keyboard.c \
 *       $(pkg-config --cflags --libs libweston-10 wayland-server)
 */

#include <libweston/libweston.h>
#include <wayland-server-core.h>

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* libweston exports these to its back ends without declaring them in its
 * public headers; the declarations are those of weston 10. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec,
                      const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

static struct weston_seat seat;
static char pending[256];
static size_t used;

static void press_and_release(uint32_t key)
{
    struct timespec now;

    weston_compositor_get_time(&now);
    notify_key(&seat, &now, key, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
    weston_compositor_get_time(&now);
    notify_key(&seat, &now, key, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
}

static int on_readable(int fd, uint32_t mask, void *data)
{
    ssize_t n;
    char *end;

    (void)mask;
    (void)data;
    n = read(fd, pending + used, sizeof pending - 1 - used);
    if (n <= 0)
        return 0;
    used += (size_t)n;
    while ((end = memchr(pending, '\n', used)) != NULL) {
        *end = '\0';
        press_and_release((uint32_t)strtoul(pending, NULL, 10));
        used -= (size_t)(end + 1 - pending);
        memmove(pending, end + 1, used);
    }
    /* A line too long for the buffer is no key code: drop it. */
    if (used == sizeof pending - 1)
        used = 0;
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    const char *path = getenv("WESTON_KEYBOARD_FIFO");
    int fd;

    (void)argc;
    (void)argv;
    if (path == NULL)
        return -1;
    /* Read and write: the FIFO never reports the end of its writers. */
    fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    weston_seat_init(&seat, compositor, "test-keyboard");
    if (weston_seat_init_keyboard(&seat, NULL) < 0)
        return -1;
    if (wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), fd,
                             WL_EVENT_READABLE, on_readable, NULL) == NULL)
        return -1;
    return 0;
}
