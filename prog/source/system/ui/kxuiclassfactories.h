#pragma once
// The factories of the game's screen classes: one per class that owns UI
// files, registered under its class name so that scenes load, poll and
// release a screen's files by the name alone (kxUiLoader). A class's own
// file-adding function fills its list; classes whose screens do not exist
// yet add no file.

#include <cstdint>

// Registers every factory (once; later calls do nothing). The game's
// start-up calls it before the framework builds its factory map.
void kxRegisterUiClassFactories();
// The file-adding function of "kxUiBattleSelectChar" (the screen class
// lives above the factories); null: none.
class kxFileLoadListForUi;
void kxSetBattleSelectCharFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The same for "kxUiMainMode"; null: none.
void kxSetMainModeFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The same for "kxPlayerCardManager"; null: none.
void kxSetPlayerCardManagerFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The files a screen needs to show a player card (the card's layout, its
// title plates, the region marks and the own title's background), added
// last to the online match select's list; null: none.
void kxSetPlayerCardFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The same for "kxUiStorySelectScenario"; null: none.
void kxSetStorySelectScenarioFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The same for "kxUiStoryDemo" and "kxUiStoryPrologue"; null: none.
void kxSetStoryDemoFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
void kxSetStoryPrologueFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The same for "kxUiStoryMission" and "kxUiStorySupportWindowWithGuide".
void kxSetStoryMissionFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
void kxSetStorySupportWindowFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The same for "kxUiTournamentBattleTable"; null: the bracket's fixed files.
void kxSetTournamentBattleTableFiles(int32_t (*addFiles)(kxFileLoadListForUi* list));
// The number of registered game screen classes and their names in
// registration order.
int32_t kxGetUiClassFactoryCount();
const char* kxGetUiClassFactoryName(int32_t index);

// The title screen's files.
constexpr const char* kxTitleUiFile = "data/ui/title/title.tgbin";
constexpr const char* kxTitleBgCharUiFile = "data/ui/title/title_bg_char.tgbin";
constexpr const char* kxTitleLogoUiFile = "data/ui/title/LANG/title_txt_logo.tgbin";
constexpr const char* kxTitleTextUiFile = "data/ui/title/LANG/PLAT/title_txt.tgbin";
// The language-selection fonts: Japanese, Korean, the two Chinese and the
// one of every other language.
constexpr int32_t kxLanguageFontCount = 5;
extern const char* const kxLanguageFontFiles[kxLanguageFontCount];
