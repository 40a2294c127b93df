#pragma once
// The stand-power fighter QAZ as a support character: its appeal (id 159)
// plays only while its side's support is called in, else it falls at once;
// its leave (id 160) jumps away while the support is called in or its
// leave was requested, and otherwise leaves through the Stand
// ("LeaveSpm": the leave pose until the Stand's animation ends).
//
// The side's support entry: "called in" is its sequence running
// (`kxSupportChara::IsActive`), "leave requested" its retire after a hit
// (`kxSupportChara::WasHit`).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

class kxSupportChara;

// The support entry of the performer's side, or null.
const kxSupportChara* kxQazSupportEntry(const kxPlayer* owner);
bool kxQazSupportCalledIn(const kxPlayer* owner);
bool kxQazSupportLeaveRequested(const kxPlayer* owner);

class kxPlAct_3_QAZ_SupportAppeal : public kxPlAct_SupportAppeal {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_3_QAZ_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};

class kxPlAct_3_QAZ_SupportLeave : public kxPlAct_SupportLeave {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr const char* kLeaveSpm = "LeaveSpm";

  kxPlAct_3_QAZ_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void OnEnterLeaveSpm(zokxString previousState);
  int32_t UpdateLeaveSpm(int32_t argument);

  // The Stand it leaves through, taken as "LeaveSpm" begins.
  kxPlayer* stand = nullptr;
};
