// Reading a layout chunk into a layout's parts, and making what a part
// describes.
#include <cstdio>
#include <cstring>

#include "kxtgbinaccess.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuilayout.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"

namespace {

constexpr uint32_t kLayoutVersion = 1002;
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kEntryWords = 14;
constexpr uint32_t kEntrySize = kEntryWords * 4;
constexpr char kUiFolder[] = "data/ui/";

struct TypeRow {
  const char* word;
  int32_t value;
};
struct BindRow {
  const char* word;
  const char* mode;
};
constexpr TypeRow kItemTypes[] = {{"NONE", kxUiLayoutItemNone},    {"ANM", kxUiLayoutItemAnm},
                                  {"CLUMP", kxUiLayoutItemClump},  {"SPRITE", kxUiLayoutItemSprite},
                                  {"TEXT", kxUiLayoutItemText},    {"DMY", kxUiLayoutItemDummy},
                                  {"LAYOUT", kxUiLayoutItemLayout}};
constexpr BindRow kBindModes[] = {{"POS", "pos"}, {"POS_ONLY", "pos_only"},    {"MATRIX", "matrix"},
                                  {"FIT", "fit"}, {"LINE_BREAK", "linebreak"}, {"SCROLL", "fencenone"}};
constexpr TypeRow kAnimModes[] = {{"N_ACT", 0}, {"FIXED", 1}, {"START", 2}, {"LOOP", 3}, {"STOP", 4}};
constexpr int32_t kAnimModeHide = 0;

// Anchor codes of a sprite's "PV" parameter, anchors 0-8.
constexpr const char* kAnchorCodes[] = {"LT", "LC", "LB", "CT", "CC", "CB", "RT", "RC", "RB"};

bool g_tablesBuilt = false;

// The payload's words in either byte order; every read is checked against
// the payload's size.
class PayloadReader {
 public:
  PayloadReader(const uint8_t* data, uint32_t size) : data_(data), size_(size) {}

  // False when the payload is too short or its version is not 1002 in
  // either byte order.
  bool CheckHeader() {
    if (!data_ || size_ < kHeaderSize) return false;
    uint32_t native;
    std::memcpy(&native, data_, 4);
    if (native == kLayoutVersion) {
      bigEndian_ = false;
      return true;
    }
    bigEndian_ = true;
    return Word(0) == kLayoutVersion;
  }
  uint32_t Word(uint32_t offset) const {
    if (offset > size_ || size_ - offset < 4) return 0;
    const uint8_t* p = data_ + offset;
    if (!bigEndian_) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
  }
  // The string the word at `offset` points at (relative to the word); null
  // for 0 or a string that does not end inside the payload.
  const char* String(uint32_t offset) const {
    const uint32_t relative = Word(offset);
    if (relative == 0) return nullptr;
    const uint64_t at = static_cast<uint64_t>(offset) + relative;
    if (at >= size_) return nullptr;
    const void* end = std::memchr(data_ + at, 0, size_ - static_cast<uint32_t>(at));
    return end ? reinterpret_cast<const char*>(data_ + at) : nullptr;
  }
  uint32_t Size() const { return size_; }

 private:
  const uint8_t* data_;
  uint32_t size_;
  bool bigEndian_ = false;
};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Comma-separated parameters of a sprite item: "PV" and an anchor code, "BL".
void ApplySpriteParams(kxUiSprite* sprite, const char* params) {
  if (!params) return;
  const char* p = params;
  while (*p) {
    const char* end = std::strchr(p, ',');
    const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
    char token[64] = {};
    std::memcpy(token, p, length < sizeof token - 1 ? length : sizeof token - 1);
    if (StartsWith(token, "PV")) {
      for (int32_t anchor = 0; anchor < 9; ++anchor)
        if (StartsWith(token + 2, kAnchorCodes[anchor])) {
          sprite->anchor = anchor;
          break;
        }
    } else if (StartsWith(token, "BL")) {
      sprite->drawFlags |= 0x40;
    }
    p += length;
    if (*p == ',') ++p;
  }
}

}  // namespace

