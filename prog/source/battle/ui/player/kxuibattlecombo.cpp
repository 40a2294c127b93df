#include "battle/ui/player/kxuibattlecombo.h"

#include <algorithm>
#include <cstdio>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercombo.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

struct PraiseLevel {
  int32_t minimum;  // shown count from which the level applies
  int32_t part;
  int32_t cue;  // of the sound list 0
};
constexpr PraiseLevel kPraiseLevels[3] = {
    {5, kxUiBattleCombo::kPraise1, 24},
    {10, kxUiBattleCombo::kPraise2, 25},
    {15, kxUiBattleCombo::kPraise3, 26},
};

}  // namespace

kxUiAnm* kxUiBattleCombo::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleCombo::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  char labelNode[32], labelAttach[32], actionAttach[32];
  std::snprintf(labelNode, sizeof labelNode, "combocount_%dp", side + 1);
  std::snprintf(labelAttach, sizeof labelAttach, "dmy_combo_%dp", side + 1);
  std::snprintf(actionAttach, sizeof actionAttach, "dmy_action_%dp", side + 1);
  using D = kxUiPartDesc;
  const kxUiPartDesc table[kPartCount] = {
      {kCommonTextFile, labelNode, labelAttach, D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
      {kCommonFile, "combocount_num", "dmy_combocount_num00", D::kAnm, kLabel, 0, 1, 1, D::kKeepTime},
      {kCommonFile, "combocount_num", "dmy_combocount_num01", D::kAnm, kLabel, 0, 1, 1, D::kKeepTime},
      {kCommonFile, "combocount_num", "dmy_combocount_num02", D::kAnm, kLabel, 0, 1, 1, D::kKeepTime},
      {kCommonFile, "combocount_num", "dmy_combocount_num03", D::kAnm, kLabel, 0, 1, 1, D::kKeepTime},
      {kCommonTextFile, "btl_combo_txt_01", actionAttach, D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
      {kCommonTextFile, "btl_combo_txt_02", actionAttach, D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
      {kCommonTextFile, "btl_combo_txt_03", actionAttach, D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
  };
  CreateParts(table, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  if (kxUiAnm* ones = GetAnm(kOnes)) digitWidth_ = ones->GetWidth();
  UpdateAll(1);
}

void kxUiBattleCombo::Ctrl() {
  UpdateAll(0);
  kxUiObjectBase::Ctrl();
}

void kxUiBattleCombo::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  UpdateDigits();
  UpdateState();
}

int32_t kxUiBattleCombo::GetLevel() const {
  int32_t level = -1;
  for (int32_t i = 0; i < 3; ++i)
    if (shownCount_ >= kPraiseLevels[i].minimum) level = i;
  return level;
}

int32_t kxUiBattleCombo::FighterHits() const {
  const kxPlayer* player = GetSidePlayer(side_);
  const kxPlayerCombo* combo = player != nullptr ? player->GetCombo() : nullptr;
  return combo != nullptr ? combo->GetShownCount() : 0;
}

void kxUiBattleCombo::UpdateState() {
  const int32_t hits = FighterHits();
  const int32_t capped = std::min(hits, kMaxCount);
  switch (comboState_) {
    case kCounting:
      if (hits > 1)
        shownCount_ = capped;
      else
        SetState(kPraise);
      break;
    case kPraise: {
      const int32_t level = GetLevel();
      kxUiAnm* praise = level >= 0 ? GetAnm(kPraiseLevels[level].part) : nullptr;
      if (praise == nullptr || praise->IsAtEnd() != 0 || praise->IsFinished() != 0) SetState(kClosing);
      // A new combo during the praise counts at once.
      if (hits >= 2) {
        shownCount_ = capped;
        SetState(kCounting);
      }
      break;
    }
    case kClosing: {
      kxUiAnm* label = GetAnm(kLabel);
      if (label != nullptr && label->IsAtEnd() == 0) break;
      if (label != nullptr) {
        label->SetVisible(0);
        label->SetTime(0);
      }
      shownCount_ = 0;
      SetState(kIdle);
      break;
    }
    default:
      if (hits >= 2) {
        shownCount_ = capped;
        SetState(kCounting);
      }
      break;
  }
}

void kxUiBattleCombo::SetState(int32_t state) {
  comboState_ = state;
  kxUiAnm* label = GetAnm(kLabel);
  switch (state) {
    case kIdle: shownCount_ = 0; break;
    case kCounting:
      if (label != nullptr) {
        label->SetVisible(1);
        label->CancelPlayTo();
        label->SetTime(kLabelOpenTime);
        label->Hold();
      }
      ShowPraise(false);
      break;
    case kPraise: ShowPraise(true); break;
    case kClosing:
      if (label != nullptr) {
        label->SetTime(kLabelCloseTime);
        label->SetSpeed(1.0f);
        label->PlayTo(label->GetEndTime());
        label->Play();
      }
      ShowPraise(false);
      break;
    default: break;
  }
}

void kxUiBattleCombo::ShowPraise(bool on) {
  if (!on) {
    // The praise shown is hidden, whatever the count has become since.
    if (praiseLevel_ >= 0)
      if (kxUiAnm* praise = GetAnm(kPraiseLevels[praiseLevel_].part)) praise->SetVisible(0);
    praiseLevel_ = -1;
    return;
  }
  const int32_t level = GetLevel();
  if (level < 0) return;
  praiseLevel_ = level;
  kxUiAnm* praise = GetAnm(kPraiseLevels[level].part);
  if (praise == nullptr) return;
  praise->SetVisible(1);
  praise->SetTime(0);
  praise->PlayTo(praise->GetEndTime());
  praise->Play();
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayBgm(0, kPraiseLevels[level].cue, 0, -1.0f);
}

void kxUiBattleCombo::UpdateDigits() {
  kxUiAnm* label = GetAnm(kLabel);
  if (label != nullptr) {
    // Four digits on side 0 push the label right by one digit; side 1's
    // label grows the other way by itself.
    const zokxVector3 offset(side_ == 0 && shownCount_ >= kMaxCount ? digitWidth_ : 0.0f, 0.0f, 0.0f);
    label->SetOffset(&offset);
  }
  float opacity = 1.0f;
  if (label != nullptr) {
    const int32_t t = label->GetTime();
    const int32_t end = label->GetEndTime();
    if (t < kLabelOpenTime)
      opacity = static_cast<float>(t) / static_cast<float>(kLabelOpenTime);
    else if (t >= kLabelCloseTime && end > kLabelCloseTime)
      opacity = 1.0f - static_cast<float>(t - kLabelCloseTime) / static_cast<float>(end - kLabelCloseTime);
  }
  int32_t place = 1;
  int32_t rest = shownCount_;
  for (int32_t part = kOnes; part <= kThousands; ++part, place *= 10) {
    kxUiAnm* digit = GetAnm(part);
    const int32_t value = shownCount_ / place % 10;
    if (digit != nullptr) {
      // Leading zeros stay hidden; a count of 0 shows no digit.
      if (rest != 0) {
        digit->SetTime(value * kUnitsPerFrame);
        digit->SetAlpha(opacity);
        digit->SetVisible(1);
      } else {
        digit->SetVisible(0);
      }
    }
    rest -= value * place;
  }
}
