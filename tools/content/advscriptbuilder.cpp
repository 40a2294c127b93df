#include "advscriptbuilder.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "advposteffectbuilder.h"
#include "advtitlecardbuilder.h"
#include "anmchunkwriter.h"
#include "charactermodelbuilder.h"
#include "cmnmenubuilder.h"
#include "fcurvetextwriter.h"
#include "lebytes.h"
#include "moviewriter.h"
#include "stagebuilder.h"
#include "storyframebuilder.h"
#include "system/stage/kxstageid.h"
#include "scenechunkwriter.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint16_t kAdvCoordVersion = 103;
constexpr uint16_t kAdvClumpVersion = 115;
constexpr uint16_t kAdvAnmVersion = 103;

// The names after the arrays, each once; positions relative to the payload.
class AdvNamePool {
 public:
  explicit AdvNamePool(size_t start) : next_(start) {}
  size_t Place(const std::string& name) {
    auto it = at_.find(name);
    if (it != at_.end()) return it->second;
    at_[name] = next_;
    order_.push_back(name);
    next_ += name.size() + 1;
    return at_[name];
  }
  void Write(std::vector<uint8_t>& out) const {
    for (const std::string& name : order_) {
      out.insert(out.end(), name.begin(), name.end());
      out.push_back(0);
    }
  }

 private:
  size_t next_;
  std::map<std::string, size_t> at_;
  std::vector<std::string> order_;
};

int64_t AdvOffsetTo(size_t field, size_t target) { return static_cast<int64_t>(target) - static_cast<int64_t>(field); }

// The clump chunk of an animation and its root coord.
struct AdvAnimatedClump {
  uint32_t object;
  uint32_t root;
};

void AddAdvAnimationOn(TgbinWriter& w, const std::string& name, const std::string& rootName,
                       const AdvAnimatedClump& clump, uint32_t endFrame, bool loops, bool light, float z) {
  AnmPayload anm;
  anm.endFrame = endFrame;
  anm.flags = loops ? 1 : 0;
  anm.clumps.push_back({w.LocalIndex(clump.object), {w.AddExtraReference(rootName, clump.root)}, {}});
  anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {0, 0, z})}});
  if (light)
    anm.objects.push_back(
        w.LocalIndex(w.AddChunk("zokxChunkAmbient", name + "_amb", AmbientPayload(0.5f, 0.5f, 0.5f, 1.0f), 100)));
  w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAdvAnmVersion), kAdvAnmVersion);
}

AdvAnimatedClump AddAdvMovingAnimation(TgbinWriter& w, const std::string& name, uint32_t endFrame, bool loops,
                                       bool light, bool twoLevels) {
  const uint32_t root =
      w.AddChunk("zokxChunkCoord", name + "_root", CoordPayload().Bytes(kAdvCoordVersion), kAdvCoordVersion);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  if (twoLevels) clump.groups = {{0.0f, {}}, {500.0f, {}}};
  const uint32_t object = w.AddChunk("zokxChunkClump", name + "_obj", clump.Bytes(kAdvClumpVersion), kAdvClumpVersion);
  const AdvAnimatedClump made{object, root};
  AddAdvAnimationOn(w, name, name + "_root", made, endFrame, loops, light, 10.0f);
  return made;
}

