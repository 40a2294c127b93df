#include "app/scene/kxscenefactory.h"

#include <cstdio>

#include "battle/scene/kxscenebattle.h"
#include "battle/scene/kxscenebattlebegin.h"
#include "battle/scene/kxscenebattleend.h"
#include "battle/scene/kxscenebattlemain.h"
#include "battle/scene/kxscenebattlepause.h"
#include "battle/scene/kxscenebattleroundbegin.h"
#include "battle/scene/kxscenebattleroundend.h"
#include "battle/scene/kxscenebattleroundmain.h"
#include "battle/scene/kxscenelist.h"
#include "battle/scene/kxscenebattleroot.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/adventure/kxsceneadvdemo.h"
#include "mode/customcard/kxscenecardlist.h"
#include "mode/customize/kxscenecustomize.h"
#include "mode/customize/kxscenecustomizeghost.h"
#include "mode/customize/kxscenecustomizemenu.h"
#include "mode/customize/kxscenecustomizepreview.h"
#include "mode/customize/kxscenecustomizesoundeffect.h"
#include "mode/gallery/charviewer/kxscenegallerycharviewer.h"
#include "mode/playercard/kxscenebrowseplayercard.h"
#include "mode/gallery/dictionary/kxscenegallerydictionary.h"
#include "mode/gallery/imageviewer/kxscenegalleryimageviewer.h"
#include "mode/gallery/shop/kxscenegalleryshop.h"
#include "mode/gallery/kxscenegallery.h"
#include "staffroll/kxscenestaffroll.h"
#include "mode/gallery/soundtest/kxscenegallerysoundtest.h"
#include "mode/gallery/soundtest/kxscenesoundtestbgmplayer.h"
#include "mode/gallery/soundtest/kxscenesoundtestvoiceplayer.h"
#include "battleselect/kxscenebattleendmenu.h"
#include "battleselect/kxscenebattleloading.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxscenebattleselectchar.h"
#include "battleselect/kxscenebattleselectstage.h"
#include "battleselect/kxscenebattlesettingpracticewait.h"
#include "battleselect/kxscenebattlesettingrankmatch.h"
#include "boot/kxsceneautoload.h"
#include "boot/kxsceneautosave.h"
#include "modeselect/kxscenemodeselect.h"
#include "option/kxsceneoption.h"
#include "versusoffline/kxsceneofflinebattlemenu.h"
#include "arcade/kxscenearcade.h"
#include "arcade/kxscenearcadebattlemenu.h"
#include "versusoffline/kxsceneendlessbattle.h"
#include "versusoffline/kxsceneteambattle.h"
#include "versusoffline/kxscenetournamentbattle.h"
#include "boot/kxsceneautosavecaution.h"
#include "boot/kxscenedemoplaybonus.h"
#include "boot/kxsceneopeningmovie.h"
#include "app/scene/kxscenetitle.h"
#include "boot/kxscenenetbattleend.h"
#include "boot/kxscenenetbattleendsettle.h"
#include "boot/kxscenenetbattlemenu.h"
#include "boot/kxscenenetbattlepreprocess.h"
#include "boot/kxscenenetdisconnecttopeer.h"
#include "boot/kxscenenetmatchingleave.h"
#include "boot/kxscenenetrecordsync.h"
#include "boot/kxscenenettopracticewait.h"
#include "boot/kxscenenetshutdown.h"
#include "boot/kxscenenetstartup.h"
#include "network/scene/kxscenenetwork.h"
#include "boot/kxscenesystemdialogdisconnect.h"
#include "boot/kxscenebootlogo.h"
#include "boot/kxscenebootlogodemo.h"
#include "app/scene/kxscenebootroot.h"
#include "app/scene/kxscenebootrootdemo.h"
#include "boot/kxscenecanusenetworkcheck.h"
#include "app/scene/kxscenegameroot.h"
#include "boot/kxscenenetonlinecheck.h"
#include "boot/kxsceneplaceholder.h"
#include "boot/kxscenesystemdialogsignout.h"
#include "system/ui/cmn/kxuiitemreward.h"
#include "mode/mainmode/kxscenemissionlist.h"
#include "mode/mainmode/kxuimissionreward.h"
#include "mode/mainmode/kxscenemainmode.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/story/kxscenestorydemo.h"
#include "mode/story/kxscenestorygrandopening.h"
#include "mode/story/kxscenestorymission.h"
#include "mode/story/kxscenestorymissionresult.h"
#include "mode/story/kxscenestoryprologue.h"
#include "mode/story/kxscenestoryselectscenario.h"
#include "system/ui/cmn/kxuipointreward.h"

