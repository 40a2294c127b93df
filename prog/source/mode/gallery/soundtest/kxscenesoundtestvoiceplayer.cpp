#include "mode/gallery/soundtest/kxscenesoundtestvoiceplayer.h"

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/gallery/soundtest/kxuisoundtestselectchar.h"
#include "mode/gallery/soundtest/kxuisoundtestvoiceplayer.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuiloader.h"

namespace {

const kxUiPartDesc kVoiceTitleParts[2] = {
    {"data/ui/gallery/gallery.tgbin", "dmy_gallery_miusicplayer_title_in", nullptr, 0, -2, 0, 1, 1, 0},
    {"data/ui/gallery/LANG/gallery_txt.tgbin", "gallery_miusicplayer_voice_txt", "dmy_title", 1, 0, 0, 1, 1, 1},
};

kxSceneSoundTestVoicePlayer* AsVoiceScene(kxStateTableScene* scene) {
  return static_cast<kxSceneSoundTestVoicePlayer*>(scene);
}

template <class T>
void VoiceSceneDelete(kxScene* scene, T*& screen) {
  if (screen == nullptr) return;
  scene->PushHeap();
  kxDelete(screen);
  scene->PopHeap();
  screen = nullptr;
}

}  // namespace

// ---- the title

kxUiSoundTestVoiceTitle::kxUiSoundTestVoiceTitle()
    : kxUiCmnBase("kxUiSoundTestSelectChar::Title::Ctrl", 28, 0, "kxUiSoundTestSelectChar::TitleDraw", 115, 0) {}

kxUiSoundTestVoiceTitle::~kxUiSoundTestVoiceTitle() { ReleaseAll(); }

kxUiAnm* kxUiSoundTestVoiceTitle::Title() const { return IsKindOf<kxUiAnm>(GetPart(0)); }

void kxUiSoundTestVoiceTitle::ResetState() {
  kxUiCmnBase::ResetState();
  CreateParts(kVoiceTitleParts, 2, nullptr, 0, nullptr);
  kxSoundTestPlayFrom0(Title(), 1.0f);
}

void kxUiSoundTestVoiceTitle::RequestOpenClose(int32_t kind) {
  if (kind == kRequestClose) {
    if (kxUiAnm* title = Title()) {
      title->SetSpeed(-1.0f);
      title->Play();
    }
    SetState(kCmnClosing);
    return;
  }
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiSoundTestVoiceTitle::OnClosed() {
  if (kxSoundTestAnmFinished(Title())) SetState(kCmnClosed);
}

// ---- the scene

int32_t kxSceneSoundTestVoicePlayer::rememberedCursor_ = 0;

kxSceneSoundTestVoicePlayer::kxSceneSoundTestVoicePlayer() {
  static const Handler table[kStateCount] = {&LoadState,  &PassState,   &ChooseState,
                                             &GuideState, &VoicesState, &ReturnState};
  SetStateTable(table, kStateCount);
  rememberedCursor_ = 0;
}

kxSceneSoundTestVoicePlayer::~kxSceneSoundTestVoicePlayer() {
  VoiceSceneDelete(this, title_);
  VoiceSceneDelete(this, choice_);
  VoiceSceneDelete(this, voices_);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->ResumeCuePlaybacks();
}

void kxSceneSoundTestVoicePlayer::Begin(const char* /*previousName*/) {
  BeginOnOwnHeap();
  ChangeState(kLoad);
}

void kxSceneSoundTestVoicePlayer::End() {
  DeleteTasks();
  kxUiLoader::Release(kxUiSoundTestVoicePlayer::kClassName);
  EndOnOwnHeap();
}

void kxSceneSoundTestVoicePlayer::OnSceneChanged(kxSceneChangeParamBase* /*param*/) { PlaySceneBgm(24, -1); }

void kxSceneSoundTestVoicePlayer::LoadState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestVoicePlayer* self = AsVoiceScene(scene);
  // The moves made while the player's files load wait for its character
  // list (the list takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(kxUiSoundTestVoicePlayer::kClassName);
    return;
  }
  if (phase != kFrame || kxUiLoader::IsReady(kxUiSoundTestVoicePlayer::kClassName) == 0) return;
  kxGame::HideLoadingIcon();
  if (self->title_ == nullptr) {
    self->PushHeap();
    self->title_ = kxNew<kxUiSoundTestVoiceTitle>();
    self->PopHeap();
  }
  if (self->title_ != nullptr) {
    self->title_->ResetState();
    self->title_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
  }
  self->ChangeState(kPass);
}

void kxSceneSoundTestVoicePlayer::PassState(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(kChoose);
}

void kxSceneSoundTestVoicePlayer::ChooseState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestVoicePlayer* self = AsVoiceScene(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->choice_ = kxNew<kxUiSoundTestSelectChar>(&rememberedCursor_);
    self->PopHeap();
    if (self->choice_ != nullptr) {
      self->choice_->ResetState();
      self->choice_->SetTitle(self->title_);
      self->choice_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    }
    return;
  }
  if (phase == kLeave) {
    VoiceSceneDelete(self, self->choice_);
    return;
  }
  if (self->choice_ != nullptr && !self->choice_->IsClosed()) return;
  self->result_ = self->choice_ != nullptr ? self->choice_->GetResult() : 0;
  if (self->result_ != 0) {
    const char* code = self->choice_->GetSelectedCode();
    self->code_ = code != nullptr ? code : "";
    self->ChangeState(kGuide);
  } else {
    self->ChangeState(kReturn);
  }
}

void kxSceneSoundTestVoicePlayer::GuideState(kxStateTableScene* scene, int32_t phase) {
  if (phase == kEnter) {
    kxSoundTestSay(kGuideLine);
    return;
  }
  if (phase == kFrame && !kxSoundTestGuideBusy(kxSoundTestTriggered())) scene->ChangeState(kVoices);
}

void kxSceneSoundTestVoicePlayer::VoicesState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestVoicePlayer* self = AsVoiceScene(scene);
  if (phase == kEnter) {
    self->PushHeap();
    self->voices_ = kxNew<kxUiSoundTestVoicePlayer>();
    self->PopHeap();
    if (self->voices_ != nullptr) {
      self->voices_->SetCharacter(self->code_.c_str());
      self->voices_->RequestOpenClose(kxUiObjectBase::kRequestOpen);
    }
    return;
  }
  if (phase == kLeave) {
    VoiceSceneDelete(self, self->voices_);
    return;
  }
  if (self->voices_ != nullptr && !self->voices_->IsClosed()) return;
  self->result_ = self->voices_ != nullptr ? self->voices_->GetResult() : 0;
  self->ChangeState(kChoose);
}

void kxSceneSoundTestVoicePlayer::ReturnState(kxStateTableScene* scene, int32_t phase) {
  kxSceneSoundTestVoicePlayer* self = AsVoiceScene(scene);
  if (phase != kFrame || self->popRequested_ != 0 || kxSoundTestGuideBusy(0)) return;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) {
    scenes->ScenePop(kxSceneHelperChangeParam(0));
    self->popRequested_ = 1;
  }
}
