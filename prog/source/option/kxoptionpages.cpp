#include "option/kxoptionpages.h"

#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "mode/option/kxuioptionsettingbattle.h"
#include "mode/option/kxuioptionsettingdisplay.h"
#include "mode/option/kxuioptionsettinggraphics.h"
#include "mode/option/kxuioptionsettingkeyconfig.h"
#include "mode/option/kxuioptionsettingsound.h"
#include "option/kxuioptionsettingpractice.h"

namespace {

constexpr int32_t kOptionPageCtrlPriority = 28, kOptionPageDrawPriority = 115;

}  // namespace

kxUiOptionStandInPage::kxUiOptionStandInPage(const char* ctrlName, const char* drawName)
    : kxUiCmnBase(ctrlName, kOptionPageCtrlPriority, 0, drawName, kOptionPageDrawPriority, 0) {}

void kxUiOptionStandInPage::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    ++openCount;
    SetState(kCmnClosed);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

kxUiCmnBase* kxCreateOptionSettingBattlePage() { return kxNew<kxUiOptionSettingBattle>(); }

kxUiCmnBase* kxCreateOptionSettingDisplayPage() { return kxNew<kxUiOptionSettingDisplay>(); }

kxUiCmnBase* kxCreateOptionSettingGraphicsPage() { return kxNew<kxUiOptionSettingGraphics>(); }

kxUiCmnBase* kxCreateOptionSettingKeyConfigPage() { return kxNew<kxUiOptionSettingKeyConfig>(0, 0); }

kxUiCmnBase* kxCreateOptionSettingPracticePage() { return kxNew<kxUiOptionSettingPractice>(); }

kxUiCmnBase* kxCreateOptionSettingSoundPage() { return kxNew<kxUiOptionSettingSound>(); }

void kxSetOptionSettingBattleFromPause(kxUiCmnBase* page, int32_t fromPause) {
  if (auto* battle = dynamic_cast<kxUiOptionSettingBattle*>(page)) battle->SetFromPause(fromPause);
  if (auto* standIn = dynamic_cast<kxUiOptionStandInPage*>(page)) standIn->fromPause = fromPause;
}

void kxSetOptionSettingKeyConfigGroups(kxUiCmnBase* page, int32_t noGroupGiven, int32_t menuGroup) {
  if (auto* keyConfig = dynamic_cast<kxUiOptionSettingKeyConfig*>(page)) keyConfig->SetGroups(noGroupGiven, menuGroup);
  if (auto* standIn = dynamic_cast<kxUiOptionStandInPage*>(page)) {
    standIn->noGroupGiven = noGroupGiven;
    standIn->menuGroup = menuGroup;
  }
}

void kxSetOptionSettingPracticeFromStart(kxUiCmnBase* page, int32_t fromPracticeStart) {
  if (auto* practice = dynamic_cast<kxUiOptionSettingPractice*>(page))
    practice->SetFromPracticeStart(fromPracticeStart);
  if (auto* standIn = dynamic_cast<kxUiOptionStandInPage*>(page)) standIn->fromPracticeStart = fromPracticeStart;
}

int32_t kxGetOptionSettingPracticeRequests(const kxUiCmnBase* page) {
  if (const auto* practice = dynamic_cast<const kxUiOptionSettingPractice*>(page))
    return practice->HasRecordRequest() != 0 || practice->HasPlaybackRequest() != 0 ? 1 : 0;
  const auto* standIn = dynamic_cast<const kxUiOptionStandInPage*>(page);
  return standIn != nullptr && standIn->requests != 0 ? 1 : 0;
}
