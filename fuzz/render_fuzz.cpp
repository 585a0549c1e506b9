// The render pass through the in-memory form: random texts, viewers from 0 x 0 up, and
// random sequences of clicks, repaints and resizes (viewers up to 130 x 100: a few cells
// and lines show every edge, and keep the runs fast). No dot may fall outside the viewer, and
// the paging state stays in its range.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "check.h"
#include "view/form_template.h"
#include "view/memory_form.h"
#include "view/tobiuox_view.h"

namespace {

// One user action, chosen by a byte.
void Act(uint8_t action, FuzzedDataProvider& in, MemoryForm& form, TobiuoxView& view) {
  switch (action % 8) {
    case 0:
      view.OnUp();
      break;
    case 1:
      view.OnDown();
      break;
    case 2:
      view.OnDraw();
      break;
    case 3:
      form.Viewer().Resize(in.ConsumeIntegralInRange(0, 130), in.ConsumeIntegralInRange(0, 100));
      view.OnDraw();
      break;
    default: {
      const Reading reading = kReadings[action % 8 - 4];
      form.ClickRadio(reading);
      view.OnRadio(reading);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  MemoryForm form(in.ConsumeIntegralInRange(0, 130), in.ConsumeIntegralInRange(0, 100));
  TobiuoxView view(form);
  const std::string actions = in.ConsumeRandomLengthString(12);
  form.SetEditorText(in.ConsumeRemainingBytesAsString());
  view.RefreshViewer();
  for (const char action : actions) {
    Act(static_cast<uint8_t>(action), in, form, view);
    FUZZ_CHECK(form.Viewer().DotsOutside() == 0);
    const ViewState& state = view.State();
    FUZZ_CHECK(state.first_line >= 0);
    // A pick is always of a reading, and its button is the one checked.
    FUZZ_CHECK(!state.picked || form.CheckedReading() == state.picked_reading);
  }
  FUZZ_CHECK(form.Viewer().DotsOutside() == 0);
  return 0;
}
