#include "battle/ui/player/kxuibattleguardgauge.h"

#include <cfloat>
#include <cmath>

#include "battle/player/kxplayer.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

kxUiAnm* kxUiBattleGuardGauge::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

const kxUiBattleGuardGauge::Colour& kxUiBattleGuardGauge::ColourOf(float ratio) {
  if (ratio > kYellowRatio) return kBlue;
  if (ratio > kRedRatio) return kYellow;
  return kRed;
}

void kxUiBattleGuardGauge::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  using D = kxUiPartDesc;
  const kxUiPartDesc table[kPartCount] = {
      {kCommonFile, "btl_guardgage", "dmy_guardgauge", D::kAnm, D::kDefaultParent, 1, 0, 1, D::kKeepTime},
      {kCommonFile, "btl_guardgage", "dmy_guardgauge", D::kAnm, D::kDefaultParent, 1, 0, 0, D::kKeepTime},
  };
  CreateParts(table, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  if (kxUiAnm* gauge = GetAnm(kGauge)) gauge->SetColor(kBlue.r, kBlue.g, kBlue.b, kBlue.amount);
  if (kxUiAnm* blink = GetAnm(kBlink)) {
    blink->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Over the coloured gauge.
    const zokxVector3& base = blink->GetOffset();
    const zokxVector3 offset(base.x, base.y, -1.0f);
    blink->SetOffset(&offset);
  }
  UpdateAll(1);
}

void kxUiBattleGuardGauge::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  const kxPlayer* player = GetSidePlayer(side_);
  if (player == nullptr) return;
  const float guard = player->GetGuardPower();
  const float maximum = player->GetGuardPowerMax();
  const float ratio = maximum > 0.0f ? guard / maximum : 0.0f;
  const kxUiGaugeAnmParam value{guard, maximum, 2.0f, -1.0f};
  if (force != 0 || std::fabs(ratio - lastRatio_) >= FLT_EPSILON) {
    if (kxUiAnm* gauge = GetAnm(kGauge)) {
      SetGaugeAnm(gauge, &value, 1);
      const Colour& c = ColourOf(ratio);
      gauge->SetColor(c.r, c.g, c.b, c.amount);
    }
    lastRatio_ = ratio;
  }
  if (kxUiAnm* blink = GetAnm(kBlink)) {
    SetGaugeAnm(blink, &value, 1);
    const bool low = ratio <= kRedRatio;
    blink->SetVisible(low ? 1 : 0);
    if (low && !IsSideFrozen(side_))
      if (const kxUiPulseColorParam* pulse = kxUiBattleManager::GetPulse(0)) blink->SetAlpha(pulse->alpha);
  }
}
