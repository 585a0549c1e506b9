// Encodings in the real window: JIS readings and an emoji pasted into a Shift-JIS text, and
// a UTF-8 file opened through the encoding choice of the real Open dialog, whose viewer
// must show the dots that tobiuox-cli draws for the same file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <wx/clipbrd.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/form_panel.h"
#include "app/main_frame.h"
#include "app/text_budget.h"
#include "app/tobiuox_app.h"
#include "codec/cp932_codec.h"
#include "display/glyph.h"
#include "reference/iconv_text.h"
#include "support/files.h"
#include "support/hex.h"

namespace {

namespace fs = std::filesystem;

void Pump(int ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  while (wxGetLocalTimeMillis() < end) {
    wxYield();
    wxMilliSleep(5);
  }
}

class EncodingGuiTest : public testing::Test {
 protected:
  void SetUp() override {
    form_ = wxGetApp().Frame()->Form();
    editor_ = form_->Editor();
    form_->SetDialogHooks(Hooks());
    form_->View().OnFileNew();
    wxGetApp().Frame()->Show();
    editor_->SetFocus();
    Pump(200);
  }
  void TearDown() override { form_->SetDialogHooks({}); }

  // Unsaved text is thrown away; messages are kept.
  FormPanel::DialogHooks Hooks() {
    FormPanel::DialogHooks hooks;
    hooks.ask = [](const std::string&) { return Answer::kNo; };
    hooks.show_error = [this](const std::string& message) { errors_.push_back(message); };
    return hooks;
  }

  // Pastes text at the caret through the clipboard, as a user would, and lets the form
  // finish what it does after the edit.
  void Paste(const wxString& text) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    editor_->Paste();
    Pump(200);
  }
  // Saves through Save As with the encoding chosen; the file's bytes.
  std::string SaveAs(const std::string& name, TextEncoding chosen) {
    const std::string path = (dir_.path() + "/") + name;
    FormPanel::DialogHooks hooks = Hooks();
    hooks.ask_path = [&](bool, std::string& p, std::optional<TextEncoding>& e) {
      p = path;
      e = chosen;
      return true;
    };
    form_->SetDialogHooks(hooks);
    form_->View().OnFileSaveAs();
    return ReadBytes(path);
  }
  std::string Mirror() { return std::string(form_->GetEditorText()); }

  FormPanel* form_ = nullptr;
  wxTextCtrl* editor_ = nullptr;
  std::vector<std::string> errors_;
  TempDir dir_{"tobiuox-gui-enc"};
};

