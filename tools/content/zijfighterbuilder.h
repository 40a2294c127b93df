// The Stand fighter "6zij" (id 38) and its Stand "6qox" (id 65, model
// "6qox01") as a roster data module (rosterfightermodule.h): the fighter's
// first and second special moves order the Stand's two trap moves, each
// laying one trap skill on the floor ahead (their ids solved to the
// fighter's two trap keys) after the Stand turned to the opponent
// ("ENEMY_DIRC"); the fighter wears the Stand's "6qox01bod1" part (the
// Stand's "01ID" text); its cinematic files "GHA" and "GHA36" with the
// matchup chunks against the fighter of id 36.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kZijFighterId = 38;
constexpr const char* kZijFighterCode = "6zij";
constexpr int32_t kZijStandId = 65;
constexpr const char* kZijStandCode = "6qox";
// The Stand's model code under "01ID": the part the fighter wears.
constexpr const char* kZijWornPart = "6qox01";
// The two trap skills' slots (the Stand's, in the fighter's slot names) and their keys.
constexpr const char* kZijTrapSlots[2] = {"6ZIJ_SLOT_01", "6ZIJ_SLOT_02"};
constexpr uint32_t kZijTrapKeys[2] = {0x5DA57705u, 0xF35173F1u};
// The battle loading entry's files and the matchup cinematic's chunks.
constexpr const char* kZijCinematicFile = "data/spc/6zij01_gha.tgbin";
constexpr const char* kZijRivalCinematicFile = "data/spc/6zij01_gha36.tgbin";
constexpr const char* kZijRivalChunks[2] = {"6zij01_gha36_c01", "6zij01_gha36_c11"};

// The two trap skills' ids (prefix and eight solved characters).
std::string ZijTrapSkill(int32_t index);

// The modules of the fighter and of its Stand.
const RosterFighterModule& ZijFighterModule();
const RosterFighterModule& ZijStandModule();

}  // namespace testsupport
