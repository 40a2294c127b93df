// Parameter and name tables, vertex elements, layouts, streams and index counts.
#include <gtest/gtest.h>

#include "object/rxnametable.h"
#include "resource/rxbuffer.h"
#include "shader/rxshader.h"
#include "shader/rxshaderparamtable.h"
#include "vertex/rxvertexelement.h"
#include "shader/shader.h"
#include "vertex/rxvertexlayout.h"

namespace {

TEST(ShaderParamTable, AddVariableAndMergeRules) {
  rxShaderParamTable vs;
  vs.AddBuffer(0, "Scene", 96);
  vs.AddVariable(0, "World", 0, 64, 2);
  vs.AddVariable(0, "Scale", 80, 4, 2);
  vs.AddVariable(0, "World", 64, 16, 2);  // a second record with the same name
  vs.AddVariable(7, "Lost", 0, 4, 2);     // no buffer at slot 7
  rxConstantBufferRecord* b = vs.FindBuffer(0);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->variables.variables.size(), 3u);
  EXPECT_EQ(b->variables.Find("World")->offset, 0u) << "lookups find the first record";
  EXPECT_EQ(b->variables.highestExtent, 84u);
  EXPECT_EQ(vs.FindBuffer(7), nullptr);

  rxShaderParamTable ps;
  ps.AddBuffer(0, "Scene", 112);
  ps.AddVariable(0, "World", 0, 64, 4);  // same offset and size: masks combine
  ps.AddVariable(0, "Scale", 84, 4, 4);  // another offset: the first is kept alone
  ps.AddVariable(0, "Tint", 96, 16, 4);  // new: added
  ps.AddBuffer(3, "Light", 16);
  ps.AddVariable(3, "Colour", 0, 16, 4);

  rxShaderParamTable pass;
  pass.Merge(vs);
  pass.Merge(ps);
  rxConstantBufferRecord* m = pass.FindBuffer(0);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->size, 112u);
  struct Row {
    const char* name;
    uint32_t offset;
    uint8_t mask;
  } rows[] = {{"World", 0, 6}, {"Scale", 80, 2}, {"Tint", 96, 4}};
  for (auto& r : rows) {
    const rxShaderVariable* v = m->variables.Find(r.name);
    ASSERT_TRUE(v) << r.name;
    EXPECT_EQ(v->offset, r.offset) << r.name;
    EXPECT_EQ(v->UsageMask(), r.mask) << r.name;
  }
  EXPECT_EQ(m->variables.highestExtent, 112u);
  ASSERT_TRUE(pass.FindBuffer(3));
  EXPECT_EQ(pass.FindBuffer(3)->variables.Find("Colour")->UsageMask(), 4);
}

TEST(ShaderParamTable, VariableHashAndPackedSize) {
  rxShaderParamTable t;
  t.AddBuffer(1, "B", 16);
  t.AddVariable(1, "V", 4, 12, 0x84);
  const rxShaderVariable& v = t.FindBuffer(1)->variables.variables[0];
  EXPECT_EQ(v.Size(), 12u);
  EXPECT_EQ(v.UsageMask(), 0x84);
  EXPECT_EQ(v.hash, 4u ^ rxNameId::Crc("V") ^ 12u);
}

TEST(ResourceNameTable, MergeKeepsFirstSlotAndCombinesMasks) {
  rxResourceNameTable vs, ps, merged;
  vs.Add("Image", 2, 2);
  vs.Add("Image", 5, 2);  // already present: ignored
  ps.Add("Image", 4, 4);
  ps.Add("Noise", 1, 4);
  merged.Merge(vs);
  merged.Merge(ps);
  ASSERT_TRUE(merged.Find("Image"));
  EXPECT_EQ(merged.Find("Image")->slot, 2);
  EXPECT_EQ(merged.Find("Image")->usageMask, 6);
  EXPECT_EQ(merged.Find("Noise")->slot, 1);
  EXPECT_EQ(merged.Find("image"), nullptr) << "case-sensitive";
}

TEST(VertexElements, AttributeIdsAndFormats) {
  struct Case {
    const char* semantic;
    uint32_t index;
    rxVertexAttributeId id;
  } ids[] = {{"POSITION", 0, 1},   {"NORMAL", 0, 50},   {"TEXCOORD", 0, 34}, {"Color", 1, 19}, {"TEXCOORD", 16, 0},
             {"POSITIONT", 0, 17}, {"POSITIONT", 1, 0}, {"PSIZE", 15, 145},  {"FOG", 0, 0}};
  for (auto& c : ids) EXPECT_EQ(rxGetVertexAttributeId(c.semantic, c.index), c.id) << c.semantic << c.index;

  struct Format {
    const char* semantic;
    uint32_t type, mask, format;
  } formats[] = {{"POSITION", 3, 15, 4}, {"position", 3, 15, 1}, {"NORMAL", 3, 7, 4}, {"TEXCOORD", 3, 3, 12},
                 {"X", 3, 5, 30},        {"X", 1, 15, 2},        {"X", 2, 3, 14},     {"X", 0, 1, 30}};
  for (auto& f : formats)
    EXPECT_EQ(rxVertexInputFormat(f.semantic, f.type, f.mask), f.format) << f.semantic << " " << f.mask;
}

