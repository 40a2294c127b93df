#include "stagegimmickbuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>

#include "battle/ui/kxuistagegimmickdisplay.h"
#include "lebytes.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

StageAnimationDesc Prop(const std::string& name, uint32_t endFrame, bool loops, const std::string& model,
                        uint32_t colour) {
  StageAnimationDesc a;
  a.name = name;
  a.endFrame = endFrame;
  a.loops = loops;
  a.modelName = model;
  a.colour = colour;
  a.flat = false;
  return a;
}

StageAnimationDesc FloorDecal(const std::string& name, float half, uint32_t colour) {
  StageAnimationDesc a = Prop(name, 3000, true, name + "_decal", colour);
  a.flat = true;
  a.modelHalf = half;
  return a;
}

// A gimmick's warning on the floor where it will strike: red and yellow
// wedges about a '!'.
StageAnimationDesc DangerMark(const std::string& name, float half) {
  StageAnimationDesc a = FloorDecal(name, half, 0xE02020FFu);
  a.markSign = '!';
  a.markAccent = 0xF0C020FFu;
  return a;
}

// A switch area's decal: a ring whose outer edge lies at the area's radius
// at scale 1 (the gimmick scales it to its trigger radius), so the floor
// and the fighters inside it stay in sight.
StageAnimationDesc SwitchArea(const std::string& name) {
  StageAnimationDesc a = FloorDecal(name, 100.0f, 0x2080E0FFu);
  a.ringInner = 90.0f;
  return a;
}

constexpr const char* kTelvaDunFile = "data/stage/_SPEC/sd05b.tgbin";
constexpr const char* kChandelierFile = "data/stage/_SPEC/sd01a.tgbin";
constexpr const char* kHealWallFile = "data/stage/_SPEC/sd07a.tgbin";
constexpr const char* kFrogRainFile = "data/stage/sd06b.tgbin";
constexpr int32_t kQwRow = 8;
constexpr const char* kHorseFile = "data/stage/_SPEC/sd02a.tgbin";
constexpr int32_t kMorvantoRow = 1;
// Display table rows of the two stages.
constexpr int32_t kYekCastleRow = 0;
constexpr int32_t kTaveloraRow = 6;
constexpr int32_t kZubRow = 10;
constexpr int32_t kZembuRow = 3;
constexpr const char* kZembuSpecFile = "data/stage/_SPEC/sd03a.tgbin";
constexpr const char* kZembuStageFile = "data/stage/sd03a.tgbin";
constexpr const char* kFallObjectFile = "data/stage/sd06a.tgbin";
constexpr int32_t kVuxRow = 9;
constexpr const char* kPivlarGionFile = "data/stage/sa04b.tgbin";
constexpr int32_t kPmmkRow = 12;
constexpr const char* kQzFile = "data/stage/sd06c.tgbin";
constexpr int32_t kWetlandRow = 15;
constexpr const char* kOrmaVeltFile = "data/stage/sa03e.tgbin";
constexpr int32_t kZembuBridgeRow = 16;
constexpr const char* kTirvaskFile = "data/stage/sd08a.tgbin";
constexpr int32_t kQixRow = 11;
constexpr const char* kTuvaleskFile = "data/stage/sd03b.tgbin";
constexpr int32_t kYekCastle3Row = 2;
constexpr const char* kGelvaStrinokFile = "data/stage/sd04b.tgbin";
constexpr int32_t kZeqRow = 4;
constexpr const char* kLightningFile = "data/stage/sd04a.tgbin";
constexpr int32_t kVeluRow = 5;
constexpr const char* kMudFile = "data/stage/_SPEC/sd05a.tgbin";
constexpr int32_t kTebuRow = 7;
constexpr const char* kZovidadFile = "data/stage/sa05a.tgbin";
constexpr int32_t kMorvantoArenaRow = 14;
constexpr const char* kKolvarsFile = "data/stage/_SPEC/sa07a.tgbin";
constexpr int32_t kTembyRow = 13;

// Seven danger spots from (-600, y) every 200 along x and the switch at
// (0, -600).
void DangerSpotLocators(StageContainerDesc& d, float y) {
  d.locators.push_back({"gim_switch", {0.0f, -600.0f, 0.0f}});
  for (int i = 0; i < 7; ++i)
    d.locators.push_back({"gim_danger0" + std::to_string(i), {-600.0f + 200.0f * static_cast<float>(i), y, 0.0f}});
}

// A prop whose node drops from `height` above its root to the root.
StageAnimationDesc Drop(const std::string& name, uint32_t endFrame, const std::string& model, uint32_t colour,
                        float height) {
  StageAnimationDesc a = Prop(name, endFrame, false, model, colour);
  a.nodeName = name + "_node";
  a.nodeFrom[2] = height;
  return a;
}

}  // namespace

