/*
 * Scans once: the first ESC means JIS, the first Shift-JIS lead byte means Shift-JIS, and neither
 * means romaji.
 */
#include "reference/plain_detect.h"

Reading PlainDetect(const uint8_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == 0x1B)
      return Reading::kJis;
    if ((text[i] >= 0x81 && text[i] <= 0x9F) || (text[i] >= 0xE0 && text[i] <= 0xEA))
      return Reading::kSjis;
  }
  return Reading::kRomaji;
}
