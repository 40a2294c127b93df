// The battle chain end to end at 60 frames per second: a versus match of
// three rounds between two stand-in fighters, requested at the battle root,
// loaded, fought (side 1 is knocked out in the first two rounds), ended and
// left through the auto save and the battle end menu, back out of the
// battle root.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/scene/kxscenebattleroot.h"
#include "battle/scene/kxscenebattleroundend.h"
#include "battlecommonbuilder.h"
#include "battleselect/kxscenebattleendmenu.h"
#include "battleselect/kxscenebattleloading.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselectbuilder.h"
#include "cmnmenubuilder.h"
#include "cmnuibuilder.h"
#include "commandlistbuilder.h"
#include "fightertablebuilder.h"
#include "namedrowtablebuilder.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuiclassfactories.h"
#include "charaselectpad.h"
#include "ui/kxuiloader.h"
#include "kxgameobject.h"
#include "memory/zokxmemory.h"
#include "modeselect/kxscenemodeselect.h"
#include "modeselect/kxuimodeselect.h"
#include "modeselectbuilder.h"
#include "letteringcatalogbuilder.h"
#include "customizemenubuilder.h"
#include "savecontentbuilder.h"
#include "kxeventmanager.h"
#include "menupadqueue.h"
#include "kxrandom.h"
#include "kxscenehelperchangeparam.h"
#include "mode/customize/kxscenecustomizemenu.h"
#include "savedata/kxsavecontent.h"
#include "mode/customize/kxuicustomizemenu.h"
#include "mode/gallery/kxuigallery.h"
#include "mode/kxcmnmenumanager.h"
#include "netparambuilder.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetresultparammanager.h"
#include "network/kxnetworkwrapper.h"
#include "optionmenubuilder.h"
#include "practiceoverlaybuilder.h"
#include "option/kxoptionpages.h"
#include "option/kxuioptionsettingpractice.h"
#include "option/kxsceneoption.h"
#include "option/kxuilicensewindow.h"
#include "option/kxuioptionmenu.h"
#include "savedata/kxsaveitem.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "mode/story/kxuistoryframe.h"
#include "mode/mainmode/kxuirewardnoticewindow.h"
#include "ui/kxmessagetext.h"
#include "rewardwindowbuilder.h"
#include "scriptedinputdevices.h"
#include "scene/battleendfixture.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "sound/kxsndstagesemanager.h"
#include "stageselectbuilder.h"
#include "soundtestbuilder.h"
#include "versusmenubuilder.h"
#include "arcade/kxarcademanager.h"
#include "battleselect/kxscenebattleselectchar.h"
#include "battleselect/kxuibattleselectchar.h"
#include "mode/arcade/kxarcadeparam.h"
#include "arcade/kxscenearcadebattlemenu.h"
#include "arcade/kxuiarcadebattlemenu.h"
#include "versusoffline/kxsceneendlessbattle.h"
#include "versusoffline/kxsceneteambattle.h"
#include "versusoffline/kxscenetournamentbattle.h"
#include "versusoffline/kxuitournamentbattletable.h"
#include "battle/ui/kxuiteambattlenextplayer.h"
#include "ui/kxuianm.h"
#include "arcadebuilder.h"
#include "versusoffline/kxsceneofflinebattlemenu.h"
#include "versusoffline/kxuiofflinebattlemenu.h"
#include "cmnmenubuilder.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "sys/kxgameservicehooks.h"
#include "system/message/kxspeakinglinemanager.h"
#include "system/stage/kxstageobjectmanager.h"
#include "battle/stage/gimmick/kxstagegimmickfallobject.h"
#include "battle/stage/gimmick/kxstagegimmickhorse.h"
#include "battle/stage/gimmick/kxstagegimmickbrundekolvars.h"
#include "battle/stage/gimmick/kxstagegimmicklightning.h"
#include "battle/stage/gimmick/kxstagegimmickmud.h"
#include "battle/stage/gimmick/kxstagegimmickfrograin.h"
#include "battle/stage/gimmick/kxstagegimmickpivlargion.h"
#include "battle/stage/gimmick/kxstagegimmickqz.h"
#include "system/stage/kxstageclump.h"
#include "battle/stage/gimmick/kxstagegimmickgelvastrinok.h"
#include "battle/stage/gimmick/kxstagegimmickormavelt.h"
#include "battle/stage/gimmick/kxstagegimmicktirvask.h"
#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"
#include "battle/stage/gimmick/kxstagegimmickzembucar.h"
#include "battle/stage/gimmick/kxstagegimmickzovidad.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattlemorvantoicon.h"
#include "battleselect/kxscenebattleselectstage.h"
#include "battleselect/kxuibattleselectstage.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "gameservice/gameservice.h"
#include "net/net.h"
#include "network/kxnetonlinecheck.h"
#include "boot/kxscenecanusenetworkcheck.h"
#include "boot/kxscenenetonlinecheck.h"
#include "zokxrandom.h"
#include "battleresultparambuilder.h"
#include "chainuiscreengpu.h"
#include "galleryparambuilder.h"
#include "mainmodeboardbuilder.h"
#include "mainmodeparambuilder.h"
#include "messagefilebuilder.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/kxbattleresultparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxscenemainmode.h"
#include "mode/mainmode/kxscenemainmoderoot.h"
#include "mode/mainmode/kxuimainmode.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/tutorial/kxtutorialparam.h"
#include "mode/story/kxscenestorydemo.h"
#include "mode/story/kxscenestorymissionresult.h"
#include "mode/story/kxuistorybattleloading.h"
#include "mode/story/kxuistorydemo.h"
#include "mode/story/kxuistorymission.h"
#include "mode/story/kxuistoryprologue.h"
#include "mode/story/kxuistoryselectscenario.h"
#include "network/kxsavemanager.h"
#include "savedata/kxsaveutil.h"
#include "storydemobuilder.h"
#include "testtempdir.h"
#include "tutoriallayoutbuilder.h"
#include "tutorialparambuilder.h"
#include "uifilebuilder.h"
#include "ui/kxmessagemanager.h"
#include "gamedatafolder.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"

namespace {

using RoundEnd = kxSceneBattleRoundEnd;

std::vector<int32_t> g_entered;
// The scene the battle end took the place of.
std::string g_battleEndReplaced;
void NoteEntered(int32_t id, const char*) {
  g_entered.push_back(id);
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (id == 10 && scenes->GetCurrentSceneId() == 10)
    g_battleEndReplaced = scenes->GetSceneAt(scenes->GetTop())->GetPreviousName();
}
// "btlRecord" as the battle end menu found it.
kxBattleRecord g_recordAtMenu;

// The scenes of other subsystems around the chain: the battle select
// replaces itself by the battle loading; the auto save and the battle end
// menu return at once, the menu leaving return type 0.
class AroundScene : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    switch (GetSceneId()) {
      case 20: scenes->ScenePushNow(13); break;
      case 11:
        if (const kxBattleRecord* record = kxSceneBattleRoot::GetBattleRecord()) g_recordAtMenu = *record;
        SetDuelReturnType(0);
        scenes->ScenePopNow();
        break;
      case 2: scenes->ScenePopNow(); break;
      default: break;
    }
  }
  void End() override { EndBase(); }
};

// The factory's fighters for the chain.
kxCharacterBase* CreateStandIn(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  auto* fighter = kxNew<testsupport::TestFighter>();
  manager->AddCharacter(fighter);
  return fighter;
}

class BattleChain : public battletest::BattleEndChainTest {
 protected:
  void SetUp() override {
    BattleEndChainTest::SetUp();
    // The battle loading makes the sides' fighters itself.
    for (int32_t side = 0; side < 2; ++side) Duel().GetSideSlot(side).RemovePlayer(&fighters_[side]);
    previousCharacters_ = kxGame::Get().owned.characterManager;
    kxGame::Get().owned.characterManager = &characters_;
    kxCharacterFactory::SetOverride(&CreateStandIn);
    // The same files for every case, built once per process.
    static const std::vector<testsupport::GameDataFile> files = [] {
      std::vector<testsupport::GameDataFile> all =
          testsupport::BuildBattleCommonFiles(testsupport::SyntheticSpeakingLines());
      // The battle loading's versus screen and the select flow's layouts.
      for (testsupport::GameDataFile& f : testsupport::BuildCmnMenuFiles()) all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildBattleSelectFiles()) all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildBattleLoadingFiles({testsupport::kSyntheticFighterCode}))
        all.push_back(std::move(f));
      for (testsupport::GameDataFile& f : testsupport::BuildCommonUiFiles()) all.push_back(std::move(f));
      all.push_back(testsupport::BuildCommandListFile(testsupport::kSyntheticFighterCode));
      // The player setting window's colour table.
      for (testsupport::GameDataFile& f : testsupport::BuildModeParamFiles()) all.push_back(std::move(f));
      return all;
    }();
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(load_.Write(f.path, f.bytes));
    kxSceneManager::SetEnterObserver(&NoteEntered);
    // The speaking lines the game's start-up installs: the round intro
    // waits for them to fall silent.
    previousService_ = kxGetGameServiceHooks();
    kxInstallSpeakingLineHooks();
    kxSpeakingLineManager::Create();
    g_entered.clear();
    g_battleEndReplaced.clear();
    g_recordAtMenu = kxBattleRecord{};
    kxBattleResultRecord::SetInstance(&result_);
    // A versus match of three rounds between two players.
    zokxRandomSeed(1234);
    kxDuelParam& param = Duel().GetDuelParam();
    param.SetMode(1);
    param.GetRule().SetRoundCount(3);
    for (int32_t side = 0; side < 2; ++side) {
      param.GetPlayerParam(side)->SetHuman(kFighter, 0, side, 0, 0, 0);
      param.GetPlayerParam(side)->SetSlot(side);
    }
  }
  void TearDown() override {
    ResetChain();
    kxSceneManager::SetEnterObserver(nullptr);
    kxSpeakingLineManager::Destroy();
    kxSetPlayerCaptionHooks(nullptr);
    kxSetGameServiceHooks(&previousService_);
    // The round end pauses the stage sounds; later tests start with them on.
    PauseStageSe(0);
    kxBattleResultRecord::SetInstance(nullptr);
    kxCharacterFactory::SetOverride(nullptr);
    Duel().Clear();
    kxGame::Get().owned.characterManager = previousCharacters_;
    BattleEndChainTest::TearDown();
    kxStageObjectManager::Destroy();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  void RegisterStandIns() override {
    for (int32_t id : {2, 11, 20}) testsupport::RegisterTestScene(id, &CreateScene<AroundScene>, "around");
  }
  testsupport::TestFighter* Fighter(int32_t side) {
    return static_cast<testsupport::TestFighter*>(Duel().GetPlayer(side));
  }
  // What the fighters' own actions would do in a fight: the entrance,
  // side 1 going down in the first two rounds, neutral and down poses at
  // the round end, and the win pose.
  void PlayFighters() {
    kxSceneManager& scenes = Scenes();
    for (int32_t side = 0; side < 2; ++side) {
      testsupport::TestFighter* f = Fighter(side);
      if (f == nullptr) continue;
      const kxPlayerActionManager& a = f->GetActionManager();
      if (a.IsPendingValid() != 0 && a.GetPending().id == 146) f->Become(146);
    }
    const int32_t top = scenes.GetCurrentSceneId();
    const int32_t round = Duel().GetJudge().GetCurrentRound();
    if (top == 19 && round < 2 && Fighter(1) != nullptr) {
      Fighter(1)->dead = true;
      Duel().GetSideSlot(1).SetLife(0.0f);
    }
    if (top == RoundEnd::kSceneId) {
      auto* end = SceneOf<RoundEnd>(RoundEnd::kSceneId);
      for (int32_t side = 0; side < 2; ++side) {
        testsupport::TestFighter* f = Fighter(side);
        if (f == nullptr) continue;
        f->dead = false;
        const int32_t awaited = end->awaitedAction[side];
        const bool waiting = end->GetState() == RoundEnd::kWaitFallen || end->GetState() == RoundEnd::kPoses;
        if (waiting && awaited != 0 && f->GetActionManager().GetCurrentId() != awaited) f->Become(awaited);
      }
    }
  }

  // Runs the match from the root request until the root is gone; per frame
  // of the battle (from the battle scene's entry to the battle end's) a
  // digest of what the duel keeps across the round ends: the duel clocks,
  // freezes and slow motion, the judge's rounds and each fighter's action
  // and life. The menus and loading screens around the battle wait for
  // files loaded in the background, so their frame counts may vary.
  std::vector<uint32_t> RunMatch() {
    uiPad_.triggered = kDecide;
    // A match starts from a rested duel and an open screen.
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    zokxRandomSeed(1234);
    Scenes().SceneChange(kxSceneBattleRoot::kSceneId);
    std::vector<uint32_t> digests;
    for (int frame = 0; frame < 6000 && (frame == 0 || Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId)); ++frame) {
      PlayFighters();
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      const kxDuelTimerManager& t = Duel().GetTimerManager();
      uint32_t h = 2166136261u;
      auto mix = [&h](uint32_t w) { h = (h ^ w) * 16777619u; };
      uint32_t speed;
      std::memcpy(&speed, &kxDuelSpeedRate, sizeof speed);
      for (int32_t w : {t.allFrames, t.stopA.countdown, t.stopB.countdown, t.slow.countdown, t.slow.active,
                        Duel().GetJudge().GetCurrentRound(), Duel().GetJudge().GetRecord(-1).result})
        mix(static_cast<uint32_t>(w));
      mix(speed);
      for (int32_t side = 0; side < 2; ++side) {
        const kxPlayer* p = Duel().GetPlayer(side);
        mix(p != nullptr ? static_cast<uint32_t>(p->GetActionManager().GetCurrentId()) : 0xFFFFFFFFu);
        mix(static_cast<uint32_t>(Duel().GetSideSlot(side).GetLife()));
      }
      const bool inBattle = std::find(g_entered.begin(), g_entered.end(), 8) != g_entered.end() &&
                            std::find(g_entered.begin(), g_entered.end(), 10) == g_entered.end();
      if (inBattle) digests.push_back(h);
    }
    return digests;
  }

  static constexpr int32_t kFighter = 7;
  kxCharacterManager characters_{kxGameObjectRegistry::Get()};
  kxCharacterManager* previousCharacters_ = nullptr;
  kxGameServiceHooks previousService_;
  kxBattleResultRecord result_;
};

TEST_F(BattleChain, AMatchRunsFromTheRootThroughEveryRoundToTheBattleEndAndOut) {
  const int frames = static_cast<int>(RunMatch().size());
  const std::vector<int32_t> expected = {16, 20, 13, 8, 9, 14, 17, 19, 18, 17, 19, 18, 10, 2, 11};
  EXPECT_EQ(g_entered, expected);
  EXPECT_EQ(g_battleEndReplaced, "kxSceneBattleMain") << "the decided round end popped back to the match loop";
  EXPECT_FALSE(Scenes().IsSceneInStack(10));
  EXPECT_FALSE(Scenes().IsSceneInStack(8));
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId)) << "after " << frames << " frames";
  EXPECT_EQ(g_recordAtMenu.current[0].wins, 1);
  EXPECT_EQ(g_recordAtMenu.current[0].battles, 1);
  EXPECT_EQ(g_recordAtMenu.current[1].losses, 1);
  EXPECT_TRUE(sound_.Played(12)) << "\"signal_ko\"";
}

TEST_F(BattleChain, TheMatchReplaysFrameByFrameFromItsSeed) {
  const std::vector<uint32_t> first = RunMatch();
  ResetChain();
  g_entered.clear();
  const std::vector<uint32_t> second = RunMatch();
  ASSERT_FALSE(first.empty());
  for (size_t frame = 0; frame < std::min(first.size(), second.size()); ++frame)
    if (first[frame] != second[frame]) {
      ADD_FAILURE() << "the replay first differs at battle frame " << frame << " of " << first.size() << " and "
                    << second.size();
      break;
    }
  ASSERT_EQ(first.size(), second.size());
  for (size_t frame = 0; frame < first.size(); ++frame) ASSERT_EQ(first[frame], second[frame]) << "frame " << frame;
}

// A team series of three against three from the team battle scene: side 1
// goes down in every bout, so side 0's first member beats all three; the
// next bouts are set up between the rounds and loaded in place of the
// battle, and the result scene leaves back out of the team battle.
// The battle selection as the team series needs it: it opens the battle
// loading above itself and pops once it is the top scene again.
class TeamSelectStandIn : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    if (opened_++ == 0)
      scenes->SceneChangeNow(13);
    else
      scenes->ScenePopNow();
  }
  void End() override { EndBase(); }

 private:
  int32_t opened_ = 0;
};

class TeamBattleChain : public BattleChain {
 protected:
  void RegisterStandIns() override {
    for (int32_t id : {2, 11}) testsupport::RegisterTestScene(id, &CreateScene<AroundScene>, "around");
    testsupport::RegisterTestScene(20, &CreateScene<TeamSelectStandIn>, "kxSceneBattleSelect");
  }
  void SetUp() override {
    BattleChain::SetUp();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    for (const testsupport::GameDataFile& f : testsupport::BuildArcadeFiles())
      ASSERT_TRUE(load_.Write(f.path, f.bytes));
    kxVersusModeManager::CreateInstance();
  }
  void TearDown() override {
    BattleChain::TearDown();
    ReleaseUiFactoryMap();
  }
  struct TeamRun {
    std::vector<int32_t> entered;
    std::vector<kxVersusRoundResult> results;
    std::vector<uint32_t> digests;
    int32_t coloursSeen[3] = {-1, -1, -1};
    // The next-member window as the round end shows it when the set-up of
    // the next bout opens: winner, title time, panel shown.
    std::vector<std::array<int32_t, 3>> windows;
    int32_t duelReturn = -1;
  };
  // The result screen's choice window decides `row`.
  static bool ChooseInResult(int32_t row) {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    const int level = scenes->FindSceneLevel(kxSceneTeamBattleResult::kSceneId);
    if (level < 0) return false;
    kxUiSelectWindowApp* window = static_cast<kxSceneTeamBattleResult*>(scenes->GetSceneAt(level))->GetWindow();
    if (window == nullptr || window->GetPhase() != kxUiTransition::kOpened) return false;
    window->list->decided = row;
    window->Close();
    return true;
  }
  // answer 0 plays again from the selection (the run stops when the next
  // battle loading begins), 1 leaves the team battle.
  TeamRun RunSeries(int32_t answer = 1) {
    TeamRun run;
    kxDuelParam& param = Duel().GetDuelParam();
    param.GetRule().SetRoundCount(1);
    // Every member of both teams is the stand-in fighter in colour 0, so
    // each incoming side-1 member has to change its colour.
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t member = 0; member < 3; ++member) {
        kxDuelInput* input = param.GetMemberParam(side, member);
        input->SetHuman(kFighter, 0, 0, 0, 0, 0);
        input->SetSlot(side);
        input->SetSupport(0, 0, 0);
      }
    kxVersusTeamState& team = kxVersusModeManager::GetInstance()->GetTeam();
    team.SetRule(0, 1, 1, 1);
    team.ClearResults();
    uiPad_.triggered = kDecide;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    zokxRandomSeed(1234);
    Scenes().SceneChange(kxSceneTeamBattle::kSceneId);
    bool answered = false;
    for (int frame = 0; frame < 20000 && (frame == 0 || Scenes().IsSceneInStack(kxSceneTeamBattle::kSceneId));
         ++frame) {
      PlayFighters();
      if (!answered && ChooseInResult(answer)) answered = true;
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      if (answered && std::count(g_entered.begin(), g_entered.end(), 13) > 1) break;
      if (Scenes().GetCurrentSceneId() == kxSceneTeamBattleSetup::kSceneId &&
          run.windows.size() <
              static_cast<size_t>(std::count(g_entered.begin(), g_entered.end(), kxSceneTeamBattleSetup::kSceneId)))
        if (const auto* end = SceneOf<RoundEnd>(RoundEnd::kSceneId); end != nullptr && end->nextPlayerUi != nullptr) {
          const kxUiTeamBattleNextPlayer* window = end->nextPlayerUi;
          const kxUiAnm* title = window->Anm(kxUiTeamBattleNextPlayer::kPartWinTitle);
          run.windows.push_back({window->GetWinner(), title != nullptr && title->visible != 0 ? title->GetTime() : -1,
                                 window->IsPanelShown()});
        }
      // Side 1's colour once each bout's fight is under way.
      const int32_t bout = static_cast<int32_t>(std::count(g_entered.begin(), g_entered.end(), 8)) - 1;
      if (Scenes().GetCurrentSceneId() == 19 && bout >= 0 && bout < 3 && Duel().GetPlayer(1) != nullptr &&
          run.coloursSeen[bout] < 0)
        run.coloursSeen[bout] = param.GetPlayerParam(1)->GetColour();
      // The fights' frames: the round end and the interludes wait for files
      // loaded in the background, so their frame counts may vary.
      const int32_t top = Scenes().GetCurrentSceneId();
      if (top == 9 || top == 14 || top == 17 || top == 19) {
        uint32_t h = 2166136261u;
        auto mix = [&h](uint32_t w) { h = (h ^ w) * 16777619u; };
        mix(static_cast<uint32_t>(top));
        mix(static_cast<uint32_t>(bout));
        mix(static_cast<uint32_t>(Duel().GetJudge().GetCurrentRound()));
        for (int32_t side = 0; side < 2; ++side) {
          const kxPlayer* p = Duel().GetPlayer(side);
          mix(p != nullptr ? static_cast<uint32_t>(p->GetActionManager().GetCurrentId()) : 0xFFFFFFFFu);
          mix(static_cast<uint32_t>(Duel().GetSideSlot(side).GetLife()));
          mix(static_cast<uint32_t>(param.GetMemberIndex(side)));
        }
        run.digests.push_back(h);
      }
    }
    run.entered = g_entered;
    run.results.assign(team.results.begin(), team.results.end());
    run.duelReturn = GetDuelReturnType();
    return run;
  }
};

