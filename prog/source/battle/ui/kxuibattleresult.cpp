#include "battle/ui/kxuibattleresult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelspeakingline.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "kxpadinput.h"
#include "mode/kxdemoidletimer.h"
#include "battle/ui/kxuinetbattleinfo.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetworkwrapper.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using D = kxUiPartDesc;
constexpr const char* kR = kxUiBattleResult::kFile;
constexpr const char* kT = kxUiBattleResult::kTextFile;

const kxUiPartDesc kParts[kxUiBattleResult::kPartCount] = {
    {kR, "result_all", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kR, "result_bg", nullptr, D::kAnm, 0, 0, 0, 1, D::kKeepTime},
    {kR, "result_eff_loop", nullptr, D::kAnm, 0, 0, 0, 1, D::kKeepTime},
    {kT, "result_win", "dmy_result_txt_title", D::kAnm, 1, 0, 1, 1, D::kKeepTime},
    {kR, "result_base01", "dmy_result_base_time", D::kClump, 0, 0, 1, 1, D::kKeepTime},
    {kR, "result_base01", "dmy_result_base_life", D::kClump, 0, 0, 1, 1, D::kKeepTime},
    {kR, "result_base01", "dmy_result_base_quality", D::kClump, 0, 0, 1, 1, D::kKeepTime},
    {kR, "result_base02", "dmy_result_base_grade", D::kClump, 0, 0, 1, 1, D::kKeepTime},
    {kR, "result_window", "dmy_result_window", D::kClump, 0, 0, 1, 1, D::kKeepTime},
    {kR, "result_window", "dmy_result_txtx_message", D::kClump, 0, 0, 1, 0, D::kKeepTime},
    {kT, "result_lank_s", "dmy_result_lank_grade", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kT, "result_lank_a", "dmy_result_lank_grade", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kT, "result_lank_b", "dmy_result_lank_grade", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kT, "result_lank_c", "dmy_result_lank_grade", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kT, "result_lank_d", "dmy_result_lank_grade", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kT, "result_lank_d", "dmy_result_onlineid", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kR, "result_base00", "dmy_result_base_grade", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kT, "result_txt_result01", "dmy_result_txt_grade", D::kClump, 0, 0, 0, 1, D::kKeepTime},
    {kR, "result_lank_eff01", "dmy_result_lank_eff01", D::kAnm, 0, 0, 0, 0, D::kKeepTime},
    {kR, "result_lank_eff02", "dmy_result_lank_eff02", D::kAnm, 0, 0, 0, 0, D::kKeepTime},
};

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }
int32_t Mode() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}
bool IsOnline() { return Mode() == 6 || Mode() == 7; }
kxPadInput* UiPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}
uint32_t DecideButtons() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->confirmMask : 0;
}
uint32_t CancelButtons() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->cancelMask : 0;
}
void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}
// Frames at 60 a second in frames of the running rate.
int32_t Frames60(int32_t frames) {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate =
      system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 60;
  return frames * rate / 60;
}
bool NodePosition(kxUiObject* element, const char* node, float* x, float* y, float* z = nullptr) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(element);
  if (anm == nullptr || node == nullptr) return false;
  const zokxChunkKey key = zokxChunkKey::Make(node);
  zokxMatrix44 world;
  if (anm->GetNodeWorldMatrix(&world, key) == 0) return false;
  *x = world.m[0][3];
  *y = world.m[1][3];
  if (z != nullptr) *z = world.m[2][3];
  return true;
}
void ShowPartPlaying(kxUiObject* part, int32_t time) {
  if (part == nullptr) return;
  part->SetVisible(1);
  if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) {
    anm->SetTime(time);
    anm->Play();
  }
}
// Shows one frame of a part whose frames are alternatives (the winner's
// banner: a frame per side), held there.
void ShowPartFrame(kxUiObject* part, int32_t time) {
  if (part == nullptr) return;
  part->SetVisible(1);
  if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) {
    anm->Play();
    anm->SetTime(time);
  }
}
// The UI transition's bring-in and take-out of a key-help bar.
void BringIn(kxUiKeyHelpApp* bar) {
  if (bar == nullptr) return;
  const int32_t phase = bar->GetPhase();
  if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) bar->Open();
}
void TakeOut(kxUiKeyHelpApp* bar) {
  if (bar != nullptr) bar->Close();
}

}  // namespace

