#include "battle/ui/char/kxuibattlechargauge.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

using C = kxUiBattleChar;
constexpr const char* kF = kxUiBattleChar::kCharFile;
constexpr const char* kT = kxUiBattleChar::kCharTextFile;

// The frame and the bar of the bar meters.
constexpr kxUiPartDesc kFrameRow = C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 1, 1);
constexpr kxUiPartDesc kBarRow = C::Row(kF, "btl_gauge_CODE_bar", "dmy_btl_gauge_CODE_1p", 0, 1, 1);

const kxUiPartDesc kPlainBar[kxUiBattleChar_A_AAA::kPartCount] = {
    C::RootRow(),
    kFrameRow,
    kBarRow,
    C::Row(kF, "btl_gauge_CODE_icon01", "dmy_btl_gauge_CODE_icon01", 1, 0, 0, 1, 1),
};

const kxUiPartDesc kVej[kxUiBattleChar_3_VEJ::kPartCount] = {
    C::RootRow(),
    kFrameRow,
    kBarRow,
    kBarRow,
    C::Row(kF, "btl_gauge_CODE_eff", "dmy_btl_gauge_CODE_1p", 0, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_icon01", "dmy_btl_gauge_CODE_icon01", 1, 0, 1),
    C::Row(kT, "btl_gauge_txt_CODE", "dmy_btl_gauge_txt_CODE", 1, 0, 1),
};

const kxUiPartDesc kVuz[kxUiBattleChar_3_VUZ::kPartCount] = {
    C::RootRow(),
    kFrameRow,
    kBarRow,
    kBarRow,
    C::Row(kF, "btl_gauge_CODE_eff", "dmy_btl_gauge_CODE_1p", 0, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_icon01", "dmy_btl_gauge_CODE_icon01", 1, 0, 0, 1, 1),
};

const kxUiPartDesc kQaz[kxUiBattleChar_3_QAZ::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE_gauge01", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge01", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge02", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge02", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_btl_gauge_CODE_icon", 1, 0, 0, 1, 1),
};

const kxUiPartDesc kZuk[kxUiBattleChar_4_ZUK::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE_gauge01", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge01", "dmy_btl_gauge_CODE_1p", 0, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_gauge02", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge02", "dmy_btl_gauge_CODE_1p", 0, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_btl_gauge_CODE_icon", 1, 0, 0),
    C::Row(kF, "btl_gauge_CODE_icon_eff", "dmy_btl_gauge_CODE_icon", 1, 0, 0, 0),
    C::Row(kF, "btl_gauge_CODE_eff", "dmy_btl_gauge_CODE_icon", 1, 0, 0, 0),
};

const kxUiPartDesc kWoj[kxUiBattleChar_5_WOJ::kPartCount] = {
    C::RootRow(),
    kFrameRow,
    kBarRow,
    C::Row(kF, "btl_gauge_CODE_eff", "dmy_btl_gauge_CODE_1p", 0, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_icon01", "dmy_btl_gauge_CODE_icon01", 1, 0, 1),
    C::Row(kT, "btl_gauge_txt_CODE", "dmy_btl_gauge_txt_CODE", 1, 0, 1),
};

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The end time of a part times r, truncated (a pulse's time).
int32_t EndTimeAt(const kxUiAnm* anm, float r) {
  return anm != nullptr ? static_cast<int32_t>(static_cast<float>(static_cast<uint32_t>(anm->GetEndTime())) * r) : 0;
}

void ResetPulse(kxUiPulseColorParam& pulse) {
  pulse.alpha = 0.0f;
  pulse.phase = 0;
}

}  // namespace

// ---- kxUiBattleCharBar

void kxUiBattleCharBar::ShowBar(float rate, int32_t force) {
  if (TakeChange(lastRate_, rate, force)) ShowRate(GetAnm(barPart_), rate);
}

// ---- the plain bars

kxUiBattleChar_A_AAA::kxUiBattleChar_A_AAA() : kxUiBattleCharBar("kxUiBattleChar_A_AAA", kPlainBar, kPartCount, 2) {}

void kxUiBattleChar_A_AAA::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_A_AAA>(&player);
  if (fighter == nullptr) return;
  ShowBar(fighter->GetUvGaugeRatio(), force);
}

kxUiBattleChar_3_QAZ::kxUiBattleChar_3_QAZ() : kxUiBattleCharBar("kxUiBattleChar_3_QAZ", kQaz, kPartCount, 3) {}

void kxUiBattleChar_3_QAZ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_3_QAZ>(&player);
  if (fighter == nullptr) return;
  const kxClampedGauge& gauge = fighter->standPower;
  ShowBar(SafeRate(gauge.GetValue(), gauge.GetMin(), gauge.GetMax()), force);
}

kxUiBattleChar_3_VUZ::kxUiBattleChar_3_VUZ() : kxUiBattleCharBar("kxUiBattleChar_3_VUZ", kVuz, kPartCount, 2) {}

void kxUiBattleChar_3_VUZ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_3_VUZ>(&player);
  if (fighter == nullptr) return;
  const kxClampedGauge& gauge = fighter->flightGauge;
  const float rate = SafeRate(gauge.GetValue(), gauge.GetMin(), gauge.GetMax());
  ShowBar(rate, force);
  const int32_t empty = rate == 0.0f ? 1 : 0;
  if (kxUiAnm* effect = GetAnm(kEmptyEffect)) {
    effect->SetVisible(empty);
    if (empty != 0 && lastEmpty_ == 0) StartEffect(effect);
  }
  lastEmpty_ = empty;
}

