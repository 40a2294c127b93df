#include "battle/ui/char/kxuibattlecharcorpse.h"

#include <algorithm>

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

using C = kxUiBattleChar;
constexpr const char* kF = kxUiBattleChar::kCharFile;
constexpr const char* kT = kxUiBattleChar::kCharTextFile;
constexpr const char* kCmn = kxUiBattleObject::kCommonFile;
constexpr int32_t kOwner = kxUiPartDesc::kDefaultParent;

const kxUiPartDesc kCorpse[kxUiBattleCorpseGauge::kPartCount] = {
    C::Row(kCmn, "dmy_btl_corpse", "dmy_hhg_gauge", kOwner, 1, 1),
    C::Row(kCmn, "btl_corpsegauge", "dmy_btl_corpse_01_1p", 0, 1, 1, 1, 1),
    C::Row(kCmn, "btl_corpsegauge", "dmy_btl_corpse_02_1p", 0, 1, 1, 1, 1),
    C::Row(kCmn, "btl_corpsegauge", "dmy_btl_corpse_03_1p", 0, 1, 1, 1, 1),
};

const kxUiPartDesc kQek[kxUiBattleChar_7_QEK::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE_gauge", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge", "dmy_btl_gauge_CODE_1p", 0, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_gauge02", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_gauge02", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_btl_gauge_CODE_icon01", 1, 0, 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_btl_gauge_CODE_icon02", 1, 0, 1, 1, 1),
};

const kxUiPartDesc kQav[kxUiBattleChar_7_QAV::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kF, "btl_gauge_CODE_charge03", "dmy_CODE_bullet", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_charge01", "dmy_CODE_bullet", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_charge02", "dmy_CODE_bullet", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_charge02_eff", "dmy_CODE_bullet", 1, 1, 1, 0),
    C::Row(kF, "btl_gauge_CODE_max_eff", "dmy_CODE_bullet", 1, 1, 1, 0, kxUiPartDesc::kEndTime),
    C::Row(kT, "btl_gauge_text_CODE_act", "dmy_CODE_act", 1, 0, 1),
};

void ResetPulse(kxUiPulseColorParam& pulse) {
  pulse.alpha = 0.0f;
  pulse.phase = 0;
}

}  // namespace

// ---- kxUiBattleCorpseGauge

void kxUiBattleCorpseGauge::Build(int32_t side, kxUiObject* parent, const char* /*code*/) {
  side_ = side;
  CreateParts(kCorpse, kPartCount, parent, side != 0 ? 1 : 0, nullptr);
  UpdateAll(1);
}

const kxUiPartDesc* kxUiBattleCorpseGauge::GetPartTable(int32_t* count) const {
  *count = kPartCount;
  return kCorpse;
}

void kxUiBattleCorpseGauge::SetCount(int32_t count, int32_t force) {
  const int32_t n = std::clamp(count, 0, kSlots);
  if (force == 0 && n == lastCount_) return;
  for (int32_t i = 0; i < kSlots; ++i) {
    kxUiAnm* slot = GetAnm(1 + i);
    if (slot == nullptr) continue;
    if (i >= n) {
      ShowFrame(slot, 0);
    } else if (slot->IsFinished() != 0) {
      // From where it stands: a newly filled slot runs its fill to the end.
      slot->Play();
    }
  }
  lastCount_ = n;
}

// ---- kxUiBattleCharWithCorpse

void kxUiBattleCharWithCorpse::Build(int32_t side, kxUiObject* parent, const char* code) {
  Setup(side, code);
  BuildTable(table_, count_, parent);
  corpse_.Build(side, parent);
  UpdateAll(1);
}

void kxUiBattleCharWithCorpse::Ctrl() {
  kxUiBattleCharTable::Ctrl();
  corpse_.Ctrl();
}

void kxUiBattleCharWithCorpse::Draw() {
  kxUiBattleCharTable::Draw();
  corpse_.Draw();
}

void kxUiBattleCharWithCorpse::ReleaseAll() {
  kxUiBattleCharTable::ReleaseAll();
  corpse_.ReleaseAll();
}

void kxUiBattleCharWithCorpse::UpdateMeter(kxPlayer& player, int32_t force) {
  UpdateOwnParts(player, force);
  corpse_.SetCount(player.itemStock.GetCount(kCorpseKind), force);
}

// ---- kxUiBattleChar_7_QEK

kxUiBattleChar_7_QEK::kxUiBattleChar_7_QEK() : kxUiBattleCharWithCorpse("kxUiBattleChar_7_QEK", kQek, kPartCount) {}

