#include "cmn/kxgamesceneeffect.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "effects/zokxfcurve.h"
#include "effects/zokxfcurvemanager.h"

namespace {

// The curve of a slot evaluated at the time: its key's value record, or
// null when the time has no key.
template <class Curve>
const typename Curve::Value* Evaluate(zokxFcurve* curve, uint32_t time) {
  return static_cast<Curve*>(curve)->GetValue(time);
}

// Which record of its kind a colour-filter slot addresses: the slots of one
// kind follow each other in the suffix table ("_noisefilter",
// "_noisefilter_2", "_noisefilter_3"), so the n-th slot of the kind takes
// record n of the effect's own screen. A slot past the records writes
// nothing.
int32_t RecordOfSlot(int32_t slot) {
  const int32_t kind = zokxFcurveSceneEffectSlots[slot].fcurveType;
  int32_t n = 0;
  for (int32_t i = slot - 1; i >= 0 && zokxFcurveSceneEffectSlots[i].fcurveType == kind; --i) ++n;
  return n < kxScreenParams::kFilterSlots ? n : -1;
}

// The no-key reset of a slot's group. `fromResetParams` marks the
// differences of ResetParams.
void ResetSlot(kxGameDrawEnv& env, int32_t screen, int32_t slot, int32_t kind, bool fromResetParams) {
  switch (kind) {
    case FCURVE_TYPE_DOF: env.ResetDof(screen); break;
    case FCURVE_TYPE_BLUR: env.ResetBlur(screen); break;
    case FCURVE_TYPE_SOFTFOCUS: env.ResetSoftFocus(screen); break;
    case FCURVE_TYPE_OMB:
      if (fromResetParams) env.ResetOmb(screen);
      break;
    case FCURVE_TYPE_GLARE: env.ResetGlare(screen); break;
    case FCURVE_TYPE_SHADOW:
      if (fromResetParams) {
        env.SetLightBlendFactor(0.0f);
      } else {
        env.SetShadowEnabled(screen, 1);
        env.ResetShadowVector(screen);
      }
      break;
    case FCURVE_TYPE_SHADOW_DISTANCE: env.ResetShadowDistances(screen); break;
    case FCURVE_TYPE_SHADOW_DIRECTION: env.ResetShadowDirection(screen); break;
    case FCURVE_TYPE_BRIGHT_RATE: env.SetBrightnessRate(1.0f); break;
    case FCURVE_TYPE_COLOR_CONVERT: env.ResetColorConvert(screen); break;
    case FCURVE_TYPE_FOG: env.ResetFog(screen); break;
    case FCURVE_TYPE_ANTIALIAS: env.ResetAntialias(screen); break;
    case FCURVE_TYPE_COLOR_FILTER_RADIAL:
      if (RecordOfSlot(slot) >= 0) env.ResetRadialFilter(screen, RecordOfSlot(slot));
      break;
    case FCURVE_TYPE_COLOR_FILTER_DIRECTIONAL:
      if (RecordOfSlot(slot) >= 0) env.ResetDirectionalFilter(screen, RecordOfSlot(slot));
      break;
    case FCURVE_TYPE_COLOR_FILTER_NOISE:
      if (RecordOfSlot(slot) >= 0) env.ResetNoiseFilter(screen, RecordOfSlot(slot));
      break;
    case FCURVE_TYPE_OUTLINEGLARE2: env.ResetOutlineGlare(screen); break;
    case FCURVE_TYPE_SUNSHAFTS: env.ResetSunShafts(screen); break;
    case FCURVE_TYPE_SUNSHAFTS_SUB: env.ResetSunShaftsSub(screen); break;
    case FCURVE_TYPE_OUTLINE: env.ResetOutline(screen); break;
    case FCURVE_TYPE_BCADJUSTMENTS: env.ResetBcAdjustments(screen); break;
    case FCURVE_TYPE_COLORMASK: env.ResetColorMask(screen); break;
    case FCURVE_TYPE_STEPCONV: env.ResetStepConv(screen); break;
    case FCURVE_TYPE_ZRANGE: env.ResetZRange(screen); break;
    case FCURVE_TYPE_DLOUTLINE: env.ResetDlOutline(screen); break;
    case FCURVE_TYPE_COLOR_PARAFFIN: env.ResetColorParaffin(screen); break;
    case FCURVE_TYPE_THERMAL: env.ResetThermal(screen); break;
    case FCURVE_TYPE_THERMAL_DEFORM:
      if (!fromResetParams) env.ResetThermalDeform(screen);
      break;
    case FCURVE_TYPE_FRINGE: env.ResetFringe(screen); break;
    case FCURVE_TYPE_FISHEYE: env.ResetFisheye(screen); break;
    case FCURVE_TYPE_COLOR_CORRECTION_HIGH:
    case FCURVE_TYPE_COLOR_CORRECTION_MID:
    case FCURVE_TYPE_COLOR_CORRECTION_LOW:
      env.ResetColorCorrection(screen, kind - FCURVE_TYPE_COLOR_CORRECTION_HIGH);
      break;
    // The pad vibration, the screen division, the stereoscopic and the
    // outline-glare curves and the thermal alpha (whose group the thermal
    // curve resets) leave everything as it is.
    default: break;
  }
}

int32_t BlurMode(float selector) { return selector < 0.5f ? 0 : selector < 1.5f ? 1 : 2; }

int32_t ColorConvertMode(float selector) {
  if (selector <= 0.5f) return 0;
  if (selector <= 1.5f) return 1;
  if (selector <= 2.5f) return 2;
  if (selector <= 3.5f) return 3;
  return 4;
}

// Writes a key of a slot into its group; false when the time has no key.
bool ApplySlot(kxGameDrawEnv& env, int32_t screen, int32_t slot, int32_t kind, zokxFcurve* curve, uint32_t time) {
  switch (kind) {
    case FCURVE_TYPE_DOF: {
      const auto* v = Evaluate<zokxFcurveDof>(curve, time);
      if (v == nullptr) return false;
      env.SetDofEnabled(screen, 1);
      env.SetDof(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_BLUR: {
      const auto* v = Evaluate<zokxFcurveBlur>(curve, time);
      if (v == nullptr) return false;
      env.SetBlurEnabled(screen, 1);
      env.SetBlur(screen, BlurMode(v->value[0]), v->value[1], v->value[2], v->value[3], v->value[4], v->value[5]);
      return true;
    }
    case FCURVE_TYPE_SOFTFOCUS: {
      const auto* v = Evaluate<zokxFcurveSoftFocus>(curve, time);
      if (v == nullptr) return false;
      env.SetSoftFocusEnabled(screen, 1);
      env.SetSoftFocus(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_OMB: {
      const auto* v = Evaluate<zokxFcurveOmb>(curve, time);
      if (v == nullptr) return false;
      env.SetPostEffectFlag(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_GLARE: {
      const auto* v = Evaluate<zokxFcurveGlare>(curve, time);
      if (v == nullptr) return false;
      env.SetGlareEnabled(screen, 1);
      env.SetGlare(screen, v->value[0], v->value[1], v->value[2]);
      return true;
    }
    case FCURVE_TYPE_SHADOW: {
      const auto* v = Evaluate<zokxFcurveShadow>(curve, time);
      if (v == nullptr) return false;
      env.SetShadowEnabled(screen, v->mode);
      env.SetShadowVector(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_SHADOW_DISTANCE: {
      const auto* v = Evaluate<zokxFcurveShadowDistance>(curve, time);
      if (v == nullptr) return false;
      env.SetShadowDistances(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_SHADOW_DIRECTION: {
      const auto* v = Evaluate<zokxFcurveShadowDirection>(curve, time);
      if (v == nullptr) return false;
      env.SetShadowDirection(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_BRIGHT_RATE: {
      const auto* v = Evaluate<zokxFcurveBrightRate>(curve, time);
      if (v == nullptr) return false;
      env.SetBrightnessRate(v->value);
      return true;
    }
    case FCURVE_TYPE_PAD_VIBRATION: {
      const auto* v = Evaluate<zokxFcurvePadVibration>(curve, time);
      if (v == nullptr) return false;
      SetPadVibration(0, kxPadVibration{v->duration, v->motor1, v->motor0});
      return true;
    }
    case FCURVE_TYPE_COLOR_CONVERT: {
      const auto* v = Evaluate<zokxFcurveColorConvert>(curve, time);
      // A negative selector resets the group like a time without a key.
      if (v == nullptr || v->value[0] < 0.0f) return false;
      env.SetColorConvertEnabled(screen, 1);
      env.SetColorConvert(screen, ColorConvertMode(v->value[0]), v->value[1], v->value[2], v->value[3]);
      return true;
    }
    case FCURVE_TYPE_FOG: {
      const auto* v = Evaluate<zokxFcurveFog>(curve, time);
      if (v == nullptr) return false;
      env.SetFog(screen, v->value, v->value[4], v->value[5], v->value[6]);
      return true;
    }
    case FCURVE_TYPE_ANTIALIAS: {
      const auto* v = Evaluate<zokxFcurveAntialias>(curve, time);
      if (v == nullptr) return false;
      env.SetAntialias(screen, v->value);
      return true;
    }
    case FCURVE_TYPE_COLOR_FILTER_RADIAL: {
      const auto* v = Evaluate<zokxFcurveRadialFilter>(curve, time);
      if (v == nullptr) return false;
      const int32_t record = RecordOfSlot(slot);
      if (record < 0) return true;
      const float colors[3][4] = {{v->group[1][0], v->group[1][1], v->group[1][2], v->group[1][3]},
                                  {v->group[2][0], v->group[2][1], v->group[2][2], v->group[2][3]},
                                  {v->group[3][0], v->group[3][1], v->group[3][2], v->group[3][3]}};
      const float size[2] = {v->group[4][1], v->group[4][2]};
      env.SetRadialFilter(screen, record, v->group[0], colors, v->group[4][0], size,
                          static_cast<int32_t>(v->group[4][3]));
      env.SetRadialFilterEnabled(screen, record, 1);
      return true;
    }
    case FCURVE_TYPE_COLOR_FILTER_DIRECTIONAL: {
      const auto* v = Evaluate<zokxFcurveDirectionalFilter>(curve, time);
      if (v == nullptr) return false;
      const int32_t record = RecordOfSlot(slot);
      if (record < 0) return true;
      const float colors[3][4] = {{v->group[1][0], v->group[1][1], v->group[1][2], v->group[1][3]},
                                  {v->group[2][0], v->group[2][1], v->group[2][2], v->group[2][3]},
                                  {v->group[3][0], v->group[3][1], v->group[3][2], v->group[3][3]}};
      env.SetDirectionalFilter(screen, record, v->group[0], colors, v->group[4][0],
                               static_cast<int32_t>(v->group[4][1]));
      env.SetDirectionalFilterEnabled(screen, record, 1);
      return true;
    }
    case FCURVE_TYPE_COLOR_FILTER_NOISE: {
      const auto* v = Evaluate<zokxFcurveNoiseFilter>(curve, time);
      if (v == nullptr) return false;
      const int32_t record = RecordOfSlot(slot);
      if (record < 0) return true;
      env.SetNoiseFilter(screen, record, v->value);
      env.SetNoiseFilterEnabled(screen, record, 1);
      return true;
    }
    case FCURVE_TYPE_OUTLINEGLARE2: {
      const auto* v = Evaluate<zokxFcurveOutlineGlare2>(curve, time);
      if (v == nullptr) return false;
      env.SetOutlineGlare(screen, v->mode, v->value);
      return true;
    }
    case FCURVE_TYPE_SUNSHAFTS:
    case FCURVE_TYPE_SUNSHAFTS_SUB: {
      const zokxFcurveSunShaftsValue* v = kind == FCURVE_TYPE_SUNSHAFTS ? Evaluate<zokxFcurveSunShafts>(curve, time)
                                                                        : Evaluate<zokxFcurveSunShaftsSub>(curve, time);
      if (v == nullptr) return false;
      const float position[3] = {v->group[0][3], v->group[1][0], v->group[1][1]};
      if (kind == FCURVE_TYPE_SUNSHAFTS) {
        env.SetSunShafts(screen, v->group[0][0], v->group[0][1], v->group[0][2], position, v->group[2], v->group[3][0],
                         v->group[3][1]);
      } else {
        env.SetSunShaftsSub(screen, v->group[0][0], v->group[0][1], v->group[0][2], position, v->group[2],
                            v->group[3][0], v->group[3][1]);
      }
      return true;
    }
    case FCURVE_TYPE_OUTLINE: {
      const auto* v = Evaluate<zokxFcurveOutline>(curve, time);
      if (v == nullptr) return false;
      env.SetOutline(screen, v->group[0][0], v->group[1]);
      return true;
    }
    case FCURVE_TYPE_BCADJUSTMENTS: {
      const auto* v = Evaluate<zokxFcurveBcAdjustments>(curve, time);
      if (v == nullptr) return false;
      env.SetBcAdjustEnabled(screen, 1);
      env.SetBrightness(screen, v->value[0]);
      env.SetContrast(screen, v->value[1]);
      return true;
    }
    case FCURVE_TYPE_COLORMASK: {
      const auto* v = Evaluate<zokxFcurveColorMask>(curve, time);
      if (v == nullptr) return false;
      env.SetColorMaskEnabled(screen, 1);
      env.SetColorMaskColor(screen, v->group[0]);
      env.SetColorMaskValue1(screen, v->group[1][0]);
      env.SetColorMaskValue2(screen, v->group[1][1]);
      return true;
    }
    case FCURVE_TYPE_STEPCONV: {
      const auto* v = Evaluate<zokxFcurveStepConv>(curve, time);
      if (v == nullptr) return false;
      env.SetStepConvEnabled(screen, 1);
      env.SetStepConvValue1(screen, v->group[0][0]);
      env.SetStepConvValue2(screen, v->group[0][1]);
      env.SetStepConvVector1(screen, v->group[1]);
      env.SetStepConvVector2(screen, v->group[2]);
      return true;
    }
    case FCURVE_TYPE_ZRANGE: {
      const auto* v = Evaluate<zokxFcurveZRange>(curve, time);
      if (v == nullptr) return false;
      env.SetZRange(screen, v->value[0], v->value[1]);
      return true;
    }
    case FCURVE_TYPE_DLOUTLINE: {
      const auto* v = Evaluate<zokxFcurveDlOutline>(curve, time);
      if (v == nullptr) return false;
      env.SetDlOutline(screen, v->value[0], v->value[1]);
      return true;
    }
    case FCURVE_TYPE_COLOR_PARAFFIN:
      // Its values are not used: the group goes back to the engine's
      // defaults with or without a key.
      Evaluate<zokxFcurveColorParaffin>(curve, time);
      env.ResetColorParaffin(screen);
      return true;
    case FCURVE_TYPE_DIVIDE_SCREEN: Evaluate<zokxFcurveDivideScreen>(curve, time); return true;
    case FCURVE_TYPE_THERMAL:
    case FCURVE_TYPE_THERMAL2: {
      const zokxFcurveThermalValue* v = kind == FCURVE_TYPE_THERMAL ? Evaluate<zokxFcurveThermal>(curve, time)
                                                                    : Evaluate<zokxFcurveThermal2>(curve, time);
      if (v == nullptr) return false;
      env.SetThermal(screen, v->mode, v->value);
      return true;
    }
    case FCURVE_TYPE_THERMAL_DEFORM: {
      const auto* v = Evaluate<zokxFcurveThermalDeform>(curve, time);
      if (v == nullptr) return false;
      env.SetThermalDeform(screen, v->mode, v->value);
      return true;
    }
    case FCURVE_TYPE_FRINGE: {
      const auto* v = Evaluate<zokxFcurveFringe>(curve, time);
      if (v == nullptr) return false;
      env.SetFringe(screen, v->mode, v->value);
      return true;
    }
    case FCURVE_TYPE_FISHEYE: {
      const auto* v = Evaluate<zokxFcurveFisheye>(curve, time);
      if (v == nullptr) return false;
      env.SetFisheye(screen, v->mode, v->value);
      return true;
    }
    case FCURVE_TYPE_COLOR_CORRECTION_HIGH:
    case FCURVE_TYPE_COLOR_CORRECTION_MID:
    case FCURVE_TYPE_COLOR_CORRECTION_LOW: {
      const zokxFcurveColorCorrectionValue* v =
          kind == FCURVE_TYPE_COLOR_CORRECTION_HIGH  ? Evaluate<zokxFcurveColorCorrectionHigh>(curve, time)
          : kind == FCURVE_TYPE_COLOR_CORRECTION_MID ? Evaluate<zokxFcurveColorCorrectionMid>(curve, time)
                                                     : Evaluate<zokxFcurveColorCorrectionLow>(curve, time);
      if (v == nullptr) return false;
      env.SetColorCorrection(screen, kind - FCURVE_TYPE_COLOR_CORRECTION_HIGH, v->mode, v->group);
      return true;
    }
    // The stereoscopic and outline-glare curves have no group here.
    default: return true;
  }
}

}  // namespace

kxGameSceneEffect::kxGameSceneEffect(int32_t screen) : zokxFcurveSceneEffect(screen) {}

kxGameSceneEffect::~kxGameSceneEffect() { ResetParams(); }

void kxGameSceneEffect::Apply(uint32_t time) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  bool thermalMissing = false;
  for (int32_t slot = 0; slot < kZokxSceneEffectSlots; ++slot) {
    if (switches[slot] == 0) continue;
    zokxFcurve* curve = zokxFcurveManager::GetCurve(handles[slot]);
    const int32_t kind = zokxFcurveSceneEffectSlots[slot].fcurveType;
    if (curve == nullptr || curve->GetType() != kind) continue;
    if (ApplySlot(env, screenIndex, slot, kind, curve, time)) continue;
    // Both thermal curves write the one thermal group: it is reset once
    // both were processed.
    if (kind == FCURVE_TYPE_THERMAL || kind == FCURVE_TYPE_THERMAL2) {
      thermalMissing = true;
      continue;
    }
    ResetSlot(env, screenIndex, slot, kind, false);
  }
  if (thermalMissing) env.ResetThermal(screenIndex);
}

void kxGameSceneEffect::ResetParams() {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (int32_t slot = 0; slot < kZokxSceneEffectSlots; ++slot) {
    if (zokxFcurveManager::GetCurve(handles[slot]) == nullptr) continue;
    const int32_t kind = zokxFcurveSceneEffectSlots[slot].fcurveType;
    if (kind == FCURVE_TYPE_THERMAL2) continue;
    ResetSlot(env, screenIndex, slot, kind, true);
  }
}
