#pragma once
// The fighter panel of the character select: for one side and one team
// member, the bust-up picture, shadow, name, style text and vampire icon of
// the fighter under the side's cursor, the chosen support character's
// picture and name, and the support type window with its stock icons. The
// character select tells it what to show and animates it in and out; the
// panel loads nothing itself and waits until the character select's file
// list holds the pictures it needs.

#include <cstddef>
#include <cstdint>

#include "database/kxplayerparam.h"
#include "std/zokxstring.h"
#include "system/ui/kxuiobjectbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiClump;

class kxUiBattleSelectCharObject : public kxUiObjectBase {
 public:
  static constexpr int32_t kPartCount = 12;
  enum SlotState : int32_t { kSlotIdle = 0, kSlotWaiting = 1, kSlotPlayingIn = 2, kSlotShown = 3, kSlotPlayingOut = 4 };
  static constexpr int32_t kBomIcons = 3;
  static constexpr int32_t kRevIcons = 2;
  static constexpr float kStockIconStep = 14.0f;
  // The style number's word in the fighter's parameter row.
  static constexpr size_t kStyleNumberOffset = offsetof(kxPlayerParamRow, battleStyle);
  static constexpr const char* kCselFile = "data/ui/btlsel/csel/csel.tgbin";
  static constexpr const char* kCmnFile = "data/ui/btlsel/btlsel_cmn.tgbin";
  static constexpr const char* kCmnTextFile = "data/ui/btlsel/LANG/btlsel_cmn_txt.tgbin";
  static constexpr const char* kSupportTextFile = "data/ui/btlsel/csel/LANG/csel_support_txt.tgbin";

  struct Slot {
    kxUiObject* picture = nullptr;
    kxUiObject* second = nullptr;  // the fighter's shadow
    kxUiObject* name = nullptr;
    zokxString code;
    zokxString nameCode;
    char picturePath[256] = {};
    char namePath[256] = {};
    int32_t kind = 0;
    int32_t placeholder = 0;
    int32_t random = 0;
    int32_t forceReload = 0;
    int32_t state = kSlotIdle;
    int32_t subState = 0;
  };

  kxUiBattleSelectCharObject();
  kxUiBattleSelectCharObject(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                             int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleSelectCharObject() override;

  void Ctrl() override;
  virtual void Reset();
  virtual void StepSlots();

  void SetLoadList(kxFileLoadListForUi* list);
  void SetSlot(int32_t side, int32_t value, int32_t member);
  void Setup(kxUiObject* parent);
  void SetFighter(const char* code, const char* nameCode, int32_t placeholder, int32_t random, int32_t instant);
  void SetSupport(const char* code, const char* nameCode, int32_t placeholder, int32_t random, int32_t instant);
  void SetNoSupport();
  void ShowFighter(int32_t instant);
  void ShowSupport(int32_t instant);
  void HideFighter();
  void HideSupport();
  void RewindSupport();
  void PlayOutAll();
  bool IsInFinished() const;
  void ForceFighterReload() { fighter_.forceReload = 1; }
  void ForceSupportReload() { support_.forceReload = 1; }

  const Slot& GetFighterSlot() const { return fighter_; }
  const Slot& GetSupportSlot() const { return support_; }
  kxUiAnm* GetBomIcon(int32_t i) const { return i >= 0 && i < kBomIcons ? bom_[i] : nullptr; }
  kxUiAnm* GetRevIcon(int32_t i) const { return i >= 0 && i < kRevIcons ? rev_[i] : nullptr; }
  kxUiClump* GetTypeText() const { return typeText_; }
  kxUiAnm* GetTypeLabel() const { return typeLabel_; }
  int32_t GetBomCount() const { return bomCount_; }
  int32_t GetRevCount() const { return revCount_; }
  int32_t IsTeamBattle() const { return team_; }

 private:
  void BuildFighter(int32_t instant);
  void BuildSupport(int32_t instant);
  void HideSlotElements(Slot& slot);
  void DeleteSlotElements(Slot& slot);
  void StepSlot(Slot& slot, int32_t mainPart, bool fighter);
  bool SlotFilesReady(const Slot& slot) const;
  void HideStockIcons();
  void ShowStockIcons();
  kxUiAnm* CreateAttachedAnm(const char* file, const char* node, const char* attach, kxUiObject* parent,
                             const char* followMode);

  kxFileLoadListForUi* loadList_ = nullptr;
  kxUiObject* parent_ = nullptr;
  int32_t side_ = 0;
  int32_t value_ = 0;
  int32_t member_ = 0;
  int32_t team_ = 0;
  Slot fighter_;
  Slot support_;
  kxUiAnm* bom_[kBomIcons] = {nullptr, nullptr, nullptr};
  kxUiAnm* rev_[kRevIcons] = {nullptr, nullptr};
  kxUiClump* typeText_ = nullptr;
  kxUiAnm* typeLabel_ = nullptr;
  int32_t bomCount_ = 0;
  int32_t revCount_ = 0;
  int32_t typeIndex_ = 0;
  int32_t iconSide_ = 0;
  int32_t stockShown_ = 0;
};
