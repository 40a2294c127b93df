// The Stand fighter "6voq" (id 79, model "6voq01") and its Stand "6ttt"
// (id 80) as roster data modules (rosterfightermodule.h). Its moves (n is
// action 66 + n; 236 is down, down-forward, forward; 214 down, down-back,
// back; 623 forward, down, down-forward):
//   SPM01 (236 light) sets a cloud above the opponent, whose end spawns the
//     next one until three clouds were counted;
//   SPM02 (214 light, "6voq_spm02" in "6voq_skillLimit") throws a shard,
//     at most one older than its live time at once;
//   SPM03 (623 light) leaves a pending cloud that bursts at the fighter's
//     next decision;
//   SPM04 (236 medium, "6voq_spm04") sends the Stand out striking while the
//     fighter wears "Dravomi" and the Stand "QifCloud";
//   SPM05 (214 medium, "6voq_spm05") the Stand's second blow, twice in a row
//     at most; it brakes on landing;
//   SPM06 (236 heavy, "6voq_powerUp") the "Dravomi" power-up: its motion's
//     "SKL_REFLECT" arms the reflect boxes and keeps a glow on "t0";
//   HHA (236236 heavy, "6voq_hha") lets the cloud go.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kVoqFighterId = 79;
constexpr const char* kVoqFighterCode = "6voq";
constexpr int32_t kVoqStandId = 80;
constexpr const char* kVoqStandCode = "6ttt";
// The skills' slots: the chain's first cloud, the shard, the pending
// cloud, the glow on "t0", the pending cloud's burst (known name 960) and
// the chain's next cloud (known name 964).
constexpr const char* kVoqCloudSlot = "CMN_SLOT_088";
constexpr const char* kVoqShardSlot = "CMN_SLOT_089";
constexpr const char* kVoqPendingSlot = "CMN_SLOT_090";
constexpr const char* kVoqFollowSlot = "CMN_SLOT_092";
constexpr const char* kVoqBurstSlot = "CMN_SLOT_087";
constexpr const char* kVoqChainSlot = "CMN_SLOT_091";
constexpr const char* kVoqBurstSkill = "6VOQ_CLOUD_BURST";
// The cloud's animation runs this long (1/3000 s) before the next spawns,
// that far below it.
constexpr uint32_t kVoqCloudAnimationEnd = 1500;
constexpr float kVoqCloudDrop = 40.0f;
// The power-up's drain and the burn it lays on the opponent.
constexpr float kVoqTimeRate = 0.5f;
constexpr float kVoqBurnDistance = 120.0f;
constexpr float kVoqBurnFrames = 90.0f;
constexpr float kVoqBurnDamage = 2.0f;
// The shard's limit: one older than ten duel frames at a time.
constexpr int32_t kVoqShardLimit = 1;
constexpr int32_t kVoqShardLiveFrames = 10;

// The skills' ids, each named so that its key is the one the class knows.
std::string VoqCloudSkill();
std::string VoqShardSkill();
std::string VoqPendingSkill();
std::string VoqFollowSkill();

const RosterFighterModule& VoqFighterModule();
const RosterFighterModule& VoqStandModule();

}  // namespace testsupport
