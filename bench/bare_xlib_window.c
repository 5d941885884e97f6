/* The least an Xlib program can do to show a window the way the calculator
 * does: its pixels made in the client, put into a pixmap with one PutImage,
 * that pixmap made the window's background, and only then the window mapped.
 * The benchmarks time its first frame, its memory and its start beside the
 * calculator's and xcalc's.
 *
 *   bare_xlib_window [WIDTH HEIGHT]   (683 x 380 by default)
 *
 * It names its window "Bare Xlib window" and runs until it is killed or its
 * display goes. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static int Side(const char* text, int fallback)
{
    const int value = text != NULL ? atoi(text) : 0;
    return value >= 1 && value <= 8192 ? value : fallback;
}

/* A picture with some structure, so that a frame not yet complete differs
 * from the complete one. */
static void Draw(uint32_t* pixels, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[(size_t)y * (size_t)width + (size_t)x] =
                ((x / 8 + y / 8) % 2 != 0)
                    ? 0xC0C0C0u
                    : (uint32_t)((x * 255 / width) << 16 | (y * 255 / height));
}

int main(int argc, char** argv)
{
    const int width = Side(argc > 2 ? argv[1] : NULL, 683);
    const int height = Side(argc > 2 ? argv[2] : NULL, 380);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fputs("bare_xlib_window: cannot open the display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (depth != 24 || visual->red_mask != 0xFF0000 || visual->blue_mask != 0x0000FF)
    {
        fputs("bare_xlib_window: needs a 24-bit screen of 0x00RRGGBB pixels\n", stderr);
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                              (unsigned)width, (unsigned)height, 0, 0, 0);
    XStoreName(display, window, "Bare Xlib window");

    uint32_t* pixels = malloc((size_t)width * (size_t)height * sizeof *pixels);
    if (pixels == NULL)
        return 1;
    Draw(pixels, width, height);
    XImage* image = XCreateImage(display, visual, (unsigned)depth, ZPixmap, 0, (char*)pixels,
                                 (unsigned)width, (unsigned)height, 32, width * 4);
    const Pixmap background =
        XCreatePixmap(display, window, (unsigned)width, (unsigned)height, (unsigned)depth);
    XPutImage(display, background, DefaultGC(display, screen), image, 0, 0, 0, 0, (unsigned)width,
              (unsigned)height);
    XSetWindowBackgroundPixmap(display, window, background);
    XMapWindow(display, window);
    XFlush(display);

    /* Nothing more to draw: the server shows the background on every
     * exposure. Waiting on events keeps the connection serviced. */
    for (;;)
    {
        XEvent event;
        XNextEvent(display, &event);
    }
}
