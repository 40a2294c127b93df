#include "cmntypeinfo.h"

#include "kxkernelmemory.h"

namespace {

// Zero-initialised before any dynamic initialiser runs, so registration order
// between translation units does not matter.
kxTypeInfo* g_typeInfoHead = nullptr;

using kxTypeInfoMap = zokxMap<zokxString, kxTypeInfo*>;
kxTypeInfoMap* g_typeInfoMap = nullptr;

constexpr int kTypeInfoHeapId = 1;

}  // namespace

kxTypeInfo::~kxTypeInfo() = default;

kxTypeInfoNode::kxTypeInfoNode(const char* className, kxTypeInfo* parentNode) {
  RegisterTypeInfo(this, className, parentNode);
}

// Nodes are never unlinked: the list stays complete until the process ends.
kxTypeInfoNode::~kxTypeInfoNode() = default;

kxTypeInfo* RegisterTypeInfo(kxTypeInfo* node, const char* name, kxTypeInfo* parent) {
  node->next = nullptr;
  node->name = name;
  node->parent = parent;
  node->next = g_typeInfoHead;
  g_typeInfoHead = node;
  return node;
}

kxTypeInfo* GetTypeInfoList() { return g_typeInfoHead; }

void BuildTypeInfoMap() {
  PushHeapId(kTypeInfoHeapId);
  if (g_typeInfoMap == nullptr) g_typeInfoMap = kxNew<kxTypeInfoMap>();
  // The list runs from the last registration to the first; later visits
  // overwrite, so a name registered twice maps to the first registration.
  for (kxTypeInfo* node = g_typeInfoHead; node != nullptr; node = node->next) {
    zokxString key(node->name != nullptr ? node->name : "");
    (*g_typeInfoMap)[key] = node;
  }
  PopHeapId();
}

kxTypeInfo* FindTypeInfo(const char* name) {
  if (g_typeInfoMap == nullptr) return nullptr;
  PushHeapId(kTypeInfoHeapId);
  kxTypeInfo* node = (*g_typeInfoMap)[zokxString(name != nullptr ? name : "")];
  PopHeapId();
  return node;
}

void ReleaseTypeInfoMap() {
  if (g_typeInfoMap == nullptr) return;
  PushHeapId(kTypeInfoHeapId);
  g_typeInfoMap->clear();
  kxDelete(g_typeInfoMap);
  g_typeInfoMap = nullptr;
  PopHeapId();
}

unsigned GetTypeInfoMapSize() { return g_typeInfoMap != nullptr ? static_cast<unsigned>(g_typeInfoMap->size()) : 0u; }