TEST_F(EncodingGuiTest, PastedJisReadingsSaveAsTheirShiftJisCodes) {
  // 〜 ‖ − ¢ £ ¬ — as GTK programs give them, then ¥ and ‾.
  const wchar_t* pasted = L"\x301C\x2016\x2212\x00A2\x00A3\x00AC\x2014\x00A5\x203E";
  Paste(pasted);
  EXPECT_EQ(editor_->GetValue(), wxString(pasted));  // nothing replaced: all are held
  const std::string codes = "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\x5C\x7E";
  EXPECT_EQ(Hex(Mirror()), Hex(codes));
  EXPECT_EQ(Hex(SaveAs("jis.txt", TextEncoding::kShiftJis)), Hex(codes));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(EncodingGuiTest, AnEmojiPastedIntoShiftJisIsAQuestionMarkAtOnce) {
  Paste(
      wxString::FromUTF8("a\xF0\x9F\x98\x80\xE2\x98\x83"
                         "b\xE3\x81\x82"));
  EXPECT_EQ(editor_->GetValue(), wxString(L"a??b\x3042"));
  EXPECT_EQ(Mirror(), "a??b\x82\xA0");
  EXPECT_EQ(Cp932FromEditor(editor_->GetValue().ToStdWstring()), Mirror());
  EXPECT_EQ(editor_->GetInsertionPoint(), 5);  // the caret stays after the paste
  EXPECT_EQ(SaveAs("emoji.txt", TextEncoding::kShiftJis), "a??b\x82\xA0");
  // In a UTF-8 text the emoji stays and is saved.
  EXPECT_EQ(SaveAs("emoji8.txt", TextEncoding::kUtf8), "a??b\xE3\x81\x82");
  Paste(wxString::FromUTF8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(editor_->GetValue(), wxString(L"a??b\x3042\x1F600"));
  form_->View().OnFileSave();
  EXPECT_EQ(ReadBytes(dir_.path() + "/emoji8.txt"), "a??b\xE3\x81\x82\xF0\x9F\x98\x80");
  EXPECT_TRUE(errors_.empty());
}

// Other programs put CR LF line ends on the clipboard; GTK's line break is LF. Whatever way
// a CR LF comes in (a paste, a drop, text written at the caret) it is one line end in the
// file and in the viewer, in either encoding; a lone CR stays a byte of its own, and a
// text opened with CR CR LF keeps it.
TEST_F(EncodingGuiTest, ACrLfThatComesInIsOneLineEnd) {
  struct Case {
    const char* what;
    wxString pasted;
    wxString shown;  // the control's text
    TextEncoding encoding;
    std::string saved;
  } cases[] = {
      {"CR LF lines", "A\r\nB\r\nC", "A\nB\nC", TextEncoding::kShiftJis, "A\r\nB\r\nC"},
      {"CR LF lines as UTF-8", "A\r\nB\r\nC", "A\nB\nC", TextEncoding::kUtf8, "A\r\nB\r\nC"},
      {"a line end at either side", "\r\nA\r\n", "\nA\n", TextEncoding::kShiftJis, "\r\nA\r\n"},
      {"CR CR LF", "A\r\r\nB", "A\r\nB", TextEncoding::kShiftJis, "A\r\r\nB"},
      {"a lone CR and LF", "A\rB\nC\n\rD", "A\rB\nC\n\rD", TextEncoding::kShiftJis,
       "A\rB\r\nC\r\n\rD"},
      {"kana", wxString::FromUTF8("\xE3\x81\x82\r\n\xE3\x81\x84"),
       wxString::FromUTF8("\xE3\x81\x82\n\xE3\x81\x84"), TextEncoding::kShiftJis,
       "\x82\xA0\r\n\x82\xA2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_->View().OnFileNew();
    Paste(c.pasted);
    EXPECT_EQ(editor_->GetValue(), c.shown);
    EXPECT_EQ(Hex(Mirror()), Hex(c.saved));  // what the viewer draws
    EXPECT_EQ(Hex(SaveAs("pasted.txt", c.encoding)), Hex(c.saved));
    EXPECT_FALSE(form_->View().IsModified());
  }
  // Written at the caret, in the middle of a line, as a drop of text inserts it.
  form_->View().OnFileNew();
  editor_->WriteText("xy");
  editor_->SetInsertionPoint(1);
  editor_->WriteText("1\r\n2");
  EXPECT_EQ(Hex(Mirror()), Hex(std::string("x1\r\n2y")));
  EXPECT_EQ(editor_->GetValue(), wxString("x1\n2y"));
  // An opened text keeps its CR CR LF, and a paste beside it does not touch it.
  form_->View().LoadText("a\r\r\nb", "");
  editor_->SetInsertionPoint(editor_->GetLastPosition());
  Paste("\r\nc");
  EXPECT_EQ(Hex(Mirror()), Hex(std::string("a\r\r\nb\r\nc")));
  EXPECT_EQ(Hex(SaveAs("opened.txt", TextEncoding::kShiftJis)), Hex(std::string("a\r\r\nb\r\nc")));
  EXPECT_TRUE(errors_.empty());
}

// A text larger than the pieces the window converts at a time comes back whole: opened,
// saved, and with a character that Shift-JIS cannot hold pasted near its end, which becomes
// '?' there.
TEST_F(EncodingGuiTest, ATextOfManyPiecesComesBackWhole) {
  std::string text;
  for (int i = 0; text.size() < (3u << 19); ++i)
    text += "line " + std::to_string(i) + " \x82\xA0\x82\xA2\x8A\xBF\x80\r\na\rb\r\n";
  form_->View().LoadText(text, "");
  EXPECT_EQ(Mirror().size(), text.size());
  EXPECT_TRUE(Mirror() == text);
  EXPECT_FALSE(form_->View().IsModified());
  EXPECT_TRUE(SaveAs("many.txt", TextEncoding::kShiftJis) == text);
  const long near_end = editor_->GetLastPosition() - 3;
  editor_->SetInsertionPoint(near_end);
  Paste(wxString::FromUTF8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(editor_->GetRange(near_end, near_end + 1), "?");
  std::string expected = text;
  expected.insert(expected.size() - 4, "?");
  EXPECT_TRUE(Mirror() == expected);
  EXPECT_TRUE(SaveAs("many2.txt", TextEncoding::kShiftJis) == expected);
  EXPECT_TRUE(errors_.empty());
}

// A text larger than the window can show is refused before anything changes, with a
// message that names the tool for it; one within the budget opens.
TEST_F(EncodingGuiTest, ATextBeyondTheWindowsBudgetIsRefusedWithAMessage) {
  form_->LoadEditorText("kept", TextEncoding::kShiftJis);
  const std::string big = dir_.path() + "/lines.txt";
  ASSERT_TRUE(WriteBytes(big, std::string(100000, '\n')));
  form_->SetTextBudget(1 << 20);
  EXPECT_FALSE(form_->View().OpenFile(big));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("lines.txt is too large for the window"), std::string::npos)
      << errors_[0];
  EXPECT_NE(errors_[0].find("tobiuox-cli"), std::string::npos) << errors_[0];
  EXPECT_EQ(Mirror(), "kept");
  EXPECT_EQ(editor_->GetValue(), "kept");
  EXPECT_EQ(form_->View().File().path, "");
  const std::string small = dir_.path() + "/small.txt";
  ASSERT_TRUE(WriteBytes(small, "ka\nki\n"));
  EXPECT_TRUE(form_->View().OpenFile(small));
  EXPECT_EQ(Mirror(), "ka\r\nki\r\n");
  form_->SetTextBudget(WindowTextBudget());
}

// The first GtkComboBox inside a widget.
GtkWidget* FindCombo(GtkWidget* widget) {
  if (!widget)
    return nullptr;
  if (GTK_IS_COMBO_BOX(widget))
    return widget;
  if (!GTK_IS_CONTAINER(widget))
    return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next)
    found = FindCombo(GTK_WIDGET(c->data));
  g_list_free(children);
  return found;
}

// The GTK file chooser under the wx dialog: the shown one among the top-level windows, or
// none.
GtkWidget* VisibleFileChooser() {
  GtkWidget* chooser = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      chooser = GTK_WIDGET(w->data);
  }
  g_list_free(windows);
  return chooser;
}

// Works the Open dialog while it runs: chooses the file and the encoding, then OK.
class DialogDriver : public wxTimer {
 public:
  DialogDriver(std::string path, int choice) : path_(std::move(path)), choice_(choice) {}
  void Notify() override {
    GtkWidget* chooser = VisibleFileChooser();
    if (!chooser || ++ticks_ > 100)
      return;
    GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
    if (ticks_ == 1) {
      gtk_file_chooser_set_filename(files, path_.c_str());
      GtkWidget* combo = FindCombo(gtk_file_chooser_get_extra_widget(files));
      found_choice_ = combo != nullptr;
      if (combo && GTK_IS_COMBO_BOX_TEXT(combo)) {
        gchar* text = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(combo));
        proposed_ = text ? text : "";
        g_free(text);
      }
      if (combo && choice_ >= 0)
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), choice_);
      return;
    }
    gchar* chosen = gtk_file_chooser_get_filename(files);
    const bool ready = chosen && path_ == chosen;
    g_free(chosen);
    if (ready || ticks_ > 30) {
      Stop();
      gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    }
  }
  bool found_choice_ = false;
  std::string proposed_;  // the entry the choice started at

 private:
  std::string path_;
  int choice_;  // the entry to choose; -1 leaves the choice as proposed
  int ticks_ = 0;
};

