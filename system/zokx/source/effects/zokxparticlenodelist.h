#pragma once
// Every object of the particle system (the root manager, roots, emitters,
// particles, position sources, resources, force fields) is a node in a
// list. A node has a state, the id its list gave it and its sibling links; a
// list owns its children, issues their ids, updates them every frame, draws
// them (itself and through the particle draw workers) and deletes them,
// at once or, in deferred mode, two sweeps after they ended so that draw
// jobs still in flight never meet a deleted node.

#include <atomic>
#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"

class zokxParticleNode;

// The particle system's mode: deferred (the default) draws the jobs posted
// during one frame on the workers during the next one and keeps ended nodes
// for two more sweeps; immediate draws them at once and deletes ended nodes
// at the next sweep. The root manager switches it.
bool zokxParticleIsDeferred();
void zokxParticleSetDeferred(bool on);

// A typed query: the node of the class the kind names stores itself in the
// record and answers with the store's result.
class zokxParticleQuery {
 public:
  enum Kind : int32_t {
    kNone = 0,
    kPosition = 1,
    kResource = 3,
    kForceField = 4,
    kParticle = 5,
    kEmitter = 6,
  };
  explicit zokxParticleQuery(int32_t queryKind) : kind(queryKind) {}

  const int32_t kind;
  zokxParticleNode* node = nullptr;
};

// Emitters picking an emission position: a null node is refused.
class zokxParticlePositionQuery : public zokxParticleQuery {
 public:
  zokxParticlePositionQuery() : zokxParticleQuery(kPosition) {}
  int32_t Store(zokxParticleNode* found);
};

// Emitters picking a resource.
class zokxParticleResourceQuery : public zokxParticleQuery {
 public:
  zokxParticleResourceQuery() : zokxParticleQuery(kResource) {}
  int32_t Store(zokxParticleNode* found);
};

// The force-field caches collecting fields: a null node is refused. A field
// may instead hand over a callback.
class zokxParticleForceFieldQuery : public zokxParticleQuery {
 public:
  using Callback = void (*)(void* context);
  zokxParticleForceFieldQuery() : zokxParticleQuery(kForceField) {}
  int32_t Store(zokxParticleNode* found);
  int32_t StoreCallback(Callback fn, void* context);

  Callback callback = nullptr;
  void* callbackContext = nullptr;
};

// Roots visiting their emitters.
class zokxParticleEmitterQuery : public zokxParticleQuery {
 public:
  zokxParticleEmitterQuery() : zokxParticleQuery(kEmitter) {}
  int32_t Store(zokxParticleNode* found);
};

class zokxParticleNodeList;

class zokxParticleNode : public zokxStlAllocator {
 public:
  enum State : int32_t {
    kNew = 0,
    kAttached = 1,
    kRunning = 2,
    kEnding = 3,
    kDying = 4,  // deferred removal: deleted when the countdown reaches 0
  };

  zokxParticleNode() = default;
  ~zokxParticleNode() override = default;
  zokxParticleNode(const zokxParticleNode&) = delete;
  zokxParticleNode& operator=(const zokxParticleNode&) = delete;

  // A record of kind 0 matches nothing and answers 1; any other goes to
  // Answer.
  virtual int32_t Query(zokxParticleQuery& query) { return query.kind != zokxParticleQuery::kNone ? Answer(query) : 1; }
  // A class that matches the kind stores itself through the record.
  virtual int32_t Answer(zokxParticleQuery& query);
  // The list has linked the node after `anchor`.
  virtual int32_t Attach(zokxParticleNode* anchor);
  // Per-frame update; 0 asks the list to end the node.
  virtual int32_t Ctrl(zokxParticleNode* argument);
  virtual int32_t DrawRange(int32_t start, int32_t count);
  virtual int32_t Draw();
  virtual void End();
  virtual void Kill() {}
  virtual void Stop() {}
  virtual int32_t GetId() const { return id; }
  virtual int32_t IsExcluded() const { return 0; }
  // False when the node has no position (or direction).
  virtual bool GetPosition(zokxVector3& out) const;
  virtual bool GetDirection(zokxVector3& out) const;
  // Number of particles the node stands for.
  virtual uint32_t Count() const { return 1; }

  zokxParticleNode* GetNext() const { return next; }
  zokxParticleNode* GetPrevious() const { return previous; }
  zokxParticleNodeList* GetParent() const { return parent; }
  int32_t GetState() const { return state.load(std::memory_order_relaxed); }
  void SetState(int32_t s) { state.store(s, std::memory_order_relaxed); }

  // Read by the draw workers while the main thread changes them.
  std::atomic<int32_t> state{kNew};
  uint32_t countdown = 0;  // sweeps left in state 4
  int32_t id = 0;
  zokxParticleNode* previous = nullptr;
  zokxParticleNode* next = nullptr;
  zokxParticleNodeList* parent = nullptr;
  // Set while the node's owner is being killed; such a node is no longer
  // drawn in deferred mode.
  std::atomic<int32_t> ending{0};
};

class zokxParticleNodeList : public zokxParticleNode {
 public:
  zokxParticleNodeList();
  // Deletes the children; draw jobs over the list are dropped or waited for.
  ~zokxParticleNodeList() override;

  int32_t Ctrl(zokxParticleNode* argument) override;
  int32_t Draw() override;
  int32_t DrawRange(int32_t start, int32_t count) override;
  uint32_t Count() const override { return CountParticles(); }

  // Appends the child and gives it the next id (1, 2, 3, ..., never reused;
  // also written to `outId` when given). 0 for a null child.
  virtual int32_t AddChild(zokxParticleNode* child, int32_t* outId = nullptr);
  // Ends, unlinks and deletes the child. A draw job running over this list,
  // the child or a list beneath it is waited for first, and queued jobs over
  // the child or beneath it are dropped; a node is therefore never removed
  // from inside its own update or draw.
  virtual void RemoveChild(zokxParticleNode* child);
  virtual void RemoveAll();
  virtual void KillAll();
  virtual void Sweep();
  virtual void SweepDeferred();
  // Run by a draw worker after each job over this list.
  virtual int32_t AfterJob() { return 1; }

  int32_t AddChildQuiet(zokxParticleNode* child) { return AddChild(child, nullptr); }
  // Unlinks without deleting; the child's id and links become 0.
  void Detach(zokxParticleNode* child);
  uint32_t CountParticles() const;
  zokxParticleNode* FindById(int32_t childId) const;

  zokxParticleNode* GetFirst() const { return first_; }
  zokxParticleNode* GetTail() const { return tail_; }
  int32_t GetChildCount() const { return childCount_; }
  // The last id given to a child. Kept apart from the list's own id, so a
  // list's id stays the one its own list gave it.
  int32_t GetLastChildId() const { return lastId_; }
  zokxCriticalSection& GetLock() { return lock_; }

 protected:
  // Draws every child on the calling thread (the skip rule of the mode).
  void DrawChildren();
  // Whether a child is left out of drawing in the current mode.
  static bool SkipsDrawing(const zokxParticleNode* child, bool deferred);

 private:
  void Unlink(zokxParticleNode* child);

  // The first child; its previous link points at the list. (The list's own
  // sibling links belong to the list it is a child of.)
  zokxParticleNode* first_ = nullptr;
  zokxParticleNode* tail_ = nullptr;
  int32_t childCount_ = 0;
  int32_t lastId_ = 0;
  zokxCriticalSection lock_;
};