kxUiBattleChar_X_WWW::kxUiBattleChar_X_WWW() : kxUiBattleCharBar("kxUiBattleChar_X_WWW", kPlainBar, kPartCount, 2) {}

void kxUiBattleChar_X_WWW::UpdateMeter(kxPlayer& player, int32_t force) {
  // The effect's value product against the longest time it has run.
  float product = 0.0f;
  int32_t elapsed = 0;
  const kxPlayer* enemy = player.GetEnemy();
  if (const kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr) {
    product = health->GetParamProduct(kCondition, 0);
    elapsed = health->GetMaxElapsedFrames(kCondition);
  }
  const auto whole = static_cast<int32_t>(product);
  const auto left = static_cast<int32_t>(product - static_cast<float>(elapsed));
  ShowBar(whole == 0 ? 0.0f : static_cast<float>(left) / static_cast<float>(whole), force);
}

// ---- level bars

void kxUiBattleCharLevelBar::ShowGauge(float value, float minimum, float maximum, bool empty, int32_t level,
                                       int32_t force) {
  const float rate = SafeRate(value, minimum, maximum);
  SetPartDepth(barPart_, 1.0f);
  ShowBar(rate, force);
  ShowLowGauge(rate, empty);
  const int32_t effect = level == shape_.topLevel ? 1 : 0;
  const bool changed = level != lastLevel_ || effect != lastEffect_ || empty;
  if (kxUiAnm* anm = GetAnm(shape_.effectPart)) {
    anm->SetVisible(effect);
    if (effect != 0 && lastEffect_ == 0) StartEffect(anm);
  }
  if (force == 0 && !changed) return;
  ShowFrame(GetAnm(shape_.textPart), empty ? 0 : std::clamp(level, 0, shape_.topLevel));
  lastLevel_ = level;
  lastEffect_ = effect;
}

kxUiBattleChar_3_VEJ::kxUiBattleChar_3_VEJ()
    : kxUiBattleCharLevelBar("kxUiBattleChar_3_VEJ", kVej, kPartCount, {kEffect, kText, 2}) {}

void kxUiBattleChar_3_VEJ::Build(int32_t side, kxUiObject* parent, const char* code) {
  // The low-gauge pulse is red.
  pulse_.red = 1.0f;
  pulse_.green = 0.0f;
  pulse_.blue = 0.0f;
  ResetPulse(pulse_);
  kxUiBattleCharLevelBar::Build(side, parent, code);
}

void kxUiBattleChar_3_VEJ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_3_VEJ>(&player);
  if (fighter == nullptr) return;
  const kxClampedGauge& gauge = fighter->magnetGauge;
  ShowGauge(gauge.GetValue(), gauge.GetMin(), gauge.GetMax(), gauge.GetValue() == gauge.GetMin(), fighter->magnetLevel,
            force);
}

void kxUiBattleChar_3_VEJ::ShowLowGauge(float rate, bool empty) {
  const bool low = !empty && rate < kLowRate;
  if (low) {
    pulse_.step = 30;
    UpdatePulseColor(nullptr, &pulse_, 0, 1);
  } else {
    ResetPulse(pulse_);
  }
  // The bar's copy lies on it in red while the gauge is low.
  kxUiAnm* copy = GetAnm(kLowCopy);
  if (copy == nullptr) return;
  if (!IsSideFrozen(side_)) copy->SetVisible(low ? 1 : 0);
  if (low) UpdatePulseColor(copy, &pulse_, EndTimeAt(copy, rate), 0);
}

