// How large a text the window opens. GTK's text view holds a text as UTF-8 with a line
// structure of its own for every line, beside the Shift-JIS bytes the viewer reads; a text of
// short lines takes many times its size (bench/gui_bench.cpp measures it). The window refuses
// a text that would take more than its budget, where tobiuox-cli reads up to 1 GiB.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The memory that opening a text in the window takes at its peak, estimated from its bytes
// and its lines; above what the measured texts took, never below.
size_t WindowTextCost(std::string_view text);

// The memory the window may spend on one text: a quarter of the machine's memory, at most
// 1 GiB.
size_t WindowTextBudget();

// Why the window refuses a text from path, in a sentence that points to tobiuox-cli; empty
// when the text fits the budget.
std::string WindowTextRefusal(std::string_view text, const std::string& path, size_t budget);
