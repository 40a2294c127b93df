#include "file/zokxfilepathcheck.h"

#include <cstring>

const char* zokxShownDataPath(const char* path) {
  if (path == nullptr) return "";
  const char* colon = std::strchr(path, ':');
  const char* slash = std::strpbrk(path, "/\\");
  if (colon == nullptr || (slash != nullptr && slash < colon)) return path;
  const char* shown = colon + 1;
  while (*shown == '/' || *shown == '\\') ++shown;
  return shown;
}

bool zokxIsContainedDataPath(const char* path) {
  if (!path) return false;
  const char* colon = std::strchr(path, ':');
  const char* slash = std::strpbrk(path, "/\\");
  const bool hasDevice = colon && (!slash || colon < slash);
  if (!hasDevice && (path[0] == '/' || path[0] == '\\')) return false;
  const char* seg = hasDevice ? colon + 1 : path;
  for (const char* p = seg;; ++p) {
    if (*p == '/' || *p == '\\' || *p == '\0') {
      if (p - seg == 2 && seg[0] == '.' && seg[1] == '.') return false;
      if (*p == '\0') break;
      seg = p + 1;
    }
  }
  return true;
}
