#include "demo/message/kxdemomessagestate.h"

#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "demo/system/kxlodemowait.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "zokxsystem.h"

namespace {

const char* const kDemoMessageRowNames[kxDemoMessageState::kRowCount] = {
    "INIT", "CREATE_AUTO", "CREATE_MANUAL", "DELETE_AUTO", "DELETE_MANUAL", "PLAY_VOICE"};

// The key-help preset "MSG_OK" on the decide key.
constexpr int32_t kDemoMessageOkPreset = 5;
constexpr float kDemoMessageKeyHelpRise = 120.0f;

const kxMessageRecord* DemoMessageRecord(const char* textId) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  return messages != nullptr && textId != nullptr && *textId != '\0' ? messages->FindById(textId) : nullptr;
}

// Script keys: {frame, row, duration, textId, kind, replaceId}.
class kxDemoMessageStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoMessageState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kMessage; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoMessageState::kRowCount;
    return kDemoMessageRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"duration", kxDemoKeyField::kNumber},
                                    {"textId", kxDemoKeyField::kText},
                                    {"kind", kxDemoKeyField::kNumber},
                                    {"replaceId", kxDemoKeyField::kText}};
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoMessageState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* message = static_cast<kxDemoMessageState*>(track);
    for (; message->convertedKeys < message->GetKeyCount(); ++message->convertedKeys) {
      const kxDemoScriptKey& key = *message->GetKey(message->convertedKeys);
      kxDemoMessageKey k;
      k.startFrame = key.frame;
      k.duration = static_cast<int32_t>(key.GetNumber("duration"));
      k.textId.assign(key.GetText("textId"));
      k.row = key.row;
      k.params.words[2][0] = static_cast<int32_t>(key.GetNumber("kind"));
      k.replaceId.assign(key.GetText("replaceId"));
      message->AddMessageKey(k);
    }
    message->NextKey();
  }
};

kxDemoMessageStateKind g_demoMessageStateKind;

}  // namespace

const kxStateTableTask::State kxDemoMessageState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, &Draw},
    {"CREATE_AUTO", nullptr, &UpdateCreateAuto, nullptr, &Draw},
    {"CREATE_MANUAL", nullptr, &UpdateCreateManual, nullptr, &Draw},
    {"DELETE_AUTO", nullptr, &UpdateDeleteAuto, nullptr, &Draw},
    {"DELETE_MANUAL", nullptr, &UpdateDeleteManual, nullptr, &Draw},
    {"PLAY_VOICE", nullptr, &UpdatePlayVoice, nullptr, &Draw},
};

kxDemoMessageState::kxDemoMessageState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoMessageState::~kxDemoMessageState() {
  zokxDestroy(window);
  window = nullptr;
  zokxDestroy(keyHelp);
  keyHelp = nullptr;
  keys.clear();
}

kxDemoTrackKind& kxDemoMessageState::GetKind() { return g_demoMessageStateKind; }

void kxDemoMessageState::NextKey() {
  if (nextKeyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoMessageKey& key = keys[static_cast<size_t>(nextKeyIndex)];
  startFrame = key.startFrame;
  duration = key.duration;
  textId = key.textId;
  params = key.params;
  replaceId = key.replaceId;
  ++nextKeyIndex;
  RequestState(key.row);
  RunStates();
}

int32_t kxDemoMessageState::IsMessageEnd() const { return kxDemoIsSpeakingLineIdle() != 0 ? 1 : 0; }

void kxDemoMessageState::SkipMessage() { kxDemoStopSpeakingLines(); }

void kxDemoMessageState::ShowMessage(const kxDemoMessageParams& parameters) {
  messageKind = parameters.Kind();
  switch (messageKind) {
    case 0: {
      const kxMessageRecord* record = DemoMessageRecord(textId.c_str());
      const int32_t mode = record != nullptr && (record->bgmId == -1 || record->bgmCue == -1) ? 2 : 0;
      kxDemoPlaySpeakingLine(textId.c_str(), mode);
      break;
    }
    case 1: kxDemoPlaySpeakingLine(textId.c_str(), 0); break;
    case 4:
    case 5: ShowWindow(); break;
    case 8:
    case 9: replaceId.clear(); break;
    default: break;
  }
}

void kxDemoMessageState::ShowWindow() {
  zokxDestroy(window);
  window = ZOKX_NEW kxUiWindowApp();
  if (window != nullptr) {
    window->CreateDefault();
    if (replaceId.empty()) {
      window->SetMessageById(textId.c_str(), 1);
    } else {
      zokxString text;
      kxTextReplaceString(text, kxGetText(textId.c_str()), kxGetText(replaceId.c_str()));
      window->SetMessage(text.c_str(), 1);
    }
  }
  replaceId.clear();
  if (window != nullptr) {
    const zokxSystem* system = zokxSystem::Get();
    const float w = system != nullptr ? static_cast<float>(system->GetScreenWidth()) : 1280.0f;
    const float h = system != nullptr ? static_cast<float>(system->GetScreenHeight()) : 720.0f;
    window->SetPosition(w * 0.5f, h * 0.5f, window->GetPosition().z);
    window->kxUiTransition::Open();
  }
  if (params.Kind() == 4 && keyHelp == nullptr) {
    keyHelp = ZOKX_NEW kxUiKeyHelpApp();
    if (keyHelp != nullptr) {
      keyHelp->Setup();
      keyHelp->SetPosition(keyHelp->position.x, keyHelp->position.y - kDemoMessageKeyHelpRise);
      keyHelp->Clear();
      keyHelp->AddPreset(kDemoMessageOkPreset);
      keyHelp->Layout();
      keyHelp->kxUiTransition::Open();
    }
  }
}

void kxDemoMessageState::EndStep() {
  if (messageKind != 4 && messageKind != 5) return;
  if (window == nullptr) return;
  window->Ctrl();
  if (keyHelp != nullptr) keyHelp->Ctrl();
}

void kxDemoMessageState::Draw(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMessageState*>(self);
  if (track->messageKind != 4 && track->messageKind != 5) return;
  if (track->window != nullptr) track->window->Draw();
  if (track->keyHelp != nullptr) track->keyHelp->Draw();
}

void kxDemoMessageState::UpdateCreateAuto(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMessageState*>(self);
  if (!track->Due()) return;
  track->ShowMessage(track->params);
  track->RequestState(kDeleteAuto);
  track->RunStates();
}

void kxDemoMessageState::UpdateCreateManual(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMessageState*>(self);
  if (!track->Due()) return;
  kxDemoPlaySpeakingLine(track->textId.c_str(), 0);
  track->RequestState(kDeleteManual);
}

void kxDemoMessageState::UpdateDeleteAuto(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMessageState*>(self);
  if (track->currentFrame < track->startFrame + track->duration) return;
  kxDemoStopSpeakingLines();
  track->NextKey();
}

void kxDemoMessageState::UpdateDeleteManual(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMessageState*>(self);
  if (!kxLoDemoIsDecidePressed()) return;
  kxDemoStopSpeakingLines();
  track->NextKey();
}

void kxDemoMessageState::UpdatePlayVoice(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoMessageState*>(self);
  if (!track->Due()) return;
  if (const kxMessageRecord* record = DemoMessageRecord(track->textId.c_str()))
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayBgm(record->bgmId, record->bgmCue, 0, -1.0f);
  track->NextKey();
}
