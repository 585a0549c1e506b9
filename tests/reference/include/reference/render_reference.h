// The render pass done the literal way, as the reference for RenderViewer: the whole text
// decoded into a buffer first, then the layout loop step by step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reading/reading.h"

// What the render pass leaves behind.
struct RenderOutcome {
  std::vector<uint8_t> dots;  // right x bottom, row by row, 1 for a black dot
  int more = -1;              // -1: left as it was
  int down = -1;
  int up = -1;
  int picked = 0;
};

// The editor's bytes read in the reading `mode`, from line `first_line` on, on a viewer of right x
// bottom dots.
RenderOutcome RenderReference(const std::string& editor, Reading mode, int32_t first_line,
                              int right, int bottom);
