// The real window on a virtual X server, bare or under a window manager, at the text size
// and screen scale its environment sets: start-up and the window's size, typing, the
// accelerator keys, the clipboard, keyboard navigation, focus after the file commands,
// dropped files, the file dialogs, the mouse wheel, the About box and the settings file.
// Each test acts through X events or the view's commands and waits, with a time-out, for
// what it expects; no test depends on what another left behind.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/dialog_font.h"
#include "app/file_drop_target.h"
#include "app/form_panel.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "app/tobiuox_app.h"
#include "display/glyph.h"
#include "fileio/text_file.h"
#include "support/files.h"
#include "wait_for.h"
#include "x_screen.h"

wxIMPLEMENT_APP_NO_MAIN(TobiuoxApp);

namespace {

namespace fs = std::filesystem;

fs::path g_temp;                // removed at the end of the run
std::string g_startup_caption;  // the caption as start-up left it
Settings g_startup_settings;    // the settings as start-up read them

// Runs the event loop for ms milliseconds: only before a check that nothing more happens.
void RunFor(int ms) {
  WaitFor([] { return false; }, ms);
}

XScreen* g_screen = nullptr;

wxPoint CentreOnScreen(wxWindow* window) {
  return window->ClientToScreen(
      wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
}

// Moves the pointer over the window's centre and waits until the program has seen it
// arrive. GTK takes a click on a button (a radio button too) only once the button knows
// the pointer is over it, which it shows by lighting up; a window of its own (the editor,
// the viewer) gets the motion straight from X, once the loop has run out of events.
void PointAt(wxWindow* window) {
  g_screen->MoveTo(CentreOnScreen(window));
  GtkWidget* widget = window->m_widget;
  if (GTK_IS_BUTTON(widget)) {
    WaitFor([widget] { return (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_PRELIGHT); },
            2000);
  } else {
    WaitFor([] { return !wxTheApp->Pending(); }, 1000);
  }
}

void ClickOn(wxWindow* window) {
  PointAt(window);
  g_screen->Click(1);
}

bool IsColour(const wxImage& image, int x, int y, const unsigned char rgb[3]) {
  return image.GetRed(x, y) == rgb[0] && image.GetGreen(x, y) == rgb[1] &&
         image.GetBlue(x, y) == rgb[2];
}

constexpr unsigned char kBlack[3] = {0, 0, 0};

struct Cell {
  int x, y;
  const Glyph& glyph;
};

// Whether the cell's double-byte glyph has a dot at (x, y) of the viewer.
bool DotAt(const std::vector<Cell>& cells, int x, int y) {
  for (const Cell& c : cells) {
    const int col = x - c.x, row = y - c.y;
    if (col >= 0 && col < 12 && row >= 0 && row < 10)
      return GlyphDot(c.glyph, row, col, true);
  }
  return false;
}

// The viewer's dots as the screen shows them: every dot a block of scale x scale device
// pixels, black exactly at the cells' glyphs' dots, the ground colour everywhere else.
testing::AssertionResult ScreenShows(ViewerCtrl* viewer, const std::vector<Cell>& cells) {
  const int edge = ViewerCtrl::kEdge;
  const int scale = g_screen->Scale();
  const wxSize dots = viewer->GetClientSize() - wxSize(2 * edge, 2 * edge);
  const wxImage shot = g_screen->CaptureClient(viewer, wxRect(wxPoint(edge, edge), dots));
  int wrong = 0;
  for (int y = 0; y < dots.y * scale; ++y) {
    for (int x = 0; x < dots.x * scale; ++x) {
      const bool dot = DotAt(cells, x / scale, y / scale);
      wrong += !IsColour(shot, x, y, dot ? kBlack : kGroundRgb);
    }
  }
  if (wrong == 0)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << wrong << " wrong device pixels in the viewer";
}

// Every control of the form lies inside the frame's client area as the screen shows it,
// the form unscrolled at its top left corner, and the menu bar above it on the screen.
testing::AssertionResult ShowsTheWholeForm(MainFrame* frame) {
  FormPanel* form = frame->Form();
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
  const wxRect visible = client.Intersect(screen);
  auto failure = [&](const char* what, const wxRect& r) {
    return testing::AssertionFailure()
           << what << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height
           << ") is not inside the visible client area (" << visible.x << "," << visible.y << " "
           << visible.width << "x" << visible.height << ")";
  };
  if (form->GetPosition() != wxPoint(0, 0) || form->GetSize() != frame->GetClientSize())
    return failure("the form", form->GetScreenRect());
  for (wxWindow* child : form->GetChildren()) {
    if (child->IsShown() && !visible.Contains(child->GetScreenRect()))
      return failure(child->GetLabel().empty()
                         ? wxString(child->GetClassInfo()->GetClassName()).utf8_string().c_str()
                         : child->GetLabel().utf8_string().c_str(),
                     child->GetScreenRect());
  }
  const wxRect bar = frame->GetMenuBar()->GetScreenRect();
  if (!screen.Contains(bar) || bar.GetBottom() >= client.y || bar.height <= 0)
    return failure("the menu bar", bar);
  return testing::AssertionSuccess();
}

bool DefaultTextSize() {
  const char* dpi_scale = getenv("GDK_DPI_SCALE");
  return !dpi_scale || std::string(dpi_scale) == "1";
}

// A text of n lines of romaji: longer than a page from about 36 lines on.
wxString Lines(int n) {
  wxString lines;
  for (int i = 0; i < n; ++i)
    lines += "a\n";
  return lines;
}

class GuiTest : public testing::Test {
 protected:
  const ViewState& State() { return form_->View().State(); }
  void SetUp() override {
    frame_ = wxGetApp().Frame();
    ASSERT_NE(frame_, nullptr);
    form_ = frame_->Form();
    editor_ = form_->Editor();
    // A fresh state, but for the focus as the focus events left it.
    form_->View().SetState({.editor_focused = wxWindow::FindFocus() == editor_});
    wxGetApp().GetSettings() = g_startup_settings;
    FormPanel::DialogHooks hooks;
    hooks.ask = [this](const std::string& question) {
      questions_.push_back(question);
      return Answer::kNo;
    };
    hooks.show_error = [this](const std::string& message) { errors_.push_back(message); };
    hooks.ask_path = [this](bool, std::string& path, std::optional<TextEncoding>&) {
      if (next_path_.empty())
        return false;
      path = next_path_;
      return true;
    };
    form_->SetDialogHooks(hooks);
    form_->View().OnFileNew();
    form_->View().RefreshViewer();  // as the first paint leaves the form
    frame_->FitToForm();
    FocusEditor();
  }

  void TearDown() override { form_->SetDialogHooks({}); }

  void FocusEditor() {
    frame_->Show();
    frame_->Raise();
    g_screen->MoveTo(CentreOnScreen(editor_));
    editor_->SetFocus();
    ASSERT_TRUE(WaitFor([this] {
      return wxWindow::FindFocus() == editor_ && frame_->GetClientSize() == form_->FormSize();
    }));
  }

  // Puts text into the editor as a user's paste would: one change, reported.
  void TypeAtOnce(const wxString& text) { editor_->WriteText(text); }

  bool EditorHolds(const std::string& text) { return form_->GetEditorText() == text; }

  // Typed keys land in the editor, as a user's typing would.
  testing::AssertionResult TypingReachesTheEditor() {
    const std::string before(form_->GetEditorText());
    sim_.Text("x");
    // The caret may be anywhere in the text: one more byte, an x, is what counts.
    auto typed = [&] {
      const std::string_view now = form_->GetEditorText();
      return now.size() == before.size() + 1 &&
             std::count(now.begin(), now.end(), 'x') ==
                 std::count(before.begin(), before.end(), 'x') + 1;
    };
    if (WaitFor(typed, 2000))
      return testing::AssertionSuccess();
    wxWindow* focus = wxWindow::FindFocus();
    return testing::AssertionFailure()
           << "typed text was lost; the focus is on "
           << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing") << " "
           << (focus ? focus->GetLabel() : wxString());
  }

  fs::path LongFile(const std::string& name) {
    const fs::path path = g_temp / name;
    WriteBytes(path, Lines(100).utf8_string());
    return path;
  }

  MainFrame* frame_ = nullptr;
  FormPanel* form_ = nullptr;
  wxTextCtrl* editor_ = nullptr;
  wxUIActionSimulator sim_;
  std::vector<std::string> errors_;
  std::vector<std::string> questions_;
  std::string next_path_;  // what the file dialogs answer; empty means Cancel
};

TEST_F(GuiTest, StartsShowingTheWholeFormWithItsCaption) {
  EXPECT_EQ(g_startup_caption, "Tobiuo X  ");
  EXPECT_FALSE(frame_->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(ShowsTheWholeForm(frame_));
  // The form and the viewer follow the form's font; at the default text size they have
  // the classic sizes.
  const BaseUnits base = form_->GetBaseUnits();
  EXPECT_EQ(frame_->GetClientSize(), DluToRect(kFormDlu, base).GetSize());
  const wxSize viewer = DluToRect(FormControlOf(ControlId::kViewer).rect, base).GetSize();
  EXPECT_EQ(form_->ViewerControl()->GetSize(), viewer);
  EXPECT_EQ(form_->Viewer().Width(), viewer.x - 2);
  EXPECT_EQ(form_->Viewer().Height(), viewer.y - 2);
  if (DefaultTextSize()) {
    EXPECT_EQ(base.x, 6);
    EXPECT_EQ(base.y, 13);
    EXPECT_EQ(frame_->GetClientSize(), wxSize(525, 392));
    EXPECT_EQ(form_->Viewer().Width(), 310);
    EXPECT_EQ(form_->Viewer().Height(), 351);
  } else {
    EXPECT_GT(base.x, 6);
    EXPECT_GT(base.y, 13);
  }
  // The largest size: 640 x 442, or more where the whole form needs more.
  const wxSize largest = frame_->GetMaxSize();
  const wxSize needed = frame_->GetSize() - frame_->GetClientSize() + form_->FormSize();
  EXPECT_EQ(largest, wxSize(std::max(640, needed.x), std::max(442, needed.y)));
}

TEST_F(GuiTest, AtItsLargestSizeTheWindowStillShowsTheWholeForm) {
  const wxSize largest = frame_->GetMaxSize();
  frame_->SetSize(largest.x + 300, largest.y + 300);
  EXPECT_TRUE(WaitFor([&] { return frame_->GetSize() == largest; }, 2000))
      << frame_->GetSize().x << "x" << frame_->GetSize().y;
  EXPECT_LE(frame_->GetSize().x, largest.x);
  EXPECT_LE(frame_->GetSize().y, largest.y);
  EXPECT_TRUE(ShowsTheWholeForm(frame_));
}

TEST_F(GuiTest, AClickIntoTheEditorMovesNothing) {
  std::vector<wxRect> before;
  for (wxWindow* child : form_->GetChildren())
    before.push_back(child->GetScreenRect());
  form_->Button(ControlId::kDown)->Enable();  // somewhere for the focus to come from
  form_->Button(ControlId::kDown)->SetFocus();
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == form_->Button(ControlId::kDown); }));
  ClickOn(editor_);
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == editor_; }));
  RunFor(100);  // a scroll to the focused editor would come now
  std::vector<wxRect> after;
  for (wxWindow* child : form_->GetChildren())
    after.push_back(child->GetScreenRect());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(ShowsTheWholeForm(frame_));
}

