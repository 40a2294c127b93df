#include "file/zokxfilepath.h"

#include <algorithm>
#include <string_view>

void zokxFilePath::Clear() {
  PushHeap();
  device_.clear();
  directory_.clear();
  name_.clear();
  extension_.clear();
  PopHeap();
}

void zokxFilePath::Split(const char* path) {
  Clear();
  if (!path || !*path) return;
  PushHeap();
  zokxString p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  std::string_view rest(p);
  const size_t colon = rest.find(':');
  if (colon != std::string_view::npos) {
    device_.assign(rest.substr(0, colon + 1));
    rest.remove_prefix(colon + 1);
  }
  const size_t slash = rest.rfind('/');
  if (slash != std::string_view::npos) {
    directory_.assign(rest.substr(0, slash + 1));
    rest.remove_prefix(slash + 1);
  }
  const size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    extension_.assign(rest.substr(dot));
    rest = rest.substr(0, dot);
  }
  name_.assign(rest);
  PopHeap();
}

const char* zokxFilePath::Join(const char* device, const char* directory, const char* name, const char* extension) {
  PushHeap();
  zokxString joined;
  joined += device ? device : device_.c_str();
  joined += directory ? directory : directory_.c_str();
  joined += name ? name : name_.c_str();
  joined += extension ? extension : extension_.c_str();
  joined_ = joined;
  PopHeap();
  return joined_.c_str();
}
