#include "app/tobiuox_app.h"

#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <exception>

#include "app/about_dialog.h"
#include "app/form_panel.h"
#include "app/main_frame.h"
#include "i18n/translate.h"
#include "view/tobiuox_view.h"

TobiuoxApp::TobiuoxApp() {
  SetAppName(kAppTitle);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WxId(Command::kAppAbout));
}

bool TobiuoxApp::OnInit() {
  UseUserLanguage();  // first, so that wx's own messages about the command line follow it
  if (!wxApp::OnInit())
    return false;  // the command line: usage shown, the program ends
  settings_path_ = SettingsPath();
  settings_ = LoadSettings(settings_path_);

  frame_ = new MainFrame;
  SetTopWindow(frame_);

  if (!s_command_line_file.empty() && !OpenCommandLineFile(s_command_line_file)) {
    frame_->Destroy();
    frame_ = nullptr;
    return false;
  }
  frame_->SetTitle(WxFromUtf8(kCaptionPrefix + frame_->Form()->View().File().path));
  frame_->Form()->FocusEditor();
  frame_->Show();
  frame_->Update();
  return true;
}

void TobiuoxApp::UseUserLanguage() {
  // The user's locale, so that GTK's own texts (the file chooser, the stock buttons) follow
  // it as well as ours; our catalog and wx's own, ours from the folder that the core's
  // messages come from.
  wxUILocale::UseDefault();
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(WxFromUtf8(LocaleDir()));
  auto* translations = new wxTranslations;
  wxTranslations::Set(translations);
  translations->AddStdCatalog();
  translations->AddCatalog("tobiuox");
  StartTranslations();  // after the locale changed: the core's catalog follows it
}

bool TobiuoxApp::OpenCommandLineFile(const std::string& name) {
  FormPanel* form = frame_->Form();
  bool opened = false;
  form->Run([&] { opened = form->View().OpenFile(name); });  // made a full path there
  if (opened)
    settings_.AddRecentFile(form->View().File().path);
  return opened;
}

int TobiuoxApp::OnExit() {
  SaveSettings(settings_, settings_path_);
  return wxApp::OnExit();
}

bool TobiuoxApp::OnExceptionInMainLoop() {
  wxString message = _("An unknown error occurred.");
  try {
    throw;
  } catch (const std::exception& e) {
    message = WxFromUtf8(FailureMessage(e));
  } catch (...) {
  }
  wxMessageBox(message, kAppTitle, wxOK | wxICON_ERROR, GetTopWindow());
  return true;
}

void TobiuoxApp::OnAppAbout() {
  AboutDialog about(GetTopWindow());
  about.ShowModal();
}
