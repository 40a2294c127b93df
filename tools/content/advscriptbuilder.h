// The adventure layer's cutscene data: the parameter payload "ptParam"
// (demo entry lists by name; little-endian, every offset a signed 64-bit
// byte count from its own field), its container, the part script
// containers (one binary chunk of script text per name), the story-board
// animation test container, and the files the game's data folder holds.
//
//   std::vector<uint8_t> file = BuildPtParamFile({{"adv_test", {{"load_01", "demo_01"}}}});
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedatafolder.h"
#include "messagefilebuilder.h"

namespace testsupport {

constexpr const char* kPtParamPath = "data/adv/pt/script/ptParam.bin.tgbin";
constexpr const char* kPtParamChunk = "ptParam";

// One demo: load script, demo script and the third name (nullopt: an
// offset of 0).
struct PtParamEntry {
  std::optional<std::string> load;
  std::optional<std::string> demo;
  std::optional<std::string> third;
};
struct PtParamList {
  std::optional<std::string> name;
  std::vector<PtParamEntry> entries;
};

// Damaged layouts: each value replaces what the writer would store.
struct PtParamDamage {
  std::optional<int32_t> listCount;
  std::optional<int64_t> listArrayOffset;
  // List 0's name offset, entry count and entry-array offset.
  std::optional<int64_t> firstNameOffset;
  std::optional<int32_t> firstEntryCount;
  std::optional<int64_t> firstEntryArrayOffset;
  // The payload ends inside the last name written (its terminator and
  // `cut` - 1 more characters dropped).
  size_t cut = 0;
};

// Header at 0, the list array at 16, each list's entry array after it,
// then the names (each once, zero-terminated).
std::vector<uint8_t> BuildPtParamPayload(const std::vector<PtParamList>& lists, const PtParamDamage& damage = {});
// A container with the payload as binary chunk "ptParam".
std::vector<uint8_t> BuildPtParamFile(const std::vector<PtParamList>& lists, const PtParamDamage& damage = {});

// "data/adv/pt/script/pt_script_%02d.tgbin" of the part.
std::string PartScriptPath(int32_t part);
// A container with one binary chunk per (name, script text).
std::vector<uint8_t> BuildPartScriptFile(const std::vector<std::pair<std::string, std::string>>& scripts);

// The game's lists: "adv_test" with {"adv_test_load_01", "adv_test_demo_01"}
// and {"adv_test_load_02", "adv_test_demo_02"}.
std::vector<PtParamList> GamePtParamLists();
// The data file both "adv_test" load scripts add to "filesA": a
// placeholder binary chunk "adv_test" and the scene-effect curves
// "adv_test_body_dof" (focus distance from 0 to 90 over curve frames 0-90)
// and "adv_test_body_fog" (fog start from 100 to 1000).
constexpr const char* kAdvTestDataPath = "data/adv/adv_test/adv_test.tgbin";
std::vector<uint8_t> BuildAdvTestDataFile();
// The Lua text of a script of "adv_test": the load scripts add
// kAdvTestDataPath to "filesA"; "adv_test_demo_01" sets end frame 90, moves
// the camera, places and walks the character track "fighter" (character 1:
// at (-100, 0, 0) from frame 0, to (100, 0, 0) over frames 10-50, facing
// (0, -1, 0) from 50), starts the curves "adv_test_body" on the scene-effect
// curve track at frame 0 and waits 30 frames (wait kind 8), "adv_test_demo_02" sets end frame 60 and
// waits for decide or 45 frames (wait kind 7).
std::string GameAdventureScriptText(const std::string& name);
// The adventure script container the demo scene runs its adventure script
// from: chunk "adv_test_end" sets the scene's end fade.
constexpr const char* kRpgScriptPath = "data/rpg/script/rpg_script.tgbin";
std::vector<uint8_t> BuildRpgScriptFile();
// The parameter file, the script container of part 1 (the four scripts of
// "adv_test"), kAdvTestDataPath and kRpgScriptPath.
// The files add the movie of entry 2, kAdvTestMoviePath, its UI file,
// kAdvTestUiPath, and the post-effect track's background animation,
// kPtImgBgPath (both load scripts add it to "filesA"; the fades,
// background and screen filter are AdvTestPostEffectTracks's).
std::vector<GameDataFile> BuildAdventureScriptFiles();

// What entry 1 of "adv_test" plays besides its camera: the arena behind it
// (SET_STAGE at 0) faded to kAdvTestDarkBrightness from 40 to 70 and back at
// 85; sound kAdvTestSoundId at 5 and on the character "fighter" at 0 and 20;
// the spoken lines at 10 (kind 1, a voice) and 35 (kind 0, no voice: a
// subtitle), each 20 frames, and the window text at 60 with its key help;
// the title card of part 1's first episode at 0 (skipped without its story
// record), replaced at 25 by the end caption, gone at 55. Entry 2 plays
// the movie "adv_test_mv" from 0, paused from 20 to 30, taken down at 50.
// The look of entry 1: depth of field (focus 300, near 100, far 800) and fog
// (near 200, far 900, rate 0.7) fading in from 10 to 40, a radial colour
// filter in slot 0 from 20 to 70 and a radial blur round the middle fading
// in (value 4 to 0.6) from 30 to 50 and out from 60 to 70; entry 2 raises the brightness to 0.2
// from 42 to 50 (over an identity colour conversion at rate 1 from 41).
constexpr const char* kAdvTestLines[2] = {"ADV_TEST_LINE_01", "ADV_TEST_LINE_02"};
constexpr const char* kAdvTestWindowText = "ADV_TEST_WINDOW";
constexpr int32_t kAdvTestSoundId = 3;
constexpr float kAdvTestDarkBrightness = 0.4f;
constexpr const char* kAdvTestMoviePath = "data/movie/adv_test_mv.usm";
// The message records of those texts (line 1 with a voice, line 2 with
// both voice fields -1) and their Japanese characters for the font.
void AppendAdventureMessages(std::vector<MessageRecordSpec>* records, bool japanese);
std::string AdventureMessageCharacters();

// The UI file of "adv_test" entry 2 (its load script adds it to
// "uiFilesB"): the clump "adv_test_ui_frame" (a dark bar kAdvTestUiFrameSize
// wide and high on its root, and the node "dmy" at kAdvTestUiDmyOffset from
// it), the UI animation "adv_test_ui_mark" (a looping second of its own
// clump, a small yellow square), and the picture "adv_test_ui_pic" (a 32 x 32
// texture in kAdvTestUiPicColour).
constexpr const char* kAdvTestUiPath = "data/adv/adv_test/adv_test_ui.tgbin";
constexpr float kAdvTestUiFrameSize[2] = {240.0f, 48.0f};
constexpr float kAdvTestUiDmyOffset[3] = {200.0f, 24.0f, 0.0f};
constexpr uint32_t kAdvTestUiPicColour = 0x20E0FFFFu;
std::vector<uint8_t> BuildAdvTestUiFile();
// What entry 2 shows of the file: the clump track "frame" (UI list 1) at
// kAdvTestUiFrameFrom from frame 0, moved to kAdvTestUiFrameTo over frames
// 11-30 (a MOVE key at 10, curve 0); the UI animation track "mark" (list 2)
// pinned to the frame's "dmy" node; the sprite track "pic" placed at
// kAdvTestUiPicFrom at 0 and slid to kAdvTestUiPicTo over frames 6-35 (a
// MOVE key at 5, curve 2); and the text track "caption": the bold (shadowed)
// caption kAdvTestCaption at kAdvTestCaptionFrom, transparent, from frame 1
// (its voice with it), moved to kAdvTestCaptionTo over frames 1-15 and faded
// in over frames 17-36 (curve 0).
constexpr float kAdvTestUiFrameFrom[3] = {760.0f, 520.0f, 0.0f};
constexpr float kAdvTestUiFrameTo[3] = {880.0f, 520.0f, 0.0f};
constexpr float kAdvTestUiPicFrom[2] = {-64.0f, 160.0f};
constexpr float kAdvTestUiPicTo[2] = {240.0f, 160.0f};
constexpr const char* kAdvTestCaption = "ADV_TEST_CAPTION";
constexpr float kAdvTestCaptionFrom[2] = {160.0f, 620.0f};
constexpr float kAdvTestCaptionTo[2] = {400.0f, 620.0f};

// A container of story-board animations, each driving a clump of its own
// ("<name>_obj", root coord "<name>_root") that moves to (0, 0, 10):
// "adv_once" (300 units, not looping), "adv_once_up" (300, on the clump of
// "adv_once", moving it to (0, 0, 20)), "adv_loop" (300, looping),
// "adv_other" (600, not looping), "adv_light" (300, with an ambient light)
// and "adv_lod" (300, its clump with two levels of detail); and the
// coordinate "adv_place" at (4, 5, 6).
std::vector<uint8_t> BuildStoryBoardAnimationFile();

}  // namespace testsupport
