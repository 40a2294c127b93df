#pragma once
// The effect controller of a character: plays engine effects by name on the
// character (at a position, on a model coordinate following it or not, with
// an explicit orientation, or as a sub-effect of a loaded effect file),
// stops them, moves, orients, scales and recolours them by name, and shows,
// hides, pauses and resumes them singly, by named group or all at once.
//
// Play requests wait until the controller's per-frame update starts them,
// so a request made during a step starts with that frame's model
// coordinates. An effect's key is the CRC-32 of its name; one name may run
// several effects at once.

#include <cstdint>
#include <map>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCharacterBase;
class kxGameObjDraw;
class zokxTransformNode;

// What a play operation asks for; copied whole (texts included) into the
// controller's record.
struct kxEffectRequest {
  int32_t effectId = 0;
  char coordName[32] = {};
  char positionCoordName[32] = {};
  // Put before the coordinate name to look up a model part.
  char prefix[32] = {};
  int32_t hasPosition = 0;
  zokxVector3 position{0.0f, 0.0f, 0.0f};
  // Added to the position.
  int32_t hasOffset = 0;
  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  // Angles about z, y and x in 16-bit units (65536 a turn).
  int32_t hasRotation = 0;
  int32_t rotation[3] = {};
  int32_t hasExtra = 0;
  zokxVector3 extra{0.0f, 0.0f, 0.0f};
  int32_t hasMatrix = 0;
  zokxMatrix44 matrix;
  // 1: the effect follows the coordinate it is placed on.
  int32_t follow = 0;
  // 0: the coordinate name is a model part's, 1: a coordinate's.
  int32_t coordSearch = 0;
  int32_t suffix = 0;
  int32_t randomRotation = 0;
  // A request with either name plays a sub-effect: the effect chunk of that
  // name in that loaded file.
  zokxString subEffectFile;
  zokxString subEffectChunk;
  int32_t hasScale = 0;
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  int32_t hasValue = 0;
  float value = 0.0f;
  // Colour pattern of the effect's models, when given.
  int32_t patternGiven = 0;
  int32_t pattern = -1;

  void SetCoord(const char* name);
  void SetPositionCoord(const char* name);
  void SetPrefix(const char* text);
  void SetPosition(const zokxVector3& p) {
    position = p;
    hasPosition = 1;
  }
  void SetOffset(const zokxVector3& o) {
    offset = o;
    hasOffset = 1;
  }
  void SetRotation(int32_t z, int32_t y, int32_t x) {
    rotation[0] = z, rotation[1] = y, rotation[2] = x;
    hasRotation = 1;
  }
  void SetExtra(const zokxVector3& v) {
    extra = v;
    hasExtra = 1;
  }
  void SetMatrix(const zokxMatrix44& m) {
    matrix = m;
    hasMatrix = 1;
  }
  void SetScale(const zokxVector3& v) {
    scale = v;
    hasScale = 1;
  }
  void SetValue(float v) {
    value = v;
    hasValue = 1;
  }
  // -1: none.
  void SetPattern(int32_t index) {
    pattern = index;
    patternGiven = index >= 0 ? 1 : 0;
  }
  void SetSubEffect(const char* file, const char* chunk);
  bool IsSubEffect() const { return !subEffectFile.empty() || !subEffectChunk.empty(); }
};

// One entry of a group play list: an effect of the group and its coordinate.
struct kxEffectGroupEntry {
  int32_t effectId = 0;
  const char* name = nullptr;
  const char* coordName = nullptr;
};

class kxCharacterEffect {
 public:
  kxCharacterEffect() = default;
  // Forgets every record without stopping the engine effects; an owner that
  // needs them gone calls StopAll first.
  virtual ~kxCharacterEffect() = default;
  kxCharacterEffect(const kxCharacterEffect&) = delete;
  kxCharacterEffect& operator=(const kxCharacterEffect&) = delete;

  // Every operation does nothing (answers -1 or false) until bound.
  void Bind(kxCharacterBase* owner, kxGameObjDraw* model);
  void SetModel(kxGameObjDraw* model) { model_ = model; }
  bool IsBound() const { return enabled_ != 0; }
  // Purges ended effects, then starts every pending one.
  void Update();

