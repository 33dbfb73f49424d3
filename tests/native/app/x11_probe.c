/* Looks at the application's windows on the X display of an end-to-end test, as a
 * window manager would: lists the top-level windows with a title (inside a window
 * manager's frames too), asks one to close (WM_DELETE_WINDOW), the way a click on its
 * close button does, and names the running window manager.
 *   x11_probe list -> per window with a title:
 *     "<id> <width>x<height> <viewable|hidden> at=<x>,<y> depth=<bits> min=<w>x<h> states=<A,B> decorated=<yes|no> <title>"
 *     (at= is on the screen, whatever frame holds the window)
 *   x11_probe close <id>
 *   x11_probe ctrl-q <id> -> gives the window the keyboard focus and types Ctrl+Q on the
 *     keyboard (through the XTest extension, as a real key press comes)
 *   x11_probe click <id> <x> <y> -> raises the window and clicks the left mouse button at
 *     (x, y) inside it (through XTest, as a real click comes)
 *   x11_probe wm -> the window manager's name; exit status 1 while none runs
 *   x11_probe wheel <id> <x> <y> <steps> -> points at (x, y) inside the window and turns the
 *     mouse wheel down that many steps (through XTest)
 *   x11_probe pids <title> -> the process (_NET_WM_PID) of each top-level window with
 *     that title, one a line: a client shows up here once it has opened the display
 *   x11_probe colours <id> <w>x<h>+<x>+<y> -> how many distinct colours that part of the
 *     window shows (0 when it cannot be read): a drawn shop has thousands, a blank page a
 *     handful. Far cheaper than a screenshot taken and read again, for checks repeated
 *     while the machine is busy drawing.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char* title_of(Display* d, Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data)
    return (char*)data;
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) return name;
  return NULL;
}

/* The window manager states asked for (_NET_WM_STATE), short names joined by commas. */
static void states_of(Display* d, Window w, char* out, size_t size) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = NULL;
  out[0] = '\0';
  Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) != Success || !data)
    return;
  Atom* atoms = (Atom*)data;
  for (unsigned long i = 0; i < count; ++i) {
    char* name = XGetAtomName(d, atoms[i]);
    if (!name) continue;
    const char* shortname = strncmp(name, "_NET_WM_STATE_", 14) == 0 ? name + 14 : name;
    if (out[0]) strncat(out, ",", size - strlen(out) - 1);
    strncat(out, shortname, size - strlen(out) - 1);
    XFree(name);
  }
  XFree(data);
}

/* Whether the window asks for a frame (_MOTIF_WM_HINTS decorations; none set means yes). */
static const char* decorated(Display* d, Window w) {
  Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = NULL;
  const char* answer = "yes";
  if (XGetWindowProperty(d, w, hints, 0, 5, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data && count >= 3) {
    long* v = (long*)data;
    if ((v[0] & 2) && v[2] == 0) answer = "no";
  }
  if (data) XFree(data);
  return answer;
}

/* The name the window manager gives itself (_NET_SUPPORTING_WM_CHECK), or NULL. */
static char* wm_name(Display* d) {
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = NULL;
  if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) != Success || !data || count < 1) {
    if (data) XFree(data);
    return NULL;
  }
  Window w = *(Window*)data;
  XFree(data);
  return title_of(d, w);
}

static void list(Display* d, Window parent, int depth) {
  Window root, up, *children = NULL;
  unsigned int n = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a)) continue;
    char* title = title_of(d, children[i]);
    if ((!title || !*title) && depth < 3) list(d, children[i], depth + 1); /* a frame: look inside */
    if (title && *title) {
      int x = a.x, y = a.y;
      Window child;
      if (depth > 0) XTranslateCoordinates(d, children[i], DefaultRootWindow(d), 0, 0, &x, &y, &child);
      XSizeHints hints;
      long supplied = 0;
      int min_w = 0, min_h = 0;
      if (XGetWMNormalHints(d, children[i], &hints, &supplied) && (hints.flags & PMinSize)) {
        min_w = hints.min_width;
        min_h = hints.min_height;
      }
      char states[512];
      states_of(d, children[i], states, sizeof states);
      printf("0x%lx %dx%d %s at=%d,%d depth=%d min=%dx%d states=%s decorated=%s %s\n", children[i], a.width, a.height,
             a.map_state == IsViewable ? "viewable" : "hidden", x, y, a.depth, min_w, min_h, states[0] ? states : "-",
             decorated(d, children[i]), title);
    }
    if (title) XFree(title);
  }
  if (children) XFree(children);
}

