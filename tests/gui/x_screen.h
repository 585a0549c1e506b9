// The pointer, the wheel and the screen's pixels, straight through X, for the window tests.
// X counts device pixels: logical pixels times the screen's scale (GDK_SCALE), which
// wxUIActionSimulator leaves out.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

class XScreen {
 public:
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool IsOpen() const { return display_ != nullptr; }
  void SetScale(int scale) { scale_ = scale; }
  int Scale() const { return scale_; }

  void MoveTo(wxPoint logical);
  // Presses and releases a button: 1 the left one, 4 and 5 the wheel up and down.
  void Click(unsigned button);
  // The screen's device pixels under a rectangle in logical pixels of the screen.
  wxImage Capture(const wxRect& logical);
  // The device pixels under a rectangle in logical pixels of the window's client area. A
  // window manager may place the window at an odd device pixel, which logical screen
  // coordinates at a scale of 2 cannot say: this asks X where the window's X window is.
  wxImage CaptureClient(wxWindow* window, const wxRect& logical);

 private:
  wxImage CaptureDevice(const wxRect& device);
  void* display_;  // Display*, kept out of this header with Xlib's macros
  int scale_ = 1;
};
