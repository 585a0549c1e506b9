// The commands of the menus and the accelerator keys, and the table that maps keys to
// them. Needs wx's key codes only, not a display.
#pragma once

#include <wx/defs.h>

#include <optional>

#include "reading/reading.h"

// Commands of the menus and the accelerator keys. (wx menu items need numbers below 0x7FFF,
// so these are wx's user range rather than the classic 0xE1xx command numbers.)
enum class Command : int {
  kFileNew = wxID_HIGHEST + 1,
  kFileOpen,
  kFileSave,
  kFileSaveAs,
  kEditCopy,
  kEditCut,
  kEditPaste,
  kEditUndo,
  kAppAbout,
  kAppExit,
  kNextPane,
  kPrevPane,
  // The Reading menu: the four readings in button order, then the viewer's paging.
  kReadingRomaji,
  kReadingJis,
  kReadingSjis,
  kReadingRawJis,
  kViewLineUp,
  kViewLineDown,
  kViewPageUp,
  kViewPageDown,
};

// The window id of a command: wx's menus, bindings and events carry ids as numbers.
constexpr int WxId(Command command) {
  return static_cast<int>(command);
}

// The Reading menu's command of a reading.
constexpr Command ReadingCommand(Reading reading) {
  return static_cast<Command>(WxId(Command::kReadingRomaji) + ReadingIndex(reading));
}

// The command of an accelerator key (a wx key code and its exact wxMOD_* modifiers); none
// when the key is none of the thirteen.
std::optional<Command> AcceleratorCommand(int key_code, int modifiers);
