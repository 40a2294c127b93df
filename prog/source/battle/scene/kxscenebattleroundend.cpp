#include "battle/scene/kxscenebattleroundend.h"

#include <cmath>

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxbattleframes.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattleroundend.h"
#include "battle/ui/player/kxuibattlewinicon.h"
#include "cmn/cmnanmutil.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasestage.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "battle/ui/kxuiteambattlenextplayer.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "network/kxnetbattlescenectrl.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndstagesemanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuifade.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"

namespace {

// Announcements of the overlay.
enum Announcement : int32_t {
  kKo = 0,
  kKoSpecial = 1,
  kFinish = 2,
  kTimeOver = 3,
  kPerfect = 4,
  kDraw = 5,
  kRetire = 6,
};

constexpr int32_t kDirectionRoundEnd = 2;
constexpr float kSlowRate = 0.3f;
constexpr int32_t kSlowTicks = 25;
constexpr uint32_t kFinishFadeOut = 2500;
constexpr uint32_t kFinishFadeIn = 800;

kxSceneBattleRoundEnd* Self(kxStateTableScene* scene) { return static_cast<kxSceneBattleRoundEnd*>(scene); }
kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
kxPlayer* Fighter(int32_t side) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetPlayer(side) : nullptr;
}
int32_t Mode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}
int32_t RoundFlags() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetJudge().GetRecord(-1).flags : 0;
}
bool MatchDecided() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetJudge().IsMatchDecided();
}
int32_t RoundWinner() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetJudge().GetWinnerSide(false, -1) : -1;
}
int32_t RoundLoser() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetJudge().GetLoserSide(false, -1) : -1;
}
bool RoundDraw() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetJudge().IsDraw(false, -1);
}
kxUiFade* Fade() { return kxFramework::Get().fade; }
kxSceneManager* Scenes() { return kxFramework::Get().sceneManager; }
kxPadInput* Pads() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

void GiveMark(int32_t side, int32_t mark) {
  if (kxUiBattleWinIcon* icon = kxUiBattleManager::GetSideWinIcon(side)) icon->AddWin(mark);
}
bool MarkDone(int32_t side) {
  const kxUiBattleWinIcon* icon = kxUiBattleManager::GetSideWinIcon(side);
  return icon == nullptr || icon->IsEffectFinished();
}

void SetVoicesPaused(bool paused) {
  if (kxSndSys* sound = kxSndSys::GetInstance())
    for (int32_t side = 0; side < 2; ++side) sound->SetSideVoicePaused(side, paused);
}

void RemoveLetterings() {
  if (kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get()) letterings->RemoveAllInstances();
}

// A horizontal direction as a 16-bit angle word.
int32_t AngleWord(const zokxVector3& d) {
  const int32_t a = static_cast<int32_t>(std::lround(std::atan2(d.x, d.y) * 65536.0 / (2.0 * M_PI)));
  return a >= 0 ? 0x8000 - a : -0x8000 - a;
}

bool SkipPressed() {
  for (int32_t slot = 0; slot < 2; ++slot) {
    const kxPadFrame* frame = kxNetManager::GetPadFrame(slot);
    if (frame != nullptr && (frame->pressed & kxSceneBattleRoundEnd::kSkipBit) != 0) return true;
  }
  return false;
}

// The endless battle goes on after this match: side 0 ahead and the next
// win still below the count limit.
bool EndlessContinues() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || Mode() != 5) return false;
  if (duel->GetJudge().GetMatchWinner() != kxDuelJudge::kSide0Won) return false;
  return kxVersusModeManager::GetCurrentWinCount() + 1 < kxSceneBattleRoundEnd::kMaxEndlessWins;
}

}  // namespace

kxSceneBattleRoundEnd::kxSceneBattleRoundEnd() {
  static const Handler table[] = {&StateFinalBlow, &StateWaitTimeStop, &StateWaitFallen, &StateSituationFinish,
                                  &StateWinMarks,  &StatePoses,        &StateNextRound,  &StateMatchEnd};
  SetStateTable(table, 8);
}

kxSceneBattleRoundEnd::~kxSceneBattleRoundEnd() {
  DeleteAnnouncer();
  DeleteNextPlayerUi();
  if (finishAnim != nullptr) {
    zokxDestroy(finishAnim);
    finishAnim = nullptr;
  }
}

