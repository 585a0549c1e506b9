// The Open and Save As dialogs, each with the choice of the text's encoding.
#pragma once

#include <functional>
#include <string>

#include "codec/text_encoding.h"

class wxWindow;

// Shows Open (save false) or Save As over owner, starting at the current file's path, until
// the user chooses a name that can be used or cancels. path and encoding: the current ones
// in, the chosen ones out; false when the user cancels. A name typed without an extension
// gets ".txt", unless Open finds the name as typed. show_error tells the user of a chosen
// name that cannot be used, before the dialog shows again.
bool AskFilePath(wxWindow* owner, bool save, std::string& path, TextEncoding& encoding,
                 const std::function<void(const std::string& message)>& show_error);
