// The refresh: detection, the radio checks and their timing, paging, the hand-picked
// mode, and the clipboard commands that go to the editor only while it has the focus.
#include <algorithm>
#include <string>
#include <vector>

#include "view_fixture.h"

namespace {

using RefreshTest = ViewTest;

TEST_F(RefreshTest, EmptyEditorChecksRomajiAndDrawsNothing) {
  Edit("");
  EXPECT_EQ(State().detected, Reading::kRomaji);
  EXPECT_EQ(form.CheckedReading(), Reading::kRomaji);
  EXPECT_EQ(DotCount(), 0);
  EXPECT_FALSE(State().picked);
  EXPECT_FALSE(Up());
  EXPECT_FALSE(Down());
}

// The log entries from the last refresh on: checks and the drawing, in order.
std::vector<std::string> ChecksAndDraws(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& e : log) {
    if (e.rfind("check", 0) == 0 || e == "draw")
      out.push_back(e);
  }
  return out;
}

TEST_F(RefreshTest, ChecksGoInButtonOrderBeforeTheDrawInMode1AfterItOtherwise) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"ka", {"check 1007 1", "check 1008 0", "check 1009 0", "check 1010 0", "draw"}},
      {"\x1B$B$\"", {"draw", "check 1007 0", "check 1008 1", "check 1009 0", "check 1010 0"}},
      {"\x82\xA0", {"draw", "check 1007 0", "check 1008 0", "check 1009 1", "check 1010 0"}},
  };
  for (const Case& c : cases) {
    form.log.clear();
    Edit(c.text);
    EXPECT_EQ(ChecksAndDraws(form.log), c.expected) << c.text;
  }
}

TEST_F(RefreshTest, RefreshKeepsThePickedFlagAndNeverChecksRawJis) {
  form.ClickRadio(Reading::kRawJis);  // checked by hand, but no pass ran: nothing is picked
  Edit("\x1B$B$\"");
  EXPECT_FALSE(State().picked);
  EXPECT_EQ(form.CheckedReading(), Reading::kJis);
  EXPECT_TRUE(Wide(1, 1, 0x82, 0xA0));
}

TEST_F(RefreshTest, UpAtTheTopAndDownWithoutMoreDoNothing) {
  Edit("ka");
  form.log.clear();
  form.Viewer().Dot(50, 50);  // anything drawn would clear this
  view.OnUp();
  view.OnDown();
  EXPECT_TRUE(form.log.empty());
  EXPECT_EQ(State().first_line, 0);
  EXPECT_TRUE(form.Viewer().IsDot(50, 50));
}

TEST_F(RefreshTest, PagingByLogicalLines) {
  SetSize(100, 21);  // two lines
  Edit("1\r\n2\r\n3\r\n4");
  EXPECT_TRUE(State().more);
  EXPECT_TRUE(Down());
  EXPECT_FALSE(Up());
  view.OnDown();
  EXPECT_EQ(State().first_line, 1);
  EXPECT_TRUE(Narrow(1, 1, '2'));
  EXPECT_TRUE(Up());
  EXPECT_TRUE(Down());
  view.OnDown();  // "3" and "4" fit
  EXPECT_EQ(State().first_line, 2);
  EXPECT_FALSE(Down());
  view.OnDown();
  EXPECT_EQ(State().first_line, 2);
  view.OnUp();
  view.OnUp();
  EXPECT_EQ(State().first_line, 0);
  EXPECT_FALSE(Up());
  EXPECT_TRUE(Narrow(1, 1, '1'));
}

// A text of `lines` lines "0", "1", ..., each ended by CR LF.
std::string NumberedLines(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += std::to_string(i) + "\r\n";
  return text;
}

TEST_F(RefreshTest, APageIsTheRowsTheViewerHolds) {
  struct Case {
    int height;
    int lines;
  } cases[] = {{351, 35}, {21, 2}, {20, 1}, {11, 1}, {5, 1}};
  for (const Case& c : cases) {
    SetSize(100, c.height);
    EXPECT_EQ(view.PageLines(), c.lines) << c.height;
  }
}

