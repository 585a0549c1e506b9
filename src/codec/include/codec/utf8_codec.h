// The editor boundary for a UTF-8 text: its bytes with CR LF line ends on one side, the
// text control's characters with "\n" line breaks on the other.
//
// EditorFromUtf8 followed by Utf8FromEditor gives back every byte string unchanged, as the
// CP932 codec does: bytes that are no UTF-8 character of their own (invalid, overlong or
// unfinished sequences, surrogates, NUL, a LF without a CR before it) and the characters
// U+F700..U+F7FF themselves travel as U+F700 + byte, one escape per byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence at the start of bytes and its character in c;
// 0 when the bytes there are no valid sequence (overlong forms, surrogates and code points
// above U+10FFFF are not).
size_t DecodeUtf8(std::string_view bytes, char32_t& c);

// Appends the UTF-8 bytes of c (a Unicode scalar value) to out.
void AppendUtf8(char32_t c, std::string& out);

// UTF-8 bytes to the control's text: CR LF becomes "\n"; a lone CR stays a CR.
std::wstring EditorFromUtf8(std::string_view bytes);

// The control's text to UTF-8 bytes: "\n" becomes CR LF, an escape its byte. A character
// that is no Unicode scalar value (which the control never gives) becomes '?'.
std::string Utf8FromEditor(std::wstring_view text);
