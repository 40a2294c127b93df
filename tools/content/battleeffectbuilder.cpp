#include "battleeffectbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "anmchunkwriter.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

constexpr uint16_t kCoordVersion = 103;
constexpr uint16_t kClumpVersion = 115;
constexpr uint16_t kModelVersion = 118;
constexpr uint16_t kAnmVersion = 103;
constexpr uint16_t kCameraVersion = 114;
// The fallback shader draws the vertex colours (no shader has this id).
constexpr uint32_t kUnloadedShaderId = 0xBAD;
constexpr uint16_t kNoCulling = 0x408;
constexpr uint8_t kTranslucentDrawKind = 3;
// A see-through material: drawn in the blended, depth-sorted part of its
// layer without writing depth, its colour over what lies behind it by its
// alpha.
constexpr uint16_t kSeeThroughFlags = 0x1 | 0x4;
constexpr uint16_t kAlphaOver = 1 | 1 << 4;

void PutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

void PutText(std::vector<uint8_t>& b, size_t at, const std::string& text, size_t field) {
  std::memcpy(b.data() + at, text.data(), std::min(text.size(), field));
}

// A square of 2 x half in the x-z plane, in one colour (0xRRGGBBAA);
// `seeThrough` blends it over the picture by the colour's alpha. With
// `planes` 3 the square is crossed by two more in the y-z and x-y planes,
// so that it shows from every side whichever way its coordinate turns.
std::vector<uint8_t> PlateZod(float half, uint32_t colour, bool seeThrough = false, int planes = 1) {
  ZodModel model;
  model.sphere[3] = half * 1.5f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = half * 1.5f;
  const float corners[4][2] = {{-half, half}, {half, half}, {-half, -half}, {half, -half}};
  for (int plane = 0; plane < planes; ++plane) {
    ZodMesh& mesh = group.meshes.emplace_back();
    mesh.vertexCode = 0x04;
    mesh.uvCode = 0x02;
    for (const auto& c : corners) {
      const float at[3][3] = {{c[0], 0.0f, c[1]}, {0.0f, c[0], c[1]}, {c[0], c[1], 0.0f}};
      for (float v : at[plane]) ZodAppendF32(mesh.stream1, v);
      ZodAppendU32(mesh.stream1, 0);
      for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(colour >> shift));
    }
    mesh.vertexCount = 4;
    mesh.indices = {0, 1, 2, 3};
  }
  ZodMaterial material;
  material.shaderId = kUnloadedShaderId;
  material.cull = kNoCulling;
  if (seeThrough) {
    material.flags = kSeeThroughFlags;
    material.blendCodes = kAlphaOver;
  }
  for (ZodMesh& mesh : group.meshes) mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

// A burst in the x-z plane about its centre: `points` kites, each from
// the centre (in `centre`) over two feet (in `colour`, shared with its
// neighbours) to a tip (in `colour`, its alpha `tipAlpha`), every second tip
// at `shortTip` of the others' reach `half`, the feet at `feet` of it. A
// hit's spark is a star fading out to its tips; a cloud of dust a lumpy
// puff fading out to its edge. One mesh a kite; their count goes to
// `meshes`.
std::vector<uint8_t> BurstZod(float half, uint32_t centre, uint32_t colour, int points, float shortTip, float feet,
                              uint8_t tipAlpha, int* meshes) {
  ZodModel model;
  model.sphere[3] = half * 1.5f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = half * 1.5f;
  constexpr float kTau = 6.2831853f;
  auto vertex = [](ZodMesh& mesh, float r, float angle, uint32_t c) {
    for (float v : {r * std::cos(angle), 0.0f, r * std::sin(angle)}) ZodAppendF32(mesh.stream1, v);
    ZodAppendU32(mesh.stream1, 0);
    for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(c >> shift));
  };
  const uint32_t tip = (colour & 0xFFFFFF00u) | tipAlpha;
  for (int i = 0; i < points; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(points), step = kTau / (2.0f * points);
    const float reach = half * (i % 2 == 0 ? 1.0f : shortTip);
    ZodMesh& mesh = group.meshes.emplace_back();
    mesh.vertexCode = 0x04;
    mesh.uvCode = 0x02;
    vertex(mesh, half * feet, a - step, colour);
    vertex(mesh, 0.0f, 0.0f, centre);
    vertex(mesh, reach, a, tip);
    vertex(mesh, half * feet, a + step, colour);
    mesh.vertexCount = 4;
    mesh.indices = {0, 1, 2, 3};
  }
  ZodMaterial material;
  material.shaderId = kUnloadedShaderId;
  material.cull = kNoCulling;
  material.flags = kSeeThroughFlags;
  material.blendCodes = kAlphaOver;
  for (ZodMesh& mesh : group.meshes) mesh.materials.push_back(material);
  *meshes = points;
  return BuildZodBlock(model, true);
}

