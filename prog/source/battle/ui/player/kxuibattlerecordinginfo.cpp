#include "battle/ui/player/kxuibattlerecordinginfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxeventmanager.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"

namespace {

using D = kxUiPartDesc;
const kxUiPartDesc kParts[kxUiBattleRecordingInfo::kPartCount] = {
    {kxUiBattleObject::kCommonFile, "btl_recording_bg", "", D::kClump, D::kNoParent, 1, 0, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_recording_icon_play", nullptr, D::kClump, D::kNoParent, 1, 0, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_recording_icon_rec", nullptr, D::kClump, D::kNoParent, 1, 0, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_recording_icon_stop", nullptr, D::kClump, D::kNoParent, 1, 0, 0, D::kKeepTime},
};

constexpr const char* kSlotLabels[5] = {"practice_t042", "practice_t043", "practice_t044", "practice_t045",
                                        "practice_t046"};
// The titles of recorder states 1 to 4.
constexpr const char* kStateTitles[4] = {"practice_r000", "practice_r001", "practice_r002", "practice_r003"};
// The icon each state shows (1 to 4).
constexpr int32_t kStateIcons[4] = {kxUiBattleRecordingInfo::kStopIcon, kxUiBattleRecordingInfo::kRecordIcon,
                                    kxUiBattleRecordingInfo::kStopIcon, kxUiBattleRecordingInfo::kPlayIcon};

// The length of the longest prefix of `text` of at most `room` bytes that
// ends at a whole UTF-8 character.
size_t WholeCharacters(const char* text, size_t room) {
  size_t n = std::strlen(text);
  if (n <= room) return n;
  n = room;
  // Back up over continuation bytes to the start of the cut character.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0u) == 0x80u) --n;
  return n;
}

}  // namespace

kxUiBattleRecordingInfo::kxUiBattleRecordingInfo() { ListenToEvents(&OnEvent); }

void kxUiBattleRecordingInfo::OnEvent(void* owner, const kxEventRecord* event) {
  static const uint32_t kPauseOn = kxEventNameHash("PauseOn");
  if (event->nameHash == kPauseOn)
    static_cast<kxUiBattleRecordingInfo*>(static_cast<kxUiBattleObject*>(owner))->HideAll();
}

int32_t kxUiBattleRecordingInfo::ClampSlot(int32_t slot) { return std::clamp(slot, 0, 4); }

void kxUiBattleRecordingInfo::MakeSlotLabel(int32_t slot, int32_t language, char (&out)[kLabelSize]) {
  const char* text = kxGetText(kSlotLabels[ClampSlot(slot)]);
  if (text == nullptr) text = "";
  const bool fullWidth = kxIsCjkLanguage(language);
  const char* open = fullWidth ? "\xEF\xBC\xBB" : " [";  // "［"
  const char* close = fullWidth ? "\xEF\xBC\xBD" : "]";  // "］"
  const size_t room = kLabelSize - 1 - std::strlen(open) - std::strlen(close);
  const int length = static_cast<int>(WholeCharacters(text, room));
  std::snprintf(out, kLabelSize, "%s%.*s%s", open, length, text, close);
}

void kxUiBattleRecordingInfo::Build(int32_t side, kxUiObject* /*parent*/) {
  side_ = side;
  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);
  kxUiObject* background = GetPart(kBackground);
  title_ = AddTextElement(4, 24.0f, background, "dmy_txt", "pos");
  number_ = AddTextElement(1, 24.0f, background, "dmy_num", "pos");
  if (number_ != nullptr) number_->SetOffsetY(-3.0f);
  for (int32_t part : {kPlayIcon, kRecordIcon, kStopIcon})
    if (kxUiClump* icon = IsKindOf<kxUiClump>(GetPart(part))) icon->AttachTo(background, "dmy_icon", "pos", 0);
  UpdateAll(1);
}

void kxUiBattleRecordingInfo::HideAll() {
  for (int32_t part = 0; part < kPartCount; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
  if (title_ != nullptr) title_->SetVisible(0);
  if (number_ != nullptr) number_->SetVisible(0);
}

void kxUiBattleRecordingInfo::ShowParts(int32_t icon) {
  for (int32_t part = 0; part < kPartCount; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetVisible(part == kBackground || part == icon ? 1 : 0);
}

void kxUiBattleRecordingInfo::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t display = duel != nullptr ? duel->GetDuelParam().GetPracticeRecordOption() : 0;
  if (display == 0 || display == -1) {
    HideAll();
    return;
  }
  const kxPlayer* player = GetSidePlayer(side_);
  if (player == nullptr) return;
  const kxPlayerInput& recorder = player->GetInput();
  const int32_t state = recorder.m_recState;
  if (state == kxPlayerInput::kIdle) return;
  if (title_ != nullptr) title_->SetVisible(1);
  if (number_ != nullptr) number_->SetVisible(1);
  if (state < kxPlayerInput::kRecordCountdown || state > kxPlayerInput::kPlaying) return;
  if ((state == kxPlayerInput::kPlaybackCountdown || state == kxPlayerInput::kPlaying) &&
      duel->GetDuelParam().GetPracticeRecordingHiddenInPlayback() != 0) {
    HideAll();
    return;
  }
  char label[kLabelSize];
  MakeSlotLabel(recorder.m_recSlot, kxGame::GetLanguage(), label);
  ShowParts(kStateIcons[state - 1]);
  const char* title = kxGetText(kStateTitles[state - 1]);
  char text[256];
  std::snprintf(text, sizeof text, "%s%s", title != nullptr ? title : "", label);
  if (title_ != nullptr) title_->SetText(text);
  // The frames of the slot the label names: a selected slot past the five
  // reads the last slot, as its label does.
  const int32_t frames = recorder.GetSlotFrameCount(ClampSlot(recorder.m_recSlot));
  char number[32];
  if (state == kxPlayerInput::kRecording)
    std::snprintf(number, sizeof number, "%d", frames);
  else if (state == kxPlayerInput::kPlaying)
    std::snprintf(number, sizeof number, "%d/%d", recorder.m_recPosition, frames);
  else
    std::snprintf(number, sizeof number, "%d", recorder.m_recPosition);
  if (number_ != nullptr) number_->SetText(number);
}
