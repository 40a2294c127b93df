#pragma once
// The framework's button guide: a bar at the bottom right of the screen
// listing entries of a button icon and a label ("decide: OK"), laid out
// from right to left in a frame that stretches to the screen's right edge.
// When the entries do not fit, the labels and gaps shrink horizontally
// (the icons keep their size) until the bar's left end clears a margin of
// 5 % of the configured screen width. The bar fades in and out through its
// transition. Owners either drive Ctrl and Draw themselves (default
// construction) or give the bar its own frame tasks.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

class kxUiButton;
class kxUiClump;
class kxUiFont;
class kxUiStretchFrame;

// The process-wide defaults of new bars.
struct kxUiKeyHelpParam {
  kxUiKeyHelpParam() = default;

  // x is the reference of the right end, z the depth.
  zokxVector3 position{1600.0f, 650.0f, -110.0f};
  // The first entry's right edge is position.x + offsetX.
  float offsetX = -180.0f;
  float spacing = 40.0f;
  float iconScale = 0.65f;
  // Extra icon scale of the start (18) and select (19) buttons.
  float startScale = 1.0f;
  float selectScale = 1.0f;
  float textScale = 0.8f;
  uint32_t textColor = 0x000000ffu;  // 0xRRGGBBAA
};
kxUiKeyHelpParam& kxGetUiKeyHelpParam();

// One entry of a bar, owned by it.
struct kxUiKeyHelpItem {
  static constexpr uint32_t kVisible = 1, kNormalColor = 2, kPlaced = 4;

  kxUiButton* button = nullptr;  // null for an entry without icon
  kxUiFont* label = nullptr;     // null for an entry without text
  const char* text = nullptr;    // as given, not copied
  int32_t id = 0;
  uint32_t flags = kVisible | kNormalColor;
};

// A button kind and a text id, localized when the entry is added.
struct kxUiKeyHelpRecord {
  int32_t kind;
  const char* textId;
};

class kxUiKeyHelp : public kxUiTaskBase, public kxUiTransition {
 public:
  static constexpr const char* kFile = "data/ui/cmn/xcmn00.tgbin";
  static constexpr const char* kFramePart = "xcmn_keyhelp00";
  static constexpr const char* kFont = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
  static constexpr const char* kFontPart = "tggame_cmn";
  static constexpr int32_t kPresetCount = 10;
  // flags: the bar runs only while both bits are set.
  static constexpr uint32_t kEnabled = 1, kNotSuspended = 2;
  // The fit recomputes the label scale at most this often and never below
  // the floor: when the icons alone pass the margin the bar stays as wide
  // as that leaves it.
  static constexpr int32_t kMaxFitPasses = 4;
  static constexpr float kMinFitScale = 0.1f;

  // The task base without tasks: the owner calls Ctrl and Draw.
  kxUiKeyHelp();
  kxUiKeyHelp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
              uint32_t drawMask);
  ~kxUiKeyHelp() override;
  kxUiKeyHelp(const kxUiKeyHelp&) = delete;
  kxUiKeyHelp& operator=(const kxUiKeyHelp&) = delete;

  // The preset rows (decide / cancel with the usual texts).
  static const kxUiKeyHelpRecord& GetPreset(int32_t index);

  // (Re)builds the frame in the current layer and starts opening over 5
  // steps.
  void Setup();
  // A layer of 0-9 (others are ignored), then Setup.
  void SetLayer(int32_t newLayer);
  void SetupWithEntries(const kxUiKeyHelpRecord* records, int32_t count);

  // A new entry (kind -1: no icon; null text: no label); returns its id.
  int32_t AddEntry(int32_t kind, const char* text);
  int32_t AddEntryRecord(const kxUiKeyHelpRecord& record);
  // The id of the first entry added (-1 when none is).
  int32_t AddEntries(const kxUiKeyHelpRecord* records, int32_t count);
  // -1 for an index outside the presets.
  int32_t AddPreset(int32_t index);
  // 1 when found.
  int32_t RemoveEntry(int32_t id);
  // Every entry gone; ids count from 0 again.
  void Clear();

  // 1 when found; the layout is redone next frame either way.
  int32_t SetEntryVisible(int32_t visible, int32_t id);
  void SetAllVisible(int32_t visible);
  // Entries from list position `first` on take bit i of `mask`; 0 when
  // `first` is past the entries.
  int32_t SetVisibleMask(uint32_t mask, int32_t first);
  // The inverse: bit i of *out for entry first + i.
  int32_t GetVisibleMask(uint32_t* out, int32_t first) const;
  int32_t IsEntryVisible(int32_t id) const;
  kxUiFont* GetEntryLabel(int32_t id) const;
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries.size()); }

  void SetPositionXY(float x, float y);
  void SetDepth(float z);
  void SetFrameVisible(int32_t visible);
  // Positive values only; the spacing takes effect at the next layout.
  void SetSpacing(float gap);
  void SetIconScale(float s);
  void SetEnabled(int32_t on);
  void SetSuspended(int32_t on);

  // Lays the bar out with labels scaled by x (the fit may shrink it).
  void Layout(float x);
  void Relayout() { Layout(1.0f); }

  void Ctrl() override;
  void Draw() override;
  // Opacity of every icon, label and the frame.
  void SetAlpha(float a);
  void Release();

  zokxList<kxUiKeyHelpItem*> entries;
  kxUiClump* frame = nullptr;
  zokxVector3 position;
  int32_t dirty = 1;
  int32_t nextId = 0;
  int32_t layer = 6;
  kxUiStretchFrame* stretch = nullptr;
  uint32_t textColor;
  float spacing;
  float iconScale;
  uint32_t flags = kEnabled | kNotSuspended;
  uint8_t state = 0;  // 0 constructed, 1 set up, 2 released

 protected:
  void OnProgress(float value) override { SetAlpha(value); }

 private:
  kxUiKeyHelpItem* Find(int32_t id) const;
  void DeleteEntry(kxUiKeyHelpItem* entry);
  void DeleteAll();
  static void ApplyVisible(kxUiKeyHelpItem* entry, int32_t visible);
  bool IsClosed() const;
  static float KindScale(int32_t kind);
};
