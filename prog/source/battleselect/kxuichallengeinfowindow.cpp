#include "battleselect/kxuichallengeinfowindow.h"

#include "arcade/kxarcademanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kChallengeCselFile = "data/ui/btlsel/csel/csel.tgbin";

const kxUiPartDesc kChallengeParts[kxUiChallengeInfoWindow::kPartCount] = {
    {kChallengeCselFile, "csel_difficlty_window", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {"data/ui/cmn/cmn.tgbin", "cmn_difficlty_icon", "dmy_txt_difficlty2", kxUiPartDesc::kAnm, 0, 1, 1, 1, 0},
    {"data/ui/arcade_icon/arcade_icon.tgbin", "arcade_icon01_qoj", "dmy_qoj", kxUiPartDesc::kAnm, 0, 1, 1, 0, 0},
};

struct ChallengeTextSpec {
  const char* node;
  const char* textId;
  int32_t anchor;
};
const ChallengeTextSpec kChallengeTexts[kxUiChallengeInfoWindow::kTextCount] = {
    {"dmy_txt_gimmick1", "arcade_btlsel_006", 1},
    {"dmy_txt_gimmick2", "", 7},
    {"dmy_txt_difficlty1", "option_t008", 1},
    {"own", "arcade_modsel_003", 4},
};

const kxDuelParam* ChallengeDuelParam() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

kxUiAnm* ChallengeAnm(const kxUiChallengeInfoWindow* window, int32_t part) {
  return static_cast<kxUiAnm*>(window->GetPart(part));
}

}  // namespace

kxUiChallengeInfoWindow::kxUiChallengeInfoWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                 const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiChallengeInfoWindow::~kxUiChallengeInfoWindow() { ReleaseAll(); }

void kxUiChallengeInfoWindow::ReleaseAll() {
  for (kxUiFontApp*& text : texts_) text = nullptr;
  kxUiObjectBase::ReleaseAll();
}

void kxUiChallengeInfoWindow::Setup() {
  ResetState();
  CreateParts(kChallengeParts, kPartCount, nullptr, 0, nullptr);
  PushHeap();
  for (int32_t i = 0; i < kTextCount; ++i) {
    const ChallengeTextSpec& spec = kChallengeTexts[i];
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1);
    texts_[i] = text;
    if (text == nullptr) continue;
    elements.Add(text);
    text->Setup(GetPart(kPartWindow), spec.node, "matrix", 1);
    text->SetColorBytes(0xFFFFFFFFu);
    text->SetRubySpace(0);
    text->SetOffsetZ(-5.0f);
    text->SetAnchor(spec.anchor);
    text->SetTextById(spec.textId);
    if (i == kTextMode) {
      text->SetShadow(1);
      text->SetShadowOffset(2.0f, 2.0f);
    }
  }
  PopHeap();
}

void kxUiChallengeInfoWindow::RequestOpenClose(int32_t kind) {
  const kxDuelParam* param = ChallengeDuelParam();
  const int32_t mode = param != nullptr ? param->GetMode() : 0;
  const bool challenge = param != nullptr && param->challengeFlag == 1;
  if (mode == 5 && !challenge) return;
  kxUiAnm* window = ChallengeAnm(this, kPartWindow);
  if (kind == kRequestClose) {
    if (window != nullptr) {
      window->SetSpeed(-1.0f);
      window->Play();
    }
    return;
  }
  if (kind != kRequestOpen) {
    kxUiObjectBase::RequestOpenClose(kind);
    return;
  }
  if (window != nullptr) {
    window->SetSpeed(1.0f);
    window->Play();
  }
  if (kxUiAnm* mark = ChallengeAnm(this, kPartChallenge)) {
    mark->SetVisible(challenge ? 1 : 0);
    mark->SetLoop(1);
    mark->SetTime(0);
    mark->Play();
  }
  if (kxUiAnm* icon = ChallengeAnm(this, kPartDifficulty)) {
    const kxArcadeManager* arcade = kxArcadeManager::GetInstance();
    icon->SetTime((arcade != nullptr ? arcade->GetDifficulty() : 0) * 100);
    icon->Hold();
    icon->SetVisible(mode == 4 ? 1 : 0);
  }
  gimmickTextId_ = param != nullptr && param->stageGimmicks != 0 ? "arcade_result_008" : "arcade_result_009";
  if (kxUiFontApp* value = texts_[kTextGimmickValue]) value->SetTextById(gimmickTextId_);
  for (int32_t i : {kTextGimmickLabel, kTextGimmickValue, kTextDifficultyLabel})
    if (texts_[i] != nullptr) texts_[i]->SetVisible(mode == 4 ? 1 : 0);
  if (texts_[kTextMode] != nullptr) texts_[kTextMode]->SetVisible(mode == 5 ? 1 : 0);
}
