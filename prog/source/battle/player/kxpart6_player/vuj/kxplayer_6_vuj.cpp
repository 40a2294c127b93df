#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"

#include <array>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxextraparttable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/vuj/actioncommand/kxplact_6_vuj_spmd_keepstandnut.h"
#include "battle/player/kxpart6_player/vuj/kxstand_6_zuq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxdebugprintf.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_VUJ, "kxPlayer_6_VUJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49;
constexpr int32_t kActAtkM = 50;
constexpr int32_t kActCommandNormal = 52;
constexpr int32_t kActDownLand = 19;
constexpr int32_t kActDown = 20;
constexpr int32_t kActToDown = 21;
constexpr int32_t kAnmStandNeutral = 51;
// The event that carries the seal hits' damage.
constexpr uint16_t kSealDamageKind = 51;
constexpr int32_t kArmDelay = 1, kLegDelay = 3;
constexpr const char* kArmBone = "l forearm";
constexpr const char* kLegBone = "r leg bone01";

// The super attack's head objects (the compiled-in extra models of id 23)
// become the fighter's extra attached parts 10 and 11, unless the
// character data already holds a row.
void InstallHeadParts() {
  kxExtraPartTable& table = kxExtraPartTable::Get();
  const kxExtraAttachModels* models = GetExtraAttachModels(kxPlayer_6_VUJ::kCharaId);
  if (table.Find(kxPlayer_6_VUJ::kCharaId) != nullptr || models == nullptr) return;
  zokxVector<kxGameObjAttachDesc> descs;
  for (int32_t i = 0; i < models->count; ++i) {
    const kxExtraAttachModel& m = models->records[i];
    kxGameObjAttachDesc desc;
    desc.SetLinkName(m.coordName);
    desc.SetFilePath(m.motionFile);
    desc.SetAnmName(m.clumpName);
    desc.offset = zokxVector3(m.translation[0], m.translation[1], m.translation[2]);
    desc.rotation = zokxVector3(m.rotation[0], m.rotation[1], m.rotation[2]);
    desc.scale = zokxVector3(m.scale[0], m.scale[1], m.scale[2]);
    desc.linkMode = m.mode;
    for (int32_t k = 0; k < 4; ++k) desc.edgeColour[k] = m.colour[k], desc.tint[k] = m.colour2[k];
    desc.edgeWidth = m.blend;
    desc.tintWeight = m.colour3[0];
    descs.push_back(desc);
  }
  table.SetRow(kxPlayer_6_VUJ::kCharaId, descs);
}

std::string CommandOf(const kxMotionEventRecord* event) {
  return event != nullptr ? std::string(event->text, strnlen(event->text, sizeof event->text)) : std::string();
}

}  // namespace

kxPlayer_6_VUJ::kxPlayer_6_VUJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_6_VUJ::kxPlayer_6_VUJ() { Construct(nullptr); }

void kxPlayer_6_VUJ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_6_ZUQ>(*manager), kStandCharaId);
  // Light and medium attacks stay available during stand rush.
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
  // Crisis at a fifth of the life.
  m_crisisKind = 2;
  // Medium, heavy, the second special move; with the Stand out the
  // eleventh special move in its place.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {77, 7, 0};
}

kxPlayer_6_VUJ::~kxPlayer_6_VUJ() {
  ReleaseOwnStand();
  sealQueue.clear();
}

void kxPlayer_6_VUJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  InstallHeadParts();
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  ClearSeals();
  // The fighter's animations drive the Stand's body too.
  if (kxCharacter_Stand* s = GetStandCharacter(); s != nullptr && s->GetModel() != nullptr)
    ShareModelClump(s->GetModel());
}

void kxPlayer_6_VUJ::ClearSeals() {
  sealMask = 0;
  sealQueue.clear();
  keepNeutral = 0;
}

// ---- Parts

void kxPlayer_6_VUJ::ShowPart(const char* suffix) {
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr || suffix == nullptr) return;
  ShowModelPart((std::string(code) + suffix).c_str(), nullptr);
}

void kxPlayer_6_VUJ::HidePart(const char* suffix) {
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr || suffix == nullptr) return;
  HideModelPart((std::string(code) + suffix).c_str(), nullptr);
}

