#include "battle/ui/kxuibattleroundend.h"

#include "battle/ui/kxuibattleobject.h"
#include "battle/ui/kxuibattleroundbegin.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

// Per signal: the sound (-1 none) and the jingle cue of music 0 (-1 none).
struct SignalSound {
  int32_t sound;
  int32_t cue;
};
constexpr SignalSound kSignalSounds[7] = {{12, 16}, {12, 16}, {4173, -1}, {11, 18}, {-1, 21}, {-1, 20}, {18, 41}};

}  // namespace

kxUiBattleRoundEnd::kxUiBattleRoundEnd(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                       const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiBattleRoundEnd::~kxUiBattleRoundEnd() { Release(); }

void kxUiBattleRoundEnd::Release() {
  kxUiBattleRoundBegin::DeleteElement(signal_);
  kxUiBattleRoundBegin::DeleteElement(background_);
}

void kxUiBattleRoundEnd::ShowSignal(int32_t index) {
  if (index < kKo || index > kRetire) return;
  signal_ = kxUiBattleRoundBegin::RecreateElement(signal_, kxUiBattleObject::kCommonTextFile, kSignalNames[index]);
  if (signal_ != nullptr) {
    const zokxVector3 offset(0.0f, 0.0f, kSignalDepth);
    signal_->SetOffset(&offset);
  }
  if (index == kFinish)
    background_ = kxUiBattleRoundBegin::RecreateElement(background_, kxUiBattleObject::kCommonFile,
                                                        kSignalNames[kFinishBackground]);
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    const SignalSound& s = kSignalSounds[index];
    if (s.sound >= 0) sound->Play(s.sound, -1);
    if (s.cue >= 0) sound->PlayBgm(0, s.cue, 0, -1.0f);
  }
  done_ = 0;
}

void kxUiBattleRoundEnd::Hide() {
  for (kxUiAnm* element : {signal_, background_}) {
    if (element == nullptr) continue;
    element->Hold();
    element->SetVisible(0);
  }
  done_ = 1;
}

void kxUiBattleRoundEnd::Ctrl() {
  if (background_ != nullptr) background_->CtrlIfActive();
  if (done_ != 0) return;
  if (signal_ == nullptr) {
    done_ = 1;
    return;
  }
  signal_->CtrlIfActive();
  if (signal_->IsAtEnd() != 0) {
    signal_->SetVisible(0);
    done_ = 1;
  }
}

void kxUiBattleRoundEnd::Draw() {
  if (background_ != nullptr) background_->RequestDraw();
  if (done_ == 0 && signal_ != nullptr) signal_->RequestDraw();
}
