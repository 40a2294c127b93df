// Text runs, layout, measurement and batched drawing.
#include <gtest/gtest.h>

#include <barrier>
#include <cstring>
#include <string>
#include <thread>

#include "textfixture.h"
#include "zokxfont2param.h"
#include "zokxtext.h"

namespace {

using testsupport::TextBatches;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxTextInitialize();
    testsupport::RecordTextBatches();
    text.SetFont(font.Get());
  }
  void TearDown() override {
    testsupport::StopRecordingTextBatches();
    text.SetText(nullptr, 0);  // runs go back to the pool before it goes
    zokxTextTerminate();
  }
  void Set(const char* s) { text.SetText(s, static_cast<int32_t>(std::strlen(s))); }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const zokxFont2Param* r : text.GetRuns()) kinds.push_back(r->kind);
    return kinds;
  }
  // Top-left corner of glyph quad g of the only batch.
  const zokxTextVertex& Corner(int g, int batch = 0) { return TextBatches()[batch].vertices[g * 7 + 1]; }

  testsupport::TextFixtureFont font;
  zokxText text;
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
    TextBatches().clear();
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
    TextBatches().clear();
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
  const auto& v = TextBatches()[0].vertices;
  ASSERT_EQ(v.size(), 21u);
  EXPECT_EQ(TextBatches()[0].flags, 0xE61u);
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
  TextBatches().clear();
  text.colour[3] = 0.0f;
  text.Draw();
  text.colour[3] = 1.0f;
  text.visible = 0;
  text.Draw();
  EXPECT_TRUE(TextBatches().empty());
}

class CountingText : public zokxText {
 public:
  void OnFlushed() override { flushes.push_back(TextBatches().size()); }
  std::vector<size_t> flushes;  // batches recorded at each flush
};

TEST_F(TextTest, LongTextsDrawInBatchesWithOnFlushedAfterEach) {
  struct Case {
    int glyphs;
    std::vector<size_t> counts;
  };
  const Case cases[] = {{779, {779 * 7}}, {780, {779 * 7, 7}}, {1559, {779 * 7, 779 * 7, 7}}};
  for (const Case& c : cases) {
    TextBatches().clear();
    CountingText t;
    t.SetFont(font.Get());
    const std::string s(static_cast<size_t>(c.glyphs), 'A');
    t.SetText(s.data(), static_cast<int32_t>(s.size()));
    t.Draw();
    ASSERT_EQ(TextBatches().size(), c.counts.size()) << c.glyphs;
    for (size_t i = 0; i < c.counts.size(); ++i) {
      EXPECT_EQ(TextBatches()[i].vertices.size(), c.counts[i]) << c.glyphs;
      EXPECT_LE(TextBatches()[i].vertices.size(), zokxText::kMaxBatchVertices);
      EXPECT_EQ(t.flushes[i], i + 1) << "OnFlushed runs right after batch " << i;
    }
  }
}

TEST_F(TextTest, DrawModeOneQueuesOnTheCurrentLayerWithTheTextMatrix) {
  text.drawMode = 1;
  text.matrix.SetTranslation(5, 6, 7);
  Set("A");
  text.Draw();  // no layer queue: drawn at once
  ASSERT_EQ(TextBatches().size(), 1u);
  EXPECT_EQ(TextBatches()[0].mode, 1);
  testsupport::RecordTextBatches(true);
  text.Draw();
  ASSERT_EQ(TextBatches().size(), 1u);
  EXPECT_EQ(TextBatches()[0].mode, 2);
  text.drawMode = 2;
  text.Draw();
  EXPECT_EQ(TextBatches()[1].mode, 0);
}

// Two threads draw texts of different colours at once. Each thread's batch
// is checked only after both threads have filled their vertices and entered
// the draw, so a vertex buffer shared between threads would show the other
// thread's colour.
std::barrier<>* g_bothDrawing = nullptr;
thread_local float t_expectedRed = -1;
std::atomic<int> g_wrongVertices{0};
std::atomic<int> g_batchesSeen{0};

void CheckedDraw(const zokxTextVertex* v, uint32_t count, uint32_t, uint32_t) {
  g_bothDrawing->arrive_and_wait();
  for (uint32_t i = 0; i < count; ++i)
    if (i % 7 >= 1 && i % 7 <= 4 && v[i].r != t_expectedRed) ++g_wrongVertices;
  g_batchesSeen++;
}

TEST_F(TextTest, TwoThreadsDrawTextAtOnce) {
  std::barrier<> bothDrawing(2);
  g_bothDrawing = &bothDrawing;
  g_wrongVertices = 0;
  g_batchesSeen = 0;
  zokxTextDrawHooks hooks;
  hooks.drawScreen = &CheckedDraw;
  zokxSetTextDrawHooks(&hooks);
  auto draw = [this](uint32_t colour, float red) {
    t_expectedRed = red;
    zokxText t;
    t.SetFont(font.Get());
    t.SetColor(colour);
    const std::string s(300, 'B');
    t.SetText(s.data(), static_cast<int32_t>(s.size()));
    t.Draw();
  };
  std::thread first(draw, 0xFF0000FFu, 1.0f);
  std::thread second(draw, 0x000000FFu, 0.0f);
  first.join();
  second.join();
  EXPECT_EQ(g_batchesSeen.load(), 2);
  EXPECT_EQ(g_wrongVertices.load(), 0);
  g_bothDrawing = nullptr;
}

}  // namespace
