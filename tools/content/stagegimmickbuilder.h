// Stage gimmick data: the gimmick damage table (chunk "gimmickDmgParam" of
// "data/stage/gimmickDmgParam.bin.tgbin"), the gimmick files of the
// Tavelora stage ("data/stage/_SPEC/sd05b.tgbin": the TelvaDun reel) and of
// the first Yekcastle stage ("data/stage/_SPEC/sd01a.tgbin": the
// chandelier), with every node and animation their gimmicks read, and the
// stage gimmick displays' banner layouts.
//
// The damage payload is little-endian: a 16-byte header {unused, row
// count, offset of the first row}, 104-byte rows whose two string offsets
// are counted from each offset field, and the strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "stagebuilder.h"

namespace testsupport {

struct GimmickDamageRowDesc {
  std::string key = "STAGE_1_YEKCASTLE";
  std::string damageName = "DAMAGE_ID_SMASH_ROLL";
  // Write 0 for the string's offset (no string).
  bool noKey = false;
  bool noName = false;
  float damage = 20.0f;
  float rate1 = 1.0f;
  float rate2 = 1.0f;
  int32_t hitValue = 0;
  int32_t healthId = 0;
  int32_t healthArgs[5] = {0, 0, 0, 0, 0};
  int32_t reactValue = 0;
  int32_t attributeBits[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

constexpr size_t kGimmickDamageHeaderSize = 16;
constexpr size_t kGimmickDamageRowSize = 104;

// The strings follow the rows, or with `stringsFirst` come between the
// header and the rows.
std::vector<uint8_t> BuildGimmickDamagePayload(const std::vector<GimmickDamageRowDesc>& rows,
                                               bool stringsFirst = false);
// A container with the payload as its binary chunk "gimmickDmgParam".
std::vector<uint8_t> BuildGimmickDamageFile(const std::vector<GimmickDamageRowDesc>& rows);

// The Tavelora stage's gimmick file: the five danger spots "gim_danger00"
// .. "gim_danger04" (x = -400 .. 400 in steps of 200 at y = 300) and the
// switch "gim_switch" at (0, -400); the reel, whose hook node falls from
// 800 above its root to the root over the strike (one second), the cut-in
// (one second), the two bystanders' entrances and rides (0.2 s each), the
// danger spot and the switch area.
StageContainerDesc TelvaDunSpecDesc();
// The first Yekcastle stage's: the switch "gim_switch" at the origin and
// the danger spot "gim_danger00" at (0, 300); the chandelier (model
// "sd01a_chandelier01_001" on a node 600 above (0, 300)) idle, starting
// (0.5 s), swinging (looped) and falling to the floor (one second), the
// danger spot and the switch area.
StageContainerDesc ChandelierSpecDesc();

// The Zub stage's ("data/stage/_SPEC/sd07a.tgbin": the heal wall): the
// seven spots "gim_danger00" .. "gim_danger06" (x = -600 .. 600 in steps of
// 200 at y = 300), the switch "gim_switch" at (0, -400), the bystanders'
// nodes "gim_fam1_pos" (-700, 600) and "gim_fam2_pos" (700, 600); the
// cut-in (one second), the wall (looped), the two shines (looped), the
// bystanders' poses (0.2 s each), the spot area and the switch area.
StageContainerDesc HealWallSpecDesc();
// The QW stage's ("data/stage/sd06b.tgbin": the frog rain): the switch
// "gim_switwch" at (0, -600); the water tank's three animations and its
// camera (one second), the frogs' fall (100 ticks), the frogs' danger sign
// and the switch area. The frog spots are nodes of the stage's own hit
// clump "sd06bhit" ("gim_frog00" .. "gim_frog06"), which the file holds too.
StageContainerDesc FrogRainSpecDesc();
// The frog spots of the QW stage's hit clump "sd06bhit": models ending in
// "gim_frog00" .. "gim_frog06" at x = -600 .. 600 (steps of 200), y = 300.
constexpr const char* kFrogSpotClump = "sd06bhit";
constexpr int32_t kFrogSpotCount = 7;
constexpr float kFrogSpotY = 300.0f;
inline float FrogSpotX(int32_t i) { return -600.0f + 200.0f * static_cast<float>(i); }
// The Zembu stage's (written to "data/stage/_SPEC/sd03a.tgbin" and to the
// car's record file "data/stage/sd03a.tgbin"): the switch "gim_switch", the
// route's eleven nodes "gim_cpu_00" .. "gim_cpu_10" (x = 0, y = 1000 down
// to -1000); the car, whose node "sd03acar01" runs from kZembuCarFrom to
// kZembuCarTo over kZembuCarTicks ticks (its forward is the node's -y, so
// it crosses the fighters' line at y = 0), the fence break, the bystander
// and its cut-in (one second), the route and switch areas, the stage's
// traffic animation "sd03aeff00" (looping over 45 s) and the fence clump
// "sd03a_trans" with its object "sd03aaccessories04".
constexpr float kZembuSwitch[2] = {0.0f, -400.0f};
constexpr int32_t kZembuCarTicks = 130;
constexpr float kZembuCarFrom[3] = {0.0f, 1500.0f, 0.0f};
constexpr float kZembuCarTo[3] = {0.0f, -1500.0f, 0.0f};
StageContainerDesc ZembuCarSpecDesc();
// The second Morvanto stage's ("data/stage/_SPEC/sd02a.tgbin": the horse):
// the switch "gim_switch" at (-700, 300); the three routes, each with its
// mount model "sd02arouteNN_ecmn_dmy001" on the coordinate "ecmn_dmy001":
// route 0 from (-537, 140) to (448, -532) over kHorseRouteTicks[0] ticks,
// route 1 behind the fighters, route 2 across the fighting area (along the
// danger symbol's capsules between about tick 70 and 155); the horse's
// standing, starting (one second) and running animations, the stone and
// its break, the danger symbol and the switch area.
constexpr float kHorseSwitch[2] = {-700.0f, 300.0f};
constexpr int32_t kHorseRouteTicks[3] = {90, 120, 210};
StageContainerDesc HorseSpecDesc();

// The sd06a stage's falling objects ("data/stage/sd06a.tgbin"): the
// switch "gim_switch" at (0, -600), seven spots "gim_danger00" ..
// "gim_danger06" from (-600, 200) every 200 along x, the cut-in, the three
// falls of 45 ticks, the danger sign and the switch area.
StageContainerDesc FallObjectSpecDesc();
// The sa04b stage's Pivlar gion letters ("data/stage/sa04b.tgbin"): the
// switch and the seven spots as the sd06a stage's, the cut-in (one second),
// per letter (dojuu, dohyuuu, dogu) its drop from 600 above its spot over
// kPivlarLetterFallTicks, its loop (looped) and its hit (rising over
// kPivlarLetterHitTicks), the stage animation kPivlarStageAnm, the danger
// sign and the switch area.
constexpr int32_t kPivlarLetterFallTicks = 40;
constexpr int32_t kPivlarLetterHitTicks = 20;
constexpr const char* kPivlarStageAnm = "gim_sa04b_m4yox00_nut00";
StageContainerDesc PivlarGionSpecDesc();
// The sd06c stage's QZ creature ("data/stage/sd06c.tgbin"): the switch and
// the seven spots as the sd06a stage's, the cut-in (one second), the
// creature's fall from 400 above its spot over kQzFallTicks, its start
// (one second), attack (kQzAttackTicks), loop and end (one second each),
// the danger sign and the switch area.
constexpr int32_t kQzFallTicks = 60;
constexpr int32_t kQzAttackTicks = 80;
StageContainerDesc QzSpecDesc();

// The Zembu bridge stage's ("data/stage/sa03e.tgbin": the OrmaVelt knife
// thrower): the switch "gim_switch" at (0, -400); the throw, whose
// coordinate "ecmn_dmy004_collision" sweeps from kOrmaVeltKnifeFrom to
// kOrmaVeltKnifeTo over one second along the danger lane (which starts at
// the origin and runs towards -x), the cut-in (one second), the lane's
// danger sign and the switch area.
constexpr float kOrmaVeltKnifeFrom[3] = {400.0f, 0.0f, 80.0f};
constexpr float kOrmaVeltKnifeTo[3] = {-1800.0f, 0.0f, 80.0f};
StageContainerDesc OrmaVeltSpecDesc();

// The QIX stage's ("data/stage/sd08a.tgbin": the Tirvask runner): the
// switch "gim_switch" at (0, -400), the danger record "gim_danger00" at the
// origin, the homes "gim_kaw_pos" (-900, 500) and "gim_xuj_pos" (-700,
// 600), the zone's points "gim_cpu_00" .. "gim_cpu_20" (x = 1000 down to
// -1000 every 100 at y = 0); the route, whose coordinate "ecmn_dmy001"
// runs from kTirvaskRouteFrom to kTirvaskRouteTo over kTirvaskRouteTime,
// the run (looped), the stop (one second), the rest (looped), the cut-in
// (one second), the companion's rest and alert (looped) and relief (1.5
// s), the danger sign and the switch area.
constexpr float kTirvaskRouteFrom[3] = {1000.0f, 0.0f, 0.0f};
constexpr float kTirvaskRouteTo[3] = {-1000.0f, 0.0f, 0.0f};
constexpr uint32_t kTirvaskRouteTime = 9000;
StageContainerDesc TirvaskSpecDesc();

// The sd04a stage's lightning ("data/stage/sd04a.tgbin"): the switch
// "gim_switch" at (0, -600), the seven spots "gim_danger00" ..
// "gim_danger06" (x = -600 .. 600 in steps of 200 at y = 200), the cut-in
// (kLightningCutInTicks), the bolt (kLightningBoltTicks, a tall upright
// plate), the danger sign and the switch area.
constexpr int32_t kLightningCutInTicks = 30;
constexpr int32_t kLightningBoltTicks = 20;
StageContainerDesc LightningSpecDesc();

// The sd05a stage's mud ("data/stage/_SPEC/sd05a.tgbin"): the switch and
// the seven spots as the sd04a stage's, the cut-in (one second), the pit's
// opening (kMudOpenTicks, a small flat patch) and its loop (a wider one),
// the crowd (an upright plate at the floor's far edge), the danger sign and
// the switch area.
constexpr int32_t kMudOpenTicks = 15;
StageContainerDesc MudSpecDesc();

// The second Yekcastle stage's ("data/stage/sd03b.tgbin": Tuvalesk): the
// seven danger points "gim_danger00" .. "gim_danger06" (x = -600 .. 600 in
// steps of 200 at y = 300) and the switch "gim_switch" at (0, -400); his ten
// animations (each with the bone kTuvaleskSpine, 100 above his root): the
// first wait, the stand and the dmg loop long enough for the knock-back,
// the others short; the cut-in (two seconds), the danger sign and the
// switch area.
constexpr const char* kTuvaleskSpine = "m3jow01t0 spine";
// His cut-in, which carries the gimmick camera of the first boot.
constexpr const char* kTuvaleskCutIn = "sd03b_gim_cut_in00";
StageContainerDesc TuvaleskSpecDesc();

// The ZEQ stage's ("data/stage/sd04b.tgbin": the GelvaStrinok painting):
// the switch "gim_switch" at (0, -400), the danger point "gim_danger00" at
// the origin, the route's points "gim_cpu_00" .. "gim_cpu_28" evenly from
// kGelvaRouteFrom to kGelvaRouteTo; the route, whose coordinate
// "ecmn_dmy001" flies that line over kGelvaRouteTicks ticks, the
// painting's rest and return (one second each) and attack (looped), the
// cut-in (two seconds), the danger sign, the switch area and the stage
// clump "sd04b_trans" with the hanging painting "t_sd04b_pict00".
constexpr float kGelvaRouteFrom[3] = {1200.0f, 300.0f, 150.0f};
constexpr float kGelvaRouteTo[3] = {-1200.0f, -300.0f, 150.0f};
constexpr int32_t kGelvaRouteTicks = 150;
StageContainerDesc GelvaStrinokSpecDesc();

// The Morvanto arena's ("data/stage/sa05a.tgbin": Zovidad's sleep): the
// switch "gim_switch" at kZovidadSwitch; the idle scene (looped), the
// cut-in (kZovidadCutInTime, with its own camera), the sleep overlay's loop
// (looped) and end (kZovidadSleepEndTime), an upright dark plate that
// covers the view once placed in front of the camera, and the switch area.
constexpr float kZovidadSwitch[2] = {0.0f, -600.0f};
constexpr uint32_t kZovidadCutInTime = 15000;
constexpr uint32_t kZovidadSleepEndTime = 3000;
StageContainerDesc ZovidadSpecDesc();

// The village stage's BrundeKolvars ("data/stage/_SPEC/sa07a.tgbin"): the
// switch "gim_switch" at kKolvarsSwitch; six landing spots "gim_danger00"
// .. "gim_danger05" at kKolvarsSpots; the creature's resting loops (its
// body coordinate "gim_s07a_xow01t0 trall" at kKolvarsRest, the second
// loop kKolvarsRestTime long), its leaps, landing and turns (the body at
// the animation's root), its resting place, the cut-in (kKolvarsCutInTime,
// with its own camera), the danger marker and the switch area.
constexpr float kKolvarsSwitch[2] = {600.0f, -600.0f};
constexpr float kKolvarsSpots[6][2] = {{-600.0f, 300.0f}, {-360.0f, 300.0f}, {-120.0f, 300.0f},
                                       {120.0f, 300.0f},  {360.0f, 300.0f},  {600.0f, 300.0f}};
constexpr const char* kKolvarsBodyNode = "gim_s07a_xow01t0 trall";
constexpr float kKolvarsRest[3] = {0.0f, 1100.0f, 0.0f};
constexpr uint32_t kKolvarsRestTime = 30000;
constexpr uint32_t kKolvarsCutInTime = 13500;
StageContainerDesc BrundeKolvarsSpecDesc();
// The banners of the stage gimmick displays: a part whose suffix ends in
// N ("01_0N", "01_0Na", "01_0Nb") is the call of banner N's words
// (wordtable.h: the warnings 1 to 3, given in turn, or 4, the gimmick
// striking) in the rectangle of kGimmickBannerRects[N - 1], played for
// `kGimmickBannerEnd`. A banner plays longer than the pause before the
// next one, so each has a place of its own: the first under the mission
// bar, the others under the round's calls and above the HUD's caption at
// the screen's foot, none over a round call ("Round", "Fight", "KO" ...)
// or the mission's "OK" that can show with it.
struct GimmickBannerRect {
  float x0, y0, x1, y1;
};
extern const GimmickBannerRect kGimmickBannerRects[4];
constexpr uint32_t kGimmickBannerEnd = 3000;
// The layout file of display table row `row`, with every part of the row.
GameDataFile BuildGimmickBannerFile(int32_t row);

// The generated game data's gimmick files: the damage table (a row for
// each stage with a gimmick), the stages' gimmick files and banner layouts.
std::vector<GameDataFile> BuildStageGimmickFiles();

}  // namespace testsupport