// The animated body of "adv_test": a copy of the synthetic fighter's body as
// clump "body" (declared under that name, by which the cutscene keys find
// it; its chest model "*body*", its eyes on the materials
// "*eye_l*" and "*eye_r*"), the looping animation "adv_test_body" whose hips
// bob, its companion "adv_test_body_c2" on a small clump of its own, the
// lip-sync animation "adv_test_body_lip" nodding the head with its data
// chunk "adv_test_body_lipdata", and the camera animation "adv_test_cam".
void AddAdvTestBody(TgbinWriter& w) {
  const CharacterModelBuilder body = SyntheticBody(kSyntheticModelCode, CharacterLook());
  std::vector<std::pair<std::string, uint32_t>> coords, models;
  const uint32_t clump =
      body.AddHumanoidBody(w, "body", "body", {{"spine1", "*body*"}},
                           {{"eyebone01_l", "*eye_l*"}, {"eyebone01_r", "*eye_r*"}}, &coords, &models);
  AnmPayload::ClumpEntry entry;
  entry.clump = w.LocalIndex(clump);
  for (const auto& [name, index] : coords) entry.objects.push_back(w.AddExtraReference(name, index));
  // A bound clump shows only the models its entry attaches: all of them,
  // found in the clump by the name their reference's path holds.
  for (const auto& [name, index] : models)
    entry.attached.push_back(w.AddExtraReference(name, w.AddReference("zokxChunkModel", name, name)));
  const std::string hips = body.CoordName("trall");
  const std::string head = body.CoordName("head");
  AnmPayload anm;
  anm.endFrame = 3000;
  anm.flags = 1;
  anm.clumps.push_back(entry);
  for (size_t i = 0; i < coords.size(); ++i) {
    if (coords[i].first != hips) continue;
    AnmPayload::Record record;
    record.clumpEntry = 0;
    record.object = static_cast<uint16_t>(i);
    record.kind = 1;
    record.curves.push_back(AnmFloatCurve(3, 11, {1.0f}));
    record.curves.push_back(
        AnmFrameCurve(0, 6, {{0, {0, 0, 95}}, {1500, {0, 0, 85}}, {3000, {0, 0, 95}}, {0xFFFFFFFFu, {0, 0, 95}}}));
    anm.records.push_back(record);
  }
  w.AddChunk("zokxChunkAnm", "adv_test_body", anm.Bytes(kAdvAnmVersion), kAdvAnmVersion);
  AddAdvMovingAnimation(w, "adv_test_body_c2", 3000, true, false, false);
  // The nod: the head's coordinate bound on the body's clump.
  AnmPayload lip;
  lip.endFrame = 1500;
  lip.flags = 1;
  AnmPayload::ClumpEntry lipEntry;
  lipEntry.clump = w.LocalIndex(clump);
  for (const auto& [name, index] : coords)
    if (name == head) lipEntry.objects.push_back(w.AddExtraReference(name, index));
  lip.clumps.push_back(lipEntry);
  AnmPayload::Record nod;
  nod.clumpEntry = 0;
  nod.object = 0;
  nod.kind = 1;
  nod.curves.push_back(AnmFloatCurve(3, 11, {1.0f}));
  nod.curves.push_back(AnmFrameCurve(0, 6, {{0, {0, 0, 8}}, {750, {0, -2, 6}}, {0xFFFFFFFFu, {0, 0, 8}}}));
  lip.records.push_back(nod);
  w.AddChunk("zokxChunkAnm", "adv_test_body_lip", lip.Bytes(kAdvAnmVersion), kAdvAnmVersion);
  const std::string lipData = "adv_test_body_lipdata";
  w.AddBinaryChunk(lipData, std::vector<uint8_t>(lipData.begin(), lipData.end()));
  // The animated camera: from the front left toward the body's chest (its
  // eye at (-150, -350, 140), turned by the angles (84, -19.1, -2) from
  // looking down the -z axis to looking at (0, 80, 95)).
  constexpr uint16_t kAdvCameraVersion = 114;
  AnmPayload cam;
  cam.endFrame = 3000;
  cam.flags = 1;
  const uint32_t camera = w.AddChunk("zokxChunkCamera", "adv_test_cam_camera",
                                     CameraPayload(kAdvCameraVersion, 0, 40.0f), kAdvCameraVersion);
  cam.objects = {w.LocalIndex(camera)};
  cam.records.push_back({0xFFFF,
                         0,
                         2,
                         {AnmFloatCurve(0, 5, {-150, -350, 140}), AnmFloatCurve(1, 8, {84.0f, -19.1f, -2.0f}),
                          AnmFloatCurve(2, 11, {40.0f})}});
  w.AddChunk("zokxChunkAnm", "adv_test_cam", cam.Bytes(kAdvAnmVersion), kAdvAnmVersion);
  // The effect of the second demo: half a second, then it ends.
  AddAdvMovingAnimation(w, "adv_test_effect", 1500, false, false, false);
}

}  // namespace