std::vector<uint8_t> BuildGimmickDamagePayload(const std::vector<GimmickDamageRowDesc>& rows, bool stringsFirst) {
  // The strings' block, each string 8-aligned; its place is decided below.
  std::vector<uint8_t> strings;
  std::vector<std::pair<int64_t, int64_t>> places(rows.size(), {-1, -1});  // key, name within `strings`
  auto add = [&strings](const std::string& text) {
    const int64_t at = static_cast<int64_t>(strings.size());
    strings.insert(strings.end(), text.begin(), text.end());
    strings.push_back(0);
    while (strings.size() % 8 != 0) strings.push_back(0);
    return at;
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].noKey) places[r].first = add(rows[r].key);
    if (!rows[r].noName) places[r].second = add(rows[r].damageName);
  }
  const size_t rowBytes = kGimmickDamageRowSize * rows.size();
  const size_t firstRow = kGimmickDamageHeaderSize + (stringsFirst ? strings.size() : 0);
  const size_t stringBase = stringsFirst ? kGimmickDamageHeaderSize : kGimmickDamageHeaderSize + rowBytes;
  std::vector<uint8_t> b(kGimmickDamageHeaderSize + rowBytes + strings.size(), 0);
  std::copy(strings.begin(), strings.end(), b.begin() + static_cast<std::ptrdiff_t>(stringBase));
  PutLe32(b, 4, static_cast<uint32_t>(rows.size()));
  PutLe64(b, 8, static_cast<int64_t>(firstRow) - 8);
  for (size_t r = 0; r < rows.size(); ++r) {
    const GimmickDamageRowDesc& d = rows[r];
    const size_t at = firstRow + kGimmickDamageRowSize * r;
    if (places[r].first >= 0)
      PutLe64(b, at, static_cast<int64_t>(stringBase) + places[r].first - static_cast<int64_t>(at));
    if (places[r].second >= 0)
      PutLe64(b, at + 8, static_cast<int64_t>(stringBase) + places[r].second - static_cast<int64_t>(at + 8));
    PutLeF32(b, at + 16, d.damage);
    PutLeF32(b, at + 20, d.rate1);
    PutLeF32(b, at + 24, d.rate2);
    PutLe32(b, at + 28, static_cast<uint32_t>(d.hitValue));
    PutLe32(b, at + 32, static_cast<uint32_t>(d.healthId));
    for (int i = 0; i < 5; ++i) PutLe32(b, at + 36 + 4 * i, static_cast<uint32_t>(d.healthArgs[i]));
    PutLe32(b, at + 56, static_cast<uint32_t>(d.reactValue));
    for (int i = 0; i < 10; ++i) PutLe32(b, at + 60 + 4 * i, static_cast<uint32_t>(d.attributeBits[i]));
  }
  return b;
}

std::vector<uint8_t> BuildGimmickDamageFile(const std::vector<GimmickDamageRowDesc>& rows) {
  TgbinWriter w;
  w.AddBinaryChunk("gimmickDmgParam", BuildGimmickDamagePayload(rows));
  return w.Write();
}

StageContainerDesc TelvaDunSpecDesc() {
  StageContainerDesc d;
  for (int i = 0; i < 5; ++i)
    d.locators.push_back({"gim_danger0" + std::to_string(i), {-400.0f + 200.0f * static_cast<float>(i), 300.0f, 0.0f}});
  d.locators.push_back({"gim_switch", {0.0f, -400.0f, 0.0f}});
  StageAnimationDesc reel = Prop("sd05b_gim_flying_reel00", 3000, false, "sd05b_gim_reel_model", 0x806040FFu);
  reel.nodeName = "w5jex01t0 hook trall";
  reel.nodeFrom[2] = 800.0f;
  d.animations.push_back(reel);
  d.animations.push_back(Prop("sd05b_gim_cut_in00", 3000, false, "sd05b_gim_cut_in_model", 0x4060C0FFu));
  for (const char* name :
       {"sd05b_gim_kax_nut00", "sd05b_gim_kax_ride00", "sd05b_gim_wov_nut00", "sd05b_gim_wov_ride00"})
    d.animations.push_back(Prop(name, 600, false, std::string(name) + "_model", 0x60A060FFu));
  d.animations.push_back(DangerMark("sd05b_gimmick_danger00", 150.0f));
  d.animations.push_back(SwitchArea("sd05b_gimmick_area00"));
  return d;
}

StageContainerDesc ChandelierSpecDesc() {
  StageContainerDesc d;
  d.locators = {{"gim_switch", {0.0f, 0.0f, 0.0f}}, {"gim_danger00", {0.0f, 300.0f, 0.0f}}};
  const char* names[4] = {"sd01agimnut00", "sd01agim00s", "sd01agim00l", "sd01agim00e"};
  const uint32_t ends[4] = {3000, 1500, 3000, 3000};
  const bool loops[4] = {true, false, true, false};
  for (int i = 0; i < 4; ++i) {
    StageAnimationDesc a = Prop(names[i], ends[i], loops[i], "sd01a_chandelier01_001", 0xE0C040FFu);
    a.nodeName = "sd01a_chandelier01_chain";
    const float top[3] = {0.0f, 300.0f, 600.0f};
    std::memcpy(a.nodeFrom, top, sizeof top);
    std::memcpy(a.nodeTo, top, sizeof top);
    if (i == 3) a.nodeTo[2] = 0.0f;
    d.animations.push_back(a);
  }
  d.animations.push_back(DangerMark("sd01a_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd01a_gimmick_area00"));
  return d;
}

