// The window speaks the language of the user's locale: Japanese under ja_JP.UTF-8 (the
// gui_tests/openbox-ja run), exactly the English texts under C.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/form_panel.h"
#include "app/main_frame.h"
#include "app/tobiuox_app.h"

namespace {

// Only LANG decides the branch, and only by its first two letters; an unset LANG gives a null
// pointer and counts as English, as under C.
bool Japanese() {
  const char* lang = std::getenv("LANG");
  return lang && std::string(lang).starts_with("ja");
}

// Titles are kept in menu order and with their '&' mnemonics, so the comparison fails on a
// missing, extra or reordered menu as well as on a wrong text.
std::vector<wxString> MenuTitles() {
  std::vector<wxString> titles;
  wxMenuBar* bar = wxGetApp().Frame()->GetMenuBar();
  for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    titles.push_back(bar->GetMenuLabel(i));
  return titles;
}

// Only static texts among the form's children are kept, in child order; radio buttons and buttons
// are checked one by one below instead.
std::vector<wxString> FormLabels() {
  std::vector<wxString> labels;
  for (wxWindow* child : wxGetApp().Frame()->Form()->GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child))
      labels.push_back(child->GetLabel());
  }
  return labels;
}

TEST(Language, MenusAndFormSpeakTheLocalesLanguage) {
  const FormPanel* form = wxGetApp().Frame()->Form();
  wxMenuBar* bar = wxGetApp().Frame()->GetMenuBar();
  if (Japanese()) {
    EXPECT_EQ(MenuTitles(),
              (std::vector<wxString>{
                  wxString::FromUTF8("ファイル(&F)"), wxString::FromUTF8("編集(&E)"),
                  wxString::FromUTF8("読み方(&R)"), wxString::FromUTF8("ヘルプ(&H)")}));
    EXPECT_EQ(bar->GetLabel(WxId(Command::kFileSaveAs)),
              wxString::FromUTF8("名前を付けて保存(&A)..."));
    EXPECT_EQ(FormLabels(), (std::vector<wxString>{wxString::FromUTF8("ビューア (日本語)"),
                                                   wxString::FromUTF8("エディタ")}));
    EXPECT_EQ(form->Radio(ControlId::kRomaji)->GetLabel(), wxString::FromUTF8("ローマ字"));
    EXPECT_EQ(form->Button(ControlId::kUp)->GetLabel(), wxString::FromUTF8("上へ"));
    // The locale is the user's, so GTK's own dialogs speak it too, and wx's catalog gives
    // the stock buttons.
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "ja_JP.UTF-8");
    // wxSTOCK_NOFLAGS asks for the bare label, with no mnemonic and no ellipsis, so the expected
    // text has no "(&C)".
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), wxString::FromUTF8("キャンセル"));
  } else {
    // The English branch checks only the program's own texts, not the locale or wx's stock labels.
    EXPECT_EQ(MenuTitles(), (std::vector<wxString>{"&File", "&Edit", "&Reading", "&Help"}));
    EXPECT_EQ(bar->GetLabel(WxId(Command::kFileSaveAs)), "Save &As...");
    EXPECT_EQ(FormLabels(), (std::vector<wxString>{"VIEWER (Japanese)", "EDITOR"}));
    EXPECT_EQ(form->Radio(ControlId::kRomaji)->GetLabel(), "Roma-ji");
    EXPECT_EQ(form->Button(ControlId::kUp)->GetLabel(), "UP");
  }
}

}  // namespace