// A clump of one plate model on a root coordinate; the clump's chunk index.
uint32_t AddPlateClump(TgbinWriter& w, const std::string& name, float half, uint32_t colour, bool seeThrough = false) {
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", name + "_mat", material.Bytes(99), 99);
  const uint32_t root =
      w.AddChunk("zokxChunkCoord", name + "_root", CoordPayload().Bytes(kCoordVersion), kCoordVersion);
  ModelPayload model;
  model.drawKind = kTranslucentDrawKind;
  model.drawFlags = 0x0004;
  model.boxMin[0] = -half, model.boxMin[1] = -1.0f, model.boxMin[2] = -half;
  model.boxMax[0] = half, model.boxMax[1] = 1.0f, model.boxMax[2] = half;
  model.coord = 0;
  model.zod = PlateZod(half, colour, seeThrough);
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t plate = w.AddChunk("zokxChunkModel", name + "_model", model.Bytes(kModelVersion), kModelVersion);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(plate)}}};
  return w.AddChunk("zokxChunkClump", name, clump.Bytes(kClumpVersion), kClumpVersion);
}

// An animation moving a clump of its own whose coordinates carry the given
// names (the first is its root, the others its children); optionally a
// camera too.
void AddMovingAnimation(TgbinWriter& w, const std::string& name, uint32_t endFrame, bool loops,
                        const std::vector<std::string>& coordNames, bool withCamera) {
  std::vector<uint32_t> coords;
  for (const std::string& coordName : coordNames)
    coords.push_back(w.AddChunk("zokxChunkCoord", coordName, CoordPayload().Bytes(kCoordVersion), kCoordVersion));
  ClumpPayload clump;
  for (size_t i = 0; i < coords.size(); ++i) {
    clump.coords.push_back(w.LocalIndex(coords[i]));
    clump.parents.push_back(i == 0 ? 0xFFFF : 0);
  }
  const uint32_t object = w.AddChunk("zokxChunkClump", name + "_obj", clump.Bytes(kClumpVersion), kClumpVersion);
  AnmPayload anm;
  anm.endFrame = endFrame;
  anm.flags = loops ? 1 : 0;
  std::vector<uint32_t> references;
  for (size_t i = 0; i < coords.size(); ++i) references.push_back(w.AddExtraReference(coordNames[i], coords[i]));
  anm.clumps.push_back({w.LocalIndex(object), references, {}});
  anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {0, 0, 10})}});
  if (withCamera) {
    const uint32_t camera =
        w.AddChunk("zokxChunkCamera", name + "_cam", CameraPayload(kCameraVersion, 0, 30.0f), kCameraVersion);
    anm.objects = {w.LocalIndex(camera)};
    anm.records.push_back({0xFFFF, 0, 2, {AnmFloatCurve(0, 5, {0, -500, 150}), AnmFloatCurve(2, 11, {45.0f})}});
  }
  w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAnmVersion), kAnmVersion);
}

// A spark: a plate in the spark's colour facing the camera's -y side, on
// a clump whose root the animation grows from nothing to full size over
// its first third and holds. With `attachPlate` the animation's entry also
// attaches the plate model, so that a player showing only the objects its
// animation attaches (an adventure animation) shows the plate.
// The look of a spark's model: a plate, or a burst (BurstZod) shaped as a
// star or as a puff of dust.
enum class SparkShape { kPlate, kStar, kPuff };

