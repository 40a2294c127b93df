#pragma once
// The game sound system as the shell's movie and speaking-line calls use it:
// the three music players, the main player's stop, the volume factor and the
// running flag, and the length of a text's voice cue. The sound front end
// installs its instance; while none is installed the calls find no sound.

#include <cstdint>

class kxSndSys {
 public:
  static constexpr int32_t kBgmPlayerCount = 3;

  virtual ~kxSndSys() = default;
  static kxSndSys* GetInstance();
  static void SetInstance(kxSndSys* instance);

  virtual bool IsBgmPlaying(int32_t player) const = 0;
  virtual void StopBgm(int32_t player) = 0;
  // Stops music player 0 and resets its slot to -1.
  virtual void StopMainBgm() = 0;
  virtual float GetVolumeFactor() const = 0;
  virtual int32_t GetRunningFlag() const = 0;
  // Length in milliseconds of the voice cue of a text's message record.
  virtual int32_t GetVoiceCueLength(const char* textId) const = 0;
};

// 0 without a sound system.
int32_t GetVoiceCueLength(const char* textId);