kxUiBattleResult::kxUiBattleResult()
    : kxUiBattleObject("kxUiBattleResult::Ctrl", kCtrlPriority, kTaskMask, "kxUiBattleResult::Draw", kDrawPriority,
                       kTaskMask) {}

kxUiBattleResult::~kxUiBattleResult() { ReleaseAll(); }

kxBattleEvaluation kxUiBattleResult::NoResult() {
  kxBattleEvaluation none;
  none.timeGrade = none.lifeGrade = none.qualityGrade = none.totalGrade = kxBattleResultRecord::kD;
  for (int32_t& mark : none.roundMarks) mark = kxBattleResultRecord::kMarkNotPlayed;
  return none;
}

int32_t kxUiBattleResult::ResolveWinnerSide() {
  const kxDuelManager* duel = Duel();
  const int32_t winner = duel != nullptr ? duel->GetJudge().GetWinnerSide(true, -1) : -1;
  if (winner == 0 || winner == 1) return winner;
  if (IsOnline()) {
    const kxNetManager* net = kxNetManager::GetInstance();
    return net != nullptr && net->GetLocalSide() == 0 ? 1 : 0;
  }
  return 0;
}

int32_t kxUiBattleResult::ResolveInputSlot(int32_t winner) {
  if (IsOnline()) return 0;
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return -1;
  if (Mode() == 14) {
    const kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
    if (versus == nullptr) return -1;
    const kxVersusModeManager::PlayerRow row0 = versus->GetPlayerRow(0);
    const kxVersusModeManager::PlayerRow row1 = versus->GetPlayerRow(1);
    if (!row0.HasPlayer() && row1.HasPlayer()) return row1.padSlot;
    if (row0.HasPlayer() && !row1.HasPlayer()) return row0.padSlot;
    if (row0.HasPlayer() && row1.HasPlayer()) return versus->GetPlayerRow(winner).padSlot;
    return -1;
  }
  const kxDuelInput* s0 = duel->GetDuelParam().GetPlayerParam(0);
  const kxDuelInput* s1 = duel->GetDuelParam().GetPlayerParam(1);
  const bool cpu0 = s0 != nullptr && s0->IsCpu(), cpu1 = s1 != nullptr && s1->IsCpu();
  if (cpu0 && cpu1) return -1;
  if (cpu0) return 1;
  if (cpu1) return 0;
  const kxDuelInput* w = duel->GetDuelParam().GetPlayerParam(winner);
  return w != nullptr ? w->GetSlot() : -1;
}

float kxUiBattleResult::FitMessageScale(float textWidth, float textHeight, float messageX, float messageY,
                                        float windowX, float windowY) {
  const float right = 2.0f * windowX - messageX, bottom = 2.0f * windowY - messageY;
  // An empty text fits at full size.
  const float sx = textWidth > 0.0f ? (right - messageX) / textWidth : 1.0f;
  const float sy = textHeight > 0.0f ? (bottom - messageY) / textHeight : 1.0f;
  return std::clamp(std::min(sx, sy), kMinMessageScale, 1.0f);
}

void kxUiBattleResult::ResetState() { Build(); }

