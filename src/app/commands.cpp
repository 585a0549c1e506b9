#include "app/commands.h"

namespace {

// The accelerator keys: a key code, its exact modifiers and its command. Cut, copy and
// paste each have two keys; Delete, Insert and the paging keys count with their keypad
// twins. The viewer's keys take Alt, which the editor leaves to us.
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
    {'1', wxMOD_CONTROL, Command::kReadingRomaji},
    {'2', wxMOD_CONTROL, Command::kReadingJis},
    {'3', wxMOD_CONTROL, Command::kReadingSjis},
    {'4', wxMOD_CONTROL, Command::kReadingRawJis},
    {WXK_UP, wxMOD_ALT, Command::kViewLineUp},
    {WXK_NUMPAD_UP, wxMOD_ALT, Command::kViewLineUp},
    {WXK_DOWN, wxMOD_ALT, Command::kViewLineDown},
    {WXK_NUMPAD_DOWN, wxMOD_ALT, Command::kViewLineDown},
    {WXK_PAGEUP, wxMOD_ALT, Command::kViewPageUp},
    {WXK_NUMPAD_PAGEUP, wxMOD_ALT, Command::kViewPageUp},
    {WXK_PAGEDOWN, wxMOD_ALT, Command::kViewPageDown},
    {WXK_NUMPAD_PAGEDOWN, wxMOD_ALT, Command::kViewPageDown},
};

}  // namespace

std::optional<Command> AcceleratorCommand(int key_code, int modifiers) {
  for (const Accelerator& a : kAccelerators) {
    if (a.key_code == key_code && a.modifiers == modifiers)
      return a.command;
  }
  return std::nullopt;
}