void kxSceneBattleRoundEnd::DeleteAnnouncer() {
  if (announcer == nullptr) return;
  zokxDestroy(announcer);
  announcer = nullptr;
}

void kxSceneBattleRoundEnd::DeleteNextPlayerUi() {
  if (nextPlayerUi == nullptr) return;
  zokxDestroy(nextPlayerUi);
  nextPlayerUi = nullptr;
}

void kxSceneBattleRoundEnd::StartNextPlayerUi() {
  DeleteNextPlayerUi();
  nextPlayerUi = ZOKX_NEW kxUiTeamBattleNextPlayer("kxUiTeamBattleNextPlayer::Ctrl", 28, kTaskMask,
                                                   "kxUiTeamBattleNextPlayer::Draw", 115, kTaskMask);
  if (nextPlayerUi != nullptr) nextPlayerUi->Open();
}

void kxSceneBattleRoundEnd::Announce(int32_t index) {
  if (announcer != nullptr) announcer->ShowSignal(index);
}

bool kxSceneBattleRoundEnd::IsAnnouncerIdle() const { return announcer == nullptr || announcer->IsDone(); }

// ---- Queries ----

void kxSceneBattleRoundEnd::GetRoundEndPose(int32_t side, int32_t* action, int32_t* mark) {
  *action = 0;
  *mark = kMarkNone;
  const kxPlayer* p = Fighter(side);
  const kxDuelManager* duel = Duel();
  if (p == nullptr || duel == nullptr) return;
  const kxDuelJudge& judge = duel->GetJudge();
  const int32_t winner = judge.GetWinnerSide(false, -1);
  if (judge.IsTimeUp()) {
    if (judge.IsDraw(false, -1)) {
      *action = kActionNeutral;
      *mark = kMarkTimeUp;
    } else if (side == winner) {
      *action = kActionWin;
      *mark = kMarkTimeUp;
    } else {
      *action = kActionNeutral;
    }
    return;
  }
  if (judge.IsDoubleKo()) {
    *mark = kMarkDoubleKo;
  } else if (judge.IsDraw(false, -1)) {
    *action = kActionNeutral;
    *mark = kMarkDoubleKo;
  } else if (side == winner) {
    const int32_t flags = RoundFlags();
    *action = kActionWin;
    *mark = p->GetLife() == p->GetMaxLife()            ? kMarkPerfect
            : (flags & kxDuelJudge::kFlagKoKind3) != 0 ? kMarkFinishKind3
            : (flags & kxDuelJudge::kFlagKoKind2) != 0 ? kMarkFinishKind2
                                                       : kMarkKo;
  }
}

bool kxSceneBattleRoundEnd::IsActionReached(int32_t action, int32_t side) {
  const kxPlayer* p = Fighter(side);
  if (p == nullptr) return true;
  const kxPlayerActionManager& actions = p->GetActionManager();
  if (actions.GetCurrentId() == kActionWin) {
    const auto* win = IsKindOf<kxPlAct_BattleWin>(actions.GetAction(kActionWin));
    return win == nullptr || win->phase >= kxPlAct_BattleWin::kHeld;
  }
  if (kxGame::IsDrawRate60() && actions.IsPendingValid() != 0 && actions.GetPending().id == kActionWin) return false;
  return actions.GetCurrentId() == action;
}

bool kxSceneBattleRoundEnd::IsSpecialFinish() {
  return (RoundFlags() & (kxDuelJudge::kFlagKoKind2 | kxDuelJudge::kFlagKoKind3)) != 0;
}

bool kxSceneBattleRoundEnd::IsAnyTimeStopped() {
  for (int32_t side = 0; side < 2; ++side)
    if (const kxPlayer* p = Fighter(side))
      if (p->IsTimeStopped()) return true;
  return false;
}