std::vector<uint8_t> BuildPtParamPayload(const std::vector<PtParamList>& lists, const PtParamDamage& damage) {
  const size_t listArray = 16;
  size_t entryArrays = listArray + 24 * lists.size();
  std::vector<size_t> entryAt;
  for (const PtParamList& list : lists) {
    entryAt.push_back(entryArrays);
    entryArrays += 40 * list.entries.size();
  }
  std::vector<uint8_t> out(entryArrays, 0);
  AdvNamePool names(entryArrays);
  auto putName = [&](size_t field, const std::optional<std::string>& name) {
    if (name) PutLe64(out, field, AdvOffsetTo(field, names.Place(*name)));
  };
  PutLe32(out, 4, static_cast<uint32_t>(damage.listCount.value_or(static_cast<int32_t>(lists.size()))));
  PutLe64(out, 8, damage.listArrayOffset.value_or(AdvOffsetTo(8, listArray)));
  for (size_t i = 0; i < lists.size(); ++i) {
    const size_t list = listArray + 24 * i;
    putName(list, lists[i].name);
    PutLe32(out, list + 8, static_cast<uint32_t>(lists[i].entries.size()));
    if (!lists[i].entries.empty()) PutLe64(out, list + 16, AdvOffsetTo(list + 16, entryAt[i]));
    for (size_t e = 0; e < lists[i].entries.size(); ++e) {
      const size_t entry = entryAt[i] + 40 * e;
      putName(entry, lists[i].entries[e].load);
      putName(entry + 8, lists[i].entries[e].demo);
      putName(entry + 16, lists[i].entries[e].third);
    }
  }
  if (!lists.empty()) {
    if (damage.firstNameOffset) PutLe64(out, listArray, *damage.firstNameOffset);
    if (damage.firstEntryCount) PutLe32(out, listArray + 8, static_cast<uint32_t>(*damage.firstEntryCount));
    if (damage.firstEntryArrayOffset) PutLe64(out, listArray + 16, *damage.firstEntryArrayOffset);
  }
  names.Write(out);
  if (damage.cut > 0) out.resize(out.size() > damage.cut ? out.size() - damage.cut : 0);
  return out;
}

std::vector<uint8_t> BuildPtParamFile(const std::vector<PtParamList>& lists, const PtParamDamage& damage) {
  TgbinWriter w;
  w.AddBinaryChunk(kPtParamChunk, BuildPtParamPayload(lists, damage));
  return w.Write();
}

std::string PartScriptPath(int32_t part) {
  char path[96];
  std::snprintf(path, sizeof(path), "data/adv/pt/script/pt_script_%02d.tgbin", part);
  return path;
}

std::vector<uint8_t> BuildPartScriptFile(const std::vector<std::pair<std::string, std::string>>& scripts) {
  TgbinWriter w;
  for (const auto& [name, text] : scripts) w.AddBinaryChunk(name, std::vector<uint8_t>(text.begin(), text.end()));
  return w.Write();
}

std::vector<PtParamList> GamePtParamLists() {
  return {{"adv_test",
           {{"adv_test_load_01", "adv_test_demo_01", std::nullopt},
            {"adv_test_load_02", "adv_test_demo_02", std::nullopt}}}};
}

