#include "app/commands.h"

namespace {

// The thirteen accelerator keys: a key code, its exact modifiers and its command. Cut, copy
// and paste each have two keys; Delete and Insert count with their keypad twins.
struct Accelerator {
  int key_code;
  int modifiers;
  int command;
};

constexpr Accelerator kAccelerators[] = {
    {'N', wxMOD_CONTROL, ID_FILE_NEW},
    {'O', wxMOD_CONTROL, ID_FILE_OPEN},
    {'S', wxMOD_CONTROL, ID_FILE_SAVE},
    {'Z', wxMOD_CONTROL, ID_EDIT_UNDO},
    {WXK_BACK, wxMOD_ALT, ID_EDIT_UNDO},
    {'X', wxMOD_CONTROL, ID_EDIT_CUT},
    {WXK_DELETE, wxMOD_SHIFT, ID_EDIT_CUT},
    {WXK_NUMPAD_DELETE, wxMOD_SHIFT, ID_EDIT_CUT},
    {'C', wxMOD_CONTROL, ID_EDIT_COPY},
    {WXK_INSERT, wxMOD_CONTROL, ID_EDIT_COPY},
    {WXK_NUMPAD_INSERT, wxMOD_CONTROL, ID_EDIT_COPY},
    {'V', wxMOD_CONTROL, ID_EDIT_PASTE},
    {WXK_INSERT, wxMOD_SHIFT, ID_EDIT_PASTE},
    {WXK_NUMPAD_INSERT, wxMOD_SHIFT, ID_EDIT_PASTE},
    {WXK_F6, wxMOD_NONE, ID_NEXT_PANE},
    {WXK_F6, wxMOD_SHIFT, ID_PREV_PANE},
};

}  // namespace

int AcceleratorCommand(int key_code, int modifiers) {
  for (const Accelerator& a : kAccelerators) {
    if (a.key_code == key_code && a.modifiers == modifiers)
      return a.command;
  }
  return 0;
}
