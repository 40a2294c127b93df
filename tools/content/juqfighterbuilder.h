// The projectile fighter "3juq" (id 24) as a roster data module
// (rosterfightermodule.h): its button-steered shot ("3juq_spm01"), its
// direction-steered shot ("3juq_spm02") with its steering counts, the
// power-up ("3juq_style") and a blow wrapped by "3juq_power", the bonus
// rates against its six listed opponents, and its computer's rows.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kJuqFighterId = 24;
constexpr const char* kJuqFighterCode = "3juq";
constexpr const char* kJuqShotSlot = "3JUQ_SLOT_01";
constexpr const char* kJuqSteeredSlot = "3JUQ_SLOT_02";
constexpr uint32_t kJuqShotHash = 0x067347A1u;
constexpr uint32_t kJuqSteeredHash = 0x82F9B86Fu;
// The steered shot's changes without and with the power-up.
constexpr int32_t kJuqMoveCountDefault = 2, kJuqMoveCountPowerUp = 4;
constexpr float kJuqBonusRate = 1.1f;

const RosterFighterModule& JuqFighterModule();

}  // namespace testsupport