TEST_F(TeamBattleChain, ThreeBoutsRunThroughTheInterludesToTheResultAndOut) {
  const TeamRun first = RunSeries();
  const std::vector<int32_t>& e = first.entered;
  const auto count = [&e](int32_t id) { return std::count(e.begin(), e.end(), id); };
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.front(), kxSceneTeamBattle::kSceneId);
  EXPECT_EQ(count(kxSceneTeamBattleSetup::kSceneId), 2) << "an interlude after each of the first two bouts";
  EXPECT_EQ(count(kxSceneTeamBattleLoad::kSceneId), 2);
  EXPECT_EQ(count(8), 3) << "a new battle scene for every bout";
  EXPECT_EQ(count(10), 1);
  EXPECT_EQ(count(kxSceneTeamBattleResult::kSceneId), 1);
  EXPECT_EQ(count(2), 1) << "the result saves once";
  // 18 -> 100 -> 101 -> 8 for each bout that goes on.
  for (size_t i = 0; i + 2 < e.size(); ++i)
    if (e[i] == kxSceneTeamBattleSetup::kSceneId) {
      EXPECT_EQ(e[i - 1], RoundEnd::kSceneId);
      EXPECT_EQ(e[i + 1], kxSceneTeamBattleLoad::kSceneId);
      EXPECT_EQ(e[i + 2], 8);
    }
  ASSERT_EQ(first.results.size(), 3u);
  for (const kxVersusRoundResult& r : first.results) EXPECT_EQ(r.winner, 0);
  // The incoming member in side 0's look changes colour 0 to 1.
  // Side 0's human member won both bouts: the title's frame 0, the panel up.
  const std::vector<std::array<int32_t, 3>> windows = {{0, 0, 1}, {0, 0, 1}};
  EXPECT_EQ(first.windows, windows);
  EXPECT_EQ(first.coloursSeen[0], 0);
  EXPECT_EQ(first.coloursSeen[1], 1);
  EXPECT_EQ(first.coloursSeen[2], 1);
  EXPECT_EQ(first.duelReturn, -1) << "the battle root is gone";
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneTeamBattle::kSceneId));
  EXPECT_EQ(Duel().GetDuelParam().GetMode(), 13);

  // The same script from the same seed replays the series frame by frame.
  ResetChain();
  g_entered.clear();
  const TeamRun second = RunSeries();
  EXPECT_EQ(second.entered, first.entered);
  ASSERT_FALSE(first.digests.empty());
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t frame = 0; frame < first.digests.size(); ++frame)
    ASSERT_EQ(first.digests[frame], second.digests[frame]) << "frame " << frame;
}

TEST_F(TeamBattleChain, PlayingAgainReturnsToTheSelectionWithNoBoutsLeft) {
  const TeamRun run = RunSeries(0);
  const std::vector<int32_t>& e = run.entered;
  ASSERT_EQ(std::count(e.begin(), e.end(), 13), 2) << "a new selection loads the next series";
  EXPECT_EQ(std::count(e.begin(), e.end(), kxSceneTeamBattleResult::kSceneId), 1);
  EXPECT_TRUE(run.results.empty());
  EXPECT_EQ(Duel().GetDuelParam().GetMemberIndex(0), 0);
  EXPECT_EQ(Duel().GetDuelParam().GetMemberIndex(1), 0);
  EXPECT_TRUE(Scenes().IsSceneInStack(kxSceneTeamBattle::kSceneId));
  EXPECT_TRUE(Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId));
}

}  // namespace

namespace {

// The mode select of the select chain: free battle under the battle root.
class ChainModeSelect : public kxScene {
 public:
  void Begin(const char*) override { BeginBase(); }
  void Update() override {
    if (opened_ != 0) return;
    opened_ = 1;
    kxGame::Get().owned.duelManager->GetDuelParam().SetMode(1);
    kxFramework::Get().sceneManager->SceneChange(kxSceneBattleRoot::kSceneId);
  }
  void End() override { EndBase(); }

 private:
  int32_t opened_ = 0;
};

// The chain with the real battle select, its hosts with the least select
// screens and the real battle end menu, opened from a mode select.
class BattleSelectChain : public BattleChain {
 protected:
  void SetUp() override {
    BattleChain::SetUp();
    kxRegisterUiClassFactories();
    BuildUiFactoryMap();
    // The stage select's layouts and previews, built once per process.
    static const std::vector<testsupport::GameDataFile> stageSelect = testsupport::BuildStageSelectFiles();
    for (const testsupport::GameDataFile& file : stageSelect) ASSERT_TRUE(load_.Write(file.path, file.bytes));
    kxUiBattleSelectChar::SetPadReaderMaker(&testsupport::MakeCharaSelectAutoPad);
    previousRoster_ = kxGame::Get().owned.playerParam;
    kxGame::Get().owned.playerParam = &roster_;
  }
  void TearDown() override {
    kxUiBattleSelectChar::SetPadReaderMaker(nullptr);
    kxGame::Get().owned.playerParam = previousRoster_;
    BattleChain::TearDown();
    ReleaseUiFactoryMap();
  }
  testsupport::CharaSelectChainRoster roster_;
  kxPlayerParam* previousRoster_ = nullptr;
  void RegisterStandIns() override {
    testsupport::RegisterTestScene(2, &CreateScene<AroundScene>, "around");
    testsupport::RegisterTestScene(49, &CreateScene<ChainModeSelect>, "kxSceneModeSelect");
  }
  // The end menu's window decides a row (the list takes it and closes).
  static bool ChooseInEndMenu(int32_t row) {
    kxSceneManager* scenes = kxFramework::Get().sceneManager;
    const int level = scenes->FindSceneLevel(kxSceneBattleEndMenu::kSceneId);
    if (level < 0) return false;
    kxBattleEndMenu* menu = static_cast<kxSceneBattleEndMenu*>(scenes->GetSceneAt(level))->GetMenu();
    kxUiSelectWindowApp* window = menu != nullptr ? menu->GetWindow() : nullptr;
    if (window == nullptr || window->GetPhase() != kxUiTransition::kOpened) return false;
    window->list->decided = row;
    window->Close();
    return true;
  }
  // Frames of the chain until `done`; the end menu answers `answers` in
  // turn.
  template <class Done>
  int RunChain(std::vector<int32_t> answers, Done done, int limit = 12000) {
    uiPad_.triggered = kDecide;
    int frame = 0;
    for (; frame < limit && !done(); ++frame) {
      PlayFighters();
      if (!answers.empty() && ChooseInEndMenu(answers.front())) answers.erase(answers.begin());
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
    return frame;
  }
};

TEST_F(BattleSelectChain, AModeSelectRunsTheSelectionTheMatchAndTheEndMenu) {
  int32_t duelReturnAtModeSelect = -1;
  Duel().GetTimerManager().Reset();
  Duel().SetupJudge();
  fade_.Init();
  zokxRandomSeed(1234);
  Scenes().SceneChange(49);
  // "Back to the selection" (row 1, yes), then a second match, then
  // "leave" (row 3 of the free battle's menu, yes).
  const int frames = RunChain(
      {1, 0}, [&] { return std::count(g_entered.begin(), g_entered.end(), kxSceneBattleSelect::kSceneId) >= 2; });
  EXPECT_LT(frames, 12000);
  ASSERT_GE(g_entered.size(), 8u);
  EXPECT_EQ(std::vector<int32_t>(g_entered.begin(), g_entered.begin() + 6),
            (std::vector<int32_t>{49, 16, 20, 21, 22, 13}));
  EXPECT_EQ(g_entered[6], 8);
  const auto end = std::find(g_entered.begin(), g_entered.end(), 10);
  ASSERT_NE(end, g_entered.end());
  EXPECT_EQ(std::vector<int32_t>(end, end + 3), (std::vector<int32_t>{10, 2, 11}));
  EXPECT_EQ(g_entered.back(), kxSceneBattleSelect::kSceneId) << "back to the selection";

  Duel().GetTimerManager().Reset();
  Duel().SetupJudge();
  RunChain({3, 0}, [&] {
    if (Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId)) {
      duelReturnAtModeSelect = GetDuelReturnType();
      return false;
    }
    return Scenes().GetCurrentSceneId() == 49;
  });
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
  EXPECT_EQ(duelReturnAtModeSelect, 6) << "the end menu's leave";
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId));
}

}  // namespace

namespace {

// The running game's front end around the chain: the title stand-in, the
// mode select stand-in and the offline battle menu open the free battle;
// the player decides every step (the rule window is set to one round of 30
// seconds), the stage select takes the row under the cursor, side 1 goes
// down in the round, and the end menu's "leave" brings the offline battle
// menu back.
class OfflineMenuChain : public BattleSelectChain {
 protected:
  void SetUp() override {
    BattleSelectChain::SetUp();
    // Built once per process.
    static const std::vector<testsupport::GameDataFile> files = [] {
      std::vector<testsupport::GameDataFile> all = testsupport::BuildVersusMenuFiles();
      for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) all.push_back(std::move(file));
      for (testsupport::GameDataFile& file : testsupport::BuildModeSelectFiles()) all.push_back(std::move(file));
      all.push_back(testsupport::BuildArcadeIconFile());
      return all;
    }();
    for (const testsupport::GameDataFile& file : files) ASSERT_TRUE(load_.Write(file.path, file.bytes));
  }
  void TearDown() override {
    BattleSelectChain::TearDown();
    kxVersusModeManager::Destroy();
  }
  // The real front-end rows.
  void RegisterStandIns() override {}

  struct Run {
    std::vector<int32_t> entered;
    std::vector<uint32_t> battleDigests;  // per frame of the round
    int32_t roundOneResult = -1;
    int32_t duelReturn = -1;
    int8_t rounds = -1;
    int16_t time = -1;
  };
  // The chain from the mode select (where the title hands over) until the
  // offline battle menu is entered again.
  Run RunFromModeSelect() {
    Run run;
    uiPad_.triggered = kDecide;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    zokxRandomSeed(1234);
    g_entered.clear();
    Scenes().SceneChange(49);
    std::vector<int32_t> answers = {3, 0};
    for (int frame = 0; frame < 20000; ++frame) {
      if (std::count(g_entered.begin(), g_entered.end(), 98) >= 2) break;
      // One round of 30 seconds in the free battle's rule window.
      if (auto* menuScene = SceneOf<kxSceneOfflineBattleMenu>(98)) {
        kxUiOfflineBattleMenu* menu = menuScene->GetScreen();
        kxUiSelectWindowApp* rules = menu != nullptr ? menu->GetRuleWindow() : nullptr;
        if (rules != nullptr && menu->GetMenuState() == kxUiOfflineBattleMenu::kMenuFreeRules &&
            rules->GetPhase() == kxUiTransition::kOpening) {
          rules->GetList()->SetValueIndex(0, 0);
          rules->GetList()->SetValueIndex(1, 0);
        }
      }
      // The character select keeps the duel's members: the player picks the
      // stand-in fighter for both sides, support off.
      if (Scenes().GetCurrentSceneId() == 21)
        for (int32_t side = 0; side < 2; ++side) {
          Duel().GetDuelParam().GetPlayerParam(side)->SetCharaId(kFighter);
          Duel().GetDuelParam().GetPlayerParam(side)->SetSupport(0, 0, 0);
        }
      // In the mode select the player goes up (down is this fixture's
      // cancel) to the offline battle menu's entry and decides there.
      uiPad_.triggered = kDecide;
      uiPad_.repeat = 0;
      if (auto* modeSelect = SceneOf<kxSceneModeSelect>(kxSceneModeSelect::kSceneId))
        if (const kxUiModeSelect* screen = modeSelect->GetScreen();
            Scenes().GetCurrentSceneId() == kxSceneModeSelect::kSceneId && screen != nullptr &&
            screen->GetSubState() == kxUiModeSelect::kSubMenu && screen->GetCursor() != kxUiModeSelect::kOffline)
          uiPad_.triggered = uiPad_.repeat = 0x10;
      PlayFighters();
      if (!answers.empty() && ChooseInEndMenu(answers.front())) answers.erase(answers.begin());
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      if (Scenes().IsSceneInStack(kxSceneBattleRoot::kSceneId)) run.duelReturn = GetDuelReturnType();
      if (Scenes().IsSceneInStack(8)) {
        run.rounds = Duel().GetDuelParam().GetRule().roundCount;
        run.time = Duel().GetDuelParam().GetRule().timeLimit;
        const kxDuelJudge& judge = Duel().GetJudge();
        if (judge.GetRecord(0).result != kxDuelJudge::kUndecided) run.roundOneResult = judge.GetRecord(0).result;
      }
      // The fight itself (the loads before it may take frames more or less).
      if (Scenes().GetCurrentSceneId() == 19) {
        const kxDuelJudge& judge = Duel().GetJudge();
        uint32_t h = 2166136261u;
        auto mix = [&h](uint32_t w) { h = (h ^ w) * 16777619u; };
        mix(static_cast<uint32_t>(Duel().GetTimerManager().allFrames));
        mix(static_cast<uint32_t>(judge.GetCurrentRound()));
        for (int32_t side = 0; side < 2; ++side) {
          const kxPlayer* p = Duel().GetPlayer(side);
          mix(p != nullptr ? static_cast<uint32_t>(p->GetActionManager().GetCurrentId()) : 0xFFFFFFFFu);
          mix(static_cast<uint32_t>(Duel().GetSideSlot(side).GetLife()));
        }
        run.battleDigests.push_back(h);
      }
    }
    run.entered = g_entered;
    return run;
  }
};

TEST_F(OfflineMenuChain, ModeSelectToAFreeBattleAndBackToTheOfflineMenu) {
  const Run first = RunFromModeSelect();
  // The battle end pays the player's gold against the CPU (77) before the
  // auto save.
  const std::vector<int32_t> expected = {49, 98, 16, 20, 21, 22, 13, 8, 9, 14, 17, 19, 18, 10, 77, 2, 11, 98};
  EXPECT_EQ(first.entered, expected);
  EXPECT_EQ(first.rounds, 1);
  EXPECT_EQ(first.time, 30);
  EXPECT_EQ(first.roundOneResult, kxDuelJudge::kSide0Won);
  EXPECT_EQ(first.duelReturn, 6) << "the end menu's leave";
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 98);
  EXPECT_GE(Scenes().FindSceneLevel(49), 0);

  // The same script from the same seed: the battle replays frame by frame.
  ResetChain();
  const Run second = RunFromModeSelect();
  ASSERT_FALSE(first.battleDigests.empty());
  ASSERT_EQ(first.battleDigests.size(), second.battleDigests.size());
  for (size_t frame = 0; frame < first.battleDigests.size(); ++frame)
    ASSERT_EQ(first.battleDigests[frame], second.battleDigests[frame]) << "frame " << frame;
}

