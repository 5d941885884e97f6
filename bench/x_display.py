"""A client connection to an X server through Xlib (ctypes, no packages),
for looking at the screen quickly enough to time a program's first frame:
the screen's size, the mapped top-level windows by name, a window's
pixels from the screen, and keys typed as if on the keyboard (XTest). The
pixels come through shared memory (MIT-SHM) where the server offers it: a
reply of a megabyte through the socket takes tens of milliseconds on a busy
machine, a copy into shared memory about one."""

import ctypes
import ctypes.util
import zlib

_IS_VIEWABLE = 2
_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
_IPC_PRIVATE, _IPC_CREAT, _IPC_RMID = 0, 0o1000, 0


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _Image(ctypes.Structure):
    pass


_Image._fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                   ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                   ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                   ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                   ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                   ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                   ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                   ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                   ("create_image", ctypes.c_void_p),
                   ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_Image)))]


class _ShmSegmentInfo(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int),
                ("shmaddr", ctypes.c_void_p), ("readOnly", ctypes.c_int)]


class _SharedImage:
    """One image of a fixed size in a shared memory segment the server
    writes into (XShmGetImage); None from open() when the server cannot."""

    @classmethod
    def open(cls, x, display, width, height):
        try:
            xext = ctypes.CDLL(ctypes.util.find_library("Xext") or "libXext.so.6")
        except OSError:
            return None
        xext.XShmQueryExtension.argtypes = [ctypes.c_void_p]
        if not xext.XShmQueryExtension(display):
            return None
        xext.XShmCreateImage.restype = ctypes.POINTER(_Image)
        xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint,
                                         ctypes.c_int, ctypes.c_void_p,
                                         ctypes.POINTER(_ShmSegmentInfo), ctypes.c_uint,
                                         ctypes.c_uint]
        xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ShmSegmentInfo)]
        xext.XShmDetach.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ShmSegmentInfo)]
        xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Image),
                                      ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        libc = ctypes.CDLL(None, use_errno=True)
        libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
        libc.shmat.restype = ctypes.c_void_p
        libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        libc.shmdt.argtypes = [ctypes.c_void_p]
        libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
        screen = x.XDefaultScreen(display)
        info = _ShmSegmentInfo()
        image = xext.XShmCreateImage(display, x.XDefaultVisual(display, screen),
                                     x.XDefaultDepth(display, screen), _Z_PIXMAP, None,
                                     ctypes.byref(info), width, height)
        if not image:
            return None
        size = image.contents.bytes_per_line * image.contents.height
        info.shmid = libc.shmget(_IPC_PRIVATE, size, _IPC_CREAT | 0o600)
        if info.shmid < 0:
            image.contents.destroy_image(image)
            return None
        address = libc.shmat(info.shmid, None, 0)
        if address in (None, ctypes.c_void_p(-1).value):
            libc.shmctl(info.shmid, _IPC_RMID, None)
            image.contents.destroy_image(image)
            return None
        info.shmaddr = image.contents.data = address
        info.readOnly = 0
        shared = cls()
        shared._xext, shared._libc, shared._display = xext, libc, display
        shared._info, shared._image, shared.size = info, image, (width, height)
        shared._bytes = size
        attached = xext.XShmAttach(display, ctypes.byref(info))
        x.XSync(display, 0)
        libc.shmctl(info.shmid, _IPC_RMID, None)  # goes once both ends detach
        shared._attached = bool(attached)
        if not attached or not xext.XShmGetImage(display, x.XDefaultRootWindow(display), image,
                                                 0, 0, _ALL_PLANES):
            shared.close()
            return None
        return shared

    def close(self):
        if self._image is None:
            return
        if self._attached:
            self._xext.XShmDetach(self._display, ctypes.byref(self._info))
        self._libc.shmdt(ctypes.c_void_p(self._info.shmaddr))
        self._image.contents.data = None
        self._image.contents.destroy_image(self._image)
        self._image = None

    def checksum(self, drawable, left, top):
        """The checksum of what the drawable shows there, or None."""
        if not self._xext.XShmGetImage(self._display, drawable, self._image, left, top,
                                       _ALL_PLANES):
            return None
        return zlib.crc32((ctypes.c_char * self._bytes).from_address(self._info.shmaddr))

    def pixels(self, drawable, left, top):
        """A copy of what the drawable shows there, or None."""
        if not self._xext.XShmGetImage(self._display, drawable, self._image, left, top,
                                       _ALL_PLANES):
            return None
        return ctypes.string_at(self._info.shmaddr, self._bytes)


