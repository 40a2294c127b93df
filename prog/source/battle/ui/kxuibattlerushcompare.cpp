#include "battle/ui/kxuibattlerushcompare.h"

#include <cstdio>

#include "battle/kxrushspeedcompare.h"
#include "battle/player/kxplayer.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "model/zokxclump.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"

namespace {

using D = kxUiPartDesc;
using R = kxUiBattleRushCompare;
constexpr const char* kBtn = R::kButtonFile;
constexpr int32_t kNone = D::kNoParent;
constexpr int32_t kKeep = D::kKeepTime;
constexpr const char* kButtonNode = "dmy_kelkel_button";
constexpr const char* kEffectNode = "dmy_kelkel_buton_eff";
constexpr const char* kBar1pNode = "dmy_kelkel_1p_bar";
constexpr const char* kBar2pNode = "dmy_kelkel_2p_bar";

// The parts every row of the two prompts uses, in part order.
constexpr int32_t kPromptParts[] = {R::kPadIn, R::kPadPush, R::kKeyIn, R::kKeyPush, R::kPressEffect};

kxPadInput* PadInput() {
  kxUiManager* ui = kxFramework::Get().uiManager;
  return ui != nullptr ? ui->padInput : nullptr;
}

// The side's fighter has a computer controller.
bool IsComputerSide(int32_t side) {
  const kxPlayer* player = kxUiBattleObject::GetSidePlayer(side);
  return player != nullptr && (player->GetCpuPlayer() != nullptr || player->cpuControlled != 0);
}

void SetOffset(kxUiObject* part, float x, float y, float z) {
  if (part == nullptr) return;
  const zokxVector3 offset(x, y, z);
  part->SetOffset(&offset);
}

}  // namespace