// The tournament from the offline battle menu: one human among eight
// entrants, the human's matches fought (side 1 goes down in its rounds),
// every computer match skipped, the champion shown and the tournament
// left back to the menu.
class TournamentChain : public OfflineMenuChain {
 protected:
  void SetUp() override {
    OfflineMenuChain::SetUp();
    kxSetTournamentBattleTableFiles(&kxUiTournamentBattleTable::AddFiles);
  }
  void TearDown() override {
    kxSetTournamentBattleTableFiles(nullptr);
    OfflineMenuChain::TearDown();
  }
  kxUiTournamentBattleTable* Bracket() {
    auto* scene = SceneOf<kxSceneTournamentBattleTable>(kxSceneTournamentBattleTable::kSceneId);
    return scene != nullptr ? scene->GetScreen() : nullptr;
  }
  static kxVersusTournamentState& Tournament() { return kxVersusModeManager::GetInstance()->GetTournament(); }
  // Window A of the bracket decides `row` once it is open.
  bool AnswerWindowA(int32_t row) {
    kxUiTournamentBattleTable* bracket = Bracket();
    kxUiSelectWindowApp* window = bracket != nullptr ? bracket->GetWindowA() : nullptr;
    if (window == nullptr || window->GetPhase() != kxUiTransition::kOpened) return false;
    window->list->decided = row;
    window->Close();
    return true;
  }
  struct TournamentRun {
    std::vector<int32_t> entered;
    // Per visit of the bracket: whether it opened fresh, the states it
    // went through (in order, without repeats).
    std::vector<std::pair<int32_t, std::vector<int32_t>>> visits;
    std::vector<std::array<int32_t, 3>> matches;  // per entrant: wins, lost, character
    std::vector<uint32_t> digests;
    int32_t champion = -1;
    int32_t humanEntrant = -1;
    int32_t playAgainReturn = -1;
  };
  // From the offline battle menu until it is the top scene again;
  // `playAgain` answers the question after the final with "play again"
  // (the run then stops once the battle selection opens anew).
  TournamentRun RunTournament(bool playAgain = false) {
    TournamentRun run;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    zokxRandomSeed(1234);
    g_entered.clear();
    Scenes().SceneChange(98);
    kxUiTournamentBattleTable* lastBracket = nullptr;
    for (int frame = 0; frame < 40000; ++frame) {
      if (frame > 0 && std::count(g_entered.begin(), g_entered.end(), 106) > 0 &&
          !Scenes().IsSceneInStack(kxSceneTournamentBattle::kSceneId) && Scenes().GetCurrentSceneId() == 98)
        break;
      if (playAgain && run.playAgainReturn >= 0 && std::count(g_entered.begin(), g_entered.end(), 20) >= 2 &&
          Scenes().GetCurrentSceneId() == 20)
        break;
      uiPad_.triggered = kDecide;
      uiPad_.repeat = 0;
      // In the offline battle menu the player goes up to the tournament.
      if (auto* menuScene = SceneOf<kxSceneOfflineBattleMenu>(98);
          menuScene != nullptr && Scenes().GetCurrentSceneId() == 98)
        if (const kxUiOfflineBattleMenu* menu = menuScene->GetScreen();
            menu != nullptr && menu->GetMenuState() == kxUiOfflineBattleMenu::kMenuMain &&
            menu->GetCursor() != kxUiOfflineBattleMenu::kItemTournament)
          uiPad_.triggered = uiPad_.repeat = kxUiOfflineBattleMenu::kPadUp;
      if (Scenes().GetCurrentSceneId() == 21)
        for (int32_t side = 0; side < 2; ++side) {
          Duel().GetDuelParam().GetPlayerParam(side)->SetCharaId(kFighter);
          Duel().GetDuelParam().GetPlayerParam(side)->SetSupport(0, 0, 0);
        }
      if (kxUiTournamentBattleTable* bracket = Bracket()) {
        if (bracket != lastBracket) {
          lastBracket = bracket;
          run.visits.push_back({bracket->IsFresh(), {}});
        }
        std::vector<int32_t>& states = run.visits.back().second;
        if (states.empty() || states.back() != bracket->GetState()) states.push_back(bracket->GetState());
        // A computer match is skipped with the following ones.
        if (bracket->GetState() == kxUiCmnBase::kCmnOpen && Tournament().IsCpuMatch(1) != 0)
          uiPad_.triggered = kxUiTournamentBattleTable::kSkipButton;
        if (bracket->GetState() == kxUiTournamentBattleTable::kPlayAgain && AnswerWindowA(playAgain ? 0 : 1))
          run.playAgainReturn = playAgain ? 0 : 1;
      }
      PlayFighters();
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      const kxVersusTournamentState& t = Tournament();
      // The bracket as the champion's screen shows it (the menu resets the
      // tournament when it is back).
      if (Bracket() != nullptr && Bracket()->GetState() == kxUiTournamentBattleTable::kChampion) {
        run.matches.clear();
        for (const kxTournamentEntrant& e : t.entrants) run.matches.push_back({e.wins, e.lost, e.charaId});
        run.champion = t.GetWinner();
      }
      if (run.humanEntrant < 0)
        for (size_t i = 0; i < t.entrants.size(); ++i)
          if (t.entrants[i].initialController == 0) run.humanEntrant = static_cast<int32_t>(i);
      if (Scenes().GetCurrentSceneId() == 19) {
        uint32_t h = 2166136261u;
        auto mix = [&h](uint32_t w) { h = (h ^ w) * 16777619u; };
        mix(static_cast<uint32_t>(Duel().GetJudge().GetCurrentRound()));
        for (int32_t side = 0; side < 2; ++side) {
          const kxPlayer* p = Duel().GetPlayer(side);
          mix(p != nullptr ? static_cast<uint32_t>(p->GetActionManager().GetCurrentId()) : 0xFFFFFFFFu);
          mix(static_cast<uint32_t>(Duel().GetSideSlot(side).GetLife()));
        }
        run.digests.push_back(h);
      }
    }
    run.entered = g_entered;
    return run;
  }
};

TEST_F(TournamentChain, OneHumanFightsItsMatchesTheRestAreSkippedAndTheChampionLeavesToTheMenu) {
  const TournamentRun first = RunTournament();
  const std::vector<int32_t>& e = first.entered;
  const auto count = [&e](int32_t id) { return std::count(e.begin(), e.end(), id); };
  ASSERT_GE(e.size(), 6u);
  EXPECT_EQ(std::vector<int32_t>(e.begin(), e.begin() + 6), (std::vector<int32_t>{98, 106, 16, 20, 21, 22}));
  EXPECT_EQ(e[6], kxSceneTournamentBattleTable::kSceneId) << "the bracket before the first battle";
  EXPECT_EQ(count(21), 1) << "characters are chosen once";
  const int64_t battles = count(8);
  EXPECT_GE(battles, 1);
  EXPECT_LE(battles, 3);
  EXPECT_EQ(count(kxSceneTournamentBattleTable::kSceneId), battles + 1) << "a bracket before every battle and after";
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 98);
  EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneTournamentBattle::kSceneId));
  ASSERT_FALSE(first.visits.empty());
  EXPECT_EQ(first.visits.front().first, 1) << "the first visit opens on a fresh bracket";
  const std::vector<int32_t>& firstStates = first.visits.front().second;
  EXPECT_EQ(std::find(firstStates.begin(), firstStates.end(), kxUiTournamentBattleTable::kResult), firstStates.end())
      << "no result animation before the first match";
  EXPECT_NE(std::find(firstStates.begin(), firstStates.end(), kxUiTournamentBattleTable::kMatchIntro),
            firstStates.end());
  for (size_t v = 1; v < first.visits.size(); ++v) EXPECT_EQ(first.visits[v].first, 0);
  const std::vector<int32_t>& lastStates = first.visits.back().second;
  EXPECT_NE(std::find(lastStates.begin(), lastStates.end(), kxUiTournamentBattleTable::kChampion), lastStates.end());
  // Seven matches decided: the champion won three, every other entrant lost.
  ASSERT_EQ(first.matches.size(), 8u);
  int32_t wins = 0, losers = 0;
  for (const auto& m : first.matches) {
    wins += m[0];
    losers += m[1];
  }
  EXPECT_EQ(wins, 7);
  EXPECT_EQ(losers, 7);
  ASSERT_GE(first.champion, 0);
  EXPECT_EQ(first.matches[static_cast<size_t>(first.champion)][0], 3);
  EXPECT_GE(first.humanEntrant, 0);

  // The same script from the same seed: the same bracket, the same
  // results and the same fights frame by frame.
  ResetChain();
  const TournamentRun second = RunTournament();
  EXPECT_EQ(second.entered, first.entered);
  EXPECT_EQ(second.matches, first.matches);
  EXPECT_EQ(second.champion, first.champion);
  EXPECT_EQ(second.humanEntrant, first.humanEntrant);
  ASSERT_FALSE(first.digests.empty());
  ASSERT_EQ(first.digests.size(), second.digests.size());
  for (size_t frame = 0; frame < first.digests.size(); ++frame)
    ASSERT_EQ(first.digests[frame], second.digests[frame]) << "frame " << frame;
}

// The bracket scene opened straight after character select, its screen
// driven with pad presses.
class TournamentBracket : public TournamentChain {
 protected:
  void SetUp() override {
    TournamentChain::SetUp();
    kxVersusModeManager::CreateInstance();
    kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
    ASSERT_TRUE(shared->AttachOwner(kxSharedOwnerFlags{}, owner_));
    shared->Set(owner_, "DuelReturnType", &duelReturn_);
  }
  void TearDown() override {
    kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
    shared->Remove(owner_, "DuelReturnType");
    shared->DetachOwner(kxSharedOwnerFlags{}, owner_);
    TournamentChain::TearDown();
  }
  // `humans` players (each on the stand-in fighter); the bracket is drawn
  // by the scene from the seed.
  void OpenBracket(int32_t humans) {
    kxDuelParam& param = Duel().GetDuelParam();
    param.SetMode(14);
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t member = 0; member < 3; ++member) {
        param.GetMemberParam(side, member)->SetHuman(kFighter, 0, side, 0, 0, 0);
        param.GetMemberParam(side, member)->SetSupport(0, 0, 0);
      }
    Tournament().Init(3, 8, humans);
    Tournament().Restart();
    fade_.Init();
    uiPad_.triggered = 0;
    zokxRandomSeed(4321);
    g_entered.clear();
    Scenes().SceneChange(kxSceneTournamentBattleTable::kSceneId);
  }
  // Makes exactly the given entrants human (players 0, 1, ... in order, on
  // the given pads).
  static void MakeHumans(std::initializer_list<std::pair<int32_t, int32_t>> entrantsAndPads) {
    for (kxTournamentEntrant& e : Tournament().entrants) e.controller = e.initialController = -1;
    int32_t number = 0;
    for (const auto& [entrant, pad] : entrantsAndPads) {
      kxTournamentEntrant& e = Tournament().entrants[static_cast<size_t>(entrant)];
      e.controller = e.initialController = number % 2;
      e.playerNumber = static_cast<uint8_t>(number++);
      e.padIndex = static_cast<uint8_t>(pad);
    }
  }
  // Frames until the bracket stands in `state`.
  bool RunToState(int32_t state, int limit = 3000) {
    uiPad_.triggered = 0;
    for (int frame = 0; frame < limit; ++frame) {
      if (Bracket() != nullptr && Bracket()->GetState() == state) return true;
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
    return false;
  }
  void Press(uint32_t buttons) {
    uiPad_.triggered = buttons;
    RunFrame();
    uiPad_.triggered = 0;
  }
  int32_t Decided() const {
    int32_t n = 0;
    for (const kxTournamentEntrant& e : Tournament().entrants) n += e.lost;
    return n;
  }
  kxSharedOwnerRecord owner_;
  int32_t duelReturn_ = 0;
};

TEST_F(TournamentBracket, AComputerMatchIsDecidedWatchedOrSkippedByItsButton) {
  struct Case {
    const char* name;
    uint32_t button;
    int32_t decidedAfter;  // matches decided once the screen settles
    bool battle;           // the screen closes for a battle
  };
  const Case cases[] = {
      {"decide books a winner without a battle", kDecide, 1, false},
      {"0x1000 starts a battle of two computers", kxUiTournamentBattleTable::kWatchButton, 0, true},
      {"0x8000 decides every computer match up to the champion", kxUiTournamentBattleTable::kSkipButton, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetChain();
    OpenBracket(0);
    ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen));
    EXPECT_EQ(Bracket()->IsFresh(), 1);
    ASSERT_EQ(Tournament().IsCpuMatch(1), 1);
    Press(c.button);
    if (c.battle) {
      EXPECT_EQ(Bracket()->GetState(), kxUiCmnBase::kCmnClosing);
      EXPECT_TRUE(sound_.Played(10));
      for (int32_t side = 0; side < 2; ++side) {
        const kxDuelInput* input = Duel().GetDuelParam().GetPlayerParam(side);
        EXPECT_TRUE(input->IsCpu());
        EXPECT_EQ(input->GetCharaId(), Tournament().GetEntrant(side)->charaId);
      }
      RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneTournamentBattleTable::kSceneId); }, 2000);
      EXPECT_FALSE(Scenes().IsSceneInStack(kxSceneTournamentBattleTable::kSceneId)) << "popped for the battle";
      EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 0) << "no auto save before a battle";
      EXPECT_EQ(Decided(), 0);
      continue;
    }
    const int32_t settled = c.decidedAfter == 7 ? static_cast<int32_t>(kxUiTournamentBattleTable::kChampion)
                                                : static_cast<int32_t>(kxUiCmnBase::kCmnOpen);
    ASSERT_TRUE(RunToState(settled));
    EXPECT_EQ(Decided(), c.decidedAfter);
    EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 13), 0) << "no battle loads";
    if (c.decidedAfter == 1) {
      EXPECT_EQ(Tournament().currentMatch, 1);
      EXPECT_TRUE(sound_.Played(32)) << "the result's sound";
    }
  }
}

TEST_F(TournamentBracket, SkippingStopsAtTheNextMatchOfAHuman) {
  OpenBracket(1);
  ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen));
  // The human plays the third match of the first round.
  MakeHumans({{4, 0}});
  Press(kxUiTournamentBattleTable::kSkipButton);
  EXPECT_EQ(Bracket()->GetState(), kxUiTournamentBattleTable::kMatchIntro);
  ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen));
  EXPECT_EQ(Decided(), 2);
  EXPECT_EQ(Tournament().currentMatch, 2);
  EXPECT_EQ(Tournament().IsCpuMatch(1), 0);
  // In the human's match 0x1000 and 0x8000 do nothing.
  for (uint32_t button : {kxUiTournamentBattleTable::kWatchButton, kxUiTournamentBattleTable::kSkipButton}) {
    Press(button);
    EXPECT_EQ(Bracket()->GetState(), kxUiCmnBase::kCmnOpen);
  }
  EXPECT_EQ(Decided(), 2);
}

TEST_F(TournamentBracket, ADrawnBattleGoesToTheSideTheDuelsGeneratorDraws) {
  // No rounds to count: the judge's match result is a draw.
  Duel().GetDuelParam().GetRule().SetRoundCount(0);
  ASSERT_NE(Duel().GetJudge().GetMatchWinner(), kxDuelJudge::kSide0Won);
  std::set<int32_t> sides;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    kxVersusTournamentState& t = Tournament();
    t.Init(3, 8, 1);
    t.Setup();
    zokxRandomSeed(seed);
    const int32_t expected = static_cast<int32_t>(kxRandomInt(1));
    zokxRandomSeed(seed);
    kxSceneTournamentBattleTable::BookPlayedBattle();
    const kxTournamentMatch& m = t.matches[0];
    ASSERT_EQ(t.winners.size(), 1u);
    EXPECT_EQ(t.winners[0], expected == 0 ? m.left : m.right) << "seed " << seed;
    EXPECT_EQ(t.entrants[static_cast<size_t>(expected == 0 ? m.right : m.left)].lost, 1);
    sides.insert(expected);
  }
  EXPECT_EQ(sides.size(), 2u) << "either side can take a draw";
}

TEST_F(TournamentBracket, QuitAsksFirstAndOnlyYesLeaves) {
  OpenBracket(1);
  ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen));
  // The human plays the stand-in fighter, whose id has no character code:
  // its panel goes without a face icon; the computers' fighters have theirs.
  for (size_t i = 0; i < Tournament().entrants.size(); ++i) {
    const bool human = Tournament().entrants[i].initialController != -1;
    EXPECT_EQ(Bracket()->GetPanel(static_cast<int32_t>(i))->GetPart(kxUiTournamentEntrantPanel::kPartIcon) != nullptr,
              !human)
        << "entrant " << i;
  }
  Press(kCancel);
  ASSERT_EQ(Bracket()->GetState(), kxUiTournamentBattleTable::kQuitQuestion);
  ASSERT_TRUE(RunUntil([&] { return AnswerWindowA(1); }));
  ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen, 30)) << "\"MSG_GAME_No\" returns to the bracket";
  EXPECT_TRUE(Bracket()->IsInputEnabled());
  Press(kCancel);
  ASSERT_TRUE(RunUntil([&] { return AnswerWindowA(0); }));
  auto* scene = SceneOf<kxSceneTournamentBattleTable>(kxSceneTournamentBattleTable::kSceneId);
  RunUntil([&] { return scene->GetState() == kxSceneTournamentBattleTable::kFadeOut; });
  EXPECT_EQ(scene->GetResult(), kxUiTournamentBattleTable::kResultLeave);
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 1) << "the auto save";
  EXPECT_EQ(Decided(), 0);
}

TEST_F(TournamentBracket, AfterTheFinalPlayingAgainRestartsTheSameTournament) {
  OpenBracket(0);
  ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen));
  Press(kxUiTournamentBattleTable::kSkipButton);
  ASSERT_TRUE(RunToState(kxUiTournamentBattleTable::kChampion));
  // The champion's portrait and music; a press after the champion's
  // pause opens the question. The pause begins once the portrait's file has
  // loaded: the frames wait for the loads, so a busy machine's loader does
  // not run the frames out before the pause ends.
  RunUntil([&] {
    testsupport::TgbinLoadSystem::WaitIdle();
    return Bracket()->GetStep() >= 120;
  });
  ASSERT_GE(Bracket()->GetStep(), 120) << "the champion's pause did not end";
  EXPECT_TRUE(sound_.Played(92));
  EXPECT_STREQ(Bracket()->GetChampionCode(), testsupport::kSyntheticFighterCode);
  EXPECT_NE(Bracket()->GetChampionPart(5), nullptr) << "the champion's portrait";
  Press(kDecide);
  ASSERT_EQ(Bracket()->GetState(), kxUiTournamentBattleTable::kPlayAgain);
  ASSERT_TRUE(RunUntil([&] { return AnswerWindowA(0); }));
  ASSERT_TRUE(RunUntil([&] { return Bracket() == nullptr || Bracket()->IsClosing() != 0; }));
  auto* scene = SceneOf<kxSceneTournamentBattleTable>(kxSceneTournamentBattleTable::kSceneId);
  RunUntil([&] { return scene->GetState() == kxSceneTournamentBattleTable::kFadeOut; });
  EXPECT_EQ(scene->GetResult(), kxUiTournamentBattleTable::kResultAgain);
  EXPECT_EQ(duelReturn_, kxUiTournamentBattleTable::kAgainReturnType);
  EXPECT_EQ(Duel().GetDuelParam().GetMode(), 14);
  EXPECT_EQ(Tournament().currentRound, -1);
  EXPECT_TRUE(Tournament().entrants.empty());
  EXPECT_EQ(Tournament().entrantCount, 8);
}

TEST_F(TournamentBracket, TwoHumansOnOnePadChooseTheirPadsAndOnePadCannotTakeBoth) {
  testsupport::ScriptedInputDevices devices;
  zokxSystem* system = zokxSystem::Get();
  system->SetupInput(8, 7);
  for (int32_t player = 0; player < 8; ++player) system->SetPlayerDevice(player, player);
  system->SetInputOwner(kxPadInput::kInputOwner);
  // One frame with `pad` pressing `buttons` (nothing else held).
  const auto padFrame = [&](int32_t pad, uint32_t buttons) {
    for (int32_t p = 0; p < 2; ++p) devices.Hold(p, p == pad ? buttons : 0, p == pad ? buttons : 0);
    system->MarkInputChanged();
    system->UpdateInput();
    uiPad_.Update();
    RunFrame();
  };
  OpenBracket(3);
  ASSERT_TRUE(RunToState(kxUiTournamentBattleTable::kMatchIntro));
  // Players 1 and 2 meet in the first match, both on pad 0.
  MakeHumans({{0, 0}, {1, 0}});
  ASSERT_TRUE(RunToState(kxUiTournamentBattleTable::kPadPrompt, 200));
  RunFrame();
  const uint32_t start = kxUiTournamentBattleTable::kPadPromptButton;
  padFrame(0, start);
  EXPECT_EQ(Bracket()->GetPadsAssigned(), 1);
  EXPECT_EQ(Tournament().GetEntrant(0)->padIndex, 0);
  const int32_t refusedBefore = sound_.Count(2);
  padFrame(0, 0);
  padFrame(0, start);
  EXPECT_EQ(Bracket()->GetPadsAssigned(), 1) << "pad 0 cannot play both";
  EXPECT_EQ(sound_.Count(2), refusedBefore + 1);
  padFrame(1, start);
  EXPECT_EQ(Bracket()->GetPadsAssigned(), 2);
  EXPECT_EQ(Tournament().GetEntrant(1)->padIndex, 1);
  ASSERT_TRUE(RunToState(kxUiCmnBase::kCmnOpen, 200));
  EXPECT_EQ(uiPad_.IsSlotEnabled(0), 1);
  EXPECT_EQ(uiPad_.IsSlotEnabled(1), 0) << "the menus listen to pad 0 again";
  system->SetInputOwner(0);
}

}  // namespace