static void pids(Display* d, const char* wanted) {
  Atom net_pid = XInternAtom(d, "_NET_WM_PID", False);
  Window root, up, *children = NULL;
  unsigned int n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &up, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) {
    char* title = title_of(d, children[i]);
    if (title && strcmp(title, wanted) == 0) {
      Atom type;
      int format;
      unsigned long count = 0, after;
      unsigned char* data = NULL;
      if (XGetWindowProperty(d, children[i], net_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                             &data) == Success && data && count == 1)
        printf("%lu\n", *(unsigned long*)data);
      if (data) XFree(data);
    }
    if (title) XFree(title);
  }
  if (children) XFree(children);
}

static int ignore_x_error(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

/* The distinct 24-bit colours in a part of a window, clipped to the window. */
static unsigned long colours(Display* d, Window w, const char* geometry) {
  unsigned int width = 0, height = 0;
  int x = 0, y = 0;
  if (sscanf(geometry, "%ux%u+%d+%d", &width, &height, &x, &y) != 4) return 0;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
  if (x < 0 || y < 0 || x >= a.width || y >= a.height) return 0;
  if (width > (unsigned int)(a.width - x)) width = (unsigned int)(a.width - x);
  if (height > (unsigned int)(a.height - y)) height = (unsigned int)(a.height - y);
  XImage* image = XGetImage(d, w, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned char* seen = calloc((1u << 24) / 8, 1);
  unsigned long count = 0;
  for (unsigned int row = 0; seen && row < height; ++row) {
    for (unsigned int col = 0; col < width; ++col) {
      unsigned long rgb = XGetPixel(image, (int)col, (int)row) & 0xffffffUL;
      if (!(seen[rgb >> 3] & (1u << (rgb & 7)))) {
        seen[rgb >> 3] |= (unsigned char)(1u << (rgb & 7));
        ++count;
      }
    }
  }
  free(seen);
  XDestroyImage(image);
  return count;
}

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  if (argc >= 2 && strcmp(argv[1], "list") == 0) {
    list(d, DefaultRootWindow(d), 0);
  } else if (argc >= 3 && strcmp(argv[1], "close") == 0) {
    Window w = (Window)strtoul(argv[2], NULL, 0);
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
  } else if (argc >= 3 && strcmp(argv[1], "ctrl-q") == 0) {
    Window w = (Window)strtoul(argv[2], NULL, 0);
    XRaiseWindow(d, w);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    KeyCode control = XKeysymToKeycode(d, XK_Control_L), q = XKeysymToKeycode(d, XK_q);
    XTestFakeKeyEvent(d, control, True, 0);
    XTestFakeKeyEvent(d, q, True, 0);
    XTestFakeKeyEvent(d, q, False, 0);
    XTestFakeKeyEvent(d, control, False, 0);
    XSync(d, False);
  } else if (argc >= 5 && strcmp(argv[1], "click") == 0) {
    Window w = (Window)strtoul(argv[2], NULL, 0), child;
    int x = 0, y = 0;
    XRaiseWindow(d, w);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XTranslateCoordinates(d, w, DefaultRootWindow(d), atoi(argv[3]), atoi(argv[4]), &x, &y, &child);
    XTestFakeMotionEvent(d, -1, x, y, 0);
    XSync(d, False);
    XTestFakeButtonEvent(d, 1, True, 0);
    XTestFakeButtonEvent(d, 1, False, 0);
    XSync(d, False);
  } else if (argc >= 6 && strcmp(argv[1], "wheel") == 0) {
    Window w = (Window)strtoul(argv[2], NULL, 0), child;
    int x = 0, y = 0, steps = atoi(argv[5]);
    XTranslateCoordinates(d, w, DefaultRootWindow(d), atoi(argv[3]), atoi(argv[4]), &x, &y, &child);
    XTestFakeMotionEvent(d, -1, x, y, 0);
    XSync(d, False);
    for (int i = 0; i < steps; ++i) {
      XTestFakeButtonEvent(d, 5, True, 0);
      XTestFakeButtonEvent(d, 5, False, 0);
    }
    XSync(d, False);
  } else if (argc >= 4 && strcmp(argv[1], "colours") == 0) {
    /* A window gone or unmapped meanwhile counts as nothing drawn. */
    XSetErrorHandler(ignore_x_error);
    printf("%lu\n", colours(d, (Window)strtoul(argv[2], NULL, 0), argv[3]));
  } else if (argc >= 3 && strcmp(argv[1], "pids") == 0) {
    pids(d, argv[2]);
  } else if (argc >= 2 && strcmp(argv[1], "wm") == 0) {
    char* name = wm_name(d);
    if (!name) {
      XCloseDisplay(d);
      return 1;
    }
    printf("%s\n", name);
    XFree(name);
  } else {
    fprintf(stderr, "usage: x11_probe list | close <id> | ctrl-q <id> | click <id> <x> <y> | wheel <id> <x> <y> <steps> | wm | pids <title> | colours <id> <w>x<h>+<x>+<y>\n");
    return 2;
  }
  XCloseDisplay(d);
  return 0;
}
