#include "battle/ui/player/kxuibattlelifebar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "network/kxnetworkwrapper.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"

namespace {

// The character code (the roster row's, not the model's) of the one fighter
// whose plate has a second name: the flying fighter's second form.
constexpr const char* kSecondNameCode = "2xeq";
constexpr int32_t kNameSize = 64;

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

bool IsMode(int32_t mode) {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetDuelParam().GetMode() == mode;
}

// The fighter's life mode (its life-bar kind) and the ratio under which its
// mode bar shows; 0 without a fighter.
int32_t LifeModeOf(const kxPlayer* player) { return player != nullptr ? player->GetCrisisKind() : 0; }
float LifeModeThresholdOf(const kxPlayer* player) {
  switch (LifeModeOf(player)) {
    case 1: return 0.3f;
    case 2: return 0.2f;
    default: return 0.0f;
  }
}

const char* NormalBarNode(int32_t lifeMode) {
  switch (lifeMode) {
    case 4: return "btl_life_b1";
    case 5: return "btl_life_b2";
    default: return "btl_life_n";
  }
}

bool IsDocLoaded(const char* path) {
  return zokxTgbinDocManager::Get().GetLoadState(path) == zokxTgbinLoadRecord::kLoaded;
}

bool Changed(float a, float b) { return std::fabs(a - b) >= FLT_EPSILON; }

}  // namespace

