// Feeds arbitrary text to the small XML reader and walks the tree it builds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "cmn/xml/cmnxml.h"

namespace {

size_t Walk(const cmnXmlElement* e, int depth) {
  size_t n = 0;
  for (; e != nullptr; e = e->nextSibling) {
    n += std::strlen(e->name);
    for (const cmnXmlAttribute* a = e->firstAttribute; a != nullptr; a = a->next) {
      n += std::strlen(a->name) + std::strlen(a->value);
      if (e->FindAttribute(a->name) == nullptr) __builtin_trap();
    }
    if (e->firstChild != nullptr && e->firstChild->parent != e) __builtin_trap();
    n += Walk(e->firstChild, depth + 1);
    if (depth > cmnXml::kMaxDepth) __builtin_trap();
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);  // adds the terminator
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, text.c_str());
  volatile size_t sink = Walk(root, 1);
  (void)sink;
  if (root != nullptr) {
    root->FindChild("data");
  }
  cmnXml::Free(&root);
  return 0;
}
