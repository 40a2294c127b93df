#pragma once
// Base of every user-interface element. A new element enters the UI
// manager's list of its layer index; the manager's draw tasks draw every
// element whose owner requested a draw this frame, and owners run Ctrl.

#include <cstdint>

#include "cmntypeinfo.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxtgbindocument.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"

class zokxChunk;
class zokxChunkModel;
struct zokxChunkType;
class zokxTransformNode;
class kxUiAnm;
class kxUiClump;
class kxUiSprite;

class kxUiObject : public zokxStlAllocator {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  // Kind 2: an element that holds no user-interface file reference.
  static constexpr int32_t kKindNoFile = 2;

  // Empty names, no file reference, draw request 0, active and visible 1;
  // then enters the UI manager (when one exists) with its own heap pushed.
  explicit kxUiObject(int32_t kind = 0, int32_t layerIndex = 0);
  // Drops its file reference (kinds other than 2), leaves the UI
  // manager and frees its strings.
  ~kxUiObject() override;
  kxUiObject(const kxUiObject&) = delete;
  kxUiObject& operator=(const kxUiObject&) = delete;

  virtual zokxTransformNode* GetNode(const zokxChunkKey& key) {
    (void)key;
    return nullptr;
  }
  virtual zokxTransformNode* FindNode(const zokxChunkKey& key) {
    (void)key;
    return nullptr;
  }
  virtual void SetAlpha(float alpha) { (void)alpha; }
  virtual void SetPosition(float x, float y, float z) {
    (void)x;
    (void)y;
    (void)z;
  }
  virtual void SetMatrix(const zokxMatrix44& matrix) { (void)matrix; }
  virtual void SetOffset(const zokxVector3* offset) { (void)offset; }
  virtual void SetScale(float x, float y, float z) {
    (void)x;
    (void)y;
    (void)z;
  }
  virtual void ResetTransform() {}
  virtual void MarkDirty() {}
  // Extra scale applied on top of the element's own transform.
  virtual void SetPostScale(const zokxVector3& scale) { (void)scale; }
  virtual void GetVector(zokxVector3* out) {
    if (out) *out = zokxVector3(0, 0, 0);
  }
  virtual void ReleaseChild() {}
  virtual void Ctrl() = 0;
  virtual void Draw() = 0;
  virtual void AfterCtrl() {}

  // Ctrl while active.
  void CtrlIfActive();
  // Draw when a draw was requested and the element is visible; the request
  // is cleared either way.
  void DrawIfRequested();
  void RequestDraw() { drawRequested = 1; }
  // Shows (and runs) the element, or hides (and stops) it.
  void SetVisible(int32_t flag) {
    visible = flag;
    active = flag;
  }
  // AfterCtrl while active.
  void AfterCtrlIfActive() {
    if (active != 0) AfterCtrl();
  }

  int32_t GetKind() const { return kind; }
  int32_t GetLayerIndex() const { return layerIndex; }

  // Copies the node name and sets the node key from it (unset for null).
  void SetNodeName(const char* name);

  // The loaded document of a UI file in the resource manager's current
  // scope, or null; holds no reference.
  static zokxTgbinDocument* GetFile(const char* path);
  // The same, keeping one element reference on the file.
  static zokxTgbinDocument* AcquireFile(const char* path);
  // Tells, once a file and kind, that a loaded UI file lacks the part of
  // that kind a screen asks for: "data: <file>: no <kind> "<name>" in the
  // file; <result>". Nothing while the file is not loaded (yet).
  static void ReportMissingInFile(const char* path, const char* kind, const char* name, const char* result);
  // The chunk of that type and name key in the document; null when either
  // is missing.
  static zokxChunk* FindChunkInDocument(const zokxTgbinDocument* document, const zokxChunkKey* key,
                                        const zokxChunkType* type);
  // The chunk of a UI file, keeping a reference on the file while found;
  // null (and no reference) otherwise, and at once for an empty name.
  static zokxChunk* FindChunk(const char* path, const zokxChunkKey* key, const zokxChunkType* type);
  // 1 when the UI file has the chunk; holds no reference.
  static int32_t HasChunk(const char* path, const zokxChunkKey* key, const zokxChunkType* type);
  // Test tools: called for each element looked up by name (FindChunk, an
  // animation's ReplaceFile, a sprite's named texture) that its file does
  // not hold, with the file's path, the chunk type's name, the name looked
  // up and whether the file was loaded. Null (the default) records nothing.
  using LookupMissHook = void (*)(const char* path, const char* type, const char* name, int32_t fileLoaded);
  static void SetLookupMissHook(LookupMissHook hook);
  static void ReportLookupMiss(const char* path, const zokxChunkType* type, const zokxChunkKey* key,
                               int32_t fileLoaded);
  // matrix := matrix x diag(scale) when a scale is given; then its
  // translation moves by the offset when one is given.
  static void ApplyOffsetAndScale(zokxMatrix44* matrix, const zokxVector3* offset, const zokxVector3* scale);

  zokxString fileName;
  zokxString nodeName;
  // Set by a subclass whose load took an element reference on fileName in
  // the UI resource manager; the destructor drops it.
  uint32_t holdsFileReference = 0;
  // The name hash of nodeName in the form chunk look-ups take.
  zokxChunkKey nodeKey;
  int32_t kind;
  int32_t layerIndex;
  int32_t drawRequested = 0;
  int32_t active = 1;
  int32_t visible = 1;
};

// The size of a model chunk's box on screen: (|max x - min x|, |max y -
// min y|); (0, 0) for a null chunk or one without a box.
void kxUiGetModelSize(zokxVector2* out, const zokxChunkModel* model);

