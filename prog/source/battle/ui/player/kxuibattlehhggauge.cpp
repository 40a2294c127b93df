#include "battle/ui/player/kxuibattlehhggauge.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

using D = kxUiPartDesc;
using G = kxUiBattleHhgGauge;
constexpr const char* kCmn = kxUiBattleObject::kCommonFile;
constexpr const char* kTxt = kxUiBattleObject::kCommonTextFile;
constexpr const char* kCmn130 = kxUiBattleHhgGauge::kFile130;
constexpr int32_t kP = D::kDefaultParent;
constexpr int32_t kK = D::kKeepTime;

// Parts on the HUD's caption node (parent -1) or on the frame (part 0);
// everything but the numbers and the down icon takes the side matrix, and
// everything but the frame, the absorption and the second frame is held.
const kxUiPartDesc kParts[G::kPartCount] = {
    {kCmn, "btl_hhg_frm", "dmy_btl_under_caption", D::kAnm, kP, 1, 0, 1, kK},
    {kCmn, "btl_hhg_frm_close", "dmy_btl_under_caption", D::kAnm, kP, 1, 1, 0, kK},
    {kCmn, "btl_hhg_n", "dmy_hhg_gauge", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "btl_hhg_r", "dmy_hhg_gauge", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "btl_hhg_t", "dmy_hhg_gauge", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "hhg_stock01", "dmy_hhg_stock01", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "hhg_stock01", "dmy_hhg_stock02", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "hhg_stock01", "dmy_hhg_stock03", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "hhg_fire01", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "hhg_fire02", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "hhg_fire03", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "hhg_fire01_in", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "hhg_fire02_in", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "hhg_fire03_in", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "hhg_eff01", "dmy_hhg_fire", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "btl_hhg_num_0", "dmy_btl_hhg_num", D::kAnm, G::kFrame, 0, 1, 0, kK},
    {kCmn, "btl_hhg_num_1", "dmy_btl_hhg_num", D::kAnm, G::kFrame, 0, 1, 0, kK},
    {kCmn, "btl_hhg_num_2", "dmy_btl_hhg_num", D::kAnm, G::kFrame, 0, 1, 0, kK},
    {kTxt, "btl_hhg_num_3", "dmy_btl_hhg_num", D::kAnm, G::kFrame, 0, 1, 0, kK},
    {kCmn, "hhg_eff02", "dmy_hhg_gauge", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {nullptr, nullptr, "dmy_icon_hhg", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kTxt, "btl_icon_hhgdown", "dmy_icon_hhg", D::kAnm, G::kFrame, 0, 1, 0, kK},
    {nullptr, nullptr, "dmy_hhg_atk", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {nullptr, nullptr, nullptr, D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "btl_hhg_n", "dmy_hhg_gauge", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn, "btl_hhg_seal", "dmy_btl_hhg_num", D::kAnm, G::kFrame, 1, 1, 0, kK},
    {kCmn, "btl_absorption_hhg_01", nullptr, D::kAnm, kP, 1, 0, 0, kK},
    {kCmn130, "btl_hhg_frm2", "dmy_btl_under_caption", D::kAnm, kP, 1, 0, 1, kK},
    {kCmn130, "hhg_stock02", "dmy_hhg_stock01", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn130, "hhg_stock02", "dmy_hhg_stock02", D::kAnm, G::kFrame, 1, 1, 1, kK},
    {kCmn130, "hhg_stock02", "dmy_hhg_stock03", D::kAnm, G::kFrame, 1, 1, 1, kK},
};

// Slots: the frame's flash, three parts without a node, the down icon, and
// two the absorption replaces (never started).
const kxUiBattlePartSlot kSlots[G::kSlotCount] = {
    {G::kFrame, 1, 0, 8, 0, 8, -1},    {G::kSlot23, 0, 0, 0, 0, 10, 4145},   {G::kAttackSlot, 0, 0, 0, 0, 0, -1},
    {G::kIconSlot, 0, 0, 0, 0, 0, -1}, {G::kDownIcon, 0, 0, 0, 0, 27, 4146}, {G::kFrame, 0, 0, 0, 0, 0, 0},
    {G::kFrame, 0, 0, 0, 0, 0, 0},
};

constexpr int32_t kBarParts[] = {G::kBar, G::kBarFill, G::kTimedBar, G::kBarHighlight};
constexpr int32_t kFireParts[] = {8, 9, 10, 11, 12, 13, G::kFireGlow, G::kFullGlow};
// The glows and fires that play, or hold while the side is frozen.
constexpr int32_t kFrozenHeld[] = {8, 9, 10, G::kFireGlow, 18, G::kDownIcon};
// The fire glow's speed for 1, 2 and 3 stocks.
constexpr float kFireGlowSpeed[3] = {0.4f, 0.7f, 1.0f};

bool JudgingUndecidedRound() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().IsActive() &&
         duel->GetJudge().GetRecord(-1).result == kxDuelJudge::kUndecided;
}

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

// A whole-stock count of `value` over a third of `maximum`, kept to 0..3
// (an empty or broken maximum, or a NaN, gives 0).
int32_t StockCount(float value, float maximum) {
  if (!(maximum > 0.0f)) return 0;
  const float stocks = value * (3.0f / maximum);
  if (!(stocks > 0.0f)) return 0;
  return stocks >= 3.0f ? 3 : static_cast<int32_t>(stocks);
}

}  // namespace

