#include "std/zokxstring.h"

#include <cstring>

#include "zokxhash.h"

zokxString& zokxString::ReplaceAll(std::string_view from, std::string_view to) {
  if (from.empty()) return *this;
  size_type pos = 0;
  while ((pos = find(from.data(), pos, from.size())) != npos) {
    replace(pos, from.size(), to.data(), to.size());
    pos += to.size();
  }
  return *this;
}

char* StrReplaceAll(const char* source, const char* from, const char* to, char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return buffer;
  const size_t fromLen = std::strlen(from);
  const size_t toLen = std::strlen(to);
  const size_t last = capacity - 1;  // room for the terminator
  size_t out = 0;
  auto put = [&](const char* text, size_t n) {
    const size_t room = last - out;
    if (n > room) n = room;
    std::memcpy(buffer + out, text, n);
    out += n;
  };
  const char* p = source;
  while (*p != '\0' && out < last) {
    if (fromLen != 0 && std::strncmp(p, from, fromLen) == 0) {
      put(to, toLen);
      p += fromLen;
    } else {
      put(p, 1);
      ++p;
    }
  }
  buffer[out] = '\0';
  return buffer;
}

namespace {

// toupper of the "C" locale, whatever locale the process runs in: names
// hashed from upper-cased text must give the same key on every machine.
char UpperByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

zokxString StringToUpper(const zokxString& text) {
  zokxString upper(text);
  for (char& c : upper) c = UpperByte(c);
  return upper;
}

int StringToUpperCrc32(zokxString& text, uint32_t* out) {
  if (text.empty()) return 0;
  for (char& c : text) c = UpperByte(c);
  if (out != nullptr) *out = NameCrc32String(text.c_str());
  return 1;
}
