// The gunman "7qav" (id 39, model "7qav01") on his horse "7yiw" (id 74) as
// roster data modules (rosterfightermodule.h): the "7qiv04t0" coordinate on
// both, his shot (a bullet skill) and the marker of his fourth act (its id
// named to the key the warp goes to), the shots with their bullet and act
// conditions, the act changes, the reload, the fourth act's marker, the
// rush and support animations, his constants, the effect-fire texts, the
// super attack's cinematic files and his computer's calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "motionparambuilder.h"

namespace testsupport {

class ConstParamBuilder;
class RosterFighterModule;
struct RosterMotion;

constexpr int32_t kQavFighterId = 39;
constexpr const char* kQavFighterCode = "7qav";
constexpr int32_t kQavHorseId = 74;
constexpr const char* kQavHorseCode = "7yiw";
constexpr const char* kQavShotSlot = "7QAV_SLOT_01";
constexpr const char* kQavMarkSlot = "7QAV_SLOT_02";
constexpr uint32_t kQavMarkHash = 0x99AB67C2u;
// The moves' action ids (special move n is action 66 + n): the shot, the
// acts 2-4 and 1, the reload, the fourth act's marker and the last-bullet
// shot.
constexpr int32_t kQavShotAction = 67;
constexpr int32_t kQavAct2Action = 68, kQavAct3Action = 69, kQavAct4Action = 70, kQavAct1Action = 71;
constexpr int32_t kQavReloadAction = 72;
constexpr int32_t kQavMarkAction = 73;
constexpr int32_t kQavLastShotAction = 82;
// The shot's bullets at light, medium and heavy strength.
constexpr int32_t kQavShotBullets[3] = {1, 2, 3};
constexpr float kQavGuardRecover = 0.25f;
constexpr float kQavCorpseDamageRate = 1.2f;
constexpr float kQavCorpseGaugeRate = 1.5f;
constexpr const char* kQavShotFireText = "EffectFire_7QAV_SPLIT";
constexpr const char* kQavEndFireText = "EffectFire_7QAV_END";
constexpr const char* kQavGhhaFile = "data/spc/7qav01ghh1.tgbin";
constexpr const char* kQavGhhaJozFile = "data/spc/7qav01ghh1_7joz.tgbin";
// The cancel class the riding rush clash opens as it starts.
constexpr int32_t kQavRushCancelClass = 0x1000;

// The shot's and the marker's skill ids.
const char* QavShotSkill();
const char* QavMarkSkill();
const RosterFighterModule& QavFighterModule();
const RosterFighterModule& QavHorseModule();
// The horseback fighters' rows for getting on and off the horse and for
// the super attack (the start's cut-in, strike, hit, loop and end, the
// leader's demo and finish, and the leader's own against id 34), as poses
// and blows of the common motions.
std::vector<MotionRowSpec> HorsebackSuperAttackRows(const std::string& model);
// A horse's rows for taking and losing its rider: called, it steps up
// under its rider getting on, and it is ridden when the step ends; forced
// out from under it, it steps back from it; thrown with its owner, it
// flinches from the throw. Each ends (none loops), and with it the horse's
// part until its rider calls it again.
std::vector<MotionRowSpec> HorseRiderlessRows(const std::string& model);
// A horse's flinches, each the riding twin of its rider's reaction to a
// blow, standing, crouching and in the air; the standing heavy one and the
// air one are also its flinch as a blow knocks its rider off. Each ends.
std::vector<MotionRowSpec> HorseFlinchRows(const std::string& model);
// Whether a common row of the fighters is one of a horse's: the reactions
// on foot are its rider's, and a horse asked for one keeps its own
// animation.
bool HorseKeepsCommonRow(const std::string& anmIdName);
// The horseback fighters' walks on the horse, forward and back: the walks
// on foot with a step (its dust under the horse) every half of their loop.
constexpr int32_t kHorsebackStepFrames[2] = {2, 17};
std::vector<MotionRowSpec> HorsebackWalkRows(const std::string& model);
// A rider's motions on the horse: each common motion ("<model>_<name>")
// seated astride the saddle as "<model>_ride<name>", as long and looping
// alike, its upper body's keys kept and its hips on the saddle, the legs
// down either side of the horse.
std::vector<RosterMotion> RiderSeatedMotions();
// A rider's motions: its seated ones and its climb onto the horse
// ("<model>_geton"), from its feet to astride the saddle.
std::vector<RosterMotion> RiderMotions();
// The riding twins of a horseback fighter's rows (its rider's, when
// `seated`, or its horse's): every row whose animation the riding table
// turns into a twin it has no row of gives the twin a row with its events,
// playing the seated motion of its own for a rider and the same motion
// for the horse; a rider's rows of the riding set and of the round's
// entrance, which it makes on its horse, play their motions seated, and
// so do those named in `ridden`, the animations its own actions play on
// the horse.
void AddRidingTwinRows(const std::string& model, bool seated, std::vector<MotionRowSpec>* rows,
                       const std::vector<std::string>& ridden = {});
// The super attack's animations a rider plays on its horse: the strike,
// its hit, its wait and its end, after the cut-in it makes on foot, and
// with `finishRidden` (a rider that mounts again after the cinematic) the
// finish of either cinematic.
std::vector<std::string> HorsebackSuperAttackRiddenAnimations(bool finishRidden);
// The horseback fighters' speeds of the rider thrown off its horse: up
// and away from the thrower.
void AddHorsebackThrowConstants(ConstParamBuilder* constants);

}  // namespace testsupport