kxUiAnm* kxUiBattleRushCompare::Anm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleRushCompare::Build(kxUiObject* parent) {
  // Each side's face on the cut-in, from the side's cut-in file; a side
  // without a cut-in code has none.
  char faceFile[2][kPathSize] = {}, faceNode[2][64] = {};
  const char* faceFiles[2] = {nullptr, nullptr};
  for (int32_t side = 0; side < 2; ++side) {
    if (const char* code = GetCutinCharaCode(side)) {
      MakeCutinPath(faceFile[side], code);
      std::snprintf(faceNode[side], sizeof faceNode[side], "cutin_%s", code);
      faceFiles[side] = faceFile[side];
    }
  }
  // The fire gauges follow their bar nodes of the gauge, so their x scale
  // grows them from there.
  const kxUiPartDesc table[kPartCount] = {
      {kBtn, "kelkel_gauge_in", nullptr, D::kAnm, kNone, 0, 1, 1, kKeep},
      {kBtn, "kelkel_cutin", nullptr, D::kAnm, kNone, 0, 1, 1, kKeep},
      {faceFiles[0], faceNode[0], "dmy_kelkel_cutin_1p", D::kAnm, kCutin, 0, 1, 0, 2},
      {faceFiles[1], faceNode[1], "dmy_kelkel_cutin_2p", D::kAnm, kCutin, 0, 1, 0, 2},
      {kBtn, "kelkel_button02_in", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button02_push", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button_in", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button_push", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button_eff01", kEffectNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button02_in", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button02_push", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button_in", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button_push", kButtonNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_button_eff01", kEffectNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_gauge_fire1p", kBar1pNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_gauge_fire2p", kBar2pNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_gauge_1p_bar", kBar1pNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_gauge_2p_bar", kBar2pNode, D::kAnm, kGauge, 0, 1, 0, kKeep},
      {kBtn, "kelkel_spark", "dmy_kelkel_simbol_1p", D::kAnm, kBar0, 0, 1, 0, kKeep},
      {kLetteringFile, "gion_kelzibu", nullptr, D::kAnm, kNone, 0, 1, 0, kKeep},
      {kKeyFile, "cmn_key_#000", kButtonNode, D::kClump, kGauge, 0, 0, 1, kKeep},
      {kKeyFile, "cmn_key_#000", kButtonNode, D::kClump, kGauge, 0, 0, 1, kKeep},
  };
  CreateParts(table, kPartCount, parent, 0, nullptr);
  SetOffset(GetPart(kGauge), 0.0f, 0.0f, 100.0f);
  SetOffset(GetPart(kCutin), 0.0f, 0.0f, 100.0f);
  // The key caps wait for a clash: shown at once they would stand at the
  // screen's centre all battle long.
  for (int32_t glyph : {kKeyGlyph0, kKeyGlyph1})
    if (kxUiObject* part = GetPart(glyph)) part->SetVisible(0);
  deviceKind_[0] = deviceKind_[1] = 1;
  ReadSides();
  UpdateAll(1);
}

void kxUiBattleRushCompare::ReadSides() {
  bothHuman_ = 0;
  if (kxNetworkWrapper::IsOnlineDuel()) {
    const kxNetManager* net = kxNetManager::GetInstance();
    shownSide_ = net != nullptr ? net->GetLocalSide() : 0;
  } else {
    const bool cpu0 = IsComputerSide(0), cpu1 = IsComputerSide(1);
    shownSide_ = cpu0 ? 1 : 0;
    if (!cpu0 && !cpu1) bothHuman_ = 1;
  }
  for (int32_t side = 0; side < 2; ++side)
    padIndex_[side] = IsComputerSide(side) ? -1 : kxNetManager::GetLocalPadIndex(side);
}

void kxUiBattleRushCompare::PlaceLayout() {
  const float d = bothHuman_ != 0 ? kPromptSpread : 0.0f;
  const float s = layoutFlag_ == 1 ? -1.0f : 1.0f;
  for (int32_t side = 0; side < 2; ++side) {
    const float x = side == 0 ? s * d : -s * d;
    for (int32_t part : kPromptParts) SetOffset(GetPart(PromptPart(side, part)), x, 0.0f, 0.0f);
    if (kxUiObject* glyph = GetPart(kKeyGlyph0 + side)) {
      SetOffset(glyph, x, -8.0f, -1.0f);
      glyph->SetPostScale(zokxVector3(1.25f, 1.25f, 1.0f));
    }
  }
  if (kxUiObject* glyph = GetPart(kKeyGlyph1)) glyph->SetVisible(0);
}

void kxUiBattleRushCompare::SetActive(int32_t on) {
  const kxPlayer* first = GetSidePlayer(0);
  layoutFlag_ = first != nullptr ? first->GetFacing() : 1;
  if (on != 0) {
    ReadSides();
    PlaceLayout();
    direction_ = layoutFlag_ == 1 ? 1.0f : -1.0f;
    balance_ = 0.5f;
  } else {
    ShowCutin(0);
    for (int32_t glyph : {kKeyGlyph0, kKeyGlyph1})
      if (kxUiObject* part = GetPart(glyph)) part->SetVisible(0);
  }
  // The gauge and the prompts' in-animations play in (or back out).
  auto playToward = [on](kxUiAnm* anm, int32_t time) {
    if (anm == nullptr) return;
    anm->SetVisible(1);
    anm->PlayTo(on != 0 ? time : 0);
    anm->SetSpeed(on != 0 ? 1.0f : -1.0f);
    anm->Play();
  };
  playToward(Anm(kGauge), kGaugeOpenTime);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t part : {kPadIn, kKeyIn}) playToward(Anm(PromptPart(side, part)), kPromptInTime);

  if (on != 0) {
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t part : {kPadPush, kKeyPush, kPressEffect})
        if (kxUiAnm* anm = Anm(PromptPart(side, part))) anm->SetLoop(1);
    // The fire and the spark: mirrored when side 0 stands on the right.
    for (int32_t part : {kFire0, kFire1, kSpark}) {
      kxUiAnm* anm = Anm(part);
      if (anm == nullptr) continue;
      anm->SetMatrix(zokxMatrix44::IdentityMatrix());
      if ((anm->mirrorActive != 0) != (layoutFlag_ == 0)) anm->MirrorX();
      anm->SetLoop(1);
    }
    // Each side's bar stands at its side's end of the gauge.
    for (int32_t side = 0; side < 2; ++side) {
      kxUiAnm* bar = Anm(kBar0 + side);
      if (bar == nullptr) continue;
      const bool left = (side == 0) == (layoutFlag_ == 1);
      bar->AttachTo(GetPart(kGauge), left ? kBar1pNode : kBar2pNode, kFollowMode, 0);
      bar->SetVisible(1);
    }
    if (kxUiAnm* lettering = Anm(kLettering)) {
      lettering->CancelPlayTo();
      lettering->SetTime(0);
      lettering->Play();
      lettering->SetVisible(1);
    }
    state_ = kOpening;
  } else {
    for (int32_t part : {PromptPart(0, kPadPush), PromptPart(0, kKeyPush), PromptPart(0, kPressEffect),
                         PromptPart(1, kPadPush), PromptPart(1, kKeyPush), PromptPart(1, kPressEffect), kFire0, kFire1})
      if (kxUiAnm* anm = Anm(part)) {
        anm->Hold();
        anm->SetVisible(0);
      }
    for (int32_t face : {kCutinFace0, kCutinFace1})
      if (kxUiObject* part = GetPart(face)) part->SetVisible(0);
    for (int32_t part : {kBar0, kBar1, kSpark, kLettering})
      if (kxUiAnm* anm = Anm(part)) anm->SetTime(0);
    state_ = kClosing;
  }
  UpdateAll(1);
}

