#include "effects/zokxfcurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/zokxfcurvemanager.h"
#include "fcurvetextwriter.h"
#include "memory/zokxmemory.h"

using testsupport::FcurveTextWriter;

namespace {

struct CurveDeleter {
  void operator()(zokxFcurve* c) const { zokxDestroy(c); }
};
using CurvePtr = std::unique_ptr<zokxFcurve, CurveDeleter>;

CurvePtr FromText(const std::string& text) { return CurvePtr(zokxFcurve::CreateFromText(text.c_str())); }

template <class T>
CurvePtr Load(const std::vector<std::string>& records, const char* interpolation = "FCURVE_INTERPOLATION_LINEAR") {
  FcurveTextWriter w(zokxFcurve::GetTypeName(T::kType));
  w.interpolation = interpolation;
  w.records = records;
  return FromText(w.Write());
}

template <class T>
const typename T::Value* At(const CurvePtr& c, int32_t frame) {
  return static_cast<T*>(c.get())->GetValue(static_cast<uint32_t>(frame) * 100u);
}

TEST(EffectCurve, TimesBecomeCurveFrames) {
  const struct {
    uint32_t time;
    int32_t frame;
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {3000, 30}, {0xFFFFFFFFu, 1431655}};  // 30 x time wraps at 32 bits
  for (const auto& c : cases) EXPECT_EQ(zokxFcurve::FrameOfTime(c.time), c.frame) << c.time;
}

// Keys at frames 10 (1.0) and 20 (3.0), in both modes.
TEST(EffectCurve, OneFloatInBothModes) {
  CurvePtr linear = Load<zokxFcurveSoftFocus>({"10,1.0", "20,3.0"});
  CurvePtr step = Load<zokxFcurveSoftFocus>({"20,3.0", "10,1.0"}, "FCURVE_INTERPOLATION_CONSTRAINT");
  ASSERT_TRUE(linear && step);
  EXPECT_EQ(linear->interpolation, FCURVE_INTERPOLATION_LINEAR);
  EXPECT_EQ(step->interpolation, FCURVE_INTERPOLATION_CONSTRAINT);
  const struct {
    bool linear;
    int32_t frame;
    float value;
  } cases[] = {
      {true, 0, 1.0f},  {true, 10, 1.0f},  {true, 15, 2.0f},  {true, 20, 3.0f},  {true, 50, 3.0f},
      {false, 5, 1.0f}, {false, 10, 1.0f}, {false, 19, 1.0f}, {false, 20, 3.0f}, {false, 50, 3.0f},
  };
  for (const auto& c : cases) {
    const zokxFcurveFloatValue* v = At<zokxFcurveSoftFocus>(c.linear ? linear : step, c.frame);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->value, c.value) << (c.linear ? "linear " : "step ") << c.frame;
  }
}

TEST(EffectCurve, EvaluationAnswersTheCurrentValueOrNull) {
  CurvePtr c = Load<zokxFcurveSoftFocus>({"0,1.0", "10,2.0"});
  auto* curve = static_cast<zokxFcurveSoftFocus*>(c.get());
  const zokxFcurveFloatValue* first = curve->GetValue(500);
  EXPECT_EQ(curve->GetValue(500), first) << "same time, same pointer";
  EXPECT_FLOAT_EQ(first->value, 1.5f);
  EXPECT_EQ(curve->lastTime, 500u);

  curve->interpolation = -1;
  EXPECT_EQ(curve->GetValue(600), nullptr);
  EXPECT_EQ(curve->lastTime, 0xFFFFFFFFu);
  curve->interpolation = FCURVE_INTERPOLATION_LINEAR;

  // Removing keys: an index past the end changes nothing.
  curve->RemoveKey(5);
  EXPECT_EQ(curve->GetKeyCount(), 2u);
  curve->RemoveKey(0);
  ASSERT_EQ(curve->GetKeyCount(), 1u);
  EXPECT_EQ(curve->FirstKey()->frame, 10);
  EXPECT_FLOAT_EQ(curve->GetValue(0)->value, 2.0f) << "a single key answers every time";
  curve->ClearKeys();
  EXPECT_EQ(curve->GetValue(0), nullptr);
}

