// The desktop program's cost from an edit in the editor to the new viewer image, against
// the size of the text, and the memory that an opened text takes. Runs the real window
// (under Xvfb in bench/run.sh) and prints one JSON object a line:
//   {"bench":"key","mode":"sjis","size":1024,"where":"middle","us":812.5}
//   {"bench":"paste","mode":"sjis","size":10485760,"us":...}
//   {"bench":"memory","size":10485760,"peak_bytes":...,"rss_bytes":...}
// A key is a character inserted at the caret as GTK inserts a typed one (wx's WriteText
// would add a search of the whole buffer for style tags that typing never makes),
// followed by the repaint of the viewer; the time is the median over the keys. A paste
// goes in the same way.
#include <gtk/gtk.h>
#include <malloc.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/form_panel.h"
#include "app/main_frame.h"
#include "app/tobiuox_app.h"
#include "bench_text.h"

wxIMPLEMENT_APP_NO_MAIN(TobiuoxApp);

namespace {

using Clock = std::chrono::steady_clock;

// A figure of /proc/self/status in bytes: VmRSS (resident now) or VmHWM (the peak).
long StatusBytes(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = 0;
  while (status >> key) {
    if (key == name) {
      status >> kb;
      break;
    }
  }
  return kb * 1024;
}

long ResidentBytes() {
  return StatusBytes("VmRSS:");
}

// Runs the event loop until nothing is pending: GTK lays out a new text's lines in the
// background after it is set, which is a cost of the opening, not of the keys after it.
void Settle() {
  const auto end = Clock::now() + std::chrono::seconds(120);
  for (int idle = 0; idle < 3 && Clock::now() < end;) {
    if (wxTheApp->Pending()) {
      wxTheApp->Dispatch();
      idle = 0;
    } else {
      wxTheApp->ProcessIdle();
      ++idle;
    }
  }
}

// Loads the text as Open does, in its reading (JIS without escapes picked by hand).
void Load(FormPanel* form, Reading reading, const std::string& text) {
  form->View().LoadText(text, "");
  if (reading == Reading::kRawJis) {
    form->Radio(ControlId::kRawJis)->SetValue(true);
    form->View().OnRawJis();
  }
  Settle();
}

// One edit and the repaint of the viewer it brings, in microseconds.
template <class Edit>
double Timed(FormPanel* form, Edit edit) {
  const auto start = Clock::now();
  edit();
  form->ViewerControl()->Update();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Inserts UTF-8 text at the caret as a typed key or a paste does.
void InsertAtCaret(wxTextCtrl* editor, const std::string& utf8) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(editor->GetHandle()));
  gtk_text_buffer_insert_interactive_at_cursor(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)),
                                               utf8.data(), gint(utf8.size()), TRUE);
}

// Keys typed at one place, the caret there beforehand as a user's click leaves it.
double MedianKey(FormPanel* form, long at, int keys) {
  wxTextCtrl* editor = form->Editor();
  editor->SetInsertionPoint(at);
  Settle();
  std::vector<double> times;
  for (int k = 0; k < keys; ++k)
    times.push_back(Timed(form, [&] { InsertAtCaret(editor, "k"); }));
  editor->Remove(at, at + keys);  // back as it was
  Settle();
  std::nth_element(times.begin(), times.begin() + keys / 2, times.end());
  return times[keys / 2];
}

void KeyBench(FormPanel* form, Reading reading, size_t size) {
  Load(form, reading, BenchText(reading, size));
  const long last = form->Editor()->GetLastPosition();
  const struct {
    const char* name;
    long at;
  } places[] = {{"start", 0}, {"middle", last / 2}, {"end", last}};
  for (const auto& place : places) {
    std::printf("{\"bench\":\"key\",\"mode\":\"%s\",\"size\":%zu,\"where\":\"%s\",\"us\":%.1f}\n",
                ReadingName(reading).data(), size, place.name, MedianKey(form, place.at, 15));
    std::fflush(stdout);
  }
}

