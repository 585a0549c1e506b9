/*
 * Shows an encoding list in a file dialog. AddCustomControls fills it and selects the held
 * encoding; TransferDataFromCustomControls reads the pick back into encoding_, which Chosen
 * returns.
 */
#include "app/encoding_choice.h"

#include <wx/translation.h>

#include <iterator>

namespace {

// The choice's entries: Automatic (Open only) first, then the encodings.
constexpr std::optional<TextEncoding> kChoices[] = {std::nullopt, TextEncoding::kShiftJis,
                                                    TextEncoding::kUtf8};

}  // namespace

EncodingChoice::EncodingChoice(std::optional<TextEncoding> proposed, bool offer_automatic)
    : offer_automatic_(offer_automatic),
      encoding_(proposed || offer_automatic ? proposed : TextEncoding::kShiftJis) {}

void EncodingChoice::AddCustomControls(wxFileDialogCustomize& customizer) {
  // Skipping the Automatic entry: list index i - first stands for kChoices[i].
  const size_t first = offer_automatic_ ? 0 : 1;
  wxString names[std::size(kChoices)];
  int selection = 0;
  for (size_t i = first; i < std::size(kChoices); ++i) {
    names[i - first] = kChoices[i] ? wxString(EncodingName(*kChoices[i])) : _("Automatic");
    if (kChoices[i] == encoding_)
      selection = int(i - first);
  }
  customizer.AddStaticText(_("Encoding:"));
  choice_ = customizer.AddChoice(std::size(kChoices) - first, names);
  choice_->SetSelection(selection);
}

void EncodingChoice::TransferDataFromCustomControls() {
  const size_t first = offer_automatic_ ? 0 : 1;
  // With no control or no selection, encoding_ keeps its value.
  const int selection = choice_ ? choice_->GetSelection() : wxNOT_FOUND;
  if (selection >= 0 && size_t(selection) + first < std::size(kChoices))
    encoding_ = kChoices[size_t(selection) + first];
}