// Two keys on one frame: the later one is the base key from that frame on.
TEST(EffectCurve, KeysOfEqualFramesKeepTheirOrder) {
  CurvePtr c = Load<zokxFcurveSoftFocus>({"0,0.0", "10,1.0", "10,5.0", "20,9.0"});
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(At<zokxFcurveSoftFocus>(c, 5)->value, 0.5f);
  EXPECT_FLOAT_EQ(At<zokxFcurveSoftFocus>(c, 10)->value, 5.0f);
  EXPECT_FLOAT_EQ(At<zokxFcurveSoftFocus>(c, 15)->value, 7.0f);
}

TEST(EffectCurve, HeldAndInterpolatedFieldsPerType) {
  CurvePtr convert = Load<zokxFcurveColorConvert>({"0,5,0,0,0", "10,9,1,1,1"});
  const zokxFcurveColorConvertValue* cc = At<zokxFcurveColorConvert>(convert, 5);
  ASSERT_NE(cc, nullptr);
  EXPECT_FLOAT_EQ(cc->value[0], 5.0f);
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(cc->value[i], 0.5f);

  CurvePtr omb = Load<zokxFcurveOmb>({"0,1", "10,5"});
  EXPECT_EQ(At<zokxFcurveOmb>(omb, 9)->value, 1);
  EXPECT_EQ(At<zokxFcurveOmb>(omb, 10)->value, 5);

  CurvePtr pad = Load<zokxFcurvePadVibration>({"0,100,0.5,1.0", "10,300,1.0,0.0"});
  const zokxFcurvePadVibrationValue* p = At<zokxFcurvePadVibration>(pad, 5);
  EXPECT_EQ(p->duration, 100);
  EXPECT_FLOAT_EQ(p->motor1, 0.5f);
  EXPECT_FLOAT_EQ(p->motor0, 1.0f);

  // Thermal reads ten floats; its last two are 1.0 and stay 1.0.
  CurvePtr thermal = Load<zokxFcurveThermal>({"0,2,1,2,3,4,5,6,7,8,9,10", "10,3,3,3,3,3,3,3,3,3,3,3"});
  const zokxFcurveThermalValue* t = At<zokxFcurveThermal>(thermal, 5);
  EXPECT_EQ(t->mode, 2);
  EXPECT_FLOAT_EQ(t->value[0], 2.0f);
  EXPECT_FLOAT_EQ(t->value[9], 6.5f);
  EXPECT_FLOAT_EQ(t->value[10], 1.0f);
  EXPECT_FLOAT_EQ(t->value[11], 1.0f);

  // A record shorter than its format: the missing values are 0.
  CurvePtr glare = Load<zokxFcurveGlare>({"0,4"});
  const zokxFcurveFloat3Value* g = At<zokxFcurveGlare>(glare, 0);
  EXPECT_FLOAT_EQ(g->value[0], 4.0f);
  EXPECT_FLOAT_EQ(g->value[1], 0.0f);
  EXPECT_FLOAT_EQ(g->value[2], 0.0f);
}

TEST(EffectCurve, RadialFilterRecordFillsItsGroups) {
  std::string record = "0";
  for (int i = 1; i <= 18; ++i)
    record += (i == 3 || i == 7 || i == 11 || i == 15 || i == 16 || i == 18 ? ", " : ",") + std::to_string(i);
  CurvePtr c = Load<zokxFcurveRadialFilter>({record, "10,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0, 0,0, 0"});
  ASSERT_TRUE(c);
  const zokxFcurveRadialFilterValue* v = At<zokxFcurveRadialFilter>(c, 0);
  EXPECT_FLOAT_EQ(v->group[0][0], 1.0f);
  EXPECT_FLOAT_EQ(v->group[0][1], 2.0f);
  EXPECT_FLOAT_EQ(v->group[1][0], 3.0f);
  EXPECT_FLOAT_EQ(v->group[3][3], 14.0f);
  EXPECT_FLOAT_EQ(v->group[4][0], 17.0f);
  EXPECT_FLOAT_EQ(v->group[4][1], 15.0f);
  EXPECT_FLOAT_EQ(v->group[4][2], 16.0f);
  EXPECT_FLOAT_EQ(v->group[4][3], 18.0f);
  const zokxFcurveRadialFilterValue* half = At<zokxFcurveRadialFilter>(c, 5);
  EXPECT_FLOAT_EQ(half->group[4][0], 8.5f);
  EXPECT_FLOAT_EQ(half->group[4][3], 18.0f) << "the 18th value is held";
}