void kxPlayer_6_VUJ::SetLimbParts(bool sealed, bool full, const char* limb) {
  const bool flipped = GetModel()->GetFlip() != 0;
  const auto names = [limb](const char* flip) {
    const std::string l = std::string("t0 l ") + limb, r = std::string("t0 r ") + limb;
    return std::array<std::string, 4>{l + " seal01" + flip, r + " seal01" + flip,
                                      std::string("t0 l add ") + limb + flip, std::string("t0 r add ") + limb + flip};
  };
  const std::array<std::string, 4> parts = names(flipped ? "_f" : "");
  // The form the model does not use stays hidden: both forms' objects are
  // drawn with the body.
  for (const std::string& other : names(flipped ? "" : "_f")) HidePart(other.c_str());
  if (sealed) {
    ShowPart(parts[0].c_str());
    ShowPart(parts[1].c_str());
    if (full) {
      ShowPart(parts[2].c_str());
      ShowPart(parts[3].c_str());
    }
    return;
  }
  for (const std::string& part : parts) HidePart(part.c_str());
}

void kxPlayer_6_VUJ::UpdateBookPages(int32_t arg) {
  kxPlayer_StandStyle::UpdateBookPages(arg);
  if (GetModel() == nullptr) return;
  SetLimbParts(HasSeal(kSealArms), arg != 0, "arm");
  SetLimbParts(HasSeal(kSealLegs), arg != 0, "leg");
  auto* zuq = IsKindOf<kxStand_6_ZUQ>(GetStandCharacter());
  if (zuq != nullptr && IsStandOut()) zuq->UpdateBookPages(arg);
}

// ---- Motion commands

