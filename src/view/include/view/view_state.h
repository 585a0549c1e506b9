// What the view shows and how it came to show it. Everything starts empty: the first line
// on top, nothing below the edge, no reading detected or picked, the editor without focus.
#pragma once

#include <cstdint>
#include <optional>

#include "reading/reading.h"

struct ViewState {
  int32_t first_line = 0;  // logical lines the render pass skips at the top
  bool more = false;       // the last pass stopped at the bottom with text left
  bool picked = false;     // a reading picked by a radio click is in force
  std::optional<Reading> detected = std::nullopt;        // what detection gave last
  std::optional<Reading> picked_reading = std::nullopt;  // the reading of the last radio click
  bool editor_focused = false;                           // the editor has the keyboard focus
};
