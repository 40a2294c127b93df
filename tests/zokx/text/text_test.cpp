// Text runs, layout, measurement and batched drawing: the strips a text
// draws are read back from what the render bridge recorded on the null
// device.
#include <gtest/gtest.h>

#include <barrier>
#include <cstring>
#include <string>
#include <thread>

#include "bridgespritefixture.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "memory/zokxmemory.h"
#include "textfixture.h"
#include "uidisplaycamera.h"
#include "zokxfont2param.h"
#include "zokxtext.h"
#include "zokxtextmarkup.h"

namespace {

class TextTest : public testsupport::BridgeSpriteFixture {
 protected:
  void SetUp() override {
    BridgeSpriteFixture::SetUp();
    testsupport::UseUiDisplayCamera(640, 480);
    zokxTextInitialize();
    text.SetFont(font.Get());
  }
  void TearDown() override {
    text.SetText(nullptr, 0);  // runs go back to the pool before it goes
    zokxTextTerminate();
    BridgeSpriteFixture::TearDown();
  }
  // The strips drawn since the last NewList, read again at every call (a
  // reference into them lasts until the next call).
  const std::vector<std::vector<zokxTextVertex>>& TextBatches() {
    strips_ = Strips();
    return strips_;
  }
  void Set(const char* s) { text.SetText(s, static_cast<int32_t>(std::strlen(s))); }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const zokxFont2Param* r : text.GetRuns()) kinds.push_back(r->kind);
    return kinds;
  }
  // Top-left corner of glyph quad g of the only batch.
  const zokxTextVertex& Corner(int g, int batch = 0) { return TextBatches()[batch][g * 7 + 1]; }

  testsupport::TextFixtureFont font;
  zokxText text;
  std::vector<std::vector<zokxTextVertex>> strips_;
};

TEST_F(TextTest, RunsLinesAndGlyphCount) {
  Set("AB\nC");
  EXPECT_EQ(Kinds(), (std::vector<int>{1, 1, 2, 1}));
  EXPECT_EQ(text.lineCount, 2);
  EXPECT_EQ(text.CountGlyphs(), 3);
  EXPECT_EQ(text.maxLineWidth, 20);
  EXPECT_EQ(text.lineHeight, 20);
  EXPECT_EQ(text.totalHeight, 40);

  // A character the font lacks is drawn as "=" and stands for its bytes.
  Set("A\xC3\xA9");
  ASSERT_EQ(text.GetRuns().size(), 2u);
  EXPECT_STREQ(text.GetRuns()[1]->text, "=");
  EXPECT_EQ(text.GetRuns()[1]->byteLength, 2);

  for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
    text.SetText(empty, empty ? 0 : 5);
    EXPECT_TRUE(text.GetRuns().empty());
    text.Draw();
    EXPECT_TRUE(TextBatches().empty());
  }
}

TEST_F(TextTest, SizesAndWidths) {
  Set("AB\nCDE");
  zokxVector2 size;
  text.GetTextSize(&size);
  EXPECT_FLOAT_EQ(size.x, 30);
  EXPECT_FLOAT_EQ(size.y, 40);
  text.GetTextSize(&size, 0, 0);
  EXPECT_FLOAT_EQ(size.x, 0);  // no glyphs, full height
  EXPECT_FLOAT_EQ(size.y, 40);
  text.GetTextSize(&size, 2, 1);  // B, then C on the next line
  EXPECT_FLOAT_EQ(size.x, 10);
  EXPECT_FLOAT_EQ(text.GetLineWidth(0), 20);
  EXPECT_FLOAT_EQ(text.GetLineWidth(1), 30);
  EXPECT_EQ(text.CountGlyphsToWidth(0, 0, 15), 1);
  EXPECT_EQ(text.CountGlyphsToWidth(0, 0, 100), 2);  // the first line only

  text.spacing = zokxVector2(2, 5);
  text.scale = zokxVector2(2, 1);
  Set("AB\nCDE");
  EXPECT_EQ(text.maxLineWidth, 3 * (2 + 20));
  EXPECT_EQ(text.totalHeight, 5 + 40);
  zokxVector2 cell;
  text.GetCharSize(&cell);
  EXPECT_FLOAT_EQ(cell.x, 16);
  EXPECT_FLOAT_EQ(cell.y, 16);
  EXPECT_FLOAT_EQ(text.GetLineHeight(), 20);
}

