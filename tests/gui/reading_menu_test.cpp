// The Reading menu and its keys in the real window: each reading picked as its radio button
// picks it, the menu's checks following the buttons, and the viewer paged by line and by
// page, each against the dots that tobiuox-cli draws for the same clicks.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/form_panel.h"
#include "app/main_frame.h"
#include "app/tobiuox_app.h"
#include "support/files.h"
#include "wait_for.h"
#include "x_screen.h"

namespace {

class ReadingMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = wxGetApp().Frame();
    form_ = frame_->Form();
    FormPanel::DialogHooks hooks;
    hooks.ask = [](const std::string&) { return Answer::kNo; };  // unsaved text goes
    form_->SetDialogHooks(hooks);
    form_->View().OnFileNew();
    frame_->Show();
    frame_->Raise();
    form_->Editor()->SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == form_->Editor(); }, 3000));
  }
  void TearDown() override { form_->SetDialogHooks({}); }

  // Opens a file of these bytes as File > Open does.
  void Open(const std::string& bytes) {
    path_ = dir_.path() + "/text.txt";
    ASSERT_TRUE(WriteBytes(path_, bytes));
    ASSERT_TRUE(form_->View().OpenFile(path_));
    before_ = form_->Editor()->GetValue();
  }

  // Presses a key with modifiers and waits until the view's state satisfies done.
  testing::AssertionResult Press(int key, int modifiers, const std::function<bool()>& done) {
    sim_.Char(key, modifiers);
    if (WaitFor(done, 3000))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "key " << key << " with " << modifiers << " left line "
                                       << form_->View().State().first_line;
  }

  // The viewer shows exactly the dots that tobiuox-cli draws for the file opened and the
  // clicks of `actions`.
  testing::AssertionResult ShowsWhatTheCliDraws(const std::string& actions) {
    const wxImage& image = form_->ViewerControl()->GetImage();
    const std::string pbm_path = dir_.path() + "/cli.pbm";
    const std::string command = std::string(TOBIUOX_CLI) + " render '" + path_ + "' --opened" +
                                (actions.empty() ? "" : " --do " + actions) + " --size " +
                                std::to_string(image.GetWidth()) + "x" +
                                std::to_string(image.GetHeight()) + " -o '" + pbm_path + "'";
    if (std::system(command.c_str()) != 0)
      return testing::AssertionFailure() << command;
    std::istringstream in(ReadBytes(pbm_path));
    std::string magic;
    int w = 0, h = 0;
    in >> magic >> w >> h;
    in.get();
    const std::string rows{std::istreambuf_iterator<char>(in), {}};
    if (w != image.GetWidth() || h != image.GetHeight())
      return testing::AssertionFailure() << "the CLI drew " << w << "x" << h;
    int wrong = 0, dots = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool cli =
            (static_cast<unsigned char>(rows[size_t(y) * ((w + 7) / 8) + x / 8]) >> (7 - x % 8)) &
            1;
        const bool black =
            image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
        dots += black;
        wrong += black != cli;
      }
    }
    if (wrong > 0 || dots == 0)
      return testing::AssertionFailure() << wrong << " dots differ, " << dots << " drawn";
    return testing::AssertionSuccess();
  }

  bool MenuChecks(Reading reading) {
    wxMenuBar* bar = frame_->GetMenuBar();
    bar->GetMenu(2)->UpdateUI(frame_);  // as opening the menu does
    return bar->IsChecked(WxId(ReadingCommand(reading)));
  }

  MainFrame* frame_ = nullptr;
  FormPanel* form_ = nullptr;
  wxUIActionSimulator sim_;
  TempDir dir_{"tobiuox-reading"};
  std::string path_;
  wxString before_;  // the editor's text after Open: no key of the menu may change it
};

TEST_F(ReadingMenuTest, ReadingMenuSitsBetweenEditAndHelp) {
  wxMenuBar* bar = frame_->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 4u);
  wxMenu* reading = bar->GetMenu(2);
  for (Reading r : kReadings) {
    wxMenuItem* item = reading->FindItem(WxId(ReadingCommand(r)));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsRadio());
  }
}

