#include "battle/ui/player/kxuibattlematchnotice.h"

#include <cstdio>

#include "battle/kxbattledirectionmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "model/zokxtransformnode.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"

namespace {

using D = kxUiPartDesc;
const kxUiPartDesc kParts[kxUiBattleMatchNotice::kPartCount] = {
    {kxUiBattleObject::kCommonFile, "btl_confirm_win_base", nullptr, D::kAnm, D::kNoParent, 1, 0, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_confirm_eff_01", nullptr, D::kAnm, D::kNoParent, 1, 0, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_confirm_eff_02", nullptr, D::kAnm, D::kNoParent, 1, 0, 0, D::kKeepTime},
};

// Battle directions under which the plates stand aside (as the online
// name plate does).
constexpr int32_t kPlateHidingKinds[] = {4, 5, 6, 19, 9, 13, 14};

const char* Text(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

kxSndSys* Sound() { return kxSndSys::GetInstance(); }

void PlaySound(int32_t id) {
  if (kxSndSys* sound = Sound()) sound->Play(id, -1);
}

const kxNetSession* Session() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr ? net->session : nullptr;
}

bool OpponentLeft() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr && net->session != nullptr && net->IsAlone();
}

}  // namespace

kxUiAnm* kxUiBattleMatchNotice::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiBattleMatchNotice::Build(int32_t /*side*/, kxUiObject* /*parent*/) {
  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);
  kxUiObject* window = GetPart(kWindow);
  title_ = AddTextElement(4, 24.0f, window, "txt_confirm", "pos");
  if (title_ != nullptr && kxGame::GetLanguage() != 0) title_->SetFit(2, 580.0f);
  label_ = AddTextElement(7, 24.0f, window, "txt_confirm", "pos");
  if (label_ != nullptr) label_->SetLineAlign(2);
  value_ = AddTextElement(1, 24.0f, window, "txt_confirm", "pos");
  SetWindowTexts(nullptr, nullptr, nullptr, 0);

  for (int32_t side = 0; side < 2; ++side) {
    kxUiBattleLifeBar* lifeBar = kxUiBattleManager::GetSideHudPart(side);
    kxUiObject* anchor = lifeBar != nullptr ? lifeBar->GetPart(0) : nullptr;
    kxUiAnm* plate = elements.CreateAnmAttached(kPlateFile, kPlateLayout, "dmy_online_name", anchor, "matrix");
    plates_[side] = plate;
    if (plate != nullptr) {
      plate->SetVisible(0);
      plateIcons_[side] = plate->FindNode(zokxChunkKey::Make(kPlateIconNode));
    }
    kxUiFontApp* text =
        AddTextElement(side == 0 ? 7 : 1, 20.0f, plate, "dmy_txt_online_cmn00_battlelayout_id", "matrix");
    plateTexts_[side] = text;
    if (text == nullptr) continue;
    text->SetOutline(1);
    text->SetOffsetXYZ(side == 0 ? 45.0f : -45.0f, text->GetOffset().y, -0.1f);
    text->SetFit(3, 300.0f);
    text->SetVisible(0);
  }

  const zokxVector3 centre(640.0f, 550.0f, 0.0f);
  for (int32_t part = 0; part < kPartCount; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetOffset(&centre);
  if (title_ != nullptr) title_->SetOffsetY(-35.0f);
  if (label_ != nullptr) label_->SetOffsetXY(-10.0f, 35.0f);
  if (value_ != nullptr) value_->SetOffsetXY(10.0f, 35.0f);
}

int32_t kxUiBattleMatchNotice::ShowSearching(const char* textId) {
  if (plateTexts_[0] == nullptr || plateTexts_[1] == nullptr) return 0;
  shown_ = 1;
  if (kxUiBattleLifeBar* lifeBar = kxUiBattleManager::GetSideHudPart(1)) lifeBar->SetLabelVisible(0);
  plateTexts_[1]->SetTextById(textId);
  // The player's own session number: the first member of the session.
  const kxNetSession* session = Session();
  char digits[16] = "";
  if (session != nullptr && session->GetMemberTable().memberCount > 0) {
    const kxNetSessionMember& self = session->GetMemberTable().members[0];
    if ((self.userId >> 32) != 0 && self.memberNumber != 0) {
      numberShown_ = 1;
      std::snprintf(digits, sizeof digits, "%09d", self.memberNumber);
    }
  }
  if (numberShown_ != 0) {
    if (kxUiBattleLifeBar* lifeBar = kxUiBattleManager::GetSideHudPart(0)) lifeBar->SetLabelVisible(0);
    zokxString text(Text("networkmode_172"));
    text.append(" ");
    text.append(digits);
    plateTexts_[0]->SetText(text.c_str());
  }
  return 1;
}

