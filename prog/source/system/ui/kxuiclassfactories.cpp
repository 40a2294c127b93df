#include "system/ui/kxuiclassfactories.h"

#include "network/kxnetworkwrapper.h"
#include "system/ui/kxagreementtable.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"

const char* const kxLanguageFontFiles[kxLanguageFontCount] = {
    "data/ui/font/lang_select/_SPEC/tglang_jpn.fnt.tgbin", "data/ui/font/lang_select/_SPEC/tglang_kor.fnt.tgbin",
    "data/ui/font/lang_select/_SPEC/tglang_cht.fnt.tgbin", "data/ui/font/lang_select/_SPEC/tglang_chs.fnt.tgbin",
    "data/ui/font/lang_select/_SPEC/tglang_oth.fnt.tgbin"};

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

// The rankings screen: the online menu's layouts and texts, the online
// common parts and the rankings' own layouts and texts.
int32_t AddOnlineRankingFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* file :
       {"data/ui/online/PLAT/online.tgbin", "data/ui/online/LANG/online_txt.tgbin", "data/ui/online/online_cmn.tgbin",
        "data/ui/online/online_ranking.tgbin", "data/ui/online/LANG/online_ranking_txt.tgbin"})
    list->AddFile(file);
  return 1;
}

// The online-mission screen: its layouts and texts and the common parts its
// cards carry.
int32_t AddOnlineMissionFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/online/online_mission.tgbin", "data/ui/online/LANG/online_mission_txt.tgbin",
                           "data/ui/cmn/cmn.tgbin", "data/ui/cmn/LANG/cmn_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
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

// The sound test's menu: the gallery layouts and texts; its players add
// the notes' file.
int32_t AddSoundTestMenuFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/ui/gallery/gallery.tgbin");
  list->AddFile("data/ui/gallery/LANG/gallery_txt.tgbin");
  return 1;
}
// The gallery's top menu: its layouts, texts and the mascot's notes.
int32_t AddGalleryMenuFiles(kxFileLoadListForUi* list) {
  if (AddSoundTestMenuFiles(list) == 0) return 0;
  list->AddFile("data/ui/gallery/gallery_gion.tgbin");
  return 1;
}
int32_t AddSoundTestPlayerFiles(kxFileLoadListForUi* list) {
  if (AddSoundTestMenuFiles(list) == 0) return 0;
  list->AddFile("data/ui/gallery/gallery_gion.tgbin");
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

// The character select's files come from its screen class, which the
// game's start-up hands in.
kxUiClassFactory::AddFilesFunction g_battleSelectCharFiles = nullptr;
int32_t AddBattleSelectCharFiles(kxFileLoadListForUi* list) {
  return g_battleSelectCharFiles != nullptr ? g_battleSelectCharFiles(list) : AddNoFiles(list);
}

// The main-mode board's files come from its screen class, which the
// game's start-up hands in.
kxUiClassFactory::AddFilesFunction g_mainModeFiles = nullptr;
int32_t AddMainModeFiles(kxFileLoadListForUi* list) {
  return g_mainModeFiles != nullptr ? g_mainModeFiles(list) : AddNoFiles(list);
}

// The scenario select's fighter pictures come from its screen class, which
// the game's start-up hands in.
kxUiClassFactory::AddFilesFunction g_storySelectScenarioFiles = nullptr;
int32_t AddStorySelectScenarioFiles(kxFileLoadListForUi* list) {
  return g_storySelectScenarioFiles != nullptr ? g_storySelectScenarioFiles(list) : AddNoFiles(list);
}

// The story demo's and the story prologue's files come from their screen
// classes, which the game's start-up hands in.
kxUiClassFactory::AddFilesFunction g_storyDemoFiles = nullptr;
int32_t AddStoryDemoFiles(kxFileLoadListForUi* list) {
  return g_storyDemoFiles != nullptr ? g_storyDemoFiles(list) : AddNoFiles(list);
}
// The story mission screen preloads the support window's files; the
// support window lists them for its own load. Both come from the screen
// classes, which the game's start-up hands in.
kxUiClassFactory::AddFilesFunction g_storyMissionFiles = nullptr;
int32_t AddStoryMissionFiles(kxFileLoadListForUi* list) {
  return g_storyMissionFiles != nullptr ? g_storyMissionFiles(list) : AddNoFiles(list);
}
kxUiClassFactory::AddFilesFunction g_storySupportWindowFiles = nullptr;
int32_t AddStorySupportWindowFiles(kxFileLoadListForUi* list) {
  return g_storySupportWindowFiles != nullptr ? g_storySupportWindowFiles(list) : AddNoFiles(list);
}
kxUiClassFactory::AddFilesFunction g_storyPrologueFiles = nullptr;
int32_t AddStoryPrologueFiles(kxFileLoadListForUi* list) {
  return g_storyPrologueFiles != nullptr ? g_storyPrologueFiles(list) : AddNoFiles(list);
}

// The tournament bracket's files come from its screen class (which adds
// the entrants' own icon files); without it, the fixed layouts and texts.
kxUiClassFactory::AddFilesFunction g_tournamentBattleTableFiles = nullptr;
int32_t AddTournamentBattleTableFiles(kxFileLoadListForUi* list) {
  if (g_tournamentBattleTableFiles != nullptr) return g_tournamentBattleTableFiles(list);
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/versus/offline.tgbin", "data/ui/versus/LANG/offline_txt.tgbin",
                           "data/ui/versus/tournament/offline_tournament.tgbin",
                           "data/ui/versus/tournament/LANG/offline_tournament_txt.tgbin",
                           "data/ui/versus/tournament/tournament_icon.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

// The player setting window: the preview colours of its colour rows.
int32_t AddPlayerSettingWindowFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/param/battle/PlayerColorParam.bin.tgbin");
  return 1;
}

// The title screen's layouts and the language-selection fonts.
int32_t AddTitleFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* file : {kxTitleUiFile, kxTitleBgCharUiFile, kxTitleLogoUiFile, kxTitleTextUiFile})
    list->AddFile(file);
  for (const char* font : kxLanguageFontFiles) list->AddFile(font);
  return 1;
}

