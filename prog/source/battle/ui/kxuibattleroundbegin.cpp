#include "battle/ui/kxuibattleroundbegin.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattleobject.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"
#include "ui/kxuiobject.h"

namespace {

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

void PlayJingle(int32_t cue, int32_t* handle) {
  kxSndSys* sound = kxSndSys::GetInstance();
  const int32_t h = sound != nullptr ? sound->PlayBgm(0, cue, 0, -1.0f) : -1;
  if (handle != nullptr) *handle = h;
}

bool HasEnded(const kxUiAnm* element) {
  return element == nullptr || element->IsAtEnd() != 0 || element->IsFinished() != 0;
}

}  // namespace

kxUiBattleRoundBegin::kxUiBattleRoundBegin(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                           const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  Reset();
}

kxUiBattleRoundBegin::~kxUiBattleRoundBegin() { Release(); }

void kxUiBattleRoundBegin::DeleteElement(kxUiAnm*& element) {
  if (element == nullptr) return;
  if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList)
    list->Remove(element);
  else
    delete element;
  element = nullptr;
}

kxUiAnm* kxUiBattleRoundBegin::RecreateElement(kxUiAnm* old, const char* file, const char* node) {
  DeleteElement(old);
  kxUiObjectList* list = kxGame::Get().owned.uiObjectList;
  if (list == nullptr) return nullptr;
  kxUiAnm* element = list->CreateAnm(file, node, kElementLayer);
  if (element == nullptr) return nullptr;
  element->unscaledTime = 1;
  element->SetVisible(1);
  element->SetTime(0);
  element->Play();
  return element;
}

void kxUiBattleRoundBegin::Release() {
  DeleteElement(main_);
  DeleteElement(second_);
}

int32_t kxUiBattleRoundBegin::GetRoundSignal() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return kSignalRound1;
  const kxDuelJudge& judge = duel->GetJudge();
  if (judge.IsDecidingRound()) return kSignalFinal;
  // A round past the fifth (the judge's round index runs on) keeps the
  // final call rather than reading past the signal table.
  const int32_t signal = judge.GetCurrentRound() + 2;
  return signal < kSignalRound1 ? kSignalRound1 : (signal > kSignalFinal ? kSignalFinal : signal);
}

void kxUiBattleRoundBegin::Reset() {
  const kxDuelManager* duel = Duel();
  if (duel != nullptr && duel->GetDuelParam().IsMode3()) {
    state_ = kFinished;
    return;
  }
  signal_ = GetRoundSignal();
  ShowCall();
  if (signal_ > kSignalRound1) ResetStageSounds(-1, -1);
}

void kxUiBattleRoundBegin::ShowCall() {
  const char* file = kxUiBattleObject::kCommonTextFile;
  if (signal_ == kSignalFinal) {
    main_ = RecreateElement(main_, file, kSignalNames[kSignalFinal]);
    DeleteElement(second_);
    PlayJingle(kCueFinal, nullptr);
  } else {
    main_ = RecreateElement(main_, file, kSignalNames[kSignalRound]);
    second_ = RecreateElement(second_, file, kSignalNames[signal_]);
    PlayJingle(kCueRound, &jingle_);
    countdown_ = kNumberJingleDelay;
  }
  state_ = kCalling;
}

void kxUiBattleRoundBegin::ShowFight() {
  main_ = RecreateElement(main_, kxUiBattleObject::kCommonTextFile, kSignalNames[kSignalFight]);
  DeleteElement(second_);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundFight, -1);
  PlayJingle(kCueFight, nullptr);
  state_ = kFight;
}

void kxUiBattleRoundBegin::Ctrl() {
  if (state_ == kFinished) return;
  if (main_ != nullptr) main_->CtrlIfActive();
  if (second_ != nullptr) second_->CtrlIfActive();

  bool trigger = false;
  if (countdown_ > 0) {
    trigger = --countdown_ == 0;
  } else if (jingle_ < 0) {
    trigger = HasEnded(main_);
  }
  if (!trigger) return;

  switch (state_) {
    case kCalling:
      countdown_ = -1;
      jingle_ = -1;
      // The number's jingle: cues 1-4 for rounds 1-4; the final call has
      // none.
      if (signal_ >= kSignalRound1 && signal_ < kSignalFinal) PlayJingle(signal_ - 1, nullptr);
      state_ = kWaitingForCall;
      break;
    case kWaitingForCall: ShowFight(); break;
    case kFight:
      if (main_ != nullptr) main_->SetVisible(0);
      state_ = kFinished;
      break;
    default: break;
  }
}

void kxUiBattleRoundBegin::Draw() {
  if (state_ == kFinished) return;
  if (main_ != nullptr) main_->RequestDraw();
  if (second_ != nullptr) second_->RequestDraw();
}
