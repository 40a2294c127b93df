#include "battle/kxduelenddemo.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxbattleframes.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercamera.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "kxcmncameraoperator.h"
#include "kxframework.h"
#include "network/kxnetmanager.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "ui/kxuifade.h"

namespace {

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
kxUiFade* Fade() { return kxFramework::Get().fade; }
bool FadeDone() {
  const kxUiFade* fade = Fade();
  return fade == nullptr || fade->IsDone();
}

// The stage's victory point: the end-of-battle locator of the current
// stage, facing against its y axis; the origin facing +y without one.
void VictoryPoint(zokxVector3* position, zokxVector3* direction) {
  *position = zokxVector3(0.0f, 0.0f, 0.0f);
  *direction = zokxVector3(0.0f, 1.0f, 0.0f);
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  const kxStageObjectList* list = stage != nullptr ? stage->GetObject(stage->GetCurrentSlot()) : nullptr;
  if (list == nullptr || list->endDemo == nullptr) return;
  list->endDemo->GetPosition(*position);
  if (const zokxMatrix44* world = list->endDemo->coord.GetWorldMatrix()) {
    const zokxVector3 y = world->GetAxisY();
    *direction = zokxVector3(-y.x, -y.y, -y.z);
  }
}

// The current camera's transition and the fighter's own back to none.
void ClearCameraTransition(const kxPlayer* fighter) {
  kxGetPlayerCameraWords(fighter->GetSide()).cameraTransitionTime = -1.0f;
  kxCmnScreenManager* screens = kxGame::GetDrawEnv().GetScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (kxCmnCameraOperator* op = table != nullptr ? table->Get(table->current) : nullptr) op->SetTransitionTime(-1.0f);
}

}  // namespace

kxDuelEndDemo::~kxDuelEndDemo() {
  if (fighter != nullptr) {
    ClearCameraTransition(fighter);
    kxGetPlayerCameraWords(fighter->GetSide()).screenSide = savedScreenSide;
  }
  kxGame::GetDrawEnv().SetPostEffectFlag(0, 1);
}

void kxDuelEndDemo::Start() {
  state = kNone;
  keepFighter = 0;
  soundPending = 0;
  soundDelay = kSoundDelay;
  kxDuelManager* duel = Duel();
  if (duel == nullptr) return;
  kxPlayer* winner = nullptr;
  switch (duel->GetJudge().GetMatchWinner()) {
    case kxDuelJudge::kSide0Won: winner = duel->GetPlayer(0); break;
    case kxDuelJudge::kSide1Won: winner = duel->GetPlayer(1); break;
    default:
      // Online a drawn match still shows one side: the one the network
      // manager's side flag names.
      if (duel->GetDuelParam().IsMode6or7()) {
        const kxNetManager* net = kxNetManager::GetInstance();
        const bool flag = net != nullptr && net->GetLocalSide() != 0;
        winner = duel->GetPlayer(flag ? 0 : 1);
      }
      break;
  }
  if (keepFighter == 0) fighter = winner;
  if (fighter == nullptr) return;

  kxEndAllSkillObjects();
  duel->GetTimerManager().CancelSlowMotion();
  kxDuelSpeedRate = 1.0f;

  zokxVector3 position, direction;
  VictoryPoint(&position, &direction);
  kxBattleDirectionManager::BeginDirection(fighter->GetSide(), kDirection);

  fighter->ResetForEndPresentation();
  fighter->ResetMoveState();
  fighter->Warp(position, direction);
  fighter->ResetMove();
  fighter->PostEnableCtrl(0);
  fighter->Appear();
  fighter->UpdateFacing(1);
  kxPlayerCameraWords& words = kxGetPlayerCameraWords(fighter->GetSide());
  savedScreenSide = words.screenSide;
  words.screenSide = 1;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetPostEffectFlag(0, 0);
  fighter->ChangeAction(kPoseAction, 0);

  if (kxPlayer* enemy = fighter->GetEnemy()) {
    enemy->PostDisableCtrl(0);
    enemy->Disappear();
    enemy->ResetMove();
  }

  if (const kxStageObjectManager* stage = kxStageObjectManager::Get())
    if (kxStageObjectList* list = stage->GetObject(stage->GetCurrentSlot())) list->ApplyEnv();
  for (int32_t screen = 0; screen < 2; ++screen) {
    env.ResetColorConvert(screen);
    env.ResetBlur(screen);
  }
  ChangeState(kPose);
}

void kxDuelEndDemo::ChangeState(int32_t next) {
  Leave(state);
  state = next;
  Enter(state);
}

void kxDuelEndDemo::Enter(int32_t s) {
  if (s == kPose) {
    if (kxUiFade* fade = Fade()) fade->FadeIn(kFadeInTime);
    steps = 0;
    skipRequested = 0;
  } else if (s == kHold) {
    steps = 0;
  }
}

void kxDuelEndDemo::Leave(int32_t s) {
  if (s != kPose) return;
  if (kxUiFade* fade = Fade()) {
    const kxDuelManager* duel = Duel();
    const bool arcade = duel != nullptr && duel->GetDuelParam().IsMode4();
    fade->SetColor(zokxColor(0.0f, 0.0f, 0.0f, arcade ? fade->colour.a : 0.0f));
  }
}

void kxDuelEndDemo::UpdatePose() {
  if (steps < INT32_MAX) ++steps;
  bool done = FadeDone();
  soundPending = 1;
  const kxSndSys* sound = kxSndSys::GetInstance();
  const bool musicPlaying = sound != nullptr && sound->IsBgmPlaying(0);
  if (musicPlaying && steps < kxDuelToDrawFrames(kMinPoseDuelFrames)) done = false;
  if (skipRequested != 0) {
    if (!FadeDone()) return;
    if (skipDelay > 0) {
      --skipDelay;
      return;
    }
    if (kxUiFade* fade = Fade()) fade->FadeIn(kSkipFadeTime);
    if (kxSndSys* s = kxSndSys::GetInstance()) s->StopBgm(0);
    done = true;
  }
  if (done) ChangeState(kWaitFade);
}

void kxDuelEndDemo::Ctrl() {
  switch (state) {
    case kPose: UpdatePose(); break;
    case kWaitFade:
      if (FadeDone()) ChangeState(kHold);
      break;
    case kHold:
      if (steps >= kxDuelToDrawFrames(kHoldDuelFrames))
        ChangeState(kDone);
      else
        ++steps;
      break;
    default: break;
  }
  if (soundPending == 0 || soundDelay < 0) return;
  if (--soundDelay == 0) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kVictorySound, -1);
    soundDelay = -1;
  }
}