namespace {

// A network-use check that fails (result 2) and pops.
class FailingNetworkCheck : public kxScene {
 public:
  // What the check reports: 2 failed, 1 online use allowed.
  static inline int32_t result = 2;
  void Begin(const char*) override {
    BeginBase();
    kxNetworkWrapper::SetUseCheckResult(0);
  }
  void Update() override {
    if (popped_ != 0) return;
    popped_ = 1;
    kxNetworkWrapper::SetUseCheckResult(result);
    kxFramework::Get().sceneManager->ScenePop();
  }
  void End() override { EndBase(); }

 private:
  int32_t popped_ = 0;
};

// Counts the "PracSetChanged" events.
int g_practiceChanged = 0;
void CountPracticeChanged(void*, const kxEventRecord* record) {
  if (record != nullptr && record->nameHash == kxEventNameHash("PracSetChanged")) ++g_practiceChanged;
}

// The front end above the chain: the real mode select over its generated
// files, the common menu, the option scenes and the stand-ins of the modes
// that are not built; the menus' decide is 0x2000 and cancel 0x4000, so that
// the directions are free.
class FrontMenuChain : public OfflineMenuChain {
 protected:
  static constexpr uint32_t kMenuDecide = 0x2000, kMenuCancel = 0x4000, kMenuUp = 0x10, kMenuDown = 0x40;

  void SetUp() override {
    OfflineMenuChain::SetUp();
    // Built once per process.
    static const std::vector<testsupport::GameDataFile> files = [] {
      std::vector<testsupport::GameDataFile> all = testsupport::BuildOptionMenuFiles();
      // The gallery's layouts.
      for (testsupport::GameDataFile& file : testsupport::BuildSoundTestFiles()) all.push_back(std::move(file));
      // The customisation menu's layouts and the letterings it loads.
      for (testsupport::GameDataFile& file : testsupport::BuildCustomizeMenuFiles()) all.push_back(std::move(file));
      for (testsupport::GameDataFile& file : testsupport::BuildLetteringFiles()) all.push_back(std::move(file));
      return all;
    }();
    for (const testsupport::GameDataFile& file : files) ASSERT_TRUE(load_.Write(file.path, file.bytes));
    zokxSystem::Get()->confirmMask = kMenuDecide;
    zokxSystem::Get()->cancelMask = kMenuCancel;
    menus_ = new kxCmnMenuManager();
    previousMenus_ = kxGame::Get().owned.cmnMenuManager;
    kxGame::Get().owned.cmnMenuManager = menus_;
    kxFramework::Get().eventManager->AddListener(&g_practiceChanged, &CountPracticeChanged);
    g_practiceChanged = 0;
    kxNetworkWrapper::SetUseCheckResult(0);
    kxUiOptionMenuTitle::SetKeyDefaultsWriter(&CountKeyDefaults);
    g_keyDefaults = 0;
    fade_.Init();
  }
  void TearDown() override {
    kxUiOptionMenuTitle::SetKeyDefaultsWriter(nullptr);
    kxFramework::Get().eventManager->RemoveListener(&g_practiceChanged);
    Scenes().ScenePopAll();
    Scenes().Update();
    kxGame::Get().owned.cmnMenuManager = previousMenus_;
    delete menus_;
    kxNetworkWrapper::SetUseCheckResult(0);
    OfflineMenuChain::TearDown();
  }
  void RegisterStandIns() override {
    testsupport::RegisterTestScene(62, &CreateScene<FailingNetworkCheck>, "kxSceneCanUseNetworkCheck");
  }
  static void CountKeyDefaults(int32_t write) { g_keyDefaults += write; }
  static inline int g_keyDefaults = 0;

  // One frame with these buttons newly pressed (and repeating); `held`
  // only repeats them.
  void Frame(uint32_t buttons = 0, bool held = false) {
    uiPad_.triggered = held ? 0 : buttons;
    uiPad_.repeat = buttons;
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
    uiPad_.triggered = uiPad_.repeat = 0;
  }
  template <class Done>
  bool RunUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  kxSceneModeSelect* ModeSelect() { return SceneOf<kxSceneModeSelect>(kxSceneModeSelect::kSceneId); }
  kxUiModeSelect* ModeScreen() { return ModeSelect() != nullptr ? ModeSelect()->GetScreen() : nullptr; }
  // The mode select on top with its menu taking input.
  bool MenuUp() {
    kxUiModeSelect* screen = ModeScreen();
    return Scenes().GetCurrentSceneId() == kxSceneModeSelect::kSceneId && screen != nullptr &&
           screen->GetSubState() == kxUiModeSelect::kSubMenu && screen->GetState() == kxUiCmnBase::kCmnOpen;
  }
  // The customisation menu on top taking input.
  static bool CustomizeMenuTakesInput() {
    testsupport::TgbinLoadSystem::WaitIdle();
    const kxSceneCustomizeMenu* scene = kxSceneCustomizeMenu::GetCurrent();
    return scene != nullptr && scene->GetState() == kxSceneCustomizeMenu::kMenu && scene->GetMenu() != nullptr &&
           scene->GetMenu()->IsInputEnabled();
  }
  void OpenModeSelect() {
    g_entered.clear();
    Scenes().SceneChange(kxSceneModeSelect::kSceneId);
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
  }
  void MoveTo(int32_t entry) {
    for (int i = 0; i < 8 && ModeScreen()->GetCursor() != entry; ++i) Frame(kMenuDown);
    ASSERT_EQ(ModeScreen()->GetCursor(), entry);
  }
  kxSceneOptionMenuTitle* OptionMenuScene() { return SceneOf<kxSceneOptionMenuTitle>(68); }
  kxUiOptionMenuTitle* OptionMenu() {
    return OptionMenuScene() != nullptr ? static_cast<kxUiOptionMenuTitle*>(OptionMenuScene()->GetMenu()) : nullptr;
  }
  bool OptionMenuUp() {
    kxUiOptionMenuTitle* menu = OptionMenu();
    return Scenes().GetCurrentSceneId() == 68 && menu != nullptr && menu->GetState() == kxUiCmnBase::kCmnOpen &&
           menu->IsInputEnabled();
  }
  void OpenOptions() {
    ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
    ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kOption));
    Frame(kMenuDecide);
    ASSERT_TRUE(RunUntil([&] { return OptionMenuUp(); }));
  }
  int32_t KeyHelpKeys(int32_t kind) {
    kxUiKeyHelpApp* bar = menus_->GetMenu() != nullptr ? menus_->GetMenu()->GetKeyHelp() : nullptr;
    int32_t count = 0;
    if (bar != nullptr)
      for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
        if (entry->icon != nullptr && entry->icon->button == kind) ++count;
    return count;
  }

  kxCmnMenuManager* menus_ = nullptr;
  kxCmnMenuManager* previousMenus_ = nullptr;
};

TEST_F(FrontMenuChain, ModeSelectCursorStopsWhenHeldAndWrapsOnAFreshPress) {
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  EXPECT_EQ(ModeScreen()->GetCursor(), 0);
  EXPECT_EQ(ModeScreen()->GetHighlightedEntry(), 0);
  Frame(kMenuDown);
  for (int i = 0; i < 12; ++i) Frame(kMenuDown, true);
  EXPECT_EQ(ModeScreen()->GetCursor(), 7) << "held down stops at the last entry";
  Frame(kMenuDown);
  EXPECT_EQ(ModeScreen()->GetCursor(), 0) << "a new press wraps";
  EXPECT_EQ(ModeScreen()->GetHighlightedEntry(), 0);
  for (int i = 0; i < 3; ++i) Frame(kMenuUp, true);
  EXPECT_EQ(ModeScreen()->GetCursor(), 0) << "held up stops at the first";
  Frame(kMenuUp);
  EXPECT_EQ(ModeScreen()->GetCursor(), 7);
  EXPECT_EQ(ModeScreen()->GetHighlightedEntry(), 7);
}

TEST_F(FrontMenuChain, ModeSelectDuelParametersPerEntry) {
  struct Case {
    int32_t entry;
    int32_t mode;
    int32_t side1Cpu;
  } const cases[] = {{-1, 1, 1}, {0, 2, 0}, {1, 8, 1}, {2, 1, 1}, {3, 1, 1},
                     {4, 3, 1},  {5, 1, 1}, {6, 1, 1}, {7, 1, 1}};
  save_->options.playerOption = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    kxDuelParam& param = Duel().GetDuelParam();
    param.Reset();
    param.rewardBonus = 1;
    kxUiModeSelect::PrepareDuelParam(c.entry);
    EXPECT_EQ(param.GetMode(), c.mode);
    EXPECT_EQ(param.rewardBonus, 0);
    EXPECT_EQ(param.GetPlayerParam(1)->IsCpu() ? 1 : 0, c.side1Cpu);
    if (c.entry != 0) {
      EXPECT_FALSE(param.GetPlayerParam(0)->IsCpu());
    }
    for (int32_t side = 0; side < 2; ++side) EXPECT_EQ(param.GetPlayerParam(side)->GetCpuLevel(), 4);
  }
  EXPECT_EQ(kxUiModeSelect::ArcadeBonusForDraw(50), 1);
  EXPECT_EQ(kxUiModeSelect::ArcadeBonusForDraw(49), 0);
  EXPECT_EQ(kxUiModeSelect::ArcadeBonusForDraw(100), 1);
}

// Every entry's scene is entered; customisation, gallery and options leave
// and return without a fade; a menu (or stand-in) left with cancel brings
// the mode select back with the cursor on its entry.
TEST_F(FrontMenuChain, ModeSelectEntriesLeaveAndStandInsComeBackOnCancel) {
  struct Case {
    int32_t entry;
    int32_t scene;
    int32_t fade;
    bool standIn;  // the main mode is a scene of its own, entered only
  } const cases[] = {{0, 82, 1, false}, {5, 34, 0, true}, {6, 39, 0, true}};
  // The gallery's and the customisation's tutorials were seen.
  SetTutorialShown(save_->tutorial.shown, 5, 1);
  SetTutorialShown(save_->tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
    ASSERT_NO_FATAL_FAILURE(MoveTo(c.entry));
    Frame(kMenuDecide);
    ASSERT_TRUE(RunUntil([&] { return Scenes().IsSceneInStack(c.scene); }));
    EXPECT_EQ(ModeSelect()->GetFadeOnReturn(), c.fade);
    EXPECT_EQ(ModeSelect()->GetChosenScene(), c.scene);
    if (!c.standIn) {
      Scenes().ScenePopAll();
      Scenes().Update();
      continue;
    }
    // The stand-in on top (under the battle root for practice) is left.
    for (int i = 0; i < 30; ++i) Frame();
    if (c.scene == 39) {
      ASSERT_TRUE(RunUntil([&] {
        testsupport::TgbinLoadSystem::WaitIdle();
        return kxUiGallery::GetInstance() != nullptr && kxUiGallery::GetInstance()->IsInputEnabled();
      }));
    }
    if (c.scene == 34) {
      ASSERT_TRUE(RunUntil([&] { return CustomizeMenuTakesInput(); }));
    }
    Frame(kMenuCancel);
    ASSERT_TRUE(RunUntil(
        [&] {
          // The gallery and the customisation menu wait for the guide's
          // parting line to end.
          if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
            if ((c.scene == 39 || c.scene == 34) && menu->GetGuide() != nullptr) menu->GetGuide()->Hide();
          return MenuUp();
        },
        900));
    EXPECT_EQ(ModeScreen()->GetCursor(), c.entry) << "the return shows the chosen entry";
    EXPECT_EQ(ModeScreen()->GetHighlightedEntry(), c.entry);
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

TEST_F(FrontMenuChain, ModeSelectCancelFadesAndTheNextVisitStartsAtTheTop) {
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  ASSERT_NO_FATAL_FAILURE(MoveTo(3));
  Frame(kMenuCancel);
  ASSERT_TRUE(
      RunUntil([&] { return ModeSelect() != nullptr && ModeSelect()->GetState() == kxSceneModeSelect::kLeaving; }));
  EXPECT_EQ(ModeSelect()->GetChosenScene(), 0);
  EXPECT_TRUE(fade_.IsFading() || fade_.IsCovered()) << "cancel leaves through black";
  ASSERT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneModeSelect::kSceneId); }));
  EXPECT_EQ(kxSceneModeSelect::GetInstance(), nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  EXPECT_EQ(ModeScreen()->GetCursor(), 0);
}

TEST_F(FrontMenuChain, ModeSelectArcadeBonusShowsItsIconAndDialogBeforeLeaving) {
  // A seed whose first draw gives the bonus.
  uint32_t seed = 1;
  for (;; ++seed) {
    zokxRandomSeed(seed);
    if (kxUiModeSelect::ArcadeBonusForDraw(kxRandomInt(100)) != 0) break;
  }
  zokxRandomSeed(seed);
  g_entered.clear();
  Scenes().SceneChange(kxSceneModeSelect::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
  ASSERT_EQ(ModeScreen()->GetArcadeBonus(), 1);
  const kxUiObject* icon = ModeScreen()->GetPart(kxUiModeSelect::kPartArcadeIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->visible, 1);
  ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kArcade));
  Frame(kMenuDecide);
  EXPECT_EQ(Duel().GetDuelParam().rewardBonus, 1);
  EXPECT_EQ(Duel().GetDuelParam().GetMode(), 8);
  ASSERT_TRUE(RunUntil([&] { return ModeScreen()->GetBonusDialog() != nullptr; }));
  kxUiDialogApp* dialog = ModeScreen()->GetBonusDialog();
  ASSERT_TRUE(RunUntil([&] { return dialog->GetPhase() == kxUiTransition::kOpened; }));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(Scenes().IsSceneInStack(108)) << "the dialog comes before leaving";
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] { return Scenes().IsSceneInStack(108); }));
}

TEST_F(FrontMenuChain, ModeSelectNoticesShowOnceAndSaveOnce) {
  for (int32_t i : {3, 40, 41}) save_->collection.GetDictionaryEntry(i)->state |= kItemNotice;
  g_entered.clear();
  Scenes().SceneChange(kxSceneModeSelect::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return ModeScreen() != nullptr && ModeScreen()->GetNoticeDialog() != nullptr; }));
  ASSERT_EQ(ModeScreen()->GetShownNotices().size(), 1u) << "several dictionary entries give one notice";
  EXPECT_EQ(ModeScreen()->GetShownNotices()[0].strings[0], std::string(kxGetText("story_re002")));
  for (int32_t i : {3, 40, 41}) EXPECT_EQ(save_->collection.GetDictionaryEntry(i)->state & kItemNotice, 0u);
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 0) << "no save before the notice is read";
  kxUiRewardNoticeWindow* notice = ModeScreen()->GetNoticeDialog();
  ASSERT_TRUE(RunUntil([&] { return notice->GetPhase() == kxUiTransition::kOpened; }));
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 1) << "the automatic save ran once";
  // Back from a mode (the customisation menu; the gallery saves on its own
  // way back): no notice, no save.
  SetTutorialShown(save_->tutorial.shown, kxSceneCustomizeMenu::kTutorialEntry, 1);
  ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kCustomize));
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] { return CustomizeMenuTakesInput(); }));
  Frame(kMenuCancel);
  ASSERT_TRUE(RunUntil([&] {
    if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu())
      if (menu->GetGuide() != nullptr) menu->GetGuide()->Hide();
    return MenuUp();
  }));
  EXPECT_TRUE(ModeScreen()->GetShownNotices().empty());
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 1);
}

TEST_F(FrontMenuChain, ModeSelectShowsTheCardsAContentReleaseGranted) {
  // Two cards of a content release and one of the launch, all given at
  // start: the save's content check grants them and marks the release's
  // two for a notice.
  const kxSaveContentTables saved = GetSaveContentTables();
  testsupport::SaveContentBuilder rows;
  const struct {
    const char* name;
    int32_t index, releaseKind;
  } cards[] = {{"NOTICE_A", 300, 10003}, {"LAUNCH_B", 301, 0}, {"NOTICE_C", 302, 10013}};
  for (const auto& c : cards) {
    kxSaveContentRow row = testsupport::SaveContentBuilder::Card(c.name, c.index, 3, 0, 1);
    row.releaseKind = c.releaseKind;
    row.givenAtStart = 1;
    rows.AddCard(row);
  }
  rows.Install();
  for (const auto& c : cards) save_->GetCardRecord(c.index)->state = kItemUntouched;
  save_->CheckCardContent();
  ASSERT_NE(save_->GetCardRecord(300)->state & kItemNotice, 0u);
  ASSERT_EQ(save_->GetCardRecord(301)->state & kItemNotice, 0u);

  g_entered.clear();
  Scenes().SceneChange(kxSceneModeSelect::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return ModeScreen() != nullptr && ModeScreen()->GetNoticeDialog() != nullptr; }));
  for (int i = 0; i < 80 && ModeScreen()->GetShownNotices().size() < 4; ++i) {
    kxUiRewardNoticeWindow* dialog = ModeScreen()->GetNoticeDialog();
    if (dialog != nullptr && dialog->GetPhase() == kxUiTransition::kOpened) Frame(kMenuDecide);
    for (int j = 0; j < 10; ++j) Frame();
  }
  const std::vector<kxModeSelectNotice>& shown = ModeScreen()->GetShownNotices();
  ASSERT_EQ(shown.size(), 4u) << "two notices for each card of the release, none for the launch card";
  for (size_t k : {0u, 2u}) {
    EXPECT_EQ(shown[k].iconKind, 9);
    EXPECT_EQ(shown[k].strings[0], std::string(kxGetText("main_mode_re010")));
    EXPECT_EQ(shown[k + 1].iconKind, -1);
    EXPECT_EQ(shown[k + 1].strings[0], std::string(kxGetText("story_re007")));
  }
  for (const auto& c : cards) EXPECT_EQ(save_->GetCardRecord(c.index)->state & kItemNotice, 0u) << c.name;
  // The last notice read, the menu opens after the automatic save.
  ASSERT_TRUE(RunUntil([&] {
    kxUiRewardNoticeWindow* dialog = ModeScreen()->GetNoticeDialog();
    if (dialog != nullptr && dialog->GetPhase() == kxUiTransition::kOpened) Frame(kMenuDecide);
    return MenuUp();
  }));
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 1) << "the automatic save ran once";
  Scenes().ScenePopAll();
  Scenes().Update();
  GetSaveContentTables() = saved;
}

