#include "os/inifile.h"

#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace os {
namespace {

bool EqualNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

std::atomic<uint64_t> g_fileReads{0};
constexpr size_t kMaxProfileLine = 4096;

bool ReadLines(const char* path, std::vector<std::string>* lines) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
  g_fileReads.fetch_add(1, std::memory_order_relaxed);
  std::string cur;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines->push_back(cur);
      cur.clear();
    } else {
      cur.push_back(static_cast<char>(c));
    }
  }
  if (!cur.empty()) {
    if (cur.back() == '\r') cur.pop_back();
    lines->push_back(cur);
  }
  std::fclose(f);
  return true;
}

// Files stay in memory between reads (a start-up reads hundreds of keys of
// one file). A cached copy is used while the file's identity (inode, size,
// modification and change times) is the one seen when it was read, and only
// when that read came after the file's last modification by a full tick of
// the file-time clock: a change made in the same tick as the read would keep
// the same times, so such a copy is read again next time. A file edited by
// hand while the game runs is thus seen at the next read. Writes through
// this layer replace the copy with what they wrote.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

FileIdentity IdentityOf(const char* path) {
  FileIdentity id;
  struct stat st;
  if (::stat(path, &st) != 0) return id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modified = st.st_mtim;
  id.changed = st.st_ctim;
  return id;
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  return a.device == b.device && a.inode == b.inode && a.size == b.size && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed);
}

// The section name of a "[name]" line, or false for any other line.
bool SectionOf(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  *name = Trim(t.substr(1, close - 1));
  return true;
}

// Splits a "key=value" line; false for lines without '='.
bool KeyOf(const std::string& line, std::string* key, std::string* value) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(line.substr(0, eq));
  if (value) *value = Trim(line.substr(eq + 1));
  return true;
}

// Why a line is no part of a settings file, or null for a blank line, a
// comment, a "[section]" header or a "key=value" line.
// Whether the bytes are UTF-8 text: every lead byte followed by as many
// continuation bytes as it announces, no overlong two-byte form.
bool IsUtf8(const std::string& line) {
  size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    size_t more = 0;
    if (c < 0x80) {
      more = 0;
    } else if (c >= 0xc2 && c <= 0xdf) {
      more = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3;
    } else {
      return false;
    }
    if (more != 0 && i + more >= line.size()) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(line[i + k]) & 0xc0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

const char* LineDamage(const std::string& line) {
  if (line.size() > kMaxProfileLine) return "is longer than 4096 bytes";
  for (const char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7f) return "holds control bytes";
  }
  // The file is written as UTF-8 text; bytes that are none (a damaged
  // file) would name keys and values no setting has.
  if (!IsUtf8(line)) return "holds bytes that are no UTF-8 text";
  const std::string t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return nullptr;
  std::string name, key;
  if (SectionOf(line, &name) || (KeyOf(line, &key, nullptr) && !key.empty())) return nullptr;
  return "is neither a [section] nor a key=value line";
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A file as read: its lines (for writing back) and, for lookups, the value
// of every key by lower-case section and key (the first one in file order
// wins, also across repeated sections).
struct ParsedFile {
  std::vector<std::string> lines;
  uint32_t damagedLine = 0;  // the first line that is no setting, 1-based
  const char* damage = nullptr;
  std::map<std::string, std::map<std::string, std::string>> values;
};

std::shared_ptr<const ParsedFile> Parse(std::vector<std::string> lines) {
  auto parsed = std::make_shared<ParsedFile>();
  std::map<std::string, std::string>* section = nullptr;
  uint32_t number = 0;
  for (const std::string& line : lines) {
    ++number;
    // A line that is no setting sets nothing; the keys it would have held
    // keep their defaults.
    if (const char* damage = LineDamage(line)) {
      if (parsed->damagedLine == 0) {
        parsed->damagedLine = number;
        parsed->damage = damage;
      }
      continue;
    }
    std::string name, k, v;
    if (SectionOf(line, &name)) {
      section = &parsed->values[Lower(name)];
    } else if (section && KeyOf(line, &k, &v)) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      section->emplace(Lower(k), v);
    }
  }
  parsed->lines = std::move(lines);
  return parsed;
}

struct CachedFile {
  FileIdentity identity;
  bool settled = false;                    // the identity tells every later change apart
  std::shared_ptr<const ParsedFile> file;  // null: no such file
};

std::mutex g_cacheLock;
std::map<std::string, CachedFile>& Cache() {
  static std::map<std::string, CachedFile> cache;
  return cache;
}

timespec FileClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

