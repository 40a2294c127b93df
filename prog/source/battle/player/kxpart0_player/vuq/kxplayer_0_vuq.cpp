#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_battlebegin.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_battleend.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_ghha_l.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_spm03.h"
#include "battle/player/kxpart0_player/vuq/actioncommand/kxplact_0_vuq_style.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayerhudnotify.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlecrisis.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_0_VUQ, "kxPlayer_0_VUQ", kxPlayer);

namespace {

constexpr int32_t kDamageBatsuAnm = 246;  // "PL_ANM_DMG_BATSU"
// The condition bit of the last phase.
constexpr uint32_t kLastPhaseCondition = 0x100u;
// The companion body and colour keys by costume.
const char* const kCompanionBodyKeys[kxPlayer_0_VUQ::kCompanionBodyCostumes] = {
    "NB01BOD", "NB11BOD", "NB21BOD", "NB31BOD", "NB41BOD", "NB51BOD", "NB61BOD"};
const char* const kCompanionColourKeys[kxPlayer_0_VUQ::kCompanionColourCostumes] = {"NB01ID", "NB11ID", "NB21ID"};

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

}  // namespace

kxPlayer_0_VUQ::kxPlayer_0_VUQ(kxCharacterManager& manager) : kxPlayer(manager) {
  // The life-bar kind of its phases starts at 0 (no crisis kind of its own).
  m_crisisKind = 0;
  // Medium, heavy, the tenth special move heavy, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 76, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_0_VUQ::~kxPlayer_0_VUQ() = default;

// ---- Phases ----

void kxPlayer_0_VUQ::NotifyHud(int32_t commandId) {
  if (const kxPlayerActionManager::HudNotifyFn notify = kxGetPlayerHudNotify()) notify(this, GetSide(), commandId);
}

void kxPlayer_0_VUQ::ShowLifeBarKind(int32_t crisisKind) {
  if (kxUiBattleCrisis* crisis = kxUiBattleManager::GetSideCrisis(GetSide())) crisis->Notify(GetSide(), crisisKind);
  kxUiBattleHud::RebuildLifeBar(GetSide());
}

void kxPlayer_0_VUQ::AdvancePhase() {
  phase = phase + 1;
  if (phase > kLastPhase) phase = kLastPhase;
  if (phase < 0) phase = 0;
  m_crisisKind = phase + 2;
  ShowLifeBarKind(kxUiBattleCrisis::kKindStart);
  if (phase == 1) NotifyHud(kPhaseNotice);
  // Lip sync runs from the last phase on.
  if (phase > 2) m_motionEvents.lipSyncBlocked = 0;
}

void kxPlayer_0_VUQ::StepPhase() {
  if (IsSupportFighter() || IsDead()) return;
  if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) return;
  char key[32];
  float regeneration = 0.0f;
  std::snprintf(key, sizeof key, "PhRcvVal_%d", phase);
  GetConstParam().Find(key, regeneration);
  // A missing threshold is never above a ratio: the phase stays.
  float threshold = -0.0f;
  std::snprintf(key, sizeof key, "PhThrLifePer_%d", phase);
  GetConstParam().Find(key, threshold);
  if (GetLifeRatio() < threshold) AdvancePhase();
  if (kxBattleDirectionManager::IsDirecting(-1)) return;
  if (!IsCtrlEnabled() || !IsInputEnabled() || IsModelVisible() == 0) return;
  if (IsInHitStop() || IsHitStopPending()) return;
  AddLife(regeneration);
}

void kxPlayer_0_VUQ::ClearCrisis() {
  phase = 0;
  m_crisisKind = 0;
  ShowLifeBarKind(kxUiBattleCrisis::kKindEnd);
  kxPlayer::ClearCrisis();
}

float kxPlayer_0_VUQ::GetCrisisLifeRatio() const { return GetConstParam().GetFloat("PhThrLifePer_0"); }

// ---- Power and aura ----

kxGameObjectSkill* kxPlayer_0_VUQ::FindAura() const {
  return auraObjectId != -1 ? FindSkillObject(auraObjectId) : nullptr;
}