bool kxSceneBattleRoundEnd::IsFinishAngleOk() {
  const kxPlayer* winner = Fighter(RoundWinner());
  if (winner == nullptr) return false;
  zokxVector3 centre(0.0f, 0.0f, 0.0f);
  zokxVector3 reference(0.0f, 0.0f, 0.0f);
  int32_t stageId = -1;
  if (const kxStageObjectManager* stage = kxStageObjectManager::Get()) {
    stage->GetCenter(&centre);
    stageId = stage->GetStageId();
    if (const kxStageObjectList* list = stage->GetObject(0))
      if (list->sf != nullptr) list->sf->GetPosition(reference);
  }
  zokxVector3 finish(reference.x - centre.x, reference.y - centre.y, 0.0f);
  const float length = std::sqrt(finish.x * finish.x + finish.y * finish.y);
  if (length > 1e-6f) finish = zokxVector3(finish.x / length, finish.y / length, 0.0f);
  int32_t winnerAngle = AngleWord(winner->GetFacingTarget());
  const kxPlayer* loser = Fighter(RoundLoser());
  const int32_t chara = winner->GetCharaId();
  if (loser != nullptr && loser->HasKoKind(3) && (chara == 4 || chara == 36)) winnerAngle += 0x8000;
  int32_t difference = winnerAngle - AngleWord(finish);
  if (difference > 32768) difference -= 65536;
  if (difference < -32768) difference += 65536;
  const kxDatabaseStageRecord* record = kxDatabaseStage::GetInstance().FindById(static_cast<uint32_t>(stageId));
  if (record == nullptr) return false;
  return record->finishAngleLimit >= std::fabs(static_cast<float>(difference) * 360.0f / 65536.0f);
}

void kxSceneBattleRoundEnd::SetFinishAnim(bool on) {
  if (!on) {
    DeleteTasks();
    if (finishAnim != nullptr) {
      zokxDestroy(finishAnim);
      finishAnim = nullptr;
    }
    if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Show();
    return;
  }
  if (finishAnim == nullptr) {
    finishAnim = cmnAnmUtil::CreateAnm(kEffectFile, kFinishAnimation);
    if (finishAnim != nullptr) AddTask("zokxAnm::Draw", 97, kTaskMask, finishAnim, &zokxAnm::Draw);
  }
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->Hide(1);
}

void kxSceneBattleRoundEnd::StartSlowMotion() {
  if (slowFrames <= 0) {
    if (kxDuelManager* duel = Duel()) duel->GetTimerManager().SetSlowMotion(kSlowRate, kSlowTicks);
    slowFrames = kxDuelToDrawFrames(kSlowTicks);
  }
  SetVoicesPaused(true);
}

bool kxSceneBattleRoundEnd::UpdateSlowMotion() {
  if (slowFrames <= 0) return false;
  const int32_t loser = RoundLoser();
  if (loser >= 0 && Fighter(loser) != nullptr && !IsActionReached(kActionDeadDownLand, loser)) {
    if (--slowFrames > 0) return true;
  }
  slowFrames = -1;
  if (kxDuelManager* duel = Duel()) duel->GetTimerManager().CancelSlowMotion();
  SetVoicesPaused(false);
  return false;
}

// ---- Scene ----

void kxSceneBattleRoundEnd::Begin(const char* /*previousName*/) {
  BeginBase();
  announcer = ZOKX_NEW kxUiBattleRoundEnd("kxUiBattleRoundEnd::Ctrl", 28, kTaskMask, "kxUiBattleRoundEnd::Draw", 115,
                                          kTaskMask);
  awaitedAction[0] = awaitedAction[1] = 0;
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* p = Fighter(side)) p->Halt();
  if (!kxBattleDirectionManager::IsDirecting(-1)) kxBattleDirectionManager::BeginDirection(-1, kDirectionRoundEnd);
  if (kxDuelManager* duel = Duel()) duel->GetJudge().SetInactive();
  ChangeState(kFinalBlow);
}

void kxSceneBattleRoundEnd::Update() {
  if (kxNetBattleSceneCtrl::IsHolding()) return;
  if (!kxBattleDirectionManager::IsDirecting(-1)) kxBattleDirectionManager::BeginDirection(-1, kDirectionRoundEnd);
  kxStateTableScene::Update();
}

void kxSceneBattleRoundEnd::End() {
  DeleteAnnouncer();
  DeleteNextPlayerUi();
  kxBattleDirectionManager::EndDirection(kDirectionRoundEnd);
  DeleteTasks();
  if (finishAnim != nullptr) {
    zokxDestroy(finishAnim);
    finishAnim = nullptr;
  }
  EndBase();
}