StageContainerDesc HealWallSpecDesc() {
  StageContainerDesc d;
  for (int i = 0; i < 7; ++i)
    d.locators.push_back({"gim_danger0" + std::to_string(i), {-600.0f + 200.0f * static_cast<float>(i), 300.0f, 0.0f}});
  d.locators.push_back({"gim_switch", {0.0f, -400.0f, 0.0f}});
  d.locators.push_back({"gim_fam1_pos", {-700.0f, 600.0f, 0.0f}});
  d.locators.push_back({"gim_fam2_pos", {700.0f, 600.0f, 0.0f}});
  d.animations.push_back(Prop("sd07a_gim_cut_in00", 3000, false, "sd07a_gim_cut_in_model", 0x40C060FFu));
  d.animations.push_back(Prop("sd07a_gim_heal_wall00", 3000, true, "sd07a_gim_heal_wall_model", 0x60F080FFu));
  for (const char* name : {"sd07a_gim_shine_wall00", "sd07a_gim_shine_wall01"})
    d.animations.push_back(Prop(name, 3000, true, std::string(name) + "_model", 0xF0F0A0FFu));
  for (const char* who : {"fam1", "fam2"})
    for (const char* pose : {"nut", "dwn", "kno"})
      d.animations.push_back(Prop(std::string("sd05b_gim_") + who + "_" + pose + "00", 600, false,
                                  std::string("sd07a_gim_") + who + "_model", 0xA08060FFu));
  StageAnimationDesc heal = FloorDecal("sd07a_gim_heal_area00", 80.0f, 0x40F060FFu);
  heal.markSign = '+';
  heal.markAccent = 0xF0FFF0FFu;
  d.animations.push_back(heal);
  d.animations.push_back(SwitchArea("sd07a_gimmick_area00"));
  return d;
}

StageContainerDesc FrogRainSpecDesc() {
  StageContainerDesc d;
  d.locators.push_back({"gim_switwch", {0.0f, -600.0f, 0.0f}});
  for (const char* name : {"sd06bwtr01_act00", "sd06bwtr01_act01", "sd06bwtr01_act02"})
    d.animations.push_back(
        Prop(name, 3000, std::string(name) != "sd06bwtr01_act01", "sd06b_water_tank_model", 0x4080F0FFu));
  d.animations.push_back(Prop("sd06bwtr01_act01_cam", 3000, false, "sd06b_camera_model", 0x000000FFu));
  // 100 ticks of 1/30 s.
  d.animations.push_back(Prop("sd06b_gimmick_frg_fall00", 10000, false, "sd06b_frog_model", 0x50C030FFu));
  d.animations.push_back(DangerMark("sd06b_gimmick_frg_danger00", 150.0f));
  d.animations.push_back(SwitchArea("sd06b_gimmick_area00"));
  StageSpotClumpDesc spots;
  spots.name = kFrogSpotClump;
  for (int i = 0; i < kFrogSpotCount; ++i)
    spots.spots.push_back({"gim_frog0" + std::to_string(i), {FrogSpotX(i), kFrogSpotY, 0.0f}});
  d.spotClumps.push_back(spots);
  return d;
}

StageContainerDesc FallObjectSpecDesc() {
  StageContainerDesc d;
  d.locators.push_back({"gim_switch", {0.0f, -600.0f, 0.0f}});
  for (int i = 0; i < 7; ++i)
    d.locators.push_back({"gim_danger0" + std::to_string(i), {-600.0f + 200.0f * static_cast<float>(i), 200.0f, 0.0f}});
  d.animations.push_back(Prop("sd06a_gim_cut_in00", 3000, false, "sd06a_gim_cut_in_model", 0x000000FFu));
  // 45 ticks of 1/30 s: the object lands at tick 30.
  for (const char* name : {"sd06a_gim_fallobj01", "sd06a_gim_fallobj02", "sd06a_gim_fallobj03"})
    d.animations.push_back(Prop(name, 4500, false, std::string(name) + "_model", 0x806050FFu));
  d.animations.push_back(DangerMark("sd06a_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd06a_gimmick_area00"));
  return d;
}

StageContainerDesc PivlarGionSpecDesc() {
  StageContainerDesc d;
  DangerSpotLocators(d, 200.0f);
  d.animations.push_back(Prop("gim_sa04b_cut_in00", 3000, false, "gim_sa04b_cut_in_model", 0x000000FFu));
  const uint32_t colours[3] = {0xF04040FFu, 0x40A0F0FFu, 0xF0C020FFu};
  int32_t k = 0;
  for (const char* letter : {"dojuu01", "dohyuuu01", "dogu01"}) {
    const std::string base = std::string("gim_sa04b_") + letter;
    const std::string model = base + "_model";
    d.animations.push_back(Drop(base + "_st00", kPivlarLetterFallTicks * 100, model, colours[k], 600.0f));
    d.animations.push_back(Prop(base + "_lp00", 3000, true, model, colours[k]));
    StageAnimationDesc hit = Prop(base + "_hit00", kPivlarLetterHitTicks * 100, false, model, colours[k]);
    hit.nodeName = base + "_hit_node";
    hit.nodeTo[2] = 300.0f;
    d.animations.push_back(hit);
    ++k;
  }
  d.animations.push_back(Prop(kPivlarStageAnm, 6000, true, "gim_sa04b_m4yox00_model", 0x8040C0FFu));
  d.animations.push_back(DangerMark("sa04b_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sa04b_gimmick_area00"));
  return d;
}