TEST_F(GuiTest, EachLabelsTextFitsItsControlAndNoControlsOverlap) {
  std::vector<wxWindow*> controls;
  for (wxWindow* child : form_->GetChildren()) {
    if (child->IsShown())
      controls.push_back(child);
  }
  ASSERT_EQ(controls.size(), std::size(kFormControls));
  for (wxWindow* control : controls) {
    SCOPED_TRACE(control->GetLabel().utf8_string());
    // The text, and beside a radio button's text its indicator, fit across; the text's
    // height fits down.
    const bool labelled = dynamic_cast<wxStaticText*>(control) ||
                          dynamic_cast<wxRadioButton*>(control) || dynamic_cast<wxButton*>(control);
    if (labelled) {
      const wxSize text = control->GetTextExtent(control->GetLabel());
      const int across = dynamic_cast<wxButton*>(control) ? text.x : control->GetBestSize().x;
      EXPECT_GE(control->GetSize().x, across);
      EXPECT_GE(control->GetSize().y, text.y);
    }
    EXPECT_TRUE(wxRect(form_->GetClientSize()).Contains(control->GetRect()));
    for (wxWindow* other : controls) {
      if (other != control) {
        const wxRect a = control->GetRect(), b = other->GetRect();
        EXPECT_FALSE(a.Intersects(b))
            << "overlaps " << other->GetLabel() << ": " << a.x << "," << a.y << " " << a.width
            << "x" << a.height << " and " << b.x << "," << b.y << " " << b.width << "x" << b.height;
      }
    }
  }
}

