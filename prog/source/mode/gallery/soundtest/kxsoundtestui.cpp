#include "mode/gallery/soundtest/kxsoundtestui.h"

#include "kxpadinput.h"
#include "mode/kxcmnmenumanager.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

const kxPadInput* SoundTestPadInput() {
  const kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

}  // namespace

uint32_t kxSoundTestTriggered() {
  const kxPadInput* pad = SoundTestPadInput();
  uint32_t bits = pad != nullptr ? pad->GetTriggered() : 0;
  if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) bits |= bar->HitTest();
  return bits;
}

uint32_t kxSoundTestRepeat() {
  const kxPadInput* pad = SoundTestPadInput();
  return pad != nullptr ? pad->GetRepeat() : 0;
}

bool kxSoundTestDecide(uint32_t triggered) {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && (triggered & system->confirmMask) != 0;
}

bool kxSoundTestCancel(uint32_t triggered) {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && (triggered & system->cancelMask) != 0;
}

void kxSoundTestPlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxUiCmnMenu* kxSoundTestCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

kxUiKeyHelpApp* kxSoundTestKeyHelp() {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

void kxSoundTestSetHelpLine(const char* textId) {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  kxUiScrollFontApp* line = menu != nullptr ? menu->GetHelpLine() : nullptr;
  if (line != nullptr) line->SetText(textId != nullptr ? kxGetText(textId) : "");
}

void kxSoundTestSay(uint32_t guideKey) {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(guideKey);
}

bool kxSoundTestGuideBusy(uint32_t triggered) {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (!kxCmnMenuManager::IsGuideTalking(guide)) return false;
  if ((triggered & 0x08u) != 0 || kxSoundTestDecide(triggered) || kxSoundTestCancel(triggered)) {
    guide->StopVoice();
    return false;
  }
  return true;
}

bool kxSoundTestAnmFinished(const kxUiAnm* anm) {
  return anm == nullptr || anm->visible == 0 || anm->IsFinished() != 0;
}

void kxSoundTestPlayFrom0(kxUiAnm* anm, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetTime(0);
  anm->SetSpeed(speed);
  anm->Play();
}
