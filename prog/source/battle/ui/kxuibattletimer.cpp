#include "battle/ui/kxuibattletimer.h"

#include <algorithm>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = kxUiBattleObject::kCommonFile;
const kxUiPartDesc kParts[kxUiBattleTimer::kPartCount] = {
    {kFile, "btl_time_base", "dmy_btl_top", D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
    {kFile, "btl_time_inf", "dmy_btl_top", D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
    {kFile, "btl_time_num", "dmy_time_num00", D::kAnm, kxUiBattleTimer::kBase, 0, 1, 1, D::kKeepTime},
    {kFile, "btl_time_num", "dmy_time_num01", D::kAnm, kxUiBattleTimer::kBase, 0, 1, 1, D::kKeepTime},
    {kFile, "btl_time_num_red", "dmy_time_num00", D::kAnm, kxUiBattleTimer::kBase, 0, 1, 1, D::kKeepTime},
    {kFile, "btl_time_num_red", "dmy_time_num01", D::kAnm, kxUiBattleTimer::kBase, 0, 1, 1, D::kKeepTime},
};

const kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

int32_t kxUiBattleTimer::GetRemainTime() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetJudge().GetRemainingSeconds() : -1;
}

void kxUiBattleTimer::Build(kxUiObject* parent) {
  kxUiPartDesc table[kPartCount];
  std::copy(kParts, kParts + kPartCount, table);
  // A row without a node is not made.
  if (GetRemainTime() < 0) {
    for (int32_t part : {kTens, kOnes, kRedTens, kRedOnes}) table[part].node = nullptr;
  } else {
    table[kInfinity].node = nullptr;
  }
  CreateParts(table, kPartCount, parent, 0, nullptr);
  SetDepthOffset(0.0f);
  UpdateAll(1);
}

void kxUiBattleTimer::SetDepthOffset(float z) {
  const zokxVector3 offset(0.0f, 0.0f, GetDefaultDepth() + z);
  for (int32_t part : {kBase, kInfinity})
    if (kxUiObject* element = GetPart(part)) element->SetOffset(&offset);
}

void kxUiBattleTimer::ShowDigit(int32_t whitePart, int32_t redPart, int32_t digit, int32_t seconds, bool changed) {
  const int32_t time = digit * kUnitsPerFrame;
  if (kxUiAnm* white = IsKindOf<kxUiAnm>(GetPart(whitePart))) {
    white->SetVisible(seconds > kRedSeconds ? 1 : 0);
    if (white->visible != 0 && changed) white->SetTime(time);
  }
  if (kxUiAnm* red = IsKindOf<kxUiAnm>(GetPart(redPart))) {
    red->SetVisible(seconds <= kRedSeconds ? 1 : 0);
    if (red->visible == 0) return;
    // The pop's scale and opacity are applied on every frame (an unchanged
    // value changes nothing), so the frame on which the pop settles at 1
    // is applied too and the digit does not stay a step short of its
    // normal size and opacity.
    red->SetScale(popScaleX_, popScaleY_, 1.0f);
    red->SetAlpha(popAlpha_);
    if (changed) red->SetTime(time);
  }
}

void kxUiBattleTimer::UpdateAll(int32_t force) {
  const int32_t t = GetRemainTime();
  if (t < 0 && force == 0) return;
  const bool changed = force != 0 || t != shown_;
  if (changed && t >= 0 && t <= kRedSeconds) {
    popScaleX_ = popScaleY_ = kPopScale;
    popAlpha_ = kPopAlpha;
  }
  // Without a limit no digit is visible (and none exists).
  const int32_t seconds = t < 0 ? -1 : t;
  if (seconds >= 0) {
    ShowDigit(kTens, kRedTens, (seconds / 10) % 10, seconds, changed);
    ShowDigit(kOnes, kRedOnes, seconds % 10, seconds, changed);
  }
  popScaleX_ = std::clamp(popScaleX_ - kPopScaleStep, 1.0f, kPopScale);
  popScaleY_ = std::clamp(popScaleY_ - kPopScaleStep, 1.0f, kPopScale);
  popAlpha_ = std::clamp(popAlpha_ + kPopAlphaStep, kPopAlpha, 1.0f);
  if (!changed) return;
  if (force == 0 && t <= kRedSeconds) {
    const kxDuelManager* duel = Duel();
    const bool running = duel != nullptr && duel->GetJudge().IsActive();
    const bool undecided = duel != nullptr && duel->GetJudge().GetRecord(-1).result == kxDuelJudge::kUndecided;
    if (running && undecided)
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kTickSound, -1);
  }
  shown_ = t;
}