TEST_F(GuiTest, NoButtonIsCheckedOrEnabledUntilTheFirstPaint) {
  // A second window of the same kind, looked at before and after it is shown.
  auto* frame = new MainFrame;
  FormPanel* form = frame->Form();
  for (Reading reading : kReadings)
    EXPECT_FALSE(form->IsChecked(RadioOfReading(reading))) << ReadingName(reading);
  EXPECT_FALSE(form->IsButtonEnabled(ControlId::kUp));
  EXPECT_FALSE(form->IsButtonEnabled(ControlId::kDown));
  frame->Show();
  EXPECT_TRUE(WaitFor([form] { return form->PaintCount() > 0; }));
  EXPECT_TRUE(form->IsChecked(ControlId::kRomaji));
  frame->Destroy();
  WaitFor([frame] { return !wxTopLevelWindows.Find(frame); });
}

TEST_F(GuiTest, TypingRomajiDrawsKanaInTheViewer) {
  sim_.Text("kya");
  ASSERT_TRUE(WaitFor([this] { return EditorHolds("kya"); }));
  EXPECT_TRUE(form_->IsChecked(ControlId::kRomaji));
  // On the screen, at its scale: every dot a whole block of device pixels.
  const std::vector<Cell> kya = {{1, 1, WideGlyph(0x82, 0xAB)}, {13, 1, WideGlyph(0x82, 0xE1)}};
  WaitFor([&] { return ScreenShows(form_->ViewerControl(), kya); }, 2000);
  EXPECT_TRUE(ScreenShows(form_->ViewerControl(), kya));
}

