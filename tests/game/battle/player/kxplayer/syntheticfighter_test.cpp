// The generated data folder's fighter set up as a battle sets it up: its
// tables read from the generated files, its file list requested, the files
// loaded, and the fighter built from them. Its humanoid body carries every
// coordinate the fighter code and its rows name, its motion rows map the
// common actions' animations to motions, its attacks arm a shape on the
// striking limb, and a light attack brings the hand toward the opponent.
// Its motions, played by the fighter's model: the walks swap the leading
// foot, each blow's limb is out toward the opponent with its attack shape
// on it, and a knock-down ends lying. A table that names a coordinate the
// body lacks fails the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battlecommonbuilder.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "rosterfightermodule.h"
#include "model/zokxclump.h"
#include "supportcharaparambuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using namespace testsupport;

class SyntheticFighter : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<GameDataFile> files = BuildFighterTableFiles();
    std::string error;
    for (GameDataFile& file : BuildSyntheticFighterFiles(&error)) files.push_back(std::move(file));
    ASSERT_EQ(error, "");
    for (GameDataFile& file : BuildBattleCommonFiles(SyntheticSpeakingLines())) files.push_back(std::move(file));
    for (const GameDataFile& file : files) ASSERT_TRUE(sys_.Write(file.path, file.bytes)) << file.path;
    kxGame::Get().owned.playerParam = &table_;
    kxGame::Get().owned.playerLoadParam = &lists_;
    anmIds_.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &anmIds_;
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table_.LoadCharaCode();
    ASSERT_TRUE(table_.RequestDuelPlayerParam());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath), 2u);
    table_.LoadDuelPlayerParam();
    table_.ReleaseDuelPlayerParamDocument();
    lists_.RequestFiles();
    ASSERT_TRUE(TgbinLoadSystem::WaitIdle());
    lists_.Load();
    // What the battle loading does for a side: the fighter's file list and
    // its colour set, every file loaded.
    charaFiles_.RequestCharaFiles(kSyntheticFighterId, 0);
    charaFiles_.RequestCharaSet(kSyntheticFighterId, 0, 0, 0, false);
    const kxCharaFileTable& t = charaFiles_.fileTable;
    for (int32_t g = 0; g < kxCharaFileTable::kGroups; ++g)
      for (int32_t i = 0; i < t.groupCount[g]; ++i) {
        loaded_.push_back(t.paths[g][i].c_str());
        ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(t.paths[g][i].c_str(), false), nullptr) << t.paths[g][i];
      }
    for (const char* path : {"data/spc/Xcmn01prm.bin.tgbin", "data/spc/Xcmn02prm.bin.tgbin"})
      ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path, false), nullptr) << path;
  }
  void TearDown() override {
    kxGame::Get().owned.anmIdTable = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.playerLoadParam = nullptr;
  }
  bool Listed(const std::string& path) const {
    for (const std::string& p : loaded_)
      if (p == path) return true;
    return false;
  }

  TgbinLoadSystem sys_;
  kxPlayerParam table_;
  kxPlayerLoadParam lists_;
  kxConstParamTable anmIds_;
  kxCharaFileSet charaFiles_;
  std::vector<std::string> loaded_;
};

TEST_F(SyntheticFighter, TheListNamesTheBodyItsFaceMotionsAndRows) {
  for (const char* path : {"data/spc/1qel00bod1.tgbin", "data/spc/1qel00bod1_f.tgbin", "data/spc/1qel00mot1.tgbin",
                           "data/spc/1qelprm.bin.tgbin", "data/spc/1qel00col0.tgbin"})
    EXPECT_TRUE(Listed(path)) << path;
}