void kxSceneBattleRoundEnd::OnSceneChanged(kxSceneChangeParamBase* /*param*/) { kxNetBattleSceneCtrl::PermitStep(); }

// ---- States ----

void kxSceneBattleRoundEnd::StateFinalBlow(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  if (phase == kEnter) {
    self->timeUp = (RoundFlags() & kxDuelJudge::kFlagTimeUp) != 0 ? 1 : 0;
    self->freezing = self->timeUp != 0 ? 0 : 1;
    if (MatchDecided()) kxUiLoader::StartLoad(kResultUiClass);
    if (self->timeUp != 0) {
      self->Announce(kTimeOver);
      return;
    }
    const kxDuelManager* duel = Duel();
    const bool matchWinnerIsRoundWinner =
        duel != nullptr && duel->GetJudge().GetWinnerSide(true, -1) == RoundWinner() && RoundWinner() >= 0;
    self->situationFinish = kxSituationFinish::Get().CanTrigger() && MatchDecided() && matchWinnerIsRoundWinner &&
                                    IsSpecialFinish() && IsFinishAngleOk()
                                ? 1
                                : 0;
    int32_t freeze = 30;
    if (IsSpecialFinish()) {
      if (self->situationFinish == 0) self->Announce(kKoSpecial);
      self->SetFinishAnim(true);
      self->finishFrames = kxDuelToDrawFrames(20);
      freeze = 40;
    } else if (!IsAnyTimeStopped()) {
      if (self->situationFinish == 0) self->Announce(kKo);
      self->StartSlowMotion();
    }
    if (self->situationFinish != 0) {
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundFinish, -1);
      const int32_t winner = RoundWinner();
      int32_t action = 0, mark = kMarkNone;
      GetRoundEndPose(winner, &action, &mark);
      if (mark != kMarkNone) GiveMark(winner, mark);
    }
    for (int32_t side = 0; side < 2; ++side)
      if (kxPlayer* p = Fighter(side)) p->RequestFreezeA(freeze, true);
    return;
  }
  if (phase == kLeave) {
    self->SetFinishAnim(false);
    return;
  }
  const kxPlayer* p0 = Fighter(0);
  const bool freezeOver = p0 == nullptr || p0->GetFreezeCountA() < 0;
  const bool justOver = self->freezing != 0 && freezeOver;
  self->freezing = freezeOver ? 0 : 1;
  if (self->finishAnim != nullptr) {
    if (freezeOver) --self->finishFrames;
    zokxMatrix44 camera;
    kxSceneBattle::GetCameraMatrix(&camera);
    self->finishAnim->SetRootTransform(camera);
    self->finishAnim->Step(static_cast<int32_t>(3000 / kxBattleFrameRate()));
    self->finishAnim->Apply();
    self->finishAnim->Update();
    if (self->finishFrames < 0) self->SetFinishAnim(false);
  }
  kxUiFade* fade = Fade();
  if (justOver) {
    if (IsAnyTimeStopped()) {
      self->ChangeState(kWaitTimeStop);
      return;
    }
    if (self->timeUp == 0) self->StartSlowMotion();
    if (self->situationFinish != 0 && fade != nullptr && !fade->IsCovered()) {
      fade->SetColor(zokxColor(1.0f, 1.0f, 1.0f, 0.0f));
      fade->FadeOut(kFinishFadeOut);
    }
  }
  if (self->freezing == 0) {
    if (self->situationFinish != 0) {
      if (fade == nullptr || fade->IsDone()) self->ChangeState(kSituationFinish);
    } else if (!self->UpdateSlowMotion() && self->finishAnim == nullptr) {
      self->ChangeState(kWaitFallen);
    }
  }
}

void kxSceneBattleRoundEnd::StateWaitTimeStop(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  if (phase != kFrame) return;
  if (IsAnyTimeStopped()) return;
  if (kxBattleDirectionManager::IsDirecting(-1) && !kxBattleDirectionManager::IsDirectionKind(kDirectionRoundEnd, -1))
    return;
  if (self->timeUp == 0) {
    if (kxDuelSpeedRate == 1.0f) self->StartSlowMotion();
    if (self->UpdateSlowMotion()) return;
  }
  self->ChangeState(kWaitFallen);
}