void AddSparkAnimation(TgbinWriter& w, const std::string& name, float half, uint32_t colour, uint32_t endFrame,
                       bool loops = false, bool attachPlate = false, bool seeThrough = false, int planes = 1,
                       SparkShape shape = SparkShape::kPlate) {
  const std::string clumpName = name + "_obj";
  // A star's long points reach past the plate's corners: its points and
  // the gaps between them cover about as much as the plate did.
  if (shape == SparkShape::kStar) half *= 1.6f;
  // A puff's lumps come in from its rim: at one and a half times the
  // plate's half it covers about as much ground as the plate did.
  if (shape == SparkShape::kPuff) half *= 1.5f;
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", clumpName + "_mat", material.Bytes(99), 99);
  const uint32_t root =
      w.AddChunk("zokxChunkCoord", clumpName + "_root", CoordPayload().Bytes(kCoordVersion), kCoordVersion);
  ModelPayload model;
  model.drawKind = kTranslucentDrawKind;
  model.drawFlags = 0x0004;
  model.boxMin[0] = -half, model.boxMin[1] = -1.0f, model.boxMin[2] = -half;
  model.boxMax[0] = half, model.boxMax[1] = 1.0f, model.boxMax[2] = half;
  model.coord = 0;
  if (shape == SparkShape::kStar) {
    // White at the heart, eight points in the spark's colour.
    model.zod = BurstZod(half, 0xFFFFF8FFu, colour, 8, 0.6f, 0.45f, 0x50, &planes);
  } else if (shape == SparkShape::kPuff) {
    // A round lumpy cloud, as thick as the dust's colour out to its lumps'
    // feet, thinning to half at their tips.
    model.zod = BurstZod(half, colour, colour, 12, 0.8f, 0.7f, static_cast<uint8_t>((colour & 0xFFu) / 2), &planes);
  } else {
    model.zod = PlateZod(half, colour, seeThrough, planes);
  }
  // The group's material, once per plate.
  model.materials = {std::vector<uint32_t>(static_cast<size_t>(planes), w.LocalIndex(mat))};
  const uint32_t plate = w.AddChunk("zokxChunkModel", clumpName + "_model", model.Bytes(kModelVersion), kModelVersion);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(plate)}}};
  const uint32_t object = w.AddChunk("zokxChunkClump", clumpName, clump.Bytes(kClumpVersion), kClumpVersion);
  AnmPayload anm;
  anm.endFrame = endFrame;
  anm.flags = loops ? 1 : 0;
  std::vector<uint32_t> attached;
  // The plate is found in the clump by the name its reference's path holds.
  const std::string modelName = clumpName + "_model";
  if (attachPlate)
    attached.push_back(w.AddExtraReference(modelName, w.AddReference("zokxChunkModel", modelName, modelName)));
  anm.clumps.push_back({w.LocalIndex(object), {w.AddExtraReference(clumpName + "_root", root)}, attached});
  anm.records.push_back(
      {0, 0, 1, {AnmFrameCurve(2, 6, {{0, {0.2f, 0.2f, 0.2f}}, {endFrame / 3, {1, 1, 1}}, {0xFFFFFFFFu, {1, 1, 1}}})}});
  w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAnmVersion), kAnmVersion);
}

}  // namespace

std::vector<uint8_t> BuildEffectParamPayload(const std::vector<EffectParamDesc>& records, int32_t declaredCount) {
  std::vector<uint8_t> out(4 + kEffectParamRecordSize * records.size(), 0);
  PutBe32(out, 0, static_cast<uint32_t>(declaredCount >= 0 ? declaredCount : static_cast<int32_t>(records.size())));
  for (size_t i = 0; i < records.size(); ++i) {
    const size_t at = 4 + kEffectParamRecordSize * i;
    PutBe32(out, at, static_cast<uint32_t>(records[i].id));
    PutBe32(out, at + 4, static_cast<uint32_t>(records[i].kind));
    PutText(out, at + 8, records[i].path, 32);
    PutText(out, at + 40, records[i].name, 32);
  }
  return out;
}

