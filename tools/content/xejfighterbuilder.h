// The Stand fighter "5xej" (id 27) and its Stand "5kiq" (id 56) as roster
// data modules (rosterfightermodule.h). The Stand's three moves each fire a
// virus capsule ("Vvvv01") inside their shot window (cancel bit 0x1000):
// without input, by forward and an attack after five frames, and thrown
// after its blow has touched. The fighter orders them with its first
// (down, down-forward, forward and light), third (the same with medium,
// only while the Stand is distorted) and fifth special move (the same with
// heavy); its second (down, down-back, back and light, only while the Stand
// is undistorted) distorts the Stand ("START_DISTORTION"), its fourth (the
// same with medium) reloads half the magazine. The capsule skills lie at
// the fighter's skill slots 772-775, one skill kind each; the Stand's
// second body "5kiq02", its hands and both bodies' texts are rows of the
// character string table.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kXejFighterId = 27;
constexpr const char* kXejFighterCode = "5xej";
constexpr int32_t kXejStandId = 56;
constexpr const char* kXejStandCode = "5kiq";
// The Stand's two bodies ("01ID", "02ID") and its hands ("LHAND", "RHAND").
constexpr const char* kXejStandBody = "5kiq01";
constexpr const char* kXejDistortedBody = "5kiq02";
constexpr const char* kXejLeftHand = "l hand";
constexpr const char* kXejRightHand = "r hand";
// The four capsule skills: slot names (entries 772-775) and their kinds.
constexpr const char* kXejCapsuleSlots[4] = {"5XEJ_SLOT_01", "5XEJ_SLOT_02", "5XEJ_SLOT_03", "5XEJ_SLOT_04"};
constexpr uint32_t kXejCapsuleKeys[4] = {0x0540A406u, 0x18CF5BA4u, 0x47DAF608u, 0x5A5509AAu};
// The Stand's shot windows: from frame `open` until frame `close` of each
// move's animation (the first, the input shot, the touch shot).
constexpr int32_t kXejShotOpen[3] = {3, 1, 1};
constexpr int32_t kXejShotClose[3] = {14, 24, 24};
// The input shot is looked for after this many frames.
constexpr int32_t kXejInputDelay = 5;
// The computer fires its capsule once the move has run this many frames.
constexpr int32_t kXejCpuShotFrame = 4;
// The virus condition's scale, undistorted and distorted.
constexpr float kXejVirusDamper = 1.0f;
constexpr float kXejVirusDamperDistortion = 1.5f;

// The skill id of a capsule (0-3: thrown, thrown distorted, shot, shot
// distorted).
std::string XejCapsuleSkill(int32_t index);

// The modules of the fighter and of its Stand.
const RosterFighterModule& XejFighterModule();
const RosterFighterModule& XejStandModule();

}  // namespace testsupport
