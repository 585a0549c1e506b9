// The main window: no maximize box, no status bar or tool bar; the menu bar, the thirteen
// accelerator keys and the form as its only child. It opens showing the whole form, and
// its largest size is 640 by 442 pixels, or what the window needs to show the whole form
// where that is more (title bar, borders, menu bar and a larger text all count).
#pragma once

#include <wx/frame.h>

#include "app/commands.h"

class FormPanel;

class MainFrame : public wxFrame {
 public:
  static constexpr int kMaxWidth = 640;
  static constexpr int kMaxHeight = 442;

  MainFrame();

  FormPanel* Form() const { return form_; }

  // Sends a command as the menu and the accelerator keys do.
  void SendCommand(Command command);
  // Sizes the client area to the form, after setting the largest size from what the
  // window's title bar, borders and menu bar take now.
  void FitToForm();
  // The largest outer size the window may take.
  static wxSize LargestSize(wxSize form, wxSize extras);

 private:
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);
  // The title bar, borders and menu bar become known, or change, only once the window is
  // shown: fits the window to the form again whenever they change.
  void OnSize(wxSizeEvent& event);
  // What the window adds around its client area.
  wxSize Extras() const { return GetSize() - GetClientSize(); }

  FormPanel* form_ = nullptr;
  wxSize extras_;
};
