// The character viewer's model object over the generated viewer files: the
// start of a viewing and its failures, the colour cycle, the pose steps,
// the pointer drags and buttons, the controller's play lists, faces and
// colours, and the overlay's toggle and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation/zokxanm.h"
#include "charviewerfixture.h"
#include "cmn/kxanmmirror.h"
#include "gallerylayoutbuilder.h"
#include "mode/gallery/charviewer/kxcharviewercamera.h"
#include "mode/gallery/charviewer/kxuimenucharviewerpreview.h"
#include "model/zokxclump.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuitransition.h"

namespace {

using testsupport::CharViewerRow;
using testsupport::kCharViewerMotions;

class CharViewer : public testsupport::CharViewerFixture {};

TEST_F(CharViewer, BeginShowsTheEntrysCostumeModel) {
  struct Case {
    const char* name;
    int32_t variant;
    const char* model;
  } const cases[] = {
      {"first costume", 0, "1qel00"}, {"second costume", 1, "1qel02"}, {"the shop's costume", 2, "1qel03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Open(c.variant));
    EXPECT_EQ(viewer_->GetCharaCode(), "1qel");
    EXPECT_EQ(viewer_->GetModelCode(), c.model);
    kxCharViewerAnmController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetStaticModel(), nullptr);
    ASSERT_NE(controller->GetBodyPlayer(), nullptr);
    // Six motion names, all in the viewer file; slot 1 is the default.
    EXPECT_EQ(controller->GetAnimationCount(), 6);
    EXPECT_EQ(controller->GetDefaultAnimation(), 1);
    EXPECT_EQ(controller->GetCurrentAnimationName(), kCharViewerMotions[1]);
    // Pose sets 0 and 1 have animations; 2 to 5 name none.
    EXPECT_EQ(controller->CountPlayLists(), 2);
    EXPECT_EQ(CameraTable()->Get(kxCharViewerAnmController::kCameraSlot), controller->GetCamera());
    EXPECT_EQ(CameraTable()->next, kxCharViewerAnmController::kCameraSlot);
    ASSERT_NE(viewer_->GetMenu(), nullptr);
    EXPECT_EQ(viewer_->GetMenu()->GetState(), kxUiCmnBase::kCmnOpen);
    Close();
    EXPECT_EQ(GetCharViewerAnmController(), nullptr);
    EXPECT_EQ(GetCharViewerModelList(), nullptr);
    EXPECT_EQ(CameraTable()->Get(kxCharViewerAnmController::kCameraSlot), nullptr);
  }
}

TEST_F(CharViewer, BeginRefusesWithoutEntryWithAControllerOrWithoutTheClumpFile) {
  kxGalleryCharViewer viewer;
  GetCharViewerParam()->SetSelection(-1, -1);
  EXPECT_EQ(viewer.Begin(), 0);
  EXPECT_EQ(GetCharViewerAnmController(), nullptr);

  // A viewing already running keeps its camera in the table.
  Select(0);
  {
    kxCharViewerAnmController other;
    SetCharViewerAnmController(&other);
    EXPECT_EQ(viewer.Begin(), 0);
    EXPECT_EQ(CameraTable()->Get(kxCharViewerAnmController::kCameraSlot), other.GetCamera());
    SetCharViewerAnmController(nullptr);
  }

  CharViewerRow row = SyntheticRow();
  row.info.code = "9zzz";  // no character, no body file
  UseRows({row});
  EXPECT_EQ(viewer.Begin(), 0);
  EXPECT_NE(GetCharViewerAnmController(), nullptr);
  viewer.End();
  EXPECT_EQ(GetCharViewerAnmController(), nullptr);
}

TEST_F(CharViewer, AMissingExtraFileDoesNotHoldTheLoadingBack) {
  CharViewerRow row = SyntheticRow();
  row.lists[5] = "1qel_viewer_gone";  // extra files
  UseRows({row});
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(viewer_->IsLoaded(), 1);
}

TEST_F(CharViewer, ColourCycleStepsOverSelectableSlotsAndFlipsThePage) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Slots 0 and 1 are unlocked and have files; 2 and 3 are locked.
  struct Step {
    int32_t index, page;
  } const steps[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
  for (const Step& s : steps) {
    Frame(kxGalleryCharViewer::kColourBit);
    EXPECT_EQ(viewer_->GetViewSettings().colourIndex, s.index);
    EXPECT_EQ(viewer_->GetViewSettings().colourPage, s.page);
    EXPECT_EQ(Controller()->GetAppliedPattern("1qel00bod1"), s.index);
  }
  EXPECT_EQ(CountSound(kxGalleryCharViewer::kSoundRefused), 0);
}

TEST_F(CharViewer, ColourUnlocksOfCharacter110AndOfOrdinaryModels) {
  struct Case {
    const char* name;
    const char* modelCode;
    int32_t costume;
    int32_t want[4];
  } const cases[] = {
      {"ordinary model", "1qel", 0, {1, 1, 0, 0}},
      {"character 110", testsupport::kAllColoursCode, 0, {1, 1, 1, 1}},
      {"character 110 in another costume", testsupport::kAllColoursCode, 2, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharViewerRow row = SyntheticRow();
    row.modelCodeString = c.modelCode;
    row.costumeIndex = c.costume;
    UseRows({row});
    kxGalleryCharViewer viewer;
    viewer.UpdateColourUnlocks();
    for (int32_t s = 0; s < 4; ++s) EXPECT_EQ(viewer.GetColourUnlocked()[s], c.want[s]) << s;
  }
}

TEST_F(CharViewer, PoseStepsWrapOverThePoseCount) {
  struct Case {
    const char* name;
    int32_t motions;  // motion names given: 3 one pose, 6 two, 9 three
    uint32_t button;
    int32_t wantPose;
    int32_t refused;
  } const cases[] = {
      {"one pose refuses next", 3, kxGalleryCharViewer::kPoseNextBit, 0, 1},
      {"one pose refuses previous", 3, kxGalleryCharViewer::kPosePrevBit, 0, 1},
      {"two poses, next", 6, kxGalleryCharViewer::kPoseNextBit, 1, 0},
      {"three poses, previous from 0", 9, kxGalleryCharViewer::kPosePrevBit, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharViewerRow row = SyntheticRow();
    for (int32_t m = 0; m < 18; ++m) row.motionNames[m] = m < c.motions ? kCharViewerMotions[m % 6] : "";
    UseRows({row});
    ASSERT_NO_FATAL_FAILURE(Open());
    sound_.played.clear();
    Frame(c.button);
    EXPECT_EQ(Controller()->GetPlayListId(), c.wantPose);
    EXPECT_EQ(CountSound(kxGalleryCharViewer::kSoundRefused), c.refused);
    Close();
  }
}

TEST_F(CharViewer, DragsTurnFromFourPixelsAndPanWithBothButtons) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxCharViewerCamera* camera = Controller()->GetCamera();
  struct Case {
    const char* name;
    float dx;
    uint32_t buttons;
    float wantYaw, wantPanX;
  } const cases[] = {
      {"3 pixels", 3.0f, 1, 0.0f, 0.0f},
      // dragX = 4 x -0.5 = -2: a turn of 30 / 60 x 2 degrees.
      {"4 pixels turn", 4.0f, 1, -1.0f, 0.0f},
      // Both buttons pan by -dragX = 2: 30 / 60 x 2 x the pan factor (45 / 90).
      {"4 pixels with both buttons pan", 4.0f, 3, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mouse(640.0f, 360.0f, 0);
    Frame();
    Controller()->ResetCamera();
    Mouse(640.0f, 360.0f, c.buttons);
    Frame();
    Mouse(640.0f + c.dx, 360.0f, c.buttons);
    Frame();
    EXPECT_NEAR(camera->yaw, c.wantYaw, 1e-4f);
    EXPECT_NEAR(camera->pan.x, c.wantPanX, 1e-4f);
    Mouse(640.0f, 360.0f, 0);
    Frame();
  }
}

TEST_F(CharViewer, ButtonsAndScaleBitsReachTheCamera) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxCharViewerCamera* camera = Controller()->GetCamera();
  // Both scale bits held: only the zoom out runs.
  Frame(0, kxGalleryCharViewer::kScaleUpBit | kxGalleryCharViewer::kScaleDownBit);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.5f);
  Frame(0, kxGalleryCharViewer::kScaleUpBit);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
  // The rotation cross's "right" part held, then the movement cross's.
  // (The pointer gets there first with no button held, so no drag counts.)
  auto press = [&](float x, float y) {
    Mouse(x, y, 0);
    Frame();
    Mouse(x, y, 1, 1);
    Frame();
  };
  const float cy = testsupport::kGalleryViewerCrossY;
  press(testsupport::kGalleryViewerRotX + 30.0f, cy);
  EXPECT_NEAR(camera->yaw, 1.5f, 1e-4f);
  press(testsupport::kGalleryViewerMoveX + 30.0f, cy);
  EXPECT_NEAR(camera->yaw, 1.5f, 1e-4f);
  EXPECT_GT(camera->pan.x, 0.0f);
  // The reset button puts the view back and plays its sound.
  press(testsupport::kGalleryViewerResetX + 20.0f, testsupport::kGalleryViewerButtonY + 20.0f);
  EXPECT_EQ(camera->yaw, 0.0f);
  EXPECT_EQ(camera->pan.x, 0.0f);
  EXPECT_EQ(CountSound(kxGalleryCharViewer::kSoundReset), 1);
  // The move modifier held turns the pad's directions into pans.
  Mouse(0.0f, 0.0f, 0);
  Frame(0, 0x100 | 0x80);
  EXPECT_EQ(camera->yaw, 0.0f);
  EXPECT_GT(camera->pan.x, 0.0f);
}

TEST_F(CharViewer, BackClosesTheMenuAndEndsTheViewing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Frame(system_->cancelMask);
  EXPECT_EQ(CountSound(kxGalleryCharViewer::kSoundBack), 1);
  ASSERT_TRUE(RunUntil([&] { return viewer_->GetState() == kxGalleryCharViewer::kEnd; }));
  EXPECT_EQ(viewer_->GetMenu()->GetState(), kxUiCmnBase::kCmnClosed);
}

// ---- the controller ----

TEST_F(CharViewer, PlayListsOfMissingSlotsAreNotStored) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxCharViewerAnmController* controller = Controller();
  controller->AddPlayList(4, {{12, 1, -1}, {13, -1, -1}});
  EXPECT_EQ(controller->SelectPlayList(4), 0);
  // A list stored under an id is dropped when the id is given an unplayable one.
  EXPECT_EQ(controller->SelectPlayList(1), 1);
  controller->AddPlayList(1, {{17, 1, -1}});
  EXPECT_EQ(controller->SelectPlayList(1), 0);
  // Skipped steps are stepped over.
  controller->AddPlayList(5, {{16, 1, -1}, {3, 1, -1}});
  EXPECT_EQ(controller->SelectPlayList(5), 1);
  EXPECT_EQ(controller->GetCurrentStep(), 1);
  EXPECT_EQ(controller->GetCurrentAnimationName(), kCharViewerMotions[3]);
}

