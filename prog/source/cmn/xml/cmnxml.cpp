#include "cmn/xml/cmnxml.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

bool IsSpace(char c) { return static_cast<signed char>(c) <= 32; }

// State of one parse: cursor, number of open elements and the open elements,
// outermost first.
struct Reader {
  const char* cursor;
  int depth;
  bool tooDeep = false;
  bool ended;  // the terminator was reached or the nesting limit was hit
  cmnXmlElement* stack[cmnXml::kMaxDepth];

  // Moves to the next `c`; false (cursor on the terminator) when there is none.
  bool SkipTo(char c) {
    while (*cursor != '\0' && *cursor != c) ++cursor;
    return *cursor == c && c != '\0';
  }

  // White space up to the terminator, which also counts as white space.
  void SkipSpace() {
    while (*cursor != '\0' && IsSpace(*cursor)) ++cursor;
  }

  // Steps past the first `a` `b` pair found from the cursor.
  bool SkipPast(const char* pattern) {
    const char* found = std::strstr(cursor, pattern);
    if (found == nullptr) {
      cursor += std::strlen(cursor);
      return false;
    }
    cursor = found + std::strlen(pattern);
    return true;
  }

  // Cursor just past '<': skips a comment or processing instruction. Returns
  // true when one was skipped. Sets `ended` when it is unterminated.
  bool SkipSpecial() {
    if (cursor[0] == '!' && cursor[1] == '-' && cursor[2] == '-') {
      ++cursor;  // the search starts at the first dash
      if (!SkipPast("-->")) ended = true;
      return true;
    }
    if (cursor[0] == '?') {
      ++cursor;
      if (!SkipPast("?>")) ended = true;
      return true;
    }
    return false;
  }

  // Copies bytes while `keep` holds into a field of `size` bytes, consuming
  // the whole run and keeping the first size - 1 bytes.
  template <class Keep>
  void CopyRun(char* field, size_t size, Keep keep) {
    size_t n = 0;
    while (*cursor != '\0' && keep(*cursor)) {
      if (n + 1 < size) field[n++] = *cursor;
      ++cursor;
    }
    field[n] = '\0';
  }

  cmnXmlElement* ParseNext(cmnXmlElement* parent);
};

cmnXmlElement* Reader::ParseNext(cmnXmlElement* parent) {
  if (!SkipTo('<')) {
    ended = true;
    return nullptr;
  }
  ++cursor;
  if (SkipSpecial()) return nullptr;

  char name[32];
  CopyRun(name, sizeof(name), [](char c) { return !IsSpace(c) && c != '/' && c != '>'; });
  SkipSpace();
  if (*cursor == '\0') {
    ended = true;
    return nullptr;
  }

  if (*cursor == '/' && name[0] == '\0') {
    --depth;
    return nullptr;
  }

  if (depth >= cmnXml::kMaxDepth) {
    ended = true;
    tooDeep = true;
    return nullptr;
  }
  cmnXmlElement* element = cmnXmlElement::Create(name);
  if (element == nullptr) return nullptr;
  stack[depth] = element;
  ++depth;
  if (parent != nullptr) parent->AddChild(element);

  while (*cursor != '\0' && *cursor != '/' && *cursor != '>') {
    char attributeName[32];
    char value[256];
    CopyRun(attributeName, sizeof(attributeName), [](char c) { return !IsSpace(c) && c != '='; });
    if (!SkipTo('=')) break;
    ++cursor;
    if (!SkipTo('"')) break;
    ++cursor;
    CopyRun(value, sizeof(value), [](char c) { return c != '"'; });
    if (*cursor != '"') break;
    ++cursor;
    SkipSpace();
    element->AddAttribute(attributeName, value);
  }

  if (*cursor == '/') {
    if (!SkipTo('>')) {
      ended = true;
      return element;
    }
    ++cursor;
    --depth;
  } else if (*cursor == '>') {
    ++cursor;
  } else {
    ended = true;
  }
  return element;
}

}  // namespace

namespace cmnXml {

void InitRoot(cmnXmlElement** holder) { *holder = nullptr; }

void Free(cmnXmlElement** holder) {
  if (*holder == nullptr) return;
  cmnXmlElement::ReleaseChain(*holder);
  *holder = nullptr;
}

bool Parse(cmnXmlElement** holder, const char* text) { return Parse(holder, text, nullptr); }

bool Parse(cmnXmlElement** holder, const char* text, bool* whole) {
  if (whole != nullptr) *whole = true;
  Free(holder);
  if (text == nullptr) return true;

  Reader reader;
  reader.cursor = text;
  reader.depth = 0;
  reader.ended = false;

  // Prolog: comments and processing instructions before the root.
  for (;;) {
    const char* remembered = reader.cursor;
    if (!reader.SkipTo('<')) return true;
    ++reader.cursor;
    if (!reader.SkipSpecial()) {
      reader.cursor = remembered;
      break;
    }
    if (reader.ended) return true;
  }

  *holder = reader.ParseNext(nullptr);
  while (reader.depth > 0 && !reader.ended) {
    reader.ParseNext(reader.stack[reader.depth - 1]);
  }
  if (reader.tooDeep) {
    Free(holder);
    return false;
  }
  // Whole: the root closed, and nothing but white space after it.
  if (whole != nullptr) {
    // (an end tag leaves the cursor on its slash: past its '>' first)
    if (reader.depth == 0 && *reader.cursor == '/' && reader.SkipTo('>')) ++reader.cursor;
    reader.SkipSpace();
    *whole = *holder != nullptr && reader.depth == 0 && *reader.cursor == '\0';
  }
  return true;
}

namespace {
std::mutex g_tooDeepLock;
std::set<std::string> g_tooDeepFiles;
}  // namespace

void ReportTooDeep(const char* file, const char* outcome) {
  if (file == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(g_tooDeepLock);
    if (!g_tooDeepFiles.insert(file).second) return;
  }
  std::fprintf(stderr, "data: %s: XML nested deeper than %d levels is refused; %s\n", file, kMaxDepth,
               outcome != nullptr ? outcome : "nothing of it is read");
}

void ReportDamaged(const char* file, const char* outcome) {
  if (file == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(g_tooDeepLock);
    if (!g_tooDeepFiles.insert(file).second) return;
  }
  std::fprintf(stderr, "data: %s: XML damaged: its root element does not close where the text ends; %s\n", file,
               outcome != nullptr ? outcome : "only what comes before the damage is read");
}

void ResetTooDeepReports() {
  std::lock_guard<std::mutex> hold(g_tooDeepLock);
  g_tooDeepFiles.clear();
}

}  // namespace cmnXml
