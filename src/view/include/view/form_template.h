// The form's template as plain data: its controls in template order (their z-order and the
// order of keyboard navigation), each with its kind, text and rectangle in dialog units.
// The desktop program lays its form out from it; the command-line tool takes the viewer's
// size and the radio buttons' texts from it.
#pragma once

#include "i18n/translate.h"
#include "view/dialog_units.h"
#include "view/form.h"

enum class ControlKind { kEditor, kViewer, kLabel, kButton, kRadio };

struct FormControl {
  ControlId id;
  ControlKind kind;
  const char* text;
  DluRect rect;
};

inline constexpr DluRect kFormDlu{0, 0, 350, 241};

inline constexpr FormControl kFormControls[] = {
    {ControlId::kEditor, ControlKind::kEditor, "", {7, 27, 128, 207}},
    {ControlId::kViewer, ControlKind::kViewer, "", {135, 18, 208, 217}},
    {ControlId::kLabel, ControlKind::kLabel, TRANSLATABLE("VIEWER (Japanese)"), {151, 7, 65, 8}},
    {ControlId::kUp, ControlKind::kButton, TRANSLATABLE("UP"), {222, 7, 51, 11}},
    {ControlId::kDown, ControlKind::kButton, TRANSLATABLE("DOWN"), {275, 7, 50, 11}},
    {ControlId::kRomaji,
     ControlKind::kRadio,
     ReadingLabel(Reading::kRomaji).data(),
     {45, 7, 38, 8}},
    {ControlId::kJis, ControlKind::kRadio, ReadingLabel(Reading::kJis).data(), {45, 17, 25, 8}},
    {ControlId::kSjis, ControlKind::kRadio, ReadingLabel(Reading::kSjis).data(), {95, 7, 34, 8}},
    {ControlId::kRawJis,
     ControlKind::kRadio,
     ReadingLabel(Reading::kRawJis).data(),
     {95, 17, 32, 8}},
    {ControlId::kLabel, ControlKind::kLabel, TRANSLATABLE("EDITOR"), {7, 7, 31, 10}},
};

// The control with this id (not ControlId::kLabel); the editor's entry for an unknown id.
constexpr const FormControl& FormControlOf(ControlId id) {
  for (const FormControl& c : kFormControls) {
    if (c.id == id)
      return c;
  }
  return kFormControls[0];
}

// The left edge, in dialog units, of the nearest control to the right of c whose rows
// overlap c's: how far a label or radio button may grow when its text needs more room.
constexpr int RoomToTheRight(const FormControl& c) {
  int limit = kFormDlu.w;
  for (const FormControl& other : kFormControls) {
    const bool rows_overlap =
        other.rect.y < c.rect.y + c.rect.h && c.rect.y < other.rect.y + other.rect.h;
    if (&other != &c && rows_overlap && other.rect.x > c.rect.x && other.rect.x < limit)
      limit = other.rect.x;
  }
  return limit;
}

// The nearest edges, in dialog units, of the controls above and below c whose columns
// overlap c's (the form's edges where there are none): the room a label or radio button
// may share with its neighbours when its text needs to be taller.
struct VerticalRoom {
  int above;  // the bottom edge of the control above, or 0
  int below;  // the top edge of the control below, or the form's height
};
constexpr VerticalRoom RoomAboveAndBelow(const FormControl& c) {
  VerticalRoom room{0, kFormDlu.h};
  for (const FormControl& other : kFormControls) {
    const bool columns_overlap =
        other.rect.x < c.rect.x + c.rect.w && c.rect.x < other.rect.x + other.rect.w;
    if (&other == &c || !columns_overlap)
      continue;
    const int other_bottom = other.rect.y + other.rect.h;
    if (other_bottom <= c.rect.y && other_bottom > room.above)
      room.above = other_bottom;
    if (other.rect.y >= c.rect.y + c.rect.h && other.rect.y < room.below)
      room.below = other.rect.y;
  }
  return room;
}

// The viewer's sunken edge, in pixels on each side of its dots.
inline constexpr int kViewerEdge = 1;

// The viewer's client area in dots at the form's base units: what a page holds.
constexpr PxRect DefaultViewerDots() {
  const PxRect r = DluToPx(FormControlOf(ControlId::kViewer).rect);
  return {0, 0, r.w - 2 * kViewerEdge, r.h - 2 * kViewerEdge};
}
static_assert(DefaultViewerDots().w == 310 && DefaultViewerDots().h == 351);
