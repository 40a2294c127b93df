// Motion events written by command name, for the motion rows of
// MotionParamBuilder:
//
//   MotionEvent("ME_ADD_ENEMY_LIFE", 10).Value(5.0f)
//   MotionEvent("ME_ATKHIT_ON", 4).Params({40, 30, 20}).Attack(block)
//   MotionEvent("ME_ENTRY_SKILL_ANY", 6).Text("SKL_SHOT").Text2("tag")
//
// An unknown command name gives kind 0xFFFF, which no handler takes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "damagespecbuilder.h"
#include "motionparambuilder.h"

namespace testsupport {

class MotionEvent {
 public:
  MotionEvent(const std::string& command, int32_t frame);

  MotionEvent& Text(const std::string& text) {
    spec_.coordName = text;
    return *this;
  }
  MotionEvent& Text2(const std::string& text) {
    spec_.text2 = text;
    return *this;
  }
  MotionEvent& Text3(const std::string& text) {
    spec_.text3 = text;
    return *this;
  }
  MotionEvent& Mode(int32_t mode) {
    spec_.mode = mode;
    return *this;
  }
  // a0, a1, ... in order; the others keep 0.
  MotionEvent& Params(std::initializer_list<int32_t> params);
  MotionEvent& Value(float value) {
    spec_.value = value;
    return *this;
  }
  MotionEvent& Condition(uint32_t required, uint32_t excluded) {
    spec_.requiredBits = required;
    spec_.excludedBits = excluded;
    return *this;
  }
  // The attack block of the kinds that carry one.
  MotionEvent& Attack(const DamageSpecBlock& block) {
    spec_.damageBlock = DamageSpecBuilder::Build(block);
    return *this;
  }

  const MotionEventSpec& Spec() const { return spec_; }
  operator MotionEventSpec() const { return spec_; }  // NOLINT: used in event lists

 private:
  MotionEventSpec spec_;
};

// A direct hit on the opponent wherever it stands, with a light standing
// blow's reaction: "ME_DAMAGE_SET_DIRECT" on the hips of `damage`.
MotionEventSpec DirectHitEvent(int32_t frame, int32_t damage);

}  // namespace testsupport
