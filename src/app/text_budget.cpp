#include "app/text_budget.h"

#include <unistd.h>

#include <algorithm>

#include "i18n/translate.h"

namespace {

// Measured on a 32 MiB Shift-JIS text of 28-byte lines: 260 MB at the peak, of which GTK's
// buffer holds some 190 MB, about 150 bytes a line beside the text's UTF-8.
constexpr size_t kCostPerByte = 3;
constexpr size_t kCostPerLine = 170;
constexpr size_t kMostBudget = size_t(1) << 30;

size_t MiB(size_t bytes) {
  return (bytes + (1 << 20) - 1) >> 20;
}

}  // namespace

size_t WindowTextCost(std::string_view text) {
  const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
  return text.size() * kCostPerByte + lines * kCostPerLine;
}

size_t WindowTextBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0)
    return kMostBudget;
  return std::min(kMostBudget, size_t(pages) / 4 * size_t(page_size));
}

std::string WindowTextRefusal(std::string_view text, const std::string& path, size_t budget) {
  const size_t cost = WindowTextCost(text);
  if (cost <= budget)
    return {};
  return Substitute(Translate("%1 is too large for the window: showing it would take about %2 "
                              "MiB of memory, and the window spends at most %3 MiB on a text. "
                              "tobiuox-cli draws and converts texts of up to 1 GiB."),
                    {path, std::to_string(MiB(cost)), std::to_string(MiB(budget))});
}