// An element's link to a node of another element, owned by the follower:
// each control step the follow function takes the node's world matrix (1
// when the follower changed) and, with opacity following on, the opacity
// function takes the node's effective opacity.
class kxUiNodeAttachment {
 public:
  using KindFunction = int32_t (*)(kxUiObject* element, const zokxMatrix44& matrix);
  using AlphaFunction = int32_t (*)(kxUiObject* element, float opacity);
  // One row of a follower's kind table: the kind's name and its function.
  struct Kind {
    const char* name;
    KindFunction function;
  };

  virtual ~kxUiNodeAttachment() = default;

  // Forgets follower, followed element, node and node name; the kind
  // function stays.
  void Reset();
  // Follows `name` of `parent` for `element`: the kind function becomes
  // that of the first row named `kindName` (no match keeps the one it had);
  // then the node is looked up.
  void Attach(kxUiObject* element, kxUiObject* parent, const char* name, const char* kindName, const Kind* kinds,
              uint32_t kindCount, int32_t opacityEnabled, AlphaFunction alpha);
  // The followed element's node of the node key; null without one.
  zokxTransformNode* FindNode();
  // Runs the kind function on the node's world matrix and, with opacity
  // following on, the alpha function on its effective opacity; 1 when
  // either changed the follower. Nothing without a node.
  int32_t Apply();

  kxUiObject* element = nullptr;
  kxUiObject* parent = nullptr;
  zokxString nodeName;
  zokxTransformNode* node = nullptr;
  int32_t (*follow)(kxUiObject* element, const zokxMatrix44& matrix) = nullptr;
  int32_t (*followOpacity)(kxUiObject* element, float opacity) = nullptr;
  int32_t opacityEnabled = 0;
  zokxChunkKey nodeKey;
};

// A node's opacity times the opacities of its parent chain.
float kxUiNodeOpacity(const zokxTransformNode* node);

// An owning list of elements, on the default heap.
class kxUiObjectList : public zokxStlAllocator {
 public:
  kxUiObjectList();
  // Deletes every element.
  ~kxUiObjectList() override;
  kxUiObjectList(const kxUiObjectList&) = delete;
  kxUiObjectList& operator=(const kxUiObjectList&) = delete;

  // Appends a non-null element.
  void Add(kxUiObject* element);
  // Unlinks the element's first occurrence and deletes it, listed or not.
  void Remove(kxUiObject* element);
  // Deletes every element and empties the list.
  void Clear();
  // The same without entering the heap scope (for destructors).
  void DeleteAll();
  // CtrlIfActive on every element, in list order.
  void CtrlAll();
  // Requests a draw of every element, in list order.
  void RequestDrawAll();
  // Unlinks the element's first occurrence without deleting it.
  void RemoveLink(kxUiObject* element);
  // Empties the list without deleting the elements.
  void ClearLinks();

  // Element makers: each constructs its element on `layer` inside the
  // list's heap, loads it from (file, node), appends it and returns it (also
  // when the load found nothing); null only when the allocation failed. A
  // sprite made without file and node is a plain untextured one.
  kxUiAnm* CreateAnm(const char* file, const char* node, int32_t layer);
  kxUiClump* CreateClump(const char* file, const char* node, int32_t layer);
  kxUiSprite* CreateSprite(const char* file, const char* node, int32_t layer);
  // The same, and when both an attach node and a parent element are given
  // the element follows that node of the parent in the follow mode.
  kxUiAnm* CreateAnmAttached(const char* file, const char* node, const char* attachNode, kxUiObject* parent,
                             const char* followMode, int32_t followOpacity = 0, int32_t layer = 5);
  kxUiClump* CreateClumpAttached(const char* file, const char* node, const char* attachNode, kxUiObject* parent,
                                 const char* followMode, int32_t followOpacity = 0, int32_t layer = 5);

  uint32_t GetCount() const { return static_cast<uint32_t>(elements_.size()); }
  bool Contains(const kxUiObject* element) const;
  const zokxList<kxUiObject*>& GetElements() const { return elements_; }

  // Lists of child screens (not owning): Ctrl and Draw of each screen, and
  // the removal that unlinks every occurrence and deletes the screen.
  template <class Screen>
  static void CtrlChildren(zokxList<Screen*>& screens) {
    for (Screen* screen : screens) screen->Ctrl();
  }
  template <class Screen>
  static void DrawChildren(zokxList<Screen*>& screens) {
    for (Screen* screen : screens) screen->Draw();
  }
  template <class Screen>
  static void DeleteChild(zokxList<Screen*>& screens, Screen* screen) {
    screens.remove(screen);
    // Children are made in an engine heap (kxNew), not by the C runtime.
    zokxDestroy(screen);
  }

 private:
  zokxList<kxUiObject*> elements_;
};

// Elements made outside any list; the caller owns them.
class kxUiObjectHelper {
 public:
  // A sprite on `layer` with the texture `name` of the loaded UI file
  // `file` (without both: an untextured sprite), made with new.
  static kxUiSprite* CreateSprite(const char* file, const char* name, int32_t layer);
  // The game's text element on `layer`, loaded from the font chunk `name`
  // of the UI font file `path`; returned also when the load failed (it then
  // draws nothing). The element class belongs to the game, which installs
  // its maker at start-up; null without one.
  using FontAppMaker = kxUiObject* (*)(const char* path, const char* name, int32_t layer);
  static kxUiObject* CreateFontApp(const char* path, const char* name, int32_t layer);
  static void SetFontAppMaker(FontAppMaker maker);
  static FontAppMaker GetFontAppMaker();
};
