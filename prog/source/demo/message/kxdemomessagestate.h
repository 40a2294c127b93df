#pragma once
// The cutscene's message track: spoken lines (subtitle and voice) at demo
// frames, closed after a number of frames or on a decide press, message
// windows in the middle of the screen with a key-help bar, and the voice
// cue of a message without its text. A window stays up through the keys
// that follow until another window key replaces it, a message of another
// kind is shown or the track goes.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxUiKeyHelpApp;
class kxUiWindowApp;

// Three blocks of four words; the first word of the third block is the
// message kind (0, 1 spoken lines; 4, 5 windows; 8, 9 no text).
struct kxDemoMessageParams {
  int32_t words[3][4] = {};
  int32_t Kind() const { return words[2][0]; }
};

struct kxDemoMessageKey {
  int32_t startFrame = 0;
  int32_t duration = 0;
  zokxString textId;
  int32_t row = 0;
  kxDemoMessageParams params;
  zokxString replaceId;
};

class kxDemoMessageState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kCreateAuto,
    kCreateManual,
    kDeleteAuto,
    kDeleteManual,
    kPlayVoice,
    kRowCount,
  };

  kxDemoMessageState();
  ~kxDemoMessageState() override;

  void NextKey();
  void AddMessageKey(const kxDemoMessageKey& key) { keys.push_back(key); }
  void ShowMessage(const kxDemoMessageParams& parameters);
  // The time wait's questions: a message is complete once no spoken line
  // plays; skipping it stops the line.
  int32_t IsMessageEnd() const;
  void SkipMessage();

  kxUiWindowApp* GetWindow() const { return window; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp; }

  static kxDemoTrackKind& GetKind();

  int32_t startFrame = 0;
  int32_t duration = 0;
  zokxString textId;
  zokxString replaceId;
  int32_t nextKeyIndex = 0;
  int32_t messageKind = -1;
  kxDemoMessageParams params;
  kxUiWindowApp* window = nullptr;
  kxUiKeyHelpApp* keyHelp = nullptr;
  zokxVector<kxDemoMessageKey> keys;
  int32_t convertedKeys = 0;

 protected:
  void EndStep() override;

 private:
  static const State kStates[kRowCount];
  bool Due() const { return currentFrame >= startFrame; }
  void ShowWindow();
  static void Draw(kxStateTableTask* self);
  static void UpdateCreateAuto(kxStateTableTask* self);
  static void UpdateCreateManual(kxStateTableTask* self);
  static void UpdateDeleteAuto(kxStateTableTask* self);
  static void UpdateDeleteManual(kxStateTableTask* self);
  static void UpdatePlayVoice(kxStateTableTask* self);
};