void kxUiBattleResult::Build() {
  SetDemoIdleTimer(180);
  winner_ = ResolveWinnerSide();
  if (kxPadInput* pad = UiPad()) {
    const int32_t slot = ResolveInputSlot(winner_);
    if (slot >= 0) pad->UseOnlySlot(slot);
  }
  const bool plainMode = Mode() == 5 || Mode() == 13;
  kxUiPartDesc table[kPartCount];
  std::copy(kParts, kParts + kPartCount, table);
  if (noDetail_ != 0 && plainMode) {
    table[kBanner].node = nullptr;
  } else if (winner_ == 1) {
    table[kBanner].startFrame = 1;
    table[kBanner].attachNode = "dmy_result_txt_title_2p";
  } else {
    table[kBanner].startFrame = 0;
  }
  if (kxGame::Get().demoPlay != 0 || noDetail_ != 0)
    for (int32_t part = kTimeBase; part < kPartCount; ++part) table[part].node = nullptr;
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
  const zokxVector3 allOffset(0.0f, 0.0f, -0.2f), backOffset(0.0f, 0.0f, 0.1f);
  if (kxUiObject* all = GetPart(kAll)) all->SetOffset(&allOffset);
  if (kxUiObject* back = GetPart(kGradeBack)) back->SetOffset(&backOffset);

  if (!(plainMode && noDetail_ != 0)) {
    keyHelp_ = new kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 28, 0xffffffff, "kxUiKeyHelpApp::Draw", 115, 0xffffffff);
    keyHelp_->Setup();
    keyHelp_->AddPreset(3);
    keyHelp_->AddKey(3, kxGetText("btlresult_033"));
    keyHelp_->SetPosition(keyHelp_->position.x, keyHelp_->position.y + 26.0f);
  }
  PushHeap();
  resultText_ = kxUiFontApp::CreateText(0, kElementLayer, -1);
  PopHeap();
  if (resultText_ != nullptr) {
    resultText_->SetSize(kMessageGlyphSize, kMessageGlyphSize);
    elements.Add(resultText_);
  }
  // The rows' values, on the rows that are shown.
  for (int32_t row = 0; row < 3; ++row) {
    if (table[kTimeBase + row].node == nullptr) continue;
    PushHeap();
    rowTexts_[row] = kxUiFontApp::CreateText(0, kElementLayer, -1);
    PopHeap();
    if (rowTexts_[row] == nullptr) continue;
    rowTexts_[row]->SetSize(kRowGlyphSize, kRowGlyphSize);
    rowTexts_[row]->SetColorBytes(0xFFFFFFFFu, 1);
    elements.Add(rowTexts_[row]);
  }

  if (IsOnline()) {
    const kxNetManager* net = kxNetManager::GetInstance();
    const int32_t remote = net != nullptr ? net->GetLocalSide() ^ 1 : 1;
    netInfo_ =
        new kxUiNetBattleInfo("kxUiNetBattleInfo::Ctrl", 28, kTaskMask, "kxUiNetBattleInfo::Draw", 115, kTaskMask);
    netInfo_->SetupBattle(remote, GetPart(kAll), "dmy_result_onlineid");
    if (const kxDuelManager* duel = Duel()) netInfo_->SetPlayerName(duel->GetDuelParam().GetPlayerParam(remote));
  }
  PrepareMessage();
  step_ = noDetail_ != 0 ? kDecided : kStart;
}

void kxUiBattleResult::PrepareMessage() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayBgm(0, winner_ == 1 ? 36 : 34, 0, -1.0f);
  ShowPartFrame(GetPart(kBanner), (winner_ == 1 ? 1 : 0) * kUnitsPerFrame);

  // The win lettering of the winner's settings; the duel settings carry
  // none yet, so the defaults stand.
  letteringId_ = 0;
  letteringX_ = letteringY_ = 0.0f;
  letteringScale_ = 1.0f;
  letteringRotation_ = 0.0f;

  messageId_[0] = '\0';
  const kxPlayer* winner = GetSidePlayer(winner_);
  if (winner != nullptr) {
    // The pick takes the codes in the sides' order and answers the line of
    // the side asked for.
    const char* codes[2] = {nullptr, nullptr};
    for (int32_t side = 0; side < 2; ++side)
      if (const kxPlayer* player = GetSidePlayer(side)) codes[side] = player->GetCharaCode();
    const char* code = winner->GetCharaCode();
    kxDuelManager* duel = Duel();
    const bool picked =
        duel != nullptr && code != nullptr &&
        duel->PickSpeakingLine(3, codes[0] != nullptr ? codes[0] : "", codes[1] != nullptr ? codes[1] : "", winner_,
                               false, messageId_, sizeof messageId_) == 1;
    if (!picked) kxFormatVoiceLineName(3, code, messageId_, sizeof messageId_);
  }
  if (messageId_[0] == '\0') std::snprintf(messageId_, sizeof messageId_, "%s", "MSG_GAME_Yes");
  message_ = kxGetText(messageId_);

  messageWidth_ = messageHeight_ = 0.0f;
  if (resultText_ != nullptr && message_ != nullptr) {
    const zokxVector2 size = resultText_->MeasureString(message_);
    messageWidth_ = size.x;
    messageHeight_ = size.y;
  }
  float windowX = 0.0f, windowY = 0.0f;
  NodePosition(GetPart(kAll), "dmy_result_txtx_message", &messageX_, &messageY_);
  NodePosition(GetPart(kAll), "dmy_result_window", &windowX, &windowY);
  messageRight_ = 2.0f * windowX - messageX_;
  messageBottom_ = 2.0f * windowY - messageY_;
  messageScale_ = messageScaleY_ =
      FitMessageScale(messageWidth_, messageHeight_, messageX_, messageY_, windowX, windowY);

  const kxBattleResultRecord* result = kxBattleResultRecord::Get();
  record_ = result != nullptr ? result->evaluation : NoResult();
  // Each row's points, as the record page writes them.
  const int32_t points[3] = {record_.timePoints, record_.lifePoints, record_.qualityPoints};
  for (int32_t row = 0; row < 3; ++row) rowValues_[row] = kxUiBattleResultDetail::PointsText(points[row]);
}

