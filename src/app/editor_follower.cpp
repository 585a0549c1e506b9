#include "app/editor_follower.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <string>
#include <string_view>
#include <utility>

namespace {

// The text buffer of a multi-line control: the GtkTextView is the child of the scrolled
// window that GetHandle() returns.
GtkTextBuffer* BufferOf(wxTextCtrl& editor) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(editor.GetHandle()));
  return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
}

// Text with each CR LF made a LF.
std::string JoinCrLf(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      joined += text[i];
  }
  return joined;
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
  auto on_insert =
      +[](GtkTextBuffer* buffer, GtkTextIter* at, gchar* text, gint len, gpointer self) {
        auto* follower = static_cast<EditorFollower*>(self);
        if (!follower->following_)
          return;
        // The control's line break is LF: a CR LF that comes in (another program's clipboard,
        // a drop) is one line end, not a CR and a line end. The text goes in again without
        // them, which this handler follows as any insertion; GTK's default handler then leaves
        // `at` after it, as it would have.
        const std::string_view piece(text, size_t(len));
        // The text that goes in again may still hold a CR before a line end (CR CR LF):
        // that CR is a CR of its own.
        if (!follower->joining_ && piece.find("\r\n") != std::string_view::npos) {
          const std::string joined = JoinCrLf(piece);
          g_signal_stop_emission_by_name(buffer, "insert-text");
          follower->joining_ = true;
          gtk_text_buffer_insert(buffer, at, joined.data(), gint(joined.size()));
          follower->joining_ = false;
          return;
        }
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