void kxSceneBattleRoundEnd::StateWaitFallen(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  if (phase == kEnter) {
    // A knock-out that reaches this state has had its one call ("KO" or
    // "Time over") already; the retire call belongs to the stage's finish
    // alone, after its own "Finish". Calling it here as well announced a
    // plain match-deciding knock-out as "KO" and then, once the loser lay
    // down, "Retire".
    const int32_t winner = RoundWinner();
    for (int32_t side = 0; side < 2; ++side)
      if (Fighter(side) != nullptr)
        self->awaitedAction[side] = self->timeUp != 0 || side == winner ? kActionNeutral : kActionDeadDown;
    return;
  }
  if (phase != kFrame) return;
  for (int32_t side = 0; side < 2; ++side)
    if (self->awaitedAction[side] != 0 && !IsActionReached(self->awaitedAction[side], side)) return;
  if (!self->IsAnnouncerIdle()) return;
  self->ChangeState(kWinMarks);
}

void kxSceneBattleRoundEnd::StateSituationFinish(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  kxSituationFinish& finish = kxSituationFinish::Get();
  if (phase == kEnter) {
    if (kxUiFade* fade = Fade()) fade->FadeIn(kFinishFadeIn);
    // The finish uses the winner's partner animation when the winner is there.
    finish.Begin(RoundLoser(), Fighter(RoundWinner()) != nullptr ? 1 : 0);
    if (self->announcer != nullptr) self->announcer->Hide();
    RemoveLetterings();
    self->announcePending = 1;
    self->finishAnnounce = 1;
    return;
  }
  if (phase != kFrame) return;
  if (!finish.IsKo()) return;
  if (self->announcePending != 0) {
    if (self->finishAnnounce != 0) {
      self->Announce(kFinish);
      self->finishAnnounce = 0;
    }
    if (self->IsAnnouncerIdle()) {
      self->Announce(kRetire);
      self->announcePending = 0;
    }
    return;
  }
  if (!self->IsAnnouncerIdle()) return;
  if (Mode() == 13) {
    kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
    if (versus != nullptr) versus->GetTeam().OnRoundEnd();
    const bool teamOver = versus != nullptr && versus->GetTeam().matchOver != 0;
    if (!(MatchDecided() && teamOver)) {
      if (MatchDecided()) self->StartNextPlayerUi();
      self->ChangeState(kNextRound);
      return;
    }
  }
  self->ChangeState(kMatchEnd);
}

void kxSceneBattleRoundEnd::StateWinMarks(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  if (phase == kEnter) {
    RemoveLetterings();
    self->slowFrames = RoundDraw() ? kxDuelToDrawFrames(50) : 0;
    for (int32_t side = 0; side < 2; ++side) {
      if (Fighter(side) == nullptr) continue;
      int32_t action = 0, mark = kMarkNone;
      GetRoundEndPose(side, &action, &mark);
      if (mark == kMarkPerfect) self->Announce(kPerfect);
      if (mark != kMarkNone) GiveMark(side, mark);
    }
    return;
  }
  if (phase != kFrame) return;
  if (!self->IsAnnouncerIdle() || !MarkDone(0) || !MarkDone(1)) return;
  if (self->slowFrames-- > 0) return;
  const bool decided = MatchDecided();
  if (Mode() == 13) {
    kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
    if (versus != nullptr && versus->GetTeam().matchOver == 0 && versus->GetTeam().keepLife != 0) {
      versus->GetTeam().carriedLife[0] = versus->GetTeam().carriedLife[1] = -1.0f;
      const int32_t winner = RoundWinner();
      if (const kxPlayer* p = Fighter(winner)) versus->GetTeam().carriedLife[winner] = p->GetLife();
    }
    if (decided && versus != nullptr) versus->GetTeam().OnRoundEnd();
    if (decided && versus != nullptr && versus->GetTeam().matchOver != 0) {
      self->ChangeState(kMatchEnd);
      return;
    }
    if (decided) {
      self->StartNextPlayerUi();
      if (RoundDraw()) self->Announce(kDraw);
    }
    self->ChangeState(kPoses);
    return;
  }
  self->ChangeState(decided ? kMatchEnd : kPoses);
}

