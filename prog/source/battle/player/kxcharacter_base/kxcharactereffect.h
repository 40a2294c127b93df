#pragma once
// The effect controller of a character: plays engine effects by name on the
// character (at a position or on a model coordinate, following it or not),
// stops them, and shows, hides and stops them by named group. Play requests
// wait until the controller's per-frame update starts them, so a request
// made during a step starts with that frame's model coordinates.
//
// This is the part of the controller the fighter's damage looks use: named
// effects, groups, visibility and stops. A character without a model places
// a coordinate effect at the request's position.

#include <cstdint>
#include <map>

#include "math/zokxvector.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCharacterBase;
class kxGameObjDraw;

// What a play operation asks for; copied into the controller's record.
struct kxEffectRequest {
  int32_t effectId = 0;
  char coordName[32] = {};
  char positionCoordName[32] = {};
  int32_t hasPosition = 0;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  // Added to the position.
  int32_t hasOffset = 0;
  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  // 1: the effect follows the coordinate it is placed on.
  int32_t follow = 0;
  int32_t randomRotation = 0;
  // Colour pattern of the effect's models; -1 none.
  int32_t pattern = -1;

  void SetCoord(const char* name);
  void SetPositionCoord(const char* name);
  void SetPosition(const zokxVector3& p) {
    position = p;
    hasPosition = 1;
  }
  void SetOffset(const zokxVector3& o) {
    offset = o;
    hasOffset = 1;
  }
};

class kxCharacterEffect {
 public:
  kxCharacterEffect() = default;
  // Forgets every record without stopping the engine effects.
  virtual ~kxCharacterEffect() = default;
  kxCharacterEffect(const kxCharacterEffect&) = delete;
  kxCharacterEffect& operator=(const kxCharacterEffect&) = delete;

  // Every operation does nothing (answers -1 or false) until bound.
  void Bind(kxCharacterBase* owner, kxGameObjDraw* model);
  bool IsBound() const { return enabled_ != 0; }
  // Purges ended effects, then starts every pending one.
  void Update();

  // The effect key of the queued play (the CRC-32 of the name); -1 when
  // refused or not bound. A request needs a name here.
  int32_t Play(int32_t effectId, const char* name, const kxEffectRequest& request);
  int32_t PlayRequest(int32_t effectId, const char* name, const kxEffectRequest& request);
  int32_t PlayAt(int32_t effectId, const char* name, const zokxVector3& position, int32_t randomRotation,
                 int32_t pattern);
  // On the coordinate, following it (PlayOnCoord) or fixed where it is when
  // the effect starts (PlayOnCoordFixed).
  int32_t PlayOnCoord(int32_t effectId, const char* name, const char* coordName, const char* positionCoordName,
                      int32_t pattern);
  int32_t PlayOnCoordFixed(int32_t effectId, const char* name, const char* coordName, const char* positionCoordName,
                           int32_t pattern);

  // Groups: named lists of effect keys with a visible and a running word.
  bool AddGroup(const char* groupName);
  bool AddToGroup(const char* effectName, const char* groupName);
  void SetGroupFlags(const char* groupName, int32_t visible, int32_t running);
  void ShowGroup(const char* groupName) { SetGroupFlags(groupName, 1, 1); }
  void HideGroup(const char* groupName) { SetGroupFlags(groupName, 0, 0); }
  // Stops the members that follow a coordinate; fixed members go on.
  void StopGroup(const char* groupName, int32_t fadeFrames);

  bool Stop(int32_t handle, int32_t fadeFrames);
  // Stops every active effect of the key and drops its pending requests.
  void StopByKey(int32_t key, int32_t fadeFrames);
  void StopByName(const char* name, int32_t fadeFrames);
  int32_t FindHandle(const char* name) const;
  // True while the engine effect lives or a request of the name waits.
  bool IsPlaying(const char* name) const;

  static int32_t KeyOf(const char* name);

 private:
  struct Record {
    int32_t key = -1;
    int32_t handle = -1;
    zokxString name;
    int32_t started = 0;
    int32_t visible = 1;
    int32_t running = 1;
    kxEffectRequest request;
  };
  struct Group {
    zokxVector<int32_t> keys;
    int32_t visible = 1;
    int32_t running = 1;
  };
  using RecordMap =
      std::multimap<int32_t, Record, std::less<int32_t>, zokxStdAllocator<std::pair<const int32_t, Record>>>;

  void ApplyGroupWords(const Record& record) const;

  int32_t enabled_ = 0;
  kxCharacterBase* owner_ = nullptr;
  kxGameObjDraw* model_ = nullptr;
  zokxMap<zokxString, Group> groups_;
  RecordMap active_;
  RecordMap pending_;
  int32_t visibleAll_ = 1;
  int32_t runningAll_ = 1;
};