kxUiAnm* kxUiBattleHhgGauge::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleHhgGauge::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  CreateParts(kParts, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  AllocSlots(kSlots, kSlotCount);
  if (kxUiAnm* highlight = GetAnm(kBarHighlight)) {
    const zokxVector3 offset(0.0f, 0.0f, -0.01f);
    highlight->SetOffset(&offset);
  }
  for (int32_t i = 0; i <= kMaxStocks; ++i)
    if (kxUiObject* number = GetPart(kFirstNumber + i)) number->SetVisible(0);
  closedState_ = 0;
  frameLoop_ = -1;
  UpdateAll(1);
}

void kxUiBattleHhgGauge::Notify(int32_t side, int32_t kind, float value) {
  kxUiBattleHhgGauge* gauge = kxUiBattleManager::GetSideHhgGauge(side);
  if (gauge == nullptr) return;
  gauge->storedValue_ = value;
  gauge->ShowPart(kind, 0);
}

void kxUiBattleHhgGauge::NotifyDown(int32_t side) {
  kxUiBattleHhgGauge* gauge = kxUiBattleManager::GetSideHhgGauge(side);
  if (gauge != nullptr && gauge->storedValue_ < 0.0f) gauge->ShowPart(kKindDown, 80);
}

kxUiObject* kxUiBattleHhgGauge::ShowPart(int32_t kind, int32_t frames) {
  // The frame loop also flashes the situation texts, judged or not.
  if (kind == kKindFrameLoop) kxUiBattleSituation::Show(side_, kxUiBattleSituation::kKindFaceHhg);
  if (!JudgingUndecidedRound()) return nullptr;
  if (kind == kKindAbsorb || kind == kKindAbsorbOnce) {
    kxUiAnm* effect = GetAnm(kAbsorption);
    if (effect == nullptr) return nullptr;
    if (kind == kKindAbsorbOnce && !(effect->GetTime() == 0 || effect->IsFinished() != 0 || effect->IsAtEnd() != 0))
      return effect;
    const zokxVector3 offset(0.0f, 12.0f, GetDefaultDepth());
    effect->SetOffset(&offset);
    effect->SetTime(0);
    effect->SetVisible(1);
    effect->Play();
    return effect;
  }
  if (kind == kKindFrameLoop) {
    frameLoop_ = 0;
    return nullptr;
  }
  kxUiObject* started = kxUiBattleObject::ShowPart(kind, frames);
  if ((kind == 2 || kind == kKindDown) && started != nullptr) {
    // The change the fighter reported lands with its display.
    if (kxPlayer* player = GetSidePlayer(side_)) player->AddGauge(storedValue_, 6);
    storedValue_ = 0.0f;
  }
  return started;
}