// A document in every language; the data-analysis consent adds each
// language's selection font after its document.
int32_t AddAgreementFiles(kxFileLoadListForUi* list, int32_t document) {
  if (list == nullptr) return 0;
  for (int32_t i = 0; i < kxAgreementLanguageCount; ++i) {
    const int32_t language = GetAgreementLanguageTable()[i].language;
    char path[256];
    if (FormatAgreementFile(document, language, path, sizeof path)) list->AddFile(path);
    if (document != kxAgreementData) continue;
    const int32_t font = language == 0 ? 0 : language == 9 ? 1 : language == 10 ? 2 : language == 11 ? 3 : 4;
    list->AddFile(kxLanguageFontFiles[font]);
  }
  return 1;
}
int32_t AddEulaFiles(kxFileLoadListForUi* list) { return AddAgreementFiles(list, kxAgreementEula); }
int32_t AddPrivacyFiles(kxFileLoadListForUi* list) { return AddAgreementFiles(list, kxAgreementPrivacy); }
int32_t AddDataAnalysisFiles(kxFileLoadListForUi* list) { return AddAgreementFiles(list, kxAgreementData); }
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

// The arcade battle menu's background: the offline texts and the arcade
// layout and texts.
int32_t AddArcadeBattleBgFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/versus/LANG/offline_txt.tgbin", "data/ui/arcade/arcade.tgbin", "data/ui/arcade/LANG/arcade_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

// The arcade battle menu: the arcade layout and texts, the player card's
// files and the offline layout that carries the card.
int32_t AddArcadeBattleMenuFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/arcade/arcade.tgbin", "data/ui/arcade/LANG/arcade_txt.tgbin",
                           "data/ui/playerCard/playercard.tgbin", "data/ui/playerCard/LANG/playercard_txt.tgbin",
                           "data/ui/versus/offline.tgbin", "data/ui/versus/LANG/offline_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

