#pragma once
// The render layer tree: the node base every layer and layer list derives
// from, the layer with its per-frame list of draw nodes, the ordered layer
// list and the layer manager's root list ("Manager"), which holds every layer
// and list that belongs to no other list so that one clear reaches the whole
// tree.

#include <cstdint>

#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"

class zokxLayer;
class zokxView;
struct zokxMatrix44;
struct zokxVector3;

enum zokxLayerType : int32_t {
  zokxLayerTypePass = 1,   // draws without a draw list
  zokxLayerTypeLayer = 2,  // zokxLayer
  zokxLayerTypeList = 3,   // zokxLayerList
};

class zokxLayerBase {
 public:
  static constexpr uint8_t kSwitchedOff = 1;  // bit of `flags`

  // Copies at most 15 characters of the name; flags, sort key and id 0,
  // thread flag 1. The node is not registered anywhere here.
  zokxLayerBase(const char* name, int32_t type);
  virtual ~zokxLayerBase();
  zokxLayerBase(const zokxLayerBase&) = delete;
  zokxLayerBase& operator=(const zokxLayerBase&) = delete;

  virtual void Draw() {}
  // Per-frame reset.
  virtual void Clear() {}

  const char* GetName() const { return name; }

  char name[16];
  int32_t type;
  uint8_t flags = 0;
  uint8_t spare[2] = {0, 0};
  int16_t sortKey = 0;
  int32_t threadFlag = 1;  // not 0: the draw list may go to the layer workers
  uint8_t id = 0;          // the id under which a layer set addresses it
};

// One queued draw of a layer. Nodes come from a per-frame buffer and are
// never destroyed one by one.
class zokxDrawNode {
 public:
  virtual ~zokxDrawNode() = default;
  virtual void Draw(zokxLayer* layer) = 0;

  zokxDrawNode* next = nullptr;
  float depth = 0.0f;
  // The drawn part that queued it (renderbridge/zorxdrawnparts.h; 0: none).
  uint32_t tag = 0;
};

// Draws the node with its part's tag current on the calling thread.
void zokxDrawTaggedNode(zokxDrawNode* node, zokxLayer* layer);

// Ordered child layers: ascending sort key, a new child after equal keys.
// Every list operation holds the process-wide layer-list lock.
class zokxLayerList : public zokxLayerBase, public zokxStlAllocator {
 public:
  // Joins the root list (when a layer manager exists).
  explicit zokxLayerList(const char* name);
  // Leaves the root list.
  ~zokxLayerList() override;

  void Draw() override;
  void Clear() override;
  virtual void OnChildAdded() {}
  virtual void OnChildRemoved() {}

  // A layer inserted into a list other than the root leaves the root first.
  void Insert(zokxLayerBase* layer);
  // Unlinks the layer; a list other than the root hands it back to the root
  // (also when it was not found here).
  void Remove(zokxLayerBase* layer);
  // First child of type 2 named exactly `name`.
  zokxLayer* FindLayer(const char* name);
  zokxLayerBase* GetChild(uint32_t index);
  uint32_t GetCount();

 protected:
  // Takes `layer` out of the children (if it is one) under the list lock.
  void Erase(zokxLayerBase* layer);

  zokxList<zokxLayerBase*> children_;
  uint32_t count_ = 0;
};

class zokxLayerManager : public zokxLayerList {
 public:
  // Creates the lock and the root list; nothing when it exists.
  static void Create();
  // Deletes the root list; its layers belong to their owners.
  static void Destroy();
  static zokxLayerManager* Get();

  // The root draws nothing; its Clear clears every child.
  void Draw() override {}

  // Takes a layer out of the root list without handing it anywhere (its
  // destruction).
  void Detach(zokxLayerBase* layer);

  // Starts the "LAYER_SUB_THREAD" workers that share the drawing of layers
  // whose thread flag is set, and stops and joins them.
  static void StartSubThreads(uint32_t count);
  static void StopSubThreads();

