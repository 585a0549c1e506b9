#include "app/commands.h"

namespace {

// The thirteen accelerator keys: a key code, its exact modifiers and its command. Cut, copy
// and paste each have two keys; Delete and Insert count with their keypad twins.
struct Accelerator {
  int key_code;
  int modifiers;
  Command command;
};

constexpr Accelerator kAccelerators[] = {
    {'N', wxMOD_CONTROL, Command::kFileNew},
    {'O', wxMOD_CONTROL, Command::kFileOpen},
    {'S', wxMOD_CONTROL, Command::kFileSave},
    {'Z', wxMOD_CONTROL, Command::kEditUndo},
    {WXK_BACK, wxMOD_ALT, Command::kEditUndo},
    {'X', wxMOD_CONTROL, Command::kEditCut},
    {WXK_DELETE, wxMOD_SHIFT, Command::kEditCut},
    {WXK_NUMPAD_DELETE, wxMOD_SHIFT, Command::kEditCut},
    {'C', wxMOD_CONTROL, Command::kEditCopy},
    {WXK_INSERT, wxMOD_CONTROL, Command::kEditCopy},
    {WXK_NUMPAD_INSERT, wxMOD_CONTROL, Command::kEditCopy},
    {'V', wxMOD_CONTROL, Command::kEditPaste},
    {WXK_INSERT, wxMOD_SHIFT, Command::kEditPaste},
    {WXK_NUMPAD_INSERT, wxMOD_SHIFT, Command::kEditPaste},
    {WXK_F6, wxMOD_NONE, Command::kNextPane},
    {WXK_F6, wxMOD_SHIFT, Command::kPrevPane},
};

}  // namespace

std::optional<Command> AcceleratorCommand(int key_code, int modifiers) {
  for (const Accelerator& a : kAccelerators) {
    if (a.key_code == key_code && a.modifiers == modifiers)
      return a.command;
  }
  return std::nullopt;
}