// A PBM file's dots.
struct Pbm {
  int w = 0, h = 0;
  std::string rows;
  bool Dot(int x, int y) const {
    return (static_cast<unsigned char>(rows[size_t(y) * ((w + 7) / 8) + x / 8]) >> (7 - x % 8)) & 1;
  }
};

Pbm ReadPbm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  Pbm pbm;
  in >> magic >> pbm.w >> pbm.h;
  in.get();
  pbm.rows.assign(std::istreambuf_iterator<char>(in), {});
  return pbm;
}

TEST_F(EncodingGuiTest, AUtf8FileOpenedThroughTheDialogsChoiceShowsWhatTheCliDraws) {
  const std::string dir = dir_.path();
  const std::string file = dir + "/sample-utf8.txt";
  const std::optional<std::string> utf8 = IconvText("UTF-8", "CP932")(ReadBytes(TOBIUOX_SAMPLE));
  ASSERT_TRUE(utf8);
  ASSERT_TRUE(WriteBytes(file, *utf8));
  DialogDriver driver(file, 2);  // the third entry: UTF-8 (after Automatic and Shift-JIS)
  driver.Start(100);
  wxGetApp().Frame()->SendCommand(Command::kFileOpen);  // returns when the dialog has closed
  driver.Stop();
  Pump(300);
  EXPECT_TRUE(driver.found_choice_);
  ASSERT_EQ(form_->View().File().path, file);
  EXPECT_EQ(form_->View().File().encoding, TextEncoding::kUtf8);
  EXPECT_TRUE(editor_->GetValue().StartsWith(L"\x98DB\x9B5A"));  // 飛魚

  const wxImage image = form_->ViewerControl()->GetImage();
  const std::string pbm_path = dir + "/cli.pbm";
  const std::string command = std::string(TOBIUOX_CLI) + " render '" + file +
                              "' --from utf-8 --opened --size " + std::to_string(image.GetWidth()) +
                              "x" + std::to_string(image.GetHeight()) + " -o '" + pbm_path + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Pbm pbm = ReadPbm(ReadBytes(pbm_path));
  ASSERT_EQ(pbm.w, image.GetWidth());
  ASSERT_EQ(pbm.h, image.GetHeight());
  int wrong = 0, dots = 0;
  for (int y = 0; y < pbm.h; ++y) {
    for (int x = 0; x < pbm.w; ++x) {
      const bool black =
          image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
      dots += black;
      wrong += black != pbm.Dot(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(dots, 1000);
}

TEST_F(EncodingGuiTest, OpenProposesAutomaticWhichReadsAUtf8FileAsUtf8) {
  const std::string file = dir_.path() + "/auto.txt";
  ASSERT_TRUE(WriteBytes(file, "\xE9\xA3\x9B\xE9\xAD\x9A\n"));  // 飛魚, an LF line end
  DialogDriver driver(file, -1);
  driver.Start(100);
  wxGetApp().Frame()->SendCommand(Command::kFileOpen);
  driver.Stop();
  Pump(300);
  EXPECT_EQ(driver.proposed_, "Automatic");
  ASSERT_EQ(form_->View().File().path, file);
  EXPECT_EQ(form_->View().File().encoding, TextEncoding::kUtf8);
  EXPECT_EQ(editor_->GetValue(), wxString(L"\x98DB\x9B5A\n"));
  // Saved as it came: UTF-8, LF.
  editor_->AppendText(L"\x3042");
  Pump(200);
  form_->View().OnFileSave();
  EXPECT_EQ(ReadBytes(file), "\xE9\xA3\x9B\xE9\xAD\x9A\n\xE3\x81\x82");
  EXPECT_TRUE(errors_.empty());
}

// Answers the message dialog that GTK shows while it runs, and keeps its words.
class MessageDriver : public wxTimer {
 public:
  explicit MessageDriver(int response) : response_(response) {}
  void Notify() override {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
      if (!GTK_IS_MESSAGE_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data)))
        continue;
      gchar *text = nullptr, *secondary = nullptr;
      g_object_get(w->data, "text", &text, "secondary-text", &secondary, nullptr);
      words_ = std::string(text ? text : "") + (secondary ? secondary : "");
      g_free(text);
      g_free(secondary);
      seen_ = true;
      Stop();
      gtk_dialog_response(GTK_DIALOG(w->data), response_);
      break;
    }
    g_list_free(windows);
  }
  bool seen_ = false;
  std::string words_;

 private:
  int response_;
};