void kxUiLayout::BuildKeywordTables() { g_tablesBuilt = true; }
void kxUiLayout::ClearKeywordTables() { g_tablesBuilt = false; }

int32_t kxUiLayout::LookupItemType(const char* word) {
  if (!g_tablesBuilt || !word) return kxUiLayoutItemNone;
  for (const TypeRow& row : kItemTypes)
    if (std::strcmp(row.word, word) == 0) return row.value;
  return kxUiLayoutItemNone;
}

const char* kxUiLayout::LookupBindMode(const char* word) {
  if (!g_tablesBuilt || !word) return nullptr;
  for (const BindRow& row : kBindModes)
    if (std::strcmp(row.word, word) == 0) return row.mode;
  return nullptr;
}

int32_t kxUiLayout::LookupAnimMode(const char* word) {
  if (!g_tablesBuilt || !word) return -1;
  for (const TypeRow& row : kAnimModes)
    if (std::strcmp(row.word, word) == 0) return row.value;
  return -1;
}

kxUiLayout* kxUiLayout::Create(const char* path, const char* chunkName) {
  auto* layout = new kxUiLayout();
  if (layout) layout->Load(path, chunkName);
  return layout;
}

kxUiLayoutPart* kxUiLayout::FindPart(uint32_t key) const {
  auto it = parts.find(key);
  return it != parts.end() ? it->second : nullptr;
}

kxUiLayoutPart* kxUiLayout::FindPart(const char* partName) const { return FindPart(NameCrc32String(partName)); }

kxUiLayout* kxUiLayout::FindChild(uint32_t key) const {
  auto it = children.find(key);
  return it != children.end() ? it->second : nullptr;
}

bool kxUiLayout::Load(const char* path, const char* chunkName) {
  const kxTgbinAccess& access = kxGetTgbinAccess();
  const uint8_t* data = nullptr;
  int32_t size = 0;
  if (!access.findBinaryChunk || !path || !chunkName || !access.findBinaryChunk(path, chunkName, &data, &size) ||
      size < 0)
    return false;
  PayloadReader reader(data, static_cast<uint32_t>(size));
  if (!reader.CheckHeader()) return false;
  const uint32_t count = reader.Word(4);
  const uint32_t offset = reader.Word(8);
  if (count == 0 || offset == 0) return true;
  // The whole entry array must lie inside the payload.
  const uint64_t first = 8ull + offset;
  if (first > reader.Size() || (reader.Size() - first) / kEntrySize < count) return false;

  const char* file = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t base = static_cast<uint32_t>(first) + i * kEntrySize;
    auto word = [&](uint32_t n) { return base + n * 4; };
    const char* entryFile = reader.String(word(4));
    if (entryFile) file = entryFile;
    if (reader.Word(word(2)) == 0) continue;
    auto* desc = new kxUiLayoutItemDesc();
    if (!desc) continue;
    desc->name = reader.String(word(0));
    desc->createAtLoad = reader.Word(word(1));
    desc->type = reader.String(word(2));
    desc->nodeName = reader.String(word(3));
    desc->file = file;
    desc->layer = static_cast<int32_t>(reader.Word(word(5)));
    desc->colour = reader.String(word(6));
    desc->animMode = reader.String(word(7));
    desc->params = reader.String(word(8));
    desc->bindMode = reader.String(word(9));
    desc->parentName = reader.String(word(10));
    desc->parentNodeName = reader.String(word(11));
    desc->followOpacity = reader.Word(word(12));
    desc->word13 = reader.String(word(13));

    auto* part = new kxUiLayoutPart(this, desc->name);
    if (!part) {
      delete desc;
      continue;
    }
    part->fileEntry = desc;
    part->type = LookupItemType(desc->type);
    part->followMode = LookupBindMode(desc->bindMode);
    part->animMode = LookupAnimMode(desc->animMode);
    part->parentKey = desc->parentName ? NameCrc32String(desc->parentName) : 0;
    auto inserted = parts.emplace(part->nameKey, part);
    if (!inserted.second) {
      delete part;  // the first entry of a name wins
      continue;
    }
    partOrder.push_back(part->nameKey);
    if (desc->createAtLoad != 0) part->Create();
  }
  return true;
}

