#pragma once
// The fighter's body looks: colour and shader layers that the fighter's
// draw turns into draw-environment entries. The hit look (status colour),
// the second hit look (hit colour) and the snails look are started and
// faded here by the damage-look component; the layer kinds are 0 poison,
// 1 ice, 2 electric, 3 fire.
//
// The layers' timers and the draw step come with the fighter's drawing;
// this part keeps which layer is on and with which kind.

#include <cstdint>

class kxPlayer;

class kxPlayerDrawDirector {
 public:
  // Layer states: off, on, fading out, pulsing.
  enum State : int32_t { kOff = 0, kOn = 1, kFading = 2, kPulsing = 3 };
  struct Layer {
    float kind = 0.0f;
    int32_t state = kOff;
  };

  explicit kxPlayerDrawDirector(kxPlayer* owner) : owner_(owner) {}
  virtual ~kxPlayerDrawDirector() = default;

  void BeginHitLook(int32_t kind) { Begin(hitLook_, kind); }
  void BeginSubHitLook(int32_t kind) { Begin(subHitLook_, kind); }
  void BeginSnailsLook() {
    snailsLook_.kind = 0.0f;
    snailsLook_.state = kPulsing;
  }
  // Fades the hit look and the snails look / the second hit look.
  void EndHitLook() {
    FadeOut(hitLook_);
    FadeOut(snailsLook_);
  }
  void EndSubHitLook() { FadeOut(subHitLook_); }

  const Layer& GetHitLook() const { return hitLook_; }
  const Layer& GetSubHitLook() const { return subHitLook_; }
  const Layer& GetSnailsLook() const { return snailsLook_; }
  kxPlayer* GetOwner() const { return owner_; }

 private:
  static void Begin(Layer& layer, int32_t kind) {
    layer.kind = static_cast<float>(kind);
    layer.state = kOn;
  }
  // Only a layer that is on or pulsing fades.
  static void FadeOut(Layer& layer) {
    if (layer.state == kOn || layer.state == kPulsing) layer.state = kFading;
  }

  kxPlayer* owner_;
  Layer hitLook_;
  Layer subHitLook_;
  Layer snailsLook_;
};
