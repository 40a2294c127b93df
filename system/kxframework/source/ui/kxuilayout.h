#pragma once
// One loaded user-interface layout: its parts by name key, the elements the
// parts created, and the nested layouts some parts stand for. Deleting a
// layout releases its whole tree, deepest first within each branch.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuiobject.h"

class kxUiLayout;
class zokxTransformNode;

// The fields of one layout entry, in entry order: strings point into the
// layout chunk's payload (null when the entry has none); the file is the
// nearest earlier entry's when the entry names none.
struct kxUiLayoutItemDesc {
  const char* name = nullptr;
  uint32_t createAtLoad = 0;
  const char* type = nullptr;
  const char* nodeName = nullptr;
  const char* file = nullptr;
  int32_t layer = 0;
  const char* colour = nullptr;
  const char* animMode = nullptr;
  const char* params = nullptr;
  const char* bindMode = nullptr;
  const char* parentName = nullptr;
  const char* parentNodeName = nullptr;
  uint32_t followOpacity = 0;
  const char* word13 = nullptr;
};

// Item types of a layout entry.
enum kxUiLayoutItemType : int32_t {
  kxUiLayoutItemNone = 0,
  kxUiLayoutItemAnm = 1,
  kxUiLayoutItemClump = 2,
  kxUiLayoutItemSprite = 3,
  kxUiLayoutItemText = 4,
  kxUiLayoutItemDummy = 5,
  kxUiLayoutItemLayout = 6,
};

// A scroll object a part may own.
class kxUiLayoutScroll {
 public:
  virtual ~kxUiLayoutScroll() = default;
};

class kxUiLayoutPart {
 public:
  kxUiLayoutPart(kxUiLayout* layout, const char* name);
  // Frees its file entry; deletes its element (through the layout's
  // element list) or its nested layout (when the layout still lists it);
  // with a scroll object, leaves the layout's scroll parts and deletes it.
  virtual ~kxUiLayoutPart();
  kxUiLayoutPart(const kxUiLayoutPart&) = delete;
  kxUiLayoutPart& operator=(const kxUiLayoutPart&) = delete;

  // Makes what the entry describes (nothing when it exists already), binds
  // it to its parent item and applies the animation mode; 0 when nothing
  // was made.
  int32_t Create();
  // Dummy: has a node; nested layout: has it; others: has an element.
  bool IsCreated() const;

  kxUiLayout* layout;
  zokxString name;
  uint32_t nameKey;
  kxUiLayoutItemDesc* fileEntry = nullptr;  // owned
  int32_t type = kxUiLayoutItemNone;
  const char* followMode = nullptr;  // from the bind-mode table
  int32_t animMode = -1;
  uint32_t parentKey = 0;
  zokxTransformNode* node = nullptr;   // dummy items
  kxUiObject* element = nullptr;       // listed in layout->elements
  kxUiLayout* nested = nullptr;        // listed in layout->children
  kxUiLayoutScroll* scroll = nullptr;  // owned
};

class kxUiLayout {
 public:
  kxUiLayout();
  // A nested layout: the name of the part that holds it.
  kxUiLayout(const char* name, kxUiLayoutPart* parentPart);
  virtual ~kxUiLayout();
  kxUiLayout(const kxUiLayout&) = delete;
  kxUiLayout& operator=(const kxUiLayout&) = delete;

  // Nested layouts (key order), then parts (key order), then part order
  // and any element left.
  void Clear();

  // Layouts nested inside layouts made at load go this deep at most; a
  // deeper one (a layout that names itself) is not made.
  static constexpr int kMaxNestedDepth = 16;

  // A new top-level layout loaded from the chunk (returned also when the
  // load failed).
  static kxUiLayout* Create(const char* path, const char* chunkName);
  // Reads the entries of the layout chunk of a loaded document into parts
  // (the first entry of a name wins) and creates the parts marked for
  // creation. False when the document or chunk is missing, the chunk is
  // too short or its version is not 1002.
  bool Load(const char* path, const char* chunkName);
  kxUiLayoutPart* FindPart(const char* name) const;
  kxUiLayoutPart* FindPart(uint32_t key) const;
  kxUiLayout* FindChild(uint32_t key) const;

  // The keyword tables of the layout files (item types, bind modes,
  // animation modes): built by the UI manager's Init, emptied by its
  // Terminate; both start from scratch.
  static void BuildKeywordTables();
  static void ClearKeywordTables();
  // Lookups: an unknown word (or empty tables) gives type 0, no follow mode
  // (null) and animation mode -1.
  static int32_t LookupItemType(const char* word);
  static const char* LookupBindMode(const char* word);
  static int32_t LookupAnimMode(const char* word);

  // Building, as the layout loader does: the part enters parts and
  // partOrder; an element, nested layout or scroll object given to it is
  // entered where the layout keeps it.
  kxUiLayoutPart* AddPart(const char* name);
  void SetPartElement(kxUiLayoutPart* part, kxUiObject* element);
  kxUiLayout* AddNestedLayout(kxUiLayoutPart* part);
  void SetPartScroll(kxUiLayoutPart* part, kxUiLayoutScroll* scroll);

  kxUiObjectList elements;
  int32_t active = 1;
  zokxMap<uint32_t, kxUiLayoutPart*> parts;
  zokxMap<uint32_t, kxUiLayout*> children;
  zokxVector<uint32_t> partOrder;
  zokxString name;
  kxUiLayoutPart* parentPart = nullptr;
  zokxVector<kxUiLayoutPart*> scrollParts;
  int32_t anmKind = 0;
};
