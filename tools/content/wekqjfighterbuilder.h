// The QJ form of fighter 6_WEK as roster data modules (rosterfightermodule.h):
// the fighter "6wkj" (id 82) and its only Stand "6qzj" (id 83). Its two
// disc moves take discs on their blow ("DISC_GET_SPM": down, down-forward,
// forward and an attack; "DISC_GET_HHA": down, down-back, back and an
// attack), the Stand's blow takes the third kind ("DISC_GET_GHA"); its super
// attack's strike switches the full-screen illusion on and times it
// ("GHA_EFF_*"), its end switches it off. The illusion file holds one
// animation of a wide veil that faces the camera once the fighter places
// it; the character string table names the Stand's part the fighter wears
// ("01ID").
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kWekQjFighterId = 82;
constexpr const char* kWekQjFighterCode = "6wkj";
constexpr int32_t kWekQjStandId = 83;
constexpr const char* kWekQjStandCode = "6qzj";
constexpr const char* kWekQjWornPart = "6qzj01";
constexpr const char* kWekQjIllusionFile = "data/spc/6wek02eff1.tgbin";
constexpr const char* kWekQjIllusionChunk = "6wek02_eff_ghh1_illusion00";
// The frame count the super attack's strike sets the illusion to (30 a
// second).
constexpr int32_t kWekQjIllusionFrame = 15;

const RosterFighterModule& WekQjFighterModule();
const RosterFighterModule& WekQjStandModule();

}  // namespace testsupport
