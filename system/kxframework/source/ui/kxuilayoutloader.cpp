// Reading a layout chunk into a layout's items, making what an item
// describes, binding it to its parent item and applying its animation mode.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kxtgbinaccess.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuilayout.h"
#include "ui/kxuiscrollfont.h"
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
constexpr const char* kTextFont = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
constexpr const char* kTextFontPart = "tggame_cmn";
// Frame numbers in layouts count 30 a second, UI time 3000.
constexpr int32_t kTimePerFrame = 3000 / 30;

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

// Calls `apply` with each comma-separated parameter (at most 63 bytes).
template <class Apply>
void ForEachParam(const char* params, Apply apply) {
  if (!params) return;
  const char* p = params;
  while (*p) {
    const char* end = std::strchr(p, ',');
    const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
    char token[64] = {};
    std::memcpy(token, p, length < sizeof token - 1 ? length : sizeof token - 1);
    apply(token);
    p += length;
    if (*p == ',') ++p;
  }
}

// An anchor code after a "PV" parameter; -1 for none.
int32_t AnchorCode(const char* code) {
  for (int32_t anchor = 0; anchor < 9; ++anchor)
    if (StartsWith(code, kAnchorCodes[anchor])) return anchor;
  return -1;
}

// Comma-separated parameters of a sprite item: "PV" and an anchor code, "BL".
void ApplySpriteParams(kxUiSprite* sprite, const char* params) {
  ForEachParam(params, [&](const char* token) {
    if (StartsWith(token, "PV")) {
      if (const int32_t anchor = AnchorCode(token + 2); anchor >= 0) sprite->anchor = anchor;
    } else if (StartsWith(token, "BL")) {
      sprite->drawFlags |= 0x40;
    }
  });
}