TEST_F(SyntheticFighter, TheBodyHasEveryCoordinateAndTheRowsMapTheCommonAnimations) {
  kxPlayer fighter;
  fighter.Setup(kSyntheticFighterId, 0, 0, 0, &charaFiles_, false);
  kxGameObjDraw* model = fighter.GetModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->clump, nullptr);
  ASSERT_NE(model->rootCoord, nullptr);
  for (const std::string& part : CharacterModelBuilder::HumanoidPartNames())
    EXPECT_NE(model->FindCoord(part.c_str(), 0), nullptr) << part;
  // The body boxes of the parameter row sit on coordinates of the body.
  zokxVector3 at;
  for (const char* box : {"spine1", "head", "trall"}) EXPECT_TRUE(fighter.GetCoordPosition(&at, box)) << box;
  EXPECT_EQ(model->anmId, 41);
  EXPECT_STREQ(model->GetAnmName(), "1qel00_stand");
  for (const MotionRowSpec& row : SyntheticMotionRows(kSyntheticModelCode)) {
    const int32_t id = GetAnimationIdByName(row.anmIdName.c_str());
    ASSERT_GT(id, 0) << row.anmIdName;
    EXPECT_NE(fighter.GetAnmData(id, 0), nullptr) << row.anmIdName;
  }
}

TEST_F(SyntheticFighter, TheLightAttackArmsAShapeOnTheHandAndReachesTowardTheOpponent) {
  kxPlayer fighter;
  fighter.Setup(kSyntheticFighterId, 0, 0, 0, &charaFiles_, false);
  kxGameObjDraw* model = fighter.GetModel();
  ASSERT_NE(model, nullptr);
  const int32_t light = GetAnimationIdByName("PL_ANM_ATK_5L");
  int32_t count = 0;
  const kxMotionEventRecord* events = fighter.GetAnmMotionEvents(light, &count);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(events[0].kind, 241);  // the guard response around the hand opens
  EXPECT_STREQ(events[0].text, "r hand");
  EXPECT_EQ(events[1].kind, 32);  // the first attack shape opens
  EXPECT_STREQ(events[1].text, "r hand");
  ASSERT_NE(events[1].damage, nullptr);
  EXPECT_EQ(events[2].kind, 33);   // and closes
  EXPECT_EQ(events[3].kind, 242);  // with the guard response

  // The hand's place in the stand and at the strike's peak (0.13 s in).
  auto handY = [&] {
    model->UpdateMatrices();
    zokxVector3 p;
    EXPECT_EQ(model->GetCoordPosition(p, "r hand"), 1);
    return p.y;
  };
  const float standing = handY();
  ASSERT_TRUE(fighter.StartAnm(light));
  EXPECT_STREQ(model->GetAnmName(), "1qel00_atk5l");
  model->Step(400);
  model->GetMainPlayer().Apply();
  const float striking = handY();
  // The fighter faces -y: the hand is 20 or more nearer the opponent.
  EXPECT_LT(striking, standing - 20.0f);
}

// The fighter's coordinates in one of its motions, played from its start
// to `time` (units of 1/3000 s) on a fighter set up afresh.
class SyntheticMotion : public SyntheticFighter {
 protected:
  void Play(const char* anmId, uint32_t time) {
    fighter_ = std::make_unique<kxPlayer>();
    fighter_->Setup(kSyntheticFighterId, 0, 0, 0, &charaFiles_, false);
    fighter_->CreateAttackShapes();
    model_ = fighter_->GetModel();
    ASSERT_NE(model_, nullptr);
    ASSERT_TRUE(fighter_->StartAnm(GetAnimationIdByName(anmId))) << anmId;
    model_->Step(static_cast<float>(time));
    model_->GetMainPlayer().Apply();
    model_->UpdateMatrices();
  }
  zokxVector3 At(const char* part) {
    zokxVector3 p;
    EXPECT_EQ(model_->GetCoordPosition(p, part), 1) << part;
    return p;
  }
  // How far a coordinate lies toward the opponent (the fighter faces -y)
  // from the fighter's own place.
  float Ahead(const char* part) { return At("t0").y - At(part).y; }

  ScopedCollisionManager collision_;
  std::unique_ptr<kxPlayer> fighter_;
  kxGameObjDraw* model_ = nullptr;
};