namespace {

// One row per scene id. Scenes of subsystems that are not built yet use the
// stand-in scene under their own class name; each subsystem replaces the
// factory of its rows with its class.
constexpr kxSceneFactoryEntry kSceneTable[] = {
    {2, &CreateScene<kxSceneAutoSave>, "kxSceneAutoSave"},
    {3, &CreateScene<kxSceneAutoLoad>, "kxSceneAutoLoad"},
    {4, &CreateScene<kxSceneArcade>, "kxSceneArcade"},
    {5, &CreateScene<kxSceneArcadeBattle>, "kxSceneArcadeBattle"},
    {6, &CreateScene<kxSceneArcadeResult>, "kxSceneArcadeResult"},
    {7, &CreateScene<kxSceneAutoSaveCaution>, "kxSceneAutoSaveCaution"},
    {8, &CreateScene<kxSceneBattle>, "kxSceneBattle"},
    {9, &CreateScene<kxSceneBattleBegin>, "kxSceneBattleBegin"},
    {10, &CreateScene<kxSceneBattleEnd>, "kxSceneBattleEnd"},
    {11, &CreateScene<kxSceneBattleEndMenu>, "kxSceneBattleEndMenu"},
    {12, &CreateScene<kxSceneBattleLoadRetry>, "kxSceneBattleLoadRetry"},
    {13, &CreateScene<kxSceneBattleLoading>, "kxSceneBattleLoading"},
    {14, &CreateScene<kxSceneBattleMain>, "kxSceneBattleMain"},
    {15, &CreateScene<kxSceneBattlePause>, "kxSceneBattlePause"},
    {16, &CreateScene<kxSceneBattleRoot>, "kxSceneBattleRoot"},
    {17, &CreateScene<kxSceneBattleRoundBegin>, "kxSceneBattleRoundBegin"},
    {18, &CreateScene<kxSceneBattleRoundEnd>, "kxSceneBattleRoundEnd"},
    {19, &CreateScene<kxSceneBattleRoundMain>, "kxSceneBattleRoundMain"},
    {20, &CreateScene<kxSceneBattleSelect>, "kxSceneBattleSelect"},
    {21, &CreateScene<kxSceneBattleSelectChar>, "kxSceneBattleSelectChar"},
    {22, &CreateScene<kxSceneBattleSelectStage>, "kxSceneBattleSelectStage"},
    {23, &CreateScene<kxSceneBattleSettingRankMatch>, "kxSceneBattleSettingRankMatch"},
    {24, &CreateScene<kxSceneBattleSettingPracticeWait>, "kxSceneBattleSettingPracticeWait"},
    {25, &CreateScene<kxSceneBootLogo>, "kxSceneBootLogo"},
    {26, &CreateScene<kxSceneBootLogoDemo>, "kxSceneBootLogoDemo"},
    {27, &CreateScene<kxSceneBootRoot>, "kxSceneBootRoot"},
    {28, &CreateScene<kxSceneBootRootDemo>, "kxSceneBootRootDemo"},
    {29, &CreateScene<kxSceneBrowsePlayerCard>, "kxSceneBrowsePlayerCard"},
    {30, &CreateScene<kxSceneCardList>, "kxSceneCardList"},
    {31, &CreateScene<kxSceneCommandList>, "kxSceneCommandList"},
    {32, &CreateScene<kxSceneCustomize>, "kxSceneCustomize"},
    {33, &CreateScene<kxSceneCustomizeGhost>, "kxSceneCustomizeGhost"},
    {34, &CreateScene<kxSceneCustomizeMenu>, "kxSceneCustomizeMenu"},
    {35, &CreateScene<kxSceneCustomizePreview>, "kxSceneCustomizePreview"},
    {36, &CreateScene<kxSceneCustomizeSoundEffect>, "kxSceneCustomizeSoundEffect"},
    {37, &CreateScene<kxSceneDemoPlayBonus>, "kxSceneDemoPlayBonus"},
    {39, &CreateScene<kxSceneGallery>, "kxSceneGallery"},
    {40, &CreateScene<kxSceneGalleryCharViewer>, "kxSceneGalleryCharViewer"},
    {41, &CreateScene<kxSceneGalleryDictionary>, "kxSceneGalleryDictionary"},
    {42, &CreateScene<kxSceneGalleryImageViewer>, "kxSceneGalleryImageViewer"},
    {43, &CreateScene<kxSceneGalleryShop>, "kxSceneGalleryShop"},
    {44, &CreateScene<kxSceneGallerySoundTest>, "kxSceneGallerySoundTest"},
    {45, &CreateScene<kxSceneGameRoot>, "kxSceneGameRoot"},
    {46, &CreateScene<kxSceneItemReward>, "kxSceneItemReward"},
    {47, &CreateScene<kxSceneMissionList>, "kxSceneMissionList"},
    {48, &CreateScene<kxSceneMissionReward>, "kxSceneMissionReward"},
    {49, &CreateScene<kxSceneModeSelect>, "kxSceneModeSelect"},
    {50, &CreateScene<kxSceneNetBattleEnd>, "kxSceneNetBattleEnd"},
    {51, &CreateScene<kxSceneNetBattleEndSettle>, "kxSceneNetBattleEndSettle"},
    {52, &CreateScene<kxSceneNetBattleMenu>, "kxSceneNetBattleMenu"},
    {53, &CreateScene<kxSceneNetBattlePreProcess>, "kxSceneNetBattlePreProcess"},
    {54, &CreateScene<kxSceneNetDisconnectToPeer>, "kxSceneNetDisconnectToPeer"},
    {55, &CreateScene<kxSceneNetMatchingLeave>, "kxSceneNetMatchingLeave"},
    {56, &CreateScene<kxSceneNetOnlineCheck>, "kxSceneNetOnlineCheck"},
    {57, &CreateScene<kxSceneNetRecordSync>, "kxSceneNetRecordSync"},
    {58, &CreateScene<kxSceneNetShutdown>, "kxSceneNetShutdown"},
    {59, &CreateScene<kxSceneNetStartup>, "kxSceneNetStartup"},
    {60, &CreateScene<kxSceneNetToPracticeWait>, "kxSceneNetToPracticeWait"},
    {61, &CreateScene<kxSceneNetwork>, "kxSceneNetwork"},
    {62, &CreateScene<kxSceneCanUseNetworkCheck>, "kxSceneCanUseNetworkCheck"},
    {63, &CreateScene<kxSceneOpeningMovie>, "kxSceneOpeningMovie"},
    {64, &CreateScene<kxSceneOption>, "kxSceneOption"},
    {65, &CreateScene<kxSceneOptionMenu>, "kxSceneOptionMenu"},
    {66, &CreateScene<kxSceneOptionMenuBattle>, "kxSceneOptionMenuBattle"},
    {67, &CreateScene<kxSceneOptionMenuNotBattle>, "kxSceneOptionMenuNotBattle"},
    {68, &CreateScene<kxSceneOptionMenuTitle>, "kxSceneOptionMenuTitle"},
    {69, &CreateScene<kxSceneOptionSettingBattle>, "kxSceneOptionSettingBattle"},
    {70, &CreateScene<kxSceneOptionSettingDisplay>, "kxSceneOptionSettingDisplay"},
    {71, &CreateScene<kxSceneOptionSettingGraphics>, "kxSceneOptionSettingGraphics"},
    {72, &CreateScene<kxSceneOptionSettingKeyConfig>, "kxSceneOptionSettingKeyConfig"},
    {73, &CreateScene<kxSceneOptionSettingKeyConfig>, "kxSceneOptionSettingKeyConfig"},
    {74, &CreateScene<kxSceneOptionSettingPractice>, "kxSceneOptionSettingPractice"},
    {75, &CreateScene<kxSceneOptionSettingSound>, "kxSceneOptionSettingSound"},
    {76, &CreateScene<kxScenePauseNotBattle>, "kxScenePauseNotBattle"},
    {77, &CreateScene<kxScenePointReward>, "kxScenePointReward"},
    {78, &CreateScene<kxSceneSecretMissionList>, "kxSceneSecretMissionList"},
    {79, &CreateScene<kxSceneSoundTestBgmPlayer>, "kxSceneSoundTestBgmPlayer"},
    {80, &CreateScene<kxSceneSoundTestVoicePlayer>, "kxSceneSoundTestVoicePlayer"},
    {81, &CreateScene<kxSceneStaffRoll>, "kxSceneStaffRoll"},
    {82, &CreateScene<kxSceneMainModeRoot>, "kxSceneMainModeRoot"},
    {83, &CreateScene<kxSceneStoryDemo>, "kxSceneStoryDemo"},
    {84, &CreateScene<kxSceneStoryGrandOpening>, "kxSceneStoryGrandOpening"},
    {85, &CreateScene<kxSceneStoryMission>, "kxSceneStoryMission"},
    {86, &CreateScene<kxSceneStoryMissionResult>, "kxSceneStoryMissionResult"},
    {87, &CreateScene<kxSceneStoryPrologue>, "kxSceneStoryPrologue"},
    {88, &CreateScene<kxSceneStorySecretMission>, "kxSceneStorySecretMission"},
    {89, &CreateScene<kxSceneMainMode>, "kxSceneMainMode"},
    {90, &CreateScene<kxSceneStorySelectScenario>, "kxSceneStorySelectScenario"},
    {91, &CreateScene<kxSceneAdvDemoRoot>, "kxSceneAdvDemoRoot"},
    {92, &CreateScene<kxSceneAdvPrepareDemo>, "kxSceneAdvPrepareDemo"},
    {93, &CreateScene<kxSceneAdvLoadingDemo>, "kxSceneAdvLoadingDemo"},
    {94, &CreateScene<kxSceneDemo>, "kxSceneDemo"},
    {95, &CreateScene<kxSceneSystemDialogDisconnect>, "kxSceneSystemDialogDisconnect"},
    {96, &CreateScene<kxSceneSystemDialogSignout>, "kxSceneSystemDialogSignout"},
    {97, &CreateScene<kxSceneTitle>, "kxSceneTitle"},
    {98, &CreateScene<kxSceneOfflineBattleMenu>, "kxSceneOfflineBattleMenu"},
    {99, &CreateScene<kxSceneTeamBattle>, "kxSceneTeamBattle"},
    {100, &CreateScene<kxSceneTeamBattleSetup>, "kxSceneTeamBattleSetup"},
    {101, &CreateScene<kxSceneTeamBattleLoad>, "kxSceneTeamBattleLoad"},
    {102, &CreateScene<kxSceneTeamBattleResult>, "kxSceneTeamBattleResult"},
    {103, &CreateScene<kxSceneEndlessBattle>, "kxSceneEndlessBattle"},
    {104, &CreateScene<kxSceneEndlessBattleSetup>, "kxSceneEndlessBattleSetup"},
    {105, &CreateScene<kxSceneEndlessBattleResult>, "kxSceneEndlessBattleResult"},
    {106, &CreateScene<kxSceneTournamentBattle>, "kxSceneTournamentBattle"},
    {107, &CreateScene<kxSceneTournamentBattleTable>, "kxSceneTournamentBattleTable"},
    {108, &CreateScene<kxSceneArcadeBattleMenu>, "kxSceneArcadeBattleMenu"},
    {109, &CreateScene<kxSceneTermList>, "kxSceneTermList"},
};
constexpr int32_t kSceneTableSize = static_cast<int32_t>(sizeof kSceneTable / sizeof kSceneTable[0]);
static_assert(kSceneTableSize == 107);

constexpr const char* kBattleSequenceName = "BattleSequenceSettings";
constexpr const char* kTitle2FlagName = "title2Flag";

}  // namespace

