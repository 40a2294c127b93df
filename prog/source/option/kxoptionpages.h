#pragma once
// The setting pages the option setting scenes show, one creation point per
// page, and what a scene hands its page and reads back. A page is a common
// screen the scene resets, opens and polls until it is closed. Until a
// page's own screen exists its creation point makes a stand-in page, which
// closes as soon as it is opened.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

// A page that shows nothing and closes at once when opened.
class kxUiOptionStandInPage : public kxUiCmnBase {
 public:
  kxUiOptionStandInPage(const char* ctrlName, const char* drawName);
  ~kxUiOptionStandInPage() override = default;
  // 0 closes at once (state 5); other kinds as the base.
  void RequestOpenClose(int32_t kind) override;

  // What the scene handed over, and the practice page's requests.
  int32_t fromPause = 0;
  int32_t noGroupGiven = 0;
  int32_t menuGroup = 0;
  int32_t fromPracticeStart = 0;
  int32_t requests = 0;
  int32_t openCount = 0;
};

// The pages of the battle (69), display (70), graphics (71), key
// configuration (72 and 73), practice (74) and sound (75) settings, made in
// the current heap with the tasks "<class>::Ctrl" (28) and "<class>::Draw"
// (115); null when they cannot be made.
kxUiCmnBase* kxCreateOptionSettingBattlePage();
kxUiCmnBase* kxCreateOptionSettingDisplayPage();
kxUiCmnBase* kxCreateOptionSettingGraphicsPage();
kxUiCmnBase* kxCreateOptionSettingKeyConfigPage();
kxUiCmnBase* kxCreateOptionSettingPracticePage();
kxUiCmnBase* kxCreateOptionSettingSoundPage();

// The scenes' flags for their pages: the battle page opened from the pause;
// the key configuration without a key group given and with the menu keys;
// the practice page opened from the practice start.
void kxSetOptionSettingBattleFromPause(kxUiCmnBase* page, int32_t fromPause);
void kxSetOptionSettingKeyConfigGroups(kxUiCmnBase* page, int32_t noGroupGiven, int32_t menuGroup);
void kxSetOptionSettingPracticeFromStart(kxUiCmnBase* page, int32_t fromPracticeStart);
// 1 when the practice page holds a record or a playback request.
int32_t kxGetOptionSettingPracticeRequests(const kxUiCmnBase* page);