namespace {

// Entry 1's stage, sound, message and title tracks: the arena from frame 0
// with a brightness fade to 0.4 from 40 to 70 and back at 85; a sound
// effect at 5 and a positional sound on the character track "fighter"; two
// spoken lines and a window with its key help; a title card from 16 to 28
// (shown when the story parameters hold the record of part 1's first
// episode) and its end caption from 32 to 55.
// The animation track "body" (in the second entry, whose screen parameters
// no other track sets): the body animation "adv_test_body" made, placed
// behind the fighter's place and turned toward the camera at frame 0 (its
// scene-effect curves, depth of field and fog, start with it; its colour set
// fades the clump "body" in to a warm tint from half a second on, by 0.05 a
// drawn frame), a nod on its clump "body" from frame 5 and both eyes'
// texture offsets slid from frame 10 to 30; the scene-effect curve track is
// started without keys.
std::string AdvTestBodyTrack() {
  const std::string data = std::string("\"") + kAdvTestDataPath + "\"";
  return "local anm = \"kxDemoAnmState\"\n"
         "kxDemoAddTrack(anm, \"body\")\n"
         "kxDemoAddKey(anm, \"body\", {frame = 0, row = \"CREATE\", trackName = \"body\", file = " +
         data +
         ", object = \"adv_test_body\", colorChunk = \"adv_test_body\", colorItems = {{\"body\", \"\", 30}}, "
         "colorLevel = 0, colorStep = 0.05, colorRgb = {1, 0.8, 0.6}})\n"
         "kxDemoAddKey(anm, \"body\", {frame = 0, row = \"SET_POS\", trackName = \"body\", vector = {0, 80, 0}})\n"
         "kxDemoAddKey(anm, \"body\", {frame = 0, row = \"SET_DEG\", trackName = \"body\", angles = {0, 0, 30}})\n"
         "kxDemoAddKey(anm, \"body\", {frame = 5, row = \"LIPSYNC\", object = \"body\", lipFile = " +
         data + ", lipChunk = \"adv_test_body_lip\", dataFile = " + data +
         ", dataChunk = \"adv_test_body_lipdata\", entryName = \"mouth\"})\n"
         "kxDemoAddKey(anm, \"body\", {frame = 10, row = \"MOVE_EYE_TEX_UV\", object = \"body\", mode = 2, "
         "duration = 20, vector = {0.5, 0.25, 0}})\n"
         "kxDemoStartTrack(anm, \"body\")\n"
         "kxDemoStartTrack(\"kxDemoFcvEffectState\", nil)\n";
}

// Entry 2's UI elements (see kAdvTestUiPath): the clump "frame" moving
// right, the UI animation "mark" on its node "dmy", the picture "pic"
// sliding in and the caption moving in and fading in with its voice.
std::string AdvTestUiTracks() {
  char text[4096];
  std::snprintf(text, sizeof text,
                "local ui = \"%s\"\n"
                "local cl = \"kxDemoClumpState\"\n"
                "kxDemoAddTrack(cl, \"frame\", 1)\n"
                "kxDemoAddKey(cl, \"frame\", {frame = 0, row = \"CREATE\", name = \"frame\", file = ui, "
                "node = \"adv_test_ui_frame\"})\n"
                "kxDemoAddKey(cl, \"frame\", {frame = 0, row = \"SET_POS\", position = {%g, %g, %g}})\n"
                "kxDemoAddKey(cl, \"frame\", {frame = 10, row = \"MOVE\", endFrame = 20, curve = 0, "
                "position = {%g, %g, %g}})\n"
                "kxDemoStartTrack(cl, \"frame\")\n"
                "local ua = \"kxDemoUiAnmState\"\n"
                "kxDemoAddTrack(ua, \"mark\", 2)\n"
                "kxDemoAddKey(ua, \"mark\", {frame = 0, row = \"CREATE\", name = \"mark\", file = ui, "
                "node = \"adv_test_ui_mark\", parentName = \"frame\", parentNode = \"dmy\"})\n"
                "kxDemoStartTrack(ua, \"mark\")\n"
                "local sp = \"kxDemoSpriteState\"\n"
                "kxDemoAddTrack(sp, \"pic\")\n"
                "kxDemoAddKey(sp, \"pic\", {frame = 0, row = \"CREATE\", trackName = \"pic\", file = ui, "
                "node = \"adv_test_ui_pic\"})\n"
                "kxDemoAddKey(sp, \"pic\", {frame = 0, row = \"SET_POS\", position = {%g, %g, 0}})\n"
                "kxDemoAddKey(sp, \"pic\", {frame = 5, row = \"MOVE\", duration = 30, curve = 2, "
                "position = {%g, %g, 0}})\n"
                "kxDemoStartTrack(sp, \"pic\")\n"
                "local tx = \"kxDemoTextState\"\n"
                "kxDemoAddTrack(tx, \"caption\")\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 0, row = \"CREATE\", trackName = \"caption\"})\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 0, row = \"SET_BOLD\", bold = 1})\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 0, row = \"SET_COLOR\", color = {1, 1, 1}, alpha = 0})\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 0, row = \"SET_POS\", position = {%g, %g, 0}})\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 0, row = \"SET_STRING_ID\", textId = \"%s\"})\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 0, row = \"MOVE\", duration = 15, curve = 0, "
                "position = {%g, %g, 0}})\n"
                "kxDemoAddKey(tx, \"caption\", {frame = 16, row = \"COLOR\", duration = 20, curve = 0, "
                "color = {1, 1, 1}, alpha = 1})\n"
                "kxDemoStartTrack(tx, \"caption\")\n",
                kAdvTestUiPath, kAdvTestUiFrameFrom[0], kAdvTestUiFrameFrom[1], kAdvTestUiFrameFrom[2],
                kAdvTestUiFrameTo[0], kAdvTestUiFrameTo[1], kAdvTestUiFrameTo[2], kAdvTestUiPicFrom[0],
                kAdvTestUiPicFrom[1], kAdvTestUiPicTo[0], kAdvTestUiPicTo[1], kAdvTestCaptionFrom[0],
                kAdvTestCaptionFrom[1], kAdvTestCaption, kAdvTestCaptionTo[0], kAdvTestCaptionTo[1]);
  return text;
}

std::string AdvTestSceneTracks() {
  char stage[640];
  std::snprintf(stage, sizeof stage,
                "local st = \"kxDemoStageState\"\n"
                "kxDemoAddKey(st, nil, {frame = 0, row = \"SET_STAGE\", stageId = %u})\n"
                "kxDemoAddKey(st, nil, {frame = 40, row = \"SET_BRIGHT2\", brightness = %g, duration = 30})\n"
                "kxDemoAddKey(st, nil, {frame = 85, row = \"INIT_BRIGHT\"})\n"
                "kxDemoStartTrack(st, nil)\n",
                kxStageKeyToId(kArenaStageKey), kAdvTestDarkBrightness);
  char sound[640];
  std::snprintf(sound, sizeof sound,
                "local snd = \"kxDemoSoundState\"\n"
                "kxDemoAddKey(snd, nil, {frame = 5, row = \"PLAY_SE\", soundId = %d})\n"
                "kxDemoStartTrack(snd, nil)\n"
                "kxDemoRequestRow(snd, nil, \"INIT\", {chara = \"fighter\", soundId = %d, schedule = \"0, 20\"})\n",
                kAdvTestSoundId, kAdvTestSoundId);
  char message[1024];
  std::snprintf(
      message, sizeof message,
      "local msg = \"kxDemoMessageState\"\n"
      "kxDemoAddKey(msg, nil, {frame = 10, row = \"CREATE_AUTO\", duration = 20, textId = \"%s\", kind = 1})\n"
      "kxDemoAddKey(msg, nil, {frame = 35, row = \"CREATE_AUTO\", duration = 20, textId = \"%s\", kind = 0})\n"
      "kxDemoAddKey(msg, nil, {frame = 60, row = \"CREATE_AUTO\", duration = 20, textId = \"%s\", kind = 4})\n"
      "kxDemoStartTrack(msg, nil)\n",
      kAdvTestLines[0], kAdvTestLines[1], kAdvTestWindowText);
  static const char kTitle[] =
      "local tt = \"kxDemoTitleState\"\n"
      "kxDemoAddKey(tt, nil, {frame = 15, row = \"PLAY_CREATE_TITLE\", part = 1, episode = 1})\n"
      "kxDemoAddKey(tt, nil, {frame = 28, row = \"PLAY_DELETE_TITLE\"})\n"
      "kxDemoAddKey(tt, nil, {frame = 31, row = \"PLAY_CREATE_COMPLETE\", part = 1})\n"
      "kxDemoAddKey(tt, nil, {frame = 55, row = \"PLAY_DELETE_COMPLETE\"})\n"
      "kxDemoStartTrack(tt, nil)\n";
  // The screen parameters: depth of field and fog fading in from 10 to 40,
  // a red radial filter from 20 to 70 and a blur fading in from 30 to 50
  // and out from 60 to 70 (a radial blur round the frame's middle, its
  // centre in hundredths of the frame, each of its taps 4 hundredths of the
  // way further in); the tracks reset their groups when the entry ends.
  static const char kLook[] =
      "kxDemoAddKey(\"kxDemoDofState\", nil, {frame = 10, row = \"START DOF2\", endFrame = 40, focus = 300, "
      "near = 100, far = 800, blurMaxFar = 0.8, edge = 1})\n"
      "kxDemoStartTrack(\"kxDemoDofState\", nil)\n"
      "kxDemoAddKey(\"kxDemoFogState\", nil, {frame = 10, row = \"START FOG2\", endFrame = 40, color = {0.8, 0.85, "
      "0.9}, alpha = 1, near = 200, far = 900, rateMax = 0.7})\n"
      "kxDemoStartTrack(\"kxDemoFogState\", nil)\n"
      "local cf = \"kxDemoColorFilterState\"\n"
      "kxDemoAddKey(cf, nil, {frame = 20, row = \"on2\", kind = 1, mode = 1, centerColor = {1, 0.2, 0.2}, "
      "innerColor = {1, 0.4, 0.4}, outerColor = {0, 0, 0}, alpha = 0.6, center = {0.5, 0.5, 0}, scale = {1, 1, 0}, "
      "threshold = 0.5})\n"
      "kxDemoAddKey(cf, nil, {frame = 70, row = \"off2\"})\n"
      "kxDemoStartTrack(cf, nil)\n"
      "kxDemoAddKey(\"kxDemoBlurState\", nil, {frame = 30, row = \"START BLUR2\", endFrame = 50, type = 0, "
      "values = {50, 50, 4}, value4 = 0.6, value5 = 0})\n"
      "kxDemoAddKey(\"kxDemoBlurState\", nil, {frame = 60, row = \"START BLUR2\", endFrame = 70, type = 0, "
      "values = {50, 50, 4}, value4 = 0, value5 = 0})\n"
      "kxDemoStartTrack(\"kxDemoBlurState\", nil)\n";
  return std::string(stage) + sound + message + kTitle + kLook;
}

}  // namespace

