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

  kxUiLayout* layout;
  zokxString name;
  uint32_t nameKey;
  zokxString* fileEntry = nullptr;  // owned
  kxUiObject* element = nullptr;    // listed in layout->elements
  kxUiLayout* nested = nullptr;     // listed in layout->children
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
