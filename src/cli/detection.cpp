#include "detection.h"

#include "common.h"
#include "display/layout.h"
#include "fileio/text_file.h"

Reading DetectedReading(std::string_view text) {
  return DetectCode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

Reading DetectAsFarAsNeeded(Input& input, const std::string& file, std::string* head) {
  std::string piece;
  Reading reading = Reading::kRomaji;
  size_t read = 0;
  while (reading == Reading::kRomaji && ReadPiece(input, file, piece)) {
    reading = DetectedReading(piece);
    read += piece.size();
    if (head)
      *head += piece;
    // Endless input with no ESC or lead byte (a device, a pipe that never ends) stops here.
    if (reading == Reading::kRomaji && read > kMaxTextBytes)
      throw FileFailure{FileErrorMessage(FileError::kTooLarge, InputName(file))};
  }
  if (head && read > 0 && input.Rewind())
    head->clear();
  return reading;
}