kxUiAnm* kxUiBattleLifeBar::GetBar(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleLifeBar::Build(int32_t side, kxUiObject* parent, const char* code) {
  side_ = side;
  std::snprintf(code_, sizeof code_, "%s", code != nullptr ? code : "unknown");
  const kxPlayer* player = GetSidePlayer(side);

  // Face and name from the fighter's own files when they are loaded, else
  // the common file's stand-ins.
  char faceFile[kPathSize];
  char faceNode[kNameSize];
  MakeBattleCharPath(faceFile, code_);
  if (IsDocLoaded(faceFile)) {
    std::snprintf(faceNode, sizeof faceNode, "face_%s_%dp", code_, side + 1);
  } else {
    std::snprintf(faceFile, sizeof faceFile, "%s", kCommonFile);
    std::snprintf(faceNode, sizeof faceNode, "face_unknown");
  }
  char nameFile[kPathSize];
  char nameNode[kNameSize];
  char secondNameNode[kNameSize] = {};
  MakeNamePath(nameFile, code_);
  const bool nameLoaded = IsDocLoaded(nameFile);
  if (nameLoaded) {
    std::snprintf(nameNode, sizeof nameNode, "name_%s", code_);
  } else {
    std::snprintf(nameFile, sizeof nameFile, "%s", kCommonFile);
    std::snprintf(nameNode, sizeof nameNode, "name_unknown");
  }
  if (std::strcmp(code_, kSecondNameCode) == 0)
    std::snprintf(secondNameNode, sizeof secondNameNode, nameLoaded ? "name_%s_02" : "name_unknown", code_);
  char labelNode[kNameSize];
  std::snprintf(labelNode, sizeof labelNode, "btl_txt_player_%dp", side + 1);
  const int32_t label = GetSideControllerLabel(side, 1);
  const int32_t lifeMode = LifeModeOf(player);
  const char* modeNode = lifeMode == 1 ? "btl_life_g_mode" : lifeMode == 2 ? "btl_life_k_mode" : nullptr;

  using D = kxUiPartDesc;
  const kxUiPartDesc table[kPartCount] = {
      {kCommonFile, "btl_life_frm", "dmy_btl_top", D::kAnm, D::kDefaultParent, 1, 0, 1, D::kKeepTime},
      {kCommonFile, "btl_life_d", "dmy_life_bar", D::kAnm, kFrame, 1, 0, 1, D::kKeepTime},
      {kCommonFile, "btl_life_r", "dmy_life_bar", D::kAnm, kFrame, 1, 0, 1, D::kKeepTime},
      {kCommonFile, NormalBarNode(lifeMode), "dmy_life_bar", D::kAnm, kFrame, 1, 0, 1, D::kKeepTime},
      {kCommonFile, modeNode, "dmy_life_bar", D::kAnm, kFrame, 1, 0, 1, D::kKeepTime},
      {kCommonFile, "btl_life_unusual", "dmy_life_bar", D::kAnm, kFrame, 1, 0, 1, D::kKeepTime},
      {kCommonFile, "btl_life_m", "dmy_life_bar", D::kClump, kFrame, 1, 0, 1, D::kKeepTime},
      {faceFile, faceNode, "dmy_face_btl", D::kClump, kFrame, 0, 0, 1, D::kKeepTime},
      {nameFile, nameNode, nullptr, D::kAnm, kFrame, 0, 1, 1, side},
      {nameFile, secondNameNode[0] != '\0' ? secondNameNode : nullptr, nullptr, D::kAnm, kFrame, 0, 1, 0, side},
      {kCommonTextFile, labelNode, "dmy_txt_player", D::kAnm, kFrame, 0, 0, kxNetworkWrapper::IsOnlineDuel() ? 0u : 1u,
       label},
      {nullptr, nullptr, "dmy_txt_win", D::kAnm, kFrame, 0, 0, 0, D::kKeepTime},
      {kCommonFile, "btl_absorption_life_01", nullptr, D::kAnm, D::kDefaultParent, 1, 1, 0, D::kKeepTime},
      {kCommonFile, "btl_wins", nullptr, D::kAnm, D::kDefaultParent, 1, 1, 1, D::kKeepTime},
  };
  CreateParts(table, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  if (parts == nullptr) return;
  // The face is made as an animation on the frame when its clump cannot be.
  if (parts[kFace] == nullptr)
    CreateAnmPart(&parts[kFace], &elements, kCommonFile, "face_unknown", "dmy_face_btl", parts[kFrame], kFollowMode);
  if (kxUiObject* frame = parts[kFrame]) {
    const zokxVector3 depth(0.0f, 0.0f, GetDefaultDepth());
    frame->SetOffset(&depth);
    for (int32_t name : {kName, kSecondName})
      if (kxUiAnm* anm = IsKindOf<kxUiAnm>(parts[name])) anm->AttachTo(frame, "dmy_name_btl", "pos_scale", 0);
  }
  BuildWinCount();
  UpdateAll(1);
  SetAltName(0);
}

void kxUiBattleLifeBar::BuildWinCount() {
  if (side_ != 0 || !IsMode(5)) return;
  const int32_t wins = kxVersusModeManager::GetCurrentWinCount();
  kxUiAnm* base = GetBar(kWinCountBase);
  if (wins <= 0 || base == nullptr) return;
  const zokxVector3 lift(0.0f, 15.0f, 0.0f);
  base->SetOffset(&lift);
  kxUiClump* plate = nullptr;
  CreateClumpPart(reinterpret_cast<kxUiObject**>(&plate), &elements, kVersusFile, "vs_wins_base", "dmy_btl_wins_base",
                  base, kFollowMode);
  if (plate != nullptr) plate->AttachTo(base, "dmy_btl_wins_base", "matrix", 0);
  kxUiAnm* caption = nullptr;
  CreateAnmPart(reinterpret_cast<kxUiObject**>(&caption), &elements, kVersusTextFile, "vs_txt_wins", "dmy_btl_txt_wins",
                base, kFollowMode);
  if (caption != nullptr) caption->AttachTo(base, "dmy_btl_txt_wins", "matrix", 0);
  const char* digitNode = wins < 10     ? "vs_wins_num"
                          : wins < 100  ? "vs_wins_num02"
                          : wins < 1000 ? "vs_wins_num03"
                                        : "vs_wins_num04";
  struct Digit {
    int32_t above;
    int32_t divisor;
    const char* node;
  };
  constexpr Digit kDigits[4] = {{999, 1000, "dmy_vs_wins_num_1000"},
                                {99, 100, "dmy_vs_wins_num_100"},
                                {9, 10, "dmy_vs_wins_num_10"},
                                {-1, 1, "dmy_vs_wins_num_1"}};
  kxUiObject* holder = plate != nullptr ? static_cast<kxUiObject*>(plate) : base;
  for (int32_t i = 0; i < 4; ++i) {
    if (wins <= kDigits[i].above) continue;
    kxUiAnm* digit = nullptr;
    CreateAnmPart(reinterpret_cast<kxUiObject**>(&digit), &elements, kVersusFile, digitNode, kDigits[i].node, holder,
                  kFollowMode);
    if (digit == nullptr) continue;
    digit->SetTime((wins / kDigits[i].divisor) % 10 * kUnitsPerFrame);
    digit->Hold();
    winDigits_[i] = digit;
  }
}

void kxUiBattleLifeBar::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  if (IsMode(3))
    if (kxUiAnm* label = GetBar(kLabel)) label->SetTime(GetSideControllerLabel(side_, 0) * kUnitsPerFrame);
  const kxPlayer* player = GetSidePlayer(side_);
  if (player == nullptr) return;

  const float life = player->GetLife();
  const float maxLife = player->GetMaxLife();
  const float ratio = player->GetLifeRatio();
  // Like the life, the recoverable part is 0 of a maximum of 0 (not a NaN
  // bar time).
  const kxPlayerRecoveryLife* recovery = player->GetRecoveryLife();
  const float recoveryRatio = maxLife > 0.0f && recovery != nullptr ? recovery->GetRecoverableLife() / maxLife : 0.0f;
  kxUiAnm* normal = GetBar(kNormalBar);
  kxUiAnm* mode = GetBar(kModeBar);
  kxUiAnm* status = GetBar(kStatusBar);
  kxUiAnm* damage = GetBar(kDamageBar);
  const int32_t target = normal != nullptr ? static_cast<int32_t>(static_cast<float>(normal->GetEndTime()) * ratio) : 0;

  // The bar that shows the life: status, mode or normal, the first that
  // applies and exists; all three take the tint of the one shown before.
  const kxHealthManager* health = player->GetHealthManager();
  const bool statusApplies = health != nullptr && (health->IsConditionActive(1) || health->IsConditionActive(2));
  const bool modeApplies = player->GetStyleWord() != 0 || ratio <= LifeModeThresholdOf(player);
  kxUiAnm* active = statusApplies && status != nullptr ? status : modeApplies && mode != nullptr ? mode : normal;
  if (activeBar_ != nullptr) {
    if (const kxUiTint* tint = activeBar_->GetColor())
      for (kxUiAnm* bar : {normal, mode, status})
        if (bar != nullptr && bar != activeBar_) bar->SetColor(tint->r, tint->g, tint->b, tint->a);
  }
  for (kxUiAnm* bar : {normal, mode, status})
    if (bar != nullptr) bar->SetVisible(bar == active ? 1 : 0);
  activeBar_ = active;
  if (kxUiObject* mark = GetPart(kFullMark)) mark->SetVisible(!statusApplies && !modeApplies && ratio >= 1.0f);

  if (force != 0 || Changed(ratio, lastRatio_) || Changed(recoveryRatio, lastRecovery_)) {
    const kxUiGaugeAnmParam gauge{life, maxLife, 2.0f, -1.0f};
    for (kxUiAnm* bar : {normal, mode, status}) SetGaugeAnm(bar, &gauge, 1);
    if (damage != nullptr) {
      if (force != 0) {
        damage->SetVisible(1);
        damage->SetTime(target);
        damageSpeed_ = 0.0f;
        StartDrainHold(*player);
      } else if (ratio > lastRatio_) {
        damage->SetVisible(0);
        damage->SetTime(target);
        damageSpeed_ = 0.0f;
      } else {
        // The bar stays at the life before the hit until it drains.
        damage->SetVisible(1);
        damageSpeed_ = -2.0f;
        StartDrainHold(*player);
      }
    }
    lastRatio_ = ratio;
    lastRecovery_ = recoveryRatio;
  }
  if (kxUiAnm* bar = GetBar(kRecoveryBar))
    bar->SetTime(static_cast<int32_t>(static_cast<float>(bar->GetEndTime()) * recoveryRatio));

  if (ratio <= kLowLifeRatio) {
    lowLife_ = 1;
    pulse_ = kxUiBattleManager::GetPulse(0);
  } else if (player->GetStyleWord() == 0) {
    if (lowLife_ != 0 && active != nullptr) active->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    lowLife_ = 0;
  }
  if (lowLife_ != 0 && pulse_ != nullptr && active != nullptr && !IsSideFrozen(side_))
    active->SetColor(pulse_->red, pulse_->green, pulse_->blue, pulse_->alpha);

  UpdateDamageDrain(*player, target);
}

void kxUiBattleLifeBar::StartDrainHold(const kxPlayer& player) {
  if (player.IsInDamageAction()) {
    // Held until the fighter is back in action 1.
    holdActive_ = 1;
    holdCounter_ = 0;
  } else if (player.IsInGuardAction()) {
    holdActive_ = 1;
    holdCounter_ = kGuardHoldUpdates;
  } else {
    holdActive_ = 0;
    holdCounter_ = 0;
  }
}

void kxUiBattleLifeBar::UpdateDamageDrain(const kxPlayer& player, float target) {
  kxUiAnm* damage = GetBar(kDamageBar);
  if (damage == nullptr || damage->visible == 0 || damageSpeed_ == 0.0f) return;
  if (activeBar_ != nullptr && activeBar_->IsFinished() == 0) return;
  const kxPlayer* enemy = player.GetEnemy();
  const kxPlayerCombo* combo = enemy != nullptr ? enemy->GetCombo() : nullptr;
  if (combo != nullptr && combo->GetCount() > 0) {
    holdActive_ = 0;
    return;
  }
  if (holdActive_ != 0) {
    if (holdCounter_ > 0 && --holdCounter_ == 0) holdActive_ = 0;
    if (player.GetActionManager().GetCurrentId() == 1) holdActive_ = 0;
    return;
  }
  const int32_t time = static_cast<int32_t>(target);
  if (damage->GetTime() > time) {
    damageSpeed_ = std::max(-4.0f, std::min(-2.0f, damageSpeed_ - 0.3f));
    damage->PlayTo(time);
    damage->SetSpeed(damageSpeed_);
    damage->Play();
  } else {
    damage->SetTime(time);
    damage->SetVisible(0);
    damageSpeed_ = 0.0f;
  }
}

kxUiObject* kxUiBattleLifeBar::ShowPart(int32_t slot, int32_t /*frames*/) {
  kxUiAnm* effect = GetBar(kAbsorption);
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || !duel->GetJudge().IsActive() ||
      duel->GetJudge().GetRecord(-1).result != kxDuelJudge::kUndecided)
    return effect;
  switch (slot) {
    case kAbsorbPlay:
    case kAbsorbReplay:
      if (effect != nullptr && (effect->IsFinished() != 0 || (slot == kAbsorbReplay && effect->IsAtEnd() != 0))) {
        const zokxVector3 offset(0.0f, -20.0f, GetDefaultDepth());
        effect->SetOffset(&offset);
        effect->SetTime(0);
        effect->SetVisible(absorptionSuppressed_ == 0 ? 1 : 0);
        effect->Play();
      }
      break;
    case kAbsorbAllow: absorptionSuppressed_ = 0; break;
    case kAbsorbSuppress:
      absorptionSuppressed_ = 1;
      if (effect != nullptr) effect->visible = 0;
      break;
    default: break;
  }
  return effect;
}