TEST(VertexElements, InputElementsPerElementAndInterleaved) {
  std::vector<shader::Parameter> in(3);
  in[0] = {"POSITION", 0, 0, shader::ComponentType::Float32, 0xF, false};
  in[1] = {"NORMAL", 0, 1, shader::ComponentType::Float32, 0x7, false};
  in[2] = {"TEXCOORD", 0, 2, shader::ComponentType::Float32, 0x3, false};
  std::vector<rxInputElement> inter, separate;
  ASSERT_TRUE(rxBuildInputElements(in, true, inter));
  ASSERT_TRUE(rxBuildInputElements(in, false, separate));
  ASSERT_EQ(inter.size(), 3u);
  const uint32_t formats[] = {4, 4, 12}, offsets[] = {0, 12, 24};
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(inter[i].format, formats[i]);
    EXPECT_EQ(inter[i].offset, offsets[i]);
    EXPECT_EQ(inter[i].inputSlot, 0u);
    EXPECT_EQ(separate[i].inputSlot, i);
    EXPECT_EQ(separate[i].offset, 0u);
  }
}

TEST(VertexElements, BoundingBoxExtends) {
  const float pts[][3] = {{1, 5, -2}, {-3, 2, 0}, {2, 7, -4}};
  rxBoundingBox b;
  for (int i = 0; i < 3; ++i) b.min[i] = b.max[i] = pts[0][i];
  rxBoundingBox::ExtendByPoint(b, pts[1]);
  rxBoundingBox::ExtendByPoint(b, pts[2][0], pts[2][1], pts[2][2]);
  const float lo[] = {-3, 2, -4}, hi[] = {2, 7, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b.min[i], lo[i]);
    EXPECT_EQ(b.max[i], hi[i]);
  }
}

TEST(VertexLayout, ElementsStrideAndOffsets) {
  rxVertexLayout l;
  EXPECT_TRUE(l.AddElement(1, 4));    // position, three floats
  EXPECT_TRUE(l.AddElement(34, 12));  // texture coordinate, two floats
  EXPECT_FALSE(l.AddElement(34, 30)) << "an id twice";
  EXPECT_EQ(l.Stride(), 20u);
  uint32_t off = 99;
  EXPECT_TRUE(l.GetOffset(34, &off));
  EXPECT_EQ(off, 12u);
  EXPECT_FALSE(l.GetOffset(50, &off));
  EXPECT_EQ(l.GetFormat(50), 0u);
  EXPECT_EQ(l.GetSize(34), 8u);
  for (uint32_t id = 100; l.ElementCount() < 16; ++id) EXPECT_TRUE(l.AddElement(id, 30));
  EXPECT_FALSE(l.AddElement(99, 30)) << "a 17th element";
}

TEST(VertexStream, StreamsBindingsAndDynamicRecords) {
  rxVertexLayout l;
  l.AddElement(34, 12);
  l.AddElement(1, 4);
  rxDynamicBuffer dyn;
  uint32_t vs = dyn.AddStream(l, 200, 64);
  uint32_t is = dyn.AddStream(1, 600, 0);
  EXPECT_EQ(dyn.AddStream(2, 600, 0), 0xFFFFFFFFu) << "index code 2";
  ASSERT_TRUE(dyn.GetStream(vs) && dyn.GetStream(is));
  EXPECT_EQ(dyn.GetStream(dyn.StreamCount()), nullptr);
  EXPECT_EQ(dyn.GetStream(is)->stride, 4u);
  EXPECT_EQ(dyn.GetStream(is)->count, 150u);
  const rxVertexStream& s = *dyn.GetStream(vs);
  EXPECT_EQ(s.stride, 20u);
  EXPECT_EQ(s.count, 10u);
  rxStreamBinding pos = s.GetBinding(1, nullptr);
  EXPECT_EQ(pos.offset, 8u + 64u);  // after the texture coordinate, from the base offset
  EXPECT_EQ(pos.format, 4u);

  rxVertexStreamSet set;
  rxStreamBinding earlier{nullptr, 1, 12, 0, 4};
  set.Insert(1, earlier);
  s.CopyBindings(set, nullptr);
  ASSERT_EQ(set.Size(), 2u);
  EXPECT_EQ(set.Find(1)->stride, 12u) << "the first binding of an id wins";
  EXPECT_EQ(set.Find(34)->offset, 64u);
}

TEST(ShaderObject, CompiledPathFromSourceAndSuffix) {
  EXPECT_EQ(rxShader::CompiledPath("ROOT:/data/model.fx", "_vs"), "ROOT:/data/out/model_vs.fxo");
  EXPECT_EQ(rxShader::CompiledPath("ROOT:/data\\fx\\line.fx", "PS"), "ROOT:/data/fx/out/linePS.fxo");
}

}  // namespace
