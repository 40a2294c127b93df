#pragma once
// The cutscene's movie track: starts, pauses, resumes and stops a movie
// ("data/movie/" + name + ".usm") on the game's movie control at demo
// frames, and keeps the movie updated and drawn while the cutscene runs. A
// key acts in the first run whose frame has reached its start frame; every
// key already due acts in the same run. Destroying the track stops the
// movie.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxDemoMovieKey : public zokxStlAllocator {
 public:
  ~kxDemoMovieKey() override = default;
  int32_t startFrame = 0;
  int32_t unused[2] = {0, 0};
  zokxString name;  // file name without folder and extension
  int32_t pauseValue = 0;
  int32_t row = 0;
};

class kxDemoMovieState : public kxDemoTrackBase {
 public:
  enum Row : int32_t { kWait = 0, kCreate, kDelete, kPlay, kStop, kPause, kRowCount };

  kxDemoMovieState();
  ~kxDemoMovieState() override;

  void NextKey();
  // Appends a key (taken; null entries stall the track where they stand).
  void AddMovieKey(kxDemoMovieKey* key) { keys.push_back(key); }

  static kxDemoTrackKind& GetKind();

  int32_t nextKeyIndex = 0;
  kxDemoMovieKey key;
  zokxVector<kxDemoMovieKey*> keys;
  int32_t convertedKeys = 0;

 protected:
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  bool Due() const { return currentFrame >= key.startFrame; }
  static void Draw(kxStateTableTask* self);
  static void UpdateCreate(kxStateTableTask* self);
  static void UpdateDelete(kxStateTableTask* self);
  static void UpdatePlay(kxStateTableTask* self);
  static void UpdateStop(kxStateTableTask* self);
  static void UpdatePause(kxStateTableTask* self);
};