void kxUiBattleRushCompare::ShowCutin(int32_t on) {
  if (kxUiAnm* cutin = Anm(kCutin)) {
    cutin->CancelPlayTo();
    cutin->SetTime(0);
    if (on != 0) {
      cutin->Play();
      cutin->SetVisible(1);
    } else {
      cutin->SetVisible(0);
      cutin->Stop();
    }
  }
  for (int32_t face : {kCutinFace0, kCutinFace1})
    if (kxUiObject* part = GetPart(face)) part->SetVisible(on != 0 ? 1 : 0);
}

void kxUiBattleRushCompare::FlashPress(int32_t side) {
  if ((state_ & kRunning) == 0 || (side != 0 && side != 1)) return;
  kxUiAnm* bar = Anm(kBar0 + side);
  if (bar == nullptr || bar->IsFinished() == 0) return;
  bar->CancelPlayTo();
  bar->SetSpeed(1.0f);
  bar->SetTime(0);
  bar->Play();
}

// The x scales carry their sign (SetScale compares axis lengths, so it
// would not see a flip).
void kxUiBattleRushCompare::SetFireScales(float fire0, float fire1) {
  const float scales[2] = {fire0, fire1};
  for (int32_t i = 0; i < 2; ++i) {
    kxUiAnm* anm = Anm(kFire0 + i);
    if (anm == nullptr) continue;
    zokxMatrix44 m = anm->GetMatrix();
    if (m.m[0][0] == scales[i]) continue;
    m.m[0][0] = scales[i];
    anm->SetMatrix(m);
  }
}