TEST_F(RefreshTest, PageDownStopsWhereDownStopsAndPageUpAtTheTop) {
  SetSize(100, 31);  // three lines
  for (const bool picked : {false, true}) {
    view.SetState({});
    Edit(NumberedLines(8));  // "0" to "7": DOWN stops with "5", "6" and "7" shown
    if (picked)
      Click(Reading::kSjis);
    view.OnPageDown();
    EXPECT_EQ(State().first_line, 3);
    EXPECT_TRUE(Narrow(1, 1, '3'));
    EXPECT_TRUE(Up());
    view.OnPageDown();
    EXPECT_EQ(State().first_line, 5);
    EXPECT_TRUE(Narrow(1, 21, '7'));
    EXPECT_FALSE(Down());
    view.OnPageDown();
    EXPECT_EQ(State().first_line, 5);
    EXPECT_EQ(State().picked, picked);

    view.OnPageUp();
    EXPECT_EQ(State().first_line, 2);
    EXPECT_TRUE(Narrow(1, 1, '2'));
    EXPECT_TRUE(Down());
    view.OnPageUp();
    EXPECT_EQ(State().first_line, 0);
    EXPECT_FALSE(Up());
    view.OnPageUp();
    EXPECT_EQ(State().first_line, 0);
    EXPECT_TRUE(Narrow(1, 1, '0'));
  }
}

TEST_F(RefreshTest, PageDownEndsWhereDownEnds) {
  // Long lines wrap, so a page holds fewer lines than rows: where paging and DOWN stop
  // must still agree.
  SetSize(40, 51);  // five rows of three wide characters
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += std::string(2 * (i % 7), 'a') + "\r\n";
  Edit(text);
  int downs = 0;
  while (Down() && downs < 100) {
    view.OnDown();
    ++downs;
  }
  const int32_t end = State().first_line;
  ChangeState([](ViewState& s) { s.first_line = 0; });
  view.RefreshViewer();
  int pages = 0;
  while (Down() && pages < 100) {
    view.OnPageDown();
    ++pages;
  }
  EXPECT_EQ(State().first_line, end);
  EXPECT_GT(pages, 1);
  EXPECT_LT(pages, downs);
}

TEST_F(RefreshTest, PagesReachTheEndOfALongText) {
  SetSize(310, 351);
  Edit(NumberedLines(100000));
  for (int i = 0; i < 20; ++i)
    view.OnPageDown();
  EXPECT_EQ(State().first_line, 20 * 35);
  // Far down, where the layout starts at the line index: the last page of "99965" to
  // "99999".
  ChangeState([](ViewState& s) { s.first_line = 99000; });
  int pages = 0;
  while (Down() || pages == 0) {
    view.OnPageDown();
    if (++pages > 100)
      break;
  }
  EXPECT_EQ(State().first_line, 100000 - 35);
  EXPECT_EQ(pages, (100000 - 35 - 99000 + 34) / 35);
  EXPECT_TRUE(Narrow(1, 1, '9'));
  EXPECT_TRUE(Narrow(1 + 4 * 6, 341, '9'));
}

TEST_F(RefreshTest, AnEditKeepsTheScrollPosition) {
  SetSize(100, 21);
  Edit("1\r\n2\r\n3\r\n");
  view.OnDown();
  Edit("X\r\nY\r\nZ\r\n");
  EXPECT_EQ(State().first_line, 1);
  EXPECT_TRUE(Narrow(1, 1, 'Y'));
}

TEST_F(RefreshTest, RadioClickOnAnEmptyEditor) {
  struct Case {
    Reading reading;
    bool picked;
  } cases[] = {{Reading::kRomaji, false},
               {Reading::kJis, true},
               {Reading::kSjis, false},
               {Reading::kRawJis, true}};
  for (const Case& c : cases) {
    view.SetState({});
    form.SetEditorText("");
    Click(c.reading);
    EXPECT_EQ(State().picked, c.picked) << ReadingName(c.reading);
    EXPECT_EQ(State().picked_reading, c.reading);
    EXPECT_EQ(State().detected, std::nullopt);  // a click does not detect
  }
}