void kxUiBattleHhgGauge::Grey(bool on) {
  for (int32_t part :
       {int32_t{kBar}, int32_t{kBarFill}, int32_t{kTimedBar}, int32_t{kBarHighlight}, 5, 6, 7, 28, 29, 30})
    if (kxUiAnm* anm = GetAnm(part)) anm->SetColor(0.5f, 0.5f, 0.5f, on ? 1.0f : 0.0f);
  if (kxUiAnm* frame = GetAnm(kFrame)) frame->SetColor(0.5f, 0.5f, 0.5f, on ? 0.6f : 0.0f);
}

void kxUiBattleHhgGauge::ApplyClosedOrSealed(const kxPlayer& /*player*/, bool closed, bool sealed) {
  closedState_ = closed ? 1 : 2;
  kxUiAnm* closing = GetAnm(kClosingFrame);
  if (closing != nullptr) closing->SetVisible(closed ? 1 : 0);
  if (closed && closing != nullptr && closing->IsFinished() != 0 && closing->IsAtEnd() == 0) {
    // The first frame closed: the closing frame plays over a grey gauge.
    closing->SetSpeed(1.0f);
    closing->Play();
    PlaySound(kCloseSound);
    for (int32_t part : {kFrame, kSecondFrame, kBar, kBarFill, kTimedBar, kBarHighlight})
      if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
    for (int32_t i = 0; i <= kMaxStocks; ++i)
      if (kxUiObject* number = GetPart(kFirstNumber + i)) number->SetVisible(0);
    for (int32_t part : kFireParts)
      if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
    for (int32_t part : {5, 6, 7, 28, 29, 30})
      if (kxUiAnm* pip = GetAnm(part)) pip->Hold();
    Grey(true);
  } else if (sealed && !closed) {
    kxUiAnm* seal = GetAnm(kSeal);
    if (seal != nullptr && seal->IsFinished() != 0) {
      seal->SetVisible(1);
      seal->SetLoopRangeAt(0, kSealLoopStart, kSealLoopEnd);
      seal->Play();
      PlaySound(kSealSound);
      for (int32_t part : {5, 6, 7, 28, 29, 30})
        if (kxUiAnm* pip = GetAnm(part)) pip->ClearLoop();
      for (int32_t i = 0; i <= kMaxStocks; ++i)
        if (kxUiObject* number = GetPart(kFirstNumber + i)) number->SetVisible(0);
      for (int32_t part : kFireParts)
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
      for (int32_t part : {kBar, kBarFill, kBarHighlight})
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
    }
  }
  if (kxUiObject* hidden = GetPart(closed ? kSeal : kTimedBar)) hidden->SetVisible(0);
}

void kxUiBattleHhgGauge::Reopen() {
  if (kxUiObject* frame = GetPart(kFrame)) frame->SetVisible(1);
  if (kxUiObject* second = GetPart(kSecondFrame)) second->SetVisible(0);
  if (kxUiAnm* closing = GetAnm(kClosingFrame)) {
    // Back at its start, so that the next close plays it again.
    closing->SetVisible(0);
    closing->SetTime(0);
    closing->Hold();
  }
  if (kxUiAnm* seal = GetAnm(kSeal)) {
    seal->SetVisible(0);
    seal->ClearLoop();
    seal->Stop();
  }
  Grey(false);
  closedState_ = 0;
}

