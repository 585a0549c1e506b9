// The accelerator table: which key with which modifiers makes which command.
#include <gtest/gtest.h>

#include <optional>

#include "app/commands.h"

namespace {

// Each row names a key code, a mask of wxMOD_ flags and the command AcceleratorCommand must
// return, or std::nullopt where no command may be made; the rows with no command catch a lookup
// that ignores modifiers or accepts extra ones, such as Ctrl+Shift+C matching the Ctrl+C row.
TEST(Accelerators, MapExactlyTheirKeys) {
  const struct {
    // Letter and digit keys are given as their upper-case character and other keys as WXK_ codes;
    // modifiers holds the flags ORed together, so Ctrl+Shift is wxMOD_CONTROL | wxMOD_SHIFT.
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
      {'1', wxMOD_CONTROL, Command::kReadingRomaji},
      {'2', wxMOD_CONTROL, Command::kReadingJis},
      {'3', wxMOD_CONTROL, Command::kReadingSjis},
      {'4', wxMOD_CONTROL, Command::kReadingRawJis},
      {WXK_UP, wxMOD_ALT, Command::kViewLineUp},
      {WXK_DOWN, wxMOD_ALT, Command::kViewLineDown},
      {WXK_PAGEUP, wxMOD_ALT, Command::kViewPageUp},
      {WXK_NUMPAD_PAGEDOWN, wxMOD_ALT, Command::kViewPageDown},
      // Other modifiers make other keys.
      {'C', wxMOD_CONTROL | wxMOD_SHIFT, std::nullopt},
      {'C', wxMOD_NONE, std::nullopt},
      {WXK_BACK, wxMOD_NONE, std::nullopt},
      {WXK_DELETE, wxMOD_NONE, std::nullopt},
      {WXK_INSERT, wxMOD_NONE, std::nullopt},
      {WXK_F6, wxMOD_CONTROL, std::nullopt},
      {'A', wxMOD_CONTROL, std::nullopt},
      // The editor keeps its own moves: plain and Ctrl arrows and pages, Alt+Left and Right.
      {WXK_UP, wxMOD_NONE, std::nullopt},
      {WXK_DOWN, wxMOD_CONTROL, std::nullopt},
      {WXK_PAGEDOWN, wxMOD_NONE, std::nullopt},
      {WXK_PAGEUP, wxMOD_SHIFT, std::nullopt},
      {WXK_LEFT, wxMOD_ALT, std::nullopt},
      {'5', wxMOD_CONTROL, std::nullopt},
      {'1', wxMOD_NONE, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both values stream as plain integers, so a failing row shows the key's character code, 67
    // for 'C', next to its modifier mask.
    EXPECT_EQ(AcceleratorCommand(c.key, c.modifiers), c.command) << c.key << " " << c.modifiers;
  }
}

}  // namespace
