// The base of every engine object (buses, groups, players, the listener,
// voices, banks and the configuration objects): name, id, the links of its
// object list, the reference and pending-command counts, the parameter
// block, and the seven virtual operations every class shares.
//
// Threads: objects are made on the client thread and updated by the output
// thread, which is also the only one that destroys them. A field that the
// output thread writes and a client-side handle query reads (finished,
// ended, paused, the play position) is held in a zoscRelaxed: the client may
// see a value one period old, never a torn one.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/zoscfourcc.h"
#include "core/zoscresult.h"

// A value one thread writes and another reads without ordering anything else.
template <typename T>
class zoscRelaxed {
 public:
  constexpr zoscRelaxed(T value = T{}) : value_(value) {}
  zoscRelaxed(const zoscRelaxed&) = delete;
  zoscRelaxed& operator=(const zoscRelaxed&) = delete;
  T Get() const { return value_.load(std::memory_order_relaxed); }
  void Set(T value) { value_.store(value, std::memory_order_relaxed); }
  operator T() const { return Get(); }
  zoscRelaxed& operator=(T value) {
    Set(value);
    return *this;
  }

 private:
  std::atomic<T> value_;
};

class zoscObject {
 public:
  // Names compare in at most this many characters.
  static constexpr int kNameLength = 31;

  zoscObject() = default;
  zoscObject(const zoscObject&) = delete;
  zoscObject& operator=(const zoscObject&) = delete;
  // Frees the owned block. The engine frees the object's own memory.
  virtual ~zoscObject();

  // Per-period work on the output thread.
  virtual zoscResult Update();
  // Asks the object to end by itself.
  virtual void Release();
  // True once the object may be unlinked and destroyed.
  virtual bool IsFinished() const;
  // Executes one command; the base knows "sipb", "sipu", "sipf", "upin",
  // "rvin" and "lnko" and answers 0x80000008 to any other code.
  virtual zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize);
  virtual zoscResult GetInfo(void* out);
  virtual bool HasChanged() const;

  // Status the handle queries read; the voice, bank and group classes
  // answer them, every other object keeps these answers.
  virtual bool HasEnded() const;
  virtual bool IsPaused() const;
  virtual bool IsPlaying() const;
  virtual zoscResult GetPositionMs(uint32_t* out);

  // Takes name, id and parameter block from a descriptor. Writes of the base
  // commands stay inside the block's size.
  void Bind(const char* name, int32_t id, void* parameters, uint32_t parametersSize);
  const char* Name() const { return name_; }
  int32_t Id() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  void* Parameters() const { return parameters_; }
  void SetOwnedBlock(void* block) { ownedBlock_ = block; }
  bool IsDirty() const { return dirty_; }
  void SetDirty(bool dirty) { dirty_ = dirty; }
  // Name comparison over the significant characters.
  bool HasName(const char* name) const;

  // Reference and pending-command counts; both threads change them.
  uint32_t References() const { return references_.load(std::memory_order_acquire); }
  void AddReference() { references_.fetch_add(1, std::memory_order_acq_rel); }
  void DropReference() { references_.fetch_sub(1, std::memory_order_acq_rel); }
  uint32_t PendingCommands() const { return pending_.load(std::memory_order_acquire); }
  void AddPending() { pending_.fetch_add(1, std::memory_order_acq_rel); }
  void DropPending() { pending_.fetch_sub(1, std::memory_order_acq_rel); }

  // List links. An append fills the object first and publishes it with one
  // store at the tail, so a walker sees the list with or without it.
  zoscObject* Next() const { return next_.load(std::memory_order_acquire); }
  zoscObject* FirstChild() const { return firstChild_.load(std::memory_order_acquire); }
  zoscObject* Owner() const { return owner_; }
  void AppendChild(zoscObject* child);
  // Takes the object out of its owner's children and clears its links.
  void Unlink();

 private:
  const char* name_ = "(null)";
  int32_t id_ = -1;
  std::atomic<zoscObject*> next_{nullptr};
  std::atomic<zoscObject*> previous_{nullptr};
  std::atomic<zoscObject*> firstChild_{nullptr};
  std::atomic<zoscObject*> lastChild_{nullptr};
  zoscObject* owner_ = nullptr;
  std::atomic<uint32_t> references_{0};
  std::atomic<uint32_t> pending_{0};
  void* parameters_ = nullptr;
  uint32_t parametersSize_ = 0;
  void* ownedBlock_ = nullptr;
  bool dirty_ = false;
};

// Destroys an object made in engine memory and frees the memory.
void zoscDestroyObject(zoscObject* object);