TEST_F(FrontMenuChain, ModeSelectQuitAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  EXPECT_EQ(KeyHelpKeys(kxUiModeSelect::kQuitKeyKind), 1);
  for (int32_t answer : {1, 0}) {
    SCOPED_TRACE(answer);
    Frame(kxUiModeSelect::kQuitButton);
    ASSERT_EQ(ModeScreen()->GetSubState(), kxUiModeSelect::kSubQuitConfirm);
    kxUiSelectWindowApp* confirm = ModeScreen()->GetConfirmWindow();
    ASSERT_TRUE(RunUntil([&] { return confirm->GetPhase() == kxUiTransition::kOpened; }));
    confirm->list->decided = answer;
    confirm->kxUiTransition::Close();
    if (answer == 1) {
      ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
      EXPECT_EQ(ModeScreen()->IsQuitRequested(), 0);
      EXPECT_EQ(KeyHelpKeys(kxUiModeSelect::kQuitKeyKind), 1) << "the quit key is shown again";
    } else {
      ASSERT_TRUE(RunUntil([&] { return ModeSelect()->GetState() == kxSceneModeSelect::kLeaving; }));
      EXPECT_EQ(ModeScreen()->IsQuitRequested(), 1);
      EXPECT_EQ(ModeSelect()->GetChosenScene(), 0);
      ASSERT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(kxSceneModeSelect::kSceneId); }));
    }
  }
}

TEST_F(FrontMenuChain, ModeSelectFailedOnlineCheckShowsTheMessageAndStays) {
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kOnline));
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] { return ModeScreen()->GetMessageDialog() != nullptr; }));
  ASSERT_FALSE(ModeScreen()->GetShownNotices().empty());
  EXPECT_EQ(ModeScreen()->GetShownNotices().back().strings[0], std::string(kxGetText("contentscheck_08_PC")));
  EXPECT_NE(std::find(g_entered.begin(), g_entered.end(), 62), g_entered.end());
  EXPECT_FALSE(Scenes().IsSceneInStack(61));
  kxUiDialogApp* dialog = ModeScreen()->GetMessageDialog();
  ASSERT_TRUE(RunUntil([&] { return dialog->GetPhase() == kxUiTransition::kOpened; }));
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
  EXPECT_EQ(Scenes().GetCurrentSceneId(), kxSceneModeSelect::kSceneId);
}

// The network check itself, over the framework's online check with the
// network layer scripted offline: the check fails (code 2), the mode select
// shows its message and online play does not start.
class FrontMenuRealCheck : public FrontMenuChain {
 protected:
  void RegisterStandIns() override {}  // the scene table's network check
};

TEST_F(FrontMenuRealCheck, ModeSelectOnlineWithTheNetworkOfflineFailsTheCheck) {
  ASSERT_TRUE(platform::gameservice::Start());
  platform::net::Script offline;
  offline.connected = offline.checkSucceeds = false;
  platform::net::SetScript(&offline);
  kxNetOnlineCheck::SetRoundPause(1);
  kxNetOnlineCheck check;
  kxFramework::Get().onlineCheck = &check;
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kOnline));
  Frame(kMenuDecide);
  const bool started = RunUntil([&] { return check.IsThreadStarted(); });
  // The forced check and the round after it: offline before the next update.
  if (started) platform::net::WaitForQueries(3);
  const bool shown = started && RunUntil([&] { return ModeScreen()->GetMessageDialog() != nullptr; });
  check.Stop();
  kxFramework::Get().onlineCheck = nullptr;
  kxNetOnlineCheck::SetRoundPause(500);
  platform::net::SetScript(nullptr);
  platform::gameservice::Shutdown();
  ASSERT_TRUE(started);
  ASSERT_TRUE(shown);
  EXPECT_EQ(kxSceneNetOnlineCheck::GetResult(), kxSceneNetOnlineCheck::kFailed);
  EXPECT_EQ(kxSceneCanUseNetworkCheck::GetResultCode(), kxSceneCanUseNetworkCheck::kCheckFailed);
  EXPECT_NE(std::find(g_entered.begin(), g_entered.end(), kxSceneNetOnlineCheck::kSceneId), g_entered.end());
  EXPECT_FALSE(Scenes().IsSceneInStack(61));
}

// A passed check puts the online root on the stack, which opens the online
// menu; a menu left without a result ends online play and the mode select
// comes back.
TEST_F(FrontMenuChain, ModeSelectOnlineVersusEntersTheOnlineRootAndItsMenu) {
  FailingNetworkCheck::result = 1;
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kOnline));
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == 52; }));
  FailingNetworkCheck::result = 2;
  EXPECT_NE(std::find(g_entered.begin(), g_entered.end(), 62), g_entered.end());
  EXPECT_TRUE(Scenes().IsSceneInStack(61));
  EXPECT_EQ(kxFramework::Get().applicationFlags[0], 0) << "no pause on inactivity in online play";
  Frame(kMenuCancel);  // the menu leaves without a result (its screens' files are not in this folder)
  ASSERT_TRUE(RunUntil([&] { return MenuUp(); }, 900));
  EXPECT_FALSE(Scenes().IsSceneInStack(61));
  EXPECT_EQ(kxFramework::Get().applicationFlags[0], 1);
}

// The online root requests the result table's file and the online screens'
// common file; once they are in, the menu's table holds the file's rows.
// Leaving online play deletes the table and lets the files go, and a second
// visit starts from a fresh list.
TEST_F(FrontMenuChain, OnlineRootLoadsTheResultTableFileAndReleasesItOnLeaving) {
  ASSERT_TRUE(load_.Write(testsupport::NetResultParamBuilder::kPath,
                          testsupport::NetResultParamBuilder::Synthetic().Container()));
  // The online common file comes with the battle overlay's files.
  for (const testsupport::GameDataFile& file : testsupport::BuildPracticeOverlayFiles())
    ASSERT_TRUE(load_.Write(file.path, file.bytes));
  struct Restore {
    kxNetManager* previous = kxNetManager::GetInstance();
    ~Restore() {
      kxNetManager::SetInstance(previous);
      FailingNetworkCheck::result = 2;
    }
  };
  kxNetManager net;
  const Restore restore;
  kxNetManager::SetInstance(&net);
  FailingNetworkCheck::result = 1;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
    ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kOnline));
    Frame(kMenuDecide);
    ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == 52; }));
    ASSERT_NE(net.uiFiles, nullptr);
    EXPECT_EQ(net.uiFiles->GetFileCount(), 2u);
    for (const char* path : kxNetManager::kUiFilePaths) EXPECT_EQ(net.uiFiles->Contains(path), 1) << path;
    ASSERT_TRUE(RunUntil([&] { return net.AreUiFilesLoaded(); }));
    EXPECT_EQ(net.uiFiles->GetFailedPath(), nullptr);
    // What the online menu does once the files are in.
    net.CreateResultTable();
    const kxNetResultParamManager* table = kxNetGetResultTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, net.resultParams);
    EXPECT_EQ(table->GetCount(), 11);
    EXPECT_EQ(table->Bonus(2500), 20);
    int32_t change0 = 0, change1 = 0;
    table->Compute(&change0, &change1, 0, 0, 2, 0);
    EXPECT_GT(change0, 0);
    EXPECT_LT(change1, 0);

    Frame(kMenuCancel);
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); }, 900));
    EXPECT_FALSE(Scenes().IsSceneInStack(61));
    EXPECT_EQ(net.uiFiles, nullptr);
    EXPECT_TRUE(net.AreUiFilesLoaded()) << "no list counts as loaded";
    EXPECT_EQ(net.resultParams, nullptr);
    EXPECT_EQ(kxNetGetResultTable(), nullptr);
  }
}

TEST_F(FrontMenuChain, OptionsOpenTheMenuReopenAfterAPageAndSaveWhenLeft) {
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  EXPECT_EQ(std::vector<int32_t>(g_entered.begin(), g_entered.end()), (std::vector<int32_t>{49, 64, 68}));
  EXPECT_EQ(Duel().GetDuelParam().GetMode(), kxSceneOption::kGameMode);
  // Values 0 and 6 (the auto save's answer) and a plain parameter leave the
  // option root as it is: nothing is saved.
  auto* root = SceneOf<kxSceneOption>(kxSceneOption::kSceneId);
  ASSERT_NE(root, nullptr);
  kxSceneHelperChangeParam zero(0), six(6);
  kxSceneChangeParamBase plain;
  for (kxSceneChangeParamBase* param :
       {static_cast<kxSceneChangeParamBase*>(&zero), static_cast<kxSceneChangeParamBase*>(&six), &plain}) {
    root->OnSceneChanged(param);
    EXPECT_EQ(root->GetState(), kxSceneOption::kMenu);
  }
  // The graphics page, left with cancel, gives 1 back.
  for (int i = 0; i < 3; ++i) Frame(kMenuDown);
  ASSERT_EQ(OptionMenu()->GetCursor(), 3);
  Frame(kMenuDecide);
  ASSERT_TRUE(RunUntil([&] {
    auto* graphics = SceneOf<kxSceneOptionSettingGraphics>(71);
    return Scenes().GetCurrentSceneId() == 71 && graphics != nullptr && graphics->GetPage() != nullptr &&
           graphics->GetPage()->GetState() == kxUiCmnBase::kCmnOpen;
  }));
  for (int i = 0; i < 20; ++i) Frame();
  Frame(kMenuCancel);
  ASSERT_TRUE(RunUntil([&] { return std::count(g_entered.begin(), g_entered.end(), 71) == 1 && OptionMenuUp(); }));
  EXPECT_EQ(OptionMenu()->GetSelection(), kxUiOptionMenu::kNoSelection);
  EXPECT_EQ(OptionMenu()->GetCursor(), 3) << "the menu keeps its row";
  // Cancel: 68 pops with 1, 64 saves and pops back to the mode select.
  Frame(kMenuCancel);
  ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
  EXPECT_FALSE(Scenes().IsSceneInStack(64));
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 1);
  EXPECT_EQ(ModeScreen()->GetCursor(), kxUiModeSelect::kOption);
}

// Each language folder's mode select and options menu give each entry's
// and each row's help line in that folder's own language, from the
// folder's generated message table: the menus walked as a player walks
// them, each line read off the help bar.
TEST_F(FrontMenuChain, EveryLanguageShowsItsOwnHelpLines) {
  kxMessageManager messages;
  kxMessageManager* const saved = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  std::vector<uint8_t> table;
  auto helpLine = [&] {
    kxUiCmnMenu* menu = menus_->GetMenu();
    kxUiScrollFontApp* help = menu != nullptr ? menu->GetHelpLine() : nullptr;
    if (menu == nullptr) return std::string("(no menu)");
    return help != nullptr ? std::string(help->string.c_str()) : std::string("(none)");
  };
  auto shown = [&](const char* folder) {
    messages.RemoveAll();
    table = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, table.data(),
                             static_cast<uint32_t>(table.size()));
    std::vector<std::string> lines;
    OpenModeSelect();
    for (int32_t entry = 0; entry < kxUiModeSelect::kEntryCount; ++entry) {
      if (entry != 0) Frame(kMenuDown);
      EXPECT_EQ(ModeScreen()->GetCursor(), entry);
      lines.push_back(helpLine());
    }
    EXPECT_EQ(ModeScreen()->GetCursor(), kxUiModeSelect::kOption);
    Frame(kMenuDecide);
    EXPECT_TRUE(RunUntil([&] { return OptionMenuUp(); }));
    for (int32_t row = 0; row < kxUiOptionMenuTitle::kRows; ++row) {
      if (row != 0) Frame(kMenuDown);
      lines.push_back(helpLine());
    }
    Scenes().ScenePopAll();
    Scenes().Update();
    return lines;
  };
  const std::vector<std::string> english = shown("eng");
  ASSERT_EQ(english.size(), static_cast<size_t>(kxUiModeSelect::kEntryCount + kxUiOptionMenuTitle::kRows));
  for (const std::string& line : english) EXPECT_NE(line, "(none)");
  for (const char* folder : {"jpn", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    SCOPED_TRACE(folder);
    const std::vector<std::string> lines = shown(folder);
    ASSERT_EQ(lines.size(), english.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i], english[i]) << "shown in English";
  }
  kxFramework::Get().messages = saved;
}

TEST_F(FrontMenuChain, OptionMenuSelectionsOpenTheirScenes) {
  struct Case {
    int32_t selection;
    int32_t scene;  // 0: the menu scene returns
    int32_t noGroup, menuGroup;
  } const cases[] = {{0, 69, -1, -1},  {1, 72, 0, 0},  {2, 72, 0, 1}, {3, 71, -1, -1},
                     {5, 109, -1, -1}, {4, 0, -1, -1}, {6, 0, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    kxSceneOptionMenuTitle* menuScene = OptionMenuScene();
    const bool returns = menuScene->Dispatch(c.selection);
    EXPECT_EQ(returns, c.scene == 0);
    if (c.scene != 0) {
      Frame();
      EXPECT_EQ(Scenes().GetCurrentSceneId(), c.scene);
      if (c.noGroup >= 0) {
        auto* keys = SceneOf<kxSceneOptionSettingKeyConfig>(72);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->IsNoGroupGiven(), c.noGroup);
        EXPECT_EQ(keys->IsMenuGroup(), c.menuGroup);
      }
    }
    Scenes().ScenePopAll();
    Scenes().Update();
  }
}

// Downs pressed from the mode select's decide on Options until its menu has
// taken input (at ten frames a second, read through the menus' pad reader
// with its kept presses as the game reads it) move the menu's cursor, once
// it can act, one row each: not one is lost to the mode select leaving, the
// option scenes loading or the menu coming in.
TEST_F(FrontMenuChain, DownsWhileTheOptionMenuLoadsAndComesInMoveItsCursor) {
  // The presses a test gives frame by frame, kept and given back as the
  // screens' holds ask.
  zokxSystem::Get()->SetFrameRate(10);
  testsupport::MenuPadQueue pad;
  pad.ResetSlots();
  const auto frame = [&](uint32_t press) {
    pad.next = press;
    pad.Update();
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  };
  // The frames from the decide until the menu takes input.
  int32_t openAt = -1;
  const auto openOptions = [&] {
    if (!MenuUp()) {
      ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
    }
    ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kOption));
    ui_.padInput = &pad;
    for (int32_t t = 0; t < 10; ++t) frame(0);
    ASSERT_TRUE(MenuUp());
    frame(kMenuDecide);
  };
  // Back to the mode select as a player leaves the options.
  const auto closeOptions = [&] {
    frame(kMenuCancel);
    for (int32_t t = 0; t < 600 && !MenuUp(); ++t) frame(0);
    ui_.padInput = &uiPad_;
    ASSERT_TRUE(MenuUp());
  };
  ASSERT_NO_FATAL_FAILURE(openOptions());
  for (int32_t t = 1; t < 600 && openAt < 0; ++t) {
    frame(0);
    if (OptionMenuUp()) openAt = t;
  }
  ASSERT_NO_FATAL_FAILURE(closeOptions());
  ASSERT_GT(openAt, 7);
  struct Case {
    std::vector<int32_t> downAt;  // frames after the decide
    int32_t cursor;
  };
  std::vector<Case> cases;
  for (int32_t t = 1; t <= openAt + 2; ++t) cases.push_back({{t}, 1});
  cases.push_back({{openAt - 7, openAt - 4, openAt - 1}, 3});
  cases.push_back({{openAt - 3, openAt, openAt + 3}, 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.downAt) + " of " + std::to_string(openAt));
    ASSERT_NO_FATAL_FAILURE(openOptions());
    for (int32_t t = 1; t <= c.downAt.back(); ++t)
      frame(std::count(c.downAt.begin(), c.downAt.end(), t) != 0 ? kMenuDown : 0);
    for (int32_t t = 0; t < 600 && !OptionMenuUp(); ++t) frame(0);
    ASSERT_TRUE(OptionMenuUp()) << "scene " << Scenes().GetCurrentSceneId();
    for (int32_t t = 0; t < 5; ++t) frame(0);
    EXPECT_EQ(OptionMenu()->GetCursor(), c.cursor);
    EXPECT_EQ(pad.GetHeldPressCount(), 0);
    ASSERT_NO_FATAL_FAILURE(closeOptions());
  }
}

// The same for the setting pages the options menu opens: downs pressed from
// the menu's decide until a page's list takes input move its cursor once it
// can act, and downs pressed from the page's back until the menu takes input
// again move the menu's.
TEST_F(FrontMenuChain, DownsWhileAnOptionPageLoadsAndComesInMoveItsCursor) {
  zokxSystem::Get()->SetFrameRate(10);
  testsupport::MenuPadQueue pad;
  pad.ResetSlots();
  const auto frame = [&](uint32_t press) {
    pad.next = press;
    pad.Update();
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  };
  struct Page {
    const char* name;
    int32_t row, scene;
  } const pages[] = {{"battle", 0, 69}, {"graphics", 3, 71}};
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    // The page's list, once it takes input.
    const auto list = [&]() -> kxUiSelectListApp* {
      auto* scene = SceneOf<kxSceneOptionSetting>(p.scene);
      auto* page = scene != nullptr ? dynamic_cast<kxUiOptionSetting*>(scene->GetPage()) : nullptr;
      const kxUiSelectWindowApp* window = page != nullptr ? page->GetItemWindow() : nullptr;
      if (Scenes().GetCurrentSceneId() != p.scene || window == nullptr || page->GetState() != kxUiCmnBase::kCmnOpen ||
          window->GetPhase() != kxUiTransition::kOpened || window->GetCurrentPhase() != kxUiTransition::kOpened)
        return nullptr;
      return page->GetItemList();
    };
    const auto openPage = [&] {
      for (int i = 0; i < 8 && OptionMenu()->GetCursor() != p.row; ++i)
        Frame(OptionMenu()->GetCursor() < p.row ? kMenuDown : kMenuUp);
      ASSERT_EQ(OptionMenu()->GetCursor(), p.row);
      ui_.padInput = &pad;
      for (int32_t t = 0; t < 10; ++t) frame(0);
      ASSERT_TRUE(OptionMenuUp());
      frame(kMenuDecide);
    };
    const auto closePage = [&] {
      frame(kMenuCancel);
      for (int32_t t = 0; t < 600 && !OptionMenuUp(); ++t) frame(0);
      ui_.padInput = &uiPad_;
      ASSERT_TRUE(OptionMenuUp());
    };
    int32_t openAt = -1;
    ASSERT_NO_FATAL_FAILURE(openPage());
    for (int32_t t = 1; t < 600 && openAt < 0; ++t) {
      frame(0);
      if (list() != nullptr) openAt = t;
    }
    ASSERT_GT(openAt, 0);
    for (int32_t t = 0; t < 5; ++t) frame(0);
    const int32_t first = list()->cursor;
    ASSERT_NO_FATAL_FAILURE(closePage());
    for (int32_t at = 1; at <= openAt + 2; ++at) {
      SCOPED_TRACE(std::to_string(at) + " of " + std::to_string(openAt));
      ASSERT_NO_FATAL_FAILURE(openPage());
      for (int32_t t = 1; t <= at; ++t) frame(t == at ? kMenuDown : 0);
      for (int32_t t = 0; t < 600 && list() == nullptr; ++t) frame(0);
      ASSERT_NE(list(), nullptr);
      for (int32_t t = 0; t < 5; ++t) frame(0);
      EXPECT_EQ(list()->cursor, first + 1);
      EXPECT_EQ(pad.GetHeldPressCount(), 0);
      ASSERT_NO_FATAL_FAILURE(closePage());
    }
    // A down while the page leaves moves the menu's cursor once it is back.
    int32_t backAt = -1;
    ASSERT_NO_FATAL_FAILURE(openPage());
    for (int32_t t = 0; t < 600 && list() == nullptr; ++t) frame(0);
    frame(kMenuCancel);
    for (int32_t t = 1; t < 600 && backAt < 0; ++t) {
      frame(0);
      if (OptionMenuUp()) backAt = t;
    }
    ASSERT_GT(backAt, 0);
    ui_.padInput = &uiPad_;
    for (int32_t at = 1; at <= backAt + 2; ++at) {
      SCOPED_TRACE("back, " + std::to_string(at) + " of " + std::to_string(backAt));
      ASSERT_NO_FATAL_FAILURE(openPage());
      for (int32_t t = 0; t < 600 && list() == nullptr; ++t) frame(0);
      frame(kMenuCancel);
      for (int32_t t = 1; t <= at; ++t) frame(t == at ? kMenuDown : 0);
      for (int32_t t = 0; t < 600 && !OptionMenuUp(); ++t) frame(0);
      ASSERT_TRUE(OptionMenuUp());
      for (int32_t t = 0; t < 5; ++t) frame(0);
      EXPECT_EQ(OptionMenu()->GetCursor(), p.row + 1);
      EXPECT_EQ(pad.GetHeldPressCount(), 0);
      ui_.padInput = &uiPad_;
    }
  }
}