TEST_F(GuiTest, PaintsRefreshOnceAndDoNotLoop) {
  // A text set by the program raises no refresh; the next paint of the form runs one.
  form_->SetEditorText("\x82\xa0");  // あ in Shift-JIS
  RunFor(100);
  EXPECT_FALSE(form_->IsChecked(ControlId::kSjis));
  const int before = form_->PaintCount();
  form_->Refresh();
  EXPECT_TRUE(WaitFor([&] { return form_->PaintCount() > before; }));
  EXPECT_TRUE(form_->IsChecked(ControlId::kSjis));
  EXPECT_FALSE(form_->IsChecked(ControlId::kRomaji));
  const std::vector<Cell> a = {{1, 1, WideGlyph(0x82, 0xA0)}};
  WaitFor([&] { return ScreenShows(form_->ViewerControl(), a); }, 2000);
  EXPECT_TRUE(ScreenShows(form_->ViewerControl(), a));
  // Left alone, the form does not paint again (once the controls' own redraws are over).
  RunFor(200);
  const int settled = form_->PaintCount();
  RunFor(400);
  EXPECT_EQ(form_->PaintCount(), settled);
}

TEST_F(GuiTest, ARadioClickChecksOnlyItself) {
  TypeAtOnce("kya");
  ClickOn(form_->Radio(ControlId::kJis));
  ASSERT_TRUE(WaitFor([this] { return form_->IsChecked(ControlId::kJis); }));
  for (Reading reading : kReadings) {
    EXPECT_EQ(form_->IsChecked(RadioOfReading(reading)), reading == Reading::kJis)
        << ReadingName(reading);
  }
  EXPECT_EQ(State().picked_reading, Reading::kJis);
}