void kxPlayer_6_VUJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const std::string command = CommandOf(event);
  if (command == "ADD_SEAL_ARMS" || command == "ADD_SEAL_LEGS") {
    AddSeal(command == "ADD_SEAL_ARMS" ? kSealArms : kSealLegs);
    UpdateBookPages(1);
  } else if (command == "REMOVE_SEAL_ARMS" || command == "REMOVE_SEAL_LEGS") {
    RemoveSeal(command == "REMOVE_SEAL_ARMS" ? kSealArms : kSealLegs);
    UpdateBookPages(1);
  } else if (command == "SEAL_DAMAGE_TIMING") {
    QueueSealDamage(next);
    RemoveSeal(kSealArms);
    RemoveSeal(kSealLegs);
  } else if (command == "HHA_STR_HEAD_ADD" || command == "HHA_HIT_HEAD_ADD") {
    ShowOwnHead(command == "HHA_STR_HEAD_ADD" ? kOwnHeadStart : kOwnHeadHit);
  } else if (command == "HHA_STR_HEAD_DELETE" || command == "HHA_HIT_HEAD_DELETE") {
    ClearOwnHead(command == "HHA_STR_HEAD_DELETE" ? kOwnHeadStart : kOwnHeadHit);
  } else if (command == "SPA_ENEMY_HEAD_ADD") {
    enemyHeadRequest = 1;
  } else if (command == "SPA_ENEMY_HEAD_DELETE") {
    enemyHeadRequest = 2;
  } else if (command == "GHA_ENEMY_HEAD_ADD") {
    enemyHeadRequest = 3;
  } else if (command == "GHA_ENEMY_HEAD_DELETE") {
    enemyHeadRequest = 4;
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_6_VUJ::QueueSealDamage(const kxMotionEventRecord* data) {
  if (data == nullptr || data->kind != kSealDamageKind || data->damage == nullptr) return;
  if (!TestEventCondition(data->requiredFlags, data->excludedFlags)) return;
  sealQueue.clear();
  struct Limb {
    int32_t index, delay;
    const char* bone;
    float second;
  } const limbs[] = {{kSealArms, kArmDelay, kArmBone, 10.0f}, {kSealLegs, kLegDelay, kLegBone, -10.0f}};
  for (const Limb& limb : limbs) {
    if (!HasSeal(limb.index)) continue;
    SealDamage hit;
    hit.spec = *data->damage;
    hit.delay = limb.delay;
    hit.bones.push_back(zokxString(limb.bone));
    sealQueue.push_back(hit);
    SpawnSealLettering(limb.bone, 0.0f, limb.second, kSealLettering);
  }
}

void kxPlayer_6_VUJ::SpawnSealLettering(const char* bone, float first, float second, const char* lettering) {
  kxUiSoundEffectParam param;
  zokxVector3 at = GetPositionRef();
  float sign = 1.0f;
  if (bone != nullptr && bone[0] != '\0' && GetCoordPosition(&at, bone)) sign = GetFacing() != 0 ? 1.0f : -1.0f;
  param.position[0] = at.x, param.position[1] = at.y, param.position[2] = at.z;
  param.offset[0] = first * sign;
  param.offset[1] = second;
  param.scale = 1.0f;
  kxUiSoundEffectManager::SpawnByName(lettering, param);
}

// ---- The queue

void kxPlayer_6_VUJ::PreCtrl() {
  kxPlayer_StandStyle::PreCtrl();
  if (kxGame::IsEvenDuelFrame() && !sealQueue.empty()) ProcessSealDamage();
}

void kxPlayer_6_VUJ::ProcessSealDamage() {
  if (sealQueue.empty() || kxBattleDirectionManager::IsDirecting(-1)) return;
  SealDamage& oldest = sealQueue.front();
  if (oldest.delay > 0) {
    --oldest.delay;
    return;
  }
  SealDamage hit = oldest;
  sealQueue.erase(sealQueue.begin());
  const int32_t current = GetActionManager().GetCurrentId();
  if ((current != kActDownLand && current != kActToDown) || gimmickLock != 0)
    hit.spec.damageId = GetDamageParamIndex(kNoReactionDamage);
  const char* bone = hit.bones.empty() || hit.bones.front().empty() ? "trall" : hit.bones.front().c_str();
  AttackAsSelfDamage(this, &hit.spec, bone);
}

// ---- Head objects

void kxPlayer_6_VUJ::ShowOwnHead(int32_t slot) {
  kxGameObjDraw* model = GetModel();
  kxGameObjAttachDraw* part = model != nullptr ? model->GetAttach(slot) : nullptr;
  if (part == nullptr) return;
  part->Show();
  part->ResetAnm();
  part->SetRootTransform(GetModelMatrix());
}

void kxPlayer_6_VUJ::ClearOwnHead(int32_t slot) {
  if (kxGameObjDraw* model = GetModel()) model->ReleasePart(slot);
}

void kxPlayer_6_VUJ::PostCtrl() {
  kxPlayer_StandStyle::PostCtrl();
  if (kxGame::IsOddDuelFrame()) ApplyEnemyHeadRequest();
}

void kxPlayer_6_VUJ::ApplyEnemyHeadRequest() {
  const int32_t request = enemyHeadRequest;
  if (request == 0) return;
  enemyHeadRequest = 0;
  kxPlayer* enemy = GetEnemy();
  kxGameObjDraw* model = enemy != nullptr ? enemy->GetModel() : nullptr;
  if (model == nullptr) return;
  switch (request) {
    case 1:
      if (kxGameObjAttachDraw* clone = model->GetAttach(kEnemyHeadClone)) {
        clone->PlayAnm(enemy->GetAnmData(model->anmId, 0));
        clone->Show();
        enemy->OnCloneAnm(clone);
      } else {
        kxDebugPrintf("no head clone on the opponent's model");
      }
      break;
    case 2: model->ReleasePart(kEnemyHeadClone); break;
    case 3:
      // The clone of request 1 keeps its frame.
      if (kxGameObjAttachDraw* body = model->GetAttach(kEnemyHeadBody)) {
        body->Show();
        body->ResetAnm();
        enemy->OnCloneAnm(body);
        body->SetRootTransform(enemy->GetModelMatrix());
      } else {
        kxDebugPrintf("no divided body on the opponent's model");
      }
      break;
    case 4: model->ReleasePart(kEnemyHeadBody); break;
    default: break;
  }
}

// ---- Conditions, animations and commands

uint32_t kxPlayer_6_VUJ::GetSealConditionBits() const {
  uint32_t bits = 0;
  if (HasSeal(kSealArms)) bits |= kConditionArms;
  if (HasSeal(kSealLegs)) bits |= kConditionLegs;
  return bits != 0 ? bits : kConditionNoSeal;
}

void kxPlayer_6_VUJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  *flags |= GetSealConditionBits();
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kActDownLand || current == kActDown || current == kActToDown) *flags |= kConditionDown;
}