GameDataFile BuildEffectParamFile(const std::vector<EffectParamDesc>& records) {
  TgbinWriter w;
  w.AddBinaryChunk("effectprm", BuildEffectParamPayload(records));
  return {kEffectParamPath, w.Write()};
}

std::vector<uint8_t> BuildCommonEffectContainer() {
  TgbinWriter w;
  // The time-stop plates stand just before the camera, over the fighters
  // drawn before their layer: they tint the picture through their alpha.
  AddPlateClump(w, "ecmn_timestop_plane00", 50.0f, 0x20202080u, true);
  AddPlateClump(w, "ecmn_timestop_plane01", 50.0f, 0xFFB86680u, true);
  AddPlateClump(w, "ecmn_timestop_smoke00", 20.0f, 0xC0C0C040u);
  AddMovingAnimation(w, "ecmn_rush_bg00", 6000, true, {"ecmn_rush_bg00_root"}, false);
  for (const char* name :
       {"ecmn_finish00", "ecmn_result_effect00", "ecmn_rush_txt00", "ecmn_rush_loop00", "ecmn_clash_hit00"})
    AddMovingAnimation(w, name, 3000, false, {std::string(name) + "_root"}, false);
  // The disaster fighter's rain, looping until its motion stops it.
  AddMovingAnimation(w, "ezek_rain00", 6000, true, {"ezek_rain00_root"}, false);
  // The hit sparks (light and heavy) and the guard spark.
  AddSparkAnimation(w, kHitSparkLight, 12.0f, 0xFFE060E0u, 900, false, false, true, 1, SparkShape::kStar);
  AddSparkAnimation(w, kHitSparkHeavy, 20.0f, 0xFF9030E0u, 1200, false, false, true, 1, SparkShape::kStar);
  AddSparkAnimation(w, kGuardSpark, 16.0f, 0x80C0FFE0u, 900, false, false, true, 1, SparkShape::kStar);
  // The revolver fighter's companion: a small warm glow that loops.
  AddSparkAnimation(w, kYovGlow, 6.0f, 0xF0D070E0u, 1500, true);
  AddSparkAnimation(w, kVozIce, 7.0f, 0xC8ECFFE8u, 1500, true);
  // The ice mode's fog (also the smokes of the projectile fighter): three
  // crossed plates that veil what stands behind them through their alpha,
  // seen from every side of the hips they follow.
  AddSparkAnimation(w, kVozFog, 40.0f, 0xE8F4FF50u, 3000, true, false, true, 3);
  // A corpse item lying on the stage: a dark crimson heap, and the pale
  // marker that floats over it.
  AddSparkAnimation(w, kCorpseItem, 18.0f, 0x5A1418F0u, 3000, true);
  AddSparkAnimation(w, kCorpseMarker, 5.0f, 0xE8D8C8C0u, 1500, true);
  AddSparkAnimation(w, kQekGold, 30.0f, 0xFFD04090u, 1500, true);
  AddSparkAnimation(w, kYuxDownwash, 36.0f, 0xA0FFD0C0u, 1500, true);
  AddSparkAnimation(w, kVoqDravomi, 36.0f, 0xB040FFC0u, 1500, true);
  AddSparkAnimation(w, kGroundDust, 18.0f, 0xC8B494A0u, 1200, false, false, true, 1, SparkShape::kPuff);
  return w.Write();
}

std::vector<uint8_t> BuildTimeSkipEffectContainer() {
  TgbinWriter w;
  // A pale blue plate before the camera, seen through, that settles over
  // its first third (played as an adventure animation, which shows only
  // what it attaches), the crack that spreads over it, and the field clump of the stage.
  AddSparkAnimation(w, kTimeSkipPlane, 60.0f, 0x9CC8FF50u, 3000, true, true, true);
  AddSparkAnimation(w, kTimeSkipCrack, 40.0f, 0xE8F0FFA0u, 1500);
  AddPlateClump(w, kTimeSkipField, 400.0f, 0x5078C860u);
  return w.Write();
}