TEST_F(GuiTest, ControlsRedrawingThemselvesRunNoRefresh) {
  // A click on "S-JIS" with an empty editor picks nothing, so the next refresh would check
  // "Roma-ji" again; the redraw of the clicked button and the editor is no such refresh.
  ClickOn(form_->Radio(ControlId::kSjis));
  ASSERT_TRUE(WaitFor([this] { return form_->IsChecked(ControlId::kSjis); }));
  RunFor(400);
  EXPECT_TRUE(form_->IsChecked(ControlId::kSjis));
  EXPECT_FALSE(form_->IsChecked(ControlId::kRomaji));
  EXPECT_FALSE(State().picked);
  // New keeps the buttons as they were until a refresh.
  TypeAtOnce("$\"");
  ClickOn(form_->Radio(ControlId::kRawJis));
  ASSERT_TRUE(WaitFor([this] { return form_->IsChecked(ControlId::kRawJis); }));
  FocusEditor();
  sim_.Char('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return EditorHolds(""); }));
  RunFor(400);
  EXPECT_TRUE(form_->IsChecked(ControlId::kRawJis));
  // Repaints of the controls' areas, of two at once too (their bounding box spans the
  // ground between them), are the controls' own.
  const int paints = form_->PaintCount();
  form_->RefreshRect(form_->Radio(ControlId::kRawJis)->GetRect());
  form_->RefreshRect(form_->Radio(ControlId::kRomaji)->GetRect());
  form_->ViewerControl()->Refresh();
  editor_->Refresh();
  RunFor(400);
  EXPECT_EQ(form_->PaintCount(), paints);
  EXPECT_TRUE(form_->IsChecked(ControlId::kRawJis));
  // An exposure of the form, however small (a corner of the window uncovered), refreshes,
  // by the refresh's rules.
  form_->RefreshRect(wxRect(0, 0, 3, 3));
  EXPECT_TRUE(WaitFor([this] { return form_->IsChecked(ControlId::kRomaji); }));
  EXPECT_FALSE(form_->IsChecked(ControlId::kRawJis));
}

TEST_F(GuiTest, TheTablesKeysNeverReachTheEditor) {
  sim_.Text("kya");
  sim_.Char(WXK_RETURN);  // Enter makes a line break
  ASSERT_TRUE(WaitFor([this] { return EditorHolds("kya\r\n"); }));
  sim_.Char('z', wxMOD_CONTROL);
  sim_.Char(WXK_BACK, wxMOD_ALT);
  sim_.Char(WXK_F6);
  sim_.Char(WXK_F6, wxMOD_SHIFT);
  sim_.Text("q");  // the last key, to know when the ones before it are done
  ASSERT_TRUE(WaitFor([this] { return EditorHolds("kya\r\nq"); }));
  EXPECT_EQ(wxWindow::FindFocus(), editor_);
}

TEST_F(GuiTest, ClipboardKeysWorkOnlyWhileTheEditorHasTheFocus) {
  auto clipboard_holds = [](const wxString& text) {
    wxClipboardLocker lock;
    wxTextDataObject data;
    return wxTheClipboard->GetData(data) && data.GetText() == text;
  };
  {
    wxClipboardLocker lock;
    wxTheClipboard->SetData(new wxTextDataObject("zzz"));
  }
  TypeAtOnce("kya");
  ASSERT_TRUE(State().editor_focused);
  editor_->SetSelection(-1, -1);
  sim_.Char('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([&] { return clipboard_holds("kya"); }, 2000));
  editor_->SetInsertionPointEnd();
  sim_.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitFor([this] { return EditorHolds("kyakya"); }));
  // The paste redrew the viewer.
  const Glyph& ki = WideGlyph(0x82, 0xAB);
  const Glyph& ya = WideGlyph(0x82, 0xE1);
  const std::vector<Cell> kyakya = {{1, 1, ki}, {13, 1, ya}, {25, 1, ki}, {37, 1, ya}};
  WaitFor([&] { return ScreenShows(form_->ViewerControl(), kyakya); }, 2000);
  EXPECT_TRUE(ScreenShows(form_->ViewerControl(), kyakya));
  editor_->SetSelection(0, 3);
  sim_.Char(WXK_DELETE, wxMOD_SHIFT);  // cut
  EXPECT_TRUE(WaitFor([this] { return EditorHolds("kya"); }));
  sim_.Char(WXK_INSERT, wxMOD_SHIFT);  // paste
  EXPECT_TRUE(WaitFor([this] { return EditorHolds("kyakya"); }));

  // Focus on DOWN: enough lines to fill the viewer enable it.
  editor_->ChangeValue(wxString());
  TypeAtOnce(Lines(60));
  ASSERT_TRUE(form_->IsButtonEnabled(ControlId::kDown));
  form_->Button(ControlId::kDown)->SetFocus();
  ASSERT_TRUE(WaitFor([this] { return !State().editor_focused; }));
  {
    wxClipboardLocker lock;
    wxTheClipboard->SetData(new wxTextDataObject("zzz"));
  }
  ASSERT_TRUE(WaitFor([&] { return clipboard_holds("zzz"); }, 2000));
  editor_->SetSelection(0, 2);
  sim_.Char('v', wxMOD_CONTROL);
  sim_.Char('x', wxMOD_CONTROL);
  sim_.Char('c', wxMOD_CONTROL);
  frame_->SendCommand(Command::kEditPaste);  // the menu's Paste as well
  RunFor(300);
  EXPECT_EQ(editor_->GetValue(), Lines(60));
  EXPECT_TRUE(clipboard_holds("zzz"));
}

TEST_F(GuiTest, TabReachesOnlyTheEditorAndEnabledPagingButtons) {
  auto tab_to = [this](wxWindow* expected) {
    sim_.Char(WXK_TAB);
    WaitFor([expected] { return wxWindow::FindFocus() == expected; }, 1000);
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != expected)
      ADD_FAILURE() << "focus on " << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing")
                    << " " << (focus ? focus->GetLabel() : wxString()) << " enabled "
                    << (focus && focus->IsEnabled());
    return focus;
  };
  // UP and DOWN disabled: nowhere else to go, and no tab character typed (the q after it
  // shows that the Tab has been handled).
  sim_.Char(WXK_TAB);
  sim_.Text("q");
  EXPECT_TRUE(WaitFor([this] { return EditorHolds("q"); }));
  EXPECT_EQ(wxWindow::FindFocus(), editor_);
  editor_->ChangeValue(wxString());
  TypeAtOnce(Lines(60));
  form_->View().OnDown();
  ASSERT_TRUE(form_->IsButtonEnabled(ControlId::kUp));
  ASSERT_TRUE(form_->IsButtonEnabled(ControlId::kDown));
  EXPECT_EQ(tab_to(form_->Button(ControlId::kUp)), form_->Button(ControlId::kUp));
  EXPECT_EQ(tab_to(form_->Button(ControlId::kDown)), form_->Button(ControlId::kDown));
  EXPECT_EQ(tab_to(editor_), editor_);
}

