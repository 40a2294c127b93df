#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_throw.h"

#include <initializer_list>

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_Throw, "kxPlAct_5_JOQ_Throw", kxPlAct_Throw);

namespace {

constexpr int32_t kJoqThrowStyleButton = 9;
// Gauge changes of moves and decorators.
constexpr int32_t kJoqThrowSpendKind = 6;
// The request kind of a follow-up.
constexpr int32_t kJoqFollowUpRequest = 14;

// Numeric-keypad key k as its bit.
constexpr uint32_t JoqKey(int32_t k) { return 1u << (k - 1); }

float JoqThrowConstant(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

}  // namespace

kxPlAct_5_JOQ_Throw::kxPlAct_5_JOQ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw(owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {
  struct Entry {
    int32_t actionId;
    std::initializer_list<int32_t> keys;
    int32_t window;
  };
  const Entry entries[kFollowUps] = {{94, {5, 4, 6}, 8}, {94, {5, 1, 6}, 8}, {82, {2, 3, 6}, 8}, {84, {2, 1, 4}, 8},
                                     {96, {1}, 1},       {96, {2}, 1},       {96, {3}, 1},       {95, {}, 1}};
  for (int32_t i = 0; i < kFollowUps; ++i) {
    FollowUp& f = followUps[i];
    f.actionId = entries[i].actionId;
    for (int32_t k : entries[i].keys) f.command.steps.push_back({JoqKey(k), 0});
    f.command.kind = kJoqThrowStyleButton;
    f.command.window = entries[i].window;
    f.onGround = 1;
    kxPlayerInput::CopyCommand(f.command, &f.mirrored);
  }
}

kxPlAct_5_JOQ_Throw::~kxPlAct_5_JOQ_Throw() = default;

bool kxPlAct_5_JOQ_Throw::TryFollowUp() {
  if (owner == nullptr || manager == nullptr || !manager->HasCancelFlag(kFollowUpCancel)) return false;
  kxPlayerInput& input = owner->GetInput();
  for (const FollowUp& f : followUps) {
    if (f.onGround != 0 && owner->IsOnGround() == kxCharacterBase::kInAir) continue;
    if (!input.TestCommandB(&f.command, &f.mirrored, owner->IsMirrored())) continue;
    if (manager->RequestActionEx(f.actionId, kJoqThrowStyleButton, true, false, kJoqFollowUpRequest, -1))
      input.MarkUsed(0);
    return true;
  }
  return false;
}

bool kxPlAct_5_JOQ_Throw::Ctrl() {
  if (owner == nullptr) return true;
  kxPlayer& p = *owner;
  if (phase == kCaught) {
    const int32_t anm = backThrow != 0 ? kAnmBackThrow : kAnmForwardThrow;
    PlayAnm(anm);
    p.StoreThrowOrigin();
    p.ResetAttachAndAttackOrder();
    phase = kThrowing;
    const float gain = JoqThrowConstant(p, "throwAddHHGauge", 15.0f);
    p.ChangeGauge(gain, kJoqThrowSpendKind);
    if (kxPlayer* enemy = GetEnemy()) {
      enemy->ChangeGauge(gain, kJoqThrowSpendKind);
      enemy->ConsumeGuardPowerRate(JoqThrowConstant(p, "throwGrdDmgRate", 0.25f), false);
    }
    manager->ResetCommandList(anm);
  }
  if (phase == kThrowing && TryFollowUp()) return true;
  if (p.IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

bool kxPlAct_5_JOQ_Throw::CtrlInput() {
  if (phase == kThrowing) TryFollowUp();
  return true;
}