StageContainerDesc QzSpecDesc() {
  StageContainerDesc d;
  DangerSpotLocators(d, 200.0f);
  d.animations.push_back(Prop("gim_sd06c_cut_in00", 3000, false, "gim_sd06c_cut_in_model", 0x000000FFu));
  const std::string model = "gim_sd06c_wiv01_model";
  d.animations.push_back(Drop("gim_sd06c_wiv01_fall", kQzFallTicks * 100, model, 0x60D040FFu, 400.0f));
  d.animations.push_back(Prop("gim_sd06c_wiv01_st", 3000, false, model, 0x60D040FFu));
  d.animations.push_back(Prop("gim_sd06c_wiv01_atk", kQzAttackTicks * 100, false, model, 0xD06040FFu));
  d.animations.push_back(Prop("gim_sd06c_wiv01_lp", 3000, false, model, 0xD06040FFu));
  d.animations.push_back(Prop("gim_sd06c_wiv01_ed", 3000, false, model, 0x60D040FFu));
  d.animations.push_back(DangerMark("sd06c_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd06c_gimmick_area00"));
  return d;
}

StageContainerDesc ZembuCarSpecDesc() {
  StageContainerDesc d;
  d.locators.push_back({"gim_switch", {kZembuSwitch[0], kZembuSwitch[1], 0.0f}});
  for (int i = 0; i < 11; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "gim_cpu_%02d", i);
    d.locators.push_back({name, {0.0f, 1000.0f - 200.0f * static_cast<float>(i), 0.0f}});
  }
  StageAnimationDesc car = Prop("sd03agimcar01_run01", kZembuCarTicks * 100, false, "sd03agimcar01_body", 0xD03030FFu);
  car.nodeName = "sd03acar01";
  car.modelHalf = 100.0f;
  std::memcpy(car.nodeFrom, kZembuCarFrom, sizeof kZembuCarFrom);
  std::memcpy(car.nodeTo, kZembuCarTo, sizeof kZembuCarTo);
  d.animations.push_back(car);
  d.animations.push_back(Prop("sd03agimcar01_fencebreak00", 3000, false, "sd03a_fence_break_model", 0xA08040FFu));
  d.animations.push_back(Prop("sd03a_gim_vurl_nut00", 3000, true, "sd03a_gim_vurl_model", 0x8060C0FFu));
  d.animations.push_back(Prop("sd03a_gim_cut_in00", 3000, false, "sd03a_gim_cut_in_model", 0x4060C0FFu));
  d.animations.push_back(DangerMark("sd03agimcar01_run01_route00", 150.0f));
  d.animations.push_back(SwitchArea("sd03a_gimmick_area00"));
  // The stage's traffic, looping over 45 seconds.
  d.animations.push_back(Prop("sd03aeff00", 135000, true, "", 0));
  // The intact fence across the car's way out.
  StageSpotClumpDesc fence;
  fence.name = "sd03a_trans";
  fence.spots.push_back({"sd03aaccessories04", {0.0f, -900.0f, 0.0f}});
  fence.half = 200.0f;
  fence.colour = 0xB09060FFu;
  fence.upright = true;
  d.spotClumps.push_back(fence);
  return d;
}

StageContainerDesc HorseSpecDesc() {
  StageContainerDesc d;
  d.locators.push_back({"gim_switch", {kHorseSwitch[0], kHorseSwitch[1], 0.0f}});
  const float paths[3][2][3] = {{{-537.0f, 140.0f, 0.0f}, {448.0f, -532.0f, 0.0f}},
                                {{1400.0f, 1200.0f, 0.0f}, {-1400.0f, 1200.0f, 0.0f}},
                                {{-1283.0f, 649.0f, 0.0f}, {1029.0f, -928.0f, 0.0f}}};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "sd02aroute0" + std::to_string(i);
    StageAnimationDesc route =
        Prop(name, static_cast<uint32_t>(kHorseRouteTicks[i]) * 100, false, name + "_ecmn_dmy001", 0x00000000u);
    route.nodeName = "ecmn_dmy001";
    std::memcpy(route.nodeFrom, paths[i][0], sizeof paths[i][0]);
    std::memcpy(route.nodeTo, paths[i][1], sizeof paths[i][1]);
    d.animations.push_back(route);
  }
  for (const char* name : {"sd02agimzaw01_nut00", "sd02agimzaw01_run00", "sd02agimzaw01_run01"})
    d.animations.push_back(
        Prop(name, 3000, std::string(name) == "sd02agimzaw01_nut00", "sd02agimzaw01_model", 0x806030FFu));
  d.animations.push_back(Prop("sd02agimstone00_nut00", 3000, true, "sd02agimstone00_model", 0x909090FFu));
  d.animations.push_back(Prop("sd02agimstone00", 1500, false, "sd02agimstone00_model", 0x606060FFu));
  d.animations.push_back(DangerMark("sd02aroutedamagesymbol00", 150.0f));
  d.animations.push_back(SwitchArea("sd02a_gimmick_area00"));
  return d;
}

StageContainerDesc OrmaVeltSpecDesc() {
  StageContainerDesc d;
  d.locators.push_back({"gim_switch", {0.0f, -400.0f, 0.0f}});
  StageAnimationDesc knife = Prop("gim_sa03e_throwknife_atk00", 3000, false, "sa03e_gim_knife_model", 0xC0C0D0FFu);
  knife.nodeName = "ecmn_dmy004_collision";
  std::memcpy(knife.nodeFrom, kOrmaVeltKnifeFrom, sizeof kOrmaVeltKnifeFrom);
  std::memcpy(knife.nodeTo, kOrmaVeltKnifeTo, sizeof kOrmaVeltKnifeTo);
  d.animations.push_back(knife);
  d.animations.push_back(Prop("gim_sa03e_cut_in00", 3000, false, "sa03e_gim_cut_in_model", 0x804060FFu));
  d.animations.push_back(DangerMark("sa03e_gimmick_danger00", 150.0f));
  d.animations.push_back(SwitchArea("sa03e_gimmick_area00"));
  return d;
}