TEST_F(CharViewer, LoopCountsDecideWhenAStepMovesOn) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxCharViewerAnmController* controller = Controller();
  // Three seconds of frames cover each one-second animation three times.
  struct Case {
    const char* name;
    int32_t loops;
    int32_t wantStep;
  } const cases[] = {{"endless", -1, 0}, {"once", 0, 1}, {"once again", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->AddPlayList(3, {{3, c.loops, -1}, {4, -1, -1}});
    ASSERT_EQ(controller->SelectPlayList(3), 1);
    for (int i = 0; i < 150; ++i) Frame();
    EXPECT_EQ(controller->GetCurrentStep(), c.wantStep);
    EXPECT_EQ(controller->GetCurrentAnimationName(), kCharViewerMotions[c.wantStep == 0 ? 3 : 4]);
  }
}

TEST_F(CharViewer, TheFaceWrapsOnItsOwnAndAPausedStepEndsOnAWholeFrame) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxCharViewerAnmController* controller = Controller();
  ASSERT_EQ(controller->SelectPlayList(0), 1);
  zokxAnm* face = controller->GetFacePlayer();
  ASSERT_NE(face, nullptr);  // pose set 0 carries the face of slot 0
  kxAnmMirror* body = controller->GetBodyPlayer();
  // The face's animation is a third of the body's: it has wrapped before
  // the body reaches its end.
  int32_t wraps = 0, last = face->frame;
  for (int i = 0; i < 55; ++i) {
    Frame();
    if (face->frame < last) ++wraps;
    last = face->frame;
  }
  EXPECT_GE(wraps, 2);
  EXPECT_LT(body->frame, static_cast<int32_t>(testsupport::kCharViewerBodyLength));
  EXPECT_EQ(controller->GetCurrentStep(), 0);

  controller->SetPaused(1);
  const int32_t held = body->frame;
  Frame();
  EXPECT_EQ(body->frame, held);
  body->frame = held + 20;  // between two frames of 50 units
  body->frameValue = static_cast<float>(body->frame);
  controller->RequestSingleStep();
  Frame();
  EXPECT_EQ(body->frame % 50, 0);
  EXPECT_EQ(body->frame, (held + 20) / 50 * 50 + 50);
  Frame();
  EXPECT_EQ(body->frame % 50, 0);
}