TEST_F(TextTest, AnchorsPlaceTheBlock) {
  struct Case {
    int anchor;
    float x, y;  // top-left of the first glyph for a 20 x 40 block at (100, 200)
  };
  // Glyph top = baseline (17 below the block top) - bearing 10.
  const Case cases[] = {{0, 100, 207}, {1, 100, 187}, {2, 100, 167}, {3, 90, 207}, {4, 90, 187},
                        {5, 90, 167},  {6, 80, 207},  {7, 80, 187},  {8, 80, 167}};
  for (const Case& c : cases) {
    NewList();
    text.anchor = c.anchor;
    text.position = zokxVector2(100, 200);
    Set("AB\nC");
    text.Draw();
    ASSERT_EQ(TextBatches().size(), 1u) << c.anchor;
    EXPECT_FLOAT_EQ(Corner(0).x, c.x) << c.anchor;
    EXPECT_FLOAT_EQ(Corner(0).y, c.y) << c.anchor;
    // The second line starts one line height lower, at the block's left.
    EXPECT_FLOAT_EQ(Corner(2).y, c.y + 20) << c.anchor;
  }
}

TEST_F(TextTest, LineAlignment) {
  struct Case {
    int align;
    float secondLineX;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 5}, Case{2, 10}}) {
    NewList();
    text.lineAlign = c.align;
    Set("AB\nC");
    text.Draw();
    EXPECT_FLOAT_EQ(Corner(0).x, 0) << c.align;
    EXPECT_FLOAT_EQ(Corner(2).x, c.secondLineX) << c.align;
  }
}

TEST_F(TextTest, GlyphQuadStripAndColours) {
  text.SetColor(0x11223344);
  Set("A\nBC");
  text.SetGlyphAlpha(1, 0.0f);  // B: line breaks are not counted
  text.Draw();
  ASSERT_EQ(TextBatches().size(), 1u);
  const std::vector<zokxTextVertex> v = TextBatches()[0];
  ASSERT_EQ(v.size(), 21u);
  // The text's draw flags reach the bridge: 0xE61 sorts in stage 2 of the
  // sequence.
  EXPECT_EQ(All<rxDrawCommand_RenderPolygon>()[0]->key, zorxSpriteSortKey(0xE61u, zorxGetSequence(), 0));
  // Joining vertices have colour 0 and texel 0.
  for (int i : {0, 5, 6}) {
    EXPECT_EQ(v[i].a, 0.0f);
    EXPECT_EQ(v[i].u, 0.0f);
  }
  EXPECT_FLOAT_EQ(v[1].r, 0x11 / 255.0f);
  EXPECT_FLOAT_EQ(v[1].a, 0x44 / 255.0f);
  EXPECT_EQ(v[8].a, 0.0f);  // B hidden
  EXPECT_FLOAT_EQ(v[15].a, 0x44 / 255.0f);
  // 'A' (65) sits at texel (8, 48) of the fixture font; quads are 8 x 12.
  EXPECT_EQ(v[1].u, 8.0f);
  EXPECT_EQ(v[1].v, 48.0f);
  EXPECT_EQ(v[4].u, 16.0f);
  EXPECT_EQ(v[4].v, 60.0f);
  EXPECT_FLOAT_EQ(v[4].x - v[1].x, 8.0f);
  EXPECT_FLOAT_EQ(v[4].y - v[1].y, 12.0f);
  EXPECT_FLOAT_EQ(v[1].z, 1.0f);
  // Invisible or transparent texts draw nothing.
  NewList();
  text.colour[3] = 0.0f;
  text.Draw();
  text.colour[3] = 1.0f;
  text.visible = 0;
  text.Draw();
  EXPECT_TRUE(TextBatches().empty());
}

