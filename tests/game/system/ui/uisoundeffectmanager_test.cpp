// The sound-effect lettering manager over generated catalogue files: ids
// that never resolve, letterings and groups of one name, random members,
// the first row of a name winning across the common and the fighter files,
// a fighter file loaded late, rows that are cut short or lie outside the
// payload, overlap hiding and automatic removal, the names of fighter
// letterings, and two control threads spawning into an unread catalogue.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "characterdatabuilder.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "letteringcatalogbuilder.h"
#include "os/os.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"
#include "zokxhash.h"

namespace {

using testsupport::LetteringRowSpec;

constexpr const char* kLayout = "data/ui/duel/gion/gion.tgbin";
constexpr const char* kFighterCode = "1aaa";

LetteringRowSpec Row(const std::string& name, const std::string& node = "gion_test") {
  LetteringRowSpec row;
  row.name = name;
  row.file = kLayout;
  row.node = node;
  return row;
}

LetteringRowSpec GroupRow(const std::string& name, std::array<std::string, 5> members) {
  LetteringRowSpec row;
  row.name = name;
  row.members = std::move(members);
  return row;
}

class LetteringManager : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    // One lettering, 100 x 40 around its origin, 12000 units long.
    testsupport::UiFileBuilder b(kLayout);
    const testsupport::UiFileBuilder::Box box{{-50, -20, 0}, {50, 20, 0}, 0xF0F0F0FFu};
    b.AddAnm("gion_test", {b.AddClump("gion_test", {{"root"}}, &box, 0)}, 12000, false);
    ASSERT_TRUE(sys_.Write(kLayout, b.Write()));
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.uiSoundEffect = &letterings_;
    kxFramework::Get().uiResources->RequestLoad(kLayout, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kLayout), 2u);
    testsupport::CharacterSpec fighter;
    fighter.id = 1;
    fighter.code = kFighterCode;
    characters_.Add(fighter);
    ASSERT_TRUE(characters_.Install());
  }
  void TearDown() override {
    letterings_.RemoveAllInstances();
    list_.Clear();
    kxGame::Get().owned.uiSoundEffect = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  // Writes and loads a catalogue file (the common one for an empty code).
  void WriteCatalogue(const std::vector<LetteringRowSpec>& rows, int32_t firstId, const std::string& code = "",
                      bool load = true) {
    const std::string path = testsupport::LetteringCataloguePath(code);
    ASSERT_TRUE(sys_.Write(
        path, testsupport::BuildLetteringContainer(testsupport::BuildLetteringPayload(rows, firstId), code)));
    if (load) LoadFile(path);
  }
  static void LoadFile(const std::string& path) {
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr) << path;
  }
  static kxUiSoundEffectParam AtCentre() {
    kxUiSoundEffectParam param;
    param.screen = 1;
    param.position[0] = 640;
    param.position[1] = 360;
    return param;
  }

  testsupport::TgbinLoadSystem sys_;
  testsupport::CharacterDataBuilder characters_{sys_};
  kxUiManager manager_;
  kxUiObjectList list_;
  kxUiSoundEffectManager letterings_;
};

TEST_F(LetteringManager, IdsZeroAndOneNeverResolveAndSpawnOfZeroLooksNothingUp) {
  WriteCatalogue({Row("GION_0"), Row("GION_1"), Row("GION_2")}, 0);
  EXPECT_EQ(kxUiSoundEffectManager::Spawn(0, AtCentre()), nullptr);
  EXPECT_FALSE(letterings_.IsLoaded());
  EXPECT_EQ(letterings_.FindEntryById(0), nullptr);
  EXPECT_EQ(letterings_.FindEntryById(1), nullptr);
  EXPECT_FALSE(letterings_.IsLoaded());
  ASSERT_NE(letterings_.FindEntryById(2), nullptr);
  EXPECT_STREQ(letterings_.FindEntryById(2)->name, "GION_2");
  EXPECT_TRUE(letterings_.IsLoaded());
  // The names still resolve, to ids that spawn nothing.
  EXPECT_EQ(letterings_.GetIdByName("GION_1"), 1u);
  EXPECT_EQ(kxUiSoundEffectManager::SpawnByName("GION_1", AtCentre()), nullptr);
  EXPECT_NE(kxUiSoundEffectManager::SpawnByName("GION_2", AtCentre()), nullptr);
  EXPECT_EQ(kxUiSoundEffectManager::SpawnByName("GION_NONE", AtCentre()), nullptr);
}