// In both walks the feet take turns in front: half a stride on, the other
// foot leads.
TEST_F(SyntheticMotion, TheWalksSwapTheLeadingFootEveryHalfStride) {
  for (const char* walk : {"PL_ANM_BAS_WALK_FRONT", "PL_ANM_BAS_WALK_BACK", "PL_ANM_BAS_DASH_FRONT"}) {
    SCOPED_TRACE(walk);
    const uint32_t stride = std::string(walk) == "PL_ANM_BAS_DASH_FRONT" ? 1500 : 3000;
    float lead[2];
    for (int half = 0; half < 2; ++half) {
      Play(walk, half * stride / 2);
      lead[half] = Ahead("l foot") - Ahead("r foot");
      // The arms swing against the legs: the right hand ahead of the left
      // while the left foot leads.
      if (half == 0) {
        EXPECT_GT(Ahead("r hand"), Ahead("l hand") + 10.0f);
      }
    }
    EXPECT_GT(lead[0], 30.0f);
    EXPECT_LT(lead[1], -30.0f);
  }
}

// Each blow's striking fist or foot is out toward the opponent on the first
// active frame, at least 60 % of its limb's length at the fighter's scale
// ahead of the fighter, and the blow's attack shape sits on that limb.
TEST_F(SyntheticMotion, EachBlowReachesTowardTheOpponentWithItsShapeOnTheLimb) {
  const float scale = SyntheticLook(*FindSyntheticFighter(kSyntheticFighterId)).scale;
  // Shoulder to wrist, hip to ankle, on the plain skeleton.
  constexpr float kArm = 54.0f, kLeg = 90.0f;
  struct Case {
    const char* anmId;
    const char* limb;
    float length;
    uint32_t firstActive;  // units of 1/3000 s
  };
  const Case cases[] = {
      {"PL_ANM_ATK_5L", "r hand", kArm, 300}, {"PL_ANM_ATK_5M", "l hand", kArm, 600},
      {"PL_ANM_ATK_5H", "r foot", kLeg, 900}, {"PL_ANM_ATK_2L", "r hand", kArm, 300},
      {"PL_ANM_ATK_2M", "l hand", kArm, 600}, {"PL_ANM_ATK_2H", "r foot", kLeg, 900},
      {"PL_ANM_ATK_8L", "r hand", kArm, 300}, {"PL_ANM_ATK_8M", "l hand", kArm, 600},
      {"PL_ANM_ATK_8H", "r foot", kLeg, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anmId);
    Play(c.anmId, 0);
    const float resting = Ahead(c.limb);
    Play(c.anmId, c.firstActive);
    const float striking = Ahead(c.limb);
    EXPECT_GE(striking, 0.6f * c.length * scale) << "at rest " << resting;
    // The shape the blow arms on this frame, placed as the battle places it.
    fighter_->UpdateCollisionShapes();
    const zokxVector3 limb = At(c.limb);
    const zokxVector3* placed = fighter_->GetAttackShapes().GetShapePosition(0);
    ASSERT_NE(placed, nullptr);
    const zokxVector3 shape = *placed;
    const float dx = shape.x - limb.x, dy = shape.y - limb.y, dz = shape.z - limb.z;
    EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 10.0f)
        << "shape at " << shape.x << " " << shape.y << " " << shape.z << ", limb at " << limb.x << " " << limb.y << " "
        << limb.z;
  }
}

// A knock-down ends on the floor: the landing's last pose and the lying
// loop have the trunk lower than either knee; the rise ends standing.
TEST_F(SyntheticMotion, TheKnockDownEndsLyingWithTheTrunkBelowTheKnees) {
  struct Case {
    const char* anmId;
    uint32_t time;
  };
  for (const Case& c :
       {Case{"PL_ANM_DMG_DOWN", 1500}, Case{"PL_ANM_BAS_DOWN", 3000}, Case{"PL_ANM_DEM_DEAD_NORMAL", 1500}}) {
    SCOPED_TRACE(c.anmId);
    Play(c.anmId, c.time);
    const float knees = std::min(At("l knee").z, At("r knee").z);
    for (const char* trunk : {"trall", "spine", "spine1", "head"}) EXPECT_LT(At(trunk).z, knees) << trunk;
  }
  Play("PL_ANM_BAS_RECOVERY", 3000);
  EXPECT_GT(At("spine1").z, At("l knee").z + 60.0f);
}

