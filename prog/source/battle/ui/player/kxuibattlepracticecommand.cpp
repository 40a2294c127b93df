#include "battle/ui/player/kxuibattlepracticecommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

struct MirrorPair {
  const char* from;
  const char* to;
};
// The closing ">" keeps "arr_r>" from matching inside "arr_rd>" or
// "arr_d_r>". Every pair keeps its length, so positions stay the same.
constexpr MirrorPair kRightToLeft[] = {
    {"arr_ru>", "arr_lu>"}, {"arr_r>", "arr_l>"}, {"arr_rd>", "arr_ld>"}, {"arr_d_r>", "arr_d_l>"}};
constexpr MirrorPair kLeftToRight[] = {
    {"arr_lu>", "arr_ru>"}, {"arr_l>", "arr_r>"}, {"arr_ld>", "arr_rd>"}, {"arr_d_l>", "arr_d_r>"}};
// A search goes on this far past a hit.
constexpr size_t kSearchStep = 8;

void MirrorPass(const zokxString& search, const MirrorPair (&pairs)[4], zokxString* out) {
  for (const MirrorPair& pair : pairs) {
    const size_t length = std::strlen(pair.from);
    for (size_t at = search.find(pair.from, 0); at != zokxString::npos; at = search.find(pair.from, at + kSearchStep))
      out->replace(at, length, pair.to);
  }
}

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 60;
}

// Frames of a time given at 30 frames a second, at the engine's rate.
int32_t FramesAt(float frames30) { return static_cast<int32_t>(frames30 / (30.0f / static_cast<float>(FrameRate()))); }

float WindowWidth(kxUiObject* window) {
  kxUiClump* clump = IsKindOf<kxUiClump>(window);
  const float w = clump != nullptr ? clump->GetWidth() : 0.0f;
  return w > 0.0f ? w : 1.0f;
}

float WindowHeight(kxUiObject* window) {
  kxUiClump* clump = IsKindOf<kxUiClump>(window);
  const float h = clump != nullptr ? clump->GetHeight() : 0.0f;
  return h > 0.0f ? h : 1.0f;
}

}  // namespace

void kxUiBattlePracticeCommand::MirrorCommandText(const char* text, zokxString* out) {
  out->assign(text != nullptr ? text : "");
  // Searches run on an unchanged copy, so a tag turned left by the first
  // pass is not turned back by the second.
  const zokxString search(*out);
  MirrorPass(search, kRightToLeft, out);
  MirrorPass(search, kLeftToRight, out);
}

bool kxUiBattlePracticeCommand::IsCommandPractice() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return side_ == 0 && duel != nullptr && duel->GetDuelParam().IsMode3();
}

const char* kxUiBattlePracticeCommand::FighterCode() const {
  const kxPlayer* player = GetSidePlayer(side_);
  return player != nullptr ? player->GetCharaCode() : nullptr;
}

const kxCommandListEntry* kxUiBattlePracticeCommand::FindEntry(int32_t commandId) const {
  return FindCommandListEntry(FighterCode(), commandId);
}