StageContainerDesc TirvaskSpecDesc() {
  StageContainerDesc d;
  d.locators = {{"gim_switch", {0.0f, -400.0f, 0.0f}},
                {"gim_danger00", {0.0f, 0.0f, 0.0f}},
                {"gim_kaw_pos", {-900.0f, 500.0f, 0.0f}},
                {"gim_xuj_pos", {-700.0f, 600.0f, 0.0f}}};
  for (int i = 0; i <= 20; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "gim_cpu_%02d", i);
    d.locators.push_back({name, {1000.0f - 100.0f * static_cast<float>(i), 0.0f, 0.0f}});
  }
  StageAnimationDesc route =
      Prop("sd08a_gim_kaw_route00", kTirvaskRouteTime, false, "sd08a_gim_kaw_route00_ecmn_dmy001", 0x00000000u);
  route.nodeName = "ecmn_dmy001";
  std::memcpy(route.nodeFrom, kTirvaskRouteFrom, sizeof kTirvaskRouteFrom);
  std::memcpy(route.nodeTo, kTirvaskRouteTo, sizeof kTirvaskRouteTo);
  d.animations.push_back(route);
  d.animations.push_back(Prop("sd08a_gim_kaw_mov00", 3000, true, "sd08a_gim_kaw_model", 0xA07040FFu));
  d.animations.push_back(Prop("sd08a_gim_kaw_mov00_nut00", 3000, false, "sd08a_gim_kaw_model", 0xA07040FFu));
  d.animations.push_back(Prop("sd08a_gim_kaw_nut00", 3000, true, "sd08a_gim_kaw_model", 0xA07040FFu));
  d.animations.push_back(Prop("sd08a_gim_cut_in00", 3000, false, "sd08a_gim_cut_in_model", 0x6040A0FFu));
  for (const char* name : {"sd08a_gim_xuj_nut00", "sd08a_gim_xuj_nut01"})
    d.animations.push_back(Prop(name, 3000, true, "sd08a_gim_xuj_model", 0x60A0C0FFu));
  d.animations.push_back(Prop("sd08a_gim_xuj_nut01_nut00", 4500, false, "sd08a_gim_xuj_model", 0x60A0C0FFu));
  d.animations.push_back(DangerMark("sd08a_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd08a_gimmick_area00"));
  return d;
}

StageContainerDesc LightningSpecDesc() {
  StageContainerDesc d;
  DangerSpotLocators(d, 200.0f);
  d.animations.push_back(
      Prop("sd04a_gim_cut_in00", kLightningCutInTicks * 100, false, "sd04a_gim_cut_in_model", 0x000000FFu));
  // A tall pale bolt standing on its spot.
  StageAnimationDesc bolt =
      Prop("sd04a_gim_atk_lightning00", kLightningBoltTicks * 100, false, "sd04a_gim_atk_lightning_model", 0xF0F0A0FFu);
  bolt.modelHalf = 60.0f;
  d.animations.push_back(bolt);
  d.animations.push_back(DangerMark("sd04a_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd04a_gimmick_area00"));
  return d;
}

StageContainerDesc MudSpecDesc() {
  StageContainerDesc d;
  DangerSpotLocators(d, 200.0f);
  d.animations.push_back(Prop("sd05a_gim_cut_in00", 3000, false, "sd05a_gim_cut_in_model", 0x000000FFu));
  // The pit opens as a small dark patch and lies as a wider one.
  d.animations.push_back(FloorDecal("sd05a_gim_mud00_st", 40.0f, 0x402C18FFu));
  d.animations.back().endFrame = kMudOpenTicks * 100;
  d.animations.back().loops = false;
  d.animations.back().markSign = '~';
  d.animations.back().markAccent = 0x705030FFu;
  d.animations.push_back(FloorDecal("sd05a_gim_mud00_lp", 60.0f, 0x402C18FFu));
  d.animations.back().markSign = '~';
  d.animations.back().markAccent = 0x7A5834FFu;
  // The crowd stands along the far edge of the floor.
  StageAnimationDesc crowd = Prop("sd05a_gim_mob_mud00", 3000, true, "sd05a_gim_mob_mud_model", 0x8070A0FFu);
  crowd.nodeName = "sd05a_gim_mob_mud00_node";
  crowd.nodeFrom[1] = crowd.nodeTo[1] = 900.0f;
  crowd.modelHalf = 150.0f;
  d.animations.push_back(crowd);
  d.animations.push_back(DangerMark("sd05a_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd05a_gimmick_area00"));
  return d;
}