TEST_F(EncodingGuiTest, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  const std::string file = dir_.path() + "/shared.txt";
  ASSERT_TRUE(WriteBytes(file, "ka\r\n"));
  ASSERT_TRUE(form_->View().OpenFile(file));
  editor_->AppendText("mine");
  Pump(200);
  // Another program writes the file meanwhile.
  ASSERT_TRUE(WriteBytes(file, "theirs\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_sec += 1;
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

  // The real question; Cancel keeps the file and the text.
  MessageDriver cancel(GTK_RESPONSE_CANCEL);
  cancel.Start(100);
  wxGetApp().Frame()->SendCommand(Command::kFileSave);
  cancel.Stop();
  Pump(200);
  ASSERT_TRUE(cancel.seen_);
  EXPECT_NE(cancel.words_.find("changed by another program"), std::string::npos) << cancel.words_;
  EXPECT_EQ(ReadBytes(file), "theirs\r\n");
  EXPECT_TRUE(form_->View().IsModified());

  // Overwrite writes the text.
  MessageDriver overwrite(GTK_RESPONSE_OK);
  overwrite.Start(100);
  wxGetApp().Frame()->SendCommand(Command::kFileSave);
  overwrite.Stop();
  Pump(200);
  ASSERT_TRUE(overwrite.seen_);
  EXPECT_EQ(ReadBytes(file), "ka\r\nmine");
  EXPECT_FALSE(form_->View().IsModified());
  EXPECT_TRUE(errors_.empty());
}

// Answers each file chooser that shows while it runs, one after the other: answer(chooser,
// n) for the n-th (from 0) returns the response to give it.
class ChooserDriver : public wxTimer {
 public:
  explicit ChooserDriver(std::function<int(GtkFileChooser*, int)> answer)
      : answer_(std::move(answer)) {}
  void Notify() override {
    GtkWidget* chooser = VisibleFileChooser();
    if (!chooser) {
      answered_ = nullptr;  // the one answered has gone: the next one shown is new
      return;
    }
    if (chooser == answered_ || ++ticks_ < 5)  // give GTK a moment to fill it in
      return;
    ticks_ = 0;
    answered_ = chooser;
    gtk_dialog_response(GTK_DIALOG(chooser), answer_(GTK_FILE_CHOOSER(chooser), shown_++));
  }
  int shown_ = 0;

 private:
  std::function<int(GtkFileChooser*, int)> answer_;
  GtkWidget* answered_ = nullptr;  // the chooser answered last
  int ticks_ = 0;
};

TEST_F(EncodingGuiTest, SaveAsRefusesANameThatIsAPatternAndNeverWritesIt) {
  form_->View().OnFileNew();
  editor_->AppendText("draft");
  Pump(200);
  std::string proposed;
  ChooserDriver driver([&](GtkFileChooser* files, int n) {
    if (n > 0)
      return int(GTK_RESPONSE_CANCEL);  // shown again after the refusal: give up
    gchar* name = gtk_file_chooser_get_current_name(files);
    proposed = name ? name : "";
    g_free(name);
    // The filter's pattern in the name field, as the dialog gave it back before.
    gtk_file_chooser_set_current_folder(files, dir_.path().c_str());
    gtk_file_chooser_set_current_name(files, "*.txt");
    return int(GTK_RESPONSE_ACCEPT);
  });
  driver.Start(50);
  wxGetApp().Frame()->SendCommand(Command::kFileSaveAs);
  driver.Stop();
  Pump(200);
  EXPECT_EQ(proposed, "untitled.txt");
  EXPECT_EQ(driver.shown_, 2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0],
            "*.txt is not a file name: a name with * or ? would be taken for a pattern. Type the "
            "name to save the text as.");
  EXPECT_TRUE(fs::is_empty(dir_.path()));
  EXPECT_TRUE(form_->View().File().path.empty());
}

}  // namespace
