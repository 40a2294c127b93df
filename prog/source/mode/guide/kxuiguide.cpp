#include "mode/guide/kxuiguide.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "mode/guide/kxguidecharparam.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kGuideLanguageJapanese = 0;
constexpr float kGuideFrameDepth = -100.0f;
constexpr float kGuideTextDepth = -300.0f;
// Lines of languages written with spaces that measure wider than this are
// set smaller.
constexpr float kGuideLongLineWidth = 75.0f;

int32_t GuideFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 30;
}

void GuideShowAnm(kxUiAnm* anm, int32_t on) {
  if (anm != nullptr) anm->SetVisible(on);
}

}  // namespace

kxUiGuide::kxUiGuide() = default;

kxUiGuide::kxUiGuide(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                     int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiGuide::~kxUiGuide() {
  StopVoice();
  kxUiGuide::ClearElements();
}

void kxUiGuide::ClearElements() {
  elements_.Clear();
  bubbleText_ = nameText_ = nullptr;
  frameAnm_ = inAnm_ = outAnm_ = charaAnm_ = bubbleAnm_ = gionAnm_ = nullptr;
  charaNode_.clear();
}

int32_t kxUiGuide::TimeToFrames(int32_t time) { return time / (3000 / GuideFrameRate()); }

bool kxUiGuide::IsSwitchedOff() {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->options.mainModeSwitch == 1;
}

void kxUiGuide::PlaceFrame(kxUiAnm* anm, float x) {
  if (anm == nullptr) return;
  const int32_t index = anm == outAnm_ ? 1 : 0;
  anm->SetPosition(x, frameY_[index], kGuideFrameDepth);
}

void kxUiGuide::Build() {
  if (IsBuilt()) return;
  // The two frame animations stand where their layouts put them, in front.
  inAnm_ = elements_.CreateAnm(kFile, kInNode, kLayer);
  outAnm_ = elements_.CreateAnm(kFile, kOutNode, kLayer);
  kxUiAnm* frames[2] = {inAnm_, outAnm_};
  for (int32_t i = 0; i < 2; ++i) {
    if (frames[i] == nullptr) continue;
    const zokxVector3 layout = frames[i]->GetMatrix().GetTranslation();
    frameY_[i] = layout.y;
    frames[i]->SetPosition(layout.x, layout.y, kGuideFrameDepth);
  }
  bubbleAnm_ = elements_.CreateAnm(kFile, kBubbleNode, kLayer);
  GuideShowAnm(bubbleAnm_, 0);
  gionAnm_ = elements_.CreateAnmAttached(kFile, kGionNode, "dmy_guide_gion", inAnm_, "pos", 0, kLayer);
  GuideShowAnm(gionAnm_, 0);

  const int32_t language = kxGame::GetLanguage();
  const bool japanese = language == kGuideLanguageJapanese;
  bubbleText_ = kxUiFontApp::CreateText(-1, kLayer, -1);
  if (bubbleText_ != nullptr) {
    bubbleText_->SetShadow(0);
    bubbleText_->SetAnchor(1);
    bubbleText_->SetDepth(kGuideTextDepth);
    elements_.Add(bubbleText_);
    bubbleText_->Setup(bubbleAnm_, "dmy_guide_fukidasi_txt", "matrix", 0);
    bubbleText_->SetTextPositionY(2.0f);
    bubbleText_->SetRubySpace(japanese ? 1 : 0);
    if (japanese) {
      bubbleText_->SetSize(24.0f, 24.0f);
      bubbleText_->SetLetterSpacing(-3.0f);
      bubbleText_->SetLineSpacing(-10.0f);
      bubbleText_->SetFit(1, 480.0f);
    } else {
      bubbleText_->SetSize(21.0f, 21.0f);
      bubbleText_->SetFit(2, 465.0f);
      bubbleText_->SetLineSpacing(0.0f);
    }
    // Traditional and simplified Chinese.
    if (language == 10 || language == 11) {
      bubbleText_->SetLetterSpacing(-2.0f);
      bubbleText_->SetLineSpacing(-1.0f);
    }
  }
  nameText_ = kxUiFontApp::CreateText(-1, kLayer, -1);
  if (nameText_ != nullptr) {
    nameText_->SetRubySpace(0);
    nameText_->SetShadow(0);
    nameText_->SetAnchor(0);
    nameText_->SetDepth(kGuideTextDepth);
    elements_.Add(nameText_);
    nameText_->Setup(bubbleAnm_, "dmy_guide_fukidasi_txt_name", "matrix", 0);
    const float size = japanese ? 24.0f : 22.0f;
    nameText_->SetSize(size, size);
  }
  RequestState(kGone);
  RunStates();
}

bool kxUiGuide::ApplyEntry(uint32_t key, int32_t hidden) {
  lastKey_ = key;
  if (IsSwitchedOff()) return false;
  const GuideCharParam* table = GetGuideCharParam();
  const GuideCharEntry* entry = table != nullptr ? table->Find(key) : nullptr;
  if (entry == nullptr) return false;

  // The lines count from the first while they have a speech.
  int32_t count = 0;
  while (count < GuideCharEntry::kLineCount && !entry->lines[count].speechTextId.empty()) ++count;
  static const GuideCharLine kNoLine;
  const GuideCharLine& line = count > 0 ? entry->lines[zokxRandom() % count] : kNoLine;

  if (charaAnm_ == nullptr || charaNode_ != entry->chara) {
    if (charaAnm_ != nullptr) elements_.Remove(charaAnm_);
    charaAnm_ = elements_.CreateAnm(entry->file.c_str(), entry->chara.c_str(), kLayer);
    charaNode_ = entry->chara;
    if (charaAnm_ != nullptr && frameAnm_ != nullptr) charaAnm_->AttachTo(frameAnm_, "dmy_guide_chara", "pos", 0);
  }
  if (entry->side != side_) {
    const float x = entry->side == 1 ? kRightEdgeX : 0.0f;
    PlaceFrame(inAnm_, x);
    PlaceFrame(outAnm_, x);
    side_ = entry->side;
  }
  hidden_ = hidden;
  stay_ = entry->stay;
  keepBubble_ = entry->keepBubble;
  SetText(line.nameTextId, line.speechTextId);
  return true;
}

void kxUiGuide::SetText(const std::string& nameTextId, const std::string& speechTextId) {
  pendingTextId_ = speechTextId;
  const int32_t language = kxGame::GetLanguage();
  if (bubbleText_ != nullptr) {
    const float size = language == kGuideLanguageJapanese ? 24.0f : 21.0f;
    bubbleText_->SetSize(size, size);
    bubbleText_->SetText(kxGetText(speechTextId.c_str()));
    if (kxIsSpaceSeparatedLanguage(language) && bubbleText_->GetTextWidth() > kGuideLongLineWidth)
      bubbleText_->SetSize(19.0f, 19.0f);
  }
  if (nameText_ != nullptr) {
    zokxString name;
    kxTextFormat(name, kxGetText("guide_name_format"), "%s", kxGetText(nameTextId.c_str()));
    nameText_->SetText(name.c_str());
  }
}

bool kxUiGuide::Talk(uint32_t key, int32_t showBubble, int32_t hidden) {
  if (!ApplyEntry(key, hidden)) return false;
  voicePhase_ = kLineSet;
  StartSpeech(showBubble);
  return true;
}

bool kxUiGuide::SetLine(uint32_t key, int32_t hidden) {
  if (!ApplyEntry(key, hidden)) return false;
  voicePhase_ = kLineSet;
  return true;
}

void kxUiGuide::Open() {
  if (!IsSwitchedOff()) RequestState(kAppear);
}

void kxUiGuide::Hide() {
  voicePhase_ = kSilent;
  RequestState(kLeave);
}

void kxUiGuide::StopVoice() {
  // A line without a voice is over too: the screens that cut the guide
  // short wait for its silence, and a line set while the guide cannot come
  // in would otherwise keep it talking for good. A silent line cut short
  // ends as its wait would have ended it (a line with a voice ends once
  // the voice is found stopped): otherwise the guide stayed with its
  // bubble open over the next screen.
  if (voicePhase_ == kTimedWait) LineEnded();
  voicePhase_ = kSilent;
  if (voiceSlot_ < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopPlayback(voiceSlot_);
}

void kxUiGuide::StartSpeech(int32_t showBubble) {
  if (showBubble != 0 && bubbleAnm_ != nullptr) {
    bubbleAnm_->SetVisible(1);
    bubbleAnm_->SetSpeed(1.0f);
    bubbleAnm_->Play();
  }
  kxSndSys* sound = kxSndSys::GetInstance();
  bool started = false;
  if (!pendingTextId_.empty()) {
    shownTextId_ = pendingTextId_;
    pendingTextId_.clear();
    const kxMessageManager* messages = kxFramework::Get().messages;
    const kxMessageRecord* record = messages != nullptr ? messages->FindById(shownTextId_.c_str()) : nullptr;
    if (record != nullptr && record->bgmCue != -1 && sound != nullptr) {
      StopVoice();
      const int32_t slot = sound->PlayBgm(record->bgmId, record->bgmCue, 0, -1.0f);
      if (slot != -1) {
        voiceSlot_ = slot;
        voicePhase_ = kVoicePlaying;
        started = true;
      }
    }
  }
  if (!started && (voiceSlot_ < 0 || sound == nullptr || !sound->IsPlaybackPlaying(voiceSlot_)))
    voicePhase_ = kTimedWait;
  waitCounter_ = 0;
}

void kxUiGuide::LineEnded() {
  voicePhase_ = kSilent;
  if (stay_ == 0) RequestState(kLeave);
  if (keepBubble_ == 0 && bubbleAnm_ != nullptr) {
    bubbleAnm_->SetSpeed(-1.0f);
    bubbleAnm_->Play();
  }
}

void kxUiGuide::UpdateSpeech() {
  if (voiceSlot_ >= 0) {
    const kxSndSys* sound = kxSndSys::GetInstance();
    const bool bubbleOpen = bubbleAnm_ == nullptr || bubbleAnm_->IsAtEnd() != 0;
    const bool playing = sound != nullptr && sound->IsPlaybackPlaying(voiceSlot_);
    if (bubbleOpen && !playing) {
      voiceSlot_ = -1;
      LineEnded();
    }
  }
  if (voicePhase_ == kTimedWait) {
    // Two seconds at any frame rate.
    const int32_t wait = static_cast<int32_t>(kSilentLineFrames / (30.0 / GuideFrameRate()));
    if (waitCounter_ < wait) {
      ++waitCounter_;
    } else {
      LineEnded();
    }
  }
}

void kxUiGuide::FollowFrame(kxUiAnm* frame) {
  if (charaAnm_ != nullptr && frame != nullptr) charaAnm_->AttachTo(frame, "dmy_guide_chara", "pos", 0);
}

void kxUiGuide::EnterAppear() {
  frameAnm_ = inAnm_;
  if (frameAnm_ != nullptr) {
    frameAnm_->SetVisible(1);
    frameAnm_->SetSpeed(1.0f);
    frameAnm_->Play();
    timer_ = TimeToFrames(frameAnm_->GetTime());
    endTime_ = TimeToFrames(frameAnm_->GetEndTime());
  }
  FollowFrame(frameAnm_);
  if (bubbleAnm_ != nullptr) {
    bubbleAnm_->SetVisible(0);
    if (frameAnm_ != nullptr) bubbleAnm_->AttachTo(frameAnm_, "dmy_guide_fukidasi", "pos", 0);
  }
}

void kxUiGuide::UpdateAppear() {
  ++timer_;
  if (timer_ >= endTime_ && (frameAnm_ == nullptr || frameAnm_->IsAtEnd() != 0)) RequestState(kShown);
}

void kxUiGuide::EnterShown() {
  timer_ = 0;
  StartSpeech(1);
  if (gionAnm_ != nullptr) {
    gionAnm_->SetVisible(1);
    gionAnm_->SetTime(0);
    gionAnm_->Play();
  }
}

void kxUiGuide::EnterLeave() {
  frameAnm_ = outAnm_;
  if (frameAnm_ != nullptr) {
    frameAnm_->SetVisible(1);
    frameAnm_->SetSpeed(1.0f);
    frameAnm_->SetTime(0);
    frameAnm_->Play();
    endTime_ = TimeToFrames(frameAnm_->GetEndTime());
  }
  GuideShowAnm(inAnm_, 0);
  StopVoice();
  FollowFrame(frameAnm_);
  if (bubbleAnm_ != nullptr) {
    bubbleAnm_->SetSpeed(-1.0f);
    bubbleAnm_->Play();
  }
  timer_ = endTime_;
}

void kxUiGuide::UpdateLeave() {
  --timer_;
  if (timer_ <= 0 && (frameAnm_ == nullptr || frameAnm_->IsAtEnd() != 0)) RequestState(kGone);
}

void kxUiGuide::EnterGone() {
  timer_ = 0;
  frameAnm_ = nullptr;
  if (bubbleText_ != nullptr) bubbleText_->SetText("");
  if (charaAnm_ != nullptr) elements_.Remove(charaAnm_);
  charaAnm_ = nullptr;
  charaNode_.clear();
  shownTextId_.clear();
  pendingTextId_.clear();
  hidden_ = 0;
  for (kxUiAnm* anm : {inAnm_, outAnm_}) {
    if (anm == nullptr) continue;
    anm->Stop();
    anm->SetVisible(0);
  }
}

void kxUiGuide::RunStates() {
  if (requestedState_ >= 0 && requestedState_ < kStateCount) {
    // Requesting the current state runs its entry again (no state of the
    // guide has a leave step).
    previousState_ = state_;
    state_ = requestedState_;
    requestedState_ = -1;
    switch (state_) {
      case kAppear: EnterAppear(); break;
      case kShown: EnterShown(); break;
      case kLeave: EnterLeave(); break;
      case kGone: EnterGone(); break;
      default: break;
    }
  }
  switch (state_) {
    case kAppear: UpdateAppear(); break;
    case kLeave: UpdateLeave(); break;
    default: break;
  }
}

void kxUiGuide::Ctrl() {
  RunStates();
  UpdateSpeech();
  // The character is one of the elements: it steps once a frame.
  elements_.CtrlAll();
}

void kxUiGuide::Draw() { DrawElements(); }

void kxUiGuide::DrawElements() {
  if (state_ == kGone || hidden_ != 0) return;
  elements_.RequestDrawAll();
  if (charaAnm_ != nullptr) charaAnm_->RequestDraw();
}