void kxUiBattleLifeBar::RebuildNormalBar() {
  if (parts == nullptr || partCount <= kNormalBar) return;
  if (parts[kNormalBar] != nullptr) {
    if (activeBar_ == parts[kNormalBar]) activeBar_ = nullptr;
    elements.Remove(parts[kNormalBar]);
    parts[kNormalBar] = nullptr;
  }
  kxUiAnm* bar =
      CreateAnmPart(&parts[kNormalBar], &elements, kCommonFile, NormalBarNode(LifeModeOf(GetSidePlayer(side_))),
                    "dmy_life_bar", parts[kFrame], kFollowMode);
  if (bar != nullptr) {
    if (side_ == 1) {
      bar->SetMatrix(MirrorMatrix());
    }
    bar->ResetTransform();
  }
  UpdateAll(1);
}

void kxUiBattleLifeBar::SetAltName(int32_t on) {
  kxUiObject* second = GetPart(kSecondName);
  const bool alt = on != 0 && second != nullptr;
  if (kxUiObject* name = GetPart(kName)) name->SetVisible(alt ? 0 : 1);
  if (second != nullptr) second->SetVisible(alt ? 1 : 0);
}

void kxUiBattleLifeBar::SetLabelVisible(int32_t on) {
  if (kxUiObject* label = GetPart(kLabel)) label->SetVisible(on != 0 ? 1 : 0);
}

float kxUiBattleLifeBar::GetMaxMarkWidth() {
  kxUiClump* mark = IsKindOf<kxUiClump>(GetPart(kFullMark));
  return mark != nullptr ? mark->GetWidth() : 0.0f;
}

void kxUiBattleLifeBar::SetDepth(float z) {
  kxUiObject* frame = GetPart(kFrame);
  kxUiAnm* anm = IsKindOf<kxUiAnm>(frame);
  if (anm == nullptr) return;
  const zokxVector3& now = anm->GetOffset();
  const zokxVector3 moved(now.x, now.y, now.z + z);
  anm->SetOffset(&moved);
}

void kxUiBattleLifeBar::PlayWinCount(int32_t open, int32_t immediate) {
  if (side_ != 0 || !IsMode(5) || kxVersusModeManager::GetCurrentWinCount() <= 0) return;
  kxUiAnm* base = GetBar(kWinCountBase);
  if (base == nullptr) return;
  if (immediate != 0) {
    base->SetTime(open != 0 ? base->GetEndTime() : 0);
    return;
  }
  base->SetTime(open != 0 ? 0 : 30 * kUnitsPerFrame);
  base->SetSpeed(open != 0 ? 1.0f : -1.0f);
  base->Play();
}
