// Battle presentation data: the effect parameter table
// "data/spc/effectprm.bin.tgbin" (binary chunk "effectprm": a big-endian
// record count, then 72-byte records {id, class, 32-byte path, 32-byte
// animation name}), the common effect file "data/effect/ecmn.tgbin" (the
// time-stop plates and smoke, the rush contest's background, the finish and
// result effects), the situation-finish motion events
// "data/spc/Xcmnsfprm.bin.tgbin" (chunk "Xcmnsfprm_mot" in the motion-row
// layout: the record count at byte 36, 156-byte records whose id text
// starts at byte 32, each followed by its 200-byte events) and a stage's
// situation-finish animations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "motionparambuilder.h"

namespace testsupport {

struct EffectParamDesc {
  int32_t id = 0;
  int32_t kind = 1;
  std::string path;  // up to 32 bytes; longer texts are cut without a terminator
  std::string name;
};

constexpr size_t kEffectParamRecordSize = 72;
constexpr const char* kEffectParamPath = "data/spc/effectprm.bin.tgbin";
constexpr const char* kCommonEffectPath = "data/effect/ecmn.tgbin";

// The chunk payload; `declaredCount` -1 writes the number of records.
std::vector<uint8_t> BuildEffectParamPayload(const std::vector<EffectParamDesc>& records, int32_t declaredCount = -1);
GameDataFile BuildEffectParamFile(const std::vector<EffectParamDesc>& records);

// The common effect file: the clumps "ecmn_timestop_plane00",
// "ecmn_timestop_plane01" (a see-through plate 100 wide in the x-z plane) and
// "ecmn_timestop_smoke00", and the animations "ecmn_rush_bg00" (a looping
// background), "ecmn_finish00" and "ecmn_result_effect00" (one second
// each), every animation moving a clump of its own.
std::vector<uint8_t> BuildCommonEffectContainer();
// The sparks of the common file: a plate in the spark's colour that grows
// over the first third of its animation.
constexpr const char* kHitSparkLight = "ecmn_hit_spark00";
constexpr const char* kHitSparkHeavy = "ecmn_hit_spark01";
constexpr const char* kGuardSpark = "ecmn_guard_spark00";
// The revolver fighter's companion glow (a looping spark).
constexpr const char* kYovGlow = "ecmn_yov_glow00";
// The time-skip look "data/spc/5zaj01eff1.tgbin": the looping plate
// animation, the crack animation and the field clump the duel's time-skip
// presentation loads.
constexpr const char* kTimeSkipEffectPath = "data/spc/5zaj01eff1.tgbin";
constexpr const char* kTimeSkipPlane = "5zaj01_eff_timestep_plane00_st";
constexpr const char* kTimeSkipCrack = "5zaj01_eff_crack00_st";
constexpr const char* kTimeSkipField = "5zaj01_eff_timestep_field00";
std::vector<uint8_t> BuildTimeSkipEffectContainer();
// The style fighter's ice pieces (looping pale-blue shards) and its fog.
constexpr const char* kVozIce = "ecmn_voz_ice00";
constexpr const char* kVozFog = "ecmn_voz_fog00";
// The corpse items of the horseback fighter 7yek and their marker.
constexpr const char* kCorpseItem = "ecmn_corpse00";
constexpr const char* kCorpseMarker = "ecmn_corpse_mark00";
// The ball-throwing rider's gold body in golden mode (a looping glow).
constexpr const char* kQekGold = "ecmn_qek_gold00";
// The flying Stand's downwash: a pale mint gust that loops on the floor.
constexpr const char* kYuxDownwash = "ecmn_yux_downwash00";
// The cloud fighter's violet cloud that it and its Stand wear.
constexpr const char* kVoqDravomi = "ecmn_voq_dravomi00";
// The fighters' common dust: footsteps, landings, falls and the dust a
// blow raises from the floor (a pale brown puff that grows and holds).
constexpr const char* kGroundDust = "ecmn_dust00";
// The effect ids the game's data plays from the common file: 5 (the rush
// text of a character without its own), 183 and 213 (the rush texts of
// character 1), 22 (the rush loop), 23 (the clash hit), and the looks of the
// damage-effect rows: 0 and 1 (the light spark), 2 (the heavy spark), 24
// (the armoured hit) and 40 (the guard break), both the guard spark.
std::vector<EffectParamDesc> CommonEffectParams();

struct SituationFinishDesc {
  std::string id;  // up to 32 bytes here
  std::vector<MotionEventSpec> events;
  int32_t declaredEventCount = -1;
};

constexpr const char* kSituationFinishParamPath = "data/spc/Xcmnsfprm.bin.tgbin";

// The parameter file; `declaredCount` -1 writes the number of records,
// `truncate` drops that many bytes from the payload's end.
std::vector<uint8_t> BuildSituationFinishParamFile(const std::vector<SituationFinishDesc>& records,
                                                   int32_t declaredCount = -1, size_t truncate = 0);

// A stage's situation-finish file: one animation per name, `endFrame`
// units of 1/3000 s long, each moving a clump with the coordinates
// "0cmn01t0" and "0cmn01t0 trall"; with `withCamera` each also drives a
// camera.
std::vector<uint8_t> BuildSituationFinishStageFile(const std::vector<std::string>& animations, uint32_t endFrame,
                                                   bool withCamera);

}  // namespace testsupport
