// The game's icon text over the synthetic test font (advance 10 px) with an
// icon table file and a key cap file loaded: icon widths from the records,
// key icons drawn from the key cap of the decide button the system names,
// the effect-pass rules and the table's one-time load. Draws are read back
// from what the render bridge recorded on the null device: a glyph strip
// has 7 vertices a glyph, a sprite 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/kxkeyconfigdefaults.h"
#include "bridgespritefixture.h"
#include "faketextureservices.h"
#include "icontablebuilder.h"
#include "kxcmnutil.h"
#include "kxframework.h"
#include "kxkeyicon.h"
#include "scriptedinputdevices.h"
#include "sys/kxconfigini.h"
#include "system/ui/draw/kxuiicontext.h"
#include "textfixture.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuiiconmarkup.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "zokxhash.h"
#include "zokxsystem.h"
#include "zokxtext.h"

namespace {

using testsupport::IconTableRecord;

constexpr const char* kAtlas = "atlas";
constexpr uint32_t kRightFace = 0x2000, kBottomFace = 0x4000;

std::vector<IconTableRecord> Records() {
  return {
      {"arr_r", testsupport::kIconTableFile, kAtlas, 0, 0, 8, 6, 1.0f, 0.0f, 1, 0},
      {"star", "", "", 8, 0, 6, 6, 2.0f, 0.0f, 0, 1},  // drawn in effect passes too
      {"btn_rr", "", "", 0, 8, 10, 8, 1.0f, 0.0f, 0, 0},
      {"btn_rd", "", "", 0, 8, 12, 8, 1.0f, 0.0f, 0, 0},
  };
}

class IconText : public testsupport::BridgeSpriteFixture {
 protected:
  // The key caps the fixture's key file holds.
  virtual std::vector<int> KeyCaps() const { return {145, 146}; }
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    zokxTextureIdManager::Create(64);
    zokxTextInitialize();
    sys = zokxSystem::Create();
    sys->SetupInput(8, 7);
    for (int p = 0; p < 8; ++p) sys->SetPlayerDevice(p, p);
    dev.pads[0].capability = 1u << 24;  // a type-1 pad
    dev.connected[0] = true;
    sys->MarkInputChanged();
    sys->UpdateInput();
    sys->confirmMask = kRightFace;
    sys->cancelMask = kBottomFace;
    kxSetKeyIconHooks(kxKeyIconHooks());
    manager.Init();
    kxFramework::Get().uiManager = &manager;
    WriteIconFile(Records());
    testsupport::UiFileBuilder keys(kxUiIconText::kKeyIconFile);
    for (int n : KeyCaps()) {
      char name[24];
      std::snprintf(name, sizeof name, "key_#%03d", n);
      keys.AddTexture(name, testsupport::kKeyCapWidth, testsupport::kKeyCapHeight, testsupport::KeyCapTexels(n));
    }
    ASSERT_TRUE(files.Write(kxUiIconText::kKeyIconFile, keys.Write()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxUiIconText::kKeyIconFile, false), nullptr);
    kxLoadIconTable();
    text.SetFont(font.Get());
    text.keyPlayer = 0;
    text.keyDevice = 0;  // the pad
  }
  void TearDown() override {
    kxClearIconTable();
    kxClearFrameworkIconTable();
    zokxTgbinDocManager::Get().Release(kxUiIconText::kKeyIconFile);
    zokxTgbinDocManager::Get().Release(kxIconTablePath);
    kxFramework::Get().uiManager = nullptr;
    manager.Terminate();
    zokxSystem::Destroy();
    owned.reset();
    testsupport::TgbinLoadSystem::ReleaseDocuments();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
    BridgeSpriteFixture::TearDown();
  }
  void WriteIconFile(const std::vector<IconTableRecord>& records) {
    testsupport::UiFileBuilder b(testsupport::kIconTableFile);
    b.AddTexture(kAtlas, 16, 16, std::vector<uint32_t>(256, 0xFFFFFFFFu));
    b.AddBinaryChunk(testsupport::kIconTableChunk, testsupport::BuildIconTablePayload(records));
    ASSERT_TRUE(files.Write(testsupport::kIconTableFile, b.Write()));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxIconTablePath, false), nullptr);
  }
  static uint32_t TextureOf(const char* path, const char* name) {
    const auto* chunk =
        static_cast<const zokxChunkTexture*>(FindChunkIn(path, &zokxChunkTypeTexture, zokxChunkKey::Make(name)));
    return chunk != nullptr ? chunk->GetId() : 0;
  }
  struct Drawn {
    std::vector<float> glyphX;  // left edge of each glyph
    int sprites = 0;
  };
  Drawn Draw(const char* string) {
    NewList();
    text.SetString(string);
    text.Draw();
    Drawn d;
    for (const std::vector<zokxTextVertex>& strip : Strips()) {
      if (strip.size() == 4) ++d.sprites;
      for (size_t g = 0; g + 7 <= strip.size() && strip.size() % 7 == 0; g += 7) d.glyphX.push_back(strip[g + 1].x);
    }
    return d;
  }

  testsupport::FakeTextureServices gpu;
  testsupport::TgbinLoadSystem files;
  testsupport::ScriptedInputDevices dev;
  testsupport::TextFixtureFont font;
  zokxSystem* sys = nullptr;
  kxUiManager manager;
  std::unique_ptr<kxUiIconText> owned = std::make_unique<kxUiIconText>();
  kxUiIconText& text = *owned;
};

