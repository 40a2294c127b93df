#pragma once
// One loaded user-interface layout: a whole screen as data. Its items by
// name key, each naming a UI file and a node in it and the kind of element
// to make from it (animation, clump, sprite, text, a dummy node of another
// item, or a nested layout), its draw layer, the node of another item it
// follows and how its animation plays. Elements are made on demand into
// the layout's element list; a text too wide for its box scrolls through
// its own ticker line. Deleting a layout releases its whole tree, deepest
// first within each branch.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuiobject.h"

class kxUiAnm;
class kxUiFont;
class kxUiLayout;
class kxUiScrollFont;
class kxUiSprite;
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

// Animation modes of an item ("N_ACT", "FIXED", "START", "LOOP", "STOP").
enum kxUiLayoutAnimMode : int32_t {
  kxUiLayoutAnimHide = 0,
  kxUiLayoutAnimFixed = 1,
  kxUiLayoutAnimStart = 2,
  kxUiLayoutAnimLoop = 3,
  kxUiLayoutAnimStop = 4,
};

class kxUiLayoutItem {
 public:
  kxUiLayoutItem(kxUiLayout* layout, const char* name);
  // Frees its descriptor; deletes its element (through the layout's
  // element list) or its nested layout (when the layout still lists it);
  // with a scroller, leaves the layout's scroll items and deletes it.
  virtual ~kxUiLayoutItem();
  kxUiLayoutItem(const kxUiLayoutItem&) = delete;
  kxUiLayoutItem& operator=(const kxUiLayoutItem&) = delete;

  // Makes what the entry describes (nothing when it exists already), binds
  // it to its parent item and applies the animation mode; 0 when nothing
  // was made.
  int32_t Create();
  // Deletes what Create made (element, nested layout, scroller, node).
  void Release();
  // Dummy: has a node; nested layout: has it; others: has an element.
  bool IsCreated() const;
  // An animation, clump or sprite item's element made again from another
  // file and node, then bound and its animation mode applied.
  void Reload(const char* path, const char* nodeName);
  // The item this one follows: by its parent name in its layout, or, with
  // none, up the chain of nesting items; null when there is none.
  kxUiLayoutItem* FindParentItem() const;
  // The node it follows: the parent node name, or without a parent name
  // the layout's name prefix; null when there is none.
  const char* GetParentNodeName() const;
  // The element when it is of that class, else null.
  kxUiAnm* AsAnm() const;
  kxUiFont* AsFont() const;
  kxUiSprite* AsSprite() const;
  // Makes the item; an animation is shown and played from `time`.
  void PlayFrom(int32_t time);
  // Shows an animation and plays it forwards or backwards.
  void Play(bool reverse);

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
  kxUiScrollFont* scroller = nullptr;  // owned; text items bound with "SCROLL"

 private:
  void MakeElement(const char* path);
  void Bind();
};

class kxUiLayout {
 public:
  kxUiLayout();
  // A nested layout: the name of the item that holds it.
  kxUiLayout(const char* name, kxUiLayoutItem* parentItem);
  virtual ~kxUiLayout();
  kxUiLayout(const kxUiLayout&) = delete;
  kxUiLayout& operator=(const kxUiLayout&) = delete;

  // Nested layouts (key order), then items (key order), then item order
  // and any element left.
  void Clear();

  // Layouts nested inside layouts made at load go this deep at most.
  static constexpr int kMaxNestedDepth = 16;

  // A new top-level layout loaded from the chunk (returned also when the
  // load failed).
  static kxUiLayout* Create(const char* path, const char* chunkName);
  // Reads the entries of the layout chunk of a loaded document into items
  // (the first entry of a name wins) and creates the items marked for
  // creation. False when the document or chunk is missing, the chunk is
  // too short or its version is not 1002. The payload is read in either
  // byte order and never written.
  bool Load(const char* path, const char* chunkName);
  kxUiLayoutItem* FindItem(const char* name) const;
  kxUiLayoutItem* FindItem(uint32_t key) const;
  // The item of the index-th key in file order; null past the end.
  kxUiLayoutItem* GetItemAt(uint32_t index) const;
  uint32_t GetItemKey(uint32_t index) const;
  uint32_t GetItemCount() const { return static_cast<uint32_t>(order.size()); }
  kxUiLayout* FindChild(const char* name) const;
  kxUiLayout* FindChild(uint32_t key) const;
  // 1 when the item exists and was not made yet (it is made now).
  int32_t CreateItem(const char* name);
  int32_t CreateItem(uint32_t key);
  // 1 when the item exists (what it made is released).
  int32_t ReleaseItem(const char* name);
  int32_t ReleaseItem(uint32_t key);
  // Every item not made yet, in file order, then the nested layouts'.
  void CreateAll();
  // Every made item in file order, then every nested layout.
  void ReleaseAll();
  void ApplyAnimMode(const char* name);
  void ApplyAnimMode(kxUiLayoutItem* item);
  void ApplyAnimModes();
  // Every made animation from time 0, then its animation mode.
  void RestartAnimModes();

  // The elements' steps, the nested layouts', and the ticker lines of the
  // texts wider than their box. Nothing while inactive.
  void Ctrl();
  void Draw();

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

  // Building, as the layout reader does: the item enters items and order;
  // an element, nested layout or ticker line given to it is entered where
  // the layout keeps it.
  kxUiLayoutItem* AddItem(const char* name);
  void SetItemElement(kxUiLayoutItem* item, kxUiObject* element);
  kxUiLayout* AddNestedLayout(kxUiLayoutItem* item);
  void SetItemScroller(kxUiLayoutItem* item, kxUiScrollFont* scroller);

  kxUiObjectList elements;
  int32_t active = 1;
  zokxMap<uint32_t, kxUiLayoutItem*> items;
  zokxMap<uint32_t, kxUiLayout*> children;
  zokxVector<uint32_t> order;
  zokxString name;  // the name prefix of a nested layout
  kxUiLayoutItem* parentItem = nullptr;
  zokxVector<kxUiLayoutItem*> scrollItems;
  int32_t anmKind = 0;
  // The file and chunk this layout was read from.
  zokxString sourcePath, sourceChunk;
};
