// The encodings a text file may have, and the conversions between a file's text and the
// editor's characters, and between the command-line tool's input or output and the
// Shift-JIS bytes the core reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// A text file's encoding. Shift-JIS is the program's own; the editor's text is always also
// held as Shift-JIS for the viewer.
enum class TextEncoding { kShiftJis, kUtf8 };

// "Shift-JIS" or "UTF-8", as the file dialogs offer them.
const char* EncodingName(TextEncoding encoding);

// The encoding a file's bytes are taken to be in when nobody says: UTF-8 when they are
// valid UTF-8 and hold at least one character beyond ASCII (a byte order mark counts),
// Shift-JIS otherwise. Shift-JIS text beyond ASCII is hardly ever valid UTF-8; a file of
// ASCII alone reads the same either way and stays Shift-JIS, the program's own.
TextEncoding GuessedEncoding(std::string_view bytes);

// The byte order mark that may open a UTF-8 file.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A file's text (lines ended by CR LF) as the editor's characters, losslessly.
std::wstring EditorFromFileText(std::string_view bytes, TextEncoding encoding);

// The editor's characters as a file's text in an encoding.
struct FileText {
  std::string bytes;
  // Characters that the encoding cannot hold, each written as '?', and where the first of
  // them is: its line and its character in the line, from 1.
  size_t unheld = 0;
  size_t first_line = 0;
  size_t first_column = 0;
};
FileText FileTextFromEditor(std::wstring_view chars, TextEncoding encoding);

// The same made from the editor's characters given a piece at a time, so that the whole text
// is never held as characters.
class FileTextBuilder {
 public:
  explicit FileTextBuilder(TextEncoding encoding) : encoding_(encoding) {}
  // The next characters of the text.
  void Add(std::wstring_view chars);
  FileText Take() { return std::move(text_); }

 private:
  TextEncoding encoding_;
  FileText text_;
  size_t line_ = 1;    // the line of the next character, from 1
  size_t column_ = 0;  // characters before it in its line
};

// How many bytes at the start of a file's text make a piece that converts to the editor's
// characters on its own (EditorFromFileText of the pieces joined is that of the whole):
// about `size`, ending after a byte below 0x40 other than CR, which is a character of its
// own in Shift-JIS and UTF-8; all of them when no such byte lies near.
size_t EditorPieceSize(std::string_view bytes, size_t size);

// The encodings of the command-line tool's input; kAuto takes the one GuessedEncoding gives.
enum class InputEncoding { kShiftJis, kUtf8, kEucJp, kAuto };

// Input converted to Shift-JIS (CP932): each character to its code, '?' for one that
// Shift-JIS cannot hold; line ends and NUL as they are. Shift-JIS input is taken unchanged;
// a UTF-8 byte order mark at the start is dropped.
struct Converted {
  std::string bytes;                  // the conversion of the input before bad_at
  size_t bad_at = std::string::npos;  // offset of the first byte that does not convert
  bool incomplete = false;            // that byte starts a sequence cut off by the end
};
Converted ShiftJisFromInput(std::string_view bytes, InputEncoding encoding);

// Shift-JIS (CP932) bytes as UTF-8; a byte that starts no CP932 character becomes U+FFFD.
std::string Utf8FromShiftJis(std::string_view bytes);