  // The lock under which draw nodes are appended to any layer.
  void LockNodes();
  void UnlockNodes();

 protected:
  zokxLayerManager();

 public:
  ~zokxLayerManager() override;
};

// What the frame drew into its scene since the scene target was cleared:
// the frame start resets the count (saying whether the clear left the scene
// black), every layer that draws nodes counts one. A pass over the scene
// whose result on a black, untouched scene is that scene (the outline, the
// motion blur, glare and depth of field) records nothing then.
void zokxResetSceneDraws(bool clearedBlack);
void zokxCountSceneDraw();
uint32_t zokxGetSceneDrawCount();
// Cleared black and nothing drawn into it since.
bool zokxIsSceneUntouched();

// A layer with a per-frame list of draw nodes, drawn with its screen's view.
class zokxLayer : public zokxLayerBase {
 public:
  // Joins the root list (when a layer manager exists).
  zokxLayer(const char* name, zokxView* view);
  // Leaves the root list.
  ~zokxLayer() override;

  // BeginPass, DrawNodes, EndPass; nothing without nodes.
  void Draw() override;
  // Count 0, list empty.
  void Clear() override;

  // Appends under the root list's node lock; safe from any thread. The node
  // goes before every node added by AddLateNode.
  void AddNode(zokxDrawNode* node);
  // Appends after every other node, under the same lock: the nodes that
  // blend over what the layer's other nodes drew (models faded out or in).
  // DrawNodes draws them once all the others are drawn.
  void AddLateNode(zokxDrawNode* node);
  // The form models and model batches use: the same append (the world
  // matrix and position are not kept; nothing sorts by them).
  void AddNodeAt(zokxDrawNode* node, const zokxMatrix44* world, const zokxVector3* position);
  bool HasNodes() const { return head_ != nullptr; }
  uint32_t GetNodeCount() const { return count_; }
  zokxDrawNode* GetFirstNode() const { return head_; }

  // Makes the scene copy target hold the scene's depth while the target has
  // readers (a resolve of the depth plane while multisampling, else a
  // full-screen copy), binds the
  // scene target when the frame draws into one, applies the view when there
  // is one and begins a draw sequence.
  void BeginPass();
  // Starts the next draw sequence and binds the default target again when
  // the frame draws into a scene target; while multisampling, a layer that
  // drew nodes resolves the scene into the resolved scene target.
  void EndPass();
  // Draws every node between a push and a pop of the matrix stack: in list
  // order on the calling thread, or shared with the layer workers when they
  // run and the layer being drawn has its thread flag set. The late nodes
  // are drawn only after all the others are.
  void DrawNodes();

  zokxView* GetView() const { return view_; }
  void SetView(zokxView* view) { view_ = view; }

  // Not 0: the transparent pass copies the scene's mask plane into a scratch
  // target its nodes can sample (the interface's model layers).
  int32_t sceneCopySwitch = 0;
  // Not 0: an opaque pass marks the stencil where its nodes draw (the 3D
  // screen's character layer), so that later passes can test against it.
  int32_t stencilMarkSwitch = 0;

 private:
  zokxView* view_;
  uint32_t count_ = 0;
  zokxDrawNode* head_ = nullptr;
  zokxDrawNode** tail_ = &head_;
  // Where the next node of AddNode goes: the link before the first late node.
  zokxDrawNode** earlyEnd_ = &head_;
};

// Pass node of kind "PE_PRE_DRAW": draws without a node list.
class zokxLayerPostEffectPreDraw : public zokxLayerBase {
 public:
  explicit zokxLayerPostEffectPreDraw(const char* name);
  ~zokxLayerPostEffectPreDraw() override;
  // Asks the post-effect manager for its instance; its pre-draw step draws
  // nothing.
  void Draw() override;
};

// Whether the layer currently drawn by a list may hand its nodes to the
// layer workers (the drawing list sets it from each child's thread flag).
bool zokxGetLayerThreadSwitch();
