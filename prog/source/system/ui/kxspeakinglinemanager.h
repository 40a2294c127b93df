#pragma once
// The speaking-line manager as the shell's speaking-line calls use it: play
// one line (subtitle and voice), stop it, and its idle flag. The game UI
// installs its instance; while none is installed every call does nothing.

#include <cstdint>

class kxSpeakingLineManager {
 public:
  virtual ~kxSpeakingLineManager() = default;
  static kxSpeakingLineManager* GetInstance();
  static void SetInstance(kxSpeakingLineManager* instance);

  // kind 0 subtitle and voice, 1 voice only, 2 subtitle only. Returns 0 when
  // the line is refused (unknown text id).
  virtual int32_t Play(const char* textId, int32_t style, int32_t playerPlusOne, int32_t kind, float displayTime,
                       float x, float y, int32_t extra) = 0;
  // Deletes the subtitle, stops the line's voices and becomes idle.
  virtual void StopLine() = 0;
  virtual bool IsIdle() const = 0;
};