void kxSceneBattleRoundEnd::StatePoses(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  const bool draw = RoundDraw();
  if (phase == kEnter) {
    if (kxNetworkWrapper::IsOnlineDuel()) kxBattleDirectionManager::SetRoundStartFlag();
    const int32_t winner = RoundWinner();
    kxPadInput* pads = Pads();
    for (int32_t side = 0; side < 2; ++side) {
      kxPlayer* p = Fighter(side);
      if (p == nullptr) continue;
      int32_t action = 0, mark = kMarkNone;
      GetRoundEndPose(side, &action, &mark);
      self->awaitedAction[side] = action;
      if (action != 0) p->ChangeAction(action, 0);
      if (draw) {
        p->OnDrawPose();
      } else if (side == winner) {
        if (pads != nullptr) pads->UseOnlySlot(side);
        p->OnWinPose();
      } else {
        p->Disappear();
      }
      if (!draw) p->OnPoseEnd();
    }
    for (int32_t side = 0; side < 2; ++side) {
      const kxPlayer* p = Fighter(side);
      if (p != nullptr && p->IsCpuActive() != 0 && pads != nullptr) {
        pads->UseOnlySlot(0);
        pads->SetSlot(1);
      }
    }
    if (!draw) kxUiBattleManager::NotifyAll(0, 1);
    if (kxStageObjectManager* stage = kxStageObjectManager::Get())
      if (kxStageObjectList* list = stage->GetObject(stage->GetCurrentSlot())) list->OnRoundEnd();
    kxEndAllSkillObjects();
    PauseStageSe(1);
    if (kxSndSys* sound = kxSndSys::GetInstance()) {
      for (int32_t side = 0; side < 2; ++side) {
        sound->StopSideSounds(side, -1);
        sound->StopSideVoices(side);
      }
    }
    return;
  }
  if (phase != kFrame) return;
  if (SkipPressed()) {
    if (const auto stop = kxSceneBattle::GetHooks().stopSpeakingLines) stop();
  } else if (draw) {
    if (!IsActionReached(self->awaitedAction[0], 0) || !IsActionReached(self->awaitedAction[1], 1)) return;
  } else {
    const int32_t winner = RoundWinner();
    if (winner >= 0 && self->awaitedAction[winner] != 0 && !IsActionReached(self->awaitedAction[winner], winner))
      return;
  }
  if (self->nextPlayerUi != nullptr && self->nextPlayerUi->IsPanelShown() == 0) return;
  self->ChangeState(kNextRound);
}

void kxSceneBattleRoundEnd::StateNextRound(kxStateTableScene* /*scene*/, int32_t phase) {
  kxSceneManager* scenes = Scenes();
  if (phase == kEnter) {
    if (kxNetworkWrapper::IsOnlineDuel()) kxBattleDirectionManager::ClearRoundStartFlag();
    if (Mode() == 13 && MatchDecided() && scenes != nullptr) scenes->SceneChangeNow(kTeamBattleSetupScene);
    return;
  }
  if (phase == kFrame && scenes != nullptr) scenes->ScenePushNow(kRoundBeginScene);
}

void kxSceneBattleRoundEnd::StateMatchEnd(kxStateTableScene* scene, int32_t phase) {
  kxSceneBattleRoundEnd* self = Self(scene);
  if (phase == kEnter) {
    if (kxSceneBattle::GetRunning() != nullptr) PlaySceneBgm(15, -1);
    if (self->situationFinish == 0) kxUiBattleManager::NotifyAll(0, 0);
    return;
  }
  if (phase != kFrame) return;
  if (self->situationFinish == 0 && kxUiBattleManager::Get() != nullptr && !kxUiBattleManager::IsOpenDone(0)) return;
  kxSituationFinish& finish = kxSituationFinish::Get();
  if (finish.IsKo()) {
    finish.StartFade(EndlessContinues() ? zokxColor(0.0f, 0.0f, 0.0f, 0.0f) : zokxColor(1.0f, 1.0f, 1.0f, 0.0f));
    if (!finish.IsFadeDone()) return;
    finish.End();
    kxUiBattleManager::NotifyAll(0, 1);
  }
  kxSceneManager* scenes = Scenes();
  if (scenes == nullptr) return;
  if (EndlessContinues()) {
    scenes->SceneChangeNow(kEndlessResultScene);
    return;
  }
  if (kxNetworkWrapper::IsOnlineDuel()) kxBattleDirectionManager::ClearRoundStartFlag();
  scenes->ScenePop();
}
