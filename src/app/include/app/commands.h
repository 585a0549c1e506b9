// The commands of the menus and the accelerator keys, and the table that maps keys to
// them. Needs wx's key codes only, not a display.
#pragma once

#include <wx/defs.h>

// Commands of the menus and the accelerator keys. (wx menu items need numbers below 0x7FFF,
// so these are wx's user range rather than the classic 0xE1xx command numbers.)
enum : int {
  ID_FILE_NEW = wxID_HIGHEST + 1,
  ID_FILE_OPEN,
  ID_FILE_SAVE,
  ID_FILE_SAVE_AS,
  ID_EDIT_COPY,
  ID_EDIT_CUT,
  ID_EDIT_PASTE,
  ID_EDIT_UNDO,
  ID_APP_ABOUT,
  ID_APP_EXIT,
  ID_NEXT_PANE,
  ID_PREV_PANE,
};

// The command of an accelerator key (a wx key code and its exact wxMOD_* modifiers), or 0
// when the key is none of the thirteen.
int AcceleratorCommand(int key_code, int modifiers);
