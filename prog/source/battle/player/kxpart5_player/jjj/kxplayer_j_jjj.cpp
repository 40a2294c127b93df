#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_gaugecancel.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_l.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_s.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_nosync.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_stylish_guard_nut.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_throw.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "file/zokxfileaccess.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_J_JJJ, "kxPlayer_J_JJJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kJjjGhhaStart = 124;
constexpr int32_t kJjjGhhaLeader = 125;
constexpr int32_t kJjjSpm02 = 68;
constexpr int32_t kJjjBodyGroup = 9;
constexpr int32_t kJjjAccessoryGroup = 10;

const kxDuelInput* JjjSideSetting(int32_t side) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetPlayerParam(side & 1) : nullptr;
}

}  // namespace

kxPlayer_J_JJJ::kxPlayer_J_JJJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_J_JJJ::kxPlayer_J_JJJ() { Construct(nullptr); }

void kxPlayer_J_JJJ::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  // Crisis at a fifth of the life.
  m_crisisKind = 2;
  // Medium, heavy, the first special move heavy (the sixth with the Stand
  // out), the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {72, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
  if (manager == nullptr) return;
  ownStand_ = kxNew<kxStand_K_KKK>(*manager);
  AdoptOwnStand(*manager, ownStand_, kStandCharaId);
}

kxPlayer_J_JJJ::~kxPlayer_J_JJJ() {
  if (ownStand_ == nullptr || GetStandCharacter() == ownStand_) {
    ReleaseOwnStand();
    return;
  }
  // Another Stand was handed over in place of its own: that one belongs to
  // whoever handed it over; its own leaves the character manager.
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = ownStand_->GetId();
  if (manager.Find(id) == ownStand_) {
    manager.Remove(id);
  } else {
    ownStand_->owner = nullptr;
    kxDelete(ownStand_);
  }
}

// ---- The borrowed looks ----

int32_t kxPlayer_J_JJJ::GetBorrowedColour(int32_t charaId, int32_t side) {
  const kxDuelInput* own = JjjSideSetting(side);
  const kxDuelInput* other = JjjSideSetting(1 - (side & 1));
  if (own != nullptr && own->GetSupportId() == charaId) return own->GetSupportColour();
  int32_t shown = -1;
  if (other != nullptr) {
    if (other->GetCharaId() == charaId) shown = other->GetColour();
    if (other->GetSupportId() == charaId) shown = other->GetSupportColour();
  }
  // Two JJJ fighters: the second side's parts are told apart by colour 1.
  if (shown == -1 && (side & 1) == 1 && other != nullptr && other->GetCharaId() == kCharaId) return 1;
  return shown == 0 ? 1 : 0;
}

void kxPlayer_J_JJJ::RequestBorrowedColours(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                            int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)colour;
  if (set == nullptr || isSupport != 0) return;
  set->AddColourFile(kCharaId, kJoqModel, GetBorrowedColour(kJoqCharaId, side), side, false);
  set->AddColourFile(kCharaId, kYuxModel, GetBorrowedColour(kYuxCharaId, side), side, false);
}

void kxPlayer_J_JJJ::RequestBorrowedModels(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                           int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side;
  if (set == nullptr || isSupport != 0) return;
  struct Borrowed {
    const char* path;
    int32_t group;
  };
  static const Borrowed kFiles[] = {
      {"data/spc/5joq01bod1.tgbin", kJjjBodyGroup},      {"data/spc/5joq01bod1_f.tgbin", kJjjBodyGroup},
      {"data/spc/5joq01acc1.tgbin", kJjjAccessoryGroup}, {"data/spc/5yux01bod1.tgbin", kJjjBodyGroup},
      {"data/spc/5yux01acc1.tgbin", kJjjAccessoryGroup},
  };
  for (const Borrowed& file : kFiles)
    if (zokxFileExists(file.path)) set->AddFile(kCharaId, file.path, file.group);
}

void kxPlayer_J_JJJ::ApplyBorrowedPatterns() {
  struct Look {
    const char* clumps;
    int32_t pattern;
  };
  const Look looks[] = {{"5yux01*", yuxPattern}, {"5joq01*", joqPattern}};
  kxGameObjDraw* models[] = {GetModel(), stand != nullptr ? stand->GetModel() : nullptr};
  for (kxGameObjDraw* model : models) {
    if (model == nullptr) continue;
    for (const Look& look : looks)
      if (look.pattern != -1) model->SetClumpPattern(look.clumps, static_cast<uint8_t>(look.pattern & 0xFF));
  }
}

// ---- Set-up and resets ----

void kxPlayer_J_JJJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (isSupport) return;
  yuxPattern = GetBorrowedColour(kYuxCharaId, side);
  joqPattern = GetBorrowedColour(kJoqCharaId, side);
  ApplyBorrowedPatterns();
}

void kxPlayer_J_JJJ::ResetMoveState() {
  noSync = 0;
  contactFlag = 0;
  kxPlayer_StandStyle::ResetMoveState();
}

// ---- Contacts and hit immunity ----

void kxPlayer_J_JJJ::OnCollision(kxCollisionContact* contact) {
  if (contact != nullptr) SetContactFlag(*contact);
  kxPlayer_StandStyle::OnCollision(contact);
}