kxUiBattleChar_5_WOJ::kxUiBattleChar_5_WOJ()
    : kxUiBattleCharLevelBar("kxUiBattleChar_5_WOJ", kWoj, kPartCount, {kEffect, kText, 3}) {}

void kxUiBattleChar_5_WOJ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_5_WOJ>(&player);
  if (fighter == nullptr) return;
  const kxClampedGauge& gauge = fighter->agingGauge;
  const bool empty = std::fabs(gauge.GetValue() - gauge.GetMin()) < FLT_EPSILON;
  ShowGauge(gauge.GetValue(), gauge.GetMin(), gauge.GetMax(), empty, fighter->agingLevel, force);
}

// ---- the electricity meter

kxUiBattleChar_4_ZUK::kxUiBattleChar_4_ZUK() : kxUiBattleCharBar("kxUiBattleChar_4_ZUK", kZuk, kPartCount, 3) {}

void kxUiBattleChar_4_ZUK::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_4_ZUK>(&player);
  const kxStand_4_KEZ* stand = fighter != nullptr ? fighter->GetKez() : nullptr;
  if (stand == nullptr) return;
  const kxClampedGauge& gauge = stand->electricity;
  const float rate = SafeRate(gauge.GetValue(), gauge.GetMin(), gauge.GetMax());
  const float first = Clamp01(2.0f * rate);
  const float second = Clamp01((rate - 0.5f) * 2.0f);
  const int32_t level = stand->electricLevel;
  const bool level4 = level == kSpecialLevel;
  const bool dark = stand->charged == 0;
  const bool alert = stand->charging != 0;
  const bool frozen = IsSideFrozen(side_);

  // The bar half.
  const bool active2 = !level4 && second > 0.0f;
  const bool left4 = lastLevel4_ != 0 && !level4;
  const float shown = active2 || level4 ? second : 0.0f;
  SetPartDepth(kGauge, 1.0f);
  SetPartDepth(kFirstHalf, 1.0f);
  const bool pulsing = alert || active2 || level4;
  if (pulsing) {
    pulse_.step = level4 ? 30 : 10;
    UpdatePulseColor(nullptr, &pulse_, 0, 1);
  } else {
    ResetPulse(pulse_);
  }
  if (TakeChange(lastFirst_, first, force)) {
    kxUiAnm* half = GetAnm(kFirstHalf);
    ShowRate(half, first);
    if (half != nullptr) half->SetColor(0.0f, 0.0f, 0.0f, dark ? 0.4f : 0.0f);
  }
  if (kxUiAnm* copy = GetAnm(kPulseCopy)) {
    copy->SetVisible(pulsing ? 1 : 0);
    if (pulsing && !frozen) UpdatePulseColor(copy, &pulse_, 0, 0);
  }
  const bool show4 = active2 || level4 || left4;
  kxUiAnm* second4 = GetAnm(kSecondHalf);
  if (second4 != nullptr && !frozen) second4->SetVisible(show4 ? 1 : 0);
  if ((force != 0 || show4) && second4 != nullptr) {
    if (left4) {
      second4->SetTime(0);
    } else if (!level4) {
      ShowRate(second4, shown);
      second4->SetColor(1.0f, 1.0f, 1.0f, 0.8f);
    } else if (!frozen) {
      UpdatePulseColor(second4, &pulse_, EndTimeAt(second4, shown), 0);
    } else {
      ShowRate(second4, shown);
    }
  }

  // The level half.
  const bool changed = level != lastLevel_ || (level4 ? 1 : 0) != lastLevel4_ || dark;
  kxUiAnm* effect = GetAnm(kEffect);
  if (effect != nullptr) {
    const bool on = second > 0.0f || level4;
    effect->SetVisible(on ? 1 : 0);
    if (on && !frozen) effect->Play();
  }
  kxUiAnm* levelEffect = GetAnm(kLevelEffect);
  if (force != 0 || changed) {
    ShowFrame(GetAnm(kLevelIcon), dark ? 0 : std::clamp(level, 0, 3));
    if (levelEffect != nullptr) {
      const bool on = level4 || level >= 3;
      levelEffect->SetVisible(on ? 1 : 0);
      if (on && !frozen) levelEffect->Play();
    }
    lastLevel_ = level;
    lastLevel4_ = level4 ? 1 : 0;
    return;
  }
  for (kxUiAnm* anm : {levelEffect, effect})
    if (anm != nullptr && anm->visible != 0) PlayOrHold(anm, frozen);
}
