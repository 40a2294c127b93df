#pragma once
// The mode style: fighters that switch between modes (0, 1 and 2) during a
// battle. What stands here so far is what the super-attack start reads of
// it: the mode state, and the two super flags a mode start sets. The
// style's modes, their movement sets and its actions are added to this
// class.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxPlayer_ModeStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_ModeStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_ModeStyle() = default;

  int32_t GetModeState() const { return m_modeState; }
  void SetModeState(int32_t mode) { m_modeState = mode; }
  // Both super flags set: a super attack started in a mode.
  void SetSuperFlags() { m_superFlags[0] = m_superFlags[1] = 1; }
  int32_t GetSuperFlag(int32_t index) const { return m_superFlags[index & 1]; }

 protected:
  int32_t m_modeState = 0;
  int32_t m_superFlags[2] = {0, 0};
};