namespace {

// The title card's UI files for entry 1: the common menu's card parts, the
// part titles, the episode numbers and end captions, and the generated
// episode's background and name.
std::string AdvTestTitleCardLoads() {
  std::string text;
  for (const char* path :
       {kCmnMenuFile, kStoryTextPath, kStoryDemoTextPath, kAdvTitleBackgroundPath, kAdvTitleNamePath})
    text += "kxDemoAddLoadFile(\"uiFilesB\", \"" + std::string(path) + "\")\n";
  return text;
}

}  // namespace

std::string GameAdventureScriptText(const std::string& name) {
  // Both entries load the background animation of the post-effect track.
  const std::string backgroundLoad = "kxDemoAddLoadFile(\"filesA\", \"" + std::string(kPtImgBgPath) + "\")\n";
  if (name == "adv_test_load_02") {
    // Entry 2 also shows the UI elements of its UI file.
    return "-- " + name + "\nkxDemoAddLoadFile(\"filesA\", \"" + std::string(kAdvTestDataPath) +
           "\")\nkxDemoAddLoadFile(\"uiFilesB\", \"" + std::string(kAdvTestUiPath) + "\")\n" + backgroundLoad;
  }
  if (name == "adv_test_load_01") {
    // Entry 1 also shows the flat arena, and the synthetic fighter its
    // character track makes (character 1) is loaded before it starts.
    return "-- " + name + "\nkxDemoAddLoadFile(\"filesA\", \"" + std::string(kAdvTestDataPath) +
           "\")\nkxDemoAddLoadFile(\"filesA\", \"" + std::string(kArenaPath) + "\")\n" + backgroundLoad +
           "kxDemoAddFighterFiles(1)\n" + AdvTestTitleCardLoads();
  }
  if (name == "adv_test_demo_01") {
    // The camera: a cut at frame 0, a 30-frame move round the stage, a
    // move toward the character track "fighter" and a quake with its shake
    // key (held before the quake is due).
    static const char kCamera[] =
        "local cam = \"kxDemoCameraState\"\n"
        "kxDemoAddKey(cam, nil, {frame = 0, row = \"SETCAMERA_BY_COORD2\", eyeTo = {0, -400, 150}, "
        "targetTo = {0, 0, 100}, fovyTo = 45})\n"
        "kxDemoAddKey(cam, nil, {frame = 0, row = \"MOVECAMERA_BY_COORD\", duration = 30, eyeTo = {300, -300, 120}, "
        "targetTo = {0, 0, 100}, fovyTo = 40})\n"
        "kxDemoAddKey(cam, nil, {frame = 30, row = \"MOVECAMERA_CAST\", name = \"fighter\", duration = 20, "
        "eyeTo = {300, -150, 100}, fovyTo = 35})\n"
        "kxDemoAddKey(cam, nil, {frame = 50, row = \"CAMERA_QUAKE_START\"})\n"
        "kxDemoAddKey(cam, nil, {frame = 50, row = \"INIT\", shake = 1, amplitude = {4, 4, 2}, duration = 1500, "
        "decay = 0.9, period = 2})\n"
        "kxDemoStartTrack(cam, nil)\n";
    // The character track "fighter": the synthetic fighter (character 1)
    // placed behind the stage's middle on its left at frame 0, walked away
    // from frame 10 to 50 to stand far behind the tree as the camera's cast
    // move sees it (so that the cast, aimed at the fighter's feet, still
    // frames the tree), turned toward the camera's side at 50 and no longer
    // drawn from 60.
    static const char kFighter[] =
        "local ch = \"kxDemoCharaState\"\n"
        "kxDemoAddTrack(ch, \"fighter\")\n"
        "kxDemoAddKey(ch, \"fighter\", {frame = 0, row = \"CREATE\", charaIndex = 1})\n"
        "kxDemoAddKey(ch, \"fighter\", {frame = 0, row = \"SET_POS\", vector = {-300, 400, 0}})\n"
        "kxDemoAddKey(ch, \"fighter\", {frame = 10, row = \"MOVE2\", vector = {-900, 450, 0}, duration = 40})\n"
        "kxDemoAddKey(ch, \"fighter\", {frame = 50, row = \"SET_DIRC\", direction = {0, -1, 0}})\n"
        "kxDemoAddKey(ch, \"fighter\", {frame = 60, row = \"SET_DELETE\"})\n";
    return "-- " + name + "\nkxDemoSetClock{endFrame = 90}\n" + kCamera + kFighter + AdvTestSceneTracks() +
           AdvTestPostEffectTracks(1) + "kxDemoWait(8, {frames = 30})\n";
  }
  if (name == "adv_test_demo_02") {
    // The movie, paused from 20 to 30 and taken down at 50.
    static const char kMovie[] =
        "local mv = \"kxDemoMovieState\"\n"
        "kxDemoAddKey(mv, nil, {frame = 0, row = \"CREATE\", name = \"adv_test_mv\"})\n"
        "kxDemoAddKey(mv, nil, {frame = 20, row = \"PAUSE\", pauseValue = 1})\n"
        "kxDemoAddKey(mv, nil, {frame = 30, row = \"PAUSE\", pauseValue = 0})\n"
        "kxDemoAddKey(mv, nil, {frame = 50, row = \"DELETE\"})\n"
        "kxDemoStartTrack(mv, nil)\n";
    // The brightness of the picture rises at 42 (after the noise filter)
    // and goes back at 50 (before the body's tinted look). The adjustment is
    // drawn at the colour conversion's rate, which the default block leaves
    // at 0: an identity conversion (kind 3, no saturation or brightness
    // change) reaching rate 1 at 41 lets it show.
    static const char kBrightness[] =
        "kxDemoAddKey(\"kxDemoColorConvertState\", nil, {frame = 40, row = \"START CONV2\", endFrame = 41, "
        "kind = 3, rate = 1, cb = 0, cr = 0})\n"
        "kxDemoStartTrack(\"kxDemoColorConvertState\", nil)\n"
        "local bc = \"kxDemoBcAdjustmentsState\"\n"
        "kxDemoAddKey(bc, nil, {frame = 42, row = \"SET_BRIGHTNESS\", brightness = 0.2})\n"
        "kxDemoAddKey(bc, nil, {frame = 50, row = \"RESET\"})\n"
        "kxDemoStartTrack(bc, nil)\n";
    // The animation track "cam" plays "adv_test_cam", whose camera shows on
    // screen 0; one effect animation plays in the demo effect list.
    const std::string data = std::string("\"") + kAdvTestDataPath + "\"";
    const std::string cam =
        "kxDemoAddTrack(\"kxDemoAnmState\", \"cam\")\n"
        "kxDemoAddKey(\"kxDemoAnmState\", \"cam\", {frame = 0, row = \"CREATE\", trackName = \"cam\", file = " +
        data + ", object = \"adv_test_cam\"})\nkxDemoStartTrack(\"kxDemoAnmState\", \"cam\")\nkxDemoAddEffect(" + data +
        ", \"adv_test_effect\")\n";
    return "-- " + name + "\nkxDemoSetClock{endFrame = 60}\n" + kMovie + kBrightness + AdvTestBodyTrack() + cam +
           AdvTestUiTracks() + AdvTestPostEffectTracks(2) + "kxDemoWait(7, {frames = 45})\n";
  }
  return "-- " + name + "\n";
}