TEST_F(CharViewer, ColourPatternsOfThePairedClumpAndTheOthers) {
  struct Case {
    const char* name;
    std::string pairedClump;
    int32_t colour;
    int32_t want;
  } const cases[] = {
      {"paired clump, colour 3", "1qel00bod1", 3, 1},
      {"paired clump, colour 2", "1qel00bod1", 2, 0},
      {"another clump is paired", "9zzz00bod1", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PairedClump() = c.pairedClump;
    roster_.LoadStringTable();
    ASSERT_NO_FATAL_FAILURE(Open());
    viewer_->ViewSettings().colourIndex = c.colour;
    Controller()->ApplyColor();
    EXPECT_EQ(Controller()->GetAppliedPattern("1qel00bod1"), c.want);
    Close();
  }
  PairedClump() = "1qel00bod1";
}

// ---- the overlay ----

TEST_F(CharViewer, OverlayToggleWaitsForTheGuideAndTakesClicksByState) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxUiMenuCharViewerPreview* menu = viewer_->GetMenu();
  kxUiManualWindowCharViewer* guide = menu->GetGuideWindow();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(RunUntil([&] { return guide->GetPhase() == kxUiTransition::kOpened; }));
  // Shown: a click away from "BtnVisible" does nothing.
  Mouse(640.0f, 300.0f, 1, 1);
  Frame();
  Mouse(640.0f, 300.0f, 0);
  EXPECT_EQ(menu->IsOverlayShown(), 1);
  // The pad's toggle hides it; pressed again while the guide closes, nothing.
  Frame(kxUiMenuCharViewerPreview::kToggleBit);
  EXPECT_EQ(menu->IsOverlayShown(), 0);
  Frame(kxUiMenuCharViewerPreview::kToggleBit);
  EXPECT_EQ(menu->IsOverlayShown(), 0);
  ASSERT_TRUE(RunUntil([&] { return guide->GetPhase() == kxUiTransition::kClosed && menu->ArePanelsDone(); }));
  // Hidden: any click shows it again.
  Mouse(640.0f, 300.0f, 1, 1);
  Frame();
  Mouse(640.0f, 300.0f, 0);
  EXPECT_EQ(menu->IsOverlayShown(), 1);
  Frame(kxUiMenuCharViewerPreview::kToggleBit);
  EXPECT_EQ(menu->IsOverlayShown(), 1);  // still opening
  ASSERT_TRUE(RunUntil([&] { return guide->GetPhase() == kxUiTransition::kOpened && menu->ArePanelsDone(); }));
  // Shown: a click on "BtnVisible" hides it.
  Mouse(testsupport::kGalleryViewerVisibleX + 20.0f, testsupport::kGalleryViewerButtonY + 20.0f, 0);
  Frame();
  Mouse(testsupport::kGalleryViewerVisibleX + 20.0f, testsupport::kGalleryViewerButtonY + 20.0f, 1, 1);
  Frame();
  EXPECT_EQ(menu->IsOverlayShown(), 0);
}

