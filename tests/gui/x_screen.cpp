/*
 * Drives the pointer and reads screen pixels through a display connection opened on construction
 * and closed on destruction; callers check IsOpen first, as the paging test does. MoveTo, Capture
 * and CaptureClient multiply logical coordinates by scale_, which stays 1 until SetScale is
 * called, so the scale must be set before them. All captures end in CaptureDevice, which clips the
 * rectangle to the default screen and converts the root window's pixels to a wxImage.
 * CaptureClient combines GDK's logical origin of the top-level window with X's device position of
 * it.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

Display* X(void* display) {
  return static_cast<Display*>(display);
}

}  // namespace

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {}

XScreen::~XScreen() {
  if (display_)
    XCloseDisplay(X(display_));
}

void XScreen::MoveTo(wxPoint logical) {
  // Screen -1 moves the pointer on the screen it is already on; for example, logical (100, 40) at
  // scale 2 becomes device (200, 80).
  XTestFakeMotionEvent(X(display_), -1, logical.x * scale_, logical.y * scale_, CurrentTime);
  XSync(X(display_), False);  // the motion done, and its events sent, before this returns
}

void XScreen::Click(unsigned button) {
  XTestFakeButtonEvent(X(display_), button, True, CurrentTime);
  XTestFakeButtonEvent(X(display_), button, False, CurrentTime);
  // Unlike MoveTo, this only sends the events and does not wait for them; callers poll with
  // WaitFor for the effect.
  XFlush(X(display_));
}

wxImage XScreen::Capture(const wxRect& logical) {
  return CaptureDevice(wxRect(logical.x * scale_, logical.y * scale_, logical.width * scale_,
                              logical.height * scale_));
}

wxImage XScreen::CaptureClient(wxWindow* window, const wxRect& logical) {
  // The top-level window is the only X window; GTK places everything inside it at whole
  // logical pixels.
  GdkWindow* top = gtk_widget_get_window(wxGetTopLevelParent(window)->m_widget);
  // For example, at scale 2 with the window at device x 101 and top_x 50, a client point at
  // logical x 60 maps to 101 + (60 − 50) × 2 = 121.
  int top_x = 0, top_y = 0;
  gdk_window_get_origin(top, &top_x, &top_y);
  int device_x = 0, device_y = 0;
  // child is an output XTranslateCoordinates requires; it is not used.
  Window child;
  XTranslateCoordinates(X(display_), gdk_x11_window_get_xid(top), DefaultRootWindow(X(display_)), 0,
                        0, &device_x, &device_y, &child);
  const wxPoint at = window->ClientToScreen(logical.GetPosition());
  return CaptureDevice(wxRect(device_x + (at.x - top_x) * scale_,
                              device_y + (at.y - top_y) * scale_, logical.width * scale_,
                              logical.height * scale_));
}

wxImage XScreen::CaptureDevice(const wxRect& device) {
  Display* display = X(display_);
  const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                      DisplayHeight(display, DefaultScreen(display)));
  // Only what lies on the screen: X refuses a rectangle that reaches past it.
  const wxRect r = device.Intersect(screen);
  // wxImage clears to black, so an off-screen rectangle or a failed XGetImage returns a black
  // image of at least 1×1 pixel.
  wxImage image(std::max(1, r.width), std::max(1, r.height));
  if (r.IsEmpty())
    return image;
  XImage* x = XGetImage(display, DefaultRootWindow(display), r.x, r.y, unsigned(r.width),
                        unsigned(r.height), AllPlanes, ZPixmap);
  if (!x)
    return image;
  for (int y = 0; y < r.height; ++y) {
    for (int col = 0; col < r.width; ++col) {
      // Red, green and blue are read from bits 16–23, 8–15 and 0–7 of the pixel value.
      const unsigned long p = XGetPixel(x, col, y);
      image.SetRGB(col, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  }
  // The pixels were copied into image, so the XImage can be freed before returning.
  XDestroyImage(x);
  return image;
}