// The damage landing plays faster: both playback rates at 1.5 while it
// runs, back to 1.0 when another animation follows it.
bool kxPlayer_6_VUJ::AttachTrailEffects(int32_t keep) {
  bool entering = false;
  const int32_t requested = GetPendingAnimation().anmId;
  const bool mirrored = GetModelFlip() != 0;
  const bool exists = IsAnimationPending() != 0 && GetModel() != nullptr &&
                      ((mirrored && GetAnmData(requested, 1) != nullptr) || GetAnmData(requested, 0) != nullptr);
  if (exists) {
    const int32_t current = GetCurrentAnmId();
    if (current == kAnmDamageLand && requested != kAnmDamageLand) {
      SetAnmSpeedRate(1.0f);
      SetAnmSecondSpeedRate(1.0f);
    } else if (current != kAnmDamageLand && requested == kAnmDamageLand) {
      entering = true;
    }
  }
  const bool started = kxPlayer_StandStyle::AttachTrailEffects(keep);
  if (started && entering) {
    SetAnmSpeedRate(kDamageLandRate);
    SetAnmSecondSpeedRate(kDamageLandRate);
  }
  return started;
}

int32_t kxPlayer_6_VUJ::MapStandAnimation(int32_t* outId, int32_t inId) const {
  const int32_t mapped = kxPlayer_StandStyle::MapStandAnimation(outId, inId);
  if (mapped != 0 && keepNeutral != 0 && outId != nullptr) *outId = kAnmStandNeutral;
  return mapped;
}

bool kxPlayer_6_VUJ::FindSpecialMoveCommand(int32_t* outActionId, int32_t* outButton) {
  int32_t id = 0, button = 0;
  if (!kxPlayer_StandStyle::FindSpecialMoveCommand(&id, &button)) return false;
  if (id == kActCommandNormal && IsStandOut() && standRush == 0) return false;
  if (outActionId != nullptr) *outActionId = id;
  if (outButton != nullptr) *outButton = button;
  return true;
}

int32_t kxPlayer_6_VUJ::FindSpecialMoveCommandWithin(int32_t* outActionId, int32_t* outButton, int32_t frames) {
  int32_t id = 0, button = 0;
  const int32_t at = kxPlayer_StandStyle::FindSpecialMoveCommandWithin(&id, &button, frames);
  if (at < 0) return at;
  if (id == kActCommandNormal && IsStandOut() && standRush == 0) return -1;
  if (outActionId != nullptr) *outActionId = id;
  if (outButton != nullptr) *outButton = button;
  return at;
}

void kxPlayer_6_VUJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName sealArms("SEAL_ARMS"), sealLegs("SEAL_LEGS"), sealBoth("SEAL_ARMS_LEGS"),
      freeArms("NO_SEAL_ARMS"), freeLegs("NO_SEAL_LEGS"), freeBoth("NO_SEAL_ARMS_LEGS");
  const bool arms = HasSeal(kSealArms), legs = HasSeal(kSealLegs);
  keys->push_back(arms ? sealArms.hash : freeArms.hash);
  keys->push_back(legs ? sealLegs.hash : freeLegs.hash);
  if (arms && legs) keys->push_back(sealBoth.hash);
  if (!arms && !legs) keys->push_back(freeBoth.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

kxPlAct_SpecialMove* kxPlayer_6_VUJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "6vujKeepStandNut")
    return kxMakeSpmDecorator<kxPlAct_6_VUJ_SPMD_KeepStandNut>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

// ---- Resets and events

void kxPlayer_6_VUJ::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  ClearSeals();
}

void kxPlayer_6_VUJ::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  ClearSeals();
}

void kxPlayer_6_VUJ::Revive() {
  kxPlayer_StandStyle::Revive();
  ClearSeals();
}

void kxPlayer_6_VUJ::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kLock = kxEventNameHash("LockGimmickQZ");
  static const uint32_t kUnlock = kxEventNameHash("UnLockGimmickQZ");
  if (event->nameHash == kLock) gimmickLock = 1;
  if (event->nameHash == kUnlock) gimmickLock = 0;
}
