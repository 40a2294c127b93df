#pragma once
// The cutscene's sound track: sound effects, music commands and spoken
// lines at demo frames, and 16 positional channels that play a sound on
// their own schedule, at a character track's character when they name one.
// A key acts in the first run whose current frame is past its time (a key
// at 10 acts at 11); every key already due acts in the same run.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

struct kxDemoSoundKey {
  int32_t time = 0;
  int32_t soundId = -1;
  zokxString label;  // text id of a spoken line
  int32_t command = 0;
};

struct kxDemoSoundChannel {
  zokxString charaName;  // empty: not positional
  int32_t soundId = -1;  // -1: free
  int32_t counter = 0;
  zokxVector<int32_t> schedule;  // offsets from the channel's first update
};

class kxDemoSoundState : public kxDemoTrackBase {
 public:
  enum Row : int32_t { kInit = 0, kPlaySe, kPlayBgm, kStopBgm, kPlayVoice, kRowCount };
  static constexpr int32_t kChannelCount = 16;

  kxDemoSoundState();
  ~kxDemoSoundState() override;

  // The next key made current and acted on at once; past the last key the
  // track rests in "INIT".
  void NextKey();
  void AddSoundKey(const kxDemoSoundKey& key) { keys.push_back(key); }
  // Fills the first free channel; -1 when all are busy, else its index.
  int32_t AddChannel(const char* charaName, int32_t soundId, const zokxVector<int32_t>& schedule);

  static kxDemoTrackKind& GetKind();

  int32_t keyTime = 0;
  int32_t keySoundId = -1;
  int32_t keyIndex = 0;
  zokxString keyLabel;
  zokxVector<kxDemoSoundKey> keys;
  kxDemoSoundChannel channels[kChannelCount];
  // Script keys already turned into sound keys.
  int32_t convertedKeys = 0;

 protected:
  void EndStep() override { UpdateChannels(); }

 private:
  static const State kStates[kRowCount];
  static void UpdatePlaySe(kxStateTableTask* self);
  static void UpdatePlayBgm(kxStateTableTask* self);
  static void UpdateStopBgm(kxStateTableTask* self);
  static void UpdatePlayVoice(kxStateTableTask* self);
  bool Due() const { return currentFrame > keyTime; }
  void UpdateChannels();
};
