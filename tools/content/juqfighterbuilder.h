// The projectile fighter "3juq" (id 24) as a roster data module
// (rosterfightermodule.h): its button-steered shot ("3juq_spm01"), its
// direction-steered shot ("3juq_spm02") with its steering counts, the
// power-up ("3juq_style") and a blow wrapped by "3juq_power", the bonus
// rates against its six listed opponents, the move that sets out the
// partner's hiding object ("3juq_spm03") with the partner's own shot and
// its call, the smoke and trail points and the "3zik01" part, and its
// computer's rows.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kJuqFighterId = 24;
constexpr const char* kJuqFighterCode = "3juq";
constexpr const char* kJuqShotSlot = "3JUQ_SLOT_01";
constexpr const char* kJuqSteeredSlot = "3JUQ_SLOT_02";
constexpr const char* kJuqHidingSlot = "3JUQ_SLOT_03";
// The partner's shot: skill-name entry 395.
constexpr const char* kJuqPartnerSlot = "3JUQ_SLOT_09";
constexpr const char* kJuqPartnerSkill = "3JUQ_PARTNER";
constexpr uint32_t kJuqHidingHash = 0xB5FCDB6Cu;
constexpr const char* kJuqPartPart = "3zik01";
constexpr uint32_t kJuqShotHash = 0x067347A1u;
constexpr uint32_t kJuqSteeredHash = 0x82F9B86Fu;
// The steered shot's changes without and with the power-up.
constexpr int32_t kJuqMoveCountDefault = 2, kJuqMoveCountPowerUp = 4;
constexpr float kJuqBonusRate = 1.1f;

const RosterFighterModule& JuqFighterModule();

}  // namespace testsupport
