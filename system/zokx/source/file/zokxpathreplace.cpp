#include "file/zokxpathreplace.h"

// Until the path replacement table exists, paths pass unchanged.
const char* zokxApplyPathReplacement(const char* path, char* buffer, size_t size) {
  (void)buffer;
  (void)size;
  return path;
}
