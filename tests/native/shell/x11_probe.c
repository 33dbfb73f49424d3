/* Looks at the application's windows on the X display of an end-to-end test, as a
 * window manager would: lists the top-level windows with a title, and asks one to close
 * (WM_DELETE_WINDOW), the way a click on its close button does.
 *   x11_probe list            -> "<id> <width>x<height> <viewable|hidden> <title>" per window
 *   x11_probe close <id>
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

static void list(Display* d, Window parent) {
  Window root, up, *children = NULL;
  unsigned int n = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a)) continue;
    char* title = title_of(d, children[i]);
    if (title && *title)
      printf("0x%lx %dx%d %s %s\n", children[i], a.width, a.height, a.map_state == IsViewable ? "viewable" : "hidden", title);
    if (title) XFree(title);
  }
  if (children) XFree(children);
}

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  if (argc >= 2 && strcmp(argv[1], "list") == 0) {
    list(d, DefaultRootWindow(d));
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
  } else {
    fprintf(stderr, "usage: x11_probe list | close <id>\n");
    return 2;
  }
  XCloseDisplay(d);
  return 0;
}
