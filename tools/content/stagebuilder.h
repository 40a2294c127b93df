// Stage data: the stage information payload (chunk "stageInfo" of
// "data/stage/_SPEC/StageInfo.bin.tgbin") and stage containers with a floor
// clump, its hit triangles, the start, safe and end-of-battle locators and a
// stage animation.
//
// The payload is little-endian; its strings and arrays are reached by signed
// 64-bit offsets counted from each offset field. Records follow the 16-byte
// header, 176 bytes each; placements take 56 bytes; strings and arrays come
// after the records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct StagePlacementDesc {
  std::string file, name, coordFile, coordName;
  int32_t kind = 0;
  float speed = 1.0f;
  int32_t option = 1;  // clumps: 0 builds collision
  int32_t playMode = 0;
  int32_t waitMin = 0, waitMax = 0;
};

struct StageRecordDesc {
  std::string key;
  std::vector<std::string> files;
  std::vector<StagePlacementDesc> placements;
  uint32_t colours[6] = {0, 0, 0, 0, 0, 0};  // 0xRRGGBBAA
  float direction[3] = {0.0f, 0.0f, -1.0f};
  int32_t directionFlag = 1;
  uint32_t colour6 = 0;
  uint32_t values0[4] = {1, 0, 0, 0};
  uint32_t colour7 = 0;
  uint32_t values1[17] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
};

// Byte positions of the payload's parts.
constexpr size_t kStageInfoHeaderSize = 16;
constexpr size_t kStageInfoRecordSize = 176;
constexpr size_t kStageInfoPlacementSize = 56;
inline size_t StageInfoRecordAt(size_t index) { return kStageInfoHeaderSize + kStageInfoRecordSize * index; }

std::vector<uint8_t> BuildStageInfoPayload(const std::vector<StageRecordDesc>& records);
// A container with the payload as its binary chunk "stageInfo".
std::vector<uint8_t> BuildStageInfoFile(const std::vector<StageRecordDesc>& records);

struct StageLocatorDesc {
  std::string name;
  float position[3] = {0.0f, 0.0f, 0.0f};
};

// A stage gimmick's animation: a clump "<name>_obj" with a root coordinate
// and, when `nodeName` is set, one coordinate of that name below it that
// moves in a straight line from `nodeFrom` to `nodeTo` over the animation;
// a square model of 2 x `modelHalf` (flat on the floor, or upright facing
// the X axis) named `modelName` hangs on that coordinate (on the root
// without one). Empty model name: no model.
struct StageAnimationDesc {
  std::string name;
  uint32_t endFrame = 3000;  // 1/3000 s
  bool loops = false;
  std::string nodeName;
  float nodeFrom[3] = {0.0f, 0.0f, 0.0f};
  float nodeTo[3] = {0.0f, 0.0f, 0.0f};
  std::string modelName;
  float modelHalf = 50.0f;
  bool flat = true;
  uint32_t colour = 0xC0C0C0FFu;
  // Above 0: in place of the square, a flat ring of outer radius
  // `modelHalf` and this inner radius (a switch area's outline, which
  // leaves the floor inside it seen).
  float ringInner = 0.0f;
  // A floor mark in place of the square: a ring of wedges in `colour` and
  // `markAccent` about a sign ('!' a warning, '+' a healing spot) in the
  // accent colour; '~' a patch of mud, `colour` in its middle and
  // `markAccent` at its rim.
  char markSign = 0;
  uint32_t markAccent = 0xF0C020FFu;
  // A camera of its own (the gimmick camera of a cut-in): its eye moves in
  // a straight line from `cameraFrom` to `cameraTo` over the animation,
  // turned by `cameraAngles` (degrees about x, y and z) from looking down
  // the -z axis, with a field of view of `cameraFov` degrees.
  bool withCamera = false;
  float cameraFrom[3] = {0.0f, 0.0f, 0.0f};
  float cameraTo[3] = {0.0f, 0.0f, 0.0f};
  float cameraAngles[3] = {0.0f, 0.0f, 0.0f};
  float cameraFov = 45.0f;
};

// A stage clump of marked spots: one flat square model of 2 x `half` per
// spot, named "<clump name>_<spot name>", on a coordinate of its own at the
// spot's position (the frog spots "gim_frog00".. of a stage's hit clump).
struct StageSpotClumpDesc {
  std::string name;
  std::vector<StageLocatorDesc> spots;
  float half = 60.0f;
  uint32_t colour = 0x30303080u;
  // Upright quads facing the X axis (a fence) in place of flat squares.
  bool upright = false;
};

