#pragma once
// The shared shape of the cutscene's screen-parameter tracks: a list of
// owned keys (each starting with its start frame and ending with its row),
// the copy of the key last taken, and the taking of keys that runs the
// table again at once, so that every key whose start frame has passed acts
// in the frame it is reached, in list order. Past the last key a track
// requests its exhausted row.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "math/zokxcolor.h"
#include "memory/zokxmemory.h"
#include "std/zokxvector.h"

template <class Key>
class kxDemoParamTrack : public kxDemoTrackBase {
 public:
  kxDemoParamTrack(const State* table, int32_t stateCount, int32_t exhaustedRow)
      : kxDemoTrackBase(table, stateCount), exhaustedRow_(exhaustedRow) {}
  ~kxDemoParamTrack() override { ClearKeys(); }

  void NextKey() {
    if (keyIndex >= static_cast<int32_t>(keys.size())) {
      RequestState(exhaustedRow_);
      return;
    }
    const Key* next = keys[static_cast<size_t>(keyIndex)];
    if (next == nullptr) return;  // a null entry stalls the track
    key = *next;
    OnKeyTaken();
    RequestState(key.row);
    ++keyIndex;
    RunStates();
  }
  void AddParamKey(const Key& k) { keys.push_back(ZOKX_NEW Key(k)); }
  void ClearKeys() {
    for (Key* k : keys) zokxDestroy(k);
    keys.clear();
  }
  bool Due() const { return currentFrame >= key.startFrame; }
  // The keyed fade's factor: 1 without an end frame, 0 when the end is the
  // start, else the part of the way from start to end (clamped on request).
  float KeyT(bool clamp) const {
    if (key.endFrame <= 0) return 1.0f;
    if (key.endFrame == key.startFrame) return 0.0f;
    float t = static_cast<float>(currentFrame - key.startFrame) / static_cast<float>(key.endFrame - key.startFrame);
    if (clamp) t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t;
  }
  // The immediate fade's factor over `duration` runs of the row.
  float StateT(int32_t duration) const {
    return duration <= 0 ? 1.0f : static_cast<float>(GetFramesInState()) / static_cast<float>(duration);
  }
  // The enter step's wait for the start frame: re-enters the row until the
  // frame has come; true once it has.
  bool WaitStart() {
    if (Due()) return true;
    RequestState(GetState());
    return false;
  }

  int32_t keyIndex = 0;
  Key key{};
  zokxVector<Key*> keys;
  int32_t convertedKeys = 0;

 protected:
  // After a key is copied into `key`, before its row runs.
  virtual void OnKeyTaken() {}

 private:
  int32_t exhaustedRow_;
};

// A key's colour: its "color" field's x, y, z (black without one) and its
// "alpha" (1 without one).
inline zokxColor kxDemoKeyColor(const kxDemoScriptKey& key) {
  zokxColor c(0.0f, 0.0f, 0.0f, static_cast<float>(key.GetNumber("alpha", 1.0)));
  if (const kxDemoKeyField* f = key.Find("color")) {
    c.r = f->point.x;
    c.g = f->point.y;
    c.b = f->point.z;
  }
  return c;
}
inline float kxDemoLerp(float a, float b, float t) { return a + (b - a) * t; }
inline float kxDemoClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