void kxUiBattlePracticeCommand::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  const bool practice = IsCommandPractice();
  kxUiObject* gauge = nullptr;
  if (kxUiBattleHhgGauge* hhg = kxUiBattleManager::GetSideHhgGauge(side)) gauge = hhg->GetPart(0);
  char caption[32];
  std::snprintf(caption, sizeof caption, "btl_hhg_caption_%dp", side + 1);
  using D = kxUiPartDesc;
  // The caption's parent is the gauge's frame (the first extra parent).
  const int32_t gaugeParent = gauge != nullptr ? kPartCount : D::kNoParent;
  const char* practiceFile = practice ? kCmnFile : nullptr;
  const kxUiPartDesc table[kPartCount] = {
      {kCommonFile, caption, "dmy_caption", D::kClump, gaugeParent, 0, 0, 1, D::kKeepTime},
      {practice ? kCommonTextFile : nullptr, "signal_practice_ok", "dmy_practice_ok", D::kAnm, D::kDefaultParent, 0, 0,
       1, D::kKeepTime},
      {practiceFile, "cmn_caption_window", "dmy_practice_txt_title", D::kClump, D::kDefaultParent, 0, 0, 1,
       D::kKeepTime},
      {practiceFile, "cmn_caption_window", "dmy_practice_txt_command", D::kClump, D::kDefaultParent, 0, 0, 1,
       D::kKeepTime},
  };
  kxUiObject* const extraParents[1] = {gauge};
  CreateParts(table, kPartCount, parent, side == 1 ? 1 : 0, extraParents);

  if (practice) {
    PushHeap();
    titleText_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
    PopHeap();
    if (titleText_ != nullptr) {
      titleText_->SetColorBytes(0xFFFFFFFFu);
      titleText_->SetAnchor(4);
      titleText_->SetSize(18.0f, 18.0f);
      titleText_->SetOutline(0);
      titleText_->SetRuby(1);
      titleText_->Setup(parent, "dmy_practice_txt_title", "matrix", 0);
      elements.Add(titleText_);
    }
    PushHeap();
    commandText_ = kxNew<kxUiScrollFontApp>();
    PopHeap();
    if (commandText_ != nullptr) {
      AddChild(commandText_);
      commandText_->Create(2, 1, kElementLayer);
      if (kxUiFontApp* font = commandText_->GetText()) {
        font->SetAnchor(1);
        font->SetColorBytes(0xFFFFFFFFu);
        font->SetOutline(0);
        font->SetRuby(1);
      }
      commandText_->SetScrollEnable(1);
      commandText_->SetGlyphSize(18.0f, 18.0f);
      commandText_->areaWidth = kCommandWidth;
      commandText_->Setup(parent, "dmy_practice_txt_command", nullptr, nullptr, 1, 1);
    }
  }

  PushHeap();
  moveNameText_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  PopHeap();
  if (moveNameText_ != nullptr) {
    moveNameText_->SetAnchor(side == 0 ? 1 : 7);
    moveNameText_->SetSize(20.8f, 20.8f);
    moveNameText_->SetOutline(0);
    moveNameText_->SetRuby(0);
    moveNameText_->SetFit(1, 500.0f);
    moveNameText_->Setup(GetPart(kCaption), "dmy_txt", "pos", 0);
    elements.Add(moveNameText_);
  }
  SelectCommand(-1);
  UpdateAll(1);
}

void kxUiBattlePracticeCommand::SelectCommand(int32_t index) {
  const kxCommandListEntry* entry = GetCommandListEntry(FighterCode(), index);
  selectedIndex_ = entry != nullptr ? index : -1;
  selectedIds_[0] = entry != nullptr ? entry->actionIds[0] : -1;
  selectedIds_[1] = entry != nullptr ? entry->actionIds[1] : -1;
  const bool hasRecord = entry != nullptr;
  if (titleText_ != nullptr)
    titleText_->SetText(hasRecord ? kxGetTextByHash(static_cast<uint32_t>(entry->nameTextHash)) : "");
  LayoutTitle(hasRecord);
  SetCommandText(hasRecord ? kxGetTextByHash(static_cast<uint32_t>(entry->notationTextHash)) : nullptr);
  ApplyFacing(1);
  LayoutCommandWindow(hasRecord);
  if (kxUiAnm* ok = IsKindOf<kxUiAnm>(GetPart(kOkSignal))) {
    ok->SetVisible(hasRecord ? 1 : 0);
    ok->CancelPlayTo();
    ok->SetTime(0);
    ok->Hold();
  }
  Ctrl();
}

void kxUiBattlePracticeCommand::LayoutTitle(bool hasRecord) {
  if (titleText_ == nullptr) return;
  const float width = titleText_->GetTextWidth();
  const float height = titleText_->GetTextHeight();
  // A title with ruby stands 5 higher in a window 20 taller.
  const bool ruby = titleText_->GetText().find("<ruby") != zokxString::npos;
  titleText_->SetOffsetY(ruby ? -5.0f : 0.0f);
  kxUiObject* window = GetPart(kTitleWindow);
  if (window == nullptr) return;
  const zokxVector3 offset(0.0f, ruby ? -5.0f : 5.0f, 10.0f);
  window->SetOffset(&offset);
  window->SetVisible(hasRecord ? 1 : 0);
  const float extra = ruby ? 20.0f : 0.0f;
  window->SetScale((width + 100.0f) / WindowWidth(window), (height + 10.0f + extra) / WindowHeight(window), 1.0f);
}

