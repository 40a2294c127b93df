// Extra part models: clumps of loaded documents attached to the fighter's
// animation mirror under a part name, a model code and an owner code, found
// by the file and clump names the fighter's codes make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "characterdatabuilder.h"
#include "charactermodelbuilder.h"
#include "duelframe.h"
#include "model/zokxclump.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::CharacterModelBuilder;

constexpr int32_t kCharaId = 7;

// One attachment as the mirror registered it.
struct Attached {
  std::string part, modelCode, ownerCode, clump;
  bool operator==(const Attached& o) const {
    return part == o.part && modelCode == o.modelCode && ownerCode == o.ownerCode && clump == o.clump;
  }
};

std::ostream& operator<<(std::ostream& os, const Attached& a) {
  return os << "{" << a.part << ", " << a.modelCode << ", " << a.ownerCode << ", " << a.clump << "}";
}

// Character 7 "1tst" wears costume 1 ("1tst02") in colour 1; slot 0 is
// "1tst01".
// Its body file holds the body clump and two extra pieces; other files hold
// the part and accessory clumps the attachments look for.
class PartModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::CharacterSpec chara;
    chara.id = kCharaId;
    chara.code = "1tst";
    chara.row.modelCodes = {"1tst01", "1tst02"};
    ASSERT_TRUE(characters_.Add(chara).Install());
    Write("data/spc/1tst02bod1.tgbin", {"1tst02bod1", "1tst02_hair2", "1tst02maf1"});
    Write("data/spc/9own01bod1_f.tgbin", {"9own01bod1"});
    Write("data/spc/8fil01bod1_f.tgbin", {"9own01bod1"});
    Write("data/spc/9alt01bod1_f.tgbin", {"9alt01bod1"});
    Write("data/spc/7sgn01acc1.tgbin", {"7sgn01_f"});
    Write("data/spc/3cmp01bod1.tgbin", {"3cmp01bod1"});
    LoadModel(model_, "1tst02", 1);
    fighter_.SetCharaId(kCharaId);
    fighter_.SetColour(1);
    fighter_.SetCostumeIndex(1);
    fighter_.SetModel(&model_);
  }
  void TearDown() override {
    fighter_.SetModel(nullptr);
    source_.SetModel(nullptr);
  }

  void Write(const std::string& path, const std::vector<std::string>& clumps) {
    ASSERT_TRUE(sys_.Write(path, CharacterModelBuilder::PartFile(path, clumps)));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false), nullptr);
  }
  void LoadModel(kxGameObjDraw& model, const std::string& code, int32_t charaId) {
    const std::string path = "data/spc/" + code + "bod1.tgbin";
    zokxTgbinDocument* body = zokxTgbinDocManager::Get().GetDocument(path.c_str());
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(model.Load((code + "bod1").c_str(), body, nullptr, 0, nullptr, charaId, 0, 0, code.c_str()));
  }
  std::vector<Attached> AttachedTo(kxGameObjDraw& model) {
    std::vector<Attached> out;
    const kxAnmMirror& mirror = model.GetMainPlayer();
    for (uint32_t i = 0; i < mirror.GetAttachmentCount(); ++i) {
      const kxAnmMirror::AttachmentRecord* a = mirror.GetAttachment(i);
      const char* clump = a->clump != nullptr && a->clump->entry != nullptr ? a->clump->entry->GetName() : "";
      out.push_back({a->name.c_str(), a->replaceFrom.c_str(), a->replaceTo.c_str(), clump});
    }
    return out;
  }

  testsupport::DuelFrame frame_;
  testsupport::TgbinLoadSystem sys_;
  testsupport::CharacterDataBuilder characters_{sys_};
  kxGameObjDraw model_, sourceModel_;
  kxPlayer fighter_, source_;
};

TEST_F(PartModelsTest, ExtraModelsComeFromTheBodyFileInOrder) {
  const char* suffixes[] = {"_hair2", "maf1", "_missing"};
  fighter_.LoadExtraModels(suffixes, 0);
  EXPECT_TRUE(AttachedTo(model_).empty());
  fighter_.LoadExtraModels(suffixes, 3);
  const std::vector<Attached> expected = {
      {"1tst01_hair2", "1tst01", "1tst02", "1tst02_hair2"},
      {"1tst01maf1", "1tst01", "1tst02", "1tst02maf1"},
  };
  EXPECT_EQ(AttachedTo(model_), expected);
  fighter_.ClearPartModels();
  EXPECT_TRUE(AttachedTo(model_).empty());
}