bool kxUiLayoutPart::IsCreated() const {
  if (type == kxUiLayoutItemDummy) return node != nullptr;
  if (type == kxUiLayoutItemLayout) return nested != nullptr;
  return element != nullptr;
}

int32_t kxUiLayoutPart::Create() {
  if (!fileEntry || !layout || IsCreated()) return 0;
  const kxUiLayoutItemDesc& d = *fileEntry;
  char path[128];
  std::snprintf(path, sizeof path, "%s%s", kUiFolder, d.file ? d.file : "");
  switch (type) {
    case kxUiLayoutItemSprite: {
      auto* sprite = new kxUiSprite(d.layer);
      if (!sprite) return 0;
      sprite->SetTexture(path, d.nodeName);
      ApplySpriteParams(sprite, d.params);
      layout->SetPartElement(this, sprite);
      break;
    }
    case kxUiLayoutItemLayout: {
      // A layout that names itself, or a loop of layouts, would nest without
      // end: nesting stops at a fixed depth.
      static thread_local int nestedDepth = 0;
      if (nestedDepth >= kxUiLayout::kMaxNestedDepth) return 0;
      kxUiLayout* child = layout->AddNestedLayout(this);
      if (!child) return 0;
      child->name.assign(d.parentNodeName ? d.parentNodeName : "");
      ++nestedDepth;
      child->Load(path, d.nodeName);
      --nestedDepth;
      break;
    }
    case kxUiLayoutItemDummy: {
      // The parent item must hold an animation or a clump element.
      kxUiLayoutPart* parent = layout->FindPart(parentKey);
      if (!parent || !parent->element || (parent->type != kxUiLayoutItemAnm && parent->type != kxUiLayoutItemClump))
        return 0;
      node = parent->element->GetNode(zokxChunkKey::Make(d.parentNodeName));
      break;
    }
    case kxUiLayoutItemAnm: {
      auto* anm = new kxUiAnm(d.layer);
      if (!anm) return 0;
      anm->Load(path, d.nodeName, layout->anmKind);
      layout->SetPartElement(this, anm);
      break;
    }
    case kxUiLayoutItemClump: {
      auto* clump = new kxUiClump(d.layer);
      if (!clump) return 0;
      clump->Load(path, d.nodeName);
      layout->SetPartElement(this, clump);
      break;
    }
    default:
      // Text elements are made by the text element's own class; a part of
      // another type makes nothing.
      return 0;
  }
  // Binding to the parent item's node.
  if (followMode && element) {
    kxUiLayoutPart* parent = nullptr;
    const char* nodeName = d.parentNodeName;
    if (d.parentName) {
      if (nodeName) parent = layout->FindPart(parentKey);
    } else {
      for (kxUiLayoutPart* up = layout->parentPart; up && !parent; up = up->layout ? up->layout->parentPart : nullptr)
        if (up->layout && up->fileEntry && up->fileEntry->parentName)
          parent = up->layout->FindPart(up->fileEntry->parentName);
      if (!nodeName) nodeName = layout->name.c_str();
    }
    if (parent && parent->element) {
      const int32_t followOpacity = static_cast<int32_t>(d.followOpacity);
      if (type == kxUiLayoutItemSprite)
        static_cast<kxUiSprite*>(element)->AttachTo(parent->element, nodeName, followMode, followOpacity);
      else if (type == kxUiLayoutItemAnm)
        static_cast<kxUiAnm*>(element)->AttachTo(parent->element, nodeName, followMode, followOpacity);
      else if (kxUiClump* clump = IsKindOf<kxUiClump>(element))
        clump->AttachTo(parent->element, nodeName, followMode, followOpacity);
    }
  }
  if (d.animMode && animMode == kAnimModeHide && element) element->SetVisible(0);
  return 1;
}
