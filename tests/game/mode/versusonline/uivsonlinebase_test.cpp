// The online screens' shared routines: the ready flag that Reset and
// ReleaseAll move, the part lookup by name, and where the guide text goes.
#include <gtest/gtest.h>

#include <string>

#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuivsonlinebase.h"
#include "network/kxnetmanager.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuiobject.h"
#include "uiwindowfixture.h"

namespace {

// An element that counts its node lookups and answers a node for one name.
class LookupElement : public kxUiObject {
 public:
  void Ctrl() override {}
  void Draw() override {}
  zokxTransformNode* FindNode(const zokxChunkKey& key) override {
    ++lookups;
    lastText = key.text != nullptr ? key.text : "";
    return key.set != 0 && key.text != nullptr && std::string(key.text) == "dmy_found" ? node : nullptr;
  }
  int lookups = 0;
  std::string lastText;
  zokxTransformNode* node = reinterpret_cast<zokxTransformNode*>(&lookups);
};

using UiVsOnlineBaseTest = testsupport::UiWindowFixture;

TEST_F(UiVsOnlineBaseTest, ResetMakesAScreenReadyAndReleaseAllUnreadiesIt) {
  kxUiVsOnlineBase screen;
  EXPECT_EQ(screen.IsReady(), 0);
  EXPECT_EQ(screen.GetNextScreen(), kVsOnlineNoRequest);
  EXPECT_EQ(screen.GetExitValue(), 0);
  screen.ResetState();
  EXPECT_EQ(screen.IsReady(), 1);
  screen.ReleaseAll();
  EXPECT_EQ(screen.IsReady(), 0);
}

TEST_F(UiVsOnlineBaseTest, FindPartByNameLooksUpOnlyWithElementAndName) {
  LookupElement element;
  EXPECT_EQ(kxUiFindPartByName(&element, nullptr), nullptr);
  EXPECT_EQ(kxUiFindPartByName(nullptr, "dmy_found"), nullptr);
  EXPECT_EQ(element.lookups, 0) << "a null name does no lookup";
  EXPECT_EQ(kxUiFindPartByName(&element, "dmy_found"), element.node);
  EXPECT_EQ(kxUiFindPartByName(&element, "dmy_other"), nullptr);
  EXPECT_EQ(element.lookups, 2);
  EXPECT_EQ(element.lastText, "dmy_other");
}

TEST_F(UiVsOnlineBaseTest, GuideTextGoesToTheOnlineMenuWhileItsManagerExists) {
  kxUiVsOnlineShowGuideText("networkmode_037");  // neither manager: nothing happens
  kxNetManager net;
  kxNetManager::SetInstance(&net);
  kxUiNetBattleManager* manager = kxUiNetBattleManager::Create();
  ASSERT_NE(manager->GetGuideLine(), nullptr);
  kxUiVsOnlineShowGuideText("networkmode_037");
  // "MSG_Back" is one of the fixture's texts.
  kxUiVsOnlineShowGuideText("MSG_Back");
  EXPECT_EQ(std::string(manager->GetGuideLine()->string.c_str()), "Back");
  kxUiVsOnlineShowGuideText(nullptr);
  EXPECT_EQ(std::string(manager->GetGuideLine()->string.c_str()), "") << "a null id clears the line";
  kxUiNetBattleManager::Destroy();
  kxNetManager::SetInstance(nullptr);
}

TEST_F(UiVsOnlineBaseTest, TheScrollBarHolderOwnsASetUpBar) {
  kxUiVsOnlineScrollBar holder;
  ASSERT_NE(holder.Get(), nullptr);
}

}  // namespace