// After each file command that changes the text the editor has the focus, wherever it was
// before, and the whole form stays in sight.
TEST_F(GuiTest, TheEditorHasTheFocusAfterOpenNewAndSaveAs) {
  const struct {
    const char* name;
    std::function<void()> command;
  } commands[] = {
      {"command line", [this] { wxGetApp().OpenCommandLineFile(LongFile("cmd.txt").string()); }},
      {"File > Open",
       [this] {
         next_path_ = LongFile("open.txt").string();
         frame_->SendCommand(Command::kFileOpen);
       }},
      {"File > New", [this] { frame_->SendCommand(Command::kFileNew); }},
      {"File > Save As",
       [this] {
         next_path_ = (g_temp / "saved-as.txt").string();
         frame_->SendCommand(Command::kFileSaveAs);
       }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    TypeAtOnce(Lines(60));
    ClickOn(form_->Radio(ControlId::kSjis));  // the focus elsewhere, on a radio button
    ASSERT_TRUE(
        WaitFor([this] { return wxWindow::FindFocus() == form_->Radio(ControlId::kSjis); }));
    c.command();
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == editor_; }, 2000));
    EXPECT_TRUE(TypingReachesTheEditor());
    EXPECT_TRUE(ShowsTheWholeForm(frame_));
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GuiTest, TheMouseWheelOverTheViewerPagesAsThreeClicks) {
  TypeAtOnce(Lines(100));
  ASSERT_TRUE(form_->IsButtonEnabled(ControlId::kDown));
  PointAt(form_->ViewerControl());
  g_screen->Click(5);  // one step down
  EXPECT_TRUE(WaitFor([this] { return State().first_line == 3; }, 2000)) << State().first_line;
  g_screen->Click(5);
  g_screen->Click(5);
  EXPECT_TRUE(WaitFor([this] { return State().first_line == 9; }, 2000)) << State().first_line;
  g_screen->Click(4);  // one step up
  EXPECT_TRUE(WaitFor([this] { return State().first_line == 6; }, 2000)) << State().first_line;
  EXPECT_TRUE(form_->IsButtonEnabled(ControlId::kUp));
  // Over the editor the wheel scrolls the editor, and pages nothing. The editor starts at
  // its top (the caret there), the one place GTK scrolls to without waiting for the lines'
  // heights.
  editor_->SetInsertionPoint(0);
  ASSERT_TRUE(WaitFor([this] { return editor_->GetScrollPos(wxVERTICAL) == 0; }, 2000));
  PointAt(editor_);
  g_screen->Click(5);
  EXPECT_TRUE(WaitFor([&] { return editor_->GetScrollPos(wxVERTICAL) > 0; }, 2000));
  EXPECT_EQ(State().first_line, 6);
}

// What a file dropped on the editor or the form does, through the drop targets that GTK
// hands the drop to.
TEST_F(GuiTest, DroppedFilesOpenAsFileOpenDoes) {
  const fs::path first = g_temp / "dropped.txt";
  WriteBytes(first, "kya\r\n");
  const fs::path second = g_temp / "second.txt";
  WriteBytes(second, "ki\r\n");
  for (wxWindow* target_window : {static_cast<wxWindow*>(editor_), static_cast<wxWindow*>(form_)}) {
    auto* target = dynamic_cast<FileDropTarget*>(target_window->GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->GetDataObject()->IsSupported(wxDF_FILENAME, wxDataObject::Set));
    form_->View().OnFileNew();
    TypeAtOnce("unsaved");
    questions_.clear();
    wxArrayString names;
    names.Add(first.string());
    names.Add(second.string());
    EXPECT_TRUE(target->OnDropFiles(10, 10, names));
    EXPECT_EQ(questions_.size(), 1u);  // the unsaved text first
    EXPECT_EQ(form_->GetEditorText(), "kya\r\n");
    EXPECT_EQ(form_->View().File().path, first.string());
    EXPECT_EQ(frame_->GetTitle(), wxString("Tobiuo X  ") + first.string());
    EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == editor_; }));
  }
  // A folder, or a file that cannot be read, gives Open's message for its cause.
  for (const fs::path& bad : {g_temp, g_temp / "gone.txt"}) {
    std::string text;
    const std::string open_message =
        FileErrorMessage(ReadTextFile(bad.string(), text), bad.string());
    errors_.clear();
    wxArrayString names;
    names.Add(bad.string());
    dynamic_cast<FileDropTarget*>(editor_->GetDropTarget())->OnDropFiles(10, 10, names);
    EXPECT_EQ(errors_, std::vector<std::string>{open_message});
    EXPECT_EQ(form_->View().File().path, first.string());
  }
}

// Records the modal dialog on the screen: GTK's file dialogs are not among wx's top-level
// windows, but every modal dialog passes this hook.
class ModalDialogs : public wxModalDialogHook {
 public:
  ModalDialogs() { Register(); }
  ~ModalDialogs() override { Unregister(); }
  wxDialog* Current() const { return current_; }

 protected:
  int Enter(wxDialog* dialog) override {
    current_ = dialog;
    return wxID_NONE;  // go on and show it
  }
  void Exit(wxDialog*) override { current_ = nullptr; }

 private:
  wxDialog* current_ = nullptr;
};

// Runs a command that shows a modal dialog; look(dialog) runs once the dialog is up and
// returns whether it closed it. A dialog still open after the time-out is cancelled.
// Returns whether look closed it.
bool WithModalDialog(const std::function<void()>& command,
                     const std::function<bool(wxDialog&)>& look) {
  ModalDialogs dialogs;
  bool looked = false;
  bool closed_by_look = false;
  wxTimer poll, rescue;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* dialog = dialogs.Current();
    if (!looked && dialog && dialog->IsShownOnScreen()) {
      looked = true;
      closed_by_look = look(*dialog);
    }
  });
  rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (wxDialog* dialog = dialogs.Current())
      dialog->EndModal(wxID_CANCEL);
  });
  poll.Start(50);
  rescue.StartOnce(10000);
  command();  // returns when the dialog has closed
  poll.Stop();
  rescue.Stop();
  return closed_by_look;
}

