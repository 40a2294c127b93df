#include "mode/title/kxuititle.h"

#include <cstdio>

#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "mode/kxcmnmenumanager.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kTitleNone = kxUiPartDesc::kNoParent;

// The eleven parts; slots 6 and 10 stay empty (10 takes the call
// character's picture).
const kxUiPartDesc kTitleParts[kxUiTitle::kPartCount] = {
    {kxUiTitle::kTitleFile, "title_all", nullptr, kxUiPartDesc::kAnm, kTitleNone, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kxUiTitle::kBgCharFile, "title_bg_pattern", nullptr, kxUiPartDesc::kAnm, kTitleNone, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kxUiTitle::kTitleFile, "title_bg_eff", nullptr, kxUiPartDesc::kAnm, kTitleNone, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kxUiTitle::kBgCharFile, "title_bg_char00", "dmy_title_logo", kxUiPartDesc::kAnm, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kxUiTitle::kTitleFile, "title_dlc_bar", "dmy_title_logo", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kxUiTitle::kLogoFile, "title_logo", "dmy_title_logo", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kAnm, kTitleNone, 0, 0, 0, kxUiPartDesc::kKeepTime},
    {kxUiTitle::kTextFile, "title_copyright", "dmy_title_copyright", kxUiPartDesc::kClump, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kxUiTitle::kTextFile, "title_pressstart", "dmy_title_pressstart", kxUiPartDesc::kAnm, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {kxUiTitle::kTitleFile, "dmy_title_call_char00_in", nullptr, kxUiPartDesc::kAnm, 0, 0, 1, 1,
     kxUiPartDesc::kKeepTime},
    {nullptr, nullptr, nullptr, kxUiPartDesc::kSprite, kTitleNone, 0, 0, 0, kxUiPartDesc::kKeepTime},
};

int32_t TitleFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

}  // namespace

kxUiTitle::kxUiTitle() : kxUiCmnBase("kxUiTitle::Ctrl", 28, 0, "kxUiTitle::Draw", 115, 0) {}

kxUiTitle::~kxUiTitle() { kxUiTitle::ReleaseAll(); }