uint32_t PackColor(int r, int g, int b, int a) {
  auto byte = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

// A text item's colour word "r,g,b,a" with an optional shadow colour
// "_r,g,b,a", then its parameters; returns whether the alternative text is
// asked for ("OT").
bool ApplyTextStyle(kxUiFont* text, const char* colour, const char* params) {
  text->SetColor(0x000000ffu, 0);
  text->ResetShadowColor();
  if (colour) {
    int r = 0, g = 0, b = 0, a = 0;
    char rest[256] = {};
    const int read = std::sscanf(colour, "%d,%d,%d,%d%255s", &r, &g, &b, &a, rest);
    if (read >= 4) text->SetColor(PackColor(r, g, b, a), 1);
    int sr = 0, sg = 0, sb = 0, sa = 0;
    if (read == 5 && std::sscanf(rest, "_%d,%d,%d,%d", &sr, &sg, &sb, &sa) == 4)
      text->SetShadowColor(PackColor(sr, sg, sb, sa));
  }
  bool alternative = false;
  ForEachParam(params, [&](const char* token) {
    if (StartsWith(token, "SH")) {
      text->SetShadow(1);
    } else if (StartsWith(token, "ED")) {
      text->SetOutline(1);
    } else if (StartsWith(token, "SC")) {
      const float scale = static_cast<float>(std::atoi(token + 2)) * 0.01f;
      text->SetScale(scale, scale);
    } else if (StartsWith(token, "PI")) {
      const float size = static_cast<float>(std::atoi(token + 2));
      text->SetPixelSize(size, size);
    } else if (StartsWith(token, "NR")) {
      text->SetRubyDraw(0);
      text->SetRuby(0);
    } else if (StartsWith(token, "PV")) {
      if (const int32_t anchor = AnchorCode(token + 2); anchor >= 0) text->SetAnchor(anchor);
    } else if (StartsWith(token, "OT")) {
      alternative = true;
    }
  });
  return alternative;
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

bool kxUiLayout::Load(const char* path, const char* chunkName) {
  const kxTgbinAccess& access = kxGetTgbinAccess();
  const uint8_t* data = nullptr;
  int32_t size = 0;
  if (!access.findBinaryChunk || !path || !chunkName || !access.findBinaryChunk(path, chunkName, &data, &size) ||
      size < 0)
    return false;
  sourcePath.assign(path);
  sourceChunk.assign(chunkName);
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

    auto* item = new kxUiLayoutItem(this, desc->name);
    if (!item) {
      delete desc;
      continue;
    }
    item->fileEntry = desc;
    item->type = LookupItemType(desc->type);
    item->followMode = LookupBindMode(desc->bindMode);
    item->animMode = LookupAnimMode(desc->animMode);
    item->parentKey = desc->parentName ? NameCrc32String(desc->parentName) : 0;
    auto inserted = items.emplace(item->nameKey, item);
    if (!inserted.second) {
      delete item;  // the first entry of a name wins
      continue;
    }
    order.push_back(item->nameKey);
    if (desc->createAtLoad != 0) item->Create();
  }
  return true;
}

namespace {

// Is (path, chunk) the source of `layout` or of a layout it is nested in?
bool OnParentChain(const kxUiLayout* layout, const char* path, const char* chunk) {
  for (const kxUiLayout* l = layout; l; l = l->parentItem ? l->parentItem->layout : nullptr)
    if (l->sourcePath == path && l->sourceChunk == (chunk ? chunk : "")) return true;
  return false;
}

// The frame of an animation-mode parameter in UI time.
int32_t FrameTime(const char* params) { return params ? std::atoi(params) * kTimePerFrame : 0; }

}  // namespace

void kxUiLayoutItem::MakeElement(const char* path) {
  const kxUiLayoutItemDesc& d = *fileEntry;
  switch (type) {
    case kxUiLayoutItemSprite: {
      auto* sprite = new kxUiSprite(d.layer);
      if (!sprite) return;
      sprite->SetTexture(path, d.nodeName);
      ApplySpriteParams(sprite, d.params);
      layout->SetItemElement(this, sprite);
      break;
    }
    case kxUiLayoutItemAnm: {
      auto* anm = new kxUiAnm(d.layer);
      if (!anm) return;
      anm->Load(path, d.nodeName, layout->anmKind);
      layout->SetItemElement(this, anm);
      break;
    }
    case kxUiLayoutItemClump: {
      auto* clump = new kxUiClump(d.layer);
      if (!clump) return;
      clump->Load(path, d.nodeName);
      layout->SetItemElement(this, clump);
      break;
    }
    case kxUiLayoutItemText: {
      auto* text = new kxUiFont(d.layer);
      if (!text) return;
      layout->SetItemElement(this, text);
      text->LoadFont(kTextFont, kTextFontPart);
      const bool alternative = ApplyTextStyle(text, d.colour, d.params);
      if (d.nodeName) text->SetText(alternative ? kxGetAltText(d.nodeName) : kxGetText(d.nodeName));
      break;
    }
    default: break;
  }
}

int32_t kxUiLayoutItem::Create() {
  if (!fileEntry || !layout || IsCreated()) return 0;
  const kxUiLayoutItemDesc& d = *fileEntry;
  char path[128];
  std::snprintf(path, sizeof path, "%s%s", kUiFolder, d.file ? d.file : "");
  switch (type) {
    case kxUiLayoutItemLayout: {
      // A layout that names itself, directly or further down, would nest
      // without end: a layout already on the chain of parents is refused,
      // and nesting stops at a fixed depth.
      static thread_local int nestedDepth = 0;
      if (nestedDepth >= kxUiLayout::kMaxNestedDepth || OnParentChain(layout, path, d.nodeName)) return 0;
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
      kxUiLayoutItem* parent = layout->FindItem(parentKey);
      if (!parent || !parent->element || (parent->type != kxUiLayoutItemAnm && parent->type != kxUiLayoutItemClump))
        return 0;
      node = parent->element->GetNode(zokxChunkKey::Make(d.parentNodeName));
      break;
    }
    case kxUiLayoutItemSprite:
    case kxUiLayoutItemAnm:
    case kxUiLayoutItemClump:
    case kxUiLayoutItemText:
      MakeElement(path);
      if (!element) return 0;
      break;
    default: return 0;
  }
  Bind();
  if (d.animMode) layout->ApplyAnimMode(this);
  return 1;
}

void kxUiLayoutItem::Reload(const char* path, const char* nodeName) {
  if (!layout || !fileEntry ||
      (type != kxUiLayoutItemAnm && type != kxUiLayoutItemClump && type != kxUiLayoutItemSprite))
    return;
  if (element) {
    layout->elements.Remove(element);
    element = nullptr;
  }
  const char* saved = fileEntry->nodeName;
  fileEntry->nodeName = nodeName;
  MakeElement(path);
  fileEntry->nodeName = saved;
  Bind();
  if (fileEntry->animMode) layout->ApplyAnimMode(this);
}

kxUiLayoutItem* kxUiLayoutItem::FindParentItem() const {
  if (!layout || !fileEntry) return nullptr;
  if (fileEntry->parentName) return layout->FindItem(parentKey);
  // Up the chain of the items that nest this item's layout.
  for (kxUiLayoutItem* up = layout->parentItem; up; up = up->layout ? up->layout->parentItem : nullptr)
    if (up->layout && up->fileEntry && up->fileEntry->parentName)
      if (kxUiLayoutItem* found = up->layout->FindItem(up->fileEntry->parentName)) return found;
  return nullptr;
}

const char* kxUiLayoutItem::GetParentNodeName() const {
  if (!fileEntry) return nullptr;
  if (fileEntry->parentName || fileEntry->parentNodeName) return fileEntry->parentNodeName;
  return layout ? layout->name.c_str() : nullptr;
}

void kxUiLayoutItem::Bind() {
  if (!followMode || !element || !fileEntry) return;
  const kxUiLayoutItemDesc& d = *fileEntry;
  const char* nodeName = GetParentNodeName();
  if (d.parentName && !nodeName) return;
  kxUiLayoutItem* parent = FindParentItem();
  if (!parent || !parent->element) return;
  const int32_t followOpacity = static_cast<int32_t>(d.followOpacity);
  if (type == kxUiLayoutItemSprite) {
    static_cast<kxUiSprite*>(element)->AttachTo(parent->element, nodeName, followMode, followOpacity);
  } else if (type == kxUiLayoutItemAnm) {
    static_cast<kxUiAnm*>(element)->AttachTo(parent->element, nodeName, followMode, followOpacity);
  } else if (kxUiClump* clump = IsKindOf<kxUiClump>(element)) {
    clump->AttachTo(parent->element, nodeName, followMode, followOpacity);
  } else if (kxUiFont* text = AsFont()) {
    if (d.bindMode && std::strcmp(d.bindMode, "SCROLL") == 0 && !scroller) {
      // A text too wide for its box scrolls in a ticker line of its own.
      auto* line = new kxUiScrollFont();
      if (line) {
        line->Setup(0, false);
        line->RequestPhase(kxUiTransition::kOpened);
        line->SetRubyAuto(0);
        layout->SetItemScroller(this, line);
      }
    }
    text->BindToNode(parent->element, nodeName, followMode, followOpacity);
  }
}

void kxUiLayout::ApplyAnimMode(kxUiLayoutItem* item) {
  if (!item || !item->element || item->animMode < 0) return;
  if (item->animMode == kxUiLayoutAnimHide) {
    item->element->SetVisible(0);
    return;
  }
  kxUiAnm* anm = item->AsAnm();
  if (!anm) return;
  const char* params = item->fileEntry ? item->fileEntry->params : nullptr;
  switch (item->animMode) {
    case kxUiLayoutAnimFixed: {
      const int32_t frame = params ? std::atoi(params) : 0;
      anm->SetTime(frame < 0 ? anm->GetEndTime() : frame * kTimePerFrame);
      break;
    }
    case kxUiLayoutAnimStart:
      anm->SetTime(FrameTime(params));
      anm->Play();
      break;
    case kxUiLayoutAnimLoop: {
      if (!params || !*params) {
        anm->SetLoopRange(0, anm->GetEndTime());
        break;
      }
      const char* underscore = std::strchr(params, '_');
      anm->SetLoopRange(FrameTime(params), underscore ? FrameTime(underscore + 1) : anm->GetEndTime());
      break;
    }
    case kxUiLayoutAnimStop: anm->PlayTo(FrameTime(params)); break;
    default: break;
  }
}