int32_t kxUiBattleMatchNotice::ShowMatchFound(const char* name, int32_t number) {
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && scenes->FindSceneLevel(kPauseSceneId) >= 0) return 0;
  lines_[0].assign(Text("practice_m007"));
  lines_[1].assign(Text("ranking_008"));
  lines_[1].append("\n");
  lines_[1].append(Text("playercard_t001"));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  lines_[2].assign(name != nullptr ? name : "");
  lines_[2].append("\n");
  lines_[2].append(digits);
  if (kxUiAnm* window = GetAnm(kWindow)) {
    window->SetVisible(1);
    window->PlayFromFrame(0);
  }
  answer_ = 0;
  state_ = kOpening;
  SetWindowTexts("", "", "", 1);
  PlaySound(kOpenSound);
  return 1;
}

void kxUiBattleMatchNotice::SetWindowTexts(const char* title, const char* label, const char* value, int32_t visible) {
  kxUiFontApp* const texts[3] = {title_, label_, value_};
  const char* const strings[3] = {title, label, value};
  for (int32_t i = 0; i < 3; ++i) {
    if (texts[i] == nullptr) continue;
    if (strings[i] != nullptr) texts[i]->SetText(strings[i]);
    texts[i]->SetVisible(visible);
  }
}

void kxUiBattleMatchNotice::HideAll() {
  for (int32_t part = 0; part < kPartCount; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
  SetWindowTexts(nullptr, nullptr, nullptr, 0);
}

void kxUiBattleMatchNotice::Rewind() {
  for (int32_t part = 0; part < kPartCount; ++part) {
    if (kxUiAnm* anm = GetAnm(part)) {
      anm->SetTime(0);
      anm->Hold();
    }
  }
  SetWindowTexts(nullptr, nullptr, nullptr, 0);
}

void kxUiBattleMatchNotice::SetPlateVisible(int32_t side, int32_t visible) {
  if (plates_[side] != nullptr) plates_[side]->SetVisible(visible);
  if (plateTexts_[side] != nullptr) plateTexts_[side]->SetVisible(visible);
}

void kxUiBattleMatchNotice::Ctrl() {
  if (shown_ != 0) {
    bool visible = !kxBattleDirectionManager::IsOnlineInfoOff();
    for (int32_t kind : kPlateHidingKinds)
      if (kxBattleDirectionManager::IsDirectionKind(kind, -1)) visible = false;
    SetPlateVisible(1, visible ? 1 : 0);
    if (numberShown_ != 0) SetPlateVisible(0, visible ? 1 : 0);
  }
  kxUiBattleObject::Ctrl();
  for (zokxTransformNode* icon : plateIcons_)
    if (icon != nullptr) icon->value = 0.0f;
}

void kxUiBattleMatchNotice::StartGauge(int32_t part, int32_t state) {
  if (kxUiAnm* gauge = GetAnm(part)) {
    gauge->SetVisible(1);
    gauge->PlayFromFrame(0);
  }
  state_ = state;
}

void kxUiBattleMatchNotice::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  const kxUiManager* ui = kxFramework::Get().uiManager;
  const kxPadInput* pad = ui != nullptr ? ui->padInput : nullptr;
  if (pad == nullptr) return;
  const zokxVector3 centre(640.0f, 550.0f, -20.0f);
  for (int32_t part = 0; part < kPartCount; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetOffset(&centre);
  const uint32_t held = pad->GetHeld();
  const bool decide = (kxGetDecideButton() & held) != 0;
  const bool cancel = (kxGetCancelButton() & held) != 0;
  auto timeOf = [this](int32_t part) {
    const kxUiAnm* anm = GetAnm(part);
    return anm != nullptr ? anm->GetTime() : 0;
  };
  switch (state_) {
    case kIdle:
      if (OpponentLeft()) answer_ = 0;
      break;
    case kOpening:
      if (timeOf(kWindow) >= kOpenTime) {
        state_ = kWaiting;
        SetWindowTexts(lines_[0].c_str(), lines_[1].c_str(), lines_[2].c_str(), 1);
      }
      break;
    case kWaiting:
      if (decide) {
        StartGauge(kDecideGauge, kDecideHeld);
      } else if (cancel) {
        StartGauge(kCancelGauge, kCancelHeld);
      } else if (OpponentLeft()) {
        Rewind();
        state_ = kClosing;
      }
      break;
    case kDecideHeld:
    case kCancelHeld: {
      const bool accept = state_ == kDecideHeld;
      const int32_t part = accept ? kDecideGauge : kCancelGauge;
      if (timeOf(part) >= kHoldTime) {
        state_ = kAnswered;
        answer_ = accept ? 1 : 0;
        PlaySound(accept ? kAcceptSound : kDeclineSound);
      } else if (!(accept ? decide : cancel)) {
        if (kxUiAnm* gauge = GetAnm(part)) {
          gauge->SetTime(0);
          gauge->Hold();
        }
        state_ = kWaiting;
      }
      break;
    }
    case kAnswered:
      if (timeOf(answer_ == 1 ? kDecideGauge : kCancelGauge) >= kAnsweredTime) {
        Rewind();
        state_ = kClosing;
      }
      break;
    case kClosing:
      HideAll();
      state_ = kIdle;
      break;
    default: break;
  }
}
