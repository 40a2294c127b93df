#include "ui/kxuilayout.h"

#include <algorithm>

#include "ui/kxuianm.h"
#include "ui/kxuifont.h"
#include "ui/kxuiscrollfont.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"

kxUiLayoutItem::kxUiLayoutItem(kxUiLayout* owner, const char* itemName)
    : layout(owner), name(itemName ? itemName : ""), nameKey(NameCrc32String(itemName)) {}

kxUiLayoutItem::~kxUiLayoutItem() {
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
  if (scroller) {
    if (layout) {
      auto& list = layout->scrollItems;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete scroller;
    scroller = nullptr;
  }
}

void kxUiLayoutItem::Release() {
  if (!layout) {
    delete element;
    element = nullptr;
    return;
  }
  if (type == kxUiLayoutItemLayout) {
    auto it = layout->children.find(nameKey);
    if (it != layout->children.end()) {
      delete it->second;
      layout->children.erase(it);
    }
    nested = nullptr;
  } else if (element) {
    layout->elements.Remove(element);
    element = nullptr;
  }
  if (scroller) {
    auto& list = layout->scrollItems;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete scroller;
    scroller = nullptr;
  }
  node = nullptr;
}

bool kxUiLayoutItem::IsCreated() const {
  if (type == kxUiLayoutItemDummy) return node != nullptr;
  if (type == kxUiLayoutItemLayout) return nested != nullptr;
  return element != nullptr;
}

kxUiAnm* kxUiLayoutItem::AsAnm() const { return IsKindOf<kxUiAnm>(element); }
kxUiFont* kxUiLayoutItem::AsFont() const { return IsKindOf<kxUiFont>(element); }
kxUiSprite* kxUiLayoutItem::AsSprite() const { return IsKindOf<kxUiSprite>(element); }

void kxUiLayoutItem::PlayFrom(int32_t time) {
  Create();
  if (kxUiAnm* anm = AsAnm()) {
    anm->SetVisible(1);
    anm->SetTime(time);
    anm->Play();
  }
}

void kxUiLayoutItem::Play(bool reverse) {
  if (kxUiAnm* anm = AsAnm()) {
    anm->SetVisible(1);
    anm->SetSpeed(reverse ? -1.0f : 1.0f);
    anm->Play();
  }
}

kxUiLayout::kxUiLayout() { name.assign(""); }

kxUiLayout::kxUiLayout(const char* layoutName, kxUiLayoutItem* item)
    : name(layoutName ? layoutName : ""), parentItem(item) {}

kxUiLayout::~kxUiLayout() {
  Clear();
  zokxVector<kxUiLayoutItem*>().swap(scrollItems);
  zokxString().swap(name);
  zokxVector<uint32_t>().swap(order);
}

void kxUiLayout::Clear() {
  for (auto& child : children) {
    kxUiLayout* nested = child.second;
    child.second = nullptr;
    delete nested;
  }
  children.clear();
  for (auto& entry : items) {
    kxUiLayoutItem* item = entry.second;
    entry.second = nullptr;
    delete item;
  }
  items.clear();
  order.clear();
  elements.Clear();
}

kxUiLayoutItem* kxUiLayout::AddItem(const char* itemName) {
  auto* item = new kxUiLayoutItem(this, itemName);
  kxUiLayoutItem*& slot = items[item->nameKey];
  delete slot;
  slot = item;
  order.push_back(item->nameKey);
  return item;
}

void kxUiLayout::SetItemElement(kxUiLayoutItem* item, kxUiObject* element) {
  if (!item || !element) return;
  item->element = element;
  elements.Add(element);
}

kxUiLayout* kxUiLayout::AddNestedLayout(kxUiLayoutItem* item) {
  if (!item) return nullptr;
  auto* nested = new kxUiLayout(item->name.c_str(), item);
  nested->anmKind = anmKind;
  kxUiLayout*& slot = children[item->nameKey];
  delete slot;
  slot = nested;
  item->nested = nested;
  return nested;
}

void kxUiLayout::SetItemScroller(kxUiLayoutItem* item, kxUiScrollFont* scroller) {
  if (!item || !scroller) return;
  delete item->scroller;
  item->scroller = scroller;
  if (std::find(scrollItems.begin(), scrollItems.end(), item) == scrollItems.end()) scrollItems.push_back(item);
}

kxUiLayoutItem* kxUiLayout::FindItem(uint32_t key) const {
  auto it = items.find(key);
  return it != items.end() ? it->second : nullptr;
}

kxUiLayoutItem* kxUiLayout::FindItem(const char* itemName) const { return FindItem(NameCrc32String(itemName)); }

kxUiLayoutItem* kxUiLayout::GetItemAt(uint32_t index) const {
  return index < order.size() ? FindItem(order[index]) : nullptr;
}

uint32_t kxUiLayout::GetItemKey(uint32_t index) const { return index < order.size() ? order[index] : 0; }

kxUiLayout* kxUiLayout::FindChild(uint32_t key) const {
  auto it = children.find(key);
  return it != children.end() ? it->second : nullptr;
}

kxUiLayout* kxUiLayout::FindChild(const char* childName) const { return FindChild(NameCrc32String(childName)); }

int32_t kxUiLayout::CreateItem(uint32_t key) {
  kxUiLayoutItem* item = FindItem(key);
  if (!item || item->IsCreated()) return 0;
  item->Create();
  return 1;
}

int32_t kxUiLayout::CreateItem(const char* itemName) { return CreateItem(NameCrc32String(itemName)); }

int32_t kxUiLayout::ReleaseItem(uint32_t key) {
  kxUiLayoutItem* item = FindItem(key);
  if (!item) return 0;
  item->Release();
  return 1;
}

int32_t kxUiLayout::ReleaseItem(const char* itemName) { return ReleaseItem(NameCrc32String(itemName)); }

void kxUiLayout::CreateAll() {
  for (uint32_t key : order)
    if (kxUiLayoutItem* item = FindItem(key); item && !item->IsCreated()) item->Create();
  for (auto& child : children)
    if (child.second) child.second->CreateAll();
}

void kxUiLayout::ReleaseAll() {
  for (uint32_t key : order)
    if (kxUiLayoutItem* item = FindItem(key); item && item->IsCreated()) item->Release();
  for (auto& child : children) {
    if (kxUiLayoutItem* item = FindItem(child.first)) item->nested = nullptr;
    delete child.second;
  }
  children.clear();
}

void kxUiLayout::ApplyAnimModes() {
  for (auto& entry : items) ApplyAnimMode(entry.second);
}

void kxUiLayout::ApplyAnimMode(const char* itemName) { ApplyAnimMode(FindItem(itemName)); }

void kxUiLayout::RestartAnimModes() {
  for (auto& entry : items) {
    kxUiLayoutItem* item = entry.second;
    if (!item || !item->IsCreated()) continue;
    if (kxUiAnm* anm = item->AsAnm()) {
      anm->SetTime(0);
      anm->Play();
    }
    ApplyAnimMode(item);
  }
}

void kxUiLayout::Ctrl() {
  if (active == 0) return;
  elements.CtrlAll();
  for (auto& child : children)
    if (child.second) child.second->Ctrl();
  for (kxUiLayoutItem* item : scrollItems) {
    kxUiFont* text = item->AsFont();
    kxUiScrollFont* line = item->scroller;
    if (!text || !line) continue;
    const float fit = text->GetFitWidth();
    if (fit < text->MeasureAll()) {
      // Too wide for its box: the ticker line shows the text instead.
      text->visible = 0;
      line->enabled = 1;
      const int32_t anchor = text->GetAnchor();
      float x = text->GetX();
      if (anchor >= 3 && anchor <= 5) x -= fit / 2;
      if (anchor >= 6 && anchor <= 8) x -= fit;
      line->SetPosition(x, text->GetY(), text->GetZ());
      line->visibleWidth = fit;
      if (kxUiFont* shown = line->GetFont()) {
        shown->SetColor(text->GetColor(), 1);
        shown->SetShadow(text->GetShadow());
        shown->SetShadowColor(text->GetShadowColor());
        shown->SetScale(text->GetStyle().scale.x, text->GetStyle().scale.y);
        shown->SetRubyDraw(text->GetRubyDraw());
        shown->SetRuby(text->GetRuby());
      }
      line->SetText(text->GetText().c_str());
      line->Ctrl();
    } else {
      line->enabled = 0;
      text->visible = 1;
    }
  }
}

void kxUiLayout::Draw() {
  if (active == 0) return;
  elements.RequestDrawAll();
  for (auto& child : children)
    if (child.second) child.second->Draw();
  for (kxUiLayoutItem* item : scrollItems)
    if (item->scroller) item->scroller->Draw();
}
