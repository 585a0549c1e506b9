// The window's text budget: short lines cost more than their bytes, the budget never passes
// 1 GiB, and a refused text is told so in a sentence that names tobiuox-cli.
#include "app/text_budget.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextBudget, RefusesWhatWouldTakeMoreThanTheBudget) {
  // The measured text: 32 MiB of 28-byte lines took 260 MB at its peak.
  std::string measured;
  while (measured.size() < (32u << 20))
    measured += "\x82\xA0\x82\xA2\x82\xA4\x8A\xBF\x8E\x9A and ASCII text\r\n";
  EXPECT_GE(WindowTextCost(measured), 260u << 20);
  // Empty lines cost far more than their bytes; one long line little more.
  EXPECT_GT(WindowTextCost(std::string(1 << 20, '\n')), 100u * (1 << 20));
  EXPECT_LT(WindowTextCost(std::string(1 << 20, 'k')), 4u * (1 << 20));

  EXPECT_GT(WindowTextBudget(), 0u);
  EXPECT_LE(WindowTextBudget(), size_t(1) << 30);

  EXPECT_EQ(WindowTextRefusal("ka\r\n", "/t/a.txt", 1 << 20), "");
  const std::string refusal = WindowTextRefusal(measured, "/t/big.txt", 100u << 20);
  EXPECT_EQ(refusal.rfind("/t/big.txt is too large for the window", 0), 0u) << refusal;
  EXPECT_NE(refusal.find("at most 100 MiB"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("tobiuox-cli"), std::string::npos) << refusal;
}

}  // namespace
