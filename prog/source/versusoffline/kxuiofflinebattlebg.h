#pragma once
// The animated background of the offline versus screens: a star frame that
// slides in, loops and slides out, a text band running along it, and the
// screen's title fixed to a node of the frame. A child screen of its owner
// (no frame tasks of its own).

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiObject;

class kxUiOfflineBattleBg : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiOfflineBattleBg";
  static constexpr const char* kFile = "data/ui/versus/offline.tgbin";
  static constexpr const char* kTextFile = "data/ui/versus/LANG/offline_txt.tgbin";
  static constexpr const char* kTournamentFile = "data/ui/versus/tournament/offline_tournament.tgbin";
  static constexpr const char* kTitleNode = "dmy_offline_top_title_txt";
  enum Part : int32_t { kPartIn = 0, kPartOut = 1, kPartLoop = 2, kPartTextBand = 3, kPartCount = 4 };
  enum Request : int32_t { kPlayOpening = 0, kPlayClosing = 1, kHideAll = 2, kShowOpened = 3 };
  static constexpr int32_t kTitleCount = 5;

  kxUiOfflineBattleBg() = default;
  ~kxUiOfflineBattleBg() override = default;

  // Hides the common menu's background element, builds the four parts and
  // shows title 0.
  void ResetState() override;
  void RequestOpenClose(int32_t kind) override;
  // Title 0..4; the previous title element is deleted first.
  void SetTitle(int32_t index);
  void SetLoopVisible(int32_t flag);

  kxUiObject* GetTitleElement() const { return title_; }
  int32_t GetLoopVisible() const { return loopVisible_; }
  static const char* GetTitleName(int32_t index);

 protected:
  void OnOpenStart() override { PlayOpening(); }
  void OnOpening() override;
  void OnOpen() override {}
  void OnClosed() override;

 private:
  kxUiAnm* Anm(int32_t part) const;
  void PlayOpening();
  void PlayClosing();

  kxUiObject* title_ = nullptr;
  int32_t loopVisible_ = 1;
};