TEST(EffectCurve, DivideScreenReadsItsCommaList) {
  const struct {
    const char* record;
    int32_t frame, first;
    float second;
    std::vector<float> list;
  } cases[] = {
      {"0,1,2,50,100,", 0, 1, 2.0f, {0.5f, 1.0f}},
      {"0,1,2,50,100", 0, 1, 2.0f, {0.5f}},
      {"7,3,4,", 7, 3, 4.0f, {}},
      {"7,3,", 0, 0, 0.0f, {}},  // fewer than three integers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    for (bool crlf : {false, true}) {
      FcurveTextWriter w("FCURVE_TYPE_DIVIDE_SCREEN");
      w.records = {c.record};
      w.crlf = crlf;
      CurvePtr curve = FromText(w.Write());
      ASSERT_TRUE(curve);
      auto* d = static_cast<zokxFcurveDivideScreen*>(curve.get());
      EXPECT_EQ(d->FirstKey()->frame, c.frame);
      const zokxFcurveDivideScreenValue* v = d->GetValue(0);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->first, c.first);
      EXPECT_FLOAT_EQ(v->second, c.second);
      EXPECT_EQ(std::vector<float>(v->list.begin(), v->list.end()), c.list);
    }
  }
}

TEST(EffectCurve, TextHeaderAndVersion) {
  FcurveTextWriter w("FCURVE_TYPE_GLARE");
  w.records = {"0,1,1,1", "30,2,2,2"};
  for (int version : {-1, 3, 2147483647}) {
    for (bool crlf : {false, true}) {
      SCOPED_TRACE(testing::Message() << "version " << version << (crlf ? " CR LF" : " LF"));
      w.version = version;
      w.crlf = crlf;
      CurvePtr c = FromText(w.Write());
      ASSERT_TRUE(c);
      EXPECT_EQ(c->GetType(), FCURVE_TYPE_GLARE);
      EXPECT_EQ(c->GetKeyCount(), 2u);
      EXPECT_EQ(c->version, version < 0 ? 0 : version);
      const zokxFcurveFloat3Value* v = static_cast<zokxFcurveGlare*>(c.get())->GetValue(1500);
      ASSERT_NE(v, nullptr);
      for (float f : v->value) EXPECT_FLOAT_EQ(f, 1.5f);
    }
  }
}

TEST(EffectCurve, TextsThatGiveNoCurve) {
  const std::string good = "FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n";
  ASSERT_TRUE(FromText(good));
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"space before the comma", "FCURVE_TYPE_GLARE ,\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n"},
      {"two characters after the name", "FCURVE_TYPE_GLARE,,\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n"},
      {"nothing after the name", "FCURVE_TYPE_GLARE\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n"},
      {"carriage return after the name", "FCURVE_TYPE_GLARE\r\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n"},
      {"white space first", " FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n"},
      {"unknown type", "FCURVE_TYPE_GLOW,\nFCURVE_INTERPOLATION_LINEAR,\n1,\n0,1,1,1\n"},
      {"unknown interpolation", "FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_CUBIC,\n1,\n0,1,1,1\n"},
      {"count 0", "FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\n0,\n0,1,1,1\n"},
      {"negative count", "FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\n-2,\n0,1,1,1\n"},
      {"no count", "FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\n"},
      {"a version no int holds", "FCURVE_TYPE_GLARE,\nFCURVE_INTERPOLATION_LINEAR,\nver_3999999441,\n1,\n0,1,1,1\n"},
      {"ends in the header", "FCURVE_TYPE_GLARE,\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(FromText(c.text)) << c.name;
  EXPECT_EQ(zokxFcurve::CreateFromText(nullptr), nullptr);
}

// Lines end at any byte outside the printable range: a tab splits a line.
TEST(EffectCurve, ATabStartsTheNextRecord) {
  CurvePtr c = FromText("FCURVE_TYPE_GLARE,\tFCURVE_INTERPOLATION_LINEAR,\n2,\n0,1,1,1\t30,2,2,2 trailing text\n");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetKeyCount(), 2u);
  EXPECT_FLOAT_EQ(static_cast<zokxFcurveGlare*>(c.get())->GetValue(3000)->value[0], 2.0f);
}

