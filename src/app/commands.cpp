#include "app/commands.h"

int AcceleratorCommand(int key_code, int modifiers) {
  const bool ctrl = modifiers == wxMOD_CONTROL;
  const bool shift = modifiers == wxMOD_SHIFT;
  const bool alt = modifiers == wxMOD_ALT;
  switch (key_code) {
    case 'N':
      return ctrl ? ID_FILE_NEW : 0;
    case 'O':
      return ctrl ? ID_FILE_OPEN : 0;
    case 'S':
      return ctrl ? ID_FILE_SAVE : 0;
    case 'Z':
      return ctrl ? ID_EDIT_UNDO : 0;
    case 'X':
      return ctrl ? ID_EDIT_CUT : 0;
    case 'C':
      return ctrl ? ID_EDIT_COPY : 0;
    case 'V':
      return ctrl ? ID_EDIT_PASTE : 0;
    case WXK_BACK:
      return alt ? ID_EDIT_UNDO : 0;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      return shift ? ID_EDIT_CUT : 0;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
      return ctrl ? ID_EDIT_COPY : shift ? ID_EDIT_PASTE : 0;
    case WXK_F6:
      return modifiers == wxMOD_NONE ? ID_NEXT_PANE : shift ? ID_PREV_PANE : 0;
    default:
      return 0;
  }
}