TEST_F(FrontMenuChain, OptionSettingScenesReadTheirValuesAndReturnTheirs) {
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  // The pause's key configuration without value: no group, not the menu keys.
  Scenes().SceneChange(72);
  Frame();
  auto* keys = SceneOf<kxSceneOptionSettingKeyConfig>(72);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->IsNoGroupGiven(), 1);
  EXPECT_EQ(keys->IsMenuGroup(), 0);
  Scenes().ScenePop();
  Frame();
  ASSERT_FALSE(Scenes().IsSceneInStack(72));
  // Practice: 17 without a request (the page left with cancel), 4 with one
  // (the recorder's record row decided); "PracSetChanged" at its end.
  for (int32_t request : {0, 1}) {
    SCOPED_TRACE(request);
    Scenes().SceneChange(74, kxSceneHelperChangeParam(15));
    Frame();
    auto* practice = SceneOf<kxSceneOptionSettingPractice>(74);
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->IsFromPracticeStart(), 1);
    auto* page = dynamic_cast<kxUiOptionSettingPractice*>(practice->GetPage());
    ASSERT_NE(page, nullptr);
    const auto opened = [&] {
      const kxUiSelectWindowApp* window = page->GetItemWindow();
      return window != nullptr && window->GetPhase() == kxUiTransition::kOpened &&
             window->GetCurrentPhase() == kxUiTransition::kOpened;
    };
    ASSERT_TRUE(RunUntil(opened));
    if (request == 0) {
      Frame(kMenuCancel);
    } else {
      Frame(kxUiOptionSettingPractice::kButtonL1);
      ASSERT_EQ(page->GetSubPage(), 3);
      ASSERT_TRUE(RunUntil(opened));
      page->GetItemList()->SetCursor(0, 0);
      Frame(kMenuDecide);
    }
    const int before = g_practiceChanged;
    ASSERT_TRUE(RunUntil([&] { return !Scenes().IsSceneInStack(74); }));
    EXPECT_TRUE(RunUntil([&] { return g_practiceChanged == before + 1; }, 5)) << "the event comes with the end";
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(g_practiceChanged, before + 1) << "once";
  }
}

TEST_F(FrontMenuChain, OptionMenuReturnToDefaultResetsOnYesOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  // Held down stops on the last row; a new press wraps.
  Frame(kMenuDown);
  for (int i = 0; i < 10; ++i) Frame(kMenuDown, true);
  EXPECT_EQ(OptionMenu()->GetCursor(), 5);
  Frame(kMenuDown);
  EXPECT_EQ(OptionMenu()->GetCursor(), 0);
  for (int i = 0; i < 4; ++i) Frame(kMenuDown);
  ASSERT_EQ(OptionMenu()->GetCursor(), kxUiOptionMenuTitle::kDefaultRow);
  kxSaveOptions& options = save_->options;
  for (int32_t answer : {1, 0}) {
    SCOPED_TRACE(answer);
    options.bgmVolume = options.seVolume = options.voiceVolume = 3;
    options.brightness = 9;
    options.roundCountOption = 2;
    Frame(kMenuDecide);
    kxUiSelectWindowApp* confirm = OptionMenu()->GetSelectWindow();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(RunUntil([&] { return confirm->GetPhase() == kxUiTransition::kOpened; }));
    confirm->list->decided = answer;
    confirm->kxUiTransition::Close();
    ASSERT_TRUE(RunUntil([&] { return OptionMenu()->IsWindowOpen() == 0; }));
    EXPECT_EQ(OptionMenu()->GetCursor(), kxUiOptionMenuTitle::kDefaultRow);
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 68) << "the menu stays";
    if (answer == 1) {
      EXPECT_EQ(options.bgmVolume, 3u);
      EXPECT_EQ(options.brightness, 9u);
      EXPECT_EQ(g_keyDefaults, 0);
      EXPECT_EQ(menus_->GetMenu()->GetGuide()->GetLastKey(), kxUiOptionMenuTitle::kGuideDeclined);
    } else {
      EXPECT_EQ(options.bgmVolume, 10u);
      EXPECT_EQ(options.seVolume, 10u);
      EXPECT_EQ(options.voiceVolume, 10u);
      EXPECT_EQ(options.brightness, 5u);
      EXPECT_EQ(options.roundCountOption, 1u);
      EXPECT_EQ(g_keyDefaults, 1) << "the keyboard defaults are written to config.ini";
    }
  }
  // The licence window takes the input while it is open.
  Frame(kxUiOptionMenuTitle::kLicenseButton);
  ASSERT_EQ(OptionMenu()->GetLicenseWindow()->IsOpen(), 1);
  Frame(kMenuDown);
  EXPECT_EQ(OptionMenu()->GetCursor(), kxUiOptionMenuTitle::kDefaultRow);
  ASSERT_TRUE(RunUntil([&] { return OptionMenu()->GetLicenseWindow()->GetState() == kxUiCmnBase::kCmnOpen; }));
  Frame(kMenuCancel);
  ASSERT_TRUE(RunUntil([&] { return OptionMenu()->GetLicenseWindow()->IsOpen() == 0; }));
  EXPECT_EQ(KeyHelpKeys(kxUiOptionMenuTitle::kLicenseKeyKind), 1) << "the licence key is back";
  Frame(kMenuDown);
  EXPECT_EQ(OptionMenu()->GetCursor(), kxUiOptionMenuTitle::kDefaultRow + 1);
}

}  // namespace

namespace {

// The licence window of the option menu over a body of n lines: nine lines
// do not scroll, ten scroll by one, a held direction stops at the last full
// page, and a reopened window starts at the top.
TEST_F(FrontMenuChain, LicenseWindowScrollsLineByLine) {
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  kxUiLicenseWindow* window = OptionMenu()->GetLicenseWindow();
  ASSERT_NE(window, nullptr);
  struct Case {
    int32_t lines;
    int32_t lastFirstLine;
  } const cases[] = {{9, 0}, {10, 1}, {14, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string body;
    for (int32_t i = 0; i < c.lines; ++i) body += "line " + std::to_string(i) + "\n";
    window->SetTitle("Licences");
    window->SetBody(body.c_str());
    ASSERT_EQ(window->GetLineCount(), c.lines);
    window->Open();
    ASSERT_TRUE(RunUntil([&] { return window->GetState() == kxUiCmnBase::kCmnOpen && window->IsInputEnabled(); }));
    Frame(kMenuDown);
    EXPECT_EQ(window->GetFirstLine(), c.lines > kxUiLicenseWindow::kVisibleLines ? 1 : 0);
    for (int i = 0; i < 12; ++i) Frame(kMenuDown, true);
    EXPECT_EQ(window->GetFirstLine(), c.lastFirstLine);
    Frame(kMenuUp);
    EXPECT_EQ(window->GetFirstLine(), c.lastFirstLine > 0 ? c.lastFirstLine - 1 : 0);
    Frame(kMenuCancel);
    ASSERT_TRUE(RunUntil([&] { return window->IsOpen() == 0; }));
    EXPECT_EQ(KeyHelpKeys(kxUiOptionMenuTitle::kLicenseKeyKind), 1);
    window->SetBody(body.c_str());
    EXPECT_EQ(window->GetFirstLine(), 0) << "a reopened window starts at the top";
  }
}

}  // namespace

namespace {

// Three new characters of release versions 140, 230 and 100.
class NoticeRoster : public kxPlayerParam {
 public:
  NoticeRoster() {
    for (int32_t i = 0; i < 3; ++i) {
      MakeDefaultRow(&rows_[i]);
      rows_[i].availability = 1;
      rows_[i].version = kVersions[i];
      rows_[i].listIndexA = i;
      rows_[i].listIndexB = i;
    }
  }
  static constexpr int32_t kVersions[3] = {140, 230, 100};
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    return id >= 1 && id <= 3 ? &rows_[id - 1] : nullptr;
  }
  const char* GetCodeById(int32_t id) const override {
    static const char* const kCodes[3] = {"1nta", "1ntb", "1ntc"};
    return id >= 1 && id <= 3 ? kCodes[id - 1] : nullptr;
  }
  int32_t GetIdByListIndexA(int32_t index) const override { return index >= 0 && index < 3 ? index + 1 : -1; }

 private:
  kxPlayerParamRow rows_[3];
};

// New characters released after the launch get a name notice and a text by
// their version; a launch character none, but every one is marked seen.
TEST_F(FrontMenuChain, ModeSelectCharacterNoticesByReleaseVersion) {
  NoticeRoster roster;
  kxGame::Get().owned.playerParam = &roster;
  for (int32_t id = 1; id <= 3; ++id) {
    kxSaveCharaRecord* record = save_->GetCharacterRecord(id);
    ASSERT_NE(record, nullptr) << id;
    record->state = kItemObtainedNew | 0x8000u;
  }
  g_entered.clear();
  Scenes().SceneChange(kxSceneModeSelect::kSceneId);
  ASSERT_TRUE(RunUntil([&] { return ModeScreen() != nullptr && ModeScreen()->GetNoticeDialog() != nullptr; }));
  std::vector<std::string> texts;
  for (int i = 0; i < 40 && texts.size() < 4; ++i) {
    kxUiRewardNoticeWindow* dialog = ModeScreen()->GetNoticeDialog();
    if (dialog != nullptr && dialog->GetPhase() == kxUiTransition::kOpened) {
      texts.push_back(ModeScreen()->GetShownNotices().back().strings[0]);
      Frame(kMenuDecide);
    }
    for (int j = 0; j < 10; ++j) Frame();
  }
  ASSERT_EQ(ModeScreen()->GetShownNotices().size(), 4u) << "two notices each for versions 140 and 230";
  EXPECT_EQ(ModeScreen()->GetShownNotices()[0].iconKind, kxUiRewardNoticeWindow::kCharacterPicture);
  EXPECT_EQ(ModeScreen()->GetShownNotices()[0].strings[1], "1nta");
  EXPECT_EQ(ModeScreen()->GetShownNotices()[1].strings[0], std::string(kxGetText("modeselect_d002")));
  EXPECT_EQ(ModeScreen()->GetShownNotices()[2].strings[1], "1ntb");
  EXPECT_EQ(ModeScreen()->GetShownNotices()[3].strings[0], std::string(kxGetText("modeselect_d001")));
  for (int32_t id = 1; id <= 3; ++id)
    EXPECT_NE(save_->GetCharacterRecord(id)->state & kItemObtainedSeen, 0u) << "seen: " << id;
  ASSERT_TRUE(RunUntil([&] { return MenuUp(); }));
  EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 2), 1);
  Scenes().ScenePopAll();
  Scenes().Update();
  kxGame::Get().owned.playerParam = &roster_;
}

}  // namespace

namespace {

// The menu keys' row: the menu keeps the pad that decided (the scene makes
// it player 1's device), then the key configuration opens with value 2 (the
// menu keys).
TEST_F(FrontMenuChain, OptionMenuKeyRowsSwapInTheDecidingPadFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenOptions());
  for (int i = 0; i < 2; ++i) Frame(kMenuDown);
  ASSERT_EQ(OptionMenu()->GetCursor(), 2);
  uiPad_.lastPad = 1;
  Frame(kMenuDecide);
  EXPECT_EQ(OptionMenu()->GetConfirmingPad(), 1);
  ASSERT_TRUE(RunUntil([&] { return Scenes().GetCurrentSceneId() == 72; }));
  auto* keys = SceneOf<kxSceneOptionSettingKeyConfig>(72);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->IsMenuGroup(), 1);
  EXPECT_EQ(keys->IsNoGroupGiven(), 0);
  uiPad_.lastPad = 0;
}

}  // namespace

namespace {

// Arcade mode from the mode select's entry: the arcade battle menu opens
// arcade, the character select's first visit asks for the settings (the
// player takes the hardest difficulty), the character select takes the
// stand-in fighter, the ladder's first battle is played at that
// difficulty's CPU level and won, its result scene pays the gold and the
// ladder's second battle starts.
TEST_F(FrontMenuChain, ArcadeFromTheModeSelectPlaysTheLaddersFirstBattleIntoTheSecond) {
  for (const testsupport::GameDataFile& file : testsupport::BuildArcadeFiles())
    ASSERT_TRUE(load_.Write(file.path, file.bytes));
  // The CPU levels of the ladder by difficulty.
  const bool ownTables = kxArcadeParam::Get() == nullptr;
  if (ownTables) kxArcadeParam::Create();
  testsupport::NamedRowTableBuilder cpu = testsupport::NamedRowTableBuilder::ArcadeCpu();
  cpu.Add("NORMAL", {1, 1, 1, 2, 2, 2, 3, 3}).Add("VERYHARD", {3, 3, 4, 4, 4, 4, 4, 4});
  const std::vector<uint8_t> cpuPayload = cpu.Build();
  kxArcadeParam::Get()->LoadCpuPayload(cpuPayload.data(), cpuPayload.size());
  struct ArcadeRun {
    std::vector<int32_t> entered;
    std::vector<int32_t> ladder;  // opponent, support and stage per battle
    int32_t secondBattle = -1;
    int32_t settingsShown = 0;
    int32_t difficulty = -1;
    int32_t firstCpuLevel = -1;
  };
  const auto play = [&](ArcadeRun* run) {
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
    ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kArcade));
    zokxRandomSeed(99);
    Frame(kMenuDecide);
    for (int frame = 0; frame < 20000; ++frame) {
      if (std::count(g_entered.begin(), g_entered.end(), kxSceneBattleRoot::kSceneId) >= 2) break;
      if (Scenes().GetCurrentSceneId() == 21) {
        Duel().GetDuelParam().GetPlayerParam(0)->SetCharaId(kFighter);
        Duel().GetDuelParam().GetPlayerParam(0)->SetSupport(0, 0, 0);
        // The settings window's difficulty row on "very hard".
        auto* host = SceneOf<kxSceneBattleSelectChar>(21);
        kxUiBattleSelectChar* screen = host != nullptr ? host->GetScreen() : nullptr;
        kxUiSelectWindowApp* window = screen != nullptr ? screen->GetSubWindow() : nullptr;
        if (window != nullptr && screen->GetSubWindowKind() == kxUiBattleSelectChar::kSubArcadeSettings &&
            window->GetPhase() == kxUiTransition::kOpening) {
          window->GetList()->SetValueIndex(0, 4);
          ++run->settingsShown;
        }
      }
      if (const kxArcadeManager* arcade = kxArcadeManager::GetInstance();
          arcade != nullptr && Scenes().IsSceneInStack(8) && run->ladder.empty()) {
        for (int32_t i = 0; i < kxArcadeManager::kBattles; ++i)
          for (int32_t v : {arcade->GetOpponent(i), arcade->GetSupport(i), arcade->GetStage(i)})
            run->ladder.push_back(v);
        run->difficulty = arcade->GetDifficulty();
        run->firstCpuLevel = Duel().GetDuelParam().GetPlayerParam(1)->GetCpuLevel();
      }
      uiPad_.triggered = kMenuDecide;
      uiPad_.repeat = 0;
      PlayFighters();
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
    if (const kxArcadeManager* arcade = kxArcadeManager::GetInstance()) run->secondBattle = arcade->GetBattleIndex();
    run->entered = g_entered;
  };
  ArcadeRun first;
  ASSERT_NO_FATAL_FAILURE(play(&first));
  const std::vector<int32_t>& entered = first.entered;
  const auto at = [&entered](int32_t id) { return std::find(entered.begin(), entered.end(), id) - entered.begin(); };
  for (int32_t id : {108, 4, 5, 20, 21, 16, 13, 8, 10, 6, 77})
    EXPECT_LT(at(id), static_cast<long>(entered.size())) << id;
  EXPECT_LT(at(108), at(4));
  EXPECT_LT(at(5), at(20));
  EXPECT_LT(at(10), at(6));
  EXPECT_LT(at(6), at(77));
  EXPECT_EQ(std::count(entered.begin(), entered.end(), kxSceneBattleRoot::kSceneId), 2);
  EXPECT_EQ(first.secondBattle, 1) << "the ladder goes on with its second battle";
  ASSERT_EQ(first.ladder.size(), 24u);
  for (size_t i = 0; i < first.ladder.size(); i += 3) {
    EXPECT_TRUE(IsRosterFighter(first.ladder[i])) << i;
    EXPECT_NE(first.ladder[i + 2], 0) << i;
  }
  EXPECT_EQ(Duel().GetDuelParam().GetMode(), 4);
  EXPECT_GT(first.settingsShown, 0) << "the first visit's settings window";
  EXPECT_EQ(first.difficulty, 4);
  EXPECT_EQ(first.firstCpuLevel, 3) << "very hard's first battle";

  // The same script from the same seed: the same scenes through the first
  // battle's gold and the same ladder.
  Scenes().ScenePopAll();
  Scenes().Update();
  ResetChain();
  ArcadeRun second;
  ASSERT_NO_FATAL_FAILURE(play(&second));
  const size_t gold = static_cast<size_t>(at(77)) + 1;
  ASSERT_GE(second.entered.size(), gold);
  EXPECT_EQ(std::vector<int32_t>(second.entered.begin(), second.entered.begin() + static_cast<long>(gold)),
            std::vector<int32_t>(entered.begin(), entered.begin() + static_cast<long>(gold)));
  EXPECT_EQ(second.ladder, first.ladder);
  if (ownTables) kxArcadeParam::Destroy();
}

