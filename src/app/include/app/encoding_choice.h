// The choice of a text file's encoding that the Open and Save As dialogs carry below their
// file list.
#pragma once

#include <wx/event.h>
#include <wx/filedlgcustomize.h>

#include <optional>

#include "codec/text_encoding.h"

class EncodingChoice : public wxFileDialogCustomizeHook {
 public:
  // The choice starts at `proposed`. Open offers Automatic (none: the file's bytes decide)
  // before Shift-JIS and UTF-8; Save As only the two encodings, and a proposed Automatic
  // starts it at Shift-JIS.
  EncodingChoice(std::optional<TextEncoding> proposed, bool offer_automatic);

  void AddCustomControls(wxFileDialogCustomize& customizer) override;
  void TransferDataFromCustomControls() override;

  // The user's choice once the dialog has returned OK; the proposed one before.
  std::optional<TextEncoding> Chosen() const { return encoding_; }

 private:
  wxFileDialogChoice* choice_ = nullptr;
  bool offer_automatic_;
  std::optional<TextEncoding> encoding_;
};
