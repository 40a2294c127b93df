#pragma once
// The JUQ shot steered by the direction input (kind "3juq_spm02"): while
// the style button is held, each change of the direction code turns the
// projectile up, down or sideways, as many times as the move allows
// ("moveCountDefault", "moveCountPowerUp" with the power-up; class-wide,
// the last data read sets them for every instance). A computer-driven
// fighter steers on a fixed schedule instead: at the move's frames 8, 16
// and 24 it turns the shot toward the opponent (up or down when the
// opponent stands higher or lower than the shot, sideways when it stands
// off the shot's line), and lets go after the third turn.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlayer_3_JUQ;

class kxPlAct_3_JUQ_SPM02 : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kNeutralCode = 16;
  static constexpr uint32_t kHashA = 0x82F9B86Fu, kHashB = 0x3DF0DBEAu;

  kxPlAct_3_JUQ_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  // One direction code of the steering: a change spends a move and turns
  // the steering vector; true when it spent one.
  bool Steer(int32_t code);
  // The computer's schedule: the move frames of its three turns.
  static constexpr int32_t kCpuSteps = 3;
  static constexpr int32_t kCpuStepFrames[kCpuSteps] = {8, 16, 24};
  // Less than this apart counts as level (vertical) or on the line
  // (sideways).
  static constexpr float kCpuAimSlack = 20.0f;
  // The direction code that points from a shot at a target, as the
  // fighter facing `facing` would enter it.
  static int32_t AimCode(const zokxVector3& shot, const zokxVector3& target, int32_t facing);

  static float moveRate;
  static int32_t moveCountDefault;
  static int32_t moveCountPowerUp;

  kxPlayer_3_JUQ* juq;
  int32_t released = 0;
  int32_t facingSide = 0;
  int32_t previousCode = kNeutralCode;
  zokxVector3 steering{0.0f, 0.0f, 0.0f};
  float speed = 0.0f;
  int32_t movesLeft = 0;
  // The computer's next turn of its schedule, the code it steers with
  // (neutral until its first turn) and the frames the move has run.
  int32_t cpuStep = 0;
  int32_t cpuCode = kNeutralCode;
  int32_t frames = 0;
  int32_t projectileId = -1;
};