// The materials, backdrops and props of the arena's looks (ArenaThemes).
enum class ArenaFloor : uint8_t {
  kGrass,       // mottled grass with a paved band along the fighters' line
  kMeadow,      // grass strewn with flowers
  kFlagstones,  // square stones laid in rows, every other row half a stone along
  kCobbles,     // small setts in rows
  kSlabs,       // large square slabs with thin joints
  kPlanks,      // boards along the fighters' line, their ends staggered
  kSand,        // sand in ripples
  kRoad,        // packed earth with a darker cart track and two ruts
  kMarsh,       // grass with pools of water
};
enum class ArenaBackdrop : uint8_t {
  kHills,      // a line of low hills
  kMountains,  // tall peaks, snow on the highest
  kWalls,      // a castle wall with merlons and towers
  kSkyline,    // a street of houses with windows
  kSea,        // open water to the horizon
};
enum class ArenaProp : uint8_t { kPillars, kCrates, kBarrels, kLamps, kRocks, kPosts, kReeds };

struct StageContainerDesc {
  // The floor: a square clump of 2 x half wide at height 0, drawn in one
  // colour (0xRRGGBBAA), its hit triangles (and the walls') in a model-hit
  // chunk named after the floor's model ("<name>_model"). An empty name
  // writes no floor.
  std::string floorName;
  float floorHalf = 1000.0f;
  // Height of the walls on the floor's edges in the floor's hit mesh (0:
  // none).
  float wallHeight = 600.0f;
  uint32_t floorColour = 0x808080FFu;
  // With scenery the floor is ground of its material around its colour
  // (the arena's: grass with a paved band of stones along the fighters'
  // line), its props stand beyond the fighters' line (the arena's: pillars
  // on its far corners), and a backdrop ring (model "<floorName>_sky", out
  // beyond the walls) shows a graded sky with clouds over its backdrop (the
  // arena's: a line of hills, the land up to them in their colour).
  bool scenery = false;
  // The glare filter brightens what passes half the full luminance: the
  // scenery's colours stay under it (the clouds a little over, so they
  // shine).
  uint32_t stoneColour = 0x767A6CFFu;  // mossy grey
  uint32_t pillarColour = 0x8C806CFFu;
  uint32_t skyHorizon = 0x6C88A4FFu;
  uint32_t skyZenith = 0x2C5494FFu;
  uint32_t cloudColour = 0x8C9098FFu;
  uint32_t hillColour = 0x3C5840FFu;
  // The ground's material, the backdrop and the props standing beyond the
  // fighters' line (in `pillarColour`); the arena's by default.
  ArenaFloor material = ArenaFloor::kGrass;
  ArenaBackdrop backdrop = ArenaBackdrop::kHills;
  std::vector<ArenaProp> props = {ArenaProp::kPillars};
  uint32_t propSeed = 40;
  float backdropRadius = 4000.0f;
  float backdropHeight = 2600.0f;
  // Coordinates, such as "dmystart_1p", "dmystart_2p", "dmysafe_high00" or
  // "dmyenddemo".
  std::vector<StageLocatorDesc> locators;
  // A stage animation of that name moving a small clump (empty: none),
  // `endFrame` units of 1/3000 s long.
  std::string animationName;
  uint32_t animationEndFrame = 3000;
  bool animationLoops = false;
  // A tree: a clump of that name with a trunk on its root coordinate and
  // two branches on the coordinates "<name>_eda01" and "<name>_eda02" (on
  // the trunk's top), each an upright quad facing the X axis. Without
  // `treeBranches` the branch coordinates are named "<name>_arm01" and
  // "<name>_arm02" (no branch the tree sways). Empty: no tree.
  std::string treeName;
  bool treeBranches = true;
  float treeHeight = 250.0f;
  float branchLength = 300.0f;
  uint32_t trunkColour = 0x6B4A2AFFu;
  uint32_t leafColour = 0x2E8B3AFFu;
  // Grass: a clump of that name whose first level holds a blade (an upright
  // quad facing the X axis) on coordinate 0 and, after it, a primitive
  // batch of three blades over the same coordinate. Empty: no grass.
  std::string grassName;
  uint32_t grassColour = 0x7FBF3FFFu;
  // A gimmick area marker: an animation of that name playing (looping over
  // one second) a clump with a flat square decal of 2 x `markerHalf` on its
  // coordinate. Empty: none.
  std::string markerName;
  float markerHalf = 100.0f;
  uint32_t markerColour = 0xD04020FFu;
  // Further animations (the gimmicks' props, switch areas and danger spots).
  std::vector<StageAnimationDesc> animations;
  // Clumps of marked spots.
  std::vector<StageSpotClumpDesc> spotClumps;
};

