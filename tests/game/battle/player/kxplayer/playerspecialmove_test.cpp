// The fighter's special moves: the loader and its factories, the link to
// the opponent, the command lists and their searches, and a duel with data
// special moves replaying bit for bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsnut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "characterdatabuilder.h"
#include "duelsetup.h"
#include "padscript.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using namespace testsupport;

// A fighter with kinds and decorators of its own: "ownKind" and "normal"
// make a high jump, "ownDecorator" a plain decorator; its overrides ask the
// common factories first.
class OwnKindsFighter : public kxPlayer {
 public:
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override {
    if (kxPlAct_SpecialMove* common = kxPlayer::CreateSpecialMove(kind, name, priority)) return common;
    if (kind == "ownKind" || kind == "normal")
      return kxNew<kxPlAct_SPM_HiJump>(this, &GetActionManager(), name, priority);
    return nullptr;
  }
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override {
    if (kxPlAct_SpecialMove* common = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return common;
    if (key == "ownDecorator")
      return kxNew<kxPlAct_SpecialMove_Decorator>(inner, this, &GetActionManager(), name, priority);
    return nullptr;
  }
  bool IsMirrored() const override { return mirrored; }
  int32_t IsOnGround() const override { return ground; }
  bool mirrored = false;
  int32_t ground = 1;
};

// The class names of a registered chain, outermost first.
std::vector<std::string> Chain(kxPlayerActionCommand* action) {
  std::vector<std::string> names;
  while (action != nullptr) {
    names.push_back(action->GetTypeInfo()->name);
    auto* move = static_cast<kxPlAct_SpecialMove*>(action);
    kxPlAct_SpecialMove_Decorator* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(move);
    // The three decorators registered as plain moves wrap one all the same.
    if (decorator == nullptr &&
        (names.back() == "kxPlAct_SPMD_HitDerived" || names.back() == "kxPlAct_SPMD_TouchDerived" ||
         names.back() == "kxPlAct_SPMD_ReversePosEnd"))
      decorator = static_cast<kxPlAct_SpecialMove_Decorator*>(move);
    action = decorator != nullptr ? decorator->GetInner() : nullptr;
  }
  return names;
}

class SpecialMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterSpec a;
    a.id = 1;
    a.code = "1aaa";
    ASSERT_TRUE(chars_.Add(a).Install());
  }
  void Put(const SpmDataBuilder& b) {
    ASSERT_TRUE(sys_.Write(b.Path(), b.Build()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
  }
  // A set-up fighter of character 1 without its opponent.
  void Ready(kxPlayer& fighter) { fighter.SetupPlayer(1, 0, 0, 0, nullptr, false); }

  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
};

TEST_F(SpecialMoves, DecoratorsWrapTheMoveInFileOrderAndUnknownKeysAreLeftOut) {
  Put(SpmDataBuilder("1aaa")
          .Move({"spm", "1", "normal", "", "4"})
          .Decorator({"spm", "1", "connect"})
          .Decorator({"spm", "1", "hitDerived"})
          .Decorator({"spm", "1", "Connect"})  // keys are case-sensitive
          .Decorator({"spm", "1", "slomo"})
          .Decorator({"spm", "1", ""})  // no type
          .Move({"spm", "2", "ownKind"})
          .Decorator({"spm", "2", "ownDecorator"})
          .Move({"nmm", "3", "normal", "9"})
          .Move({"hha", "2", "normal "})  // not "normal"
          .Move({"spm", "4", ""})         // no type
          .Move({"spm", "00000000000000000000000000000000005", "hiJump"}));
  OwnKindsFighter fighter;
  Ready(fighter);
  kxPlayerActionManager& m = fighter.GetActionManager();
  const std::vector<std::string> slomoChain = {"kxPlAct_SPMD_Slomo", "kxPlAct_SPMD_HitDerived", "kxPlAct_SPMD_Connect",
                                               "kxPlAct_SpecialMove"};
  struct Case {
    const char* what;
    int32_t id;
    std::vector<std::string> chain;
  };
  const kxPlayerActionCommand* before115 = m.GetAction(115);
  fighter.LoadSpecialMoves();
  const Case cases[] = {
      {"common decorators around the common move", 67, slomoChain},
      {"the fighter's kind and decorator", 68, {"kxPlAct_SpecialMove_Decorator", "kxPlAct_SPM_HiJump"}},
      {"a common key makes the common class", 54, {"kxPlAct_SpecialMove"}},
      {"a long id text", 71, {"kxPlAct_SPM_HiJump"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Chain(m.GetAction(c.id)), c.chain) << c.what;
  EXPECT_EQ(m.GetAction(115), before115) << "an unknown kind replaces nothing";
  EXPECT_EQ(m.GetAction(54)->GetPriority(), 9);
  EXPECT_EQ(m.GetAction(67)->GetPriority(), 6) << "the default priority";
  EXPECT_STREQ(m.GetAction(67)->GetName(), "spm_1");
  EXPECT_EQ(m.GetHudCommandId(67), 4);
  EXPECT_EQ(m.GetHudCommandId(54), -1);
  EXPECT_EQ(std::string(m.GetAction(71)->GetName()).size(), 31u) << "names are cut to 31 characters";
  auto* outer = static_cast<kxPlAct_SpecialMove_Decorator*>(m.GetAction(67));
  EXPECT_EQ(std::string(outer->GetInnermost()->GetTypeInfo()->name), "kxPlAct_SPMD_HitDerived")
      << "the walk stops at a decorator registered as a plain move";
}

TEST_F(SpecialMoves, CommandsReachTheListsUnlessDerivedAndLoadingTwiceAppends) {
  Put(SpmDataBuilder("1aaa")
          .Move({"spm", "1", "normal"})
          .Move({"spm", "2", "unknown"})
          .Move({"spm", "46", "normal"})  // refused by the manager: id 0
          .Command({"spm", "1"}, {{2, 0}, {3, 1}, {6, 0}}, "512", "0", 12)
          .Command({"spm", "1"}, {{6, 0}}, "1024", "1", 8, true)
          .Command({"spm", "2"}, {{4, 0}}, "32768", "2", 5)
          .Command({"spm", "2"}, {{4, 0}}, "-2147483648", "x", 5)
          .Command({"spm", "2"}, {{4, 0}}, "7", "1", 5));
  kxPlayer fighter;
  Ready(fighter);
  fighter.LoadSpecialMoves();
  const kxPlayerActionCommand* first = fighter.GetActionManager().GetAction(67);
  ASSERT_NE(first, nullptr);
  struct Row {
    int32_t id, kind, window, condition;
    std::vector<uint32_t> steps;
  };
  const std::vector<Row> expected = {
      {67, 5, 12, 1, {2, 4, 32}},  // "0": on the ground; keys 2 3 6
      {68, 13, 5, 0, {8}},         // an entry of an unknown kind keeps its commands; "2": anywhere
      {68, 20, 5, 1, {8}},         // other condition text: on the ground
      {68, 0, 5, 2, {8}},          // a pad bit the table lacks: no trigger
  };
  auto check = [&](size_t times) {
    const zokxVector<kxSpmCommandRecord>& written = fighter.GetSpecialMoveCommands(false);
    ASSERT_EQ(written.size(), expected.size() * times);
    for (size_t i = 0; i < written.size(); ++i) {
      const Row& row = expected[i % expected.size()];
      SCOPED_TRACE(i);
      EXPECT_EQ(written[i].actionId, row.id);
      EXPECT_EQ(written[i].command.kind, row.kind);
      EXPECT_EQ(written[i].command.window, row.window);
      EXPECT_EQ(written[i].condition, row.condition);
      std::vector<uint32_t> steps;
      for (const kxInputCommand::Step& s : written[i].command.steps) steps.push_back(s.condition);
      EXPECT_EQ(steps, row.steps);
    }
  };
  check(1);
  EXPECT_EQ(fighter.GetSpecialMoveCommands(false)[0].command.steps[1].minFrames, 1);
  // The mirrored list holds the same commands left and right exchanged.
  ASSERT_EQ(fighter.GetSpecialMoveCommands(true).size(), 4u);
  EXPECT_EQ(fighter.GetSpecialMoveCommands(true)[0].command.steps[2].condition, 8u);
  EXPECT_EQ(fighter.GetSpecialMoveCommands(true)[1].command.steps[0].condition, 32u);

  // A character change loads again: one action per id, the later one, and
  // the commands once more behind the first ones.
  fighter.LoadSpecialMoves();
  EXPECT_NE(fighter.GetActionManager().GetAction(67), first);
  EXPECT_NE(fighter.GetActionManager().GetAction(67), nullptr);
  check(2);
}

TEST_F(SpecialMoves, AMissingFileChangesNothing) {
  kxPlayer fighter;
  Ready(fighter);
  const kxPlayerActionCommand* before = fighter.GetActionManager().GetAction(67);
  fighter.LoadSpecialMoves();
  EXPECT_EQ(fighter.GetActionManager().GetAction(67), before);
  EXPECT_TRUE(fighter.GetSpecialMoveCommands(false).empty());
  kxSpmData data;
  EXPECT_EQ(data.Load("", "1aaa_SPM"), 0);
  EXPECT_EQ(data.Load("data/spm/1aaa_SPM.tgbin", "1aaa_SPM"), 0);
}

TEST_F(SpecialMoves, LinkingTheOpponentAddsTheSuperAttackStartAndLoadsTheMoves) {
  Put(SpmDataBuilder("1aaa").Move({"spm", "1", "normal"}).Command({"spm", "1"}, {{6, 0}}, "512", "0", 4));
  kxPlayer fighter, other;
  Ready(fighter);
  fighter.SetEnemy(&other);
  kxPlayerActionManager& m = fighter.GetActionManager();
  EXPECT_EQ(fighter.GetEnemy(), &other);
  EXPECT_EQ(m.GetLinkWord(0), 1000);
  EXPECT_EQ(m.GetLinkWord(1), 1002);
  auto* start = IsKindOf<kxPlAct_SpecialMove_Decorator>(m.GetAction(124));
  ASSERT_NE(start, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_GHHA_Start>(start->GetInner()), nullptr);
  EXPECT_STREQ(start->GetInner()->GetName(), "GHHA");
  EXPECT_EQ(start->workRate, 200.0f);
  EXPECT_EQ(start->workA, 0);
  EXPECT_EQ(start->workB, 0);
  const zokxVector<kxSpmCommandRecord>& commands = fighter.GetSpecialMoveCommands(false);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].actionId, 124);
  EXPECT_EQ(commands[0].command.steps.size(), 3u);
  EXPECT_EQ(commands[0].command.kind, 14);
  EXPECT_EQ(commands[0].command.window, 10);
  EXPECT_EQ(commands[1].command.steps.size(), 2u);
  EXPECT_EQ(commands[2].actionId, 67) << "the data's commands follow";
  EXPECT_NE(m.GetAction(67), nullptr);
}

TEST_F(SpecialMoves, TheTwoMoveSetsReplaceTheSameSixIds) {
  kxPlayer fighter;
  Ready(fighter);
  const std::pair<int32_t, int32_t> idsAndPriorities[] = {{1, 1}, {3, 2}, {7, 2}, {11, 1}, {20, 7}, {19, 7}};
  fighter.RegisterSnailsActions();
  const char* snails[] = {"SnailsNut",  "SnailsRun",      "SnailsAxisMove",
                          "SnailsFall", "Dmg_SnailsDown", "Dmg_SnailsDownLand"};
  for (size_t i = 0; i < 6; ++i) {
    const kxPlayerActionCommand* a = fighter.GetActionManager().GetAction(idsAndPriorities[i].first);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetName(), snails[i]);
    EXPECT_EQ(a->GetPriority(), idsAndPriorities[i].second);
  }
  EXPECT_NE(IsKindOf<kxPlAct_SnailsNut>(fighter.GetActionManager().GetAction(1)), nullptr);
  fighter.RegisterDefaultMoveActions();
  const char* plain[] = {"Nut", "Run", "AxisMove", "Fall", "Dmg_Down", "Dmg_DownLand"};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_STREQ(fighter.GetActionManager().GetAction(idsAndPriorities[i].first)->GetName(), plain[i]);
  EXPECT_NE(IsKindOf<kxPlAct_Nut>(fighter.GetActionManager().GetAction(1)), nullptr);
}