StageContainerDesc ZovidadSpecDesc() {
  StageContainerDesc d;
  d.locators = {{"gim_switch", {kZovidadSwitch[0], kZovidadSwitch[1], 0.0f}}};
  StageAnimationDesc idle = Prop("gim_m5wak01_nut00", 3000, true, "gim_m5wak01_model", 0x806040FFu);
  idle.nodeName = "gim_m5wak01_node";
  idle.nodeFrom[1] = idle.nodeTo[1] = 900.0f;
  idle.modelHalf = 120.0f;
  d.animations.push_back(idle);
  StageAnimationDesc cutIn =
      Prop("gim_sa05a_cut_in00", kZovidadCutInTime, false, "gim_sa05a_cut_in_model", 0x406080FFu);
  cutIn.nodeName = "gim_sa05a_cut_in_node";
  cutIn.nodeFrom[1] = cutIn.nodeTo[1] = 900.0f;
  cutIn.modelHalf = 120.0f;
  cutIn.withCamera = true;
  const float eyeFrom[3] = {0.0f, -600.0f, 300.0f}, eyeTo[3] = {0.0f, 200.0f, 250.0f};
  std::memcpy(cutIn.cameraFrom, eyeFrom, sizeof eyeFrom);
  std::memcpy(cutIn.cameraTo, eyeTo, sizeof eyeTo);
  cutIn.cameraAngles[0] = 80.0f;
  d.animations.push_back(cutIn);
  // The overlay is an upright plate (x across, z up) set 400 ahead along y
  // and centred on its height, which the gimmick turns to face the camera.
  for (const auto& [name, end, loops] : {std::tuple<const char*, uint32_t, bool>{"gim_sa05a_ui_sleep_lp", 3000, true},
                                         {"gim_sa05a_ui_sleep_ed", kZovidadSleepEndTime, false}}) {
    StageAnimationDesc sleep = Prop(name, end, loops, std::string(name) + "_model", 0x10103080u);
    sleep.nodeName = std::string(name) + "_node";
    sleep.modelHalf = 1500.0f;
    sleep.nodeFrom[1] = sleep.nodeTo[1] = 400.0f;
    sleep.nodeFrom[2] = sleep.nodeTo[2] = -1500.0f;
    d.animations.push_back(sleep);
  }
  d.animations.push_back(SwitchArea("sa05a_gimmick_area00"));
  return d;
}

StageContainerDesc BrundeKolvarsSpecDesc() {
  StageContainerDesc d;
  d.locators.push_back({"gim_switch", {kKolvarsSwitch[0], kKolvarsSwitch[1], 0.0f}});
  for (int i = 0; i < 6; ++i)
    d.locators.push_back({"gim_danger0" + std::to_string(i), {kKolvarsSpots[i][0], kKolvarsSpots[i][1], 0.0f}});
  const std::string model = "gim_sa07a_xow01_model";
  const uint32_t colour = 0x70A040FFu;
  // The resting loops carry the body behind the stage; the leaps and turns
  // at the root, which the gimmick moves.
  for (const auto& [name, end] : {std::pair<const char*, uint32_t>{"gim_sa07a_xow02_gim_nutlp00", 3000},
                                  {"gim_sa07a_xow01_gim_nutlp00", kKolvarsRestTime}}) {
    StageAnimationDesc rest = Prop(name, end, true, model, colour);
    rest.nodeName = kKolvarsBodyNode;
    std::memcpy(rest.nodeFrom, kKolvarsRest, sizeof kKolvarsRest);
    std::memcpy(rest.nodeTo, kKolvarsRest, sizeof kKolvarsRest);
    rest.modelHalf = 120.0f;
    d.animations.push_back(rest);
  }
  for (const auto& [name, end] : {std::pair<const char*, uint32_t>{"gim_s07a_xow01_atk_jump_in", 2400},
                                  {"gim_s07a_xow01_nut_act", 3600},
                                  {"gim_s07a_xow01_turn_l", 2000},
                                  {"gim_s07a_xow01_atk_jump_out", 2400},
                                  {"gim_s07a_xow01_turn_jump", 1200}}) {
    StageAnimationDesc move = Prop(name, end, false, model, colour);
    move.nodeName = kKolvarsBodyNode;
    move.modelHalf = 120.0f;
    d.animations.push_back(move);
  }
  StageAnimationDesc prop = Prop("gim_sa07a_7yuq01_nut00", 3000, true, "gim_sa07a_7yuq01_model", 0x806040FFu);
  prop.nodeName = "gim_sa07a_7yuq01_node";
  std::memcpy(prop.nodeFrom, kKolvarsRest, sizeof kKolvarsRest);
  std::memcpy(prop.nodeTo, kKolvarsRest, sizeof kKolvarsRest);
  prop.modelHalf = 150.0f;
  d.animations.push_back(prop);
  StageAnimationDesc cutIn =
      Prop("gim_sa07a_xow01_cut_in00", kKolvarsCutInTime, false, "gim_sa07a_xow01_cut_in_model", 0x60A040FFu);
  cutIn.nodeName = "gim_sa07a_xow01_cut_in_node";
  std::memcpy(cutIn.nodeFrom, kKolvarsRest, sizeof kKolvarsRest);
  std::memcpy(cutIn.nodeTo, kKolvarsRest, sizeof kKolvarsRest);
  cutIn.modelHalf = 150.0f;
  cutIn.withCamera = true;
  const float eyeFrom[3] = {0.0f, 300.0f, 300.0f}, eyeTo[3] = {0.0f, 700.0f, 250.0f};
  std::memcpy(cutIn.cameraFrom, eyeFrom, sizeof eyeFrom);
  std::memcpy(cutIn.cameraTo, eyeTo, sizeof eyeTo);
  cutIn.cameraAngles[0] = 80.0f;
  d.animations.push_back(cutIn);
  d.animations.push_back(DangerMark("sa07a_gimmick_danger00", 150.0f));
  d.animations.push_back(SwitchArea("sa07a_gimmick_area00"));
  return d;
}

