#pragma once
// The render engine's string: a standard string on the engine's allocator,
// with UTF-8 aware Left, Right and CharCount and a replace-all.

#include "base/rxmemory.h"

#include <cstdint>
#include <string>
#include <string_view>

using rxStringBase = std::basic_string<char, std::char_traits<char>, rxAllocator<char>>;

class rxString : public rxStringBase {
 public:
  using rxStringBase::rxStringBase;
  rxString() = default;
  rxString(const rxStringBase& s) : rxStringBase(s) {}
  rxString(rxStringBase&& s) : rxStringBase(std::move(s)) {}
  rxString(std::string_view s) : rxStringBase(s.data(), s.size()) {}
  rxString(const char* s) : rxStringBase(s ? s : "") {}

  // The first n characters (UTF-8 sequences).
  rxString Left(std::int32_t n) const;
  // The last n characters.
  rxString Right(std::int32_t n) const;
  // Number of characters, -1 when an invalid lead byte is met.
  std::int32_t CharCount() const;
  // Replaces every occurrence of find, scanning on after each inserted
  // replacement. Returns the number of replacements.
  std::size_t ReplaceAll(std::string_view find, std::string_view replacement);
};

inline bool operator==(const rxString& a, const rxString& b) {
  return static_cast<const rxStringBase&>(a) == static_cast<const rxStringBase&>(b);
}
// Comparison with any other string type (std::string, string views).
inline bool operator==(const rxString& a, std::string_view b) { return std::string_view(a) == b; }

// printf-style formatting in the "C" locale into a 10,240-byte buffer; a
// longer result is cut to fit.
rxString rxFormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Unsigned 64-bit number, base chosen by prefix: 0x hexadecimal, a leading 0
// octal, else decimal. 0 for null.
std::uint64_t rxParseUInt64(const char* text);