// Every synthetic character, as a battle sets up a side of it: its own file
// list names the body, motions and rows under its own code, the fighter
// stands in its own motion on a body of its own build, and the support
// characters have their support rows in the start-up's table.
TEST_F(SyntheticFighter, EachCharacterSetsUpFromFilesUnderItsOwnCode) {
  kxSupportCharaParam supports;
  const GameDataFile supportFile = BuildSupportCharaParamFile(SyntheticSupportCodes());
  ASSERT_TRUE(sys_.Write(supportFile.path, supportFile.bytes));
  ASSERT_TRUE(supports.RequestLoad());
  ASSERT_EQ(TgbinLoadSystem::WaitDone(kxSupportCharaParam::kPath), zokxTgbinLoadRecord::kLoaded);
  supports.Parse();
  supports.ReleaseFiles();
  struct Case {
    int32_t id;
    const char* code;
    bool support;
  };
  const Case cases[] = {{1, "1qel", true}, {17, "1qev", false}, {7, "1jix", false}, {84, "1koq", true},
                        {9, "2qok", true}, {5, "1yek", false},  {13, "2xeq", false}};
  float heights[std::size(cases)] = {};
  for (size_t c = 0; c < std::size(cases); ++c) {
    const Case& k = cases[c];
    SCOPED_TRACE(k.code);
    EXPECT_STREQ(GetCharaCode(k.id), k.code);
    EXPECT_EQ(supports.FindById(k.id) != nullptr, k.support);
    kxCharaFileSet files;
    files.RequestCharaFiles(k.id, 0);
    files.RequestCharaSet(k.id, 0, 0, 0, false);
    const std::string model = FindSyntheticFighter(k.id)->Model();
    std::vector<std::string> listed;
    const kxCharaFileTable& t = files.fileTable;
    for (int32_t g = 0; g < kxCharaFileTable::kGroups; ++g)
      for (int32_t i = 0; i < t.groupCount[g]; ++i) {
        listed.push_back(t.paths[g][i].c_str());
        ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(t.paths[g][i].c_str(), false), nullptr) << t.paths[g][i];
      }
    for (const std::string& path : {"data/spc/" + model + "bod1.tgbin", "data/spc/" + model + "mot1.tgbin",
                                    "data/spc/" + std::string(k.code) + "prm.bin.tgbin"})
      EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
    // The flying fighter also loads its second form's body and tables.
    if (k.id == 13) {
      for (const char* path : {"data/spc/2xeq02bod1.tgbin", "data/spc/2xeq02mot1.tgbin", "data/spc/2xeq02prm.bin.tgbin",
                               "data/spc/2xeq02prm_gha.bin.tgbin"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
    }
    kxPlayer fighter;
    fighter.Setup(k.id, 0, 0, 0, &files, k.support);
    kxGameObjDraw* body = fighter.GetModel();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->clump, nullptr);
    // The root coordinate is the one ending in "00t0": models numbered "00".
    EXPECT_EQ(body->rootCoord != nullptr, model.compare(model.size() - 2, 2, "00") == 0);
    EXPECT_EQ(body->clump->entry->GetName(), model + "bod1");
    // Its body file carries the round shadow it lays on the ground.
    ASSERT_NE(body->shadowClump, nullptr);
    EXPECT_EQ(body->shadowClump->entry->GetName(), model + "bod1_shadow");
    EXPECT_EQ(body->GetAnmName(), model + "_stand");
    zokxVector3 head;
    ASSERT_TRUE(fighter.GetCoordPosition(&head, "head"));
    heights[c] = head.z;
  }
  // The builds differ, so that the sides are told apart by size as well.
  for (size_t a = 0; a < std::size(cases); ++a)
    for (size_t b = a + 1; b < std::size(cases); ++b)
      EXPECT_NE(heights[a], heights[b]) << cases[a].code << " and " << cases[b].code;
}

