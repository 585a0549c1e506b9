#include "app/encoding_choice.h"

#include <wx/translation.h>

namespace {

// The choice's entries, in the order of TextEncoding.
constexpr TextEncoding kChoices[] = {TextEncoding::kShiftJis, TextEncoding::kUtf8};

}  // namespace

void EncodingChoice::AddCustomControls(wxFileDialogCustomize& customizer) {
  wxString names[std::size(kChoices)];
  int selection = 0;
  for (size_t i = 0; i < std::size(kChoices); ++i) {
    names[i] = EncodingName(kChoices[i]);
    if (kChoices[i] == encoding_)
      selection = int(i);
  }
  customizer.AddStaticText(_("Encoding:"));
  choice_ = customizer.AddChoice(std::size(kChoices), names);
  choice_->SetSelection(selection);
}

void EncodingChoice::TransferDataFromCustomControls() {
  const int selection = choice_ ? choice_->GetSelection() : wxNOT_FOUND;
  if (selection >= 0 && size_t(selection) < std::size(kChoices))
    encoding_ = kChoices[selection];
}