// The file, from the cached copy when it still holds; null when the file
// does not exist.
std::shared_ptr<const ParsedFile> GetFile(const char* path) {
  if (!path) return nullptr;
  std::lock_guard<std::mutex> hold(g_cacheLock);
  const FileIdentity now = IdentityOf(path);
  auto it = Cache().find(path);
  if (it != Cache().end() && it->second.settled && SameIdentity(it->second.identity, now)) return it->second.file;
  const timespec readAt = FileClockNow();
  CachedFile entry;
  std::vector<std::string> lines;
  if (ReadLines(path, &lines)) entry.file = Parse(std::move(lines));
  entry.identity = IdentityOf(path);
  entry.settled =
      SameIdentity(entry.identity, now) && (!entry.identity.exists || Before(entry.identity.modified, readAt));
  std::shared_ptr<const ParsedFile> file = entry.file;
  Cache()[path] = std::move(entry);
  return file;
}

// After a write through this layer: the copy is what was written.
void Remember(const char* path, std::vector<std::string> lines) {
  std::shared_ptr<const ParsedFile> file = Parse(std::move(lines));
  std::lock_guard<std::mutex> hold(g_cacheLock);
  CachedFile& entry = Cache()[path];
  entry.identity = IdentityOf(path);
  entry.settled = entry.identity.exists;
  entry.file = std::move(file);
}

void Forget(const char* path) {
  std::lock_guard<std::mutex> hold(g_cacheLock);
  Cache().erase(path);
}

// Finds the key's value; false when the file, section or key is missing.
bool Lookup(const char* section, const char* key, const char* path, std::string* value) {
  if (!section || !key) return false;
  std::shared_ptr<const ParsedFile> file = GetFile(path);
  if (!file) return false;
  auto s = file->values.find(Lower(section));
  if (s == file->values.end()) return false;
  auto k = s->second.find(Lower(key));
  if (k == s->second.end()) return false;
  *value = k->second;
  return true;
}

}  // namespace

int32_t GetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue, const char* path) {
  std::string value;
  if (!Lookup(section, key, path, &value)) return defaultValue;
  const char* p = value.c_str();
  bool negative = false;
  if (*p == '-' || *p == '+') negative = (*p++ == '-');
  int64_t n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    if (n > INT64_C(0xffffffff)) n = INT64_C(0xffffffff);
  }
  // Wraps to 32 bits as the value is stored as an unsigned double word.
  uint32_t bits = static_cast<uint32_t>(negative ? -n : n);
  return static_cast<int32_t>(bits);
}

size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                               size_t outSize, const char* path) {
  if (!out || outSize == 0) return 0;
  std::string value;
  if (!Lookup(section, key, path, &value)) value = defaultValue ? defaultValue : "";
  size_t n = value.size() < outSize - 1 ? value.size() : outSize - 1;
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return n;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* path) {
  if (!section || !key || !path) return false;
  std::shared_ptr<const ParsedFile> file = GetFile(path);
  const bool exists = file != nullptr;
  std::vector<std::string> lines;
  if (file) lines = file->lines;
  if (!exists && !value) return true;  // nothing to delete
  // Locate the section and the key inside it.
  size_t sectionLine = lines.size(), sectionEnd = lines.size(), keyLine = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name, k;
    if (SectionOf(lines[i], &name)) {
      if (sectionLine != lines.size()) {
        sectionEnd = i;
        break;
      }
      if (EqualNoCase(name, section)) sectionLine = i;
    } else if (sectionLine != lines.size() && keyLine == lines.size() && KeyOf(lines[i], &k, nullptr) &&
               EqualNoCase(k, key)) {
      keyLine = i;
    }
  }
  std::string entry = value ? std::string(key) + "=" + value : std::string();
  if (keyLine != lines.size()) {
    if (value)
      lines[keyLine] = entry;
    else
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(keyLine));
  } else if (!value) {
    return true;
  } else if (sectionLine != lines.size()) {
    // After the section's last non-blank line.
    size_t at = sectionEnd;
    while (at > sectionLine + 1 && Trim(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
  } else {
    lines.push_back(std::string("[") + section + "]");
    lines.push_back(entry);
  }
  std::string tmp = std::string(path) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const std::string& line : lines) {
    ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = ok && std::fputs("\r\n", f) >= 0;
  }
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path) != 0) {
    std::remove(tmp.c_str());
    Forget(path);
    return false;
  }
  Remember(path, std::move(lines));
  return true;
}

uint64_t ProfileFileReads() { return g_fileReads.load(std::memory_order_relaxed); }

uint32_t FindDamagedProfileLine(const char* path, const char** why) {
  std::shared_ptr<const ParsedFile> file = GetFile(path);
  if (!file || file->damagedLine == 0) return 0;
  if (why) *why = file->damage;
  return file->damagedLine;
}

}  // namespace os