TEST_F(LetteringManager, NamesResolveToTheirLetteringBeforeAGroupAndGroupsPickEachMember) {
  WriteCatalogue({Row("GION_A", "node_a"), Row("GION_B", "node_b"), Row("GION_C", "node_c"),
                  GroupRow("GION_ABC", {"GION_A", "GION_B", "GION_C", "", "GION_B"}), Row("GION_TWICE"),
                  GroupRow("GION_TWICE", {"GION_A", "", "", "", ""}), GroupRow("GION_LOST", {"GION_NONE"})},
                 10);
  // A name that is both a lettering and a group is the lettering.
  const kxUiSoundEffectEntry* twice = letterings_.FindByHash(NameCrc32String("GION_TWICE"));
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->id, 14u);
  ASSERT_NE(letterings_.FindGroupEntry(NameCrc32String("GION_TWICE")), nullptr);
  EXPECT_STREQ(letterings_.FindGroupEntry(NameCrc32String("GION_TWICE"))->name, "GION_A");
  // Members are counted up to the first empty name: three, drawn 0 to 2.
  std::set<std::string> picked;
  for (int32_t draw = 0; draw < 300; ++draw) {
    const kxUiSoundEffectEntry* e = letterings_.FindByHash(NameCrc32String("GION_ABC"));
    ASSERT_NE(e, nullptr);
    picked.insert(e->name);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"GION_A", "GION_B", "GION_C"}));
  // By id, a group resolves too; a member with no lettering gives none.
  ASSERT_NE(letterings_.FindEntryById(13), nullptr);
  EXPECT_EQ(letterings_.FindEntryById(16), nullptr);
  EXPECT_EQ(letterings_.GetIdByName("GION_LOST"), 0u);
}

TEST_F(LetteringManager, TheCommonFileWinsAndAFighterFileLoadedLaterWaitsForReload) {
  WriteCatalogue({Row("GION_SHARED", "common_node")}, 2);
  WriteCatalogue({Row("GION_SHARED", "fighter_node"), Row("GION_OWN")}, 50, kFighterCode, false);
  ASSERT_NE(letterings_.FindByHash(NameCrc32String("GION_SHARED")), nullptr);
  EXPECT_EQ(letterings_.GetIdByName("GION_OWN"), 0u);
  LoadFile(testsupport::LetteringCataloguePath(kFighterCode));
  EXPECT_EQ(letterings_.GetIdByName("GION_OWN"), 0u);
  letterings_.Reload();
  EXPECT_EQ(letterings_.GetIdByName("GION_OWN"), 51u);
  const kxUiSoundEffectEntry* shared = letterings_.FindByHash(NameCrc32String("GION_SHARED"));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->id, 2u);
  EXPECT_STREQ(shared->node, "common_node");
  // Without the common file nothing is read, and the next lookup tries again.
  letterings_.Release();
  zokxTgbinDocManager::Get().Release(testsupport::LetteringCataloguePath().c_str());
  EXPECT_EQ(letterings_.GetIdByName("GION_OWN"), 0u);
  EXPECT_FALSE(letterings_.IsLoaded());
}

TEST_F(LetteringManager, OnlyWholeRowsInsideThePayloadAreReadAndTextsStayInTheirFields) {
  LetteringRowSpec full = Row("GION_FULL_NAME_THAT_FILLS_ITS_FIELD");
  full.fillFields = true;
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    uint32_t entries;
  };
  std::vector<uint8_t> cut = testsupport::BuildLetteringPayload({Row("GION_A"), Row("GION_B")}, 2, 3);
  cut.resize(cut.size() - 1);  // the second row is no longer whole
  const Case cases[] = {
      {"more rows declared than stored", testsupport::BuildLetteringPayload({Row("GION_A")}, 2, 1000), 1},
      {"a row cut short", cut, 1},
      {"a negative count", testsupport::BuildLetteringPayload({Row("GION_A")}, 2, -1), 0},
      {"a header only", testsupport::BuildLetteringPayload({}, 2, 5), 0},
      {"shorter than the header", {1, 0, 0}, 0},
      {"texts without terminators", testsupport::BuildLetteringPayload({full}, 2), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiSoundEffectManager catalogue;
    catalogue.ReadCatalogue(c.payload.data(), c.payload.size());
    EXPECT_EQ(catalogue.GetEntryCount(), c.entries);
  }
  kxUiSoundEffectManager catalogue;
  const std::vector<uint8_t> payload = testsupport::BuildLetteringPayload({full}, 2);
  catalogue.ReadCatalogue(payload.data(), payload.size());
  const kxUiSoundEffectEntry* e = catalogue.FindEntryByHash(
      NameCrc32String((std::string("GION_FULL_NAME_THAT_FILLS_ITS_FIELD") + std::string(64 - 35, 'x')).c_str()));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->name).size(), 64u);
  EXPECT_EQ(std::string(e->file).size(), 128u);
  EXPECT_EQ(std::string(e->node).size(), 64u);
}

