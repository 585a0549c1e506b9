// The editor boundary: the core's Shift-JIS (CP932) bytes with CR LF line ends on one side,
// the text control's Unicode text with "\n" line breaks on the other.
//
// EditorFromCp932 followed by Cp932FromEditor gives back every byte string unchanged.
// Bytes that are no CP932 character of their own (invalid bytes, lone lead bytes, codes
// that CP932 maps to a character with another preferred code, NUL, a LF without a CR
// before it) travel as private-use characters U+F700 + byte, which the control shows as
// boxes. Characters that CP932 cannot hold, typed or pasted, come out as '?'.
#pragma once

#include <string>
#include <string_view>

// The first of the 256 private-use characters that carry a raw byte.
inline constexpr wchar_t kByteEscapeBase = 0xF700;

// The escape of a byte, and whether a character is one.
inline constexpr wchar_t ByteEscape(unsigned char b) {
  return static_cast<wchar_t>(kByteEscapeBase + b);
}
inline constexpr bool IsByteEscape(char32_t c) {
  return c >= char32_t(kByteEscapeBase) && c <= char32_t(kByteEscapeBase) + 0xFF;
}

// CP932 bytes to the control's text: CR LF becomes "\n"; a lone CR stays a CR.
std::wstring EditorFromCp932(std::string_view bytes);

// The control's text to CP932 bytes: "\n" becomes CR LF; a CR stays a CR.
std::string Cp932FromEditor(std::wstring_view text);

// How many bytes Cp932FromEditor gives for the text. Each character converts on its own, so
// the bytes of a stretch of text do not depend on what lies around it.
size_t Cp932Size(std::wstring_view text);

// Whether a character of the control converts to bytes other than '?': a line break, an
// escape, or a character with a CP932 code (the JIS readings of 〜 − ‖ ¢ £ ¬ — ¥ ‾ among
// them, which take the code CP932 gives their CP932 twins).
bool Cp932Holds(wchar_t c);

// The CP932 bytes of one character of a plain text (not the control's: LF is a LF and
// U+F700 + byte is no escape), '?' when CP932 cannot hold it. Returns how many.
size_t Cp932OfChar(wchar_t c, char out[2]);