StageContainerDesc TuvaleskSpecDesc() {
  StageContainerDesc d;
  for (int i = 0; i < 7; ++i)
    d.locators.push_back({"gim_danger0" + std::to_string(i), {-600.0f + 200.0f * static_cast<float>(i), 300.0f, 0.0f}});
  d.locators.push_back({"gim_switch", {0.0f, -400.0f, 0.0f}});
  struct Pose {
    const char* name;
    uint32_t end;
    bool loops;
  } poses[] = {{"sd03b_gim_vabo_nut00", 3000, false},    {"sd03b_gim_vabo_nut01", 3000, true},
               {"sd03b_gim_vabo_nut_atk", 1500, false},  {"sd03b_gim_vabo_dow00", 3000, true},
               {"sd03b_gim_vabo_lan00", 1500, false},    {"sd03b_gim_vabo_lanlp00", 3000, true},
               {"sd03b_gim_vabo_escape00", 3000, false}, {"sd03b_gim_vabo_dmg00", 6000, false},
               {"sd03b_gim_vabo_return00", 3000, false}, {kTuvaleskCutIn, 6000, false}};
  for (const Pose& p : poses) {
    StageAnimationDesc a = Prop(p.name, p.end, p.loops, "sd03b_gim_vabo_model", 0x904020FFu);
    a.nodeName = kTuvaleskSpine;
    a.nodeFrom[2] = a.nodeTo[2] = 100.0f;
    a.flat = false;
    if (std::strcmp(p.name, kTuvaleskCutIn) == 0) {
      // The cut-in's camera: level with his chest, it closes in on him from
      // his side (the -x side his model faces) over the whole cut-in.
      a.withCamera = true;
      const float from[3] = {-900.0f, 0.0f, 150.0f}, to[3] = {-500.0f, 0.0f, 150.0f};
      const float angles[3] = {90.0f, -90.0f, 0.0f};  // looking along +x, up +z
      std::memcpy(a.cameraFrom, from, sizeof from);
      std::memcpy(a.cameraTo, to, sizeof to);
      std::memcpy(a.cameraAngles, angles, sizeof angles);
    }
    d.animations.push_back(a);
  }
  d.animations.push_back(DangerMark("sd03b_gimmick_danger00", 150.0f));
  d.animations.push_back(SwitchArea("sd03b_gimmick_area00"));
  return d;
}

StageContainerDesc GelvaStrinokSpecDesc() {
  StageContainerDesc d;
  d.locators = {{"gim_switch", {0.0f, -400.0f, 0.0f}}, {"gim_danger00", {0.0f, 0.0f, 0.0f}}};
  for (int i = 0; i < 29; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "gim_cpu_%02d", i);
    const float t = static_cast<float>(i) / 28.0f;
    d.locators.push_back({name,
                          {kGelvaRouteFrom[0] + (kGelvaRouteTo[0] - kGelvaRouteFrom[0]) * t,
                           kGelvaRouteFrom[1] + (kGelvaRouteTo[1] - kGelvaRouteFrom[1]) * t, 0.0f}});
  }
  StageAnimationDesc route = Prop("sd04b_gim_route00", static_cast<uint32_t>(kGelvaRouteTicks) * 100, false,
                                  "sd04b_gim_route00_ecmn_dmy001", 0x00000000u);
  route.nodeName = "ecmn_dmy001";
  std::memcpy(route.nodeFrom, kGelvaRouteFrom, sizeof kGelvaRouteFrom);
  std::memcpy(route.nodeTo, kGelvaRouteTo, sizeof kGelvaRouteTo);
  d.animations.push_back(route);
  d.animations.push_back(Prop("sd04b_gim_pic_nut00", 3000, false, "sd04b_gim_pic_model", 0xC09050FFu));
  d.animations.push_back(Prop("sd04b_gim_pic_atk00", 3000, true, "sd04b_gim_pic_model", 0xC09050FFu));
  d.animations.push_back(Prop("sd04b_gim_pic_return00", 3000, false, "sd04b_gim_pic_model", 0xC09050FFu));
  d.animations.push_back(Prop("sd04b_gim_cut_in00", 6000, false, "sd04b_gim_cut_in_model", 0x905030FFu));
  d.animations.push_back(DangerMark("sd04b_gimmick_danger00", 100.0f));
  d.animations.push_back(SwitchArea("sd04b_gimmick_area00"));
  StageSpotClumpDesc hanging;
  hanging.name = "sd04b_trans";
  hanging.spots.push_back({"t_sd04b_pict00", {0.0f, 900.0f, 0.0f}});
  hanging.half = 150.0f;
  hanging.colour = 0xC09050FFu;
  hanging.upright = true;
  d.spotClumps.push_back(hanging);
  return d;
}

const GimmickBannerRect kGimmickBannerRects[4] = {
    {340, 172, 940, 232}, {340, 504, 940, 552}, {340, 556, 940, 604}, {440, 606, 840, 650}};

