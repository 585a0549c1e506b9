#include "app/paint_filter.h"

#include <gtk/gtk.h>
#include <wx/region.h>
#include <wx/window.h>

#include <cmath>

namespace {

// The pixels a paint of the window draws: GTK's clip rectangles, or wx's bounding box where
// the clip is no list of whole rectangles.
wxRegion PaintedRegion(const wxWindow& window) {
  cairo_t* context = window.GTKPaintContext();
  cairo_rectangle_list_t* list = context ? cairo_copy_clip_rectangle_list(context) : nullptr;
  if (!list || list->status != CAIRO_STATUS_SUCCESS) {
    if (list)
      cairo_rectangle_list_destroy(list);
    return window.GetUpdateRegion();
  }
  wxRegion region;
  for (int i = 0; i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    const int left = int(std::floor(r.x)), top = int(std::floor(r.y));
    region.Union(wxRect(left, top, int(std::ceil(r.x + r.width)) - left,
                        int(std::ceil(r.y + r.height)) - top));
  }
  cairo_rectangle_list_destroy(list);
  return region;
}

// Where a child draws in its parent: its clip, which GTK repaints when the child redraws.
wxRect DrawnArea(const wxWindow& child) {
  GtkAllocation clip{};
  if (child.m_widget)
    gtk_widget_get_clip(child.m_widget, &clip);
  return wxRect(clip.x, clip.y, clip.width, clip.height).Union(child.GetRect());
}

}  // namespace

// On GTK a control's redraw reaches its parent as a paint too: the controls are drawn inside
// the form's paint, so a caret blink, a button's hover, a radio button's check animation or
// the viewer's repaint each paint the form over that control's area. A paint is the form's
// own when GTK asks for some of the form's ground, outside the area every control draws (its
// clip: its rectangle and the shadow or focus ring around it): an exposure of the window or
// the form always covers ground, a control's redraw never does. wx reports a paint's region
// only as one bounding box, which joins two controls' redraws across the ground between
// them, so the region is read from GTK's own clip rectangles.
bool IsOwnPaint(const wxWindow& form) {
  wxRegion ground = PaintedRegion(form);
  for (const wxWindow* child : form.GetChildren()) {
    if (child->IsShown())
      ground.Subtract(DrawnArea(*child));
  }
  return !ground.IsEmpty();
}