void kxUiBattleResult::Ctrl() {
  if (++timer_ > 0x7ffeffff) timer_ /= 1024;
  kxUiBattleObject::Ctrl();
  switch (step_) {
    case kStart:
      if (kxUiAnm* all = IsKindOf<kxUiAnm>(GetPart(kAll))) all->Stop();
      introDelay_ = kIntroDelay;
      step_ = kPresenting;
      subStep_ = 0;
      subStepFrames_ = 0;
      break;
    case kPresenting:
      UpdatePresenting();
      UpdateIntro();
      break;
    case kDecided:
      decided_ = 1;
      step_ = kFinished;
      break;
    default: break;
  }
}

void kxUiBattleResult::UpdatePresenting() {
  ++subStepFrames_;
  auto go = [this](int32_t next) {
    subStep_ = next;
    subStepFrames_ = 0;
  };
  switch (subStep_) {
    case 0: go(4); break;
    case 4: {
      if (subStepFrames_ < Frames60(30)) break;
      if (lettering_ != nullptr) kxUiSoundEffectManager::Remove(lettering_);
      lettering_ = nullptr;
      if (letteringId_ != 0) {
        kxUiSoundEffectParam param;
        param.position[0] = letteringX_;
        param.position[1] = letteringY_;
        param.scale = letteringScale_;
        param.rotation = letteringRotation_;
        param.screen = 1;
        lettering_ = kxUiSoundEffectManager::Spawn(static_cast<uint32_t>(letteringId_), param);
      }
      const int32_t grade = std::clamp(record_.totalGrade, 0, 4);
      ShowPartPlaying(GetPart(kGradeS + grade), 0);
      if (grade <= kxBattleResultRecord::kA) ShowPartPlaying(GetPart(kGradeEffect), 0);
      if (grade == kxBattleResultRecord::kS) ShowPartPlaying(GetPart(kGradeEffectS), 0);
      if (grade == kxBattleResultRecord::kS) PlaySound(kSoundS);
      if (grade == kxBattleResultRecord::kA) PlaySound(kSoundA);
      go(5);
      break;
    }
    case 5: {
      if (introOver_ == 0) break;
      const kxSndSys* sound = kxSndSys::GetInstance();
      const bool lineEnded =
          kxSpeakingLineManager::Get() != nullptr && sound != nullptr && !sound->IsBgmPlaying(winner_ + 1);
      if (Mode() == 5 || subStepFrames_ >= Frames60(120) || lineEnded) {
        go(6);
        if (record_.noEvaluation != 0 && (Mode() == 8 || Mode() == 4)) {
          dialog_ = new kxUiDialogApp();
          AddChild(dialog_);
          dialog_->Open(Mode() == 8 ? "campaign_event_sys_071" : "arcade_result_000", 1);
        }
      }
      break;
    }
    case 6:
      if (dialog_ == nullptr || dialog_->GetPhase() == kxUiTransition::kClosed) {
        BringIn(keyHelp_);
        go(7);
        timer_ = 0;
      }
      break;
    case 7: {
      uint32_t pressed = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
      if (const kxPadInput* pad = UiPad()) pressed |= pad->GetTriggered();
      if ((pressed & DecideButtons()) != 0) {
        decided_ = 1;
        TakeOut(keyHelp_);
        step_ = kDecided;
        subStep_ = 0;
        PlaySound(kSoundDecide);
      } else if ((pressed & kDetailsButton) != 0 && noDetail_ == 0) {
        OpenDetail();
        TakeOut(keyHelp_);
        go(8);
      }
      break;
    }
    case 8:
      if (detail_ != nullptr && detail_->GetPageState() == kxUiBattleResultDetail::kClosed) DeleteDetail();
      if (detail_ == nullptr) {
        BringIn(keyHelp_);
        go(7);
      }
      break;
    default: break;
  }
}