TEST_F(LetteringManager, OverlapHidingAndAutomaticRemoval) {
  LetteringRowSpec exempt = Row("GION_KEEP");
  exempt.noOverlapHide = 1;
  WriteCatalogue({exempt, Row("GION_HIDE")}, 20);
  kxUiSoundEffectParam param = AtCentre();
  // A later lettering on top hides an earlier one, unless that one is
  // exempt or the request asks for no hiding.
  kxUiSoundEffect* kept = kxUiSoundEffectManager::Spawn(20, param);
  kxUiSoundEffect* first = kxUiSoundEffectManager::Spawn(21, param);
  ASSERT_TRUE(kept && first);
  param.hideOthers = 0;
  ASSERT_NE(kxUiSoundEffectManager::Spawn(21, param), nullptr);
  EXPECT_FALSE(first->IsHidden());
  EXPECT_FALSE(kept->IsHidden());
  param.hideOthers = 1;
  param.autoRemove = 0;
  kxUiSoundEffect* stays = kxUiSoundEffectManager::Spawn(21, param);
  ASSERT_NE(stays, nullptr);
  EXPECT_TRUE(first->IsHidden());
  EXPECT_FALSE(kept->IsHidden());
  EXPECT_EQ(letterings_.GetInstanceCount(), 4u);

  // Finished instances go unless they keep themselves.
  for (int32_t frame = 0; frame < 300; ++frame) letterings_.Ctrl();
  EXPECT_EQ(letterings_.GetInstanceCount(), 1u);
  EXPECT_TRUE(kxUiSoundEffectManager::IsActive(stays));
  kxUiSoundEffectManager::RemoveByName("GION_HIDE");
  EXPECT_FALSE(kxUiSoundEffectManager::IsActive(stays));
  letterings_.Ctrl();
  EXPECT_EQ(letterings_.GetInstanceCount(), 0u);
  EXPECT_EQ(list_.GetCount(), 0u);
}

TEST_F(LetteringManager, FighterLetteringNames) {
  struct Case {
    const char* code;
    int32_t charaId, firstPlayer;
    const char* name;
  } const cases[] = {
      {"1qel01", 1, 1, "1QEL_FRAME_BTL_WIN01_1P"},    {"6wek2", 5, 0, "6WEK_FRAME_BTL_WIN01_2P"},
      {"7yek2x", 82, 0, "7YEK2X_FRAME_BTL_WIN01_2P"}, {"8abc", 102, 1, "8ABC_FRAME_BTL_WIN01_1P"},
      {nullptr, 3, 1, "_FRAME_BTL_WIN01_1P"},
  };
  for (const Case& c : cases) {
    kxUiSoundEffectFighter fighter;
    fighter.code = c.code;
    fighter.charaId = c.charaId;
    fighter.firstPlayer = c.firstPlayer;
    EXPECT_EQ(kxUiSoundEffectManager::FighterLetteringName("%s_FRAME_BTL_WIN01_%dP", fighter), c.name) << c.name;
  }
  WriteCatalogue({Row("1AAA_FRAME_BTL_WIN01_1P")}, 2);
  const kxUiSoundEffectManager::FighterSource saved = kxUiSoundEffectManager::GetFighterSource();
  kxUiSoundEffectManager::SetFighterSource([](int32_t side, kxUiSoundEffectFighter* out) {
    if (side != 0) return false;
    out->code = "1aaa01";
    out->charaId = 1;
    out->firstPlayer = 1;
    return true;
  });
  EXPECT_EQ(kxUiSoundEffectManager::SpawnForFighter(1, "%s_FRAME_BTL_WIN01_%dP", 1), nullptr);
  kxUiSoundEffect* win = kxUiSoundEffectManager::SpawnForFighter(0, "%s_FRAME_BTL_WIN01_%dP", 0);
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->IsAutoRemove());
  EXPECT_NEAR(win->GetPosition().x, 640.0f, 1e-3f);
  kxUiSoundEffectManager::SetFighterSource(saved);
}

TEST_F(LetteringManager, TwoThreadsSpawningIntoAnUnreadCatalogueShareOneCatalogue) {
  WriteCatalogue({Row("GION_A"), Row("GION_B"), GroupRow("GION_AB", {"GION_A", "GION_B"})}, 2);
  ASSERT_FALSE(letterings_.IsLoaded());
  os::Event go(true, false);
  kxUiSoundEffect* spawned[2] = {nullptr, nullptr};
  auto spawn = [&](int32_t i) {
    go.Wait();
    spawned[i] = kxUiSoundEffectManager::SpawnByName("GION_AB", AtCentre());
  };
  std::thread a(spawn, 0), b(spawn, 1);
  go.Set();
  a.join();
  b.join();
  EXPECT_EQ(letterings_.GetLoadCount(), 1u);
  EXPECT_EQ(letterings_.GetEntryCount(), 2u);
  EXPECT_EQ(letterings_.GetGroupCount(), 1u);
  ASSERT_TRUE(spawned[0] && spawned[1]);
  EXPECT_NE(spawned[0], spawned[1]);
  EXPECT_EQ(letterings_.GetInstanceCount(), 2u);
  EXPECT_TRUE(kxUiSoundEffectManager::IsActive(spawned[0]));
  EXPECT_TRUE(kxUiSoundEffectManager::IsActive(spawned[1]));
}

}  // namespace