TEST_F(PartModelsTest, PartModelFileAndClumpNames) {
  struct Case {
    const char* name;
    const char* fileCode;
    const char* from;  // the costume source's replacement pair; null: none
    const char* to;
    std::vector<Attached> expected;
  };
  const Case cases[] = {
      {"no file code: the owner's file", nullptr, nullptr, nullptr, {{"5prt01bod1", "5prt01", "9own01", "9own01bod1"}}},
      {"file code: its file, the owner's clump",
       "8fil01",
       nullptr,
       nullptr,
       {{"5prt01bod1", "5prt01", "9own01", "9own01bod1"}}},
      {"costume replacement in every text",
       nullptr,
       "9own",
       "9alt",
       {{"5prt01bod1", "5prt01", "9alt01", "9alt01bod1"}}},
      {"an empty first text replaces nothing", nullptr, "", "9alt", {{"5prt01bod1", "5prt01", "9own01", "9own01bod1"}}},
      {"equal texts: no replacement", nullptr, "9own", "9own", {{"5prt01bod1", "5prt01", "9own01", "9own01bod1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxGameObjDraw sourceModel;
    LoadModel(sourceModel, "3cmp01", 2);
    if (c.from != nullptr) {
      ASSERT_TRUE(sourceModel.GetMainPlayer().SetSecondClump(
          c.from, c.to, "9alt01bod1", zokxTgbinDocManager::Get().GetDocument("data/spc/9alt01bod1_f.tgbin")));
    }
    source_.SetModel(&sourceModel);
    EXPECT_EQ(fighter_.AttachPartModel("5prt01", "9own01", &source_, c.fileCode), 1);
    EXPECT_EQ(AttachedTo(model_), c.expected);
    fighter_.ClearPartModels();
    source_.SetModel(nullptr);
  }
  // A missing file attaches nothing and still answers 1.
  EXPECT_EQ(fighter_.AttachPartModel("5prt01", "4non01", nullptr, nullptr), 1);
  EXPECT_TRUE(AttachedTo(model_).empty());
}

TEST_F(PartModelsTest, AccessoriesFilesAndSharedClumps) {
  EXPECT_EQ(fighter_.AttachAccessoryModel("sign", "7sgn01", nullptr), 1);
  fighter_.AttachPartFromFile("hair", "1tst01", "_hair2", "1tst02", "1tst02bod1.tgbin");
  LoadModel(sourceModel_, "3cmp01", 2);
  fighter_.ShareModelClump(&sourceModel_);
  kxGameObjDraw empty;
  fighter_.ShareModelClump(&empty);  // a companion without a body clump adds nothing
  const std::vector<Attached> expected = {
      {"sign", "sign", "7sgn01", "7sgn01_f"},
      {"hair", "1tst01", "1tst02", "1tst02_hair2"},
      {"3cmp01", "3cmp01", "3cmp01", "3cmp01bod1"},
  };
  EXPECT_EQ(AttachedTo(model_), expected);
  // The shared clump is borrowed: clearing leaves the companion's body.
  fighter_.ClearPartModels();
  EXPECT_NE(sourceModel_.clump, nullptr);
  EXPECT_EQ(sourceModel_.clump->entry != nullptr ? std::string(sourceModel_.clump->entry->GetName()) : "",
            "3cmp01bod1");
}

TEST_F(PartModelsTest, NothingWithoutAModel) {
  fighter_.SetModel(nullptr);
  const char* suffixes[] = {"_hair2"};
  fighter_.LoadExtraModels(suffixes, 1);
  EXPECT_EQ(fighter_.AttachPartModel("5prt01", "9own01", nullptr, nullptr), 0);
  EXPECT_EQ(fighter_.AttachAccessoryModel("sign", "7sgn01", nullptr), 0);
  fighter_.ShareModelClump(&model_);
  fighter_.ClearPartModels();
  EXPECT_TRUE(AttachedTo(model_).empty());
}

}  // namespace
