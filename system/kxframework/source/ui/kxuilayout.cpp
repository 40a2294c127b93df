#include "ui/kxuilayout.h"

#include <algorithm>

#include "zokxhash.h"

kxUiLayoutPart::kxUiLayoutPart(kxUiLayout* owner, const char* partName)
    : layout(owner), name(partName ? partName : ""), nameKey(NameCrc32String(partName)) {}

kxUiLayoutPart::~kxUiLayoutPart() {
  delete fileEntry;
  fileEntry = nullptr;
  if (element) {
    if (layout) layout->elements.Remove(element);
    element = nullptr;
  }
  if (nested) {
    // The layout's children map owns nested layouts; one it no longer lists
    // has been deleted already.
    if (layout) {
      auto it = layout->children.find(nameKey);
      if (it != layout->children.end() && it->second == nested) {
        layout->children.erase(it);
        delete nested;
      }
    }
    nested = nullptr;
  }
  if (scroll) {
    if (layout) {
      auto& list = layout->scrollParts;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete scroll;
    scroll = nullptr;
  }
}

kxUiLayout::kxUiLayout() { name.assign(""); }

kxUiLayout::kxUiLayout(const char* layoutName, kxUiLayoutPart* part)
    : name(layoutName ? layoutName : ""), parentPart(part) {}

kxUiLayout::~kxUiLayout() {
  Clear();
  zokxVector<kxUiLayoutPart*>().swap(scrollParts);
  zokxString().swap(name);
  zokxVector<uint32_t>().swap(partOrder);
}

void kxUiLayout::Clear() {
  for (auto& child : children) {
    kxUiLayout* nested = child.second;
    child.second = nullptr;
    delete nested;
  }
  children.clear();
  for (auto& entry : parts) {
    kxUiLayoutPart* part = entry.second;
    entry.second = nullptr;
    delete part;
  }
  parts.clear();
  partOrder.clear();
  elements.Clear();
}

kxUiLayoutPart* kxUiLayout::AddPart(const char* partName) {
  auto* part = new kxUiLayoutPart(this, partName);
  kxUiLayoutPart*& slot = parts[part->nameKey];
  delete slot;
  slot = part;
  partOrder.push_back(part->nameKey);
  return part;
}

void kxUiLayout::SetPartElement(kxUiLayoutPart* part, kxUiObject* element) {
  if (!part || !element) return;
  part->element = element;
  elements.Add(element);
}

kxUiLayout* kxUiLayout::AddNestedLayout(kxUiLayoutPart* part) {
  if (!part) return nullptr;
  auto* nested = new kxUiLayout(part->name.c_str(), part);
  nested->anmKind = anmKind;
  kxUiLayout*& slot = children[part->nameKey];
  delete slot;
  slot = nested;
  part->nested = nested;
  return nested;
}

void kxUiLayout::SetPartScroll(kxUiLayoutPart* part, kxUiLayoutScroll* scroll) {
  if (!part || !scroll) return;
  delete part->scroll;
  part->scroll = scroll;
  if (std::find(scrollParts.begin(), scrollParts.end(), part) == scrollParts.end()) scrollParts.push_back(part);
}
