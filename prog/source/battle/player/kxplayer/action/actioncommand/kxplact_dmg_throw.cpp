#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Throw, "kxPlAct_Dmg_Throw", kxPlAct_Damage);

namespace {

constexpr int32_t kEscapeEffect = 21;
constexpr int32_t kEscapeSound = 4291;
constexpr int32_t kReleaseEvent = 15;

// The escape presses of the newest history entry when it began `age` logic
// frames ago (0: this frame): each attack button counts once, the throw
// button twice. An entry that began earlier is an old press still held.
int32_t CountEscapePresses(const kxPlayerInput& input, int32_t age) {
  if (input.GetEntry(0).frames != age) return 0;
  int32_t count = 0;
  for (int32_t kind : {5, 6, 7})
    if (input.TestButtonAt(kind, 0, false)) ++count;
  if (input.TestButtonAt(11, 0, false)) count += 2;
  return count;
}

// A throw-button press the history holds no entry for (the history was
// emptied under it) counts while it is the pad's press of this very frame:
// it has been held for less than one duel frame.
bool IsUnrecordedThrowPress(const kxPlayerInput& input) {
  const uint32_t throwBits = input.GetButtonMask(11);
  return input.GetEntry(0).frames < 0 && throwBits != 0 && (input.m_pressed & throwBits) != 0;
}

}  // namespace

kxPlAct_Dmg_Throw::kxPlAct_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

bool kxPlAct_Dmg_Throw::CanCancelInto(int32_t requestedId) { return requestedId != kPlActDmgThrow; }
bool kxPlAct_Dmg_Throw::CanStart(int32_t currentId) { return currentId != kPlActDmgThrow; }

int32_t kxPlAct_Dmg_Throw::GetEscapeFrames() const {
  if (owner == nullptr || owner->GetDamage() == nullptr || !owner->IsThrowEscapeAllowed()) return 0;
  const int32_t frames = owner->GetDamage()->GetCurrentDamageRow().reactionFrames;
  return frames > 0 ? frames : 0;
}

void kxPlAct_Dmg_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->OnThrownBegin();
  owner->OnReactionAnmSetup(owner->GetCurrentAnmId());
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(0);
  owner->StopCoordEffect();
  owner->reactionWords.held = 1;
  PlayHitEffect();
  owner->ClearVelocity();
  BeginHold(HitHas(46) ? 1 : 0);
  work1 = 1;
  work0 = GetEscapeFrames() - 1;
  work2 = kPlActThrowDefence;
  owner->reactionWords.escapeWindow = work0 >= 0 ? 1 : 0;
}

bool kxPlAct_Dmg_Throw::CtrlInput() {
  if (owner == nullptr || work0 < 0) return true;
  bool escaped = false;
  kxPlayer* thrower = owner->holder != nullptr ? owner->holder : owner->GetLinkedPlayer();
  if (thrower != nullptr && thrower->GetActionManager().GetCurrentId() == kPlActThrow && IsEscapeInput(work1 != 0)) {
    EndHold();
    manager->RequestAction(work2, 0);
    thrower->ChangeAction(kPlActThrowCancel, 0);
    // Between the two fighters, lifted by half of each one's height.
    const zokxVector3& a = owner->GetPositionRef();
    const zokxVector3& b = thrower->GetPositionRef();
    const zokxVector3 at((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f,
                         (a.z + b.z) * 0.5f + (owner->GetBodyHeight() + thrower->GetBodyHeight()) * 0.5f);
    owner->GetEffects()->PlayAt(kEscapeEffect, nullptr, at, 0, -1);
    owner->PlaySoundAt(kEscapeSound, &at);
    owner->OnThrowEscape();
    escaped = true;
  }
  --work0;
  if (work0 == 0) {
    owner->reactionWords.escapeWindow = 0;
    if (!escaped) owner->OnThrowContinue();
  }
  work1 = 0;
  return true;
}

bool kxPlAct_Dmg_Throw::IsEscapeInput(bool firstFrame) {
  if (owner == nullptr) return false;
  if (owner->reactionWords.stance != 0) return true;
  // The computer escapes when its guard decision chose to counter throws.
  if (kxCpuSequencer* cpu = GetOwnerCpu()) return cpu->IsThrowCounterDecided() != 0;
  const kxPlayerInput& input = owner->GetInput();
  if (IsUnrecordedThrowPress(input)) return true;
  int32_t count = CountEscapePresses(input, 0);
  // On the window's first frame a press of the frame before still counts
  // while its history entry is the current one.
  if (firstFrame && count == 0) count = CountEscapePresses(input, 1);
  return count >= 2;
}

// The catch's hit stop freezes the input step, and a fighter that acts
// runs its action's step instead: the window also counts on those frames,
// so a window still open after the hit stop can be used. An escape it
// accepts takes effect in the same step, as from the input step.
bool kxPlAct_Dmg_Throw::Ctrl() {
  if (owner == nullptr || manager == nullptr || work0 < 0) return true;
  CtrlInput();
  if (manager->IsPendingValid() != 0 && manager->GetPending().id == work2) manager->ApplyRequest();
  return true;
}

void kxPlAct_Dmg_Throw::End(int32_t nextId, kxPlayerActionCommand* next) {
  PlaceAfterHold(nextId, true);
  EndHold();
  kxPlayer* thrower = owner != nullptr ? owner->holder : nullptr;
  if (owner != nullptr) owner->holder = nullptr;
  if (thrower != nullptr) thrower->GetActionManager().NotifyMotionEvent(kReleaseEvent, 0);
  StopHitEffect();
  kxPlAct_Damage::End(nextId, next);
  if (owner == nullptr) return;
  owner->OnThrownEnd();
  if (nextId < kPlActDeadDuel || nextId > kPlActDeadDuelDownLand) owner->reactionWords.throwDirection = 0;
  owner->reactionWords.escapeWindow = 0;
  work1 = 0;
}
