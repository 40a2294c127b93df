#include "os/inifile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool ReadLines(const char* path, std::vector<std::string>* lines) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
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

// Finds the key's value; false when the file, section or key is missing.
bool Lookup(const char* section, const char* key, const char* path, std::string* value) {
  if (!section || !key) return false;
  std::vector<std::string> lines;
  if (!ReadLines(path, &lines)) return false;
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string name, k, v;
    if (SectionOf(line, &name)) {
      inSection = EqualNoCase(name, section);
    } else if (inSection && KeyOf(line, &k, &v) && EqualNoCase(k, key)) {
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      *value = v;
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t GetPrivateProfileInt(const char* section, const char* key, int32_t defaultValue,
                             const char* path) {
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

size_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                               char* out, size_t outSize, const char* path) {
  if (!out || outSize == 0) return 0;
  std::string value;
  if (!Lookup(section, key, path, &value)) value = defaultValue ? defaultValue : "";
  size_t n = value.size() < outSize - 1 ? value.size() : outSize - 1;
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return n;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path) {
  if (!section || !key || !path) return false;
  std::vector<std::string> lines;
  bool exists = ReadLines(path, &lines);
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
    } else if (sectionLine != lines.size() && keyLine == lines.size() &&
               KeyOf(lines[i], &k, nullptr) && EqualNoCase(k, key)) {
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
    return false;
  }
  return true;
}

}  // namespace os
