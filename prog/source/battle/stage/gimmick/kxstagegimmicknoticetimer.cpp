#include "battle/stage/gimmick/kxstagegimmicknoticetimer.h"

#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageeffect.h"

void kxStageGimmickNoticeTimer::Notice(int32_t notice) const {
  if (notice_ != nullptr) notice_(owner_, notice);
}

void kxStageGimmickNoticeTimer::Start() {
  frames = 0;
  step = 1;
  Notice(0);
  kxStageGimmickSound::PlaySe(kStartSound);
}

void kxStageGimmickNoticeTimer::Step() {
  if (step < 1 || step > 3) return;
  ++frames;
  if (frames <= kxStageGimmick::TicksToFrames(kStepTicks)) return;
  frames = 0;
  ++step;
  if (step <= 3) Notice(step - 1);
}

bool kxStageGimmickNoticeTimer::IsDone() const {
  return (step == 3 && frames > kxStageGimmick::TicksToFrames(kDoneTicks)) || step == 4;
}