// The real file dialogs start in the current file's folder; Save As proposes its name.
TEST_F(GuiTest, FileDialogsStartAtTheCurrentFile) {
  form_->SetDialogHooks({});  // the real dialogs
  fs::create_directories(g_temp / "texts");
  const fs::path file = g_temp / "texts" / "letter.txt";
  WriteBytes(file, "kya\r\n");
  const struct {
    const char* name;
    std::string path;  // the current file
    Command command;
    fs::path folder;       // where the dialog starts; empty: GTK's own start, the working folder
    const char* proposed;  // the name that Save As proposes
  } cases[] = {
      {"Open, no file", "", Command::kFileOpen, "", nullptr},
      {"Save As, no file", "", Command::kFileSaveAs, "", "untitled.txt"},
      {"Open", file.string(), Command::kFileOpen, file.parent_path(), nullptr},
      {"Save As", file.string(), Command::kFileSaveAs, file.parent_path(), "letter.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form_->View().File().path = c.path;
    wxString folder, name;
    const bool seen = WithModalDialog([&] { frame_->SendCommand(c.command); },
                                      [&](wxDialog& dialog) {
                                        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
                                        if (files) {
                                          folder = files->GetDirectory();
                                          name = files->GetFilename();
                                        }
                                        dialog.EndModal(wxID_CANCEL);
                                        return files != nullptr;
                                      });
    ASSERT_TRUE(seen);
    EXPECT_EQ(folder, c.folder.string());
    if (c.proposed) {
      EXPECT_EQ(name, c.proposed);
    }
  }
}

TEST_F(GuiTest, AboutBoxShowsTheMakersLinesWholeAndClosesWithEscape) {
  std::vector<wxString> texts;
  bool lines_fit = true;
  wxString title, cut;
  const bool escaped = WithModalDialog(
      [this] { frame_->SendCommand(Command::kAppAbout); },
      [&](wxDialog& dialog) {
        title = dialog.GetTitle();
        const wxRect client(dialog.GetClientSize());
        for (wxWindow* child : dialog.GetChildren()) {
          if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            texts.push_back(text->GetLabel());
            const wxRect r = text->GetRect();
            if (!client.Contains(r) || r.width < text->GetBestSize().x) {
              lines_fit = false;
              cut << text->GetLabel() << " at " << r.x << "," << r.y << " " << r.width << "x"
                  << r.height << " needs " << text->GetBestSize().x << "; client " << client.width
                  << "x" << client.height << "\n";
            }
          }
        }
        g_screen->MoveTo(CentreOnScreen(&dialog));
        sim_.Char(WXK_ESCAPE);
        return false;
      });
  EXPECT_FALSE(escaped);  // Escape, not the test, closed it
  EXPECT_EQ(title, "About Tobiuo X");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Tobiuo X  Version 0.44");
  EXPECT_TRUE(lines_fit) << "cut: " << cut.utf8_string();
  // The maker's three lines: true details, never a placeholder.
  for (const wxString& line : texts) {
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.Find("example"), wxNOT_FOUND) << line;
  }
  EXPECT_TRUE(
      std::regex_search(texts[1].utf8_string(), std::regex("^Copyright \\(C\\) 20[0-9]{2} ")))
      << texts[1];
  EXPECT_NE(texts[3].Find("M+ BITMAP FONTS"), wxNOT_FOUND) << texts[3];
}
TEST_F(GuiTest, OpenThenSaveRewritesFilesByteForByte) {
  std::string odd = "odd\r\n\x80\xa0\xfd\xfe\xff\r\n\x82\r\n\xed\x40\x87\x90\r\na\rb\r\r\n";
  for (char c = 1; c < 0x20; ++c) {
    if (c != '\n' && c != '\r' && c != 0x1A)
      odd += c;
  }
  odd += "\x81\x7f\x82\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } fixtures[] = {
      {"sjis.txt",
       "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n"
       "\xb6\xc0\xb6\xc5 \\ ~\r\n\r\n\x87\x40\xfa\x5c\r\n"},
      {"iso2022jp.txt", "\x1b$B$3$s$K$A$O\x1b(B hello\r\n\x1b$B4A;z\x1b(J\r\n"},
      {"odd.txt", odd},
  };
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    const fs::path in = g_temp / f.name;
    const fs::path out = g_temp / (std::string("saved-") + f.name);
    WriteBytes(in, f.bytes);
    ASSERT_TRUE(form_->View().OpenFile(in.string()));
    EXPECT_EQ(frame_->GetTitle(), wxString("Tobiuo X  ") + in.string());
    form_->View().File().path = out.string();
    form_->View().OnFileSave();
    EXPECT_EQ(ReadBytes(out), f.bytes);
  }
  EXPECT_TRUE(errors_.empty());
  // The Shift-JIS text reads as Japanese in the editor.
  form_->View().OpenFile((g_temp / "sjis.txt").string());
  EXPECT_TRUE(editor_->GetValue().StartsWith(L"\x65E5\x672C\x8A9E"));  // 日本語
}