// The key count never reads past the text.
TEST(EffectCurve, AKeyCountBeyondTheRecordsMakesNoFurtherKeys) {
  FcurveTextWriter w("FCURVE_TYPE_GLARE");
  w.count = "2000000000,";
  w.records = {"0,1,1,1", "30,2,2,2"};
  CurvePtr c = FromText(w.Write());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetKeyCount(), 2u);
}

TEST(EffectCurve, CreateByTypeGivesEmptyCurves) {
  for (int32_t type = 0; type < kZokxFcurveTypeCount; ++type) {
    CurvePtr c(zokxFcurve::CreateByType(type));
    ASSERT_TRUE(c) << type;
    EXPECT_EQ(c->GetType(), type);
    EXPECT_EQ(c->GetKeyCount(), 0u);
    EXPECT_EQ(c->interpolation, -1);
    EXPECT_FALSE(c->IsTriggerCurve());
    EXPECT_EQ(zokxFcurve::FindTypeName(zokxFcurve::GetTypeName(type)), type);
  }
  CurvePtr low(zokxFcurve::CreateByType(36));
  EXPECT_EQ(static_cast<zokxFcurveColorCorrectionLow*>(low.get())->GetValue(0), nullptr);
  EXPECT_EQ(zokxFcurve::CreateByType(-1), nullptr);
  EXPECT_EQ(zokxFcurve::CreateByType(37), nullptr);
}

TEST(EffectCurveManager, HandlesNameLiveCurves) {
  const uint32_t before = zokxFcurveManager::GetCount();
  FcurveTextWriter w("FCURVE_TYPE_SOFTFOCUS");
  w.records = {"0,1.0"};
  const std::string text = w.Write();
  const int32_t a = zokxFcurveManager::CreateFromText(text.c_str());
  const int32_t b = zokxFcurveManager::CreateFromText(text.c_str());
  const int32_t c = zokxFcurveManager::CreateByType(FCURVE_TYPE_DOF);
  for (int32_t h : {a, b, c}) EXPECT_NE(h, -1);
  EXPECT_NE(a, b);
  EXPECT_NE(zokxFcurveManager::GetCurve(a), zokxFcurveManager::GetCurve(b));
  zokxFcurve* dof = zokxFcurveManager::GetCurve(c);
  ASSERT_NE(dof, nullptr);
  EXPECT_EQ(dof->interpolation, FCURVE_INTERPOLATION_LINEAR);
  EXPECT_EQ(static_cast<zokxFcurveDof*>(dof)->GetValue(0), nullptr);
  ASSERT_TRUE(dof->ParseKey("0,1,2,3,4,5"));
  EXPECT_FLOAT_EQ(static_cast<zokxFcurveDof*>(dof)->GetValue(0)->value[4], 5.0f);

  EXPECT_EQ(zokxFcurveManager::CreateFromText("FCURVE_TYPE_NONE,\n"), -1);
  EXPECT_EQ(zokxFcurveManager::CreateByType(37), -1);
  EXPECT_EQ(zokxFcurveManager::GetCount(), before + 3);

  zokxFcurveManager::Release(b);
  zokxFcurveManager::Release(b);  // nothing left to release
  zokxFcurveManager::Release(-1);
  EXPECT_EQ(zokxFcurveManager::GetCurve(b), nullptr);
  EXPECT_NE(zokxFcurveManager::GetCurve(a), nullptr);
  EXPECT_NE(zokxFcurveManager::GetCurve(c), nullptr);
  EXPECT_EQ(zokxFcurveManager::GetCount(), before + 2);

  // A new curve never takes a live handle.
  const int32_t d = zokxFcurveManager::CreateByType(FCURVE_TYPE_FOG);
  EXPECT_NE(d, a);
  EXPECT_NE(d, c);
  for (int32_t h : {a, c, d}) zokxFcurveManager::Release(h);
  EXPECT_EQ(zokxFcurveManager::GetCount(), before);
}

}  // namespace
