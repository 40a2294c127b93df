#include "kxfwinitparam.h"

#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "memory/zokxmemory.h"
#include "zokxrapidxml.h"
#include "zokxstdiofile.h"
#include "file/zokxfilepathcheck.h"

namespace {
const char* const kLanguageNames[kxFwInitParam::kLanguageCount] = {
    "japanese", "english",   "french",    "spanish", "german",  "italian", "dutch",     "portuguese",    "russian",
    "korean",   "chinese_t", "chinese_s", "finnish", "swedish", "danish",  "norwegian", "portuguese_br", "english_br",
};
// Decimal integer as atoi reads it, clamped to 32 bits (atoi itself has no
// defined result for out-of-range text).
int32_t ToInt(const char* text) {
  long long v = std::strtoll(text, nullptr, 10);
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}
}  // namespace

int32_t kxFwInitParam::FindLanguage(const char* name) {
  if (!name) return -1;
  for (int32_t i = 0; i < kLanguageCount; ++i)
    if (std::strcmp(name, kLanguageNames[i]) == 0) return i;
  return -1;
}

void kxFwInitParam::Load(const char* path) {
  if (!path) return;
  zokxStdioFile file;
  zokxXmlDocument* document = nullptr;
  if (file.Open(path, zokxStdioFile::kRead)) {
    const int64_t size = file.GetSize();
    if (size > 0 && size < INT32_MAX) {
      auto* text = static_cast<char*>(zokxNewArray(static_cast<size_t>(size) + 1, __FILE__, __LINE__));
      if (text) {
        const int64_t got = file.Read(size, text, size);
        text[got > 0 ? got : 0] = '\0';
        document = ZOKX_NEW zokxXmlDocument();
        if (document && !document->Parse(text, zokxXmlDocument::kParseCopy))
          std::fprintf(stderr, "data: %s: elements nested deeper than %d; the settings keep their defaults\n",
                       zokxShownDataPath(path), zokxXmlDocument::kMaxDepth);
        zokxDelete(text);
      }
    }
  }
  if (document) {
    if (zokxXmlNode* root = document->GetFirstNode())
      for (zokxXmlNode* debug = root->first_node("Debug"); debug; debug = debug->next_sibling("Debug"))
        ReadDebug(debug);
  }
  file.Close();
  zokxDestroy(document);
}

void kxFwInitParam::ReadDebug(rapidxml::xml_node<char>* node) {
  if (!node) return;
  for (zokxXmlNode* setting = node->first_node(); setting; setting = setting->next_sibling()) {
    if (setting->type() != rapidxml::node_element) continue;
    zokxXmlAttribute* attribute = setting->first_attribute();
    if (!attribute) continue;
    const char* key = setting->name();
    const char* value = attribute->value();
    if (std::strcmp(key, "language") == 0) {
      const int32_t index = FindLanguage(value);
      if (index >= 0) language = index;
    } else if (std::strcmp(key, "fps") == 0) {
      frameRate = ToInt(value);
    } else if (std::strcmp(key, "cameraModeControllerNo") == 0) {
      cameraModeControllerNo = ToInt(value);
    }
  }
}
