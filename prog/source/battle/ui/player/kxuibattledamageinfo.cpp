#include "battle/ui/player/kxuibattledamageinfo.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercombo.h"
#include "kxkernelmemory.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"

namespace {

constexpr const char* kLabelIds[4] = {"practice_t021", "practice_t022", "practice_t023", "practice_t024"};
constexpr size_t kLabelLimit = 255;
constexpr float kLabelSize = 16.0f, kMeasureSize = 24.0f;
constexpr float kTextDepth = 8.0f;
constexpr const char* kWindowFile = "data/ui/cmn/cmn.tgbin";

int32_t ComboCount(const kxPlayer* attacker) {
  const kxPlayerCombo* combo = attacker->GetCombo();
  const int32_t n = combo != nullptr ? combo->GetCount() : 0;
  return std::clamp(n, 0, kxUiBattleDamageInfo::kMaxCount);
}

// The fraction the fractional attacker's damage keeps: its share of a
// hundred-thousandth per hit.
float Fraction(float secondTotal, int32_t hits) {
  return secondTotal > 0.0f ? static_cast<float>(hits) * 0.00001f : 0.0f;
}

// The difference of two totals as whole points.
int32_t Difference(const kxPlayer* attacker, float first, float second, int32_t hits) {
  if (attacker->GetCharaId() == kxUiBattleDamageInfo::kFractionCharaId)
    return kxUiBattleDamageInfo::Trunc1(first - second + Fraction(second, hits));
  return kxUiBattleDamageInfo::Trunc1(first) - kxUiBattleDamageInfo::Trunc1(second);
}

bool IsCountedResult(int32_t result) {
  return result == 1 || result == 2 || result == 3 || result == 6 || result == 12;
}

}  // namespace

int32_t kxUiBattleDamageInfo::Trunc1(float x) {
  if (x > 0.0f && x < 1.0f) return 1;
  // Saturates: a total can grow up to the largest float.
  if (!(x > -2147483520.0f)) return x < 0.0f ? -2147483647 - 1 : 0;
  if (!(x < 2147483520.0f)) return 2147483647;
  return static_cast<int32_t>(x);
}

int32_t kxUiBattleDamageInfo::ComboDamage(const kxPlayer* attacker, const kxPlayer* defender) {
  const kxPlayerDamage* damage = defender != nullptr ? defender->GetDamage() : nullptr;
  if (attacker == nullptr || damage == nullptr) return 0;
  return Difference(attacker, damage->GetDamageTaken(), damage->GetSpecialKindDamage(), ComboCount(attacker));
}

void kxUiBattleDamageInfo::Build(int32_t side) {
  side_ = side;
  for (kxUiFontApp** text : {&label_, &value_}) {
    const int32_t anchor = text == &label_ ? 1 : 7;
    *text = AddTextElement(anchor, kLabelSize, nullptr, nullptr, nullptr);
    if (*text == nullptr) continue;
    (*text)->SetOutline(1);
    // The lines align to the anchor's row: top, middle or bottom.
    (*text)->SetLineAlign(anchor / 3);
  }
  std::string lines;
  for (int32_t i = 0; i < 4; ++i) {
    if (i > 0) lines += '\n';
    const char* text = kxGetText(kLabelIds[i]);
    lines += text != nullptr ? text : "";
  }
  if (lines.size() > kLabelLimit) lines.resize(kLabelLimit);
  float w = 20.0f, h = 0.0f;
  if (label_ != nullptr) {
    label_->SetText(lines.c_str());
    label_->SetSize(kMeasureSize, kMeasureSize);
    w = label_->GetTextWidth() + 20.0f;
    h = label_->GetTextHeight();
    label_->SetSize(kLabelSize, kLabelSize);
  }
  const float x = side == 1 ? 0.0f : kRight - w;
  if (label_ != nullptr) label_->SetTextPosition(x, kTop, kTextDepth);
  if (value_ != nullptr) value_->SetTextPosition(w + x, kTop, kTextDepth);
  WriteValues(0);

  kxUiObject* out = nullptr;
  window_ = CreateClumpPart(&out, &elements, kWindowFile, "cmn_caption_window", nullptr, nullptr, "pos_only");
  if (window_ != nullptr) {
    window_->SetPosition(x + w / 2, kTop, 10.0f);
    const float ww = window_->GetWidth(), wh = window_->GetHeight();
    window_->SetScale(ww > 0.0f ? (w + 80.0f) / ww : 1.0f, wh > 0.0f ? (h + 10.0f) / wh : 1.0f, 1.0f);
  }
  Show(0);
}

void kxUiBattleDamageInfo::Show(int32_t on) {
  shown_ = on;
  if (label_ != nullptr) label_->SetVisible(on);
  if (value_ != nullptr) value_->SetVisible(on);
  if (window_ != nullptr) window_->SetVisible(on);
}

void kxUiBattleDamageInfo::Ctrl() {
  kxUiBattleObject::Ctrl();
  const bool on = ReadSaveOptionWord(kOptionOffset, 0) == 1;
  if (on != (shown_ != 0)) Show(on ? 1 : 0);
  UpdateValues();
}

void kxUiBattleDamageInfo::UpdateValues() {
  const kxPlayer* attacker = GetSidePlayer(side_);
  const kxPlayer* defender = GetSidePlayer(side_ == 0 ? 1 : 0);
  const kxPlayerDamage* damage = defender != nullptr ? defender->GetDamage() : nullptr;
  if (attacker == nullptr || damage == nullptr) return;
  const int32_t hits = ComboCount(attacker);
  const kxDamageInfo& hit = damage->GetCurrentHit();
  int32_t d = 0;
  if (hit.attackerSide == side_ && hit.sourceKind <= 5 && IsCountedResult(hit.hitResult)) {
    // A hit counts like the combo: its damage less its condition damage;
    // the fractional attacker adds one hundred-thousandth while the
    // defender has condition damage.
    if (attacker->GetCharaId() == kFractionCharaId)
      d = Trunc1(hit.damage - hit.ownKindDamage + (damage->GetSpecialKindDamage() > 0.0f ? 0.00001f : 0.0f));
    else
      d = Trunc1(hit.damage) - Trunc1(hit.ownKindDamage);
  }
  if (d > 0)
    lastHit_ = d;
  else if (hits <= 1)
    lastHit_ = 0;
  const int32_t combo = ComboDamage(attacker, defender);
  maxCombo_ = std::max(maxCombo_, combo);
  maxHits_ = std::max(maxHits_, hits);
  WriteValues(combo);
}

void kxUiBattleDamageInfo::WriteValues(int32_t combo) {
  if (value_ == nullptr) return;
  const int32_t values[4] = {lastHit_, combo, maxCombo_, maxHits_};
  char text[96];
  size_t used = 0;
  for (int32_t i = 0; i < 4 && used < sizeof text; ++i)
    used += static_cast<size_t>(std::snprintf(text + used, sizeof text - used, "%5d%s", values[i], i < 3 ? "\n" : ""));
  value_->SetText(text);
}