void kxPlayer_0_VUQ::SpawnAura() {
  if (auraObjectId != -1 && FindAura() == nullptr) auraObjectId = -1;
  if (auraObjectId == -1) {
    const int32_t skillId = LookupNamedId(GetSkillTable(), kAuraSlot);
    if (skillId >= 0) {
      const int32_t before = GetLastSkillObjectId();
      SetLastSkillObjectId(-1);
      const zokxVector3 up(0.0f, 0.0f, 1.0f);
      PlayEffectOnTrall(skillId, up, nullptr);
      if (GetLastSkillObjectId() != -1)
        auraObjectId = GetLastSkillObjectId();
      else
        SetLastSkillObjectId(before);
    }
  }
  powerOn = 1;
}

void kxPlayer_0_VUQ::RemoveAura() {
  if (kxGameObjectSkill* aura = FindAura()) aura->RequestRemoval(0.0f);
  auraObjectId = -1;
}

void kxPlayer_0_VUQ::EndPower() {
  SetSuperArmor(0);
  m_motionEvents.superArmorVariant = 0;
  powerOn = 0;
  RemoveAura();
}

void kxPlayer_0_VUQ::CancelStyleMode() {
  if (powerOn == 0) return;
  // Only an object that still exists gives up its id here.
  SetSuperArmor(0);
  m_motionEvents.superArmorVariant = 0;
  powerOn = 0;
  if (kxGameObjectSkill* aura = FindAura()) {
    aura->RequestRemoval(0.0f);
    auraObjectId = -1;
  }
}

void kxPlayer_0_VUQ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  if (powerOn != 0) EndPower();
}

void kxPlayer_0_VUQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr || powerOn == 0) return;
  const kxmotion::Field name(event->text);
  if (name.Is("STYLE_ARMOR_START")) {
    SetSuperArmor(1);
    m_motionEvents.superArmorVariant = 0;
  } else if (name.Is("STYLE_ARMOR_END")) {
    CancelStyleMode();
  }
}

void kxPlayer_0_VUQ::DrawBody() {
  if (kxGameObjectSkill* aura = FindAura()) {
    zokxMatrix44 head;
    if (const zokxTransformNode* coord = FindCoord("head")) head = coord->GetWorldMatrix();
    aura->SetTransform(head);
  }
  kxPlayer::DrawBody();
}

void kxPlayer_0_VUQ::OnEvent(const kxEventRecord* event) {
  kxPlayer::OnEvent(event);
  if (event == nullptr || powerOn == 0) return;
  const bool ownSide = event->argCount > 0 && static_cast<int32_t>(event->args[0].value) == GetSide();
  if (!ownSide) return;
  static const uint32_t begin = kxEventNameHash("BeginTimeStopped");
  static const uint32_t end = kxEventNameHash("EndTimeStopped");
  static const uint32_t cancel = kxEventNameHash("CancelTimeStopped");
  if (event->nameHash == begin)
    RemoveAura();
  else if (event->nameHash == end || event->nameHash == cancel)
    SpawnAura();
}

void kxPlayer_0_VUQ::OnGhaLeaderEnd() {
  kxPlayer::OnGhaLeaderEnd();
  if (powerOn != 0) SpawnAura();
}

void kxPlayer_0_VUQ::OnGhaReleased() {
  if (powerOn != 0) SpawnAura();
}

// ---- Per-frame control and resets ----

void kxPlayer_0_VUQ::Ctrl() {
  const bool logicFrame = kxGame::IsEvenDuelFrame();
  if (logicFrame) CheckEnemyPowered();
  kxPlayer::Ctrl();
  if (logicFrame) StepPhase();
}

void kxPlayer_0_VUQ::ResetMoveState() {
  kxPlayer::ResetMoveState();
  phase = 0;
  m_motionEvents.lipSyncBlocked = 1;
}

void kxPlayer_0_VUQ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && phase == kLastPhase) *flags |= kLastPhaseCondition;
}

int32_t kxPlayer_0_VUQ::GetJustGuardFrames() const {
  const int32_t frames = kxPlayer::GetJustGuardFrames();
  return enemyPowered == 1 ? frames * 2 : frames;
}

void kxPlayer_0_VUQ::CheckEnemyPowered() {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr || enemy == this) return;
  switch (IsOpponentPowered(*enemy)) {
    case 1:
      if (enemyPowered == 0) {
        enemyPowered = 1;
        NotifyHud(kEnemyPoweredNotice);
      }
      break;
    case 0: enemyPowered = 0; break;
    default: break;
  }
}

// ---- Faces ----