void kxPlayer_J_JJJ::SetContactFlag(const kxCollisionContact& contact) {
  const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
  contactFlag = contact.otherGroups.Intersects(masks[0]) && contact.otherGroups.Intersects(masks[5]) ? 1 : 0;
}

bool kxPlayer_J_JJJ::HasHitImmunity() const {
  if (contactFlag != 0 && GetActionManager().GetCurrentId() == kPlActRunAxis && IsStandReplaying()) return false;
  return kxPlayer_StandStyle::HasHitImmunity();
}

// ---- Animation ----

void kxPlayer_J_JJJ::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                    uint32_t conditionFlags, int32_t privateRow) {
  // The player core's start plays the Stand-out variant where the model has
  // it; the Stand style's would tell the Stand too.
  if (noSync != 0)
    kxPlayer::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  else
    kxPlayer_StandStyle::SetAnmInternal(anmId, speed, blendFrames, start, conditionFlags, privateRow);
  ApplyBorrowedPatterns();
}

bool kxPlayer_J_JJJ::SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                            uint32_t conditionFlags, int32_t privateRow) {
  const bool started =
      noSync != 0 ? kxCharacterBase::SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow)
                  : kxPlayer_StandStyle::SetAnm(anmId, speed, blendFrames, start, flag, conditionFlags, privateRow);
  ApplyBorrowedPatterns();
  return started;
}

// ---- Replay and answers ----

bool kxPlayer_J_JJJ::IsStandReplaying() const {
  const kxStand_K_KKK* s = kxReplayStandOf(this);
  return s != nullptr && s->replaying != 0;
}

void kxPlayer_J_JJJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("REPLAY_SAVE")) {
      kxStand_K_KKK* s = kxReplayStandOf(this);
      const auto* move = IsKindOf<kxPlAct_SpecialMove>(GetActionManager().GetCurrentAction());
      if (s != nullptr && move != nullptr) s->SaveReplay(GetActionManager().GetCurrentId(), move->GetButton());
    } else if (name.Is("REPLAY_START")) {
      if (kxStand_K_KKK* s = kxReplayStandOf(this)) s->StartReplay();
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_J_JJJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  const int32_t current = GetActionManager().GetCurrentId();
  if (current != kJjjGhhaStart && current != kJjjGhhaLeader) return;
  if (savedStandOut != 0)
    *flags |= kStandOnCondition;
  else
    *flags &= ~kStandOnCondition;
}

bool kxPlayer_J_JJJ::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (IsStandReplaying()) return false;
  return kxPlayer_StandStyle::TryStylishGuard(hit, value);
}

bool kxPlayer_J_JJJ::CanStartStylishGuard(const kxDamageInfo& hit) {
  if (IsStandReplaying()) return false;
  return kxPlayer_StandStyle::CanStartStylishGuard(hit);
}

// A Stand that was in goes without its vanishing effect.
void kxPlayer_J_JJJ::RestoreStandAfterSuperAttack() { RestoreStandAfterSuperAttackWith(0); }

void kxPlayer_J_JJJ::OnLockBegin() {
  if (stand != nullptr) stand->GetActionManager().RequestFallOrFallback();
  kxPlayer_StandStyle::OnLockBegin();
}

void kxPlayer_J_JJJ::OnThrownEnd() { OnLockBegin(); }

// ---- Actions ----

void kxPlayer_J_JJJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  AddAction<kxPlAct_J_JJJ_GaugeCancel>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_J_JJJ_Stylish_Guard_Nut>(137, "StylishGuardNut", 6);
  AddAction<kxPlAct_J_JJJ_Throw>(127, "Throw", 6);
  RegisterGaugedSuperAttackStart(*this, kxNew<kxPlAct_J_JJJ_GHHA_S>(this, &GetActionManager(), "GHHA", 6), "GHHA");
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(kJjjSpm02, 2, 3.0f);
}

kxPlAct_SpecialMove* kxPlayer_J_JJJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "Jjjj1") return kxMakeSpmMove<kxPlAct_J_JJJ_NoSync>(this, &GetActionManager(), name, priority);
  return kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_J_JJJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority);
  AddAction<kxPlAct_J_JJJ_GHHA_L>(kJjjGhhaLeader, "GHHA_Leader", 6);
  return made;
}

void kxPlayer_J_JJJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kReplayOn("EC_REPLAY_ON"), kReplayOff("EC_REPLAY_OFF");
  if (const kxStand_K_KKK* s = kxReplayStandOf(this))
    keys->push_back(s->replaying != 0 ? kReplayOn.hash : kReplayOff.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

void kxPlayer_J_JJJ::PlaySuperEndEffect() {
  kxStand_K_KKK* s = kxReplayStandOf(this);
  if (s == nullptr || s->ghhaFormStopped != 0) return;
  zokxVector3 at = s->GetPositionRef();
  s->GetCoordPosition(&at, "trall");
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  s->GetEffects()->PlayDirected(kSuperEndEffect, nullptr, at, up, &s->GetFacingShown(), yuxPattern);
}