GameDataFile BuildGimmickBannerFile(int32_t row) {
  const kxUiStageGimmickDisplay::Row& r = kxUiStageGimmickDisplay::GetRowRecord(row);
  const std::string path = std::string(kxUiStageGimmickDisplay::kFolder) + r.layout + ".tgbin";
  UiFileBuilder b(path);
  for (int32_t k = 0; k < r.partCount; ++k) {
    const char* suffix = r.suffixes[k];
    const int place = suffix != nullptr && std::strlen(suffix) >= 5 ? suffix[4] - '1' : -1;
    if (place < 0 || place > 3) continue;
    const GimmickBannerRect& rect = kGimmickBannerRects[place];
    const float cx = (rect.x0 + rect.x1) / 2, cy = (rect.y0 + rect.y1) / 2;
    const UiFileBuilder::Box box{{rect.x0 - cx, rect.y0 - cy, 0.0f}, {rect.x1 - cx, rect.y1 - cy, 0.0f}, 0xFFFFFFFFu};
    const std::string name = std::string(r.layout) + r.suffixes[k];
    const uint32_t clump = b.AddClump(name, {{"root"}, {"shape", 0, {cx, cy, 0}}}, &box, 1);
    b.AddAnm(name, {clump}, kGimmickBannerEnd, false);
  }
  return {path, b.Write()};
}

std::vector<GameDataFile> BuildStageGimmickFiles() {
  GimmickDamageRowDesc yekcastle, tavelora, qw, morvanto, zembu, vux, pmmk, wetland;
  vux.key = "STAGE_6_VUX";
  vux.damage = 30.0f;
  // The letters deal their own damage over this row's.
  pmmk.key = "STAGE_4_PMMK";
  pmmk.damage = 40.0f;
  GimmickDamageRowDesc zembuBridge;
  zembuBridge.key = "STAGE_3_ZEMBU_BRIDGE";
  zembuBridge.damage = 30.0f;
  GimmickDamageRowDesc qix;
  qix.key = "STAGE_8_QIX";
  qix.damage = 30.0f;
  GimmickDamageRowDesc yekcastle3;
  yekcastle3.key = "STAGE_3_YEKCASTLE";
  yekcastle3.damage = 30.0f;
  GimmickDamageRowDesc zeq;
  zeq.key = "STAGE_4_ZEQ";
  zeq.damage = 30.0f;
  GimmickDamageRowDesc yij;
  yij.key = "STAGE_4_YIJ";
  yij.damage = 30.0f;
  GimmickDamageRowDesc temby;
  temby.key = "STAGE_7_TEMBY";
  temby.damage = 30.0f;
  GimmickDamageRowDesc tebu;
  tebu.key = "STAGE_5_TEBU";
  tebu.damage = 10.0f;
  wetland.key = "STAGE_6_WETLAND";
  wetland.damage = 30.0f;
  morvanto.key = "STAGE_2_MORVANTO";
  zembu.key = "STAGE_3_ZEMBU";
  zembu.damage = 35.0f;
  tavelora.key = "STAGE_5_TAVELORA";
  tavelora.damage = 30.0f;
  qw.key = "STAGE_6_QW";
  qw.damage = 25.0f;
  std::vector<GameDataFile> files = {
      {"data/stage/gimmickDmgParam.bin.tgbin",
       BuildGimmickDamageFile({yekcastle, tavelora, qw, morvanto, zembu, vux, pmmk, wetland, zembuBridge, qix,
                               yekcastle3, zeq, yij, tebu, temby})}};
  for (const std::string& path : ExpandGameDataPath(kChandelierFile))
    files.push_back({path, BuildStageContainer(ChandelierSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kTelvaDunFile))
    files.push_back({path, BuildStageContainer(TelvaDunSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kHealWallFile))
    files.push_back({path, BuildStageContainer(HealWallSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kFrogRainFile))
    files.push_back({path, BuildStageContainer(FrogRainSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kHorseFile))
    files.push_back({path, BuildStageContainer(HorseSpecDesc())});
  for (const char* file : {kZembuSpecFile, kZembuStageFile})
    for (const std::string& path : ExpandGameDataPath(file))
      files.push_back({path, BuildStageContainer(ZembuCarSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kFallObjectFile))
    files.push_back({path, BuildStageContainer(FallObjectSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kPivlarGionFile))
    files.push_back({path, BuildStageContainer(PivlarGionSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kQzFile))
    files.push_back({path, BuildStageContainer(QzSpecDesc())});
  files.push_back({kOrmaVeltFile, BuildStageContainer(OrmaVeltSpecDesc())});
  files.push_back({kTirvaskFile, BuildStageContainer(TirvaskSpecDesc())});
  files.push_back({kTuvaleskFile, BuildStageContainer(TuvaleskSpecDesc())});
  files.push_back({kGelvaStrinokFile, BuildStageContainer(GelvaStrinokSpecDesc())});
  files.push_back({kLightningFile, BuildStageContainer(LightningSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kMudFile))
    files.push_back({path, BuildStageContainer(MudSpecDesc())});
  files.push_back({kZovidadFile, BuildStageContainer(ZovidadSpecDesc())});
  for (const std::string& path : ExpandGameDataPath(kKolvarsFile))
    files.push_back({path, BuildStageContainer(BrundeKolvarsSpecDesc())});
  files.push_back(BuildGimmickBannerFile(kTembyRow));
  files.push_back(BuildGimmickBannerFile(kMorvantoArenaRow));
  for (int32_t row :
       {kYekCastleRow, kMorvantoRow, kTaveloraRow, kZubRow, kQwRow, kZembuRow, kVuxRow, kPmmkRow, kWetlandRow})
    files.push_back(BuildGimmickBannerFile(row));
  for (int32_t row : {kZembuBridgeRow, kQixRow, kYekCastle3Row, kZeqRow, kVeluRow, kTebuRow})
    files.push_back(BuildGimmickBannerFile(row));
  return files;
}

}  // namespace testsupport
