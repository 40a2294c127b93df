#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"

#include <cstring>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_lastresort.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_spmd_executability_bunshin.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_WAJ, "kxPlayer_3_WAJ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActNeutral = 1;
constexpr int32_t kActCrouch = 2;
constexpr int32_t kBunshinEndRequest = 15;
constexpr int32_t kIntroAnm = 463;      // PL_ANM_BAS_SPECIAL_01
constexpr int32_t kIntroLoopAnm = 466;  // PL_ANM_BAS_SPECIAL_02

}  // namespace

kxPlayer_3_WAJ::kxPlayer_3_WAJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_WAJ::kxPlayer_3_WAJ() { Construct(nullptr); }

kxPlayer_3_WAJ::~kxPlayer_3_WAJ() { ReleaseOwnStand(); }

void kxPlayer_3_WAJ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_KOJ>(*manager), kStandCharaId);
  // The one-button chain: medium, heavy, then the Stand's rush and the
  // first super attack with the Stand in; with it out, its eighth move
  // and the super attack.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
  SetEasyBeatStep(3, 72, 7, 0);
  SetEasyBeatStep(4, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {74, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxStand_3_KOJ* kxPlayer_3_WAJ::GetKoj() const { return IsKindOf<kxStand_3_KOJ>(GetStandCharacter()); }

void kxPlayer_3_WAJ::RequestCloneColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                             int32_t colour, int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId;
  // The fighter's own colour set follows and takes the set over again.
  if (set != nullptr) set->RequestCharaSet(kCloneCharaId, 0, colour, side, isSupport != 0);
}

void kxPlayer_3_WAJ::RequestCloneFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                       int32_t side, int32_t isSupport) {
  (void)opponent, (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set != nullptr) set->RequestCharaFiles(kCloneCharaId, 0);
}

void kxPlayer_3_WAJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (kxStand_3_KOJ* koj = GetKoj()) koj->SetupClones();
}

// ---- Bunshin ----

void kxPlayer_3_WAJ::BeginBunshin() {
  bunshinActive = 1;
  SetTimeMode(1, kBunshinRate, kBunshinMode);
  if (kxStand_3_KOJ* koj = GetKoj()) koj->WearBunshinBody(true);
}

void kxPlayer_3_WAJ::StopBunshin(bool loud) {
  bunshinActive = 0;
  bunshinEndPending = 0;
  kxStand_3_KOJ* koj = GetKoj();
  if (koj != nullptr) {
    koj->WearBunshinBody(false);
    if (loud && IsStandOut()) koj->StartAura();
  }
  if (loud) ChangeAction(bunshinReturn[0].actionId, kBunshinEndRequest);
}

void kxPlayer_3_WAJ::EndBunshin() { StopBunshin(true); }

void kxPlayer_3_WAJ::EndBunshinQuietly() { StopBunshin(false); }

// ---- Fighter operations ----

void kxPlayer_3_WAJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr && bunshinActive != 0) *flags |= kBunshinCondition;
}

void kxPlayer_3_WAJ::EndBunshinAndItsTime() {
  if (bunshinActive == 0) return;
  EndBunshinQuietly();
  SetTimeMode(0, 1.0f, nullptr);
}

void kxPlayer_3_WAJ::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  EndBunshinAndItsTime();
}

void kxPlayer_3_WAJ::OnRevive() {
  kxPlayer_StandStyle::OnRevive();
  EndBunshinAndItsTime();
}

void kxPlayer_3_WAJ::OnTimeModeEnd(void* timedRecord) {
  kxPlayer_StandStyle::OnTimeModeEnd(timedRecord);
  const char* name = static_cast<const char*>(timedRecord);
  if (name == nullptr || std::strcmp(name, kBunshinMode) != 0 || bunshinActive == 0) return;
  const int32_t id = GetActionManager().GetCurrentId();
  if (id == kActNeutral || id == kActCrouch)
    EndBunshin();
  else
    bunshinEndPending = 1;
}

void kxPlayer_3_WAJ::CancelStyleMode() {
  kxPlayer_StandStyle::CancelStyleMode();
  if (bunshinActive == 0) return;
  // An opponent's cinematic: the clones go, the timed mode runs on.
  bunshinActive = 0;
  if (kxStand_3_KOJ* koj = GetKoj()) koj->WearBunshinBody(false);
}

void kxPlayer_3_WAJ::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped() && bunshinEndPending != 0 &&
      GetGroundState() == kStanding)
    EndBunshin();
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

bool kxPlayer_3_WAJ::HasSnailsAnm() {
  EndBunshinAndItsTime();
  return kxPlayer_StandStyle::HasSnailsAnm();
}

void kxPlayer_3_WAJ::OnEnemyCinematicReleased() {
  kxPlayer_StandStyle::OnEnemyCinematicReleased();
  if (bunshinActive != 0) EndBunshinQuietly();
}

void kxPlayer_3_WAJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  if (opponent == nullptr || opponent->GetCharaId() != kIntroOpponent) return;
  if (auto* intro = AddAction<kxPlAct_BattleBegin>(146, "BattleBegin", 8)) {
    intro->introAnm = kIntroAnm;
    intro->loopAnm = kIntroLoopAnm;
  }
}

void kxPlayer_3_WAJ::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr || event->argCount <= 0 || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  static const uint32_t kBegin = kxEventNameHash("BeginTimeStopped");
  static const uint32_t kEnd = kxEventNameHash("EndTimeStopped");
  static const uint32_t kCancel = kxEventNameHash("CancelTimeStopped");
  if (event->nameHash == kBegin)
    ownSideTimeStopped = 1;
  else if (event->nameHash == kEnd || event->nameHash == kCancel)
    ownSideTimeStopped = 0;
}

int32_t kxPlayer_3_WAJ::PlayVoiceSlotOnce(int32_t id) {
  const kxPlayer* enemy = GetEnemy();
  if (id == kSwappedVoice && enemy != nullptr && enemy->GetCharaId() == kVoiceOpponent) id = kSwapVoice;
  return kxPlayer_StandStyle::PlayVoiceSlotOnce(id);
}

kxPlAct_SpecialMove* kxPlayer_3_WAJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "3waj_lastResort") return kxMakeSpmDecorator<kxPlAct_3_WAJ_LastResort>(inner, this, m, name, priority);
  if (key == "getActId") {
    auto* made = kxNew<kxPlAct_SPMD_GetActId>(inner, this, m, name, priority);
    if (made != nullptr) made->SetTarget(bunshinReturn, 1);
    return made;
  }
  if (key == "3waj_BunshinExecutability")
    return kxMakeSpmDecorator<kxPlAct_3_WAJ_SPMD_Executability_Bunshin>(inner, this, m, name, priority);
  return kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority);
}

void kxPlayer_3_WAJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName on("BUNSHIN_ON"), off("BUNSHIN_OFF");
  keys->push_back(bunshinActive != 0 ? on.hash : off.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
