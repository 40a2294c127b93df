#pragma once
// What the Stand-style actions share: the fighter typed as its style, the
// Stand's re-facing and idle mirroring, and the two small steps several
// actions use at their start and in their frame step.

#include <cstdint>

class kxPlayer;
class kxPlayerActionManager;
class kxPlayer_StandStyle;
class kxCharacter_Stand;

// The fighter as a Stand-style fighter (null for any other).
kxPlayer_StandStyle* kxStandStyleOf(kxPlayer* owner);
// The style's Stand (null without one).
kxCharacter_Stand* kxStandOf(const kxPlayer_StandStyle* style);
// The Stand turns along the duel axis by its own facing and settles there.
void kxRefaceStand(kxCharacter_Stand* stand);
// The Stand plays `anmId` (its Stand-on variant while the Stand is out,
// when it has that) if it has the animation; otherwise it keeps what it
// plays.
void kxMirrorStandIdle(const kxPlayer_StandStyle* style, kxCharacter_Stand* stand, int32_t anmId);
// The id the Stand mirrors for `anmId`: the Stand-on variant when the Stand
// has it, else the plain id.
int32_t kxStandIdleAnm(const kxPlayer_StandStyle* style, const kxCharacter_Stand* stand, int32_t anmId);
// The command list of the fighter's current animation (1 without a model).
void kxReloadCommandListForAnimation(kxPlayer* owner, kxPlayerActionManager* manager);
// A combo the enemy keeps running (hits held back) breaks: counted on the
// fighter's combo and on the enemy's damage record. The quick companion
// calls do this at their start.
void kxBreakEnemyHeldCombo(kxPlayer* owner);
// At the end of the fighter's animation the neutral (or the fall) is
// requested; always true.
bool kxRequestNeutralOnAnimationEnd(kxPlayer* owner, kxPlayerActionManager* manager);