TEST_F(GuiTest, CommandLineFileAndSettingsWrittenAtExit) {
  // Start-up read the seeded file; the broken line and the unknown key did no harm.
  EXPECT_EQ(g_startup_settings.recent,
            (std::vector<std::string>{"/old/one.txt", "/old/three.txt"}));
  EXPECT_EQ(g_startup_settings.preview_pages, 3);
  Settings& settings = wxGetApp().GetSettings();

  const fs::path file = g_temp / "named.txt";
  WriteBytes(file, "kya\r\n");
  ASSERT_TRUE(wxGetApp().OpenCommandLineFile(file.string()));
  EXPECT_EQ(frame_->GetTitle(), wxString("Tobiuo X  ") + file.string());
  EXPECT_EQ(form_->GetEditorText(), "kya\r\n");
  EXPECT_FALSE(wxGetApp().OpenCommandLineFile((g_temp / "missing.txt").string()));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], (g_temp / "missing.txt").string() + " was not found.");

  // What exit writes: the section cleared, the list most recent first.
  ASSERT_TRUE(SaveSettings(settings, wxGetApp().GetSettingsPath()));
  const std::string written = ReadBytes(wxGetApp().GetSettingsPath());
  EXPECT_EQ(written,
            "[Recent File List]\nFile1=" + file.string() +
                "\nFile2=/old/one.txt\nFile3=/old/three.txt\n[Settings]\nPreviewPages=3\n");
}

TEST_F(GuiTest, ScreenshotOfTheWindow) {
  // The bundled sample, as the program starts with it, with the window manager's frame:
  // saved for a look by eye (docs/screenshot.png comes from tools/screenshot.sh).
  ASSERT_TRUE(wxGetApp().OpenCommandLineFile(TOBIUOX_SAMPLE));
  EXPECT_TRUE(form_->IsChecked(ControlId::kSjis));
  const int paints = form_->PaintCount();
  form_->Refresh();
  ASSERT_TRUE(WaitFor([&] { return form_->PaintCount() > paints; }));
  RunFor(200);  // the controls' own redraws after the form's
  const char* config = getenv("TOBIUOX_GUI_CONFIG");
  const std::string path =
      std::string(TOBIUOX_ARTIFACT_DIR) + "/tobiuox-window-" + (config ? config : "local") + ".png";
  const wxImage shot = g_screen->Capture(frame_->GetScreenRect());
  EXPECT_TRUE(shot.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  // Measured sizes, for the record.
  const wxSize outer = frame_->GetSize(), client = frame_->GetClientSize();
  const wxSize viewer = form_->ViewerControl()->GetClientSize();
  RecordProperty("frame_outer", (std::to_string(outer.x) + "x" + std::to_string(outer.y)));
  std::printf(
      "[ sizes ] %s: frame outer %dx%d, client %dx%d, viewer client %dx%d, "
      "largest %dx%d, base units %dx%d, scale %d\n",
      config ? config : "local", outer.x, outer.y, client.x, client.y, viewer.x, viewer.y,
      frame_->GetMaxSize().x, frame_->GetMaxSize().y, form_->GetBaseUnits().x,
      form_->GetBaseUnits().y, g_screen->Scale());
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const TempDir temp("tobiuox-gui");
  g_temp = temp.path();
  // Settings of this run only, with a list and a value to read at start-up.
  setenv("XDG_CONFIG_HOME", (g_temp / "config").c_str(), 1);
  fs::create_directories(g_temp / "config" / "MURETAKI TobiuoX");
  WriteBytes(g_temp / "config" / "MURETAKI TobiuoX" / "Tobiuo X.conf",
             "[Recent File List]\nFile1=/old/one.txt\nFile2=\nFile3=/old/three.txt\n"
             "File7=/old/seven.txt\nnot a setting\n[Settings]\nPreviewPages=3\n");

  // A failed wx assertion fails the test that caused it instead of opening a dialog.
  wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion " << cond << ": " << msg;
  });
  wxApp::SetInstance(new TobiuoxApp);
  int wx_argc = 1;
  char* wx_argv[] = {argv[0], nullptr};
  if (!wxEntryStart(wx_argc, wx_argv))
    return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);  // no message box may block a test
  wxInitAllImageHandlers();
  if (!wxTheApp->CallOnInit())
    return 2;
  g_startup_caption = wxGetApp().Frame()->GetTitle().utf8_string();
  g_startup_settings = wxGetApp().GetSettings();
  XScreen screen;
  if (!screen.IsOpen())
    return 2;
  screen.SetScale(int(wxGetApp().Frame()->GetContentScaleFactor() + 0.5));
  g_screen = &screen;
  // The window up and its size settled, as a user first sees it.
  WaitFor([] { return wxGetApp().Frame()->IsShownOnScreen(); });
  RunFor(300);

  const int result = RUN_ALL_TESTS();

  wxGetApp().Frame()->Destroy();
  RunFor(100);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