TEST_F(RefreshTest, AHandPickedModeStaysInForce) {
  Edit("$\"$$");  // detected as romaji
  EXPECT_EQ(form.CheckedReading(), Reading::kRomaji);
  Click(Reading::kRawJis);
  EXPECT_TRUE(State().picked);
  EXPECT_TRUE(Wide(1, 1, 0x82, 0xA0));
  // Edits, paints and paging draw in the picked mode with its button checked.
  Edit("$\"$$$&");
  EXPECT_EQ(form.CheckedReading(), Reading::kRawJis);
  EXPECT_TRUE(Wide(25, 1, 0x82, 0xA4));
  view.OnDraw();
  EXPECT_EQ(form.CheckedReading(), Reading::kRawJis);
  EXPECT_EQ(State().detected, Reading::kRomaji);  // detection has not run again
  // Another click moves the pick, even on text that would be detected otherwise.
  Edit("\x82\xA0");
  Click(Reading::kRomaji);
  Edit("ka\x82\xA0");
  EXPECT_EQ(form.CheckedReading(), Reading::kRomaji);
  EXPECT_TRUE(Wide(1, 1, 0x82, 0xA9));  // か
}

TEST_F(RefreshTest, AClickBeforeAnyDetectionStillDraws) {
  form.SetEditorText("\x1B$B$\"");
  Click(Reading::kSjis);
  Edit("\x1B$B$\"$$");
  EXPECT_EQ(form.CheckedReading(), Reading::kSjis);
  EXPECT_TRUE(Narrow(1, 1, 0x1B));
}

TEST(TwoViews, EachKeepsItsOwnStateAndDrawing) {
  MemoryForm form_a(100, 21), form_b(100, 21);  // two lines a page
  TobiuoxView a(form_a), b(form_b);
  form_a.SetEditorText("1\r\n2\r\n3\r\n4");
  a.RefreshViewer();
  form_b.SetEditorText("\x1B$B$\"");
  b.RefreshViewer();
  a.OnDown();
  a.OnSetFocusEditor();
  form_a.ClickRadio(Reading::kSjis);
  a.OnRadio(Reading::kSjis);

  EXPECT_EQ(a.State().first_line, 1);
  EXPECT_TRUE(a.State().picked);
  EXPECT_TRUE(a.State().editor_focused);
  EXPECT_EQ(a.State().detected, Reading::kRomaji);
  EXPECT_EQ(b.State().first_line, 0);
  EXPECT_FALSE(b.State().picked);
  EXPECT_FALSE(b.State().editor_focused);
  EXPECT_EQ(b.State().detected, Reading::kJis);
  // b's paint detects and draws its own text, and a's pick does not reach it.
  b.OnDraw();
  EXPECT_EQ(form_b.CheckedReading(), Reading::kJis);
  EXPECT_EQ(form_a.CheckedReading(), Reading::kSjis);
  // Only the view whose editor has the focus passes the paste on.
  a.OnEditPaste();
  b.OnEditPaste();
  EXPECT_EQ(std::count(form_a.log.begin(), form_a.log.end(), "paste"), 1);
  EXPECT_EQ(std::count(form_b.log.begin(), form_b.log.end(), "paste"), 0);
}

TEST_F(RefreshTest, ClipboardGoesToTheEditorOnlyWithTheFocus) {
  view.OnEditCut();
  view.OnEditCopy();
  view.OnEditPaste();
  EXPECT_TRUE(form.log.empty());
  view.OnSetFocusEditor();
  view.OnEditCut();
  view.OnEditCopy();
  view.OnEditPaste();
  EXPECT_EQ(form.log, (std::vector<std::string>{"cut", "copy", "paste"}));
  view.OnKillFocusEditor();
  form.log.clear();
  view.OnEditPaste();
  EXPECT_TRUE(form.log.empty());
}

}  // namespace