class Display:
    def __init__(self, name):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_char_p)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(_WindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(_Image)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDefaultVisual.restype = ctypes.c_void_p
        x.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
        for query in (x.XDefaultScreen, x.XDisplayWidth, x.XDisplayHeight, x.XDefaultDepth):
            query.restype = ctypes.c_int
        x.XDefaultScreen.argtypes = [ctypes.c_void_p]
        for query in (x.XDisplayWidth, x.XDisplayHeight, x.XDefaultDepth):
            query.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # A window may go between two requests; its error must not end us.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, error: 0)
        x.XSetErrorHandler(ctypes.cast(self._ignore, ctypes.c_void_p))
        self._display = x.XOpenDisplay(name.encode())
        if not self._display:
            raise RuntimeError(f"cannot open the X display {name}")
        self._root = x.XDefaultRootWindow(self._display)
        self._shared = None  # the last size looked at through shared memory
        self._shared_works = True

    def close(self):
        if self._shared is not None:
            self._shared.close()
            self._shared = None
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def _xtest(self):
        if getattr(self, "_tst", None) is None:
            tst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
            tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                              ctypes.c_ulong]
            tst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_int, ctypes.c_ulong]
            x = self._x
            x.XStringToKeysym.restype = ctypes.c_ulong
            x.XStringToKeysym.argtypes = [ctypes.c_char_p]
            x.XKeysymToKeycode.restype = ctypes.c_ubyte
            x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            x.XFlush.argtypes = [ctypes.c_void_p]
            self._tst = tst
        return self._tst

    def move_pointer(self, left, top):
        """The pointer to that point of the screen, as a moved mouse puts it."""
        self._xtest().XTestFakeMotionEvent(self._display, -1, left, top, 0)
        self._x.XSync(self._display, 0)

    def keycode(self, name):
        """The key that types the key symbol `name` ("a", "BackSpace"), or 0."""
        self._xtest()
        return self._x.XKeysymToKeycode(self._display, self._x.XStringToKeysym(name.encode()))

    def type_key(self, keycode):
        """Presses and releases a key, both sent at once, as a quick typist
        does; returns once the requests have left (no round trip)."""
        tst = self._xtest()
        tst.XTestFakeKeyEvent(self._display, keycode, 1, 0)
        tst.XTestFakeKeyEvent(self._display, keycode, 0, 0)
        self._x.XFlush(self._display)

    def screen_size(self):
        """(width, height, depth) of the default screen, as the server says."""
        x, d = self._x, self._display
        screen = x.XDefaultScreen(d)
        return x.XDisplayWidth(d, screen), x.XDisplayHeight(d, screen), x.XDefaultDepth(d, screen)

    def mapped_window(self, title):
        """The viewable top-level window of that title, as (id, x, y, width,
        height), or None."""
        x = self._x
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not x.XQueryTree(self._display, self._root, ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            return None
        try:
            for i in range(count.value):
                window = children[i]
                name = ctypes.c_char_p()
                if not x.XFetchName(self._display, window, ctypes.byref(name)):
                    continue
                matches = name.value == title.encode()
                x.XFree(name)
                if not matches:
                    continue
                a = _WindowAttributes()
                if x.XGetWindowAttributes(self._display, window, ctypes.byref(a)) and \
                        a.map_state == _IS_VIEWABLE:
                    return window, a.x, a.y, a.width, a.height
        finally:
            if children:
                x.XFree(children)
        return None

    def _area(self, left, top, width, height, take):
        image = self._x.XGetImage(self._display, self._root, left, top, width, height,
                                  _ALL_PLANES, _Z_PIXMAP)
        if not image:
            return None
        try:
            return take(image.contents)
        finally:
            image.contents.destroy_image(image)

    def area_checksum(self, left, top, width, height):
        """A checksum of what the screen shows in that rectangle."""
        return self._looked(left, top, width, height, "checksum", lambda image: zlib.crc32(
            ctypes.string_at(image.data, image.bytes_per_line * image.height)))

    def area_pixels(self, left, top, width, height):
        """What the screen shows in that rectangle, as bytes: a copy and a
        comparison take a third of the time of a checksum, for a prober that
        looks as often as it can."""
        return self._looked(left, top, width, height, "pixels", lambda image: ctypes.string_at(
            image.data, image.bytes_per_line * image.height))

    def _looked(self, left, top, width, height, shared_way, take):
        if self._shared_works:
            if self._shared is not None and self._shared.size != (width, height):
                self._shared.close()
                self._shared = None
            if self._shared is None:
                self._shared = _SharedImage.open(self._x, self._display, width, height)
                self._shared_works = self._shared is not None
            if self._shared is not None:
                return getattr(self._shared, shared_way)(self._root, left, top)
        return self._area(left, top, width, height, take)

    def area_ppm(self, left, top, width, height):
        """What the screen shows in that rectangle as a binary PPM, for a
        32-bit screen of 0x00RRGGBB pixels in the client's byte order (what
        Xvfb at depth 24 gives); None on any other."""
        def picture(image):
            if image.bits_per_pixel != 32 or image.red_mask != 0xFF0000 or \
                    image.blue_mask != 0x0000FF or image.byte_order != 0:
                return None
            rows = []
            for y in range(image.height):
                row = ctypes.string_at(image.data + y * image.bytes_per_line, image.width * 4)
                pixels = bytearray(image.width * 3)
                pixels[0::3], pixels[1::3], pixels[2::3] = row[2::4], row[1::4], row[0::4]
                rows.append(bytes(pixels))
            return b"P6\n%d %d\n255\n" % (image.width, image.height) + b"".join(rows)
        return self._area(left, top, width, height, picture)
