#pragma once
// What the second horseback fighter's actions share: the fighter typed from
// the owner, its companion, and the small steps that call the companion
// back, hide it for a move it has no animation of, show it again and turn
// it with its owner.

#include <cstdint>

class kxPlayer;
class kxPlayer_P_PPP;
class kxStand_V_VVV;

// The owner as the fighter 102 (null for any other).
kxPlayer_P_PPP* kxPppOf(kxPlayer* owner);
// The fighter's companion (null without one).
kxStand_V_VVV* kxPppCompanionOf(const kxPlayer_P_PPP* ppp);
// Neither condition 31 nor the snails condition (52) holds the fighter.
bool kxPppMayCallCompanion(const kxPlayer_P_PPP* ppp);
// The companion appears and is summoned with its effect, unless a
// condition holds the fighter.
void kxPppSummonBack(kxPlayer_P_PPP* ppp);
// While the fighter keeps its companion out and the companion lacks
// `anmId` (not 0), the companion goes in with its effect; `*hidden` is set
// then.
void kxPppHideIfUnanimated(kxPlayer_P_PPP* ppp, int32_t anmId, int32_t* hidden);
// The companion hidden by the step above comes out again (with its effect,
// without its in-animation); `*hidden` is cleared.
void kxPppShowAgain(kxPlayer_P_PPP* ppp, int32_t* hidden);
// The companion takes the fighter's facing along the duel axis, turns at
// once and is posed without blending.
void kxPppTurnWithFighter(kxPlayer_P_PPP* ppp);
// The companion turns along the duel axis by its own facing and is posed
// without blending.
void kxPppRefaceCompanion(kxPlayer_P_PPP* ppp);
// `anmId` through the fighter's substitution when the companion has the
// substitute, else `anmId` itself.
int32_t kxPppCompanionAnm(const kxPlayer_P_PPP* ppp, int32_t anmId);
