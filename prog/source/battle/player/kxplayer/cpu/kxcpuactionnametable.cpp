#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"

#include "memory/zokxmemory.h"
#include "zokxhash.h"

namespace {

// The common actions in id order.
constexpr const char* kNames[kxCpuActionNameTable::kActionCount] = {
    "PL_ACT_NONE",
    "PL_ACT_NUT",
    "PL_ACT_NUT_CROUCH",
    "PL_ACT_RUN",
    "PL_ACT_RUN_STOP",
    "PL_ACT_STEP_FRONT",
    "PL_ACT_STEP_BACK",
    "PL_ACT_RUN_AXIS",
    "PL_ACT_RUN_AXIS_STOP",
    "PL_ACT_JMP",
    "PL_ACT_JMP_PREPARE",
    "PL_ACT_FALL",
    "PL_ACT_LAND",
    "PL_ACT_CATCH",
    "PL_ACT_CATCH_NEXT",
    "PL_ACT_SPM_JMP_PREPARE",
    "PL_ACT_DMG_NORMAL",
    "PL_ACT_DMG_AIR",
    "PL_ACT_DMG_THROW",
    "PL_ACT_DMG_DOWN_LAND",
    "PL_ACT_DMG_DOWN",
    "PL_ACT_DMG_TO_DOWN",
    "PL_ACT_DMG_COLLAPSE",
    "PL_ACT_DMG_TUMBLE",
    "PL_ACT_DMG_FALL",
    "PL_ACT_DMG_CRASH_GROUND",
    "PL_ACT_DMG_RISE",
    "PL_ACT_DMG_BLOWN",
    "PL_ACT_DMG_BLOWN_UP",
    "PL_ACT_DMG_BLOWN_SPIN",
    "PL_ACT_DMG_BLOWN_GIMMICK",
    "PL_ACT_DMG_BLOWN_BINDS",
    "PL_ACT_DMG_CRASH_WALL",
    "PL_ACT_DMG_SMASH_DOWN",
    "PL_ACT_DMG_RUSH",
    "PL_ACT_DMG_BIND",
    "PL_ACT_DMG_GRAB_NECK",
    "PL_ACT_DMG_GRAB_BODY",
    "PL_ACT_DMG_LOCK",
    "PL_ACT_DMG_NUT",
    "PL_ACT_DMG_FREEZE",
    "PL_ACT_DMG_3VEJ_STRAP_BIND",
    "PL_ACT_DMG_5WOJ_STRING_BIND",
    "PL_ACT_DMG_BIND_DOWN",
    "PL_ACT_RCV_AIR",
    "PL_ACT_RCV_DOWN",
    "PL_ACT_DMG_STUN",
    "PL_ACT_DMG_GUARDBREAK",
    "PL_ACT_DMG_RUSHSPEEDCOMPARE_LOSE",
    "PL_ACT_ATK_L",
    "PL_ACT_ATK_M",
    "PL_ACT_ATK_H",
    "PL_ACT_NMM_01",
    "PL_ACT_NMM_02",
    "PL_ACT_NMM_03",
    "PL_ACT_NMM_04",
    "PL_ACT_NMM_05",
    "PL_ACT_NMM_06",
    "PL_ACT_NMM_07",
    "PL_ACT_NMM_08",
    "PL_ACT_NMM_09",
    "PL_ACT_NMM_10",
    "PL_ACT_NMM_11",
    "PL_ACT_NMM_12",
    "PL_ACT_NMM_13",
    "PL_ACT_NMM_14",
    "PL_ACT_NMM_15",
    "PL_ACT_SPM_01",
    "PL_ACT_SPM_02",
    "PL_ACT_SPM_03",
    "PL_ACT_SPM_04",
    "PL_ACT_SPM_05",
    "PL_ACT_SPM_06",
    "PL_ACT_SPM_07",
    "PL_ACT_SPM_08",
    "PL_ACT_SPM_09",
    "PL_ACT_SPM_10",
    "PL_ACT_SPM_11",
    "PL_ACT_SPM_12",
    "PL_ACT_SPM_13",
    "PL_ACT_SPM_14",
    "PL_ACT_SPM_15",
    "PL_ACT_SPM_16",
    "PL_ACT_SPM_17",
    "PL_ACT_SPM_18",
    "PL_ACT_SPM_19",
    "PL_ACT_SPM_20",
    "PL_ACT_SPM_21",
    "PL_ACT_SPM_22",
    "PL_ACT_SPM_23",
    "PL_ACT_SPM_24",
    "PL_ACT_SPM_25",
    "PL_ACT_SPM_26",
    "PL_ACT_SPM_27",
    "PL_ACT_SPM_28",
    "PL_ACT_SPM_29",
    "PL_ACT_SPM_30",
    "PL_ACT_SPM_31",
    "PL_ACT_SPM_32",
    "PL_ACT_SPM_33",
    "PL_ACT_SPM_34",
    "PL_ACT_SPM_35",
    "PL_ACT_SPM_36",
    "PL_ACT_SPM_37",
    "PL_ACT_SPM_38",
    "PL_ACT_SPM_39",
    "PL_ACT_SPM_40",
    "PL_ACT_SPM_41",
    "PL_ACT_SPM_42",
    "PL_ACT_SPM_43",
    "PL_ACT_SPM_44",
    "PL_ACT_SPM_45",
    "PL_ACT_STYLE",
    "PL_ACT_ATK_AIR_LANDING",
    "PL_ACT_HHA_01",
    "PL_ACT_HHA_02",
    "PL_ACT_HHA_03",
    "PL_ACT_HHA_04",
    "PL_ACT_HHA_05",
    "PL_ACT_HHA_06",
    "PL_ACT_HHA_07",
    "PL_ACT_HHA_08",
    "PL_ACT_HHA_09",
    "PL_ACT_HHA_10",
    "PL_ACT_GHHA_START",
    "PL_ACT_GHHA_LDR",
    "PL_ACT_GHHA_FLW",
    "PL_ACT_THROW",
    "PL_ACT_THROW_CANCEL",
    "PL_ACT_THROW_DEFENCE",
    "PL_ACT_RUSH_SPEED_COMPARE",
    "PL_ACT_RUSH_SPEED_COMPARE_FINISH",
    "PL_ACT_RUSH_SPEED_COMPARE_DRAW",
    "PL_ACT_GUARD_NUT",
    "PL_ACT_GUARDHIT",
    "PL_ACT_GUARDHIT_AIR",
    "PL_ACT_JUST_GUARD",
    "PL_ACT_STYLISH_GUARD_NUT",
    "PL_ACT_STYLISH_GUARD",
    "PL_ACT_STANDRUSH_START",
    "PL_ACT_QUICK_STAND_ON",
    "PL_ACT_GAUGE_CANCEL",
    "PL_ACT_GAUGE_GUARD_ATK",
    "PL_ACT_DO_NOTHING",
    "PL_ACT_PROVOKE",
    "PL_ACT_WIN",
    "PL_ACT_BATTLE_BEGIN",
    "PL_ACT_BATTLE_END",
    "PL_ACT_RUSH_SPEED_COMPARE_BEGIN",
    "PL_ACT_UNABLE_ATTACK",
    "PL_ACT_UNABLE_ATTACK_AIR",
    "PL_ACT_SITUATION_FINISH_LOSER",
    "PL_ACT_DEAD_DUEL",
    "PL_ACT_DEAD_DUEL_BLOWN",
    "PL_ACT_DEAD_DUEL_DOWN",
    "PL_ACT_DEAD_DUEL_DOWNLAND",
    "PL_ACT_REVIVE",
    "PL_ACT_SUPPORT_ENTRY",
    "PL_ACT_SUPPORT_REVERSAL",
    "PL_ACT_SUPPORT_APPEAL",
    "PL_ACT_SUPPORT_LEAVE",
};

// Length of the "PL_ACT_" prefix every name carries.
constexpr int kPrefixLength = 7;

}  // namespace

kxCpuActionNameTable::kxCpuActionNameTable() = default;

kxCpuActionNameTable& kxCpuActionNameTable::Get() {
  static kxCpuActionNameTable* const instance = [] {
    zokxScopedHeapId runtime(0);
    static kxCpuActionNameTable table;
    return &table;
  }();
  return *instance;
}

void kxCpuActionNameTable::Build() {
  zokxScopedHeapId runtime(0);
  ids_.clear();
  for (int32_t id = 0; id < kActionCount; ++id) ids_.emplace(NameCrc32String(kNames[id] + kPrefixLength), id);
  built_ = 1;
}

void kxCpuActionNameTable::Clear() {
  zokxScopedHeapId runtime(0);
  ids_.clear();
  built_ = 0;
}

int32_t kxCpuActionNameTable::GetActionId(uint32_t key) const {
  if (!built_) return 0;
  auto it = ids_.find(key);
  return it != ids_.end() ? it->second : 0;
}
