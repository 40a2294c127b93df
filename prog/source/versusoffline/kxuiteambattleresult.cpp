#include "versusoffline/kxuiteambattleresult.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kTeamResultFile = kxUiTeamBattleResult::kFile;
constexpr const char* kTeamResultTextFile = kxUiTeamBattleResult::kTextFile;

const kxUiPartDesc kTeamResultParts[kxUiTeamBattleResult::kPartCount] = {
    {kTeamResultFile, "result_team_all", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {kTeamResultFile, "result_team_window", "dmy_result_team_window", kxUiPartDesc::kClump, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {kTeamResultTextFile, "result_txt_player", "dmy_result_txt_1p", kxUiPartDesc::kAnm, 0, 0, 1, 1, 0},
    {kTeamResultTextFile, "result_txt_player", "dmy_result_txt_2p", kxUiPartDesc::kAnm, 0, 0, 1, 1, 1},
    {kTeamResultTextFile, "result_team_win", "dmy_result_team_win_1p", kxUiPartDesc::kAnm, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {kTeamResultTextFile, "result_team_win", "dmy_result_team_win_2p", kxUiPartDesc::kAnm, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
};

const zokxColor kTeamSide0Colour(0.3255f, 0.8f, 1.0f, 1.0f);
const zokxColor kTeamSide1Colour(1.0f, 0.4353f, 0.7137f, 1.0f);

const char* TeamResultCharaName(int32_t charaId) {
  const char* name = charaId == 93 ? GetCharaShortNameTextById(charaId) : GetCharaNameTextById(charaId);
  return name != nullptr ? name : "";
}

const kxVersusTeamState* TeamResultState() {
  kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? &versus->GetTeam() : nullptr;
}

bool TeamResultSideIsCpu(int32_t side) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelInput* input =
      duel != nullptr ? const_cast<kxDuelManager*>(duel)->GetDuelParam().GetPlayerParam(side) : nullptr;
  return input != nullptr && input->IsCpu();
}

}  // namespace

// ---------------------------------------------------------------- row

kxUiTeamBattleHistoryRow::kxUiTeamBattleHistoryRow(kxUiObjectList* list, kxUiObject* window, int32_t index,
                                                   int32_t winner)
    : slot_(index) {
  if (list == nullptr) return;
  char node[32];
  std::snprintf(node, sizeof node, "dmy_history%d", index + 1);
  effect_ = list->CreateAnmAttached(
      kTeamResultFile, winner != 0 ? "result_history_eff_2pwin" : "result_history_eff_1pwin", node, window, "matrix");
  if (effect_ != nullptr) effect_->SetVisible(0);
  active_ = winner < 0 ? 0 : 1;
  static constexpr int32_t kAnchors[3] = {4, 7, 1};
  static constexpr const char* kNodes[3] = {"dmy_txt_battle1", "dmy_txt_battle1_1p", "dmy_txt_battle1_2p"};
  for (int32_t k = 0; k < 3; ++k) {
    texts_[k] = kxUiFontApp::CreateText(-1, 5, -1);
    if (texts_[k] == nullptr) continue;
    list->Add(texts_[k]);
    if (effect_ != nullptr) texts_[k]->Setup(effect_, kNodes[k], "matrix", 0);
    texts_[k]->SetSize(20, 20);
    texts_[k]->SetAnchor(kAnchors[k]);
    texts_[k]->SetVisible(0);
  }
  if (texts_[0] != nullptr) texts_[0]->SetColorValue(zokxColor(0.0f, 0.0f, 0.0f, 1.0f));
}

void kxUiTeamBattleHistoryRow::SetBout(int32_t winner, int32_t number, const char* name0, const char* name1) {
  numberText_.clear();
  kxTextFormat(numberText_, kxGetText("versus_battle_count"), "%d", number);
  const zokxString win = kxGetText("versus_symbol_win");
  const zokxString lose = kxGetText("versus_symbol_lose");
  const zokxString templ = kxGetText("versus_battle_result_text");
  // A draw shows the lose symbol on both sides.
  const char* left[2] = {name0 != nullptr ? name0 : "", winner == 0 ? win.c_str() : lose.c_str()};
  const char* right[2] = {winner == 1 ? win.c_str() : lose.c_str(), name1 != nullptr ? name1 : ""};
  sideText_[0].clear();
  sideText_[1].clear();
  kxTextReplaceStrings(sideText_[0], templ.c_str(), left, 2);
  kxTextReplaceStrings(sideText_[1], templ.c_str(), right, 2);
  if (texts_[0] != nullptr) texts_[0]->SetText(numberText_.c_str());
  if (texts_[1] != nullptr) {
    texts_[1]->SetText(sideText_[0].c_str());
    texts_[1]->SetColorValue(kTeamSide0Colour);
  }
  if (texts_[2] != nullptr) {
    texts_[2]->SetText(sideText_[1].c_str());
    texts_[2]->SetColorValue(kTeamSide1Colour);
  }
}

void kxUiTeamBattleHistoryRow::Appear(int32_t slot) {
  slot_ = slot;
  anim_ = kFadingIn;
  textsVisible_ = 1;
  alpha_ = 0.0f;
  fade_ = 30.0f;
  if (effect_ != nullptr) {
    effect_->SetVisible(active_);
    active_ = 1;
    effect_->SetTime(0);
    effect_->Play();
  }
}

void kxUiTeamBattleHistoryRow::FadeOut() {
  if (textsVisible_ == 0) return;
  anim_ = kFadingOut;
  alpha_ = 1.0f;
}

void kxUiTeamBattleHistoryRow::ApplyTexts() {
  for (kxUiFontApp* text : texts_) {
    if (text == nullptr) continue;
    text->SetVisible(textsVisible_);
    text->SetOffsetY(offset_);
    text->SetAlpha(alpha_);
  }
}

void kxUiTeamBattleHistoryRow::Ctrl() {
  switch (anim_) {
    case kFadingIn:
      fade_ -= 4.0f;
      if (fade_ <= 0.0f) {
        anim_ = kIdle;
        fade_ = 0.0f;
      }
      alpha_ = (30.0f - fade_) / 30.0f;
      break;
    case kReset:
      anim_ = kIdle;
      alpha_ = 1.0f;
      if (slot_ < 0) textsVisible_ = 0;
      offset_ = 0.0f;
      break;
    case kFadingOut:
      alpha_ -= 0.3f;
      if (alpha_ <= 0.0f) {
        alpha_ = 0.0f;
        anim_ = kIdle;
        textsVisible_ = 0;
      }
      break;
    default: break;
  }
  ApplyTexts();
}

// ---------------------------------------------------------------- screen

kxUiTeamBattleResult::kxUiTeamBattleResult(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                           const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiTeamBattleResult::~kxUiTeamBattleResult() { ReleaseAll(); }

void kxUiTeamBattleResult::ReleaseAll() {
  for (kxUiTeamBattleHistoryRow*& row : rows_) {
    delete row;
    row = nullptr;
  }
  for (kxUiFontApp*& text : headerTexts_) text = nullptr;
  // The key help is a child screen: the base deletes it.
  keyHelp_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

kxUiAnm* kxUiTeamBattleResult::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

void kxUiTeamBattleResult::Open() {
  kxUiCmnBase::ResetState();
  CreateParts(kTeamResultParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiObject* window = GetPart(kPartWindow)) {
    const zokxVector3 offset(0.0f, -20.0f, 0.0f);
    window->SetOffset(&offset);
  }
  const bool cpu[2] = {TeamResultSideIsCpu(0), TeamResultSideIsCpu(1)};
  headers_[0] = kxGetText("versus_team_000");
  for (int32_t side = 0; side < 2; ++side) {
    headers_[1 + side] = cpu[side] ? zokxString(kxGetText("MSG_COM")) + (side == 0 ? "1" : "2")
                                   : zokxString(kxGetText(side == 0 ? "versus_team_001" : "versus_team_002"));
  }
  static constexpr const char* kHeaderNodes[3] = {"dmy_txt_vs", "dmy_txt_vs_1p", "dmy_txt_vs_2p"};
  static constexpr int32_t kHeaderAnchors[3] = {4, 7, 1};
  const zokxColor colours[3] = {zokxColor(0.0f, 0.0f, 0.0f, 1.0f), kTeamSide0Colour, kTeamSide1Colour};
  const kxVersusTeamState* team = TeamResultState();
  PushHeap();
  for (int32_t i = 0; i < 3; ++i) {
    headerTexts_[i] = kxUiFontApp::CreateText(-1, 5, -1);
    if (headerTexts_[i] == nullptr) continue;
    elements.Add(headerTexts_[i]);
    headerTexts_[i]->Setup(GetPart(kPartWindow), kHeaderNodes[i], "matrix", 0);
    headerTexts_[i]->SetSizeFactor(1.25f, 1.25f);
    headerTexts_[i]->SetAnchor(kHeaderAnchors[i]);
    headerTexts_[i]->SetColorValue(colours[i]);
    headerTexts_[i]->SetText(headers_[i].c_str());
  }
  for (int32_t j = 0; j < kRows; ++j) {
    const int32_t winner = team != nullptr && static_cast<size_t>(j) < team->results.size()
                               ? team->results[static_cast<size_t>(j)].winner
                               : -1;
    rows_[j] = new kxUiTeamBattleHistoryRow(&elements, GetPart(kPartWindow), j, winner);
  }
  // The key help stays hidden until the rows are revealed.
  keyHelp_ = kxNew<kxUiKeyHelpApp>();
  PopHeap();
  if (keyHelp_ != nullptr) {
    AddChild(keyHelp_);
    keyHelp_->Setup();
    keyHelp_->RequestPhase(kxUiTransition::kClosing);
    keyHelp_->SetPosition(keyHelp_->position.x, keyHelp_->position.y + 20.0f);
    keyHelp_->screenInput = kxFramework::Get().screenInput;
  }
  for (int32_t side = 0; side < 2; ++side)
    if (kxUiAnm* label = Anm(kPartLabel1p + side); label != nullptr && cpu[side]) {
      label->SetTime((side == 0 ? 3 : 4) * 100);
      label->Hold();
    }
  const int32_t w0 = team != nullptr ? team->CountWins(0) : 0;
  const int32_t w1 = team != nullptr ? team->CountWins(1) : 0;
  if (kxUiAnm* mark = Anm(kPartMark1p)) {
    mark->SetTime(w0 < w1 ? 100 : 0);
    mark->Hold();
  }
  if (kxUiAnm* mark = Anm(kPartMark2p)) {
    mark->SetTime(w0 < w1 ? 0 : 100);
    mark->Hold();
  }
  if (w0 == w1)
    for (int32_t part : {kPartMark1p, kPartMark2p, kPartLabel1p, kPartLabel2p})
      if (kxUiAnm* anm = Anm(part)) anm->SetVisible(0);
  revealed_ = 0;
  revealStep_ = 0;
  shown_ = 0;
  SetState(kCmnOpenStart);
}

bool kxUiTeamBattleResult::DecidePressed() {
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && (pressed & system->confirmMask) != 0) return true;
  if (keyHelp_ != nullptr && system != nullptr && (keyHelp_->HitTest() & system->confirmMask) != 0) return true;
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  return pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
}

void kxUiTeamBattleResult::RevealStep() {
  for (kxUiTeamBattleHistoryRow* row : rows_)
    if (row != nullptr) row->Ctrl();
  const kxVersusTeamState* team = TeamResultState();
  const int32_t bouts = team != nullptr ? static_cast<int32_t>(team->results.size()) : 0;
  switch (revealStep_) {
    case 0: revealStep_ = 1; break;
    case 1: revealStep_ = revealed_ < bouts ? 2 : 5; break;
    case 2: {
      const int32_t index = revealed_ % kRows;
      const kxVersusRoundResult& bout = team->results[static_cast<size_t>(revealed_)];
      if (kxUiTeamBattleHistoryRow* row = rows_[index]) {
        row->Appear(index);
        row->SetBout(bout.winner, revealed_ + 1, TeamResultCharaName(bout.chara0), TeamResultCharaName(bout.chara1));
      }
      revealStep_ = 3;
      break;
    }
    case 3: {
      bool busy = false;
      for (const kxUiTeamBattleHistoryRow* row : rows_) busy = busy || (row != nullptr && row->IsBusy());
      if (!busy) {
        ++revealed_;
        revealStep_ = 1;
      }
      break;
    }
    case 5:
      if (keyHelp_ != nullptr) {
        const int32_t phase = keyHelp_->GetPhase();
        if (phase == kxUiTransition::kClosing || phase == kxUiTransition::kClosed) keyHelp_->kxUiTransition::Open();
        keyHelp_->SetEnable(1);
        keyHelp_->Clear();
        keyHelp_->AddPreset(2);
        keyHelp_->Refresh();
      }
      revealStep_ = 0;
      SetState(kCmnOpen);
      break;
    default: break;
  }
}

void kxUiTeamBattleResult::UpdateState() {
  switch (state) {
    case kCmnOpenStart:
      if (kxUiAnm* all = Anm(kPartAll)) {
        all->SetVisible(1);
        all->SetSpeed(1.0f);
        all->SetTime(0);
        all->Play();
      }
      SetState(kCmnOpening);
      break;
    case kCmnOpening: {
      const kxUiAnm* all = Anm(kPartAll);
      if (all == nullptr || all->IsFinished() != 0) {
        shown_ = 1;
        revealStep_ = 0;
        SetState(kCmnReveal);
      }
      break;
    }
    case kCmnReveal: RevealStep(); break;
    case kCmnOpen:
      if (shown_ != 0 && DecidePressed()) {
        shown_ = 0;
        if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
        SetResult(1);
        for (kxUiTeamBattleHistoryRow* row : rows_)
          if (row != nullptr) row->FadeOut();
        if (kxUiAnm* all = Anm(kPartAll)) {
          all->SetSpeed(-1.0f);
          all->Play();
        }
        SetState(kCmnClosing);
      }
      break;
    case kCmnClosing: {
      for (kxUiTeamBattleHistoryRow* row : rows_)
        if (row != nullptr) row->Ctrl();
      const kxUiAnm* all = Anm(kPartAll);
      if (all == nullptr || all->IsFinished() != 0) SetState(kCmnClosed);
      break;
    }
    default: break;
  }
}
