// Follows the GTK text buffer under the editor control into the Shift-JIS mirror of its text.
// wxEVT_TEXT says only that the text changed; the buffer tells where text goes in and comes
// out, before it does, which is what the mirror needs to follow an edit by its size.
#pragma once

#include <functional>
#include <string_view>

#include "app/editor_mirror.h"
#include "view/editor_text.h"

class wxTextCtrl;
typedef struct _GtkTextBuffer GtkTextBuffer;

class EditorFollower {
 public:
  // Runs after the mirror took an insertion, with the inserted characters, while GTK is
  // still inside the edit: the buffer must not change before the edit has landed.
  using Inserted = std::function<void(std::wstring_view chars)>;

  // editor: a multi-line control; text: the bytes the mirror keeps in step with it.
  EditorFollower(wxTextCtrl& editor, EditorText& text, Inserted inserted);
  ~EditorFollower();
  EditorFollower(const EditorFollower&) = delete;
  EditorFollower& operator=(const EditorFollower&) = delete;

  // Off while the control's whole text is replaced at once: the mirror then takes the new
  // text by Mirror().Reset instead.
  void Follow(bool on) { following_ = on; }
  EditorMirror& Mirror() { return mirror_; }
  // The buffer of the control's text.
  GtkTextBuffer* Buffer() const { return buffer_; }

 private:
  GtkTextBuffer* buffer_;
  EditorMirror mirror_;
  Inserted inserted_;
  bool following_ = true;
  bool joining_ = false;  // inserting a text whose CR LFs were made LFs
};