void kxUiBattleRushCompare::UpdateAll(int32_t arg) {
  kxUiBattleObject::UpdateAll(arg);
  if ((state_ & kOpening) != 0) {
    kxUiAnm* watched = Anm(PromptPart(bothHuman_ != 0 || shownSide_ == 0 ? 0 : 1, kPadIn));
    if (watched != nullptr && watched->IsFinished() == 0) {
      const float fill = 0.5f * static_cast<float>(watched->GetTime()) / static_cast<float>(kPromptInTime);
      SetFireScales(fill * direction_, -fill * direction_);
      balance_ = fill;
    } else {
      for (int32_t side = 0; side < 2; ++side) {
        for (int32_t part : {kPadIn, kKeyIn})
          if (kxUiAnm* anm = Anm(PromptPart(side, part))) {
            anm->SetVisible(0);
            anm->Hold();
          }
        for (int32_t part : {kPadPush, kKeyPush, kPressEffect})
          if (kxUiAnm* anm = Anm(PromptPart(side, part))) {
            anm->SetVisible(1);
            anm->Play();
          }
      }
      for (int32_t part : {kSpark, kFire0, kFire1})
        if (kxUiAnm* anm = Anm(part)) {
          anm->SetVisible(1);
          anm->Play();
        }
      if (kxUiObject* glyph = GetPart(kKeyGlyph0)) glyph->SetVisible(bothHuman_ != 0 || shownSide_ == 0 ? 1 : 0);
      if (kxUiObject* glyph = GetPart(kKeyGlyph1)) glyph->SetVisible(bothHuman_ != 0 || shownSide_ == 1 ? 1 : 0);
      state_ = (state_ & ~kOpening) | kRunning;
    }
  }
  if ((state_ & kRunning) != 0) {
    const kxRushSpeedCompare* contest = kxRushSpeedCompare::Get();
    const float b = contest != nullptr ? contest->GetBalance() : 0.5f;
    if (b != balance_) balance_ += (b - balance_) * kBalanceFollow;
    const float c = direction_, x = balance_;
    if (layoutFlag_ == 1)
      SetFireScales(c * x, c * (x - 1.0f));
    else
      SetFireScales(-c * (x - 1.0f), -c * x);
  }
  if ((state_ & kClosing) != 0) {
    kxUiAnm* gauge = Anm(kGauge);
    if (gauge == nullptr || gauge->visible == 0 || gauge->GetTime() <= 0) {
      for (int32_t i = 0; i < kPartCount; ++i)
        if (kxUiObject* part = GetPart(i)) part->SetVisible(0);
      state_ = 0;
    }
  }
  if (state_ != 0) UpdatePrompts();
}

void kxUiBattleRushCompare::UpdatePrompts() {
  kxPadInput* pads = PadInput();
  const bool online = kxNetworkWrapper::IsOnlineDuel();
  const bool running = (state_ & kRunning) != 0;
  for (int32_t side = 0; side < 2; ++side) {
    if (!online)
      deviceKind_[side] = pads != nullptr && padIndex_[side] >= 0 && pads->IsKeyboardPlayer(padIndex_[side]) ? 1 : 0;
    const bool keyboard = deviceKind_[side] == 1;
    const bool shown = bothHuman_ != 0 || side == shownSide_;
    struct Look {
      int32_t part;
      bool keyboard;
      bool push;
    } const looks[] = {{kPadIn, false, false}, {kPadPush, false, true}, {kKeyIn, true, false}, {kKeyPush, true, true}};
    for (const Look& look : looks)
      if (kxUiObject* part = GetPart(PromptPart(side, look.part)))
        part->SetVisible(shown && look.keyboard == keyboard && look.push == running ? 1 : 0);
    if (!shown)
      if (kxUiObject* effect = GetPart(PromptPart(side, kPressEffect))) effect->SetVisible(0);
    // The key cap shows the side's rush button on its device.
    keyPattern_[side] =
        pads != nullptr ? pads->GetKeyIconNumber(kRushButton, 0, 0, padIndex_[side], -1, 1, keyboard ? 2 : 1, nullptr)
                        : 0;
    if (kxUiClump* glyph = IsKindOf<kxUiClump>(GetPart(kKeyGlyph0 + side)))
      if (glyph->GetClump() != nullptr) glyph->GetClump()->SetModelPattern(static_cast<uint32_t>(keyPattern_[side]));
  }
}

void kxUiBattleRushCompare::Ctrl() {
  kxUiBattleObject::Ctrl();
  if (!kxNetworkWrapper::IsOnlineDuel()) return;
  kxPadInput* pads = PadInput();
  const kxNetManager* net = kxNetManager::GetInstance();
  const int32_t local = net != nullptr ? net->GetLocalSide() & 1 : 0;
  const int32_t pad = kxNetManager::GetLocalPadIndex(local);
  if (pads == nullptr || pad < 0 || pads->GetSlot(pad).held == 0) return;
  deviceKind_[local] = pads->IsKeyboardInput(pad) != 0 ? 1 : 0;
}