void kxUiBattleResult::UpdateIntro() {
  if (introOver_ != 0) return;
  kxUiAnm* all = IsKindOf<kxUiAnm>(GetPart(kAll));
  if (all == nullptr) {
    introOver_ = 1;
    return;
  }
  if (introDelay_ > 0 && --introDelay_ == 0) all->Play();
  if (introDelay_ == 0 && all->IsAtEnd() != 0 && all->playState != kxUiAnm::kRunning) {
    introOver_ = 1;
    // The line stands in the message window already: only its voice plays
    // (a subtitle would letter it a second time under the window).
    if (kxSpeakingLineManager* lines = kxSpeakingLineManager::Get())
      lines->Speak(messageId_, 0, winner_ + 1, kVoiceOnly, -1.0f, -1.0f, -1.0f);
  }
}

void kxUiBattleResult::OpenDetail() {
  DeleteDetail();
  PushHeap();
  detail_ = kxNew<kxUiBattleResultDetail>();
  PopHeap();
  if (detail_ == nullptr) return;
  AddChild(detail_);
  detail_->Build(record_);
  detail_->Ctrl();
}

void kxUiBattleResult::DeleteDetail() {
  if (detail_ == nullptr) return;
  kxUiObjectList::DeleteChild(children, static_cast<kxUiTaskBase*>(detail_));
  detail_ = nullptr;
}

void kxUiBattleResult::Draw() {
  kxUiObject* all = GetPart(kAll);
  if (message_ != nullptr && resultText_ != nullptr && all != nullptr) {
    const bool spaced = kxIsSpaceSeparatedLanguage(kxGame::GetLanguage());
    const float scale = spaced ? 1.0f : messageScale_;
    // The glyph size again should the font have loaded after the build.
    resultText_->SetSize(kMessageGlyphSize, kMessageGlyphSize);
    resultText_->SetScale(scale, scale, 1.0f);
    resultText_->SetShadow(1);
    resultText_->SetShadowOffset(spaced ? 2.0f : 1.0f, spaced ? 2.0f : 1.0f);
    resultText_->SetText(message_);
    const float drawn = resultText_->GetTextWidth();
    const float x = messageX_ + std::max(0.0f, messageRight_ - messageX_ - drawn) / 2.0f;
    const float y = (messageY_ + messageBottom_) / 2.0f;
    // In front of the message window: the node's depth (with the window's
    // offset) less a little.
    float nodeX = 0.0f, nodeY = 0.0f, depth = 0.0f;
    NodePosition(all, "dmy_result_txtx_message", &nodeX, &nodeY, &depth);
    // Its left end at x, its middle at y (the font's anchor 1).
    resultText_->SetAnchor(1);
    resultText_->SetTextPosition(x, y, depth - 0.02f);
    resultText_->RequestDraw();
  }
  // Each row's value stands at the right end of its bar, in front of it,
  // once the window's root has come in with the bars.
  static const char* const kRowNodes[3] = {"dmy_result_base_time", "dmy_result_base_life", "dmy_result_base_quality"};
  for (int32_t row = 0; row < 3 && all != nullptr && step_ != kStart; ++row) {
    kxUiFontApp* text = rowTexts_[row];
    if (text == nullptr || GetPart(kTimeBase + row) == nullptr || all->visible == 0) continue;
    float nodeX = 0.0f, nodeY = 0.0f, depth = 0.0f;
    NodePosition(all, kRowNodes[row], &nodeX, &nodeY, &depth);
    text->SetSize(kRowGlyphSize, kRowGlyphSize);
    text->SetText(rowValues_[row].c_str());
    text->SetAnchor(1);
    text->SetTextPosition(nodeX + kRowValueRight - text->GetTextWidth(), nodeY, depth - 0.02f);
    text->RequestDraw();
  }
  kxUiBattleObject::Draw();
}

