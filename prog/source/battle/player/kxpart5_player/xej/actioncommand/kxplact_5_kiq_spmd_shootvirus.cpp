#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_kiq_spmd_shootvirus.h"

#include "battle/player/kxpart5_player/xej/kxstand_5_kiq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_KIQ_SPMD_ShootVirus, "kxPlAct_5_KIQ_SPMD_ShootVirus", kxPlAct_SpecialMove_Decorator);
KX_IMPLEMENT_TYPEINFO(kxPlAct_5_KIQ_SPMD_Support_ShootVirus, "kxPlAct_5_KIQ_SPMD_Support_ShootVirus",
                      kxPlAct_SpecialMove_Decorator);

namespace {

constexpr int32_t kAnyAttack = 16;
constexpr uint32_t kForward = 0x20u;
// The computer's row that fires (its action names are kept upper-cased).
constexpr const char* kCpuCapsuleAction = "CAPSULE";
// The contact notices the attacker's move hears: landed, guarded.
constexpr int32_t kLandedEvent = 0;
constexpr int32_t kGuardedEvent = 1;

}  // namespace

kxPlAct_5_KIQ_SPMD_ShootVirus::kxPlAct_5_KIQ_SPMD_ShootVirus(kxPlAct_SpecialMove* inner, kxStand_5_KIQ* stand,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, stand, manager, name, priority), kiq(stand) {
  // Forward and an attack for the thrown and the straight shot; nothing
  // for the shot that needs no input.
  for (int32_t type = 0; type < kShootTypes; ++type) {
    kxInputCommand& command = commands_[type];
    command.window = 1;
    if (type < 2) {
      command.kind = kAnyAttack;
      command.steps.push_back({kForward, 0});
    }
    kxPlayerInput::CopyCommand(command, &mirrored_[type]);
  }
}

void kxPlAct_5_KIQ_SPMD_ShootVirus::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  requested = 0;
  fired = 0;
  touched = 0;
}

bool kxPlAct_5_KIQ_SPMD_ShootVirus::OnMotionEvent(int32_t kind, int32_t parameter) {
  if ((kind == kLandedEvent || kind == kGuardedEvent) && manager != nullptr && manager->HasCancelFlag(kShotWindow))
    touched = 1;
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_5_KIQ_SPMD_ShootVirus::Ctrl() {
  TryShoot();
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_5_KIQ_SPMD_ShootVirus::CtrlInput() {
  TryShoot();
  return kxPlAct_SpecialMove_Decorator::CtrlInput();
}

bool kxPlAct_5_KIQ_SPMD_ShootVirus::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "shootType", &shootType);
  kxSpmData::ReadInt(element, "inputDelayCnt", &inputDelayCnt);
  kxSpmData::ReadBool(element, "bLeftHand", &bLeftHand);
  kxSpmData::ReadBool(element, "bShootOnlyTouch", &bShootOnlyTouch);
  return true;
}

bool kxPlAct_5_KIQ_SPMD_ShootVirus::IsAskedFor() {
  if (manager == nullptr || kiq == nullptr) return false;
  const int32_t elapsed = manager->GetClockFrames();
  kxPlayer* fighter = kiq->GetOwner();
  if (inputDelayCnt >= elapsed || fighter == nullptr || !fighter->IsCtrlEnabled()) return false;
  if (const kxCpuSequencer* cpu = kiq->GetCpu()) {
    const kxCpuActionRow* row = cpu->GetRow();
    if (row == nullptr || row->steps.empty() || !(row->steps[0].uid == kCpuCapsuleAction)) return false;
    int32_t general1 = 0, general2 = 0, general3 = 0;
    cpu->GetGeneralParams(&general1, &general2, &general3);
    return static_cast<uint32_t>(general1) <= static_cast<uint32_t>(elapsed);
  }
  if (shootType < 0 || shootType >= kShootTypes) return false;
  kxPlayerInput& input = fighter->GetInput();
  const int32_t window = static_cast<int32_t>(fighter->GetTuning().bufferFrameSpm);
  const int32_t at = input.FindCommand(&commands_[shootType], &mirrored_[shootType], window, fighter->IsMirrored());
  if (at < 0) return false;
  input.MarkUsed(at);
  return true;
}

bool kxPlAct_5_KIQ_SPMD_ShootVirus::MayFire() {
  if (manager == nullptr || !manager->HasCancelFlag(kShotWindow)) return false;
  return bShootOnlyTouch == 0 || touched != 0;
}

int32_t kxPlAct_5_KIQ_SPMD_ShootVirus::Fire() {
  fired = kiq != nullptr ? kiq->ShootCapsule(shootType, bLeftHand != 0) : 0;
  if (fired == 1 && shootType != 2) kxPlayerActionManager::NotifyHud(kiq, kHudShotCommand);
  return fired;
}

int32_t kxPlAct_5_KIQ_SPMD_ShootVirus::TryShoot() {
  if (fired != 0) return 0;
  if (requested == 0 && IsAskedFor()) requested = 1;
  if (requested == 0 || !MayFire()) return 0;
  return Fire();
}

// ---- The support character's form

kxPlAct_5_KIQ_SPMD_Support_ShootVirus::kxPlAct_5_KIQ_SPMD_Support_ShootVirus(kxPlAct_SpecialMove* inner,
                                                                             kxStand_5_KIQ* stand,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_5_KIQ_SPMD_ShootVirus(inner, stand, manager, name, priority) {}

void kxPlAct_5_KIQ_SPMD_Support_ShootVirus::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (kiq != nullptr) kiq->Reload(1);
  requested = 0;
  fired = 0;
  touched = 0;
}

int32_t kxPlAct_5_KIQ_SPMD_Support_ShootVirus::TryShoot() {
  requested = 1;
  if (fired != 0 || !MayFire()) return 0;
  return Fire();
}