// Endless battle from the arcade battle menu's second item: the set-up puts
// the first opponent in, the won battle's result scene counts the win and
// the run goes on with the next opponent's set-up.
TEST_F(FrontMenuChain, EndlessBattleCountsAWinAndSetsUpTheNextOpponent) {
  for (const testsupport::GameDataFile& file : testsupport::BuildArcadeFiles())
    ASSERT_TRUE(load_.Write(file.path, file.bytes));
  ASSERT_NO_FATAL_FAILURE(OpenModeSelect());
  ASSERT_NO_FATAL_FAILURE(MoveTo(kxUiModeSelect::kArcade));
  Frame(kMenuDecide);
  int32_t winsAtSecondSetup = -1;
  for (int frame = 0; frame < 20000; ++frame) {
    if (std::count(g_entered.begin(), g_entered.end(), kxSceneEndlessBattleSetup::kSceneId) >= 2) {
      winsAtSecondSetup = kxVersusModeManager::GetCurrentWinCount();
      break;
    }
    // In the arcade battle menu the player goes to endless battle.
    uiPad_.triggered = kMenuDecide;
    uiPad_.repeat = 0;
    if (auto* menuScene = SceneOf<kxSceneArcadeBattleMenu>(kxSceneArcadeBattleMenu::kSceneId))
      if (const kxUiArcadeBattleMenu* menu = menuScene->GetScreen();
          Scenes().GetCurrentSceneId() == kxSceneArcadeBattleMenu::kSceneId && menu != nullptr &&
          menu->GetSubState() == kxUiArcadeBattleMenu::kSubMenu && menu->GetCursor() == 0)
        uiPad_.triggered = uiPad_.repeat = kMenuDown;
    if (Scenes().GetCurrentSceneId() == 21) {
      Duel().GetDuelParam().GetPlayerParam(0)->SetCharaId(kFighter);
      Duel().GetDuelParam().GetPlayerParam(0)->SetSupport(0, 0, 0);
    }
    PlayFighters();
    RunFrame();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  const std::vector<int32_t>& entered = g_entered;
  const auto at = [&entered](int32_t id) { return std::find(entered.begin(), entered.end(), id) - entered.begin(); };
  for (int32_t id : {108, 103, 16, 20, 21, 104, 13, 8, 18, 105})
    EXPECT_LT(at(id), static_cast<long>(entered.size())) << id;
  EXPECT_LT(at(103), at(104));
  EXPECT_LT(at(104), at(13));
  EXPECT_LT(at(18), at(105));
  EXPECT_EQ(winsAtSecondSetup, 1);
  EXPECT_EQ(Duel().GetDuelParam().GetMode(), 5);
  const kxVersusEndlessState& run = kxVersusModeManager::GetInstance()->GetEndless();
  EXPECT_EQ(run.history.size(), 1u) << "the second opponent is set up in the step after";
}

}  // namespace

namespace {

// The selection chain on the generated stage data: every stage key on the
// arena, the gimmick stages with their gimmick files.
class GimmickStageChain : public BattleSelectChain {
 protected:
  void SetUp() override {
    BattleSelectChain::SetUp();
    std::vector<testsupport::GameDataFile> files = testsupport::BuildArenaStageFiles();
    for (testsupport::GameDataFile& file : testsupport::BuildStageGimmickFiles()) files.push_back(std::move(file));
    for (testsupport::GameDataFile& file : files) {
      // This machine's hardware class reads the "_SPEC" copies.
      if (const size_t at = file.path.find("/HIGH_SPEC/"); at != std::string::npos)
        file.path.replace(at, std::strlen("/HIGH_SPEC/"), "/_SPEC/");
      ASSERT_TRUE(load_.Write(file.path, file.bytes)) << file.path;
    }
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxStageInfo::kPath, false), nullptr);
    stages_.Load();
    previousStages_ = kxGame::Get().owned.stageInfoManager;
    kxGame::Get().owned.stageInfoManager = &stages_;
    // The game's start-up registers the stages' gimmick factories.
    factories_.RegisterAll();
    previousFactories_ = kxGame::Get().owned.stageEffects;
    kxGame::Get().owned.stageEffects = &factories_;
  }
  void TearDown() override {
    BattleSelectChain::TearDown();
    kxGame::Get().owned.stageEffects = previousFactories_;
    factories_.Clear();
    kxGame::Get().owned.stageInfoManager = previousStages_;
    stages_.Clear();
  }

  struct GimmickSeen {
    int32_t gimmicks = -1;
    kxStageGimmick* gimmick = nullptr;
    int32_t booted = 0;
    int32_t frogSpots = -1;
    // The gimmick's class while it lived: 1 the car, 2 the frog rain, 3 the
    // falling objects, 4 the Pivlar gion letters, 5 the QZ creature, 6
    // Tuvalesk, 7 the GelvaStrinok painting, 8 the OrmaVelt knife thrower,
    // 9 the Tirvask runner, 10 the lightning, 11 the mud, 12 Zovidad's sleep,
    // 13 the horse, 14 BrundeKolvars.
    int32_t kind = 0;
    // Zovidad's sleep ran to its end and the HUD's stage icon showed.
    int32_t asleep = 0, iconShown = 0;
    // The horse ran its route, the creature made its first attack.
    int32_t running = 0;
    // The stage animation the letters' stage hides was on the stage.
    int32_t letterStageAnm = 0;
    // The highest warning a danger gimmick reached.
    int32_t warning = -1;
    // The letters' stage animation: hidden once their cut-in was over,
    // shown again from the next round's begin.
    int32_t letterStageAnmHidden = 0, letterStageAnmBack = 0;
    // The debug trigger was sent while the gimmick idled.
    bool asked = false;
    // The booted gimmick warned of its attack in the round.
    int32_t danger = 0;
  };
  // The player moves the stage select's cursor right to `row` and decides;
  // in the round the gimmick is booted (no one goes down until it left its
  // idle state); the end menu's "leave" ends the run at the mode select.
  // Without `waitForWarning` the fighters fight as soon as the gimmick booted.
  GimmickSeen PickAndFight(int32_t row, bool waitForWarning = true) {
    GimmickSeen seen;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    Duel().GetDuelParam().stageGimmicks = 1;
    fade_.Init();
    zokxRandomSeed(1234);
    g_entered.clear();
    Scenes().SceneChange(49);
    std::vector<int32_t> answers = {3, 0};
    int32_t roundFrames = 0;
    for (int frame = 0; frame < 12000 && std::count(g_entered.begin(), g_entered.end(), 49) < 2; ++frame) {
      uiPad_.triggered = kDecide;
      uiPad_.repeat = 0;
      if (Scenes().GetCurrentSceneId() == kxSceneBattleSelectStage::kSceneId)
        if (auto* scene = SceneOf<kxSceneBattleSelectStage>(kxSceneBattleSelectStage::kSceneId))
          if (const kxUiBattleSelectStage* screen = scene->GetScreen(); screen != nullptr && screen->GetRow() != row) {
            uiPad_.triggered = 0;
            uiPad_.repeat = kxUiBattleSelectStage::kPadRight;
          }
      // The countdown gimmicks are watched until they warn of their attack.
      const bool countdown = seen.kind >= 6 && seen.kind <= 9;
      // The sleep is watched to its end.
      const bool sleeping =
          (seen.kind == 12 && seen.asleep == 0) || ((seen.kind == 13 || seen.kind == 14) && seen.running == 0);
      const bool fighting = (seen.booted != 0 && !sleeping && (!countdown || seen.danger != 0 || !waitForWarning)) ||
                            roundFrames > (seen.kind >= 12 ? 900 : 300);
      if (Scenes().GetCurrentSceneId() == 19 && !fighting) {
        ++roundFrames;
        const kxStageObjectManager* stage = kxStageObjectManager::Get();
        const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
        if (list != nullptr && seen.gimmick == nullptr) {
          seen.gimmicks = static_cast<int32_t>(list->gimmicks.size());
          if (!list->gimmicks.empty()) seen.gimmick = list->gimmicks[0];
          if (seen.gimmick != nullptr) {
            seen.kind = dynamic_cast<kxStageGimmickZembuCar*>(seen.gimmick) != nullptr        ? 1
                        : dynamic_cast<kxStageGimmickFrogRain*>(seen.gimmick) != nullptr      ? 2
                        : dynamic_cast<kxStageGimmickFallObject*>(seen.gimmick) != nullptr    ? 3
                        : dynamic_cast<kxStageGimmickPivlarGion*>(seen.gimmick) != nullptr    ? 4
                        : dynamic_cast<kxStageGimmickQZ*>(seen.gimmick) != nullptr            ? 5
                        : dynamic_cast<kxStageGimmickTuvalesk*>(seen.gimmick) != nullptr      ? 6
                        : dynamic_cast<kxStageGimmickGelvaStrinok*>(seen.gimmick) != nullptr  ? 7
                        : dynamic_cast<kxStageGimmickOrmaVelt*>(seen.gimmick) != nullptr      ? 8
                        : dynamic_cast<kxStageGimmickTirvask*>(seen.gimmick) != nullptr       ? 9
                        : dynamic_cast<kxStageGimmickLightning*>(seen.gimmick) != nullptr     ? 10
                        : dynamic_cast<kxStageGimmickMud*>(seen.gimmick) != nullptr           ? 11
                        : dynamic_cast<kxStageGimmickZovidad*>(seen.gimmick) != nullptr       ? 12
                        : dynamic_cast<kxStageGimmickHorse*>(seen.gimmick) != nullptr         ? 13
                        : dynamic_cast<kxStageGimmickBrundeKolvars*>(seen.gimmick) != nullptr ? 14
                                                                                              : 0;
            seen.letterStageAnm = list->FindAnm(kxStageGimmickPivlarGion::kStageAnmName) != nullptr ? 1 : 0;
          }
        }
        // Set off once the gimmick idles (some wait a frame or an entrance).
        if (seen.gimmick != nullptr && !seen.asked && seen.gimmick->IsIdle(0, 0) != 0) {
          seen.gimmick->TriggerDebug(0);
          seen.asked = true;
        }
        if (auto* sleep = dynamic_cast<kxStageGimmickZovidad*>(seen.gimmick);
            sleep != nullptr && sleep->GetStates().IsState("SLEEP") && seen.asleep == 0) {
          seen.asleep = 1;
          const kxUiBattleMorvantoIcon* icon = kxUiBattleManager::GetMorvantoIcon();
          seen.iconShown = icon != nullptr && icon->GetPart(kxUiBattleMorvantoIcon::kIcon) != nullptr &&
                                   icon->GetPart(kxUiBattleMorvantoIcon::kIcon)->visible != 0
                               ? 1
                               : 0;
        }
        if (auto* horse = dynamic_cast<kxStageGimmickHorse*>(seen.gimmick);
            horse != nullptr && horse->GetStates().IsState("Driving"))
          seen.running = 1;
        if (auto* creature = dynamic_cast<kxStageGimmickBrundeKolvars*>(seen.gimmick);
            creature != nullptr && creature->GetStates().IsState("Driving"))
          seen.running = 1;
        if (seen.gimmick != nullptr && seen.asked && seen.gimmick->IsIdle(0, 0) == 0) {
          seen.booted = 1;
          if (auto* rain = dynamic_cast<kxStageGimmickFrogRain*>(seen.gimmick))
            seen.frogSpots = static_cast<int32_t>(rain->GetCandidateSpots().size());
        }
        for (int32_t side = 0; side < 2; ++side)
          if (testsupport::TestFighter* f = Fighter(side)) {
            const kxPlayerActionManager& a = f->GetActionManager();
            if (a.IsPendingValid() != 0 && a.GetPending().id == 146) f->Become(146);
          }
      } else {
        PlayFighters();
        // The round is soon decided; the danger gimmicks' warnings still
        // show on the battle's HUD banners meanwhile.
        const kxStageObjectManager* stage = kxStageObjectManager::Get();
        const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
        if (list != nullptr && !list->gimmicks.empty())
          if (auto* danger = dynamic_cast<kxStageGimmickCommon*>(list->gimmicks[0]))
            if (danger->GetStates().IsState("DangerRequest"))
              seen.warning = std::max(seen.warning, danger->GetWarningIndex());
        if (const kxStageAnm* figure =
                list != nullptr ? list->FindAnm(kxStageGimmickPivlarGion::kStageAnmName) : nullptr;
            figure != nullptr && figure->anm != nullptr) {
          if (figure->anm->drawEnabled == 0) seen.letterStageAnmHidden = 1;
          if (seen.letterStageAnmHidden != 0 && figure->anm->drawEnabled != 0) seen.letterStageAnmBack = 1;
        }
      }
      if (seen.booted != 0 && Scenes().GetCurrentSceneId() == 19) {
        const kxStageObjectManager* stage = kxStageObjectManager::Get();
        const kxStageObjectList* list = stage != nullptr ? stage->GetObject(0) : nullptr;
        if (list != nullptr && !list->gimmicks.empty() && list->gimmicks[0] == seen.gimmick &&
            seen.gimmick->HasDanger() != 0)
          seen.danger = 1;
      }
      if (!answers.empty() && ChooseInEndMenu(answers.front())) answers.erase(answers.begin());
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
    }
    return seen;
  }

  kxStageInfoManager stages_;
  kxStageInfoManager* previousStages_ = nullptr;
  kxStageEffectFactoryMap factories_;
  kxStageEffectFactoryMap* previousFactories_ = nullptr;
};

// A gimmick stage picked in the stage select is the battle's stage: its
// gimmick is created with the stage, boots in the round, and the match ends
// as on the arena.
TEST_F(GimmickStageChain, AGimmickStagePickedInTheStageSelectBringsItsGimmickIntoTheBattle) {
  struct Case {
    const char* code;
    int32_t kind;
  } cases[] = {{"3zmb", 1}, {"6qws", 2}, {"6lez", 3},  {"4pmk", 4},  {"6dor", 5},  {"3yek", 6},  {"4jox", 7},
               {"3kav", 8}, {"8qix", 9}, {"4vlw", 10}, {"5teb", 11}, {"5mrv", 12}, {"2ruf", 13}, {"7tmb", 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int32_t row = -1;
    for (int32_t i = 0; i < kxUiBattleSelectStage::kRowCount; ++i)
      if (std::strcmp(kxUiBattleSelectStage::GetStageRows()[i].code, c.code) == 0) row = i;
    ASSERT_GE(row, 0);
    const GimmickSeen seen = PickAndFight(row);
    EXPECT_EQ(Duel().GetDuelParam().GetStageId(), static_cast<int32_t>(kxUiBattleSelectStage::GetStageRows()[row].key));
    EXPECT_EQ(seen.gimmicks, 1);
    EXPECT_EQ(seen.kind, c.kind);
    EXPECT_EQ(seen.booted, 1);
    if (c.kind == 2) {
      EXPECT_EQ(seen.frogSpots, testsupport::kFrogSpotCount) << "the spots of the stage's hit clump";
    }
    EXPECT_EQ(seen.letterStageAnm, c.kind == 4 ? 1 : 0);
    if ((c.kind >= 3 && c.kind <= 5) || c.kind == 10 || c.kind == 11) {
      EXPECT_GE(seen.warning, 1) << "the second warning's banner came";
    }
    EXPECT_EQ(seen.letterStageAnmHidden, c.kind == 4 ? 1 : 0);
    EXPECT_EQ(seen.letterStageAnmBack, c.kind == 4 ? 1 : 0);
    if (c.kind >= 6 && c.kind <= 9) {
      EXPECT_EQ(seen.danger, 1) << "the countdown gimmick warned of its attack";
    }
    EXPECT_EQ(seen.asleep, c.kind == 12 ? 1 : 0);
    EXPECT_EQ(seen.running, c.kind == 13 || c.kind == 14 ? 1 : 0) << "the horse runs, the creature leaps";
    EXPECT_EQ(seen.iconShown, c.kind == 12 ? 1 : 0) << "the sleep's end shows the stage icon";
    EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 10), 1) << "the battle ended";
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
    ResetChain();
  }
}

// A countdown gimmick's round fought before its warning: the round end
// poses and the match ends whatever the fighters were doing when one fell.
TEST_F(GimmickStageChain, ACountdownGimmickRoundFoughtBeforeItsWarningEndsTheMatch) {
  for (const char* code : {"3yek", "4jox", "3kav", "8qix"}) {
    SCOPED_TRACE(code);
    int32_t row = -1;
    for (int32_t i = 0; i < kxUiBattleSelectStage::kRowCount; ++i)
      if (std::strcmp(kxUiBattleSelectStage::GetStageRows()[i].code, code) == 0) row = i;
    ASSERT_GE(row, 0);
    const GimmickSeen seen = PickAndFight(row, false);
    EXPECT_EQ(seen.booted, 1);
    EXPECT_EQ(std::count(g_entered.begin(), g_entered.end(), 10), 1) << "the battle ended";
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 49);
    ResetChain();
  }
}

}  // namespace

namespace {

namespace gs = platform::gameservice;

// The main mode from the mode select's first entry with the generated
// main-mode tables, board layouts and story demo files, the real main-mode
// root, board, story mission menu, evaluation and demo around the real
// battle chain, and the
// automatic save writing to a storage folder of the test's own: the player
// confirms every window with the decide button, picks the open panel, wins
// its one round, and on the board's second visit leaves with cancel.
class MainModeChain : public FrontMenuChain {
 protected:
  void SetUp() override {
    FrontMenuChain::SetUp();
    std::vector<testsupport::GameDataFile> files = testsupport::BuildMainModeParamFiles();
    for (testsupport::GameDataFile& f : testsupport::BuildMainModeUiFiles()) files.push_back(std::move(f));
    for (testsupport::GameDataFile& f : testsupport::BuildStoryDemoFiles()) files.push_back(std::move(f));
    for (testsupport::GameDataFile& f : testsupport::BuildTutorialLayoutFiles()) files.push_back(std::move(f));
    for (const testsupport::GameDataFile& f : files) ASSERT_TRUE(load_.Write(f.path, f.bytes));
    kxSetMainModeFiles(&kxUiMainMode::AddLoadFiles);
    kxSetStorySelectScenarioFiles(&kxUiStorySelectScenario::AddLoadFiles);
    kxSetStoryDemoFiles(&kxUiStoryDemo::AddLoadFiles);
    kxSetStoryPrologueFiles(&kxUiStoryPrologue::AddLoadFiles);
    kxInstallStoryMissionScreen();
    ReleaseUiFactoryMap();
    BuildUiFactoryMap();
    // The tables the start-up loads, read by their own loaders from the
    // generated files, which stay loaded (the root reads the mission table
    // from its file).
    files.push_back(
        {testsupport::BattleResultParamBuilder::kPath, testsupport::BattleResultParamBuilder::Synthetic().Container()});
    ASSERT_TRUE(load_.Write(files.back().path, files.back().bytes));
    for (const char* path : {testsupport::DuelSettingParamBuilder::kPath, kxMainModeParam::kPath,
                             kxCumulativeRewardParam::kPath, kxBattleResultParam::kPath}) {
      kxFramework::Get().uiResources->RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    createdPanels_ = kxMainModeParam::Get() == nullptr;
    kxMainModeParam::Create()->Clear();
    kxMainModeParam::Get()->Load();
    ASSERT_NE(kxMainModeParam::Get()->FindPanel(0, 0), nullptr);
    createdRewards_ = kxCumulativeRewardParam::Get() == nullptr;
    kxCumulativeRewardParam::Create()->Clear();
    kxCumulativeRewardParam::Get()->Load();
    goldTable_.Load();
    previousGold_ = kxGame::Get().owned.battleResultParam;
    kxGame::Get().owned.battleResultParam = &goldTable_;
    createdGallery_ = GetGalleryParam() == nullptr;
    kxGalleryParam::Create()->Clear();
    createdTutorials_ = GetTutorialParam() == nullptr;
    TutorialParam* tutorials = createdTutorials_ ? CreateTutorialParam() : GetTutorialParam();
    const std::vector<uint8_t> pages = testsupport::TutorialParamBuilder::Synthetic().Build();
    tutorials->LoadPayload(pages.data(), pages.size());
    // The automatic save's storage.
    gs::SetStorageFolder((dir_.path() + "/save").c_str());
    ASSERT_TRUE(saveManager_.Startup());
    kxFramework::Get().saveManager = &saveManager_;
    kxSaveRequestParam::Set(0, 0, 0);
    kxSaveUtil::SetSaveDataReady(1);
    util_ = std::make_unique<kxSaveUtil>();
    kxGame::Get().owned.saveUtil = util_.get();
    // The texts of the demo's prize message.
    std::vector<testsupport::MessageRecordSpec> records;
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"main_mode_re007", "PART REWARD"}, {"story_re004", "NEW PICTURE"}, {"art_181", "Part one"}}) {
      testsupport::MessageRecordSpec r;
      r.id = id;
      r.text = text;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageMainMode"), "messageMainMode", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    previousMessages_ = kxFramework::Get().messages;
    kxFramework::Get().messages = &messages_;
    // A new record opens the panels the game's start-up opens.
    kxMainModeFlags::InstallSaveHooks();
    save_.Reset();
    SetMainModeCursor(0, 0);
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    kxGame::Get().owned.saveUtil = nullptr;
    util_.reset();
    kxFramework::Get().saveManager = nullptr;
    saveManager_.Shutdown();
    gs::SetStorageFolder(nullptr);
    kxSaveRequestParam::Set(0, 0, 0);
    kxSaveUtil::SetSaveDataReady(1);
    kxMainModeFlags::UninstallSaveHooks();
    kxFramework::Get().messages = previousMessages_;
    if (createdTutorials_) DestroyTutorialParam();
    if (kxGalleryParam* art = GetGalleryParam()) art->Clear();
    if (createdGallery_) kxGalleryParam::Destroy();
    kxGame::Get().owned.battleResultParam = previousGold_;
    if (kxCumulativeRewardParam* rewards = kxCumulativeRewardParam::Get()) rewards->Clear();
    if (createdRewards_) kxCumulativeRewardParam::Destroy();
    if (kxMainModeParam* panels = kxMainModeParam::Get()) panels->Clear();
    if (createdPanels_) kxMainModeParam::Destroy();
    kxSetMainModeFiles(nullptr);
    kxSetStorySelectScenarioFiles(nullptr);
    kxSetStoryDemoFiles(nullptr);
    kxSetStoryPrologueFiles(nullptr);
    FrontMenuChain::TearDown();
  }