std::vector<uint8_t> BuildAdvTestDataFile() {
  TgbinWriter w;
  const std::string placeholder = "adv_test";
  w.AddBinaryChunk("adv_test", std::vector<uint8_t>(placeholder.begin(), placeholder.end()));
  // The scene-effect curves of "adv_test_body" over 90 curve frames (three
  // seconds of effect time): the depth of field's focus distance from 0 to
  // 90, and the fog's start from 100 to 1000.
  const auto curve = [&w](const char* chunk, const char* type, std::vector<std::string> records) {
    FcurveTextWriter writer(type);
    writer.records = std::move(records);
    const std::string text = writer.Write();
    w.AddBinaryChunk(chunk, std::vector<uint8_t>(text.begin(), text.end()));
  };
  curve("adv_test_body_dof", "FCURVE_TYPE_DOF", {"0,0,400,2,0.5,1", "90,90,400,2,0.5,1"});
  curve("adv_test_body_fog", "FCURVE_TYPE_FOG", {"0,0.6,0.7,0.8,1,100,3000,0.5", "90,0.6,0.7,0.8,1,1000,3000,0.5"});
  AddAdvTestBody(w);
  AddAdvTestPostEffectData(w, kAdvTestDataPath);
  return w.Write();
}

std::vector<uint8_t> BuildAdvTestUiFile() {
  UiFileBuilder b(kAdvTestUiPath);
  const UiFileBuilder::Box bar{{0.0f, 0.0f, 0.0f}, {kAdvTestUiFrameSize[0], kAdvTestUiFrameSize[1], 0.0f}, 0x303040FFu};
  UiFileBuilder::Coord dmy{"dmy", 0, {}};
  for (int i = 0; i < 3; ++i) dmy.translation[i] = kAdvTestUiDmyOffset[i];
  b.AddClump("adv_test_ui_frame", {{"root"}, dmy}, &bar, 0);
  const UiFileBuilder::Box square{{-12.0f, -12.0f, 0.0f}, {12.0f, 12.0f, 0.0f}, 0xFFE020FFu};
  b.AddAnm("adv_test_ui_mark", {b.AddClump("adv_test_ui_mark", {{"mark_root"}}, &square, 0)}, 3000, true);
  b.AddTexture("adv_test_ui_pic", 32, 32, std::vector<uint32_t>(32 * 32, kAdvTestUiPicColour));
  return b.Write();
}