int32_t kxPlayer_0_VUQ::SelectFaceAnm(int32_t faceId, int32_t bodyAnmId) const {
  if (phase >= kLastPhase) return faceId;
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kPlActGhhaStart || current == kPlActGhhaLeader || bodyAnmId == kDamageBatsuAnm) return faceId;
  return kSpecialFace;
}

void kxPlayer_0_VUQ::OnCloneAnm(kxGameObjAttachDraw* clone) {
  if (clone == nullptr) return;
  if (phase < kLastPhase) {
    clone->faceFollow = 1;
    clone->PlayFaceRow(kSpecialFace);
  } else {
    clone->faceFollow = 0;
  }
}

// ---- Actions and special moves ----

void kxPlayer_0_VUQ::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_0_VUQ_BattleBegin>(kPlActBattleBegin, "BattleBegin", 8);
  AddAction<kxPlAct_0_VUQ_BattleEnd>(kPlActBattleEnd, "BattleEnd", 8);
  AddAction<kxPlAct_0_VUQ_GHHA_L>(kPlActGhhaLeader, "GHHA_Leader", 6);
}

kxPlAct_SpecialMove* kxPlayer_0_VUQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer::CreateSpecialMove(kind, name, priority)) return move;
  if (kind == "Pppp01") return kxNew<kxPlAct_0_VUQ_SPM03>(this, &GetActionManager(), name, priority);
  if (kind == "Pppp02") return kxNew<kxPlAct_0_VUQ_Style>(this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_0_VUQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName on("POWER_ON"), off("POWER_OFF");
  keys->push_back(powerOn == 1 ? on.hash : off.hash);
}

// ---- Companion ----

void kxPlayer_0_VUQ::AttachCompanion() {
  const char* model = GetCharaModelCode(GetCharaId(), GetCostume());
  const char* prefix = GetCharaParamText(kCharaId, kCompanionCodeKey);
  if (!HasText(model) || !HasText(prefix) || std::strlen(model) < 4) return;
  const zokxString code = zokxString(prefix) + zokxString(model + 4);
  zokxString body = code + "bod1";
  if (GetModelFlip() != 0) body = body + "_f";
  const char* name = GetCharaParamText(kCharaId, kCompanionBodyName);
  const char* replaced = GetCharaParamText(kCharaId, kCompanionReplaceKey);
  if (!HasText(name) || !HasText(replaced)) return;
  // A body file that is not loaded, or that lacks the clump, attaches
  // nothing.
  AttachPartFromFile(name, replaced, body.c_str(), code.c_str(), (body + ".tgbin").c_str());
}

zokxString kxPlayer_0_VUQ::CompanionBodyFile(int32_t costume, bool mirrored) {
  // The costume comes from the duel's settings (a peer's online): only the
  // seven costumes with a key have a companion.
  if (costume < 0 || costume >= kCompanionBodyCostumes) return zokxString();
  const char* text = GetCharaParamText(kCharaId, kCompanionBodyKeys[costume]);
  if (!HasText(text)) return zokxString();
  return zokxString(text) + (mirrored ? "_f.tgbin" : ".tgbin");
}

void kxPlayer_0_VUQ::RequestCompanionBodyFiles(kxCharaFileSet* set, int32_t opponent, int32_t costume, int32_t stageId,
                                               int32_t side, int32_t isSupport) {
  (void)opponent, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  for (const bool mirrored : {false, true}) {
    const zokxString file = CompanionBodyFile(costume, mirrored);
    if (!file.empty()) set->AddFile(kCharaId, (zokxString("data/spc/") + file).c_str(), 9);
  }
}

void kxPlayer_0_VUQ::RequestCompanionColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t costume,
                                                 int32_t stageId, int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)stageId;
  if (set == nullptr) return;
  const bool support = isSupport != 0;
  set->AddColourFile(kCharaId, GetCharaModelCode(kCharaId, costume), colour, side, support);
  // Only the costumes with a companion body have a companion colour; those
  // after the third have no key of their own and take the name the
  // attachment uses for every costume.
  if (costume < 0 || costume >= kCompanionBodyCostumes) return;
  const char* key = costume < kCompanionColourCostumes ? kCompanionColourKeys[costume] : kCompanionReplaceKey;
  const char* text = GetCharaParamText(kCharaId, key);
  if (HasText(text)) set->AddColourFile(kCharaId, text, colour, side, support);
}
