// The accelerator table: which key with which modifiers makes which command.
#include <gtest/gtest.h>

#include <optional>

#include "app/commands.h"

namespace {

TEST(Accelerators, MapExactlyTheirKeys) {
  const struct {
    int key, modifiers;
    std::optional<Command> command;
  } cases[] = {
      {'N', wxMOD_CONTROL, Command::kFileNew},
      {'O', wxMOD_CONTROL, Command::kFileOpen},
      {'S', wxMOD_CONTROL, Command::kFileSave},
      {'Z', wxMOD_CONTROL, Command::kEditUndo},
      {'X', wxMOD_CONTROL, Command::kEditCut},
      {'C', wxMOD_CONTROL, Command::kEditCopy},
      {'V', wxMOD_CONTROL, Command::kEditPaste},
      {WXK_BACK, wxMOD_ALT, Command::kEditUndo},
      {WXK_DELETE, wxMOD_SHIFT, Command::kEditCut},
      {WXK_INSERT, wxMOD_CONTROL, Command::kEditCopy},
      {WXK_INSERT, wxMOD_SHIFT, Command::kEditPaste},
      {WXK_F6, wxMOD_NONE, Command::kNextPane},
      {WXK_F6, wxMOD_SHIFT, Command::kPrevPane},
      // Other modifiers make other keys.
      {'C', wxMOD_CONTROL | wxMOD_SHIFT, std::nullopt},
      {'C', wxMOD_NONE, std::nullopt},
      {WXK_BACK, wxMOD_NONE, std::nullopt},
      {WXK_DELETE, wxMOD_NONE, std::nullopt},
      {WXK_INSERT, wxMOD_NONE, std::nullopt},
      {WXK_F6, wxMOD_CONTROL, std::nullopt},
      {'A', wxMOD_CONTROL, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceleratorCommand(c.key, c.modifiers), c.command) << c.key << " " << c.modifiers;
  }
}

}  // namespace
