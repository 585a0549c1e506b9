/*
 * Shows the viewer's dot surface as a picture inside a sunken edge. Each nonzero dot of the
 * surface becomes a black pixel in an RGB image, and each zero dot becomes the ground colour.
 * FitSurface keeps the surface and the image matched to the client size less kEdge on every side,
 * and OnPaint draws the edge and then the image, scaled up by whole device pixels on dense
 * screens.
 */
#include "app/viewer_ctrl.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr unsigned char kBlackRgb[3] = {0, 0, 0};

}  // namespace

ViewerCtrl::ViewerCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
  // The paint handler draws every pixel itself, so wx does no background erase.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  FitSurface();
  Bind(wxEVT_PAINT, &ViewerCtrl::OnPaint, this);
  Bind(wxEVT_SIZE, &ViewerCtrl::OnSize, this);
}

bool ViewerCtrl::FitSurface() {
  const wxSize client = GetClientSize();
  // A client area narrower than two edges gives a zero-width surface instead of a negative one.
  const int width = std::max(0, client.x - 2 * kEdge);
  const int height = std::max(0, client.y - 2 * kEdge);
  if (image_.IsOk() && width == surface_.Width() && height == surface_.Height())
    return false;
  surface_.Resize(width, height);
  // The image is at least 1×1 even for an empty surface; OnPaint draws no image in that case.
  image_.Create(std::max(1, width), std::max(1, height), false);
  TakeSurface();
  Refresh(false);
  return true;
}

bool ViewerCtrl::TakeSurface() {
  const int width = surface_.Width();
  const int height = surface_.Height();
  // When the image is smaller than the surface, nothing is copied and false is returned.
  if (!image_.IsOk() || image_.GetWidth() < width || image_.GetHeight() < height)
    return false;
  unsigned char* data = image_.GetData();
  const int stride = image_.GetWidth() * 3;
  bool changed = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* dots = surface_.Row(y);
    unsigned char* px = data + size_t(y) * stride;
    for (int x = 0; x < width; ++x, px += 3) {
      const unsigned char* colour = dots[x] ? kBlackRgb : kGroundRgb;
      // Only pixels that differ are written and counted, so the caller learns whether anything
      // visible changed.
      if (std::memcmp(px, colour, 3) != 0) {
        std::memcpy(px, colour, 3);
        changed = true;
      }
    }
  }
  return changed;
}

void ViewerCtrl::OnSize(wxSizeEvent& event) {
  FitSurface();
  event.Skip();
}

void ViewerCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  // The sunken edge: dark above and to the left, lighter below and to the right.
  dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
  dc.DrawLine(0, 0, client.x, 0);
  dc.DrawLine(0, 0, 0, client.y);
  dc.SetPen(wxPen(wxColour(0xC8, 0xC8, 0xC8)));
  dc.DrawLine(0, client.y - 1, client.x, client.y - 1);
  dc.DrawLine(client.x - 1, 0, client.x - 1, client.y);
  if (surface_.Width() == 0 || surface_.Height() == 0)
    return;
  // One dot a block of whole device pixels: scale the image up without smoothing and tell
  // the bitmap its scale, so that it covers the same logical area.
  const int block = std::max(1, int(std::lround(GetContentScaleFactor())));
  wxImage shown = image_.GetSubImage(wxRect(0, 0, surface_.Width(), surface_.Height()));
  if (block > 1) {
    shown.Rescale(shown.GetWidth() * block, shown.GetHeight() * block, wxIMAGE_QUALITY_NEAREST);
  }
  // The bitmap is given a scale of block, so the scaled image covers the same logical area as the
  // surface and sits inside the edge.
  dc.DrawBitmap(wxBitmap(shown, -1, double(block)), kEdge, kEdge);
}
