#include "cmn/xml/cmnxmlelement.h"

#include <cstring>

#include "memory/zokxmemory.h"

namespace {

template <size_t N>
void CopyCut(char (&field)[N], const char* text) {
  size_t n = 0;
  while (n + 1 < N && text[n] != '\0') {
    field[n] = text[n];
    ++n;
  }
  field[n] = '\0';
}

}  // namespace

cmnXmlAttribute* cmnXmlElement::FindAttribute(const char* attributeName) const {
  for (cmnXmlAttribute* a = firstAttribute; a != nullptr; a = a->next) {
    if (std::strcmp(a->name, attributeName) == 0) return a;
  }
  return nullptr;
}

cmnXmlElement* cmnXmlElement::FindChild(const char* childName) const {
  for (cmnXmlElement* e = firstChild; e != nullptr; e = e->nextSibling) {
    if (std::strcmp(e->name, childName) == 0) return e;
  }
  return nullptr;
}

cmnXmlElement* cmnXmlElement::FindSibling(const char* siblingName) const {
  for (cmnXmlElement* e = nextSibling; e != nullptr; e = e->nextSibling) {
    if (std::strcmp(e->name, siblingName) == 0) return e;
  }
  return nullptr;
}

bool cmnXmlElement::AddAttribute(const char* attributeName, const char* attributeValue) {
  auto* a = static_cast<cmnXmlAttribute*>(zokxNew(sizeof(cmnXmlAttribute), __FILE__, __LINE__));
  if (a == nullptr) return false;
  CopyCut(a->name, attributeName);
  CopyCut(a->value, attributeValue);
  a->next = nullptr;
  a->previous = nullptr;
  if (firstAttribute == nullptr) {
    firstAttribute = a;
  } else {
    cmnXmlAttribute* last = firstAttribute;
    while (last->next != nullptr) last = last->next;
    last->next = a;
    a->previous = last;
  }
  return true;
}

void cmnXmlElement::AddChild(cmnXmlElement* child) {
  child->parent = this;
  child->nextSibling = nullptr;
  child->previousSibling = nullptr;
  if (firstChild == nullptr) {
    firstChild = child;
    return;
  }
  cmnXmlElement* last = firstChild;
  while (last->nextSibling != nullptr) last = last->nextSibling;
  last->nextSibling = child;
  child->previousSibling = last;
}

cmnXmlElement* cmnXmlElement::Create(const char* elementName) {
  auto* e = static_cast<cmnXmlElement*>(zokxNew(sizeof(cmnXmlElement), __FILE__, __LINE__));
  if (e == nullptr) return nullptr;
  CopyCut(e->name, elementName);
  e->firstAttribute = nullptr;
  e->textList = nullptr;
  e->parent = nullptr;
  e->nextSibling = nullptr;
  e->previousSibling = nullptr;
  e->firstChild = nullptr;
  return e;
}

void cmnXmlElement::ReleaseChain(cmnXmlElement* element) {
  // Siblings are walked in a loop and only children recurse, so the depth of
  // the recursion is the nesting depth (bounded by the reader's stack).
  while (element != nullptr) {
    cmnXmlElement* following = element->nextSibling;
    ReleaseChain(element->firstChild);
    for (cmnXmlAttribute* a = element->firstAttribute; a != nullptr;) {
      cmnXmlAttribute* next = a->next;
      zokxDelete(a);
      a = next;
    }
    for (cmnXmlText* t = element->textList; t != nullptr;) {
      cmnXmlText* next = t->next;
      zokxDelete(t);
      t = next;
    }
    zokxDelete(element);
    element = following;
  }
}