TEST_F(ReadingMenuTest, CtrlDigitsPickEachReadingAsItsRadioButtonDoes) {
  // S-JIS detected; each key then picks its reading, and the bytes of the sample also read
  // as romaji and JIS without escape sequences.
  Open(ReadBytes(TOBIUOX_SAMPLE));
  ASSERT_TRUE(form_->IsChecked(ControlId::kSjis));
  EXPECT_TRUE(MenuChecks(Reading::kSjis));
  EXPECT_TRUE(ShowsWhatTheCliDraws(""));
  const struct {
    int key;
    Reading reading;
  } cases[] = {{'4', Reading::kRawJis},
               {'1', Reading::kRomaji},
               {'2', Reading::kJis},
               {'3', Reading::kSjis}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ReadingName(c.reading)));
    ASSERT_TRUE(Press(c.key, wxMOD_CONTROL, [&] {
      return form_->View().State().picked && form_->View().State().picked_reading == c.reading;
    }));
    for (Reading r : kReadings) {
      EXPECT_EQ(form_->IsChecked(RadioOfReading(r)), r == c.reading);
      EXPECT_EQ(form_->Radio(RadioOfReading(r))->GetValue(), r == c.reading);
    }
    EXPECT_TRUE(MenuChecks(c.reading));
    EXPECT_TRUE(ShowsWhatTheCliDraws(std::string(ReadingName(c.reading))));
  }
  EXPECT_EQ(form_->Editor()->GetValue(), before_);
  EXPECT_EQ(wxWindow::FindFocus(), form_->Editor());
}

TEST_F(ReadingMenuTest, AltKeysAndShiftWheelPageTheViewer) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "line " + std::to_string(i) + "\r\n";
  Open(text);
  const int page = form_->View().PageLines();
  auto at = [this](int line) {
    return [this, line] { return form_->View().State().first_line == line; };
  };
  auto downs = [](int n) {
    std::string actions;
    for (int i = 0; i < n; ++i)
      actions += i ? ",down" : "down";
    return actions;
  };

  ASSERT_TRUE(Press(WXK_DOWN, wxMOD_ALT, at(1)));
  EXPECT_TRUE(ShowsWhatTheCliDraws("down"));
  ASSERT_TRUE(Press(WXK_PAGEDOWN, wxMOD_ALT, at(1 + page)));
  EXPECT_TRUE(ShowsWhatTheCliDraws(downs(1 + page)));
  ASSERT_TRUE(Press(WXK_PAGEDOWN, wxMOD_ALT, at(1 + 2 * page)));
  ASSERT_TRUE(Press(WXK_PAGEUP, wxMOD_ALT, at(1 + page)));
  ASSERT_TRUE(Press(WXK_UP, wxMOD_ALT, at(page)));
  EXPECT_TRUE(ShowsWhatTheCliDraws(downs(page)));
  ASSERT_TRUE(Press(WXK_PAGEUP, wxMOD_ALT, at(0)));
  EXPECT_FALSE(form_->IsButtonEnabled(ControlId::kUp));

  // Shift with the wheel over the viewer: a step is a page.
  XScreen screen;
  ASSERT_TRUE(screen.IsOpen());
  screen.SetScale(int(frame_->GetContentScaleFactor() + 0.5));
  wxWindow* viewer = form_->ViewerControl();
  screen.MoveTo(viewer->ClientToScreen(
      wxPoint(viewer->GetClientSize().x / 2, viewer->GetClientSize().y / 2)));
  WaitFor([] { return !wxTheApp->Pending(); }, 1000);
  sim_.KeyDown(WXK_SHIFT);
  WaitFor([] { return !wxTheApp->Pending(); }, 500);
  screen.Click(5);
  const bool paged = WaitFor(at(page), 3000);
  screen.Click(4);
  const bool back = WaitFor(at(0), 3000);
  sim_.KeyUp(WXK_SHIFT);
  EXPECT_TRUE(paged) << form_->View().State().first_line;
  EXPECT_TRUE(back) << form_->View().State().first_line;

  EXPECT_EQ(form_->Editor()->GetValue(), before_);
}

}  // namespace
