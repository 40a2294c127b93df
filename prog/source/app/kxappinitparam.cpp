#include "app/kxappinitparam.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "memory/zokxmemory.h"
#include "zokxrapidxml.h"
#include "zokxstdiofile.h"

namespace {

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// "TRUE" 1, "FALSE" 0; any other text keeps the value.
void ReadSwitch(const char* value, int32_t* field) {
  if (Is(value, "TRUE"))
    *field = 1;
  else if (Is(value, "FALSE"))
    *field = 0;
}

}  // namespace

void kxAppInitParam::Load(const char* path) {
  if (path == nullptr) return;
  zokxStdioFile file;
  if (!file.Open(path, zokxStdioFile::kRead)) return;
  zokxXmlDocument* document = nullptr;
  const int64_t size = file.GetSize();
  if (size > 0 && size < INT32_MAX) {
    auto* text = static_cast<char*>(zokxNewArray(static_cast<size_t>(size) + 1, __FILE__, __LINE__));
    if (text != nullptr) {
      const int64_t got = file.Read(size, text, size);
      text[got > 0 ? got : 0] = '\0';
      document = ZOKX_NEW zokxXmlDocument();
      if (document != nullptr) document->Parse(text, zokxXmlDocument::kParseCopy);
      zokxDelete(text);
    }
  }
  if (document != nullptr) {
    if (zokxXmlNode* root = document->GetFirstNode()) {
      for (zokxXmlNode* child = root->first_node(); child != nullptr; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element && Is(child->name(), "Debug")) ReadDebug(child);
      }
    }
  }
  file.Close();
  zokxDestroy(document);
}

void kxAppInitParam::ReadDebug(rapidxml::xml_node<char>* node) {
  if (node == nullptr) return;
  for (zokxXmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element) continue;
    if (Is(child->name(), "Camera"))
      ReadCamera(child);
    else if (Is(child->name(), "Data"))
      ReadData(child);
  }
}

void kxAppInitParam::ReadCamera(rapidxml::xml_node<char>* node) {
  for (zokxXmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element) continue;
    zokxXmlAttribute* attribute = child->first_attribute();
    if (attribute == nullptr) continue;
    const char* name = child->name();
    const char* value = attribute->value();
    if (Is(name, "moveSpdScale"))
      moveSpdScale = static_cast<float>(std::strtod(value, nullptr));
    else if (Is(name, "approachSpdScaleInitial"))
      approachSpdScaleInitial = static_cast<float>(std::strtod(value, nullptr));
    else if (Is(name, "rotSpeed"))
      rotSpeed = static_cast<float>(std::strtod(value, nullptr));
    else if (Is(name, "speedUp"))
      ReadSwitch(value, &speedUp);
  }
}

void kxAppInitParam::ReadData(rapidxml::xml_node<char>* node) {
  for (zokxXmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element) continue;
    zokxXmlAttribute* attribute = child->first_attribute();
    if (attribute == nullptr) continue;
    const char* name = child->name();
    const char* value = attribute->value();
    if (Is(name, "readDrive")) {
      if (Is(value, "HDD"))
        readDrive = 1;
      else if (Is(value, "DEFAULT"))
        readDrive = 0;
    } else if (Is(name, "readCpk")) {
      ReadSwitch(value, &readCpk);
    } else if (Is(name, "LSR")) {
      if (Is(value, "FALSE")) lsr = 0;
    }
  }
}
