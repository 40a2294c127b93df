#include "system/ui/kxuiclassfactories.h"

#include "network/kxnetworkwrapper.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"

namespace {

// The file-adding function of a class whose screen adds no file yet.
int32_t AddNoFiles(kxFileLoadListForUi* list) { return list != nullptr ? 1 : 0; }

// The battle result window: its layouts, the gallery's, and online the
// battle select's common texts.
int32_t AddBattleResultFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/ui/duel/result/result.tgbin");
  list->AddFile("data/ui/duel/result/LANG/result_txt.tgbin");
  list->AddFile("data/ui/gallery/gallery.tgbin");
  if (kxNetworkWrapper::IsOnlineDuel()) list->AddFile("data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin");
  return 1;
}

// The result's record page.
int32_t AddBattleResultDetailFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFileToHeap("data/ui/duel/result/result.tgbin", 0);
  list->AddFileToHeap("data/ui/duel/result/LANG/result_txt.tgbin", 0);
  list->AddFileToHeap("data/ui/duel/LANG/btl_cmn_txt.tgbin", 0);
  return 1;
}

// The pause menu's command lists and their help window: the battle's
// common layouts.
int32_t AddCommandListFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/ui/duel/LANG/btl_cmn_txt.tgbin");
  list->AddFile("data/ui/duel/btl_cmn.tgbin");
  return 1;
}

// The glossary: the common layouts and the terms' pictures.
int32_t AddTermListFiles(kxFileLoadListForUi* list) {
  if (AddCommandListFiles(list) == 0) return 0;
  list->AddFile("data/ui/duel/term_img/LANG/option_term_img01.tgbin");
  list->AddFile("data/ui/duel/term_img/PLAT/option_term_img02.tgbin");
  return 1;
}

// The stage select: its layout, texts and stage tutorial pictures, and
// online the online screens' common layout. The per-stage previews are
// fetched by the screen while it is open.
int32_t AddBattleSelectStageFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/btlsel/ssel/ssel.tgbin", "data/ui/btlsel/ssel/LANG/ssel_txt.tgbin",
                           "data/ui/btlsel/ssel/LANG/stg_tutorial.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  if (kxNetworkWrapper::IsOnlineDuel()) list->AddFile("data/ui/online/online_cmn.tgbin");
  return 1;
}

// The offline versus background: its layout and texts.
int32_t AddOfflineBattleBgFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/ui/versus/offline.tgbin");
  list->AddFile("data/ui/versus/LANG/offline_txt.tgbin");
  return 1;
}

// The offline battle menu: the background's files and the player card's.
int32_t AddOfflineBattleMenuFiles(kxFileLoadListForUi* list) {
  if (AddOfflineBattleBgFiles(list) == 0) return 0;
  list->AddFile("data/ui/playerCard/playercard.tgbin");
  list->AddFile("data/ui/playerCard/LANG/playercard_txt.tgbin");
  return 1;
}

struct ClassRow {
  const char* name;
  kxUiClassFactory::AddFilesFunction addFiles;
};

constexpr ClassRow kClasses[] = {
    {"kxUiBattleResult", &AddBattleResultFiles},
    {"kxUiBattleResultDetail", &AddBattleResultDetailFiles},
    {"kxUiBasicCommandList", &AddCommandListFiles},
    {"kxUiCommandHelpWindow", &AddCommandListFiles},
    {"kxUiCommandList", &AddCommandListFiles},
    {"kxUiTermList", &AddTermListFiles},
    {"kxUiTernHelpWindow", &AddNoFiles},
    {"kxUiAgreementData", &AddNoFiles},
    {"kxUiAgreementEula", &AddNoFiles},
    {"kxUiAgreementPp", &AddNoFiles},
    {"kxUiArcadeBattleBg", &AddNoFiles},
    {"kxUiArcadeBattleMenu", &AddNoFiles},
    {"kxUiArcadeResult", &AddNoFiles},
    {"kxUiBattleSelectChar", &AddNoFiles},
    {"kxUiBattleSelectStage", &AddBattleSelectStageFiles},
    {"kxUiPlayerSettingWindow", &AddNoFiles},
    {"kxUiGallery", &AddNoFiles},
    {"kxUiGalleryCharViewer", &AddNoFiles},
    {"kxUiGalleryImageViewer", &AddNoFiles},
    {"kxUiGalleryShop", &AddNoFiles},
    {"kxUiGallerySoundTest", &AddNoFiles},
    {"kxUiSoundTestBgmPlayer", &AddNoFiles},
    {"kxUiSoundTestSelectChar", &AddNoFiles},
    {"kxUiSoundTestVoicePlayer", &AddNoFiles},
    {"kxUiGuide", &AddNoFiles},
    {"kxUiMainMode", &AddNoFiles},
    {"kxUiModeSelect", &AddNoFiles},
    {"kxUiOptionMenuTitle", &AddNoFiles},
    {"kxUiOptionSettingKeyConfig", &AddNoFiles},
    {"kxPlayerCardManager", &AddNoFiles},
    {"kxUiStoryDemo", &AddNoFiles},
    {"kxUiStoryFrame", &AddNoFiles},
    {"kxUiStoryMission", &AddNoFiles},
    {"kxUiStoryPrologue", &AddNoFiles},
    {"kxUiStorySelectScenario", &AddNoFiles},
    {"kxUiStorySupportWindowWithGuide", &AddNoFiles},
    {"kxUiEndlessBattleResult", &AddNoFiles},
    {"kxUiOfflineBattleBg", &AddOfflineBattleBgFiles},
    {"kxUiOfflineBattleMenu", &AddOfflineBattleMenuFiles},
    {"kxUiTeamBattleResult", &AddNoFiles},
    {"kxUiTournamentBattleTable", &AddNoFiles},
    {"VSOnline::kxUiAwait", &AddNoFiles},
    {"VSOnline::kxUiRanking", &AddNoFiles},
    {"VSOnline::kxUiSearchCondition", &AddNoFiles},
    {"VSOnline::kxUiSelectMatch", &AddNoFiles},
    {"VSOnline::kxUiSelectSession", &AddNoFiles},
    {"VSOnline::kxUiOnlineMission", &AddNoFiles},
    {"kxUiCardList", &AddNoFiles},
    {"kxUiTitle", &AddNoFiles},
};
constexpr int32_t kClassCount = static_cast<int32_t>(sizeof kClasses / sizeof kClasses[0]);
static_assert(kClassCount == 49);

}  // namespace

void kxRegisterUiClassFactories() {
  // The nodes live for the whole process, like static registrations; made
  // on first use so that the game library's linking cannot drop them.
  alignas(kxUiClassFactory) static unsigned char storage[kClassCount][sizeof(kxUiClassFactory)];
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (int32_t i = 0; i < kClassCount; ++i) new (storage[i]) kxUiClassFactory(kClasses[i].name, kClasses[i].addFiles);
}

int32_t kxGetUiClassFactoryCount() { return kClassCount; }

const char* kxGetUiClassFactoryName(int32_t index) {
  return index >= 0 && index < kClassCount ? kClasses[index].name : nullptr;
}
