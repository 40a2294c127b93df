#include "versusoffline/kxuiendlessbattleresult.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kEndlessFile = kxUiEndlessBattleResult::kFile;
constexpr const char* kEndlessTextFile = kxUiEndlessBattleResult::kTextFile;

const kxUiPartDesc kEndlessParts[kxUiEndlessBattleResult::kPartCount] = {
    {kEndlessFile, "result_team_all", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {kEndlessFile, "result_team_window", "dmy_result_team_window", kxUiPartDesc::kClump, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {kEndlessTextFile, "result_team_win", "dmy_result_team_win_1p", kxUiPartDesc::kAnm, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {kEndlessTextFile, "result_txt_newrecord_in", "dmy_newrecord", kxUiPartDesc::kAnm, 1, 0, 1, 0,
     kxUiPartDesc::kKeepTime},
    {kEndlessTextFile, "result_txt_newrecord_loop", "dmy_newrecord", kxUiPartDesc::kAnm, 1, 0, 1, 0,
     kxUiPartDesc::kKeepTime},
};

void EndlessSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

const char* EndlessCharaName(int32_t charaId) {
  const char* name = charaId == 93 ? GetCharaShortNameTextById(charaId) : GetCharaNameTextById(charaId);
  return name != nullptr ? name : "";
}

const kxVersusEndlessState* EndlessRun() {
  const kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  return versus != nullptr ? &const_cast<kxVersusModeManager*>(versus)->GetEndless() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- row

kxUiEndlessBattleHistoryRow::kxUiEndlessBattleHistoryRow(kxUiObjectList* list, kxUiObject* window, int32_t /*index*/)
    : window_(window) {
  if (list == nullptr) return;
  for (int32_t k = 0; k < 2; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "result_history_eff_%dpwin", k + 1);
    effects_[k] = list->CreateAnmAttached(kEndlessFile, name, "dmy_history1", window, "matrix");
    if (effects_[k] != nullptr) effects_[k]->SetVisible(0);
  }
  static constexpr int32_t kAnchors[3] = {4, 7, 1};
  for (int32_t k = 0; k < 3; ++k) {
    texts_[k] = kxUiFontApp::CreateText(-1, 5, -1);
    if (texts_[k] == nullptr) continue;
    list->Add(texts_[k]);
    texts_[k]->SetSize(20, 20);
    texts_[k]->SetAnchor(kAnchors[k]);
    texts_[k]->SetVisible(0);
  }
  const float black[4] = {0, 0, 0, 1};
  if (texts_[0] != nullptr) texts_[0]->SetColor(black, 1);
}

void kxUiEndlessBattleHistoryRow::SetBattle(int32_t won, int32_t number, const char* playerName,
                                            const char* opponentName) {
  effect_ = won != 0 ? 0 : 1;
  number_ = number;
  zokxString count;
  kxTextFormat(count, kxGetText("versus_battle_count"), "%d", number);
  const zokxString win = kxGetText("versus_symbol_win");
  const zokxString lose = kxGetText("versus_symbol_lose");
  const zokxString templ = kxGetText("versus_battle_result_text");
  const char* left[2] = {playerName, won != 0 ? win.c_str() : lose.c_str()};
  const char* right[2] = {won != 0 ? lose.c_str() : win.c_str(), opponentName};
  playerText_.clear();
  opponentText_.clear();
  kxTextReplaceStrings(playerText_, templ.c_str(), left, 2);
  kxTextReplaceStrings(opponentText_, templ.c_str(), right, 2);
  if (texts_[0] != nullptr) texts_[0]->SetText(count.c_str());
  if (texts_[1] != nullptr) {
    texts_[1]->SetText(playerText_.c_str());
    texts_[1]->SetColorValue(zokxColor(0.3255f, 0.8f, 1.0f, 1.0f));
  }
  if (texts_[2] != nullptr) {
    texts_[2]->SetText(opponentText_.c_str());
    texts_[2]->SetColorValue(zokxColor(1.0f, 0.4353f, 0.7137f, 1.0f));
  }
}

void kxUiEndlessBattleHistoryRow::Attach() {
  for (kxUiAnm* effect : effects_)
    if (effect != nullptr) effect->SetVisible(0);
  kxUiAnm* effect = Effect();
  if (effect == nullptr) return;
  effect->SetVisible(textsVisible_);
  char node[32];
  std::snprintf(node, sizeof node, "dmy_history%d", slot_ >= 0 ? slot_ + 1 : 1);
  effect->AttachTo(window_, node, "matrix", 0);
  static constexpr const char* kNodes[3] = {"dmy_txt_battle1", "dmy_txt_battle1_1p", "dmy_txt_battle1_2p"};
  for (int32_t k = 0; k < 3; ++k)
    if (texts_[k] != nullptr) texts_[k]->Setup(effect, kNodes[k], "matrix", 0);
}

void kxUiEndlessBattleHistoryRow::ApplyTexts() {
  for (kxUiFontApp* text : texts_) {
    if (text == nullptr) continue;
    text->SetVisible(textsVisible_);
    text->SetOffsetY(offset_);
    text->SetAlpha(alpha_);
  }
}

void kxUiEndlessBattleHistoryRow::Appear(int32_t slot) {
  slot_ = slot;
  anim_ = kFadingIn;
  textsVisible_ = 1;
  Attach();
  offset_ = 0.0f;
  alpha_ = 0.0f;
  fade_ = 16.0f;
  if (kxUiAnm* effect = Effect()) {
    effect->SetVisible(1);
    effect->SetTime(0);
    effect->Play();
  }
  EndlessSound(95);
}

void kxUiEndlessBattleHistoryRow::Place(int32_t slot) {
  if (kxUiAnm* effect = Effect()) {
    effect->SetVisible(1);
    effect->SetTime(effect->GetEndTime());
    effect->Hold();
  }
  anim_ = kIdle;
  slot_ = slot;
  textsVisible_ = 1;
  alpha_ = 1.0f;
}

void kxUiEndlessBattleHistoryRow::ScrollUp() {
  if (textsVisible_ == 0) return;
  --slot_;
  anim_ = kMoved;
  Attach();
  offset_ = slot_ < 0 ? 0.0f : 30.0f;
}

void kxUiEndlessBattleHistoryRow::FadeOut() {
  if (textsVisible_ == 0) return;
  anim_ = kFadingOut;
  alpha_ = 1.0f;
}

void kxUiEndlessBattleHistoryRow::Hide() {
  textsVisible_ = 0;
  anim_ = kIdle;
  for (kxUiAnm* effect : effects_)
    if (effect != nullptr) effect->SetVisible(0);
  ApplyTexts();
}

void kxUiEndlessBattleHistoryRow::Ctrl() {
  switch (anim_) {
    case kFadingIn:
      fade_ -= 2.4f;
      if (fade_ <= 0.0f) {
        anim_ = kIdle;
        fade_ = 0.0f;
      }
      alpha_ = (16.0f - fade_) * 0.0625f;
      break;
    case kMoved:
      anim_ = kIdle;
      if (slot_ < 0) {
        textsVisible_ = 0;
        if (kxUiAnm* effect = Effect()) effect->SetVisible(0);
      } else {
        offset_ = 0.0f;
      }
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

kxUiEndlessBattleResult::kxUiEndlessBattleResult(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                 const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiEndlessBattleResult::~kxUiEndlessBattleResult() { ReleaseAll(); }

void kxUiEndlessBattleResult::ReleaseAll() {
  for (kxUiEndlessBattleHistoryRow*& row : rows_) {
    delete row;
    row = nullptr;
  }
  headerText_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

kxUiAnm* kxUiEndlessBattleResult::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

int32_t kxUiEndlessBattleResult::RangeTotal() const { return wins_ + 1 < kMaxWins ? wins_ + 1 : kMaxWins; }

int32_t kxUiEndlessBattleResult::GetLastTopIndex() const { return wins_ < kMaxWins ? wins_ - 4 : kMaxWins - 5; }

void kxUiEndlessBattleResult::SetHeader(int32_t wins) {
  header_.clear();
  kxTextFormat(header_, kxGetText("versus_endless_000"), "%d", wins);
  if (headerText_ != nullptr) headerText_->SetText(header_.c_str());
}

void kxUiEndlessBattleResult::Open() {
  const kxVersusEndlessState* run = EndlessRun();
  wins_ = run != nullptr ? run->wins : 0;
  newRecord_ = 0;
  if (kxSaveData* save = GetSaveData())
    if (save->SetEndlessBest(wins_)) newRecord_ = 1;
  kxUiCmnBase::ResetState();
  CreateParts(kEndlessParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiObject* window = GetPart(kPartWindow)) window->SetPosition(0.0f, -40.0f, 0.0f);
  PushHeap();
  headerText_ = kxUiFontApp::CreateText(-1, 5, -1);
  if (headerText_ != nullptr) {
    elements.Add(headerText_);
    headerText_->Setup(GetPart(kPartWindow), "dmy_txt_vs", "matrix", 0);
    headerText_->SetSizeFactor(1.25f, 1.25f);
    headerText_->SetAnchor(4);
    headerText_->SetColorValue(zokxColor(0.0f, 0.0f, 0.0f, 1.0f));
  }
  SetHeader(0);
  for (int32_t i = 0; i < kRows; ++i) rows_[i] = new kxUiEndlessBattleHistoryRow(&elements, GetPart(kPartWindow), i);
  PopHeap();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (kxUiAnm* win = Anm(kPartWin)) {
    const bool won = duel != nullptr && duel->GetJudge().GetMatchWinner() == kxDuelJudge::kSide0Won;
    win->SetTime(won ? 0 : 200);
    win->Hold();
    if (duel == nullptr || duel->GetJudge().GetWinnerSide(true, -1) == -1) win->SetVisible(0);
  }
  rowIndex_ = 0;
  revealStep_ = 0;
  afterStep_ = 0;
  shown_ = 0;
  SetState(kCmnOpenStart);
}

bool kxUiEndlessBattleResult::DecidePressed() const {
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && (pressed & system->confirmMask) != 0) return true;
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  return pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
}

uint32_t kxUiEndlessBattleResult::RepeatBits() const {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetRepeat() : 0;
}

void kxUiEndlessBattleResult::FillRow(kxUiEndlessBattleHistoryRow* row, int32_t index) {
  const kxVersusEndlessState* run = EndlessRun();
  const int32_t player = run != nullptr ? run->playerChara : 0;
  const int32_t opponent = run != nullptr && index >= 0 && static_cast<size_t>(index) < run->history.size()
                               ? run->history[static_cast<size_t>(index)].charaId
                               : 0;
  row->SetBattle(wins_ >= index + 1 ? 1 : 0, index + 1, EndlessCharaName(player), EndlessCharaName(opponent));
}

void kxUiEndlessBattleResult::RefreshRows() {
  for (int32_t i : {5, 6})
    if (rows_[i] != nullptr) rows_[i]->Hide();
  const int32_t total = RangeTotal();
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    kxUiEndlessBattleHistoryRow* row = rows_[i];
    if (row == nullptr) continue;
    if (rowIndex_ + i >= total) {
      row->Hide();
      continue;
    }
    FillRow(row, rowIndex_ + i);
    row->Place(i);
    row->Attach();
  }
}

void kxUiEndlessBattleResult::RevealStep() {
  for (kxUiEndlessBattleHistoryRow* row : rows_)
    if (row != nullptr) row->Ctrl();
  if ((revealStep_ == 2 || revealStep_ == 3) && DecidePressed()) {
    rowIndex_ = (wins_ >= kMaxWins ? kMaxWins - 5 : wins_ - 4);
    if (rowIndex_ < 0) rowIndex_ = 0;
    RefreshRows();
    SetHeader(wins_);
    revealStep_ = 5;
  }
  switch (revealStep_) {
    case 0: revealStep_ = 1; break;
    case 1: revealStep_ = (wins_ < kMaxWins - 1 ? wins_ : kMaxWins - 1) < rowIndex_ ? 5 : 2; break;
    case 2: {
      const int32_t e = rowIndex_;
      kxUiEndlessBattleHistoryRow* row = rows_[e % kRows];
      if (row != nullptr) FillRow(row, e);
      if (wins_ >= e + 1) SetHeader(e + 1);
      if (e < kVisibleRows) {
        if (row != nullptr) row->Appear(e % kRows);
      } else {
        for (kxUiEndlessBattleHistoryRow* other : rows_)
          if (other != nullptr && other != row) other->ScrollUp();
        if (row != nullptr) row->Appear(kVisibleRows - 1);
      }
      revealStep_ = 3;
      break;
    }
    case 3: {
      bool animating = false;
      for (const kxUiEndlessBattleHistoryRow* row : rows_)
        animating = animating || (row != nullptr && row->GetAnim() != 0);
      if (!animating) {
        ++rowIndex_;
        revealStep_ = 100;
      }
      break;
    }
    case 100:
    case 101: ++revealStep_; break;
    case 102: revealStep_ = 1; break;
    case 5:
      SetState(kCmnAfterReveal);
      afterStep_ = 0;
      break;
    default: break;
  }
}

void kxUiEndlessBattleResult::AfterRevealStep() {
  for (kxUiEndlessBattleHistoryRow* row : rows_)
    if (row != nullptr) row->Ctrl();
  switch (afterStep_) {
    case 0:
      if (newRecord_ != 0) {
        if (kxUiAnm* in = Anm(kPartNewIn)) {
          in->SetVisible(1);
          in->SetTime(0);
          in->Play();
        }
        if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kNewRecordSound, -1);
        afterStep_ = 1;
      } else {
        afterStep_ = 2;
      }
      break;
    case 1: {
      kxUiAnm* in = Anm(kPartNewIn);
      if (in != nullptr && in->IsAtEnd() == 0) break;
      if (in != nullptr) in->SetVisible(0);
      if (kxUiAnm* loop = Anm(kPartNewLoop)) {
        loop->SetVisible(1);
        loop->SetTime(0);
        loop->Play();
      }
      afterStep_ = 2;
      break;
    }
    case 2:
      if (wins_ >= 10) ReportModeEvent(1);
      SetState(kCmnOpen);
      if (rowIndex_ > 4) rowIndex_ = wins_ >= kMaxWins ? kMaxWins - 5 : wins_ - 4;
      afterStep_ = 0;
      break;
    default: break;
  }
}

void kxUiEndlessBattleResult::OpenStep() {
  if (shown_ == 0) return;
  if (DecidePressed()) {
    SetState(kCmnClosing);
    shown_ = 0;
    if (kxUiAnm* all = Anm(kPartAll)) {
      all->SetSpeed(-1.0f);
      all->Play();
    }
    for (kxUiEndlessBattleHistoryRow* row : rows_)
      if (row != nullptr) row->FadeOut();
    return;
  }
  const uint32_t repeat = RepeatBits();
  int32_t top = rowIndex_;
  if ((repeat & kPadUp) != 0) {
    if (!((wins_ < kMaxWins && wins_ + 1 < kVisibleRows) || top < 1)) --top;
  } else if ((repeat & kPadDown) != 0) {
    if (top < GetLastTopIndex()) ++top;
  }
  if (top != rowIndex_) {
    rowIndex_ = top;
    RefreshRows();
  }
}

void kxUiEndlessBattleResult::UpdateState() {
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
    case kCmnOpen: OpenStep(); break;
    case kCmnClosing: {
      for (kxUiEndlessBattleHistoryRow* row : rows_)
        if (row != nullptr) row->Ctrl();
      const kxUiAnm* all = Anm(kPartAll);
      if (all == nullptr || all->IsFinished() != 0) SetState(kCmnClosed);
      break;
    }
    case kCmnReveal: RevealStep(); break;
    case kCmnAfterReveal: AfterRevealStep(); break;
    default: break;
  }
}