// The arcade record screen's layouts and texts.
int32_t AddArcadeResultFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/duel/result/result_arcade.tgbin", "data/ui/duel/result/result_arcade02.tgbin",
                           "data/ui/duel/result/LANG/result_arcade_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

// The endless and team battles' result screens: the result layouts and
// texts.
int32_t AddEndlessBattleResultFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path : {"data/ui/duel/result/result.tgbin", "data/ui/duel/result/LANG/result_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

// The mode select: its layouts and texts, the arcade icon's and the
// online-mission banners.
// The story frame: its title texts and the common menu's frame parts.
int32_t AddGuideFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/ui/guide/guide.tgbin");
  return 1;
}

int32_t AddStoryFrameFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("data/ui/story/LANG/story_txt.tgbin");
  list->AddFile("data/ui/cmn/cmn_menu.tgbin");
  return 1;
}

int32_t AddModeSelectFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/msel/msel.tgbin", "data/ui/msel/LANG/msel_txt.tgbin", "data/ui/arcade_icon/arcade_icon.tgbin",
        "data/ui/arcade_icon/LANG/arcade_icon_txt.tgbin", "data/ui/online/LANG/online_mission_banner.tgbin"})
    list->AddFile(path);
  return 1;
}

// The title option menu: the common files and the option layouts.
int32_t AddOptionMenuTitleFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/cmn/cmn.tgbin", "data/ui/option/option.tgbin", "data/ui/option/LANG/WIN64/option_txt.tgbin",
        "data/ui/option/WIN64/option.tgbin", "data/ui/cmn/WIN64/cmn_menu.tgbin"})
    list->AddFile(path);
  return 1;
}

// The card shop's layouts, texts, medal pictures and the colour table.
int32_t AddCardListFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/cmn/cmn.tgbin", "data/ui/customize/customize.tgbin", "data/ui/customize/LANG/customize_txt.tgbin",
        "data/ui/cmn/PLAT/cmn_button00.tgbin", "data/ui/customize/img_medal/medal_img_gion.tgbin",
        "data/ui/customize/img_medal/medal_img_word.tgbin", "data/param/battle/PlayerColorParam.bin.tgbin"})
    list->AddFile(path);
  return 1;
}

// The gallery shop screen: the support layout and its texts.
int32_t AddGalleryShopFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/support_menu/support_menu.tgbin", "data/ui/support_menu/LANG/support_menu_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return 1;
}

// The player card screen's files (the screen lives above the factories).
kxUiClassFactory::AddFilesFunction g_playerCardManagerFiles = nullptr;
int32_t AddPlayerCardManagerFiles(kxFileLoadListForUi* list) {
  return g_playerCardManagerFiles != nullptr ? g_playerCardManagerFiles(list) : AddNoFiles(list);
}

// The player card's own files (the card lives above the factories).
kxUiClassFactory::AddFilesFunction g_playerCardFiles = nullptr;

