// What actions, styles and the battle flow ask of a fighter's presence: the
// model and its aura shown and hidden, the effect controller's effects
// shown and hidden as a whole, command input let back in, the pad shaken,
// and two questions on texts and the gauge.
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "kxframework.h"
#include "ui/kxmessagemanager.h"

namespace {

constexpr const char* kAuraGroup = "AURA";

}  // namespace

// ---- Appearance ----

void kxPlayer::Appear() {
  if (GetModel() != nullptr) GetModel()->Show();
  if (CanShowAura() != 0) ShowAuraEffects();
}

void kxPlayer::Disappear() {
  HideModel();
  HideAuraEffects();
}

void kxPlayer::ShowEffects() { GetEffects()->ShowAll(); }

void kxPlayer::HideEffects() { GetEffects()->HideAll(); }

void kxPlayer::ShowAuraEffects() { GetEffects()->ShowGroup(kAuraGroup); }

void kxPlayer::HideAuraEffects() { GetEffects()->HideGroup(kAuraGroup); }

int32_t kxPlayer::CanShowAura() const { return GetCoordScale("t0") != 0.0f ? 1 : 0; }

// ---- Input ----

void kxPlayer::EnableInput() {
  if (m_isInputLocked == 0) m_isInputEnabled = 1;
}

// ---- Pad vibration ----

void kxPlayer::StopVibration() { m_input.StopVibration(m_side); }

void kxPlayer::StartVibration(int32_t preset) { m_input.StartVibration(m_side, preset); }

void kxPlayer::StartRandomVibration() {
  // Drawn before the pad is known: the remote side's fighter draws too.
  const uint32_t draw = Rand();
  StartVibration((draw & 1u) == 0 ? 1 : 0);
}

// ---- Texts and gauge ----

const char* kxPlayer::GetInfoTextId() const {
  (void)GetCharaParam();
  return nullptr;
}

const char* kxPlayer::GetInfoText() const {
  const char* id = GetInfoTextId();
  const kxMessageManager* messages = kxFramework::Get().messages;
  const kxMessageRecord* record = id != nullptr && messages != nullptr ? messages->FindById(id) : nullptr;
  return record != nullptr && record->text != nullptr ? record->text : "DUMMY";
}

int32_t kxPlayer::ConsumeGaugeGuardCost() {
  return AddGauge(-m_constParam.GetFloat("GaugeGuardHHGaugeConsumption"), 6);
}