void kxUiBattleChar_7_QEK::UpdateOwnParts(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_7_QEK>(&player);
  if (fighter == nullptr) return;
  const bool mode = fighter->goldenMode != 0;
  const bool frozen = IsSideFrozen(side_);
  const bool left = lastMode_ != 0 && !mode;

  // Bars: the gauge outside the mode, the mode's share in it.
  float value = fighter->rollingValue;
  float maximum = fighter->rollingValueMax;
  if (mode) {
    maximum = 1.0f;
    value = fighter->goldenDuration > 0
                ? static_cast<float>(fighter->goldenFramesLeft) / static_cast<float>(fighter->goldenDuration)
                : 0.0f;
  }
  value = value < 0.0f ? 0.0f : (value > maximum ? maximum : value);
  const float rate = maximum > 0.0f ? value / maximum : 0.0f;
  const kxUiGaugeAnmParam gauge{value, maximum, 1.0f, -1.0f};
  const bool rising = !mode && rate > lastRate_;
  const float shown = mode ? rate : 0.0f;
  SetPartDepth(kGauge, 1.0f);
  SetPartDepth(kBar, 1.0f);
  if (rising || mode) {
    pulse_.step = mode ? 30 : 10;
    UpdatePulseColor(nullptr, &pulse_, 0, 1);
  } else {
    ResetPulse(pulse_);
  }
  if (TakeChange(lastRate_, rate, force)) SetGaugeAnm(GetAnm(kBar), &gauge, 1);
  // A white flash over the gauge while it fills.
  if (kxUiAnm* copy = GetAnm(kPulseCopy)) {
    copy->SetVisible(rising ? 1 : 0);
    if (rising && !frozen) UpdatePulseColor(copy, &pulse_, 0, 0);
  }
  kxUiAnm* modeBar = GetAnm(kModeBar);
  if (modeBar != nullptr && !frozen) modeBar->visible = mode || left ? 1 : 0;
  if (modeBar != nullptr && (force != 0 || mode || left)) {
    if (left) {
      modeBar->SetTime(0);
    } else if (!mode) {
      ShowRate(modeBar, shown);
      modeBar->SetColor(1.0f, 1.0f, 1.0f, 0.8f);
    } else if (!frozen) {
      UpdatePulseColor(modeBar, &pulse_,
                       static_cast<int32_t>(static_cast<float>(static_cast<uint32_t>(modeBar->GetEndTime())) * shown),
                       0);
    } else {
      ShowRate(modeBar, shown);
    }
  }

  // Icons: the usable stocks, frame 20 in the mode.
  const int32_t icons = std::clamp(fighter->GetReadyBallCount(), 0, kIcons);
  const int32_t modeWord = mode ? 1 : 0;
  if (force != 0 || icons != lastIcons_ || modeWord != lastMode_) {
    for (int32_t i = 0; i < kIcons; ++i)
      ShowFrame(GetAnm(kFirstIcon + i), i >= icons ? 0 : (mode ? kModeIconFrame : 1));
    lastIcons_ = icons;
    lastMode_ = modeWord;
  }
}

// ---- kxUiBattleChar_7_QAV

kxUiBattleChar_7_QAV::kxUiBattleChar_7_QAV() : kxUiBattleCharWithCorpse("kxUiBattleChar_7_QAV", kQav, kPartCount) {}

void kxUiBattleChar_7_QAV::UpdateOwnParts(kxPlayer& player, int32_t /*force*/) {
  auto* fighter = IsKindOf<kxPlayer_7_QAV>(&player);
  if (fighter == nullptr) return;
  const float charge = fighter->GetReloadProgress();
  const int32_t level = static_cast<uint32_t>(fighter->bullets) > 10u ? 10 : fighter->bullets;
  const bool ready = fighter->timedFlag != 0;
  const bool solo = ready && level == 0;
  const bool blank = fighter->act == 1;
  const bool frozen = IsSideFrozen(side_);
  const auto chargeTime = static_cast<int32_t>(1000.0f * charge);

  if (kxUiAnm* levelPart = GetAnm(kLevel)) {
    levelPart->SetVisible(blank ? 0 : 1);
    ShowFrame(levelPart, level);
  }
  // `shown`: a charge bar was shown before this update.
  bool shown = false;
  if (kxUiAnm* bar = GetAnm(kCharge)) {
    shown = bar->visible != 0;
    bar->SetVisible(!blank && level == 0 && !solo ? 1 : 0);
    bar->SetTime(chargeTime);
  }
  if (kxUiAnm* bar = GetAnm(kSoloCharge)) {
    if (!shown) shown = bar->visible != 0;
    bar->SetVisible(!blank && solo ? 1 : 0);
    bar->SetTime(chargeTime);
  }
  if (kxUiAnm* effect = GetAnm(kReadyEffect)) {
    effect->SetVisible(ready ? 1 : 0);
    if (!ready || frozen) {
      effect->Hold();
    } else if (effect->IsFinished() != 0) {
      effect->SetTime(0);
      effect->Play();
    }
  }
  if ((shown && level != 0) || fighter->chargeUpFlag != 0) {
    StartEffect(GetAnm(kFullEffect));
    PlaySound(kFullSound);
    fighter->chargeUpFlag = 0;
  }
  if (!shown && level == 0) PlaySound(kEmptySound);

  // The act's text: acts 2-4 (bits 2, 4, 8) by name, act 1 blank.
  const int32_t kind = fighter->act;
  ShowFrame(GetAnm(kActText), kind == 2 ? 1 : kind == 4 ? 2 : kind == 8 ? 3 : 0);
}
