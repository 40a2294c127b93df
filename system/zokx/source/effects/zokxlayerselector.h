#pragma once
// Layer selectors: what stands behind a layer id of a layer set. A selector
// turns a draw's opacity into the layer the draw goes to.

#include <cstdint>

class zokxLayer;
class zokxLayerSet;
class zokxLayerSetRef;

class zokxLayerSelector {
 public:
  explicit zokxLayerSelector(const char* name) : name_(name) {}
  virtual ~zokxLayerSelector() = default;
  zokxLayerSelector(const zokxLayerSelector&) = delete;
  zokxLayerSelector& operator=(const zokxLayerSelector&) = delete;

  virtual void SetOption(const char* /*option*/) {}
  virtual void Resolve(zokxLayerSet* /*set*/) {}
  // The root answers the shared empty selector.
  virtual zokxLayerSelector* Clone() const;
  // The root selects nothing.
  virtual zokxLayer* Select(float /*opacity*/) const { return nullptr; }

  const char* GetName() const { return name_; }

  // The shared empty selector (name ""): it marks the empty slots of every
  // layer set, is never deleted, clones to itself and selects nothing.
  static zokxLayerSelector* GetEmpty();

 protected:
  const char* name_;  // not owned; the caller's text outlives the selector
};

// "SEL_OPACITY": opacities below 1 go to the second layer, every other value
// (NaN included) to the first.
class zokxLayerSelOpacity : public zokxLayerSelector {
 public:
  zokxLayerSelOpacity(const char* name, const char* first = nullptr, const char* second = nullptr);
  ~zokxLayerSelOpacity() override;

  // "first,second[,ignored]"; an empty part gives no name. Clears the layers.
  void SetOption(const char* option) override;
  // Finds the named layers in the set's list; without a second name the
  // second layer is the first.
  void Resolve(zokxLayerSet* set) override;
  zokxLayerSelector* Clone() const override;
  zokxLayer* Select(float opacity) const override;

  const char* GetFirstName() const { return first_; }
  const char* GetSecondName() const { return second_; }

  static zokxLayerSelector* CreateKind(const char* name);

 private:
  void FreeNames();
  char* first_ = nullptr;
  char* second_ = nullptr;
  zokxLayer* firstLayer_ = nullptr;
  zokxLayer* secondLayer_ = nullptr;
};

// The layer a draw is queued on. With a reference: the selector in slot
// (layerIndex & 0xFF) of its set chooses for the opacity, and its answer
// (null included) is final. Without one, or when that slot is empty or out
// of range: the primary layer of the calling thread's current reference, or
// null. The owner is not used.
zokxLayer* zokxSelectLayer(const void* owner, int32_t layerIndex, float opacity, const zokxLayerSetRef* ref);
