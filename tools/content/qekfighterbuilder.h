// The ball-throwing rider "7qek" (id 4, model "7qek01") and its horse
// "7xez" (id 73) as roster data modules (rosterfightermodule.h): the
// rider's holsters and hand balls, its ball skill (id named to the key its
// class matches), the throws, roll, scan, barrage and HHA moves with the two
// ball decorators, the rolling-value constants, the super attack's
// cinematic files, its own letterings and its computer's calls.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kQekFighterId = 4;
constexpr const char* kQekFighterCode = "7qek";
constexpr int32_t kQekHorseId = 73;
constexpr const char* kQekHorseCode = "7xez";
// The ball: its skill slot, the key its id is named to, and the logic
// frames it flies before it comes back to the hand.
constexpr const char* kQekBallSlot = "7QEK_SLOT_01";
constexpr uint32_t kQekBallHash = 0x9DB29ED1u;
constexpr int32_t kQekBallFrames = 18;
// The moves' action ids (special move n is action 66 + n).
constexpr int32_t kQekThrowAction = 67;
constexpr int32_t kQekRollAction = 76;
// The rolling value's drain per logic frame and per thrown object, and the
// damage rates at 0 and at the full value.
constexpr float kQekReduceRate = 0.0005f;
constexpr float kQekReduceRateThrow = 0.02f;
constexpr float kQekRateMin = 0.8f;
constexpr float kQekRateMax = 1.2f;
constexpr const char* kQekGhhaFile = "data/spc/7qek01ghh1.tgbin";
constexpr const char* kQekGhhaJozFile = "data/spc/7qek01ghh1_7joz.tgbin";
// The fighter's own letterings ("gion_7qek"): the catch (the id its class
// spawns) and after it the roll's two spin letterings, "7QEK_BALL_SPIN_01"
// and "_02", drawn from this layout.
constexpr int32_t kQekCatchLettering = 27005;
constexpr const char* kQekLetteringLayoutPath = "data/ui/duel/gion/gion_7qek.tgbin";

// The ball skill's id.
const char* QekBallSkill();
const RosterFighterModule& QekFighterModule();
const RosterFighterModule& QekHorseModule();

}  // namespace testsupport
