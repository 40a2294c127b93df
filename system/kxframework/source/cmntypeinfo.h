// Class registry: one static type-information node per class that must be
// identified at run time. Nodes link themselves into one list during static
// initialisation; IsKindOf walks an object's parent chain comparing nodes.
#pragma once

class kxTypeInfo {
 public:
  virtual ~kxTypeInfo();
  // No class is ever created through its node; the concrete node answers null.
  virtual void* Create() const = 0;

  kxTypeInfo* next = nullptr;
  const char* name = nullptr;
  kxTypeInfo* parent = nullptr;
};

// The one concrete node class every registered class uses.
class kxTypeInfoNode final : public kxTypeInfo {
 public:
  // Registers the node; parent is the address of the parent's node (null for
  // a root), valid whether or not the parent has been registered yet.
  kxTypeInfoNode(const char* className, kxTypeInfo* parentNode);
  ~kxTypeInfoNode() override;
  void* Create() const override { return nullptr; }
};

// Links node at the head of the registration list and returns it.
kxTypeInfo* RegisterTypeInfo(kxTypeInfo* node, const char* name, kxTypeInfo* parent);
// Head of the registration list (the most recently registered node).
kxTypeInfo* GetTypeInfoList();

// Folds the registration list into the name map (heap 1).
void BuildTypeInfoMap();
// Node registered under name, null when none; valid only while the map exists.
// An unknown name leaves an entry with a null node in the map.
kxTypeInfo* FindTypeInfo(const char* name);
// Frees the name map; nothing when there is none.
void ReleaseTypeInfoMap();
// Number of entries in the name map (0 without a map).
unsigned GetTypeInfoMapSize();

// Safe down-cast: object as T* when T's node is on object's parent chain.
template <class T, class U>
T* IsKindOf(U* object) {
  if (object == nullptr) return nullptr;
  const kxTypeInfo* target = &T::s_typeInfo;
  for (const kxTypeInfo* node = object->GetTypeInfo(); node != nullptr; node = node->parent) {
    if (node == target) return static_cast<T*>(object);
  }
  return nullptr;
}

// Inside a class of the registry: its static node and the override of the
// tree's GetTypeInfo operation.
#define KX_DECLARE_TYPEINFO()       \
 public:                            \
  static kxTypeInfoNode s_typeInfo; \
  kxTypeInfo* GetTypeInfo() const override { return &s_typeInfo; }

// For the root class of a tree: declares GetTypeInfo as a new virtual.
#define KX_DECLARE_ROOT_TYPEINFO()  \
 public:                            \
  static kxTypeInfoNode s_typeInfo; \
  virtual kxTypeInfo* GetTypeInfo() const { return &s_typeInfo; }

#define KX_IMPLEMENT_TYPEINFO(cls, name, parentCls) kxTypeInfoNode cls::s_typeInfo(name, &parentCls::s_typeInfo)

#define KX_IMPLEMENT_ROOT_TYPEINFO(cls, name) kxTypeInfoNode cls::s_typeInfo(name, nullptr)