kxScene* CreateSceneRoot(const char* className, int32_t /*sceneId*/) {
  SceneRoot* scene = ZOKX_NEW SceneRoot();
  if (scene == nullptr) return nullptr;
  scene->SetName(className);
  return scene;
}

void SceneRoot::Begin(const char* /*previousName*/) {
  state = 0;
  BeginBase();
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects) {
    shared->Set(GetOwnerRecord(), kBattleSequenceName, &battleSequence);
    shared->Set(GetOwnerRecord(), kTitle2FlagName, &title2Flag);
  }
  battleSequence = BattleSequenceSettings{};
}

void SceneRoot::Update() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  if (state == 0) {
    state = 1;
    scenes->SceneChange(kGameRootSceneId);
  } else if (state == 1) {
    // After a start-up that cannot succeed the game is quitting: do not
    // start the game root again.
    if (kxGameRootSequence::HasStartupFailed()) return;
    // The scene manager never puts a scene in place of one with the same id,
    // so the root starts afresh in place: it ends, begins again with cleared
    // settings, and its next update starts the game root again.
    End();
    Begin(GetPreviousName());
  }
}

void SceneRoot::End() {
  state = 0;
  if (kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects)
    shared->Remove(GetOwnerRecord(), kBattleSequenceName);
  EndBase();
}

void RegisterScenes() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  for (int32_t i = 0; i < kSceneTableSize; ++i) {
    kxSceneRegistration record;
    record.factory = kSceneTable[i].factory;
    std::snprintf(record.className, sizeof record.className, "%s", kSceneTable[i].className);
    scenes->RegisterScene(kSceneTable[i].id, record);
  }
}

int32_t GetSceneTableSize() { return kSceneTableSize; }

const kxSceneFactoryEntry* GetSceneTableEntry(int32_t index) {
  if (index < 0 || index >= kSceneTableSize) return nullptr;
  return &kSceneTable[index];
}
