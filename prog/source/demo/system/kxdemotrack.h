#pragma once
// The base of every cutscene track, the key records the cutscene scripts
// write, and the registry of track kinds through which the script host
// creates tracks and hands them keys and row requests.
//
// A track is a state-table task with a current frame (the demo clock
// truncated, written before each run), a hold flag, the name key it was
// created under, and its keys in start-frame order. A key is a table of
// named fields (numbers, texts, points) and the row it requests; the key
// owns copies of its texts.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

// One record of a record field: two texts and an optional number
// ({file, chunk, parameter}, {path, name}).
struct kxDemoKeyRecord {
  zokxString first;
  zokxString second;
  double number = 0.0;
};

struct kxDemoKeyField {
  // kRecords: a list {{text, text[, number]}, ...}; kRecord: one such record;
  // kVector: a list of as many numbers as the kind's field says (2 to 4:
  // {near, far}, {r, g, b, a}), kept in `vector` (the rest 0).
  enum Type : int32_t { kNumber = 0, kText = 1, kPoint = 2, kRecords = 3, kRecord = 4, kVector = 5 };
  const char* name = nullptr;  // the kind's field name (static text)
  int32_t type = kNumber;
  double number = 0.0;
  zokxString text;
  zokxVector3 point{0.0f, 0.0f, 0.0f};
  zokxVector<kxDemoKeyRecord> records;
  float vector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class kxDemoScriptKey : public zokxStlAllocator {
 public:
  ~kxDemoScriptKey() override = default;
  // The field of that name, or null.
  const kxDemoKeyField* Find(const char* name) const;
  double GetNumber(const char* name, double fallback = 0.0) const;
  const char* GetText(const char* name) const;  // "" when absent

  int32_t frame = 0;  // start frame in demo frames
  int32_t row = 0;    // index of the requested row in the kind's table
  zokxVector<kxDemoKeyField> fields;
};

class kxDemoTrackBase : public kxStateTableTask {
 public:
  static constexpr int32_t kMaxKeys = 1024;

  kxDemoTrackBase(const State* table, int32_t stateCount);
  ~kxDemoTrackBase() override;

  // Appends a key (taking it); false, and the key deleted, when the track
  // already holds kMaxKeys.
  bool AddKey(kxDemoScriptKey* key);
  // The next key, when there is one: made current, the index advanced and
  // its row requested. False past the last key.
  bool NextKey();
  // The next key made current and the index advanced, without a row
  // request (a row that takes the keys following its own). False past the
  // last key.
  bool TakeNextKey();
  // The next key is due at the current frame.
  bool IsNextKeyDue() const;
  // After a run of a track without a next-key operation of its own: once
  // the current key is done (keyDone) or the track is back in row 0, the
  // next due key is taken and its row requested (it acts on the next run).
  void AdvanceFinishedKey();

  int32_t GetKeyCount() const { return static_cast<int32_t>(keys_.size()); }
  const kxDemoScriptKey* GetKey(int32_t index) const { return keys_[static_cast<size_t>(index)]; }
  const kxDemoScriptKey* GetCurrentKey() const { return currentKey_; }
  int32_t GetKeyIndex() const { return keyIndex_; }
  // Where a camera cast aims: false for a track without a character; else
  // true, with its character's coordinate "t0" ((0, 0, 0) when the character
  // has none) in `out`.
  virtual bool GetCastPoint(zokxVector3* /*out*/) const { return false; }
  // A key taken by NextKey, before its row is requested (tracks that copy
  // the key's fields into their own do it here).
  virtual void OnKeyTaken(const kxDemoScriptKey& /*key*/) {}
  // Where a positional sound of the track plays: false for a track without
  // a character; else true, with its character's position in `out`.
  virtual bool GetCharacterPosition(zokxVector3* /*out*/) const { return false; }
  // Whether the track holds a scene effect (the scene-effect curve track
  // answers; false for the others).
  virtual bool HoldsSceneEffect() const { return false; }

  int32_t currentFrame = 0;
  int32_t holdFlag = 0;
  uint32_t nameKey = 0;
  int32_t keyDone = 0;
  int32_t handOver = 0;

 private:
  zokxVector<kxDemoScriptKey*> keys_;
  const kxDemoScriptKey* currentKey_ = nullptr;
  int32_t keyIndex_ = 0;
};

// The lists of the demo state a list kind's tracks go to.
enum kxDemoTrackList : int32_t {
  kDemoListChara = 0,
  kDemoListAnm = 1,
  kDemoListUi1 = 2,
  kDemoListUi2 = 3,
  kDemoListSprite = 4,
  kDemoListText = 5,
  kDemoListCount = 6,
  kDemoListNone = -1,  // a single track of the demo state
};

// One kind of track as the scripts name it (its class name). A list kind
// makes any number of named tracks; a single kind fills one member of the
// demo state, made when the demo's tracks are created.
class kxDemoTrackKind {
 public:
  struct Field {
    const char* name;
    int32_t type;  // kxDemoKeyField::Type
    // For kRecords: the most records the field takes (0: any number); for
    // kVector: how many numbers it takes (2 to 4).
    int32_t maxCount = 0;
  };

  virtual ~kxDemoTrackKind() = default;
  virtual const char* GetName() const = 0;
  // kxDemoTrackList of the tracks, or kDemoListNone with GetSingleSlot.
  virtual int32_t GetList() const = 0;
  virtual int32_t GetSingleSlot() const { return -1; }
  // Whether the kind fills single slot `slot` (its one slot unless it has
  // several instances).
  virtual bool FillsSingleSlot(int32_t slot) const { return GetSingleSlot() == slot; }
  // A single kind with several instances names them ("1", "2", ...): the
  // slot of the instance of that name, -1 for none. A kind of one instance
  // takes no name (nil names GetSingleSlot's instance).
  virtual int32_t GetInstanceSlot(const char* /*name*/) const { return -1; }
  virtual bool HasInstances() const { return false; }
  // The row names of the kind's state table, in table order.
  virtual const char* const* GetRows(int32_t* count) const = 0;
  // The key and request fields the scripts may set ("frame" and "row" are
  // always accepted on keys).
  virtual const Field* GetFields(int32_t* count) const = 0;
  virtual kxDemoTrackBase* Create(const char* name) = 0;
  // The start call of the kind (nothing by default).
  virtual void Start(kxDemoTrackBase* /*track*/) {}
  // An immediate row request with its fields (by default the row alone).
  virtual void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& /*fields*/) {
    track->RequestState(row);
  }

  // Index of the row of that name, -1 when the kind has none.
  int32_t FindRow(const char* name) const;
  // The field of that name, or null.
  const Field* FindField(const char* name) const;
};

// The registered kinds, by name. Registering a kind whose name is taken
// replaces it; Unregister removes one (tests restore what they install).
void kxDemoRegisterTrackKind(kxDemoTrackKind* kind);
void kxDemoUnregisterTrackKind(kxDemoTrackKind* kind);
kxDemoTrackKind* kxDemoFindTrackKind(const char* name);
// The kind filling single slot `slot`, or null.
kxDemoTrackKind* kxDemoFindSingleKind(int32_t slot);