TEST_F(IconText, IconsTakeTheirRecordsWidthAndTexture) {
  const Drawn d = Draw("A<icon arr_r>B");
  ASSERT_EQ(d.glyphX.size(), 2u);
  EXPECT_FLOAT_EQ(d.glyphX[1] - d.glyphX[0], 10.0f + 8.0f);
  EXPECT_EQ(d.sprites, 1);
  ASSERT_NE(text.sprite, nullptr);
  EXPECT_EQ(text.sprite->textureId, TextureOf(kxIconTablePath, kAtlas));
  EXPECT_FLOAT_EQ(text.sprite->position.x, d.glyphX[0] + 10.0f);
  EXPECT_FLOAT_EQ(text.sprite->size.x, 8.0f);
  // Scale 2 of the record doubles the advance.
  const Drawn star = Draw("A<icon star>B");
  EXPECT_FLOAT_EQ(star.glyphX[1] - star.glyphX[0], 10.0f + 12.0f);
  // An icon without a record takes no room and draws nothing.
  const Drawn none = Draw("A<icon nothing>B");
  EXPECT_FLOAT_EQ(none.glyphX[1] - none.glyphX[0], 10.0f);
  EXPECT_EQ(none.sprites, 0);
}

TEST_F(IconText, DecideButtonIconFollowsTheSystemSetting) {
  struct Case {
    const char* name;
    uint32_t confirm, cancel;
    const char* tag;
    const char* keyCap;
    float width;
  };
  const Case cases[] = {
      {"decide on the right face", kRightFace, kBottomFace, "A<icon btn_ok>B", "key_#145", 10},
      {"decide on the bottom face", kBottomFace, kRightFace, "A<icon btn_ok>B", "key_#146", 12},
      {"cancel on the bottom face", kRightFace, kBottomFace, "A<icon btn_cancel>B", "key_#146", 12},
      {"a battle tag's key cap, its width from its own record", kRightFace, kBottomFace, "A<icon btn_rr>B", "key_#145",
       10},
  };
  for (const Case& c : cases) {
    sys->confirmMask = c.confirm;
    sys->cancelMask = c.cancel;
    const Drawn d = Draw(c.tag);
    ASSERT_EQ(d.glyphX.size(), 2u) << c.name;
    EXPECT_FLOAT_EQ(d.glyphX[1] - d.glyphX[0], 10.0f + c.width) << c.name;
    EXPECT_EQ(d.sprites, 1) << c.name;
    ASSERT_NE(text.sprite, nullptr);
    EXPECT_EQ(text.sprite->textureId, TextureOf(kxUiIconText::kKeyIconFile, c.keyCap)) << c.name;
    // 30 units high at character size 1, its top 24 above the baseline.
    EXPECT_FLOAT_EQ(text.sprite->scale.y * text.sprite->size.y, 30.0f) << c.name;
  }
  // A key icon without its key cap draws nothing.
  dev.pads[0].capability = 2u << 24;
  sys->MarkInputChanged();
  sys->UpdateInput();
  EXPECT_EQ(Draw("<icon btn_ok>").sprites, 0);
}

// The key file also holds the fall-back cap 75 (the "?" key).
class IconTextWithFallbackCap : public IconText {
 protected:
  std::vector<int> KeyCaps() const override { return {145, 146, 75}; }
};

TEST_F(IconTextWithFallbackCap, KeysWithoutAKeyDrawTheFallbackCap) {
  // On the keyboard the stick's axes (the camera's turn, the password's
  // digits) have no key of their own: their tags draw the fall-back cap,
  // not the blank one; a key that has a cap still draws its own.
  struct Case {
    const char* tag;
    int32_t device;  // the text's key device: 1 keyboard, 0 pad
    const char* keyCap;
  };
  const Case cases[] = {
      {"A<icon btn_cud>B", 1, "key_#075"}, {"A<icon btn_clr>B", 1, "key_#075"}, {"A<icon btn_ok>B", 0, "key_#145"}};
  for (const Case& c : cases) {
    text.keyDevice = c.device;
    EXPECT_EQ(Draw(c.tag).sprites, 1) << c.tag;
    ASSERT_NE(text.sprite, nullptr);
    EXPECT_EQ(text.sprite->textureId, TextureOf(kxUiIconText::kKeyIconFile, c.keyCap)) << c.tag;
  }
}

