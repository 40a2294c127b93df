#include "battle/ui/player/kxuibattlecrisis.h"

#include "battle/player/kxplayer.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

kxUiAnm* kxUiBattleCrisis::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

const char* kxUiBattleCrisis::EffectNode(int32_t lifeMode) {
  switch (lifeMode) {
    case 1: return "btl_crisis_eff_01";
    case 2:
    case 5: return "btl_crisis_eff_02";
    case 4: return "btl_crisis_eff_03";
    default: return nullptr;
  }
}

void kxUiBattleCrisis::Build(int32_t side, kxUiObject* parent, kxUiBattleLifeBar* lifeBar) {
  side_ = side;
  root_ = parent;
  // Both rows hang on the side's life frame (the given parent without one).
  kxUiObject* frame = lifeBar != nullptr ? lifeBar->GetPart(kxUiBattleLifeBar::kFrame) : nullptr;
  using D = kxUiPartDesc;
  const kxUiPartDesc table[kPartCount] = {
      // The crisis base plays forward when a crisis starts and back to
      // its start when it ends.
      {kCommonFile, "btl_crisis_base", "dmy_life_bar", D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
      {kCommonFile, "btl_crisis_mark", "dmy_life_bar", D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
      {nullptr, nullptr, nullptr, D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
  };
  CreateParts(table, kPartCount, frame != nullptr ? frame : parent, side == 1 ? 1 : 0, nullptr);
  const kxPlayer* player = GetSidePlayer(side);
  kxUiAnm* mark = GetAnm(kMark);
  if (player != nullptr && lifeBar != nullptr && mark != nullptr) {
    // The mark stands at the life ratio of the crisis threshold.
    const float w = lifeBar->GetMaxMarkWidth();
    const float d = w - w * player->GetCrisisLifeRatio();
    const zokxVector3 offset(side == 0 ? d : -d, 0.0f, 0.0f);
    mark->SetOffset(&offset);
    mark->SetVisible(1);
  }
  UpdateAll(1);
}

void kxUiBattleCrisis::Notify(int32_t /*side*/, int32_t kind) {
  switch (kind) {
    case kKindFaceCutin: kxUiBattleSituation::Show(side_, kxUiBattleSituation::kKindFaceCrisis); break;
    case kKindStart: SetCrisis(true); break;
    case kKindEnd: SetCrisis(false); break;
    default: break;
  }
}

void kxUiBattleCrisis::SetCrisis(bool on) {
  kxUiAnm* base = GetAnm(kBase);
  kxUiAnm* mark = GetAnm(kMark);
  if (base != nullptr) {
    base->PlayTo(on ? base->GetEndTime() : 0);
    base->SetSpeed(on ? 1.0f : -1.0f);
    base->Play();
    base->SetVisible(1);
  }
  if (mark != nullptr) {
    if (on) mark->SetTime(0);
    mark->Play();
    mark->SetVisible(1);
  }
  if (on)
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kCrisisSound, -1);

  // The effect is made anew for each crisis, on the HUD root's top node.
  if (parts != nullptr && parts[kEffect] != nullptr) {
    elements.Remove(parts[kEffect]);
    parts[kEffect] = nullptr;
  }
  const kxPlayer* player = GetSidePlayer(side_);
  const char* node = on && player != nullptr ? EffectNode(player->GetCrisisKind()) : nullptr;
  kxUiObject* root = root_;
  if (node != nullptr && parts != nullptr && partCount > kEffect) {
    if (kxUiAnm* effect = CreateAnmPart(&parts[kEffect], &elements, kCommonFile, node,
                                        root != nullptr ? "dmy_btl_top" : nullptr, root, kFollowMode)) {
      effect->SetMatrix(side_ == 1 ? MirrorMatrix() : zokxMatrix44::IdentityMatrix());
      effect->unscaledTime = 1;
      effect->ResetTransform();
      effect->SetVisible(1);
    }
  }
  if (mark != nullptr) {
    if (on)
      mark->Play();
    else
      mark->SetVisible(0);
  }
  request_ = on ? kRequestOn : kRequestOff;
  UpdateAll(1);
}

void kxUiBattleCrisis::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  kxUiAnm* effect = GetAnm(kEffect);
  if ((request_ & kRequestOn) != 0 && effect != nullptr && effect->visible != 0 && !IsSideFrozen(side_)) {
    const kxPlayer* player = GetSidePlayer(side_);
    const bool slow = player != nullptr && player->GetLifeRatio() > kFastPulseRatio;
    if (const kxUiPulseColorParam* pulse = kxUiBattleManager::GetPulse(slow ? 1 : 0)) effect->SetAlpha(pulse->alpha);
  }
  if ((request_ & kRequestOff) != 0) {
    kxUiAnm* base = GetAnm(kBase);
    if (base != nullptr && base->visible != 0 && base->IsAtEnd() == 0) return;
    for (int32_t part : {kBase, kMark, kEffect})
      if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
    request_ = 0;
  }
}
