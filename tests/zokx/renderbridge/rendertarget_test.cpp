// Render-target sets on the recording null device: what creation registers,
// what binding records, companions shared per format, and the copies around a
// sprite that samples the set it draws into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "bridgespritefixture.h"
#include "texture/rxrendertargetset.h"
#include "texture/rxtexture.h"

namespace {

constexpr uint32_t kColour1Depth6 = 1 | (6u << 16);
constexpr uint32_t Companion(uint32_t id) { return id ^ kZorxCompanionIdMask; }

class BridgeRenderTargetTest : public testsupport::BridgeSpriteFixture {
 protected:
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    zorxCreateRenderTargetManager();
    targets = zorxGetRenderTargetManager();
    ASSERT_NE(targets, nullptr);
  }
  void TearDown() override {
    zorxDestroyRenderTargetManager();
    BridgeSpriteFixture::TearDown();
  }
  int Uses(uint32_t id) { return zorxGetTextureManager()->UseCount(id); }
  // The render-target switches recorded, as "default" or the set's first id.
  std::vector<std::string> Switches() {
    std::vector<std::string> out;
    for (auto* c : All<rxDrawCommand_SetRenderTarget>()) {
      if (c->targetKind == 1) {
        out.push_back("default");
        continue;
      }
      std::string name = "?";
      for (uint32_t id : {1u, Companion(1)})
        if (zorxRenderTargetSet* s = targets->FindSet(int32_t(id)); s && s->Object() == c->renderTarget)
          name = std::to_string(id);
      out.push_back(name);
    }
    return out;
  }

  std::string oldCwd;
  rxDeviceD3D11 dev;
  rxCommandListPool pool{512 * 1024};
  rxCommandList* list = nullptr;
  zorxRenderTargetManager* targets = nullptr;
};

TEST_F(BridgeRenderTargetTest, ColourWithPrivateDepthAndItsBinding) {
  ASSERT_EQ(zorxCreateRenderTarget(1, 32, 16, kColour1Depth6, 0, 0, 0), 1);
  zorxRenderTargetSet* set = targets->FindSet(1);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(Uses(1), 1);
  EXPECT_EQ(set->attachments[0].kind, 0);
  EXPECT_EQ(set->attachments[1].id, -1);
  ASSERT_NE(set->depthStencil, nullptr);
  ASSERT_NE(set->depthStencil->Texture(), nullptr);
  EXPECT_EQ(set->depthStencil->Texture()->Format(), 29u);  // D32_FLOAT
  ASSERT_NE(set->Object(), nullptr);
  EXPECT_EQ(set->Object()->colourCount, 1u);
  EXPECT_EQ(set->Object()->depthTarget, set->depthStencil->Texture());
  EXPECT_EQ(set->Object()->width, 32u);

  NewList();
  const uint32_t sequence = zorxGetSequence();
  ASSERT_EQ(zorxSetRenderTarget(1), 1);
  const std::vector<rxDrawCommand*> cs = Commands();
  ASSERT_EQ(cs.size(), 9u);
  for (uint16_t slot = 0; slot < 8; ++slot) {
    auto* b = dynamic_cast<rxDrawCommand_BindTexture*>(cs[slot]);
    ASSERT_NE(b, nullptr) << slot;
    EXPECT_EQ(b->slot, slot);
    EXPECT_EQ(b->stage, 7u);
    EXPECT_EQ(b->texture, nullptr);
  }
  auto* s = dynamic_cast<rxDrawCommand_SetRenderTarget*>(cs[8]);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->targetKind, 2);
  EXPECT_EQ(s->renderTarget, set->Object());
  for (rxDrawCommand* c : cs) EXPECT_EQ(c->key, uint64_t{sequence} << 35) << c->GetName();
  EXPECT_EQ(targets->BoundSet(), set);
  EXPECT_EQ(targets->DefaultBound(), 0);

  // An id no set holds records nothing and leaves nothing bound.
  NewList();
  EXPECT_EQ(zorxSetRenderTarget(-1), 0);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(targets->BoundSet(), nullptr);
  EXPECT_EQ(targets->DefaultBound(), 0);
}