std::vector<EffectParamDesc> CommonEffectParams() {
  return {
      {5, 1, kCommonEffectPath, "ecmn_rush_txt00"},
      // The synthetic fighter's (character 1) rush texts.
      {183, 1, kCommonEffectPath, "ecmn_rush_txt00"},
      {213, 1, kCommonEffectPath, "ecmn_rush_txt00"},
      {22, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      {23, 1, kCommonEffectPath, "ecmn_clash_hit00"},
      // The looks of the damage-effect rows: light and medium hits, heavy
      // hits, the armoured hit and the guard break.
      {0, 1, kCommonEffectPath, kHitSparkLight},
      {1, 1, kCommonEffectPath, kHitSparkLight},
      {2, 1, kCommonEffectPath, kHitSparkHeavy},
      {24, 1, kCommonEffectPath, kGuardSpark},
      {40, 1, kCommonEffectPath, kGuardSpark},
      // The sparks a fighter plays itself on a guarded blow it holds
      // through: the hit, the heavy hit and the guard.
      {37, 1, kCommonEffectPath, kHitSparkLight},
      {38, 1, kCommonEffectPath, kHitSparkHeavy},
      {41, 1, kCommonEffectPath, kGuardSpark},
      // The just guard's flash.
      {36, 1, kCommonEffectPath, kGuardSpark},
      // The weapon fighter's eye beam and its knock-out in UV mode.
      {305, 1, kCommonEffectPath, kHitSparkLight},
      {317, 1, kCommonEffectPath, kHitSparkHeavy},
      // The talking fighter's palm leaf ("PALM_LEAF").
      {59, 1, kCommonEffectPath, kHitSparkLight},
      // The disaster fighter's rain ("ZEK_RAIN").
      {321, 2, kCommonEffectPath, "ezek_rain00"},
      // The mode fighters' auras (the wind fighter's six and its wind, the
      // burn fighter's two modes), the deflection's flash, the burn
      // fighter's hit and the glasses flying off.
      {60, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      {61, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      {64, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      {153, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      {154, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      {63, 1, kCommonEffectPath, kGuardSpark},
      {136, 1, kCommonEffectPath, kHitSparkHeavy},
      {164, 1, kCommonEffectPath, kHitSparkLight},
      {206, 1, kCommonEffectPath, kHitSparkLight},
      // The gunslinger's muzzle flash.
      {285, 1, kCommonEffectPath, kHitSparkLight},
      // The marks of the hits that leave them on the clavicles and knees.
      {30, 1, kCommonEffectPath, kHitSparkLight},
      // The Zovidad fighter's force on its hand (looping until stopped).
      {85, 2, kCommonEffectPath, "ecmn_rush_loop00"},
      // The revolver fighter's six companions (looping), their entrance and
      // exit, and the spark of a kick.
      {93, 2, kCommonEffectPath, kYovGlow},
      {94, 2, kCommonEffectPath, kYovGlow},
      {95, 2, kCommonEffectPath, kYovGlow},
      {96, 2, kCommonEffectPath, kYovGlow},
      {97, 2, kCommonEffectPath, kYovGlow},
      {98, 2, kCommonEffectPath, kYovGlow},
      {157, 1, kCommonEffectPath, kGuardSpark},
      {158, 1, kCommonEffectPath, kHitSparkHeavy},
      {99, 1, kCommonEffectPath, kHitSparkLight},
      // The flying Stand's downwash blowing on the floor, the goggles' glow
      // and the Stand's aura, all looping.
      {131, 2, kCommonEffectPath, kYuxDownwash},
      {155, 2, kCommonEffectPath, kYovGlow},
      {156, 2, kCommonEffectPath, kYovGlow},
      // The invisible-style fighter: the needle, razor and scissors on the
      // opponent, the glows on its bones while the style is on (looping),
      // the camouflage puff and the countdown's blow.
      {301, 1, kCommonEffectPath, kHitSparkLight},
      {302, 1, kCommonEffectPath, kHitSparkLight},
      {303, 1, kCommonEffectPath, kHitSparkLight},
      {310, 2, kCommonEffectPath, kYovGlow},
      {311, 1, kCommonEffectPath, kGuardSpark},
      {316, 1, kCommonEffectPath, kHitSparkHeavy},
      // The style fighter's style on and off, its ice pieces (looping),
      // the capture of a projectile and the fog of its ice mode.
      {51, 1, kCommonEffectPath, kGuardSpark},
      {52, 1, kCommonEffectPath, kGuardSpark},
      {273, 2, kCommonEffectPath, kVozIce},
      {274, 2, kCommonEffectPath, kVozIce},
      {275, 2, kCommonEffectPath, kVozIce},
      {276, 2, kCommonEffectPath, kVozIce},
      {277, 2, kCommonEffectPath, kVozIce},
      {278, 2, kCommonEffectPath, kGuardSpark},
      {283, 2, kCommonEffectPath, kVozFog},
      // The corpse items: lying, their marker, their appearance, pick-up
      // and a full stock.
      {88, 2, kCommonEffectPath, kCorpseItem},
      {91, 2, kCommonEffectPath, kCorpseMarker},
      {89, 1, kCommonEffectPath, kHitSparkHeavy},
      {90, 1, kCommonEffectPath, kGuardSpark},
      {92, 1, kCommonEffectPath, kHitSparkHeavy},
      // The ball-throwing rider's spinning balls, its gold body (looping)
      // and the flash as golden mode ends.
      {69, 1, kCommonEffectPath, kGuardSpark},
      {70, 2, kCommonEffectPath, kQekGold},
      {71, 1, kCommonEffectPath, kHitSparkHeavy},
      // The cloud fighter's "Dravomi" and its Stand's "QifCloud" (looping)
      // in the fighter's three variations.
      {288, 2, kCommonEffectPath, kVoqDravomi},
      {289, 2, kCommonEffectPath, kVoqDravomi},
      {290, 2, kCommonEffectPath, kVoqDravomi},
      // The projectile fighter's two smokes and its trail (looping), the
      // trail's start and end.
      {112, 2, kCommonEffectPath, kVozFog},
      {128, 2, kCommonEffectPath, kYovGlow},
      {129, 1, kCommonEffectPath, kGroundDust},
      {130, 1, kCommonEffectPath, kGroundDust},
      // The fighters' common effects on the floor: the footstep dust, the
      // dust of the ground blows, the fall, the light and the heavy
      // landing.
      {43, 1, kCommonEffectPath, kGroundDust},
      {44, 1, kCommonEffectPath, kGroundDust},
      {45, 1, kCommonEffectPath, kGroundDust},
      {46, 1, kCommonEffectPath, kGroundDust},
      {48, 1, kCommonEffectPath, kGroundDust},
      {49, 1, kCommonEffectPath, kGroundDust},
  };
}

std::vector<uint8_t> BuildSituationFinishParamFile(const std::vector<SituationFinishDesc>& records,
                                                   int32_t declaredCount, size_t truncate) {
  MotionParamBuilder b("Xcmnsfprm_mot");
  for (const SituationFinishDesc& record : records) {
    MotionRowSpec row;
    row.motionName = record.id;
    row.events = record.events;
    row.declaredEventCount = record.declaredEventCount;
    b.AddRow(row);
  }
  if (declaredCount >= 0) b.DeclaredRowCount(declaredCount);
  if (truncate > 0) b.Truncate(truncate);
  return b.Build();
}

std::vector<uint8_t> BuildSituationFinishStageFile(const std::vector<std::string>& animations, uint32_t endFrame,
                                                   bool withCamera) {
  TgbinWriter w;
  for (const std::string& name : animations)
    AddMovingAnimation(w, name, endFrame, false, {name + "_root", "0cmn01t0", "0cmn01t0 trall"}, withCamera);
  return w.Write();
}

}  // namespace testsupport