std::vector<uint8_t> BuildRpgScriptFile() {
  return BuildPartScriptFile({{"adv_test_end", "-- adv_test_end\nkxDemoSetSceneFlags{fadeAtEnd = 1}\n"}});
}

std::vector<GameDataFile> BuildAdventureScriptFiles() {
  std::vector<std::pair<std::string, std::string>> scripts;
  for (const PtParamList& list : GamePtParamLists())
    for (const PtParamEntry& entry : list.entries)
      for (const std::optional<std::string>& name : {entry.load, entry.demo})
        if (name) scripts.push_back({*name, GameAdventureScriptText(*name)});
  std::vector<GameDataFile> files = {{kPtParamPath, BuildPtParamFile(GamePtParamLists())},
                                     {PartScriptPath(1), BuildPartScriptFile(scripts)},
                                     {kAdvTestDataPath, BuildAdvTestDataFile()},
                                     {kRpgScriptPath, BuildRpgScriptFile()},
                                     {kAdvTestMoviePath, BuildMovie(64, 36, 90, 33333)},
                                     {kAdvTestUiPath, BuildAdvTestUiFile()},
                                     {kPtImgBgPath, BuildPtImgBgFile()}};
  for (GameDataFile& file : BuildAdvTitleCardFiles()) files.push_back(std::move(file));
  return files;
}