// The command lists: order is priority, the front goes first, removal takes
// the first record of an id from each list.
TEST(SpecialMoveCommandLists, FrontBackAndRemoval) {
  kxPlayer fighter;
  kxInputCommand c;
  c.steps.push_back({1, 0});
  c.kind = 5;
  fighter.AddSpecialMoveCommand(70, c, 0);
  fighter.AddSpecialMoveCommand(71, c, 1);
  fighter.AddSpecialMoveCommand(70, c, 2);
  fighter.AddSpecialMoveCommandFront(72, c, 0);
  auto ids = [&](bool mirrored) {
    std::vector<int32_t> out;
    for (const kxSpmCommandRecord& r : fighter.GetSpecialMoveCommands(mirrored)) out.push_back(r.actionId);
    return out;
  };
  EXPECT_EQ(ids(false), (std::vector<int32_t>{72, 70, 71, 70}));
  EXPECT_EQ(ids(true), ids(false));
  EXPECT_EQ(fighter.GetSpecialMoveCommands(true)[0].command.steps[0].condition, 4u);
  fighter.RemoveSpecialMoveCommand(70);
  fighter.RemoveSpecialMoveCommand(99);
  EXPECT_EQ(ids(false), (std::vector<int32_t>{72, 71, 70}));
  EXPECT_EQ(ids(true), ids(false));
  EXPECT_EQ(fighter.GetSpecialMoveCommands(false)[2].condition, 2) << "the later record of the id stays";
}