void kxUiBattlePracticeCommand::LayoutCommandWindow(bool hasRecord) {
  kxUiObject* window = GetPart(kCommandWindow);
  if (commandText_ == nullptr || window == nullptr) return;
  const float titleHeight = titleText_ != nullptr ? titleText_->GetTextHeight() : 0.0f;
  const float width = std::min(commandText_->textWidth, kCommandWidth);
  window->SetVisible(hasRecord ? 1 : 0);
  window->SetScale((width + 100.0f) / WindowWidth(window), (titleHeight + 10.0f) / WindowHeight(window), 1.0f);
  const zokxVector3 offset(0.0f, 5.0f, 10.0f);
  window->SetOffset(&offset);
}

void kxUiBattlePracticeCommand::SetCommandText(const char* text) {
  if (text == nullptr) {
    writtenText_.clear();
    mirroredText_.clear();
    return;
  }
  writtenText_.assign(text);
  MirrorCommandText(text, &mirroredText_);
}

void kxUiBattlePracticeCommand::ApplyFacing(int32_t force) {
  const kxPlayer* player = GetSidePlayer(side_);
  const int32_t facing = player == nullptr || player->GetFacing() != 0 ? 1 : 0;
  if (force == 0 && facing == facingApplied_) return;
  facingApplied_ = facing;
  if (commandText_ == nullptr) return;
  zokxString shown(facing != 0 ? writtenText_ : mirroredText_);
  kxReplaceActionIcons(shown, side_);
  commandText_->SetText(shown.c_str());
}

void kxUiBattlePracticeCommand::OnCommandPerformed(int32_t commandId) {
  const kxCommandListEntry* entry = FindEntry(commandId);
  if (entry == nullptr) return;
  ShowMoveName(kxGetTextByHash(static_cast<uint32_t>(entry->nameTextHash)));
  const bool selected = (selectedIds_[0] != -1 && selectedIds_[0] == commandId) ||
                        (selectedIds_[1] != -1 && selectedIds_[1] == commandId);
  if (!selected) return;
  if (kxUiAnm* ok = IsKindOf<kxUiAnm>(GetPart(kOkSignal))) {
    ok->CancelPlayTo();
    ok->SetTime(0);
    ok->Play();
  }
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kOkSound, -1);
}

void kxUiBattlePracticeCommand::ShowMoveName(const char* text) {
  if (text == nullptr || moveNamesEnabled_ == 0) {
    moveNameDelay_ = moveNameHold_ = 0;
    moveNameOpacity_ = 0.0f;
    ApplyMoveNameOpacity();
    return;
  }
  moveNameDelay_ = FramesAt(4.0f);
  moveNameHold_ = FramesAt(60.0f);
  moveNameOpacity_ = moveNameDelay_ == 0 ? 1.0f : 0.0f;
  if (moveNameText_ != nullptr) moveNameText_->SetText(text);
  ApplyMoveNameOpacity();
}

void kxUiBattlePracticeCommand::UpdateMoveNameFade() {
  if (moveNameDelay_ >= 1) {
    if (--moveNameDelay_ == 0) moveNameOpacity_ = 1.0f;
  } else if (moveNameHold_ >= 1) {
    --moveNameHold_;
  } else {
    moveNameOpacity_ = std::clamp(moveNameOpacity_ - 0.2f, 0.0f, 1.0f);
  }
  ApplyMoveNameOpacity();
}

void kxUiBattlePracticeCommand::ApplyMoveNameOpacity() {
  if (moveNameText_ != nullptr) moveNameText_->SetAlpha(moveNameOpacity_);
  if (kxUiObject* caption = GetPart(kCaption)) caption->SetAlpha(moveNameOpacity_);
}

void kxUiBattlePracticeCommand::SetMoveNameVisible(int32_t on) {
  moveNamesEnabled_ = on;
  if (kxUiObject* caption = GetPart(kCaption)) caption->SetVisible(on != 0 ? 1 : 0);
  if (moveNameText_ != nullptr) moveNameText_->SetVisible(on != 0 ? 1 : 0);
  if (on == 0) ShowMoveName(nullptr);
}

void kxUiBattlePracticeCommand::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  if (moveNamesEnabled_ != 0) UpdateMoveNameFade();
  if (IsCommandPractice()) ApplyFacing(0);
}