void PasteBench(FormPanel* form, Reading reading, size_t size, size_t pasted) {
  Load(form, reading, BenchText(reading, size));
  wxTextCtrl* editor = form->Editor();
  editor->SetInsertionPoint(editor->GetLastPosition() / 2);
  Settle();
  const wxString piece(BenchText(reading, pasted).c_str(), wxConvISO8859_1);
  const double us = Timed(form, [&] { InsertAtCaret(editor, piece.utf8_string()); });
  std::printf("{\"bench\":\"paste\",\"mode\":\"%s\",\"size\":%zu,\"pasted\":%zu,\"us\":%.1f}\n",
              ReadingName(reading).data(), size, pasted, us);
}

// The memory a Shift-JIS text of `size` bytes takes when File > Open opens it: the peak on
// the way (the file read, the conversions, the editor's buffer) and what stays once the
// opening has freed what it no longer needs, both above the empty window's. Run in a
// process of its own, so that no earlier text's memory counts.
void MemoryBench(FormPanel* form, size_t size) {
  const std::string path = wxFileName::CreateTempFileName("tobiuox-bench").utf8_string();
  {
    std::ofstream file(path, std::ios::binary);
    file << BenchText(Reading::kSjis, size);
  }
  malloc_trim(0);
  const long empty = ResidentBytes();
  // Writing 5 to clear_refs starts the peak again from what is resident now.
  {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
  }
  const bool reset = StatusBytes("VmHWM:") <= ResidentBytes() + (1 << 20);
  form->View().OpenFile(path);
  Settle();
  const long peak = StatusBytes("VmHWM:");
  malloc_trim(0);  // what the opening freed is not counted
  const long loaded = ResidentBytes();
  std::remove(path.c_str());
  std::printf("{\"bench\":\"memory\",\"size\":%zu,\"peak_bytes\":%ld,\"rss_bytes\":%ld%s}\n", size,
              peak - empty, loaded - empty, reset ? "" : ",\"peak_includes_start\":true");
  std::fflush(stdout);
}

// Runs the memory bench for each size in a process of its own.
void MemoryBenches() {
  for (size_t mib : {1, 10, 32}) {
    std::string command = "'";
    command += std::filesystem::read_symlink("/proc/self/exe").string();
    command += "' memory " + std::to_string(mib << 20);
    if (std::system(command.c_str()) != 0)
      std::fprintf(stderr, "the memory bench of %zu MiB failed\n", mib);
  }
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new TobiuoxApp);
  int wx_argc = 1;
  char* wx_argv[] = {argv[0], nullptr};
  if (!wxEntryStart(wx_argc, wx_argv))
    return 2;
  delete wxLog::SetActiveTarget(new wxLogStderr);
  if (!wxTheApp->CallOnInit())
    return 2;
  FormPanel* form = wxGetApp().Frame()->Form();
  Settle();
  if (argc == 3 && std::string(argv[1]) == "memory") {  // tobiuox_gui_bench memory 10485760
    MemoryBench(form, std::stoul(argv[2]));
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "memory") {
    MemoryBenches();
    return 0;
  }
  if (argc == 3) {  // one reading and size only: tobiuox_gui_bench sjis 10485760
    if (const std::optional<Reading> reading = ParseReading(argv[1]))
      KeyBench(form, *reading, std::stoul(argv[2]));
    return 0;
  }
  MemoryBenches();
  for (Reading reading : kReadings) {
    for (size_t size : {size_t(1) << 10, size_t(100) << 10, size_t(1) << 20, size_t(10) << 20})
      KeyBench(form, reading, size);
  }
  PasteBench(form, Reading::kSjis, 10 << 20, 100 << 10);
  PasteBench(form, Reading::kSjis, 1 << 10, 100 << 10);
  wxGetApp().Frame()->Destroy();
  Settle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