  struct Visit {
    std::vector<int32_t> entered;
    int32_t battleResult = -1;       // "MainmodeReturnBattleResult" when the evaluation ended
    int32_t returnAfterBattle = -1;  // the story return type when the demo opened
    int32_t roundOneResult = -1;
    int32_t rank = -1;  // the battle's overall grade
    std::vector<std::string> demoMessages;
    std::string prizeNode;
    std::string loadingPicture;  // the node the battle's loading screen shows
    // While the loaded battle waits for the player: frames in all, and those
    // whose key bar stood shown with the key that goes on.
    int32_t loadingWaits = 0, loadingWaitsShowingNext = 0;
  };
  // From the mode select into the main mode until the mode select is back
  // on top with the main mode gone.
  Visit PlayMainMode() {
    Visit visit;
    Duel().GetTimerManager().Reset();
    Duel().SetupJudge();
    fade_.Init();
    zokxRandomSeed(1234);
    OpenModeSelect();
    if (ModeScreen() == nullptr || ModeScreen()->GetCursor() != kxUiModeSelect::kMainMode) return visit;
    Frame(kMenuDecide);
    int32_t boardVisits = 0, lastTop = -1;
    for (int frame = 0; frame < 30000; ++frame) {
      const int32_t top = Scenes().GetCurrentSceneId();
      const bool inMainMode = Scenes().IsSceneInStack(kxSceneMainModeRoot::kSceneId);
      if (!inMainMode && top == kxSceneModeSelect::kSceneId &&
          std::count(g_entered.begin(), g_entered.end(), kxSceneMainModeRoot::kSceneId) > 0)
        break;
      if (top == kxSceneMainMode::kSceneId && lastTop != top) ++boardVisits;
      lastTop = top;
      if (kxSceneMainModeRoot* root = kxSceneMainModeRoot::GetRunning()) {
        if (Scenes().IsSceneInStack(kxSceneStoryMissionResult::kSceneId)) {
          visit.battleResult = root->GetSharedInt(5);
          visit.rank = kxMainModeOverallGrade();
        }
        if (Scenes().IsSceneInStack(kxSceneStoryDemo::kSceneId) && visit.returnAfterBattle == -1)
          visit.returnAfterBattle = root->GetStoryReturnType();
      }
      // The main-mode battle's loading screen: the story one with the
      // stage's picture and the percentage counter.
      if (auto* loading = SceneOf<kxSceneBattleLoading>(13))
        if (auto* story = dynamic_cast<kxUiStoryBattleLoading*>(loading->GetScreen());
            story != nullptr && story->GetCounter() != nullptr && !story->GetPictureNode().empty())
          visit.loadingPicture = story->GetPictureNode();
      if (auto* loading = SceneOf<kxSceneBattleLoading>(13); loading != nullptr &&
                                                             loading->GetState() == kxSceneBattleLoading::kStateWait &&
                                                             loading->IsWaitingForPlayer()) {
        ++visit.loadingWaits;
        const kxUiStoryFrame* frame = GetStoryFrame();
        const kxUiKeyHelpApp* bar = frame != nullptr ? frame->GetKeyHelp() : nullptr;
        const char* next = kxGetText(kxUiKeyHelpApp::GetPresetTextId(kxUiStoryFrame::kNextPreset));
        bool offered = false;
        if (bar != nullptr &&
            (bar->GetPhase() == kxUiTransition::kOpening || bar->GetPhase() == kxUiTransition::kOpened))
          for (const kxUiKeyHelpEntry* entry : bar->GetEntries())
            offered = offered || (entry->string != nullptr && std::string(entry->string) == next);
        if (offered) ++visit.loadingWaitsShowingNext;
      }
      if (Scenes().IsSceneInStack(8)) {
        const kxDuelJudge& judge = Duel().GetJudge();
        if (judge.GetRecord(0).result != kxDuelJudge::kUndecided) visit.roundOneResult = judge.GetRecord(0).result;
      }
      if (kxSceneStoryDemo* demo = SceneOf<kxSceneStoryDemo>(kxSceneStoryDemo::kSceneId)) {
        if (kxUiRewardNoticeWindow* window = demo->GetWindow())
          if (window->GetPhase() == kxUiTransition::kOpened &&
              (visit.demoMessages.empty() || visit.demoMessages.back() != demo->GetMessage()))
            visit.demoMessages.push_back(demo->GetMessage());
        if (demo->GetScreen() != nullptr && demo->GetScreen()->GetPrize() != nullptr)
          visit.prizeNode = demo->GetScreen()->GetPrize()->nodeName.c_str();
      }
      // Decide every eighth frame; on the board's second visit cancel.
      uint32_t buttons = 0;
      if (frame % 8 == 0) buttons = top == kxSceneMainMode::kSceneId && boardVisits >= 2 ? kMenuCancel : kMenuDecide;
      uiPad_.triggered = buttons;
      uiPad_.repeat = 0;
      PlayFighters();
      RunFrame();
      testsupport::TgbinLoadSystem::WaitIdle();
      saveManager_.WaitUntilIdle();
      if (afterFrame_) afterFrame_();
    }
    visit.entered = g_entered;
    return visit;
  }
  // Story part 1 lacks only panel 1's clear, and its prize picture is in the
  // gallery table.
  void PreparePartOneLackingPanelOne() {
    for (int32_t board = 0; board < 2; ++board)
      for (int32_t panel = 0; panel < 8; ++panel) kxMainModeFlags::RecordClear(&save_.Get(), board, panel, 4, 0, 0, 0);
    kxMainModeFlags::SetState(&save_.Get(), 0, 0, 1);
    testsupport::GalleryArtParamBuilder arts;
    testsupport::GalleryArtRow art;
    art.name = "ART_181";
    art.info.id = 181;
    art.info.nameText = "art_181";
    arts.Add(art);
    const std::vector<uint8_t> artPayload = arts.Build();
    GetGalleryParam()->LoadPayload(artPayload.data(), artPayload.size());
    SetMainModeCursor(0, 0);
  }
  // The record the last automatic save wrote, descrambled.
  std::unique_ptr<kxSaveData> StoredRecord() {
    std::vector<uint8_t> stored;
    if (gs::StorageRead(kxSaveUtil::kFileName, kxSaveData::kImageSize, stored) != gs::kStorageOk ||
        stored.size() != kxSaveData::kImageSize)
      return nullptr;
    ScrambleSaveBuffer(stored.data(), stored.size());
    auto record = std::make_unique<kxSaveData>();
    std::memcpy(static_cast<void*>(record.get()), stored.data(), stored.size());
    return record;
  }

  kxMessageManager messages_;
  kxMessageManager* previousMessages_ = nullptr;
  std::vector<uint8_t> textPayload_;
  testsupport::TestTempDir dir_;
  kxSaveManager saveManager_;
  std::unique_ptr<kxSaveUtil> util_;
  kxBattleResultParam goldTable_;
  kxBattleResultParam* previousGold_ = nullptr;
  bool createdPanels_ = false, createdRewards_ = false, createdGallery_ = false, createdTutorials_ = false;
  // Run after every frame of PlayMainMode.
  std::function<void()> afterFrame_;
};

TEST_F(MainModeChain, APanelWonFromTheBoardIsSavedClearedAndACompletedPartShowsItsPrize) {
  const uint32_t goldBefore = save_->collection.gold;
  const Visit first = PlayMainMode();
  EXPECT_EQ(first.entered,
            (std::vector<int32_t>{49, 82, 89, 16, 20, 13, 85, 8, 9, 14, 17, 19, 18, 10, 86, 2, 11, 89, 2}));
  EXPECT_EQ(first.roundOneResult, kxDuelJudge::kSide0Won);
  EXPECT_EQ(first.loadingPicture, "story_demo_load_img_01_01");
  // The loaded battle waits for a press, and its key bar offers it.
  EXPECT_GT(first.loadingWaits, 0);
  EXPECT_EQ(first.loadingWaitsShowingNext, first.loadingWaits) << "a wait without the key that ends it";
  EXPECT_EQ(first.battleResult, 2 | 0x08 | 0x80) << "won, a first clear, a new mission";
  std::unique_ptr<kxSaveData> stored = StoredRecord();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->IsChecksumValid());
  EXPECT_GE(kxMainModeFlags::GetState(stored.get(), 0, 0), 4) << "panel 1 cleared";
  EXPECT_EQ(kxMainModeFlags::GetMissionState(kxMainModeFlags::GetPanel(stored.get(), 0, 0), 0), 4)
      << "mission 32 achieved";
  EXPECT_TRUE(stored->IsTutorialShown(kxSceneMainModeRoot::kIntroTutorial));
  EXPECT_TRUE(stored->IsTutorialShown(kxSceneMainModeRoot::kRuleTutorial));
  ASSERT_GE(first.rank, 0);
  ASSERT_GT(goldTable_.GetGp(first.rank), 0);
  // The rank's gold, panel 1's clear gold and mission 32's.
  EXPECT_EQ(stored->collection.gold, goldBefore + static_cast<uint32_t>(goldTable_.GetGp(first.rank)) + 100 + 300);

  // Story part 1 lacks only panel 1's clear, and its prize picture is in the
  // gallery: the won battle completes the part, the battle end goes back to
  // the root with the story demo's return type, and the demo shows the
  // prize over part 1's picture before the battle end menu.
  PreparePartOneLackingPanelOne();
  g_entered.clear();
  const Visit second = PlayMainMode();
  EXPECT_EQ(second.entered,
            (std::vector<int32_t>{82, 89, 16, 20, 13, 85, 8, 9, 14, 17, 19, 18, 10, 86, 2, 83, 2, 11, 89, 2}));
  EXPECT_EQ(second.roundOneResult, kxDuelJudge::kSide0Won);
  EXPECT_NE(second.battleResult & 0x20, 0) << "the part completed";
  EXPECT_EQ(second.returnAfterBattle, kxSceneMainModeRoot::kReturnStoryDemo);
  EXPECT_EQ(second.demoMessages, std::vector<std::string>{"PART REWARD\nNEW PICTURE"});
  EXPECT_EQ(second.prizeNode, "story_prize_img_01");
}

// The same chain drawn on the OpenGL device (llvmpipe): the frames the
// test reads are drawn from the elements whose draw tasks ran in the
// chain's last frame; the others are not drawn at all.
class MainModeChainGpu : public MainModeChain {
 protected:
  static constexpr uint32_t kWidth = 1280, kHeight = 720;
  void SetUp() override {
    // Before the chain's files load, so that their textures reach the
    // device.
    ASSERT_NO_FATAL_FAILURE(screen_.StartDevice(kWidth, kHeight));
    ASSERT_NO_FATAL_FAILURE(MainModeChain::SetUp());
    ASSERT_NO_FATAL_FAILURE(screen_.StartScreen(ui_));
    // What the drawn screens take from the files the game root keeps
    // loaded: the common menu (the story screens' background and frame),
    // the windows' parts and the common texts with the loading counter
    // (under the path the screen names: no path tokens are replaced here).
    testsupport::UiFileBuilder text(testsupport::kCmnTextFile);
    testsupport::AddBattleLoadingTextParts(text);
    ASSERT_TRUE(load_.Write(testsupport::kCmnTextFile, text.Write()));
    for (const char* path :
         {kxUiStoryBattleLoading::kMenuFile, kxUiRewardNoticeWindow::kFile, kxUiBattleLoadingAnm::kTextFile}) {
      kxFramework::Get().uiResources->RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
  }
  void TearDown() override {
    afterFrame_ = nullptr;
    MainModeChain::TearDown();
    screen_.StopScreen(ui_);
    screen_.StopDevice();
  }
  // Each channel within 6 of the colour written 0xRRGGBBAA.
  static bool Near(uint32_t pixel, uint32_t rgba) {
    for (int c = 0; c < 3; ++c) {
      const int got = int(pixel >> (8 * c) & 0xFF), want = int(rgba >> (24 - 8 * c) & 0xFF);
      if (got < want - 6 || got > want + 6) return false;
    }
    return true;
  }
  static std::string Hex(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", pixel & 0xFFFFFFu);
    return text;
  }
  testsupport::ChainUiScreenGpu screen_;
};

TEST_F(MainModeChainGpu, TheBattlesLoadingScreenAndThePartsPrizeAreDrawn) {
  PreparePartOneLackingPanelOne();
  bool loadingRead = false, prizeRead = false;
  int32_t openFrames = 0;
  afterFrame_ = [&] {
    // The story loading screen once the battle is loaded, open and waiting
    // for the player, on its second open frame (the first open step has
    // shown the current percentage).
    auto* loading = SceneOf<kxSceneBattleLoading>(kxSceneBattleLoading::kSceneId);
    auto* story = loading != nullptr ? dynamic_cast<kxUiStoryBattleLoading*>(loading->GetScreen()) : nullptr;
    if (story != nullptr && loading->GetState() == kxSceneBattleLoading::kStateWait &&
        story->GetState() == kxUiCmnBase::kCmnOpen && story->GetCounter() != nullptr)
      ++openFrames;
    if (!loadingRead && openFrames == 2) {
      loadingRead = true;
      const std::vector<uint32_t> px = screen_.DrawFrame(ui_, 0.0f);
      screen_.SaveFrame(px, "_chain_loading");
      // The stage's 64 x 36 picture at the background's node (320, 160).
      EXPECT_TRUE(Near(screen_.At(px, 340, 170), testsupport::kStoryLoadingColour))
          << "\"" << story->GetPictureNode() << "\" at (340, 170): " << Hex(screen_.At(px, 340, 170));
      // The percentage's digits: the ones always, tens and hundreds as the
      // value needs them.
      const int32_t percent = kxSceneBattleLoading::GetProgress();
      const bool shown[3] = {true, percent >= 10, percent >= 100};
      const zokxVector3 root = story->GetCounter()->GetMatrix().GetTranslation();
      // Each shown digit is its lettered figure: white ink in its 16 x 28
      // box; a hidden one has none.
      for (int32_t i = 0; i < 3; ++i) {
        const int x0 = static_cast<int>(root.x + testsupport::kLoadingDigitX[i]);
        const int y0 = static_cast<int>(root.y + testsupport::kLoadingDigitY);
        int ink = 0;
        for (int y = y0 - 14; y < y0 + 14; ++y)
          for (int x = x0 - 8; x < x0 + 8; ++x) {
            const uint32_t p = screen_.At(px, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            if ((p & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p >> 16 & 0xFF) > 200) ++ink;
          }
        EXPECT_EQ(ink >= 8, shown[i]) << percent << " %, digit " << i << " at (" << x0 << ", " << y0 << "): " << ink
                                      << " white texels";
      }
    }
    // The demo's prize message open over the part's picture.
    kxSceneStoryDemo* demo = SceneOf<kxSceneStoryDemo>(kxSceneStoryDemo::kSceneId);
    kxUiRewardNoticeWindow* window = demo != nullptr ? demo->GetWindow() : nullptr;
    if (!prizeRead && window != nullptr && window->GetPhase() == kxUiTransition::kOpened &&
        demo->GetScreen() != nullptr && demo->GetScreen()->GetPrize() != nullptr) {
      prizeRead = true;
      const std::vector<uint32_t> px = screen_.DrawFrame(ui_, 0.0f);
      screen_.SaveFrame(px, "_chain_prize");
      // Stretched over the whole screen under the window's dimming
      // backdrop: its colour, darkened by the backdrop's opacity, in every
      // corner and along the edges around the message.
      const float shade = window->GetBackdrop() != nullptr ? window->GetBackdrop()->colour.a : 0.0f;
      const uint32_t prize = testsupport::kStoryPrizeColours[0];
      uint32_t dimmed = 0xFF;
      for (int c = 0; c < 3; ++c) {
        const float channel = float(prize >> (24 - 8 * c) & 0xFF) * (1.0f - shade);
        dimmed |= uint32_t(channel + 0.5f) << (24 - 8 * c);
      }
      for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{2, 2},
                                                                           {kWidth - 3, 2},
                                                                           {2, kHeight - 3},
                                                                           {kWidth - 3, kHeight - 3},
                                                                           {2, kHeight / 2},
                                                                           {kWidth - 3, kHeight / 2},
                                                                           {kWidth / 2, 2},
                                                                           {kWidth / 2, kHeight - 3}})
        EXPECT_TRUE(Near(screen_.At(px, x, y), dimmed))
            << "the prize of part 1 under a backdrop of " << shade << " at (" << x << ", " << y
            << "): " << Hex(screen_.At(px, x, y));
      // The message window's frame over it in the middle.
      EXPECT_FALSE(Near(screen_.At(px, kWidth / 2, kHeight / 2 + 30), dimmed)) << "the window";
    }
    testsupport::ChainUiScreenGpu::SkipFrame(ui_);
  };
  const Visit visit = PlayMainMode();
  EXPECT_EQ(visit.entered,
            (std::vector<int32_t>{49, 82, 89, 16, 20, 13, 85, 8, 9, 14, 17, 19, 18, 10, 86, 2, 83, 2, 11, 89, 2}));
  EXPECT_EQ(visit.loadingPicture, "story_demo_load_img_01_01");
  EXPECT_EQ(visit.prizeNode, "story_prize_img_01");
  EXPECT_TRUE(loadingRead) << "the loading screen never waited open";
  EXPECT_TRUE(prizeRead) << "the prize message never opened";
}

}  // namespace
