#include "battleselect/kxuirankmatchpresetsettingwindow.h"

#include "kxpadinput.h"
#include "savedata/kxsavecollection.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

kxUiRankMatchPresetSettingWindow::kxUiRankMatchPresetSettingWindow(const char* ctrlName, int32_t ctrlPriority,
                                                                   uint32_t ctrlMask, const char* drawName,
                                                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

void kxUiRankMatchPresetSettingWindow::Setup(int32_t kind, const kxRankMatchPresetRecord& record) {
  kind_ = kind;
  record_ = record;
  accepted_ = 0;
}

void kxUiRankMatchPresetSettingWindow::Ctrl() {
  Step();
  if (GetPhase() != kOpened) return;
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  if ((pressed & system->confirmMask) != 0) {
    accepted_ = 1;
    Close();
  } else if ((pressed & system->cancelMask) != 0) {
    accepted_ = 0;
    Close();
  }
}

kxRankMatchPresetRecord kxReadRankMatchPreset(const kxSaveRankMatchPreset& stored) {
  const uint8_t* b = stored.bytes;
  const auto get32 = [b](int32_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
  };
  kxRankMatchPresetRecord r{};
  r.charaId = get32(0);
  r.appearanceA = get32(4);
  r.appearanceB = get32(8);
  r.custom[0] = b[12];
  r.custom[1] = b[13];
  r.custom[2] = b[14];
  r.rateIndex = b[15];
  r.human = b[16];
  r.supportId = get32(20);
  r.supportA = get32(24);
  r.supportB = get32(28);
  r.stageKey = static_cast<uint32_t>(get32(32));
  r.gimmick = b[36];
  r.music = b[37];
  return r;
}