// While recorded, each drawn text leaves the bounds of its visible glyph
// quads (moved by its matrix in mode 1), its depth, colour and glyphs; an
// effect pass under a text, a hidden glyph and any draw while the
// recording is off leave nothing.
TEST_F(TextTest, RecordedTextsLeaveTheirVisibleGlyphsBounds) {
  zokxTextMarkup shadow;
  shadow.SetFont(font.Get());
  shadow.SetText("AB", 2);
  shadow.position = zokxVector2(0, 0);
  struct Case {
    const char* name;
    const char* string;
    int hiddenGlyph;  // -1: none
    int mode;
    float x0, x1;  // the bounds across, from the first quad's left edge
  };
  // Quads are 8 wide, a glyph's advance 10.
  const Case cases[] = {{"one line", "AB", -1, 0, 0, 18},
                        {"the last glyph hidden", "ABC", 2, 0, 0, 18},
                        {"the first glyph hidden", "ABC", 0, 0, 10, 28},
                        {"mode 1 through the matrix", "AB", -1, 1, 5, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewList();
    text.position = zokxVector2(100, 200);
    text.depth = 0.5f;
    text.SetColor(0x204060FFu);
    text.drawMode = c.mode;
    text.matrix.SetTranslation(5, 6, 0);
    Set(c.string);
    if (c.hiddenGlyph >= 0) text.SetGlyphAlpha(c.hiddenGlyph, 0.0f);
    zokxRecordDrawnTextRects(true);
    text.Draw();
    shadow.passMode = 1;
    shadow.Draw();
    const std::vector<zokxDrawnTextRect> rects = zokxTakeDrawnTextRects();
    zokxRecordDrawnTextRects(false);
    ASSERT_EQ(rects.size(), 1u);
    const zokxTextVertex& first = Corner(0);
    const float dy = c.mode == 1 ? 6.0f : 0.0f;
    EXPECT_FLOAT_EQ(rects[0].x0, first.x + c.x0);
    EXPECT_FLOAT_EQ(rects[0].x1, first.x + c.x1);
    EXPECT_FLOAT_EQ(rects[0].y0, first.y + dy);
    EXPECT_FLOAT_EQ(rects[0].y1, first.y + 12.0f + dy);
    EXPECT_FLOAT_EQ(rects[0].depth, 0.5f);
    EXPECT_EQ(rects[0].rgba, 0x204060FFu);
    EXPECT_EQ(rects[0].text, c.hiddenGlyph == 0 ? "BC" : c.hiddenGlyph == 2 ? "AB" : c.string);
  }
  text.drawMode = 0;
  // Off: nothing kept, and nothing left for the next recording.
  text.Draw();
  zokxRecordDrawnTextRects(true);
  EXPECT_TRUE(zokxTakeDrawnTextRects().empty());
  // A shown markup text counts.
  shadow.passMode = 0;
  shadow.Draw();
  EXPECT_EQ(zokxTakeDrawnTextRects().size(), 1u);
  zokxRecordDrawnTextRects(false);
  shadow.SetText(nullptr, 0);
}

class CountingText : public zokxText {
 public:
  explicit CountingText(const rxCommandList* list) : list_(list) {}
  void OnFlushed() override { flushes.push_back(testsupport::RecordedPolygons(*list_).size()); }
  std::vector<size_t> flushes;  // batches recorded at each flush

 private:
  const rxCommandList* list_;
};

TEST_F(TextTest, LongTextsDrawInBatchesWithOnFlushedAfterEach) {
  struct Case {
    int glyphs;
    std::vector<size_t> counts;
  };
  const Case cases[] = {{779, {779 * 7}}, {780, {779 * 7, 7}}, {1559, {779 * 7, 779 * 7, 7}}};
  for (const Case& c : cases) {
    NewList();
    CountingText t(list);
    t.SetFont(font.Get());
    const std::string s(static_cast<size_t>(c.glyphs), 'A');
    t.SetText(s.data(), static_cast<int32_t>(s.size()));
    t.Draw();
    ASSERT_EQ(TextBatches().size(), c.counts.size()) << c.glyphs;
    for (size_t i = 0; i < c.counts.size(); ++i) {
      EXPECT_EQ(TextBatches()[i].size(), c.counts[i]) << c.glyphs;
      EXPECT_LE(TextBatches()[i].size(), zokxText::kMaxBatchVertices);
      EXPECT_EQ(t.flushes[i], i + 1) << "OnFlushed runs right after batch " << i;
    }
  }
}

TEST_F(TextTest, DrawModeOneGoesThroughTheTextMatrixAndQueuesOnTheCurrentLayer) {
  text.matrix.SetTranslation(5, 6, 7);
  Set("A");
  // Without a current layer the strip is drawn at once: through the text's
  // matrix in mode 1, in screen space (the identity at a screen scale of 1)
  // in mode 2.
  struct Row {
    int mode;
    float dx, dy;  // where the first corner lands, from its own position
  };
  for (const Row& row : {Row{1, 5, 6}, Row{2, 0, 0}}) {
    SCOPED_TRACE(row.mode);
    NewList();
    text.drawMode = row.mode;
    text.Draw();
    ASSERT_EQ(TextBatches().size(), 1u);
    float px, py;
    ToPixel(Constant(0), Corner(0).x, Corner(0).y, &px, &py);
    EXPECT_NEAR(px, Corner(0).x + row.dx, 1e-3f);
    EXPECT_NEAR(py, Corner(0).y + row.dy, 1e-3f);
  }

  // With a current layer (the primary layer of the thread's current layer
  // set) mode 1 queues a copy there with the matrix of the moment; it draws
  // when the layer draws its nodes.
  zokxLayerManager::Create();
  zokxRegisterRenderLayers();
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(64 * 1024);
  {
    // The reference owns the set.
    auto* set = ZOKX_NEW zokxLayerSet("TEXT", nullptr, static_cast<const zokxRenderLayerTable*>(nullptr));
    zokxLayerSetRef ref(set);
    ASSERT_NE(set->AddLayer("NORMAL", "STRIPS", 0, 0, nullptr, 1), nullptr);
    zokxLayer* layer = set->GetList().FindLayer("STRIPS");
    ASSERT_NE(layer, nullptr);
    ref.primary = 0;
    env->AddLayerRef(&ref);
    NewList();
    text.drawMode = 1;
    text.Draw();
    EXPECT_TRUE(TextBatches().empty());
    EXPECT_TRUE(layer->HasNodes());
    zorxLoadIdentity();
    layer->DrawNodes();
    layer->Clear();
    ASSERT_EQ(TextBatches().size(), 1u);
    float px, py;
    ToPixel(Constant(0), Corner(0).x, Corner(0).y, &px, &py);
    EXPECT_NEAR(px, Corner(0).x + 5, 1e-3f);
    EXPECT_NEAR(py, Corner(0).y + 6, 1e-3f);
    env->RemoveLayerRef(&ref);
  }
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zokxReleaseRenderLayers();
  zokxLayerManager::Destroy();
}

// Two threads draw texts of different colours at once. Each text waits at
// its last run until the other thread has laid out all its glyphs too, and
// only then hands its batch to the bridge, so a vertex buffer shared between
// threads would draw one thread's colour in the other's strip.
class MeetingText : public zokxText {
 public:
  explicit MeetingText(std::barrier<>* meeting) : meeting_(meeting) {}
  float OnDrawRun(zokxFont2Param* run, const zokxVector2& pen, float* colour, int32_t index) override {
    if (index + 1 == static_cast<int32_t>(GetRuns().size())) meeting_->arrive_and_wait();
    return zokxText::OnDrawRun(run, pen, colour, index);
  }

 private:
  std::barrier<>* meeting_;
};

TEST_F(TextTest, TwoThreadsDrawTextAtOnce) {
  std::barrier<> meeting(2);
  rxCommandList* lists[2] = {pool.AcquireList(), pool.AcquireList()};
  auto draw = [&](rxCommandList* own, uint32_t colour) {
    zorxInitThreadDrawState(0);
    zorxRegisterDrawThread();
    zorxGetThreadDrawContext()->commandList = own;
    {
      MeetingText t(&meeting);
      t.SetFont(font.Get());
      t.SetColor(colour);
      const std::string s(300, 'B');
      t.SetText(s.data(), static_cast<int32_t>(s.size()));
      t.Draw();
    }
    zorxGetThreadDrawContext()->commandList = nullptr;
    zorxUnregisterDrawThread();
    zorxReleaseThreadDrawState();
  };
  std::thread first(draw, lists[0], 0xFF0000FFu);
  std::thread second(draw, lists[1], 0x000000FFu);
  first.join();
  second.join();
  const float red[2] = {1.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<rxDrawCommand_RenderPolygon*> drawn = testsupport::RecordedPolygons(*lists[i]);
    ASSERT_EQ(drawn.size(), 1u);
    // The ring stages a buffer in the list of the thread that began writing
    // it: the main thread's, or this thread's when the strip needed a new one.
    std::vector<zokxTextVertex> strip = testsupport::DrawnTextStrip(*lists[i], *drawn[0]);
    if (strip.empty()) strip = testsupport::DrawnTextStrip(*list, *drawn[0]);
    ASSERT_EQ(strip.size(), 300u * 7);
    int wrong = 0;
    for (size_t v = 0; v < strip.size(); ++v)
      if (v % 7 >= 1 && v % 7 <= 4 && strip[v].r != red[i]) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