// The roster's tables, each of which several fighters' lines join: every
// character id, code and list place of the fighters once, and every fighter
// module once (a module listed twice writes its files twice and its rows
// into the shared tables twice).
TEST(SyntheticFighterBuild, EachFighterAndEachModuleIsListedOnce) {
  std::vector<int32_t> ids, places;
  std::vector<std::string> codes;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    ids.push_back(fighter.id);
    places.push_back(fighter.listIndex);
    codes.push_back(fighter.code + fighter.modelNumber);
  }
  for (const RosterFighterModule* module : RosterFighterModules()) codes.push_back("module " + module->Code());
  auto once = [](auto values, const char* what) {
    std::sort(values.begin(), values.end());
    const auto twice = std::adjacent_find(values.begin(), values.end());
    EXPECT_EQ(twice, values.end()) << what << " listed twice: " << ::testing::PrintToString(*twice);
  };
  once(ids, "a character id");
  once(places, "a list place");
  once(codes, "a code");
}

// No two fighters of the roster (nor their companions) look alike: each
// pair differs in its palette (clothes, skin and boots together) and in its
// build (shoulders, hips, limbs and head, each against its range).
TEST(SyntheticFighterBuild, TheRosterFightersDifferPairwiseInPaletteAndBuild) {
  std::vector<SyntheticFighterSpec> roster = SyntheticFighters();
  for (const SyntheticFighterSpec& member : SyntheticTeamMembers()) roster.push_back(member);
  std::vector<CharacterLook> looks;
  for (const SyntheticFighterSpec& fighter : roster) looks.push_back(SyntheticLook(fighter));
  auto palette = [](const CharacterLook& a, const CharacterLook& b) {
    double sum = 0;
    for (const auto& [x, y] : {std::pair{a.main, b.main}, std::pair{a.skin, b.skin}, std::pair{a.dark, b.dark}})
      for (int shift : {24, 16, 8}) {
        const double d = static_cast<double>((x >> shift) & 0xFF) - static_cast<double>((y >> shift) & 0xFF);
        sum += d * d;
      }
    return std::sqrt(sum);
  };
  auto build = [](const CharacterLook& a, const CharacterLook& b) {
    // Each proportion against its spread over the roster's widest one.
    const double d[4] = {(a.shoulders - b.shoulders) / 0.35, (a.hips - b.hips) / 0.34, (a.limbs - b.limbs) / 0.48,
                         (a.head - b.head) / 0.26};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
  };
  for (const CharacterLook& look : looks)
    for (float v : {look.shoulders, look.hips, look.limbs, look.head}) {
      EXPECT_GE(v, 0.8f);
      EXPECT_LE(v, 1.35f);
    }
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      SCOPED_TRACE(roster[a].code + " and " + roster[b].code);
      EXPECT_GE(palette(looks[a], looks[b]), 45.0);
      EXPECT_GE(build(looks[a], looks[b]), 0.25);
    }
}

TEST(SyntheticFighterBuild, ACoordinateTheBodyLacksFailsTheBuildWithTheNames) {
  const CharacterModelBuilder body = SyntheticBody(kSyntheticModelCode, CharacterLook());
  EXPECT_TRUE(MissingBodyCoords(body, SyntheticFighterRow(), SyntheticMotionRows(kSyntheticModelCode)).empty());
  PlayerParamRowSpec row = SyntheticFighterRow();
  row.damageBoxNames[1] = "tail";
  std::vector<MotionRowSpec> rows = SyntheticMotionRows(kSyntheticModelCode);
  for (MotionEventSpec& e : rows.back().events)
    if (e.kind == 32) e.coordName = "l claw";
  const std::vector<std::string> missing = MissingBodyCoords(body, row, rows);
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_NE(missing[0].find("tail"), std::string::npos);
  EXPECT_NE(missing[0].find("1qel00bod1"), std::string::npos);
  EXPECT_NE(missing[1].find("l claw"), std::string::npos);
  EXPECT_NE(missing[1].find(rows.back().anmIdName), std::string::npos);
}

}  // namespace