void kxUiBattleResult::HideParts() {
  for (int32_t part = kTimeBase; part <= kGradeS + 4; ++part)
    if (kxUiObject* element = GetPart(part)) element->visible = 0;
  if (resultText_ != nullptr) resultText_->visible = 0;
  for (kxUiFontApp* text : rowTexts_)
    if (text != nullptr) text->visible = 0;
}

void kxUiBattleResult::ReleaseAll() {
  delete netInfo_;
  netInfo_ = nullptr;
  delete keyHelp_;
  keyHelp_ = nullptr;
  if (lettering_ != nullptr) kxUiSoundEffectManager::Remove(lettering_);
  lettering_ = nullptr;
  // The dialog and the detail page are child screens.
  dialog_ = nullptr;
  detail_ = nullptr;
  resultText_ = nullptr;
  for (kxUiFontApp*& text : rowTexts_) text = nullptr;
  kxUiBattleObject::ReleaseAll();
}

// ---- record page

namespace {

const kxUiPartDesc kDetailParts[kxUiBattleResultDetail::kPartCount] = {
    {kR, "dmy_result_record_window_in", nullptr, D::kAnm, D::kNoParent, 1, 1, 1, D::kKeepTime},
    {kR, "result_record_window00", "dmy_window", D::kClump, 0, 1, 1, 1, D::kKeepTime},
    {kT, "result_txt_result", "dmy_title_time", D::kAnm, 1, 1, 1, 1, 0},
    {kT, "result_txt_result", "dmy_title_life", D::kAnm, 1, 1, 1, 1, 1},
    {kT, "result_txt_result", "dmy_title_quality", D::kAnm, 1, 1, 1, 1, 2},
    {kT, "result_txt_result", "dmy_title_grade", D::kAnm, 1, 1, 1, 1, 4},
    {kT, "result_txt_lank", "dmy_time_lank", D::kAnm, 1, 1, 1, 1, 0},
    {kT, "result_txt_lank", "dmy_life_lank", D::kAnm, 1, 1, 1, 1, 0},
    {kT, "result_txt_lank", "dmy_quality_lank", D::kAnm, 1, 1, 1, 1, 0},
    {kT, "result_lank_s", "dmy_grade_lank", D::kAnm, 1, 1, 1, 1, D::kKeepTime},
};

struct RoundKindRow {
  const char* text;
  const char* icon;
};
constexpr RoundKindRow kRoundKinds[8] = {
    {"btlresult_013", "result_win_icon_v"},
    {"btlresult_014", "result_win_icon_t"},
    {"btlresult_015", "result_win_icon_p"},
    {"btlresult_016", "result_win_icon_d"},
    {"", "result_win_icon_c"},
    {"btlresult_017", "result_win_icon_g"},
    {"btlresult_018", "result_win_icon_h"},
    {"btlresult_019", nullptr},
};
constexpr const char* kGradeLetters[5] = {"result_lank02_s", "result_lank02_a", "result_lank02_b", "result_lank02_c",
                                          "result_lank02_d"};

std::string Filled(const char* templateId, const char* value) {
  zokxString out;
  kxTextReplaceString(out, kxGetText(templateId), value);
  return std::string(out.c_str());
}

}  // namespace

kxUiBattleResultDetail::~kxUiBattleResultDetail() { ReleaseAll(); }

const char* kxUiBattleResultDetail::RoundKindText(int32_t kind) {
  return kind >= 0 && kind < 8 ? kRoundKinds[kind].text : nullptr;
}
const char* kxUiBattleResultDetail::RoundKindIcon(int32_t kind) {
  return kind >= 0 && kind < 8 ? kRoundKinds[kind].icon : nullptr;
}

std::string kxUiBattleResultDetail::PointsText(int32_t value) {
  char number[32];
  GroupDigits(value, kxGame::GetLanguage(), number, sizeof number);
  return Filled("btlresult_026", number);
}