// The game's default keys bound: on the keyboard the pad's pairs of arms
// (the character viewer's camera, the password's digits) are the arrow
// keys, drawn with the cap of both arrows; bound to other keys they have
// no cap of their own and draw the fall-back.
class IconTextWithDefaultKeys : public IconText {
 protected:
  std::vector<int> KeyCaps() const override { return {75, 136, 137}; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(IconText::SetUp());
    kxKeyIconHooks hooks;
    hooks.keyBindings = [](int32_t profile, int32_t set) -> const int32_t* {
      return GetKeyboardBindings(profile, set);
    };
    kxSetKeyIconHooks(hooks);
    for (int p = 0; p < kKeyBindingProfiles; ++p)
      for (int set = 0; set < kKeyBindingSets; ++set)
        std::copy_n(GetKeyboardBindings(p, set), kKeyBindingButtons, saved_[p][set]);
    kxKeyConfig::ResetToDefault(0);
    text.keyDevice = 1;
    text.keyPlayer = 0;
  }
  void TearDown() override {
    for (int p = 0; p < kKeyBindingProfiles; ++p)
      for (int set = 0; set < kKeyBindingSets; ++set)
        std::copy_n(saved_[p][set], kKeyBindingButtons, GetKeyboardBindings(p, set));
    kxSetKeyIconHooks(kxKeyIconHooks());
    IconText::TearDown();
  }
  int32_t saved_[kKeyBindingProfiles][kKeyBindingSets][kKeyBindingButtons] = {};
};

TEST_F(IconTextWithDefaultKeys, ThePadsPairsOfArmsDrawTheArrowKeysTheyAreBoundTo) {
  struct Case {
    const char* tag;
    const char* keyCap;
  };
  for (const Case& c : {Case{"A<icon btn_cud>B", "key_#137"}, Case{"A<icon btn_clr>B", "key_#136"}}) {
    EXPECT_EQ(Draw(c.tag).sprites, 1) << c.tag;
    ASSERT_NE(text.sprite, nullptr);
    EXPECT_EQ(text.sprite->textureId, TextureOf(kxUiIconText::kKeyIconFile, c.keyCap)) << c.tag;
  }
  EXPECT_EQ(testsupport::KeyCapName(137), "\u2191\u2193");
  EXPECT_EQ(testsupport::KeyCapName(136), "\u2190\u2192");
  // Left bound to a letter: the pair is no pair of arrow keys.
  int32_t* menu = GetKeyboardBindings(1, 0);
  ASSERT_NE(menu, nullptr);
  menu[kxButtonBindingIndex(12)] = GetKeyboardBindings(1, 1)[kxButtonBindingIndex(12)];
  EXPECT_EQ(Draw("A<icon btn_clr>B").sprites, 1);
  EXPECT_EQ(text.sprite->textureId, TextureOf(kxUiIconText::kKeyIconFile, "key_#075"));
  EXPECT_EQ(Draw("A<icon btn_cud>B").sprites, 1);
  EXPECT_EQ(text.sprite->textureId, TextureOf(kxUiIconText::kKeyIconFile, "key_#137"));
}

TEST_F(IconText, EffectPassesDrawOnlyIconsThatAskForThem) {
  struct Case {
    const char* tag;
    int32_t passMode;
    int sprites;
  };
  const Case cases[] = {{"<icon arr_r>", 0, 1},
                        {"<icon arr_r>", 1, 0},
                        {"<icon star>", 1, 1},
                        {"<icon btn_ok>", 0, 1},
                        {"<icon btn_ok>", 1, 0}};
  for (const Case& c : cases) {
    text.passMode = c.passMode;
    EXPECT_EQ(Draw(c.tag).sprites, c.sprites) << c.tag << " pass " << c.passMode;
  }
  text.passMode = 0;
  text.iconsOn = 0;
  EXPECT_EQ(Draw("<icon arr_r><icon btn_ok>").sprites, 0);
}

TEST_F(IconText, TableLoadsOnceAndSharesTheChunkWithTheFramework) {
  kxLoadFrameworkIconTable();
  const uint32_t arrow = NameCrc32String("arr_r>"), other = NameCrc32String("other>");
  ASSERT_NE(kxFindIconRecord(arrow), nullptr);
  ASSERT_NE(kxFindFrameworkIcon(arrow), nullptr);
  EXPECT_EQ(kxFindIconRecord(arrow)->width, kxFindFrameworkIcon(arrow)->width);
  EXPECT_EQ(kxFindIconRecord(NameCrc32String("star>"))->width, 6);
  // btn_ok has no record: the decide button's stands in.
  EXPECT_EQ(kxFindIconRecord(NameCrc32String("btn_ok>")), kxFindIconRecord(NameCrc32String("btn_rr>")));

  // A second load keeps the table it has.
  zokxTgbinDocManager::Get().Release(kxIconTablePath);
  kxClearFrameworkIconTable();
  WriteIconFile({{"other", testsupport::kIconTableFile, kAtlas, 0, 0, 4, 4}});
  kxLoadIconTable();
  EXPECT_EQ(kxFindIconRecord(other), nullptr);
  kxClearIconTable();
  kxLoadIconTable();
  EXPECT_NE(kxFindIconRecord(other), nullptr);
  EXPECT_EQ(kxFindIconRecord(arrow), nullptr);
}

}  // namespace
