#pragma once
// Japanese text as code page 932 bytes, the form every stored text of the program has.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 to CP932; nullopt when the text holds a character CP932 has no code for
// (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// CP932 to UTF-8; a byte sequence that is not CP932 becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// Number of bytes of the character that starts with this byte (1 or 2).
std::size_t Cp932CharLength(unsigned char lead);

// The longest prefix of at most max_bytes bytes that ends on a whole character.
std::string_view TruncateCp932(std::string_view cp932, std::size_t max_bytes);

// The text of a NUL-terminated fixed field (stops at the field's end when no NUL is there).
std::string_view FieldText(const char* field, std::size_t field_size);

// Stores text into a fixed field, cut to field_size - 1 bytes on whole characters and
// zero-filled behind; returns false when the text had to be cut.
bool StoreFieldText(char* field, std::size_t field_size, std::string_view cp932);
