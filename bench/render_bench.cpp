// The cost of one refresh against the size of the text, as every keystroke and paint runs
// one: for an unchanged text, right after an edit in its middle, and far down the text.
// Decoding stops where drawing stops, detection and the line index are kept per text, so a
// refresh costs about the same for 1 KB and for 10 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_text.h"
#include "view/memory_form.h"
#include "view/tobiuox_view.h"

namespace {

// A form with the text, in its reading: detected, or picked by hand for JIS without escape
// sequences, which detection never gives.
struct Bench {
  Bench(Reading reading, size_t size) : form(310, 351), view(form) {
    form.SetEditorText(BenchText(reading, size));
    if (reading == Reading::kRawJis) {
      form.ClickRadio(reading);
      view.OnRadio(reading);
    }
  }
  MemoryForm form;
  TobiuoxView view;
};

void BM_Refresh(benchmark::State& state) {
  const Reading reading = BenchReading(state.range(0));
  Bench b(reading, size_t(state.range(1)));
  for (auto _ : state) {
    b.view.RefreshViewer();
    benchmark::DoNotOptimize(b.form.Viewer().Row(0));
  }
  state.SetLabel(std::string(ReadingName(reading)));
}

// The refresh right after a character typed in the middle of the text (or taken back): the
// edit itself, a move of the bytes after it, is not timed here (the window's benchmark
// times the whole way from the key to the pixels).
void BM_RefreshAfterEdit(benchmark::State& state) {
  const Reading reading = BenchReading(state.range(0));
  Bench b(reading, size_t(state.range(1)));
  const size_t middle = b.form.GetEditorText().size() / 2;
  bool typed = false;
  for (auto _ : state) {
    state.PauseTiming();
    b.form.Text().Replace(middle, typed ? 1 : 0, typed ? "" : "k");
    typed = !typed;
    state.ResumeTiming();
    b.view.RefreshViewer();
    benchmark::DoNotOptimize(b.form.Viewer().Row(0));
  }
  state.SetLabel(std::string(ReadingName(reading)));
}

// Far down a 10 MB text, once the text is unchanged.
void BM_RefreshAtLine(benchmark::State& state) {
  const Reading reading = BenchReading(state.range(0));
  Bench b(reading, 10 << 20);
  b.view.SetState({.first_line = int32_t(state.range(1))});
  b.view.RefreshViewer();  // the line index of this text
  for (auto _ : state)
    b.view.RefreshViewer();
  state.SetLabel(std::string(ReadingName(reading)));
}

// Readings go by their numbers: romaji, JIS, S-JIS, JIS without escapes.
constexpr int64_t kSizes[] = {1 << 10, 100 << 10, 1 << 20, 10 << 20};

BENCHMARK(BM_Refresh)
    ->ArgsProduct({{1, 2, 3, 4}, {std::begin(kSizes), std::end(kSizes)}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAfterEdit)
    ->ArgsProduct({{1, 2, 3, 4}, {std::begin(kSizes), std::end(kSizes)}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAtLine)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 100000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