  // ---- Play operations: the effect key of the queued play; -1 when
  // refused or not bound. A null name gets a generated one (eight hex
  // digits of the owner's next random number below 65536). `pattern` -1:
  // no colour pattern.
  int32_t Play(int32_t effectId, const char* name, const kxEffectRequest& request);
  int32_t PlayRequest(int32_t effectId, const char* name, const kxEffectRequest& request);
  int32_t PlayAt(int32_t effectId, const char* name, const zokxVector3& position, int32_t randomRotation,
                 int32_t pattern);
  // On the coordinate (a coordinate with `coordSearch` 1, else a model part
  // looked up with `suffix`; `prefix` put before the name), following it
  // (PlayOnCoord) or fixed where it is when the effect starts.
  int32_t PlayOnCoord(int32_t effectId, const char* name, const char* coordName, const char* positionCoordName,
                      int32_t coordSearch, int32_t suffix, const char* prefix, int32_t pattern);
  int32_t PlayOnCoordFixed(int32_t effectId, const char* name, const char* coordName, const char* positionCoordName,
                           int32_t coordSearch, int32_t suffix, const char* prefix, int32_t pattern);
  int32_t PlayOnCoordFixedValue(int32_t effectId, const char* name, const char* coordName,
                                const char* positionCoordName, int32_t coordSearch, int32_t suffix, const char* prefix,
                                int32_t pattern, float value);
  // On "trall" with the optional offset, rotation (z, y, x) and position.
  int32_t PlayOnTrall(int32_t effectId, const char* name, const zokxVector3* offset, const int32_t* rotation,
                      const zokxVector3* position, int32_t pattern);
  // Oriented by a matrix: y the negated forward (unit y without one), x =
  // y × up normalised, z the up as given, at the position.
  int32_t PlayDirected(int32_t effectId, const char* name, const zokxVector3& position, const zokxVector3& up,
                       const zokxVector3* forward, int32_t pattern);
  // At the coordinate's position now plus the offset; -1 when the
  // coordinate is missing.
  int32_t PlayOnCoordWithOffset(int32_t effectId, const char* name, const char* coordName, int32_t coordSearch,
                                const zokxVector3* extra, const zokxVector3& offset, int32_t pattern);
  // translation × the coordinate's world matrix × rotation about y by the
  // yaw vector's y × scale, each factor only when given.
  int32_t PlayAligned(int32_t effectId, const char* name, const char* coordName, int32_t coordSearch,
                      const zokxVector3* translation, const zokxVector3* yaw, const zokxVector3* scale,
                      int32_t pattern);

  // ---- Groups: named lists of effect keys with a visible and a running word.
  bool AddGroup(const char* groupName);
  bool AddToGroup(const char* effectName, const char* groupName);
  // Stores the words and applies them to the members that follow a
  // coordinate; fixed members are left alone (they take the words when
  // they start).
  void SetGroupFlags(const char* groupName, int32_t visible, int32_t running);
  void ShowGroup(const char* groupName) { SetGroupFlags(groupName, 1, 1); }
  // The group's stored visible word (false for an unknown group).
  bool IsGroupVisible(const char* groupName) const;
  void HideGroup(const char* groupName) { SetGroupFlags(groupName, 0, 0); }
  // Stops the members that follow a coordinate; fixed members go on.
  void StopGroup(const char* groupName, int32_t fadeFrames);
  // When the effect is a member: the group stopped with a fade of 15 and
  // the effect played.
  void ReplaceGroup(const char* groupName, const char* effectName, int32_t effectId, const kxEffectRequest& request);
  // The group stopped with a fade of 15, then every listed member played on
  // its coordinate (a model part, or a coordinate for the second form).
  void PlayGroupList(const char* groupName, const kxEffectGroupEntry* entries, int32_t count);
  void PlayGroupListCoord(const char* groupName, const kxEffectGroupEntry* entries, int32_t count);
  void SetGroupScale(const char* groupName, const zokxVector3& scale);

  // ---- Single effects.
  // Fade <= 0 stops at once; the model forgets the handle. False for -1 or
  // when not bound.
  bool Stop(int32_t handle, int32_t fadeFrames);
  // Stops every active effect of the key and drops its pending requests.
  void StopByKey(int32_t key, int32_t fadeFrames);
  void StopByName(const char* name, int32_t fadeFrames);
  // Every effect of every group and every active effect.
  void StopAll(int32_t fadeFrames);
  int32_t FindHandle(const char* name) const;
  // True while the engine effect lives or a request of the name waits.
  bool IsPlaying(const char* name) const;
  // Drops the first pending request of the name.
  void CancelPending(const char* name);
  // Hands a value request to the name's effect; 0 when it has no handle.
  int32_t ApplyRequest(const char* name, int32_t kind, int32_t parameter, float factor, int32_t value);

  // Setters by name: a pending request of the name takes the value (and
  // keeps it when it starts); otherwise the running effect of the name.
  void SetPosition(const char* name, const zokxVector3& v);
  void SetOffset(const char* name, const zokxVector3& v);
  void SetExtraVector(const char* name, const zokxVector3& v);
  void SetMatrix(const char* name, const zokxMatrix44& m);
  void SetScale(const char* name, const zokxVector3& v);

  // The effect's own words; the shorthands keep the other word as the
  // engine reports it.
  void SetFlags(const char* name, int32_t visible, int32_t running);
  void Show(const char* name);
  void Hide(const char* name);
  void Pause(const char* name);
  void Resume(const char* name);
  void HideAll();
  void ShowAll();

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

  // The engine's hidden and paused states of a started record from its own
  // words, the groups that list it and the character-wide words.
  void ApplyWords(const Record& record) const;
  void Start(Record& record);
  // A coordinate by name, as the request asks for it; null (with the
  // diagnostic) when missing.
  zokxTransformNode* ResolveCoord(const char* name, const kxEffectRequest& request, const char* what) const;
  zokxTransformNode* FindCoordBy(const char* name, int32_t coordSearch) const;
  bool IsMember(const Group& group, int32_t key) const;
  bool FollowsCoord(int32_t key) const;

  int32_t enabled_ = 0;
  kxCharacterBase* owner_ = nullptr;
  kxGameObjDraw* model_ = nullptr;
  zokxMap<zokxString, Group> groups_;
  RecordMap active_;
  RecordMap pending_;
  int32_t visibleAll_ = 1;
  int32_t runningAll_ = 1;
};