// The searches on a fighter's input, driven by a pad script.
class CommandSearch : public SpecialMoves {
 protected:
  static constexpr uint32_t kRight = 32, kDown = 64, kLeft = 128;
  static constexpr uint32_t kLight = 0x8000, kHeavy = 0x2000;
  void SetUp() override {
    SpecialMoves::SetUp();
    if (zokxSystem::Get() == nullptr) zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(30);
    Put(SpmDataBuilder("1aaa").Move({"spm", "1", "normal"}).Move({"spm", "2", "normal"}));
    Ready(fighter_);
    fighter_.LoadSpecialMoves();
  }
  void TearDown() override { zokxSystem::Destroy(); }
  void Play(const std::vector<PadRow>& rows) {
    const std::vector<kxPadFrame> frames = MakePadFrames(rows);
    script_.SetFrames(0, frames);
    fighter_.GetInput().ClearHistory();
    for (size_t f = 0; f < frames.size(); ++f) {
      script_.SetFrame(static_cast<int32_t>(f));
      fighter_.GetInput().BeginFrame();
      fighter_.GetInput().Update();
    }
  }
  static kxInputCommand Motion(std::vector<uint32_t> steps, int32_t kind) {
    kxInputCommand c;
    for (uint32_t s : steps) c.steps.push_back({s, 0});
    c.kind = kind;
    c.window = 10;
    return c;
  }
  PadScript script_;
  OwnKindsFighter fighter_;
};

