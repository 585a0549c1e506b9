#include "view/mode_text.h"

#include "decode/jis.h"
#include "decode/romaji.h"
#include "view/form.h"

LazyText ModeText(std::string_view text, int mode) {
  if (mode == MODE_SJIS)
    return LazyText(text);
  if (mode == MODE_ROMAJI) {
    return LazyText([reader = RomajiReader(text)](std::string& out) mutable {
      return reader.Next(out, kDecodePiece);
    });
  }
  // The decoder ends its output with a NUL, which ends the layout.
  return LazyText([reader = JisReader(text, mode)](std::string& out) mutable {
    return reader.Next(out, kDecodePiece);
  });
}

std::string LaidOutBytes(std::string_view text, int mode) {
  LazyText lazy = ModeText(text, mode);
  std::string_view bytes = lazy.Whole();
  if (mode == MODE_JIS || mode == MODE_RAWJIS)
    bytes.remove_suffix(1);  // the decoder's NUL, its only one
  return std::string(bytes.substr(0, LaidOutLength(bytes)));
}