void kxUiBattleHhgGauge::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  kxPlayer* player = GetSidePlayer(side_);
  if (player == nullptr) return;
  const kxHealthManager* health = player->GetHealthManager();

  // Closed or sealed: only the closing frame or the seal changes.
  const bool closed = player->IsGaugeClosed() != 0;
  const bool sealed = health != nullptr && health->IsActionSealedCore();
  if (closed || sealed) {
    ApplyClosedOrSealed(*player, closed, sealed);
    return;
  }
  if (closedState_ != 0) {
    Reopen();
    force = 1;
  }
  // The alternative look swaps the frame and the pips for their second
  // forms.
  const bool alternative = health != nullptr && health->IsConditionActive(76);
  if (kxUiObject* frame = GetPart(kFrame)) frame->SetVisible(alternative ? 0 : 1);
  if (kxUiObject* second = GetPart(kSecondFrame)) second->SetVisible(alternative ? 1 : 0);
  for (int32_t i = 0; i < kMaxStocks; ++i) {
    if (kxUiObject* pip = GetPart(kFirstPip + i)) pip->SetVisible(alternative ? 0 : 1);
    if (kxUiObject* pip = GetPart(kFirstSecondPip + i)) pip->SetVisible(alternative ? 1 : 0);
  }

  // The frame flash: after a delay, slot 0 loops for 40 frames; near its
  // end the down icon's slot follows.
  const int32_t rate = static_cast<int32_t>(zokxAnmFrameRate());
  if (frameLoop_ >= 0) {
    ++frameLoop_;
    if (frameLoop_ * 3000 / rate >= kFrameLoopDelay) {
      kxUiBattleObject::ShowPart(0, 40);
      frameLoop_ = -1;
    }
  } else if ((activeMask_ & 1u) != 0 && (activeMask_ & (1u << 4)) == 0 && slotCounters_ != nullptr &&
             slotCounters_[0] == 16 * rate / 30) {
    kxUiBattleObject::ShowPart(4, 80);
  }

  // The values. The bar fills one stock at a time; the stock count shown
  // is the fighter's own gauge except in the second timed mode.
  const bool timed = player->IsInTimeMode();
  const float maximum = player->GetGaugeMax();
  float value = timed ? player->GetGaugeTimeRemain() : player->GetGauge();
  if (!(value > 0.0f)) value = 0.0f;
  if (maximum > 0.0f && value > maximum) value = maximum;
  float stockSize = 0.0f, bar = 0.0f, ratio = 0.0f;
  int32_t stocks = 0;
  if (maximum > 0.0f) {
    stockSize = maximum * 0.33333334f;
    stocks = StockCount(value, maximum);
    bar = stocks >= kMaxStocks ? stockSize : value - static_cast<float>(stocks) * stockSize;
    ratio = value / maximum;
  }
  const int32_t barStocks = stocks;
  if (!player->IsTimeModeKind2()) stocks = StockCount(player->GetGauge(), maximum);

  const int32_t timedFlag = timed ? 1 : 0;
  const bool barsForced = force != 0 || timedFlag != lastTimed_;
  lastTimed_ = timedFlag;
  kxUiAnm* barPart = GetAnm(kBar);
  if (barsForced || std::fabs(ratio - lastRatio_) >= FLT_EPSILON || stocks != lastStocks_) {
    kxUiAnm* fill = GetAnm(kBarFill);
    kxUiAnm* timedBar = GetAnm(kTimedBar);
    if (fill != nullptr) fill->SetVisible(timed ? 0 : 1);
    if (barPart != nullptr) barPart->SetVisible(timed ? 0 : 1);
    if (timedBar != nullptr) timedBar->SetVisible(timed ? 1 : 0);
    const kxUiGaugeAnmParam gauge{bar, stockSize, 2.0f, -1.0f};
    SetGaugeAnm(timed ? timedBar : fill, &gauge, 1);
    if (barPart != nullptr) {
      // The bar lights at half a stock: half way below three stocks.
      const int32_t end = barPart->GetEndTime();
      barPart->SetTime(!(stockSize > 0.0f) || bar < stockSize * 0.5f ? 0 : barStocks < kMaxStocks ? end / 2 : end);
    }
    lastRatio_ = ratio;
  }

  const bool frozen = IsSideFrozen(side_);
  if (force != 0 || stocks != lastStocks_) {
    if (kxUiAnm* full = GetAnm(kFullGlow)) {
      full->SetVisible(stocks >= kMaxStocks ? 1 : 0);
      if (stocks >= kMaxStocks) {
        full->ClearLoop();
        full->SetTime(0);
        full->Play();
      }
    }
    UpdateNumber(stocks, lastStocks_);
    UpdatePips(stocks, lastStocks_);
    UpdateFire(stocks, lastStocks_);
    lastStocks_ = stocks;
  }
  if (stocks > 0) StepPips(stocks, frozen);
  if (stocks >= kMaxStocks) {
    if (kxUiAnm* full = GetAnm(kFullGlow)) {
      full->SetVisible(timed ? 0 : 1);
      if (frozen) {
        full->Hold();
      } else {
        if (full->IsLooping() == 0 && full->GetTime() >= kFullGlowCheck) {
          full->SetLoopRange(kFullGlowLoopStart, kFullGlowLoopEnd);
        }
        full->Play();
      }
    }
  }
  for (int32_t part : kFrozenHeld) {
    kxUiAnm* anm = GetAnm(part);
    if (anm == nullptr || anm->visible == 0) continue;
    if (frozen)
      anm->Hold();
    else
      anm->Play();
  }
  if (!frozen) {
    if (kxUiAnm* highlight = GetAnm(kBarHighlight)) {
      const bool lit =
          !timed && barPart != nullptr && barPart->GetTime() >= barPart->GetEndTime() / 2 && barPart->GetEndTime() > 0;
      highlight->SetVisible(lit ? 1 : 0);
      if (lit) UpdatePulseColor(highlight, kxUiBattleManager::GetPulse(2), highlight->GetTime(), 0);
    }
  }
}

