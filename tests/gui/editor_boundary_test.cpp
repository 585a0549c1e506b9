// The Shift-JIS mirror of the editor's text through the real control: every kind of edit
// GTK makes (typing, inserting and deleting anywhere, replacing, cutting, pasting, setting
// the whole text) leaves it what converting the control's whole text gives.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form_panel.h"
#include "app/main_frame.h"
#include "app/tobiuox_app.h"
#include "codec/cp932_codec.h"
#include "support/hex.h"

namespace {

// The reference for every step: the control's whole current text converted with Cp932FromEditor,
// which the form's own mirror must equal byte for byte.
std::string WholeText(wxTextCtrl* editor) {
  return Cp932FromEditor(editor->GetValue().ToStdWstring());
}

TEST(EditorBoundary, TheMirrorFollowsEveryEditOfTheControl) {
  FormPanel* form = wxGetApp().Frame()->Form();
  wxTextCtrl* editor = form->Editor();
  // Answering No to any question lets OnFileNew throw away unsaved text without a dialog stopping
  // the test.
  FormPanel::DialogHooks hooks;
  hooks.ask = [](const std::string&) { return Answer::kNo; };
  form->SetDialogHooks(hooks);
  form->View().OnFileNew();
  // An opened text with bytes that travel escaped, CR LF lines and a lone CR.
  std::string opened = "kya\r\n\x82\xA0\x88\x9F\r\n\x80\xFF\x82\r\na\rb\r\n";
  // These 500 numbered lines make the text long, so random edit positions spread far from its
  // start.
  for (int i = 0; i < 500; ++i)
    opened += "line \x82\xA0\x82\xA2 " + std::to_string(i) + "\r\n";
  form->SetEditorText(opened);
  // The mirror must hold the opened bytes unchanged before any edit, or every later comparison
  // starts from a wrong base.
  ASSERT_EQ(form->GetEditorText(), opened);

  const wxString pieces[] = {"a",
                             "\n",
                             wxString::FromUTF8("\xE3\x81\x82\xE6\xBC\xA2"),
                             wxString(wchar_t(0xF782)),
                             wxString::FromUTF8("\xF0\x9F\x98\x80"),
                             "\r",
                             "kya\nkyu"};
  // A fixed seed replays the same edits on each run, so a reported step number always names the
  // same edit.
  std::mt19937 rng(3);
  for (int step = 0; step < 300; ++step) {
    const long size = editor->GetLastPosition();
    // The range includes size itself, so writing at the very end is covered: with 10 characters,
    // rng() % 11 gives 0 to 10.
    const long at = long(rng() % (size + 1));
    // The end is clamped to the text's length and may equal at, so Remove and Replace also get
    // empty ranges.
    const long to = std::min(size, at + long(rng() % 40));
    switch (rng() % 4) {
      case 0:
        editor->SetInsertionPoint(at);
        editor->WriteText(pieces[rng() % std::size(pieces)]);
        break;
      case 1:
        editor->Remove(at, to);
        break;
      case 2:
        editor->Replace(at, to, pieces[rng() % std::size(pieces)]);
        break;
      default:
        editor->SetSelection(at, to);
        editor->Cut();
        // The paste point is drawn from the text's length after the cut has shortened it.
        editor->SetInsertionPoint(long(rng() % (editor->GetLastPosition() + 1)));
        editor->Paste();
        break;
    }
    // Comparing hex shows differing bytes readably.
    ASSERT_EQ(Hex(form->GetEditorText()), Hex(WholeText(editor))) << "step " << step;
  }
  form->View().OnFileNew();
  EXPECT_EQ(form->GetEditorText(), "");
  EXPECT_EQ(WholeText(editor), "");
}

TEST(EditorBoundary, AFailedHandlerShowsASentenceNeverAnExceptionsName) {
  FormPanel* form = wxGetApp().Frame()->Form();
  std::vector<std::string> shown;
  FormPanel::DialogHooks hooks;
  hooks.show_error = [&](const std::string& message) { shown.push_back(message); };
  form->SetDialogHooks(hooks);
  form->Run([] { throw std::bad_alloc(); });
  form->Run([] { throw std::runtime_error("Disk full while accessing /x."); });
  // The hook holds a reference to the local shown, so it is cleared before shown goes out of
  // scope.
  form->SetDialogHooks({});
  EXPECT_EQ(shown, (std::vector<std::string>{"There is not enough memory for this text.",
                                             "Disk full while accessing /x."}));
}

}  // namespace