TEST_F(BridgeRenderTargetTest, DepthOnlySetAttachesItsTextureToTheDepthSlot) {
  ASSERT_EQ(zorxCreateRenderTarget(5, 16, 16, 6u << 16, 0, 0, 0), 1);
  zorxRenderTargetSet* set = targets->FindSet(5);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->attachments[0].id, 5);
  EXPECT_EQ(set->attachments[0].kind, 1);
  EXPECT_EQ(set->depthStencil, nullptr);
  zorxTextureEntry* e = zorxGetTextureManager()->Find(5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(set->Object()->depthTarget, e->handle->Texture());
  EXPECT_EQ(set->Object()->colourCount, 0u);
  // The companion's depth texture too.
  ASSERT_NE(set->companion, nullptr);
  EXPECT_EQ(set->companion->attachments[0].id, int32_t(Companion(5)));
  EXPECT_EQ(set->companion->attachments[0].kind, 1);
  EXPECT_EQ(Uses(Companion(5)), 1);
}

TEST_F(BridgeRenderTargetTest, SetsOfOneFormatShareACompanionUntilTheLastIsReleased) {
  ASSERT_EQ(zorxCreateRenderTarget(1, 32, 32, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxCreateRenderTarget(2, 32, 32, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxCreateRenderTarget(3, 16, 32, 1, 0, 0, 0), 1);  // another size: its own companion
  zorxRenderTargetSet* a = targets->FindSet(1);
  zorxRenderTargetSet* b = targets->FindSet(2);
  zorxRenderTargetSet* c = targets->FindSet(3);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->companion, b->companion);
  EXPECT_NE(a->companion, c->companion);
  EXPECT_EQ(targets->CompanionUsers(a), 2);
  EXPECT_EQ(Uses(Companion(1)), 1);
  EXPECT_EQ(Uses(Companion(2)), 0);
  EXPECT_EQ(Uses(Companion(3)), 1);
  EXPECT_EQ(targets->SetCount(), 5u);

  // A companion is not released by its own id: its sets still use it.
  zorxReleaseRenderTarget(int32_t(Companion(1)));
  EXPECT_EQ(Uses(Companion(1)), 1);
  EXPECT_EQ(targets->SetCount(), 5u);

  zorxReleaseRenderTarget(1);
  EXPECT_EQ(Uses(1), 0);
  EXPECT_EQ(Uses(Companion(1)), 1);
  EXPECT_EQ(targets->FindSet(int32_t(Companion(1))), b->companion);
  zorxReleaseRenderTarget(2);
  EXPECT_EQ(Uses(2), 0);
  EXPECT_EQ(Uses(Companion(1)), 0);
  EXPECT_EQ(targets->FindSet(int32_t(Companion(1))), nullptr);
  EXPECT_EQ(targets->SetCount(), 2u);
  zorxReleaseRenderTarget(2);  // no longer held: nothing happens
  EXPECT_EQ(targets->SetCount(), 2u);
}

TEST_F(BridgeRenderTargetTest, CreationClearsTheSetAndItsNewCompanion) {
  NewList();
  ASSERT_EQ(zorxCreateRenderTarget(1, 8, 8, kColour1Depth6, 0, 0, 0), 1);
  auto clears = All<rxDrawCommand_Clear>();
  ASSERT_EQ(clears.size(), 2u);
  EXPECT_EQ(clears[0]->renderTarget, targets->FindSet(1)->Object());
  EXPECT_EQ(clears[1]->renderTarget, targets->FindSet(1)->companion->Object());
  for (auto* c : clears) {
    EXPECT_EQ(c->target, 1);
    EXPECT_EQ(c->flags, 7);
    EXPECT_EQ(c->colour[0] + c->colour[1] + c->colour[2] + c->colour[3], 0.0f);
    EXPECT_EQ(c->depth, 1.0f);
  }

  // With a texture id base the registered id is not found again: the set is
  // made but nothing is attached and no clear is recorded.
  NewList();
  zorxSetTextureIdBase(0x100);
  ASSERT_EQ(zorxCreateRenderTarget(2, 8, 8, 1, 0, 0, 0), 1);
  EXPECT_TRUE(All<rxDrawCommand_Clear>().empty());
  EXPECT_EQ(targets->FindSet(2)->Object()->colourCount, 0u);
}

TEST_F(BridgeRenderTargetTest, InvalidSelectorsAndCountsAreRefused) {
  const int32_t nine[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  struct Row {
    const char* name;
    int result;
  };
  const Row rows[] = {
      {"no format at all", zorxCreateRenderTarget(1, 8, 8, 0, 0, 0, 0)},
      {"colour index 9 means none", zorxCreateRenderTarget(1, 8, 8, 9, 0, 0, 0)},
      {"colour index 10", zorxCreateRenderTarget(1, 8, 8, 10, 0, 0, 0)},
      {"depth index 8", zorxCreateRenderTarget(1, 8, 8, 8u << 16, 0, 0, 0)},
      {"nine colour targets", zorxCreateMultipleRenderTargets(9, nine, -1, 8, 8, kColour1Depth6, 0)},
      {"attachment of an unknown set", zorxCreateRenderTargetOnAttachment(1, 8, 8, 1, 0, 77, 0)},
  };
  for (const Row& row : rows) EXPECT_EQ(row.result, 0) << row.name;
  EXPECT_EQ(targets->SetCount(), 0u);
  for (uint32_t id : {1u, 10u, 18u}) EXPECT_EQ(Uses(id), 0) << id;

  // Eight colour targets with a depth texture fill slots 0-7 and 9.
  const int32_t eight[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  ASSERT_EQ(zorxCreateMultipleRenderTargets(8, eight, 20, 8, 8, kColour1Depth6, 0), 1);
  zorxRenderTargetSet* set = targets->FindSet(17);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Object()->colourCount, 8u);
  EXPECT_EQ(set->attachments[8].id, 20);
  EXPECT_EQ(set->Object()->depthTarget, zorxGetTextureManager()->Find(20)->handle->Texture());

  // A set on another set's attachment shares its texture.
  ASSERT_EQ(zorxCreateRenderTargetOnAttachment(30, 8, 8, 1, 0, 10, 3), 1);
  EXPECT_EQ(zorxGetTextureManager()->Find(30), zorxGetTextureManager()->Find(13));
}

TEST_F(BridgeRenderTargetTest, SamplingTheBoundSetCopiesThroughTheCompanion) {
  ASSERT_EQ(zorxCreateRenderTarget(1, 32, 32, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxSetRenderTarget(1), 1);
  zorxRenderTargetSet* home = targets->FindSet(1);

  // A sprite of another texture draws straight into the set.
  NewList();
  zorxSpriteDesc d;
  d.width = d.height = 8;
  d.texture = 999;
  ASSERT_EQ(zorxDrawSprite(&d), 1);
  EXPECT_TRUE(All<rxDrawCommand_SetRenderTarget>().empty());

  NewList();
  d.texture = 1;
  ASSERT_EQ(zorxDrawSprite(&d), 1);
  // Copy in (drawn into the companion), the sprite in the companion, copy
  // back (drawn into the set); no copy nests inside a copy.
  EXPECT_EQ(Switches(), (std::vector<std::string>{"default", std::to_string(Companion(1)), "default",
                                                  std::to_string(Companion(1)), "default", "1", "default", "1"}));
  EXPECT_EQ(All<rxDrawCommand_RenderPolygon>().size(), 3u);
  EXPECT_EQ(targets->BoundSet(), home);
  EXPECT_EQ(targets->CopyHome(), nullptr);
  // The restored viewport.
  float x, y, w, h, mn, mx;
  zorxGetViewport(&x, &y, &w, &h, &mn, &mx);
  EXPECT_EQ(w, 640.0f);
  EXPECT_EQ(h, 480.0f);
}

TEST_F(BridgeRenderTargetTest, ReleasingTheBoundSetBindsTheDefaultTarget) {
  ASSERT_EQ(zorxCreateRenderTarget(1, 32, 32, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxCreateRenderTarget(2, 32, 32, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxSetRenderTarget(1), 1);
  NewList();
  zorxReleaseRenderTarget(2);  // not bound: the binding stays
  EXPECT_TRUE(All<rxDrawCommand_SetRenderTarget>().empty());
  EXPECT_NE(targets->BoundSet(), nullptr);
  zorxReleaseRenderTarget(1);
  EXPECT_EQ(targets->BoundSet(), nullptr);
  EXPECT_EQ(targets->BoundTarget(), nullptr);
  EXPECT_EQ(targets->DefaultBound(), 1);
  EXPECT_EQ(Switches(), (std::vector<std::string>{"default"}));
  EXPECT_EQ(targets->SetCount(), 0u);
}

TEST_F(BridgeRenderTargetTest, ClearFollowsTheBoundSet) {
  ASSERT_EQ(zorxCreateRenderTarget(1, 32, 16, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxSetRenderTarget(1), 1);
  NewList();
  zorxClear(1);
  auto clears = All<rxDrawCommand_Clear>();
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0]->target, 1);
  EXPECT_EQ(clears[0]->renderTarget, targets->FindSet(1)->Object());
  auto viewports = All<rxDrawCommand_SetScreenViewport>();
  ASSERT_FALSE(viewports.empty());
  EXPECT_EQ(viewports[0]->rect.right, 32);
  EXPECT_EQ(viewports[0]->rect.bottom, 16);
}

// A plane clear takes its own colour, whatever the thread's clear colour,
// and names one plane of the bound set; on the back buffer it records
// nothing.
TEST_F(BridgeRenderTargetTest, APlaneClearNamesOnePlaneOfTheBoundSetWithItsOwnColour) {
  const float empty[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  zorxSetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  zorxSetDefaultRenderTarget();
  NewList();
  zorxClearPlane(1, empty);
  EXPECT_TRUE(All<rxDrawCommand_Clear>().empty());

  ASSERT_EQ(zorxCreateRenderTarget(1, 32, 16, 1, 0, 0, 0), 1);
  ASSERT_EQ(zorxSetRenderTarget(1), 1);
  zorxSetViewport(4, 2, 8, 8, 0, 1);
  NewList();
  zorxClearPlane(1, empty);
  auto clears = All<rxDrawCommand_Clear>();
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0]->target, 1);
  EXPECT_EQ(clears[0]->method, 0);
  EXPECT_EQ(clears[0]->plane, 1);
  EXPECT_EQ(clears[0]->flags, 1);
  EXPECT_EQ(clears[0]->renderTarget, targets->FindSet(1)->Object());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(clears[0]->colour[i], empty[i]) << i;
  // The whole target for the clear, the caller's viewport after it.
  auto viewports = All<rxDrawCommand_SetScreenViewport>();
  ASSERT_EQ(viewports.size(), 2u);
  EXPECT_EQ(viewports[0]->rect.right, 32);
  EXPECT_EQ(viewports[1]->rect.left, 4);
  EXPECT_EQ(viewports[1]->rect.right, 12);
  // A plain clear still clears every plane.
  NewList();
  zorxClear(1);
  ASSERT_EQ(All<rxDrawCommand_Clear>().size(), 1u);
  EXPECT_EQ(All<rxDrawCommand_Clear>()[0]->plane, -1);
  EXPECT_EQ(All<rxDrawCommand_Clear>()[0]->colour[0], 0.5f);
}

}  // namespace