void kxUiBattleHhgGauge::UpdateNumber(int32_t stocks, int32_t previous) {
  if (stocks != previous)
    if (kxUiObject* old = GetPart(kFirstNumber + previous)) old->SetVisible(0);
  kxUiAnm* number = GetAnm(kFirstNumber + stocks);
  if (number == nullptr) return;
  number->SetVisible(1);
  if (stocks > previous) {
    number->SetTime(0);
    number->PlayTo(number->GetEndTime());
    number->Play();
    if (JudgingUndecidedRound()) PlaySound(stocks >= kMaxStocks ? kFullSound : kStockSound);
  } else if (stocks < previous) {
    number->SetTime(number->GetEndTime());
  }
}

void kxUiBattleHhgGauge::UpdatePips(int32_t stocks, int32_t previous) {
  for (int32_t row : {kFirstPip, kFirstSecondPip}) {
    if (previous > 0 && stocks < kMaxStocks) {
      for (int32_t i = stocks; i < kMaxStocks; ++i) {
        if (kxUiAnm* pip = GetAnm(row + i)) {
          pip->ClearLoop();
          pip->CancelPlayTo();
          pip->SetTime(0);
          pip->Hold();
        }
      }
    }
    for (int32_t i = 0; i < stocks; ++i) {
      kxUiAnm* pip = GetAnm(row + i);
      if (pip == nullptr || pip->IsFinished() == 0) continue;
      pip->ClearLoop();
      pip->PlayTo(kPipPlayEnd);
      pip->Play();
    }
  }
}

void kxUiBattleHhgGauge::StepPips(int32_t stocks, bool frozen) {
  for (int32_t row : {kFirstPip, kFirstSecondPip}) {
    for (int32_t i = 0; i < kMaxStocks; ++i) {
      kxUiAnm* pip = GetAnm(row + i);
      if (pip == nullptr) continue;
      if (frozen) {
        pip->Hold();
        continue;
      }
      if (pip->IsLooping() == 0 && pip->GetTime() == kPipPlayEnd) {
        pip->SetLoopRangeAt(kPipLoopStart, kPipLoopStart, kPipLoopEnd);
        pip->Play();
      }
      if (i < stocks) pip->Play();
    }
  }
}

void kxUiBattleHhgGauge::UpdateFire(int32_t stocks, int32_t previous) {
  // Levels 1 to 3 have a fire and a fire start; 0 has none.
  if (previous > 0) {
    for (int32_t part : {kFirstFire - 1 + previous, kFirstFireStart - 1 + previous})
      if (kxUiObject* old = GetPart(part)) old->SetVisible(0);
  }
  if (stocks > 0) {
    for (int32_t part : {kFirstFire - 1 + stocks, kFirstFireStart - 1 + stocks}) {
      if (kxUiAnm* fire = GetAnm(part)) {
        fire->SetVisible(1);
        fire->SetTime(0);
        fire->Play();
      }
    }
  }
  if (kxUiAnm* glow = GetAnm(kFireGlow)) {
    glow->SetVisible(stocks > 0 ? 1 : 0);
    if (stocks > 0) {
      glow->SetLoopAll(1);
      glow->SetSpeed(kFireGlowSpeed[stocks - 1]);
      glow->Play();
    }
  }
}
