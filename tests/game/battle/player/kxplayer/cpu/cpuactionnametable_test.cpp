#include <gtest/gtest.h>

#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "zokxhash.h"

namespace {

int32_t IdOf(const char* name) { return kxCpuActionNameTable::Get().GetActionId(NameCrc32String(name)); }

TEST(CpuActionNameTable, NamesGiveTheirCommonIdsOnlyWhileBuilt) {
  kxCpuActionNameTable& table = kxCpuActionNameTable::Get();
  table.Clear();
  EXPECT_EQ(IdOf("NUT_CROUCH"), 0) << "before Build";

  table.Build();
  struct Case {
    const char* name;
    int32_t id;
  };
  const Case cases[] = {
      {"NONE", 0},
      {"NUT", 1},
      {"NUT_CROUCH", 2},
      {"nut_crouch", 0},         // case matters
      {"PL_ACT_NUT_CROUCH", 0},  // keys are the names without the prefix
      {"DMG_RUSHSPEEDCOMPARE_LOSE", 48},
      {"ATK_H", 51},
      {"NMM_01", 52},
      {"NMM_15", 66},
      {"SPM_01", 67},
      {"SPM_45", 111},
      {"STYLE", 112},
      {"HHA_01", 114},
      {"HHA_10", 123},
      {"GHHA_START", 124},
      {"RUSH_SPEED_COMPARE", 130},
      {"GUARD_NUT", 133},
      {"PROVOKE", 144},
      {"SUPPORT_LEAVE", 160},
      {"SPM_46", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IdOf(c.name), c.id) << c.name;

  table.Build();  // again: same content
  EXPECT_EQ(IdOf("SUPPORT_LEAVE"), 160);

  table.Clear();
  EXPECT_EQ(IdOf("NUT_CROUCH"), 0) << "after Clear";
  EXPECT_EQ(IdOf("SUPPORT_LEAVE"), 0);
}

}  // namespace
