// The init-parameter XML of the framework and of the application: any text
// either gives no document or applies its "Debug" elements to both blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kxfwinitparam.h"
#include "app/kxappinitparam.h"
#include "zokxrapidxml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(size + 1);
  if (size) std::memcpy(text.data(), data, size);
  text[size] = '\0';
  zokxXmlDocument document;
  document.Parse(text.data(), zokxXmlDocument::kParseCopy);
  zokxXmlNode* root = document.GetFirstNode();
  if (!root) return 0;
  kxFwInitParam framework;
  kxAppInitParam application;
  // As the loaders walk a file: every "Debug" child of the root element.
  for (zokxXmlNode* child = root->first_node(); child; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element || std::strcmp(child->name(), "Debug") != 0) continue;
    framework.ReadDebug(child);
    application.ReadDebug(child);
  }
  return 0;
}
