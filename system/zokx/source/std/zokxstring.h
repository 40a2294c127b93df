#pragma once
// The engine's character string: the standard string on the engine allocator
// (15 characters inline, then the heap captured at construction).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "std/zokxstlallocator.h"

using zokxStringBase = std::basic_string<char, std::char_traits<char>, zokxStdAllocator<char>>;

class zokxString : public zokxStringBase {
 public:
  using zokxStringBase::zokxStringBase;
  using zokxStringBase::operator=;

  zokxString() = default;
  zokxString(const zokxString&) = default;
  zokxString(zokxString&&) noexcept = default;
  zokxString& operator=(const zokxString&) = default;
  zokxString& operator=(zokxString&&) = default;
  zokxString(const zokxStringBase& other) : zokxStringBase(other) {}
  zokxString(zokxStringBase&& other) noexcept : zokxStringBase(std::move(other)) {}
  zokxString(std::string_view text) : zokxStringBase(text.data(), text.size()) {}

  // Replaces every occurrence of `from` by `to`, scanning left to right; the
  // search continues behind the inserted text, so a replacement is never
  // searched again. An empty `from` leaves the string unchanged.
  zokxString& ReplaceAll(std::string_view from, std::string_view to);
};

template <>
struct std::hash<zokxString> {
  size_t operator()(const zokxString& s) const noexcept {
    return std::hash<std::string_view>()(std::string_view(s.data(), s.size()));
  }
};

// Copies the C string `source` into `buffer` (capacity bytes, terminator
// included), writing `to` in place of every occurrence of `from` found
// scanning left to right (after a match the scan continues behind the matched
// text). An empty `from` copies the source unchanged. The result is cut to
// fit and always terminated (nothing is written when capacity is 0).
// Returns buffer.
char* StrReplaceAll(const char* source, const char* from, const char* to, char* buffer, size_t capacity);

// A copy of `text` with every character passed through toupper of the "C"
// locale: a-z become A-Z, every other byte stays.
zokxString StringToUpper(const zokxString& text);
// For a non-empty string: upper-cases it in place, stores NameCrc32String of
// the result in `out` and returns 1. An empty string returns 0 and leaves
// `out` untouched.
int StringToUpperCrc32(zokxString& text, uint32_t* out);
