// The XML parser on arbitrary bytes: it must end quietly on any input and
// never read past the text's terminator.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "zokxrapidxml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(size + 1);
  if (size) std::memcpy(text.data(), data, size);
  text[size] = '\0';
  zokxXmlDocument document;
  document.Parse(text.data(), 0);
  size_t count = 0;
  for (zokxXmlNode* n = document.GetFirstNode(); n; n = n->next_sibling()) count += n->name_size() + n->value_size();
  return count == static_cast<size_t>(-1);
}