std::vector<uint8_t> BuildStageContainer(const StageContainerDesc& desc);

// The flat arena of the generated game data: stage key, container path and
// the container itself, with start points 200 apart.
constexpr const char* kArenaStageKey = "STAGE_1_YEKCASTLE";
constexpr const char* kArenaPath = "data/stage/arena.tgbin";
constexpr const char* kArenaFloor = "arena_floor";
constexpr uint32_t kArenaFloorColour = 0x4A7A3AFFu;
// The arena's light set: the ambient colours white, so that the stage's
// unlit quads show their own colours; a bodies' surface takes the ambient
// level and, where it faces the light, the light colour on top. The glare
// filter brightens everything whose luminance passes one half, so the light
// stays dim and the bodies' colours are kept under that (see
// CharacterModelBuilder's exposure).
constexpr float kArenaLight = 0.24f;
constexpr float kArenaLightDirection[3] = {0.3f, 0.5f, -0.81f};
// The first attribute value of the arena's walls: solid, met by wall sweeps.
constexpr uint32_t kArenaWallAttribute = 0x00010001u;
// The arena's tree and grass, placed by the coordinates "arena_tree_place"
// and "arena_grass_place" beside the fighters' line.
constexpr const char* kArenaTree = "arena_tree";
constexpr const char* kArenaGrass = "arena_grass";
constexpr float kArenaTreePosition[3] = {400.0f, 400.0f, 0.0f};
constexpr float kArenaGrassPosition[3] = {-400.0f, 300.0f, 0.0f};
StageContainerDesc ArenaContainerDesc();
// The arena's stage information record (under kArenaStageKey).
StageRecordDesc ArenaRecord();
// The arena's looks by stage: one container per stage key of the stage
// index table, each with the arena's floor size, walls, start points, tree
// and grass but a ground of its own material, its own backdrop, props of its
// place and its own light set.
struct ArenaTheme {
  const char* path;
  const char* stageKey;
  ArenaFloor material;
  ArenaBackdrop backdrop;
  std::vector<ArenaProp> props;
  // 0xRRGGBBAA: the ground, the ground's second colour (stones, joints,
  // track, water), the props, the sky at the horizon and at the zenith, the
  // clouds, the backdrop (hills, walls, houses, sea), the tree's trunk and
  // leaves and the grass tufts.
  uint32_t floor, stone, prop, skyHorizon, skyZenith, cloud, hill, trunk, leaf, grass;
  // The light set: the ambient colour every stage quad and body takes, the
  // light's colour on the bodies' faces towards it, and its direction (also
  // the shadows').
  uint32_t ambient;
  uint32_t light;
  float direction[3];
};
// Every stage key's theme, in the stage select's order; the first is the
// arena's own (kArenaPath, kArenaStageKey).
const std::vector<ArenaTheme>& ArenaThemes();
// The theme of a stage key; the arena's for a key outside the table.
const ArenaTheme& ArenaThemeOfStage(const std::string& stageKey);
// The seed of a theme's prop placement: the table's themes by their place
// in it, any other theme by its stage key.
uint32_t ArenaPropSeed(const ArenaTheme& theme);
// The arena container of a theme.
StageContainerDesc ArenaContainerDesc(const ArenaTheme& theme);
// The stage information record of a theme: its container's floor, tree and
// grass placements and its light set.
StageRecordDesc ArenaRecord(const ArenaTheme& theme);
// The container a stage key stands on.
const char* ArenaPathOfStage(const std::string& stageKey);
// A picture of a theme's arena as a camera behind the start points sees it:
// the container's own floor, props and backdrop drawn on the processor
// (the tree and grass aside) under the light set's ambient colour,
// `width` x `height` texels 0xRRGGBBAA, rows top down.
std::vector<uint32_t> ArenaPicture(const ArenaTheme& theme, uint16_t width, uint16_t height);
// The generated game data's stage files: the stage information file (at
// every expansion of its path) with every stage key of the stage index table
// on its theme's container with its light set, and those containers.
std::vector<GameDataFile> BuildArenaStageFiles();

}  // namespace testsupport
