#pragma once
// Conversions between UTF-8, UTF-16 and the user's multibyte code page (UTF-8
// on this platform). The converter owns one output buffer: each conversion
// frees the previous result, which stays valid until the next conversion or
// the converter's destruction. A failed conversion gives an empty string,
// never null.

#include <cstddef>
#include <cstdint>

class rxTextConverter {
 public:
  rxTextConverter() = default;
  ~rxTextConverter();
  rxTextConverter(const rxTextConverter&) = delete;
  rxTextConverter& operator=(const rxTextConverter&) = delete;

  const char16_t* ToWide(const char* utf8);
  const char* ToUtf8(const char16_t* wide);
  const char* Utf8ToMultiByte(const char* utf8);
  const char* WideToMultiByte(const char16_t* wide);

 private:
  void Reset();
  void* m_buffer = nullptr;
};

// Length-counted conversions used by the converter and the file system.
// Invalid UTF-8 and unpaired surrogates become U+FFFD. Return the number of
// units written (without terminator); with a null output they only count.
std::size_t rxUtf8ToUtf16(const char* utf8, std::size_t bytes, char16_t* out);
std::size_t rxUtf16ToUtf8(const char16_t* wide, std::size_t units, char* out);

// A buffer of n wide characters preceded by its 32-bit count, allocated from
// rxDefaultMemory and released through the address of the count.
class rxWideBuffer {
 public:
  static char16_t* Create(std::uint32_t n);
  static void Destroy(char16_t* characters);
  static std::uint32_t Count(const char16_t* characters);
};
