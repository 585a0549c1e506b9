#include "app/editor_follower.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

namespace {

// The text buffer of a multi-line control: the GtkTextView is the child of the scrolled
// window that GetHandle() returns.
GtkTextBuffer* BufferOf(wxTextCtrl& editor) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(editor.GetHandle()));
  return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
}

}  // namespace

EditorFollower::EditorFollower(wxTextCtrl& editor, EditorText& text, Inserted inserted)
    : buffer_(BufferOf(editor)),
      mirror_(text,
              [buffer = buffer_](size_t from, size_t to) {
                GtkTextIter a, b;
                gtk_text_buffer_get_iter_at_offset(buffer, &a, gint(from));
                gtk_text_buffer_get_iter_at_offset(buffer, &b, gint(to));
                gchar* utf8 = gtk_text_buffer_get_text(buffer, &a, &b, TRUE);
                std::wstring chars = wxString::FromUTF8(utf8).ToStdWstring();
                g_free(utf8);
                return chars;
              }),
      inserted_(std::move(inserted)) {
  auto on_insert = +[](GtkTextBuffer*, GtkTextIter* at, gchar* text, gint len, gpointer self) {
    auto* follower = static_cast<EditorFollower*>(self);
    if (!follower->following_)
      return;
    const std::wstring chars = wxString::FromUTF8(text, len).ToStdWstring();
    follower->mirror_.Insert(gtk_text_iter_get_offset(at), chars);
    follower->inserted_(chars);
  };
  auto on_delete = +[](GtkTextBuffer*, GtkTextIter* from, GtkTextIter* to, gpointer self) {
    auto* follower = static_cast<EditorFollower*>(self);
    if (follower->following_)
      follower->mirror_.Erase(gtk_text_iter_get_offset(from), gtk_text_iter_get_offset(to));
  };
  g_signal_connect(buffer_, "insert-text", G_CALLBACK(on_insert), this);
  g_signal_connect(buffer_, "delete-range", G_CALLBACK(on_delete), this);
}

EditorFollower::~EditorFollower() {
  // The control outlives the form's members, and with it the buffer.
  g_signal_handlers_disconnect_by_data(buffer_, this);
}