void kxUiBattleResultDetail::GroupDigits(int32_t value, int32_t language, char* out, size_t size) {
  if (out == nullptr || size == 0) return;
  const char separator = language == 2 ? ' ' : (language >= 3 && language <= 5 ? '.' : ',');
  char digits[16];
  const long long v = value;
  std::snprintf(digits, sizeof digits, "%lld", v < 0 ? -v : v);
  std::string grouped = v < 0 ? "-" : "";
  const size_t n = std::strlen(digits);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  std::snprintf(out, size, "%s", grouped.c_str());
}

kxUiFontApp* kxUiBattleResultDetail::AddText(const char* node, const char* text, float size) {
  if (textCount_ >= kTextCount) return nullptr;
  PushHeap();
  kxUiFontApp* element = kxUiFontApp::CreateText(0, kElementLayer, -1);
  PopHeap();
  if (element == nullptr) return nullptr;
  elements.Add(element);
  element->Setup(GetPart(kWindow), node, "matrix", 0);
  element->SetSize(size, size);
  // Light on the page's dark window.
  element->SetColorBytes(0xFFFFFFFFu, 1);
  element->SetText(text != nullptr ? text : "");
  texts_[textCount_] = element;
  textNodes_[textCount_] = node;
  ++textCount_;
  return element;
}

kxUiFontApp* kxUiBattleResultDetail::FindText(const char* node) const {
  if (node == nullptr) return nullptr;
  for (int32_t i = 0; i < textCount_; ++i)
    if (std::strcmp(textNodes_[i], node) == 0) return texts_[i];
  return nullptr;
}

void kxUiBattleResultDetail::Build(const kxBattleEvaluation& record) {
  CreateParts(kDetailParts, kPartCount, nullptr, 0, nullptr);
  const zokxVector3 back(0.0f, 0.0f, -90.0f);
  if (kxUiObject* in = GetPart(kWindowIn)) in->SetOffset(&back);

  const int32_t language = kxGame::GetLanguage();
  char number[32];
  auto grouped = [&](int32_t value) {
    GroupDigits(value, language, number, sizeof number);
    return Filled("btlresult_026", number);
  };
  char plain[16];
  AddText("dmy_txt_title", kxGetText("btlresult_020"), 24.0f);
  AddText("dmy_txt_time", kxGetText("btlresult_021"), 24.0f);
  std::snprintf(plain, sizeof plain, "%d", record.averageTime);
  AddText("dmy_txt_time_count", Filled("btlresult_025", plain).c_str(), 24.0f);
  AddText("dmy_txt_time_point", grouped(record.timePoints).c_str(), 24.0f);
  AddText("dmy_txt_life", kxGetText("btlresult_022"), 24.0f);
  std::snprintf(plain, sizeof plain, "%d", record.averageLife);
  AddText("dmy_txt_life_percent", Filled("btlresult_027", plain).c_str(), 24.0f);
  AddText("dmy_txt_life_point", grouped(record.lifePoints).c_str(), 24.0f);
  AddText("dmy_txt_quality", kxGetText("btlresult_023"), 24.0f);
  AddText("dmy_txt_quality_point", grouped(record.qualityPoints).c_str(), 24.0f);
  AddText("dmy_txt_total", kxGetText("btlresult_024"), 36.0f);
  AddText("dmy_txt_next", kxGetText("arcade_result_015"), 24.0f);
  AddText("dmy_txt_grade_point", grouped(record.totalPoints).c_str(), 36.0f);
  AddText("dmy_txt_next_point", grouped(record.pointsToNextGrade).c_str(), 24.0f);

  const int32_t grades[3] = {record.timeGrade, record.lifeGrade, record.qualityGrade};
  for (int32_t i = 0; i < 3; ++i)
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(kTimeGrade + i)))
      anm->SetTime(std::clamp(grades[i], 0, 4) * kxUiBattleObject::kUnitsPerFrame);
  if (kxUiAnm* total = IsKindOf<kxUiAnm>(GetPart(kTotalGrade))) {
    total->ReplaceFile(kxUiBattleResult::kTextFile, kGradeLetters[std::clamp(record.totalGrade, 0, 4)]);
    const zokxVector3 nearer(0.0f, 0.0f, -0.01f);
    total->SetOffset(&nearer);
  }

  static const char* const kRoundLabels[5] = {"dmy_txt_round1", "dmy_txt_round2", "dmy_txt_round3", "dmy_txt_round4",
                                              "dmy_txt_round5"};
  static const char* const kRoundNames[5] = {"dmy_txt_round1_name", "dmy_txt_round2_name", "dmy_txt_round3_name",
                                             "dmy_txt_round4_name", "dmy_txt_round5_name"};
  static const char* const kRoundIcons[5] = {"dmy_txt_round1_icon", "dmy_txt_round2_icon", "dmy_txt_round3_icon",
                                             "dmy_txt_round4_icon", "dmy_txt_round5_icon"};
  for (int32_t n = 0; n < kxBattleResultRecord::kRounds; ++n) {
    const int32_t kind = record.roundMarks[n];
    const char* name = RoundKindText(kind);
    if (name == nullptr) continue;
    char label[24];
    std::snprintf(label, sizeof label, "btlresult_%03d", 28 + n);
    AddText(kRoundLabels[n], kxGetText(label), 24.0f);
    AddText(kRoundNames[n], name[0] != '\0' ? kxGetText(name) : "", 24.0f);
    if (const char* icon = RoundKindIcon(kind))
      roundIcons_[n] =
          elements.CreateAnmAttached(kxUiBattleResult::kTextFile, icon, kRoundIcons[n], GetPart(kWindow), "matrix");
  }

  keyHelp_ = new kxUiKeyHelpApp();
  keyHelp_->Setup();
  keyHelp_->AddPreset(8);
  if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList) {
    kxUiSprite* sprite = list->CreateSprite(nullptr, nullptr, kElementLayer);
    if (sprite != nullptr) {
      kxUiSprite::MakeScreenShade(sprite, -10.0f);
      sprite->size = zokxVector2(1280.0f, 720.0f);
      sprite->SetAlpha(0.0f);
      list->RemoveLink(sprite);
      elements.Add(sprite);
      backdrop_ = sprite;
    }
  }
  pageState_ = -1;
  pendingState_ = kOpening;
}

