// The riding gear of the viewer's two mounts, built with the model
// builder's extra coordinates: each frame the stirrups and the reins follow
// the rider's feet and hand, and the gear's alternative pieces show or hide.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "charactermodelbuilder.h"
#include "galleryparambuilder.h"
#include "mode/gallery/charviewer/kxcharvieweranmcontroller.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/charviewer/kxcharviewerviewsettings.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterModelBuilder;

zokxTransformNode* Coord(zokxClump* clump, const std::string& name) {
  return clump != nullptr
             ? static_cast<zokxTransformNode*>(clump->FindObject(&zokxChunkTypeCoord, zokxChunkKey::Make(name.c_str())))
             : nullptr;
}

class CharViewerLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetFrameRate(60);
    CreateCharViewerParam()->Clear();
  }
  void TearDown() override {
    DestroyCharViewerParam();
    zokxSystem::Destroy();
  }
  // A mount `code` with its gear coordinates, a rider `rider` as its
  // extra model (a humanoid, or a small body with reins), and the mount's
  // ride animation as motion 1.
  void Install(const std::string& code, const std::vector<std::string>& gear, const std::string& rider,
               bool riderIsHumanoid) {
    // The small body carries the extra coordinates; a humanoid rider has
    // the hands and feet the gear follows.
    CharacterModelBuilder mount(code);
    mount.extraParts = gear;
    // The gear hangs apart from the mount's origin.
    for (size_t i = 0; i < gear.size(); ++i) mount.extraPartOffsets.push_back({5.0f * float(i + 1), 0, 40});
    CharacterModelBuilder second(rider);
    second.humanoid = riderIsHumanoid;
    if (!riderIsHumanoid) second.extraParts = {"c reins101"};
    ride_ = code + "_ride_nut0f";
    testsupport::CharacterMotion motion;
    motion.name = ride_;
    motion.loop = true;
    motion.reverse = false;
    mount.motionKeys[ride_] = {{"trall", 0, {0, 0, 0}}, {"trall", 3000, {0, 0, 4}}};
    viewerPath_ = "data/spc_viewer/" + code + "_viewer.tgbin";
    mountPath_ = mount.BodyPath();
    ASSERT_TRUE(sys_.Write(mountPath_, mount.BodyFile(false)));
    ASSERT_TRUE(sys_.Write(second.BodyPath(), second.BodyFile(false)));
    ASSERT_TRUE(sys_.Write(viewerPath_, mount.MotionFile({motion})));
    testsupport::CharViewerRow row;
    row.name = "VIEW_" + code;
    row.groupKey = 1;
    row.costumeIndex = 0;
    row.motionNames[1] = ride_;
    row.useCharaModel = 0;
    row.info.code = code;
    payload_ = testsupport::CharViewerParamBuilder{}.Add(row).Build();
    GetCharViewerParam()->Clear();
    GetCharViewerParam()->LoadPayload(payload_.data(), payload_.size());
    GetCharViewerParam()->SetSelection(0, 0);
    for (const std::string& path : {mountPath_, second.BodyPath(), viewerPath_}) files_.AddInCurrentHeap(path.c_str());
    for (int i = 0; i < 200 && !files_.IsLoaded(); ++i) testsupport::TgbinLoadSystem::WaitIdle();
    ASSERT_TRUE(files_.IsLoaded());
    settings_.viewString1 = rider;
    settings_.viewString2 = rider;
    zokxTgbinLoadRecord* body = files_.GetLoadRecord(mountPath_.c_str());
    controller_.SetParamRow(&settings_);
    controller_.SetModel(body != nullptr ? body->GetDocument() : nullptr, (code + "bod1").c_str(), code.c_str(),
                         code.c_str());
    controller_.SetupAnimations(&files_, {viewerPath_});
    controller_.AddPlayList(0, {{1, -1, -1}});
    ASSERT_EQ(controller_.SelectPlayList(0), 1);
    ASSERT_NE(controller_.GetExtraModel(), nullptr);
  }

  testsupport::TgbinLoadSystem sys_;
  zokxSystem* system_ = nullptr;
  zokxFileLoadList files_;
  kxCharViewerViewSettings settings_;
  kxCharViewerAnmController controller_;
  std::string ride_, viewerPath_, mountPath_;
  std::vector<uint8_t> payload_;
};

TEST_F(CharViewerLinks, StirrupsAndReinsFollowTheRider) {
  ASSERT_NO_FATAL_FAILURE(Install("7xez01",
                                  {"l stirrup10", "l stirrup20", "l stirrup21", "r stirrup10", "r stirrup20",
                                   "r stirrup21", "c reins101", "reins1", "reins2"},
                                  "7qek01", true));
  controller_.SetupHorseLinks();
  ASSERT_TRUE(controller_.AreLinksEnabled());
  zokxClump* mount = controller_.GetStaticModel();
  zokxClump* rider = controller_.GetExtraModel();
  for (zokxTransformNode* n : {Coord(mount, "7xez01t0 l stirrup20"), Coord(mount, "7xez01t0 reins1")}) n->value = 0.0f;
  controller_.Update();
  controller_.Update();
  struct Case {
    const char* moved;
    const char* target;
  } const cases[] = {{"7xez01t0 l stirrup21", "7qek01t0 l foot"},
                     {"7xez01t0 r stirrup21", "7qek01t0 r foot"},
                     {"7xez01t0 c reins101", "7qek01t0 l hand"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    zokxTransformNode* moved = Coord(mount, c.moved);
    zokxTransformNode* target = Coord(rider, c.target);
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(target, nullptr);
    // The moved piece's matrix: the target's world matrix, then the
    // inverse of the piece's own rest placement.
    zokxMatrix44 rest, inverse, want;
    moved->GetChunkWorldMatrix(rest);
    zokxMatrix44::Invert(rest, inverse);
    zokxMatrix44::Multiply(target->GetWorldMatrix(), want, inverse);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(moved->local.m[r][3], want.m[r][3], 1e-3f) << r;
  }
  struct Shown {
    const char* name;
    float value;
  } const shown[] = {{"7xez01t0 l stirrup20", 1.0f},
                     {"7xez01t0 l stirrup10", 0.0f},
                     {"7xez01t0 r stirrup10", 0.0f},
                     {"7xez01t0 reins1", 1.0f},
                     {"7xez01t0 reins2", 0.0f}};
  for (const Shown& s : shown) EXPECT_EQ(Coord(mount, s.name)->value, s.value) << s.name;
}

TEST_F(CharViewerLinks, TheCartsCordsSwapWhileItsReinsSeekTheDriversHand) {
  ASSERT_NO_FATAL_FAILURE(Install("7yiw01", {"cord 01", "cord 02"}, "7xez01", false));
  controller_.SetupReinsLinks();
  zokxClump* cart = controller_.GetStaticModel();
  Coord(cart, "7yiw01t0 cord 02")->value = 0.0f;
  zokxTransformNode* reins = Coord(controller_.GetExtraModel(), "7xez01t0 c reins101");
  ASSERT_NE(reins, nullptr);
  const zokxMatrix44 before = reins->local;
  controller_.Update();
  EXPECT_EQ(Coord(cart, "7yiw01t0 cord 02")->value, 1.0f);
  EXPECT_EQ(Coord(cart, "7yiw01t0 cord 01")->value, 0.0f);
  // No driver ("7qav01") is loaded: the reins stay where they were.
  EXPECT_TRUE(zokxMatrix44::NearlyEquals(reins->local, before));
}

}  // namespace