TEST_F(CommandSearch, TheFirstRecordThatCompletesAndMayStartWins) {
  const kxInputCommand fireball = Motion({2, 4, 32}, 16);  // any attack button
  const kxInputCommand dash = Motion({32}, 5);
  struct Case {
    const char* what;
    bool mirrored;
    int32_t ground;
    std::vector<PadRow> pad;
    int32_t id, button;  // id -1: nothing found
  };
  const std::vector<PadRow> forward = {
      {0, kDown, {}}, {1, kDown | kRight, {}}, {2, kRight, {}}, {3, kRight | kLight | kHeavy, {}}};
  const std::vector<PadRow> backward = {
      {0, kDown, {}}, {1, kDown | kLeft, {}}, {2, kLeft, {}}, {3, kLeft | kLight, {}}};
  const Case cases[] = {
      {"the ground-only motion, heavy before light", false, 1, forward, 67, 7},
      {"in the air the ground-only motion is skipped", false, 0, forward, 68, 5},
      {"a mirrored fighter needs the mirrored motion", true, 1, backward, 67, 5},
      {"the written motion does not serve a mirrored fighter", true, 0, forward, -1, 0},
  };
  fighter_.AddSpecialMoveCommand(67, fireball, 1);
  fighter_.AddSpecialMoveCommand(68, dash, 0);
  fighter_.AddSpecialMoveCommand(99, dash, 0);  // holds no action: never reported
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fighter_.mirrored = c.mirrored;
    fighter_.ground = c.ground;
    Play(c.pad);
    int32_t id = -1, button = 0;
    EXPECT_EQ(fighter_.FindSpecialMoveCommand(&id, &button), c.id != -1);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(button, c.button);
    int32_t withinId = -1, withinButton = 0;
    EXPECT_EQ(fighter_.FindSpecialMoveCommandWithin(&withinId, &withinButton, 3), c.id != -1 ? 0 : -1);
    EXPECT_EQ(withinId, c.id);
  }
  // A command put in front is tested first.
  fighter_.mirrored = false;
  fighter_.ground = 1;
  fighter_.AddSpecialMoveCommandFront(68, dash, 0);
  Play(forward);
  int32_t id = -1, button = 0;
  ASSERT_TRUE(fighter_.FindSpecialMoveCommand(&id, &button));
  EXPECT_EQ(id, 68);
}

// A duel whose fighters load data special moves replays bit for bit from
// one seed and one pad script.
TEST_F(SpecialMoves, ADuelWithDataMovesReplaysFromItsSeed) {
  Put(SpmDataBuilder("1aaa")
          .Move({"spm", "1", "normal"})
          .Decorator({"spm", "1", "connect"})
          .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12));
  DuelSetup setup;
  std::vector<uint32_t> runs[2];
  for (std::vector<uint32_t>& sums : runs) {
    setup.Start(11, {1, 0, 0, false}, {1, 0, 1, false});
    kxDuelManager& duel = setup.Duel();
    sums.push_back(setup.Checksum());
    for (int32_t frame = 0; frame < 12; ++frame) {
      for (int32_t side = 0; side < 2; ++side) {
        kxPlayer* p = duel.GetPlayer(side);
        ASSERT_NE(p, nullptr);
        // Every third frame each side asks for its data move.
        if (frame % 3 == side) p->GetActionManager().RequestActionEx(67, 5, false, true, 14, -1);
        p->GetActionManager().Update();
      }
      duel.GetTimerManager().allFrames++;
      sums.push_back(setup.Checksum());
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
