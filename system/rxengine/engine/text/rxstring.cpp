#include "text/rxstring.h"

#include "text/rxutf8.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

rxString rxString::Left(std::int32_t n) const {
  if (n <= 0) return rxString();
  return rxString(substr(0, rxUtf8Advance(data(), size(), 0, n)));
}

rxString rxString::Right(std::int32_t n) const {
  if (n <= 0) return rxString();
  return rxString(substr(rxUtf8Advance(data(), size(), size(), -n)));
}

std::int32_t rxString::CharCount() const { return rxUtf8Length(data(), size()); }

std::size_t rxString::ReplaceAll(std::string_view find, std::string_view replacement) {
  if (find.empty()) return 0;
  std::size_t count = 0;
  std::size_t pos = 0;
  while ((pos = this->find(find.data(), pos, find.size())) != npos) {
    replace(pos, find.size(), replacement.data(), replacement.size());
    pos += replacement.size();
    ++count;
  }
  return count;
}

namespace {
locale_t CLocale() {
  // Created once, on first use; static initialisation is thread-safe.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}
}  // namespace

rxString rxFormatString(const char* format, ...) {
  constexpr std::size_t kBufferBytes = 10240;
  char buffer[kBufferBytes];
  buffer[0] = '\0';
  locale_t c = CLocale();
  locale_t previous = c ? uselocale(c) : static_cast<locale_t>(0);
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, kBufferBytes, format, args);
  va_end(args);
  if (c) uselocale(previous);
  if (written < 0) return rxString();
  return rxString(buffer);
}

std::uint64_t rxParseUInt64(const char* text) {
  if (!text) return 0;
  return std::strtoull(text, nullptr, 0);
}