TEST_F(CharViewer, OverlayTextsOfCostumesPosesAndSinglePoseModels) {
  struct Case {
    const char* name;
    int32_t costume;
    const char* modelCode;
    const char* wantCostume;
    const char* wantPose0;
    const char* wantPose2;
  } const cases[] = {
      {"costume 7 without a text", 7, "1qel", "cmn_costume_08", "modelv_motion000", "modelv_motion002"},
      {"costume -1", -1, "1qel", "modelv_etc000", "modelv_motion000", "modelv_motion002"},
      {"character 110", 0, testsupport::kAllColoursCode, "cmn_costume_01", "modelv_motion006", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharViewerRow row = SyntheticRow();
    row.costumeIndex = c.costume;
    row.modelCodeString = c.modelCode;
    UseRows({row});
    EXPECT_EQ(kxUiMenuCharViewerPreview::CostumeTextId(), c.wantCostume);
    EXPECT_EQ(kxUiMenuCharViewerPreview::PoseName(0), c.wantPose0);
    EXPECT_EQ(kxUiMenuCharViewerPreview::PoseName(2), c.wantPose2);
  }
  // One pose and one colour grey the guide's lines 3 and 4.
  CharViewerRow row = SyntheticRow();
  for (int32_t m = 3; m < 18; ++m) row.motionNames[m] = "";
  row.modelCodeString = "1qel";
  UseRows({row});
  ASSERT_NO_FATAL_FAILURE(Open());
  kxUiManualWindowCharViewer* guide = viewer_->GetMenu()->GetGuideWindow();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GetLineColour(kxUiMenuCharViewerPreview::kPoseLine)[0], 0.25f);
  // Two colours are unlocked: the colour line stays white.
  EXPECT_EQ(guide->GetLineColour(kxUiMenuCharViewerPreview::kColourLine)[0], 1.0f);
  EXPECT_EQ(guide->GetLineColour(0)[0], 1.0f);
  EXPECT_EQ(guide->GetLines().size(), 7u);
}

