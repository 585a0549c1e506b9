#include "modes.h"

#include "common.h"
#include "display/layout.h"
#include "fileio/text_file.h"
#include "view/form.h"

namespace {

// The modes by their names on the command line.
const char* const kModeNames[] = {"", "romaji", "jis", "sjis", "rawjis"};

}  // namespace

int ModeByName(const std::string& name) {
  for (int m = MODE_ROMAJI; m <= MODE_RAWJIS; ++m) {
    if (name == kModeNames[m])
      return m;
  }
  return 0;
}

int DetectedMode(std::string_view text) {
  return DetectCode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

int DetectAsFarAsNeeded(Input& input, const std::string& file, std::string* head) {
  std::string piece;
  int mode = MODE_ROMAJI;
  size_t read = 0;
  while (mode == MODE_ROMAJI && ReadPiece(input, file, piece)) {
    mode = DetectedMode(piece);
    read += piece.size();
    if (head)
      *head += piece;
    // Endless input with no ESC or lead byte (a device, a pipe that never ends) stops here.
    if (mode == MODE_ROMAJI && read > kMaxTextBytes)
      throw FileFailure{FileErrorMessage(FileError::kTooLarge, InputName(file))};
  }
  if (head && read > 0 && input.Rewind())
    head->clear();
  return mode;
}
