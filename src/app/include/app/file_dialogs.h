// The Open and Save As dialogs, each with the choice of the text's encoding.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "codec/text_encoding.h"

class wxWindow;

// Shows Open (save false) or Save As over owner, starting at the current file's path, until
// the user chooses a name that can be used or cancels. path and encoding: the current ones
// in, the chosen ones out; false when the user cancels. Open's encoding may be Automatic
// (none); Save As always gives one. A name typed without an extension gets ".txt", unless
// Open finds the name as typed. show_error tells the user of a chosen name that cannot be
// used (one that does not convert to text, or in Save As one with a wildcard), before the
// dialog shows again.
bool AskFilePath(wxWindow* owner, bool save, std::string& path,
                 std::optional<TextEncoding>& encoding,
                 const std::function<void(const std::string& message)>& show_error);