// The control guide stands whole on the screen at the right, and its seven
// lines stand inside it, 30 units in from its left edge, one under another.
TEST_F(CharViewer, TheGuidesLinesStandInsideItsWindow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  kxUiManualWindowCharViewer* guide = viewer_->GetMenu()->GetGuideWindow();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(RunUntil([&] { return guide->GetPhase() == kxUiTransition::kOpened; }));
  Frame();
  const zokxVector3 centre = guide->GetPosition();
  const zokxVector2 size = guide->GetCurrentSize();
  const float left = centre.x - size.x / 2, right = centre.x + size.x / 2;
  const float top = centre.y - size.y / 2, bottom = centre.y + size.y / 2;
  EXPECT_GT(left, 640.0f);
  EXPECT_LE(right, 1280.0f);
  EXPECT_GE(top, 0.0f);
  EXPECT_LE(bottom, 720.0f);
  kxUiSelectListApp* list = guide->GetList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->itemCount, 7);
  // The rows print one pitch apart from the first.
  zokxVector2 first;
  list->GetRowPosition(&first, 0);
  EXPECT_NEAR(first.x, left + 30.0f, 0.5f);
  EXPECT_GT(first.y, top);
  EXPECT_GT(list->GetRowPitch(), 0.0f);
  EXPECT_LT(first.y + 6 * list->GetRowPitch(), bottom);
  ASSERT_NE(list->GetTextElement(), nullptr);
  EXPECT_EQ(list->GetTextElement()->GetAnchor() / 3, 0);  // the lines start at the inset
}

}  // namespace