void kxUiBattleResultDetail::EnterPage(int32_t state) {
  pageState_ = state;
  kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(kWindowIn));
  if (state == kOpening) {
    if (in != nullptr) {
      in->SetSpeed(1.0f);
      in->SetTime(0);
      in->Play();
    }
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundOpen, -1);
  } else if (state == kClosing) {
    if (in != nullptr) {
      in->SetSpeed(-1.0f);
      in->Play();
    }
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kSoundClose, -1);
  }
}

void kxUiBattleResultDetail::Ctrl() {
  if (pendingState_ >= 0) {
    const int32_t next = pendingState_;
    pendingState_ = -1;
    EnterPage(next);
  }
  kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(kWindowIn));
  const bool finished = in == nullptr || in->IsFinished() != 0;
  switch (pageState_) {
    case kOpening:
      if (finished) ChangePage(kWaiting);
      break;
    case kWaiting:
      if (const kxPadInput* pad = UiPad())
        if ((pad->GetTriggered() & (DecideButtons() | CancelButtons())) != 0) ChangePage(kClosing);
      break;
    case kClosing:
      if (finished) ChangePage(kClosed);
      break;
    default: break;
  }
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
  // The backdrop stands just behind the window and darkens with it.
  if (kxUiSprite* backdrop = static_cast<kxUiSprite*>(backdrop_)) {
    const kxUiClump* window = IsKindOf<kxUiClump>(GetPart(kWindow));
    backdrop->SetAlpha(0.7f * (window != nullptr && window->visible != 0 ? window->GetAlpha() : 0.0f));
  }
  kxUiObjectBase::Ctrl();
}

void kxUiBattleResultDetail::Draw() {
  if (keyHelp_ != nullptr) keyHelp_->Draw();
  kxUiObjectBase::Draw();
}

void kxUiBattleResultDetail::ReleaseAll() {
  delete keyHelp_;
  keyHelp_ = nullptr;
  backdrop_ = nullptr;
  for (kxUiFontApp*& text : texts_) text = nullptr;
  for (kxUiObject*& icon : roundIcons_) icon = nullptr;
  textCount_ = 0;
  kxUiObjectBase::ReleaseAll();
}