// The online menus' match select: the online menu files, then the player
// card's, which the lobby's and the session list's cards are drawn from.
int32_t AddSelectMatchFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/online/online_cmn.tgbin", "data/ui/online/PLAT/online.tgbin", "data/ui/online/LANG/online_txt.tgbin",
        "data/ui/online/online_mission.tgbin", "data/ui/online/LANG/online_mission_txt.tgbin"})
    if (list->Contains(path) == 0) list->AddFile(path);
  return g_playerCardFiles != nullptr ? g_playerCardFiles(list) : 1;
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
    {"kxUiAgreementData", &AddDataAnalysisFiles},
    {"kxUiAgreementEula", &AddEulaFiles},
    {"kxUiAgreementPp", &AddPrivacyFiles},
    {"kxUiArcadeBattleBg", &AddArcadeBattleBgFiles},
    {"kxUiArcadeBattleMenu", &AddArcadeBattleMenuFiles},
    {"kxUiArcadeResult", &AddArcadeResultFiles},
    {"kxUiBattleSelectChar", &AddBattleSelectCharFiles},
    {"kxUiBattleSelectStage", &AddBattleSelectStageFiles},
    {"kxUiPlayerSettingWindow", &AddPlayerSettingWindowFiles},
    {"kxUiGallery", &AddGalleryMenuFiles},
    {"kxUiGalleryCharViewer", &AddSoundTestMenuFiles},
    {"kxUiGalleryImageViewer", &AddSoundTestMenuFiles},
    {"kxUiGalleryShop", &AddGalleryShopFiles},
    {"kxUiGallerySoundTest", &AddSoundTestMenuFiles},
    {"kxUiSoundTestBgmPlayer", &AddSoundTestPlayerFiles},
    {"kxUiSoundTestSelectChar", &AddSoundTestPlayerFiles},
    {"kxUiSoundTestVoicePlayer", &AddSoundTestPlayerFiles},
    {"kxUiGuide", &AddGuideFiles},
    {"kxUiMainMode", &AddMainModeFiles},
    {"kxUiModeSelect", &AddModeSelectFiles},
    {"kxUiOptionMenuTitle", &AddOptionMenuTitleFiles},
    {"kxUiOptionSettingKeyConfig", &AddNoFiles},
    {"kxPlayerCardManager", &AddPlayerCardManagerFiles},
    {"kxUiStoryDemo", &AddStoryDemoFiles},
    {"kxUiStoryFrame", &AddStoryFrameFiles},
    {"kxUiStoryMission", &AddStoryMissionFiles},
    {"kxUiStoryPrologue", &AddStoryPrologueFiles},
    {"kxUiStorySelectScenario", &AddStorySelectScenarioFiles},
    {"kxUiStorySupportWindowWithGuide", &AddStorySupportWindowFiles},
    {"kxUiEndlessBattleResult", &AddEndlessBattleResultFiles},
    {"kxUiOfflineBattleBg", &AddOfflineBattleBgFiles},
    {"kxUiOfflineBattleMenu", &AddOfflineBattleMenuFiles},
    {"kxUiTeamBattleResult", &AddEndlessBattleResultFiles},
    {"kxUiTournamentBattleTable", &AddTournamentBattleTableFiles},
    {"VSOnline::kxUiAwait", &AddNoFiles},
    {"VSOnline::kxUiRanking", &AddOnlineRankingFiles},
    {"VSOnline::kxUiSearchCondition", &AddNoFiles},
    {"VSOnline::kxUiSelectMatch", &AddSelectMatchFiles},
    {"VSOnline::kxUiSelectSession", &AddNoFiles},
    {"VSOnline::kxUiOnlineMission", &AddOnlineMissionFiles},
    {"kxUiCardList", &AddCardListFiles},
    {"kxUiTitle", &AddTitleFiles},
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

void kxSetBattleSelectCharFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) { g_battleSelectCharFiles = addFiles; }

void kxSetPlayerCardManagerFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) {
  g_playerCardManagerFiles = addFiles;
}

void kxSetPlayerCardFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) { g_playerCardFiles = addFiles; }

void kxSetMainModeFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) { g_mainModeFiles = addFiles; }

void kxSetStorySelectScenarioFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) {
  g_storySelectScenarioFiles = addFiles;
}

void kxSetStoryDemoFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) { g_storyDemoFiles = addFiles; }

void kxSetStoryPrologueFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) { g_storyPrologueFiles = addFiles; }

void kxSetStoryMissionFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) { g_storyMissionFiles = addFiles; }

void kxSetStorySupportWindowFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) {
  g_storySupportWindowFiles = addFiles;
}

void kxSetTournamentBattleTableFiles(int32_t (*addFiles)(kxFileLoadListForUi* list)) {
  g_tournamentBattleTableFiles = addFiles;
}

int32_t kxGetUiClassFactoryCount() { return kClassCount; }

const char* kxGetUiClassFactoryName(int32_t index) {
  return index >= 0 && index < kClassCount ? kClasses[index].name : nullptr;
}