kxUiAnm* kxUiTitle::PartAnm(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

void kxUiTitle::SetupTitleText(kxUiFontApp* text, int32_t part, const char* dummy) {
  if (text == nullptr) return;
  text->Setup(GetPart(part), dummy, "matrix", 1);
  text->SetColorBytes(0xFFFFFFFFu, 1);
  text->SetAnchor(7);
  text->SetShadow(1);
  text->SetOutline(0);
  text->SetSize(18.0f, 18.0f);
  text->SetRubySpace(0);
}

void kxUiTitle::Setup() {
  ResetState();
  kxCmnMenuManager::SetMenuIdleTimeout(kIdleSeconds);
  CreateParts(kTitleParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiAnm* logo = PartAnm(kLogo)) {
    logo->SetTime(0);
    logo->Play();
  }
  if (GetPart(kCallChara) != nullptr) {
    captionText_ = kxUiFontApp::CreateText(-1, 5, -1);
    if (captionText_ != nullptr) {
      SetupTitleText(captionText_, kCallChara, "dmy_txt_voice");
      captionText_->SetTextById("title_t001");
      elements.Add(captionText_);
    }
    nameText_ = kxUiFontApp::CreateText(-1, 5, -1);
    if (nameText_ != nullptr) {
      SetupTitleText(nameText_, kCallChara, "dmy_txt_char_name");
      elements.Add(nameText_);
    }
  }
  if (kxUiObject* bar = GetPart(kDlcBar)) bar->SetVisible(0);
  PlaySceneBgm(0, 0);
}

void kxUiTitle::ReleaseAll() {
  if (GetPartCount() != 0) PlaySceneBgm(2, 0);
  nameText_ = nullptr;
  captionText_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

bool kxUiTitle::IsDecided() const {
  const int32_t destination = GetDecideScene();
  return GetResult() != 0 && destination != 0 && GetResult() == destination;
}

bool kxUiTitle::FormatCallCharaNames(const char* code, char* file, size_t fileSize, char* texture, size_t textureSize) {
  if (code == nullptr || code[0] == '\0') return false;
  const int fileLength = std::snprintf(file, fileSize, "%stitle_call_char_%s", kCallCharaFolder, code);
  const int textureLength = std::snprintf(texture, textureSize, "title_call_char_%s", code);
  return fileLength >= 0 && static_cast<size_t>(fileLength) < fileSize && textureLength >= 0 &&
         static_cast<size_t>(textureLength) < textureSize;
}

bool kxUiTitle::FormatTitleVoiceCue(const char* code, char* cue, size_t cueSize) {
  if (code == nullptr || code[0] == '\0') return false;
  const int length = std::snprintf(cue, cueSize, "V_title_%s_03", code);
  return length >= 0 && static_cast<size_t>(length) < cueSize;
}

int32_t kxUiTitle::PlayTitleCallVoice(int32_t charaId) {
  char cue[32];
  // A code too long for the cue name has no line of its own.
  if (!FormatTitleVoiceCue(GetCharaCode(charaId), cue, sizeof cue)) return 0;
  kxSndSys* sound = kxSndSys::GetInstance();
  return sound != nullptr ? sound->PlayCue(cue, 0, -1) : 0;
}

void kxUiTitle::ShowCallChara() {
  if (parts != nullptr && parts[kCallImage] != nullptr) {
    elements.Remove(parts[kCallImage]);
    parts[kCallImage] = nullptr;
  }
  const char* code = GetCharaCode(callChara_);
  char file[256];
  char texture[64];
  if (parts != nullptr && FormatCallCharaNames(code, file, sizeof file, texture, sizeof texture)) {
    kxUiSprite* image =
        CreateSpritePart(&parts[kCallImage], &elements, file, texture, "dmy_char_img", GetPart(kCallChara), "matrix");
    if (image != nullptr) {
      image->size = zokxVector2(image->size.x * 2.0f / 3.0f, image->size.y * 2.0f / 3.0f);
      const zokxVector3 centre(-image->size.x / 2.0f, -image->size.y / 2.0f, 0.0f);
      image->SetOffset(&centre);
    }
  }
  if (nameText_ != nullptr) {
    if (callChara_ == 109) {
      nameText_->SetTextById("c_name_8qov01");
    } else {
      nameText_->SetTextById(GetCharaNameTextById(callChara_));
    }
  }
  voice_ = PlayTitleCallVoice(callChara_);
  if (voice_ == 0) voice_ = PlayTitleCallVoice(kFallbackVoiceChara);
  if (kxUiAnm* slide = PartAnm(kCallChara)) {
    slide->SetTime(0);
    slide->SetSpeed(1.0f);
    slide->Play();
  }
}

void kxUiTitle::UpdateCallVoice() {
  const kxSndSys* sound = kxSndSys::GetInstance();
  if (voice_ != 0 && sound != nullptr && sound->IsCuePlaying(voice_)) return;
  kxUiAnm* slide = PartAnm(kCallChara);
  if (slide != nullptr && slide->IsAtEnd() != 0 && !slide->IsReversed()) {
    slide->SetSpeed(-1.0f);
    slide->Play();
  }
}

void kxUiTitle::OnOpening() {
  kxUiAnm* logo = PartAnm(kLogo);
  const int32_t time = logo != nullptr ? logo->GetTime() : -1;
  if (time == kLogoSoundTime) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayEx(kLogoSound, 0.0f, 0.9f, 200.0f, -1);
  } else if (time == kCallCharaTime) {
    ShowCallChara();
  }
  if (logo != nullptr && logo->IsFinished() == 0) return;
  if (kxUiAnm* prompt = PartAnm(kPressStart)) {
    prompt->SetTime(0);
    prompt->SetLoopRange(0, kPromptLoopEnd);
    prompt->Play();
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiTitle::OnOpen() {
  if (!IsInputEnabled()) return;
  uint32_t pad = 0;
  const kxUiManager* ui = kxFramework::Get().uiManager;
  if (ui != nullptr && ui->padInput != nullptr) pad = ui->padInput->GetTriggered();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  const uint32_t clicks = pointer != nullptr ? pointer->GetButtonTriggers() : 0;
  int32_t destination = 0;
  bool decided = false;
  if ((pad & kDecideButtons) != 0 || (clicks & kxGetDecideButton()) != 0) {
    destination = GetDecideScene();
    decided = true;
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kDecideSound, -1);
  } else if (kxCmnMenuManager::IsMenuIdleTimedOut()) {
    destination = GetTimeoutScene();
  } else {
    UpdateCallVoice();
    return;
  }
  if (kxUiAnm* prompt = PartAnm(kPressStart)) {
    prompt->ClearLoop();
    if (decided) {
      prompt->SetTime(kPromptDecidedTime);
      prompt->PlayTo(prompt->GetEndTime());
      holdCounter_ = TitleFrameRate();
    } else {
      prompt->PlayTo(kPromptLoopEnd);
    }
    prompt->Play();
  } else if (decided) {
    holdCounter_ = TitleFrameRate();
  }
  SetResult(destination);
  SetState(kCmnClosing);
  UpdateCallVoice();
}

void kxUiTitle::OnClosed() {
  UpdateCallVoice();
  const kxUiAnm* prompt = PartAnm(kPressStart);
  const kxSndSys* sound = kxSndSys::GetInstance();
  const bool voicePlaying = voice_ != 0 && sound != nullptr && sound->IsCuePlaying(voice_);
  if ((prompt == nullptr || prompt->IsFinished() != 0) && holdCounter_ <= 0 && !voicePlaying) SetState(kCmnClosed);
  --holdCounter_;
}
