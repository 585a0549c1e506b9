// The accelerator table: which key with which modifiers makes which command.
#include <gtest/gtest.h>

#include "app/commands.h"

namespace {

TEST(Accelerators, MapExactlyTheirKeys) {
  const struct {
    int key, modifiers, command;
  } cases[] = {
      {'N', wxMOD_CONTROL, ID_FILE_NEW},
      {'O', wxMOD_CONTROL, ID_FILE_OPEN},
      {'S', wxMOD_CONTROL, ID_FILE_SAVE},
      {'Z', wxMOD_CONTROL, ID_EDIT_UNDO},
      {'X', wxMOD_CONTROL, ID_EDIT_CUT},
      {'C', wxMOD_CONTROL, ID_EDIT_COPY},
      {'V', wxMOD_CONTROL, ID_EDIT_PASTE},
      {WXK_BACK, wxMOD_ALT, ID_EDIT_UNDO},
      {WXK_DELETE, wxMOD_SHIFT, ID_EDIT_CUT},
      {WXK_INSERT, wxMOD_CONTROL, ID_EDIT_COPY},
      {WXK_INSERT, wxMOD_SHIFT, ID_EDIT_PASTE},
      {WXK_F6, wxMOD_NONE, ID_NEXT_PANE},
      {WXK_F6, wxMOD_SHIFT, ID_PREV_PANE},
      // Other modifiers make other keys.
      {'C', wxMOD_CONTROL | wxMOD_SHIFT, 0},
      {'C', wxMOD_NONE, 0},
      {WXK_BACK, wxMOD_NONE, 0},
      {WXK_DELETE, wxMOD_NONE, 0},
      {WXK_INSERT, wxMOD_NONE, 0},
      {WXK_F6, wxMOD_CONTROL, 0},
      {'A', wxMOD_CONTROL, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceleratorCommand(c.key, c.modifiers), c.command) << c.key << " " << c.modifiers;
  }
}

}  // namespace