void AppendAdventureMessages(std::vector<MessageRecordSpec>* records, bool japanese) {
  struct Line {
    const char* id;
    const char* english;
    const char* japanese;
    int16_t bgmId, bgmCue;
  } const lines[] = {
      {kAdvTestLines[0], "The arena is quiet today.", "今日の闘技場は静かだ。", 0, 1},
      {kAdvTestLines[1], "Then let us wake it up.", "なら目を覚まさせよう。", -1, -1},
      {kAdvTestWindowText, "The battle begins.", "戦いが始まる。", 0, -1},
      {kAdvTestCaption, "The crowd is waiting.", "観客が待っている。", 0, 2},
  };
  for (const Line& line : lines) {
    MessageRecordSpec r;
    r.id = line.id;
    r.text = japanese ? line.japanese : line.english;
    r.bgmId = line.bgmId;
    r.bgmCue = line.bgmCue;
    records->push_back(r);
  }
}

std::string AdventureMessageCharacters() {
  return "今日の闘技場は静かだ。なら目を覚まさせよう。戦いが始まる。観客が待っている。";
}

std::vector<uint8_t> BuildStoryBoardAnimationFile() {
  TgbinWriter w;
  const AdvAnimatedClump once = AddAdvMovingAnimation(w, "adv_once", 300, false, false, false);
  AddAdvAnimationOn(w, "adv_once_up", "adv_once_root", once, 300, false, false, 20.0f);
  AddAdvMovingAnimation(w, "adv_loop", 300, true, false, false);
  AddAdvMovingAnimation(w, "adv_other", 600, false, false, false);
  AddAdvMovingAnimation(w, "adv_light", 300, false, true, false);
  AddAdvMovingAnimation(w, "adv_lod", 300, false, false, true);
  CoordPayload place;
  place.translation[0] = 4.0f;
  place.translation[1] = 5.0f;
  place.translation[2] = 6.0f;
  w.AddChunk("zokxChunkCoord", "adv_place", place.Bytes(kAdvCoordVersion), kAdvCoordVersion);
  return w.Write();
}

}  // namespace testsupport
