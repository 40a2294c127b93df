#pragma once
// The cutscene's screen-filter track: an animated filter laid over the
// picture (a story-board animation of a loaded document, stepped every run
// and drawn in the UI pass while its drawing is on, its particles shown and
// hidden with it) and noise filter 0 of screen 0. At most one filter
// exists; it lives until the track goes.

#include <cstdint>

#include "demo/effect/kxdemoparamtrack.h"
#include "std/zokxstring.h"

class kxAdvBaseAnm;

struct kxDemoScreenFilterKey {
  virtual ~kxDemoScreenFilterKey() = default;
  int32_t startFrame = 0;
  int32_t endFrame = 0;
  // The filter animation: the loaded document and its Anm chunk (the key
  // owns the texts).
  zokxString path;
  zokxString name;
  int32_t display = 0;
  // 0xRRGGBBAA.
  uint32_t noiseColor = 0;
  int32_t row = 0;
};

class kxDemoScreenFilterState : public kxDemoParamTrack<kxDemoScreenFilterKey> {
 public:
  enum Row : int32_t { kInit = 0, kCreate, kSetDisp, kInitNoize, kRowCount };
  // The noise colour "INIT_NOIZE" starts from.
  static constexpr float kNoiseStartAlpha = 0.1f;
  static constexpr float kFilterDepth = 100.0f;

  kxDemoScreenFilterState();
  ~kxDemoScreenFilterState() override;
  static kxDemoTrackKind& GetKind();

  void DeleteFilter();
  // The filter's draw (the UI pass's task).
  void Draw();
  kxAdvBaseAnm* GetFilter() const { return filter; }

  kxAdvBaseAnm* filter = nullptr;

 protected:
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  static void EnterCreate(kxStateTableTask* self);
  static void EnterSetDisp(kxStateTableTask* self);
  static void UpdateNext(kxStateTableTask* self);
  static void EnterInitNoize(kxStateTableTask* self);
  static void UpdateInitNoize(kxStateTableTask* self);
};
