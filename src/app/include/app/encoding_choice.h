// The choice of a text file's encoding that the Open and Save As dialogs carry below their
// file list.
#pragma once

#include <wx/event.h>
#include <wx/filedlgcustomize.h>

#include "codec/text_encoding.h"

class EncodingChoice : public wxFileDialogCustomizeHook {
 public:
  // The choice starts at `proposed`.
  explicit EncodingChoice(TextEncoding proposed) : encoding_(proposed) {}

  void AddCustomControls(wxFileDialogCustomize& customizer) override;
  void TransferDataFromCustomControls() override;

  // The user's choice once the dialog has returned OK; the proposed one before.
  TextEncoding Chosen() const { return encoding_; }

 private:
  wxFileDialogChoice* choice_ = nullptr;
  TextEncoding encoding_;
};
