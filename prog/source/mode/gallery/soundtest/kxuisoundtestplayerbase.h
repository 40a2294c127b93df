#pragma once
// The sound test's list screen, shared by the music player (mode 0) and the
// voice list (mode 1): the listed entries with their owned flags, a
// seven-row window with new, lock and now-playing marks, the mascot that
// dances while something plays and the player panel, and the play state
// (stopped, playing, paused). Decide on the playing row pauses and again
// resumes; decide elsewhere plays the row when it is owned (sound 5 when
// not). Back stops what plays; a second back leaves. Moving off a new entry,
// or closing on it, marks it seen; playing it does too. A scroll bar shows
// the window over the list; the pointer moves the cursor to the row under
// it, and a click on a row decides it.
//
// The subclasses give the list, the play, stop, pause and resume calls and
// the end-of-playback test; parts that failed to load count as finished.

#include <cstdint>
#include <string>
#include <vector>

#include "mode/gallery/soundtest/kxsoundtestlist.h"
#include "mode/gallery/soundtest/kxsoundtestlistcontrols.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiFontApp;

// The mascot: its still pose while nothing plays, its dance and the notes
// over it while something does.
class kxUiGallerySoundChara {
 public:
  enum Part : int32_t { kOn = 0, kOff = 1, kNotes = 2, kPartCount = 3 };
  void Setup(kxUiObjectBase* owner, kxUiObject* carrier);
  void ShowStopped();
  void ShowPlaying();
  // Backwards from where it stands (the screen's close).
  void PlayBackwards();
  bool IsPlayingLook() const { return playing_ != 0; }

 private:
  kxUiAnm* parts_[kPartCount] = {};
  int32_t playing_ = 0;
};

// The player panel: the play, pause and stop buttons (each held at its own
// frame), a flash per button when pressed, and the repeat icon.
class kxUiGallerySoundController {
 public:
  enum Button : int32_t { kPlay = 0, kPause = 1, kBack = 2, kNext = 3, kStop = 4 };
  static constexpr int32_t kFlashBase = 5, kRepeatIcon = 10, kPartCount = 11;
  void Setup(kxUiObjectBase* owner, kxUiObject* carrier);
  // Hides the running flash, flashes the button and shows its held look.
  void Press(int32_t button);
  void SetRepeatIcon(int32_t on);
  // A flash that has finished is hidden.
  void Ctrl();
  int32_t GetButton() const { return button_; }
  bool IsRepeatIconShown() const { return repeatIcon_ != 0; }

 private:
  kxUiAnm* parts_[kPartCount] = {};
  int32_t button_ = kStop;
  int32_t flash_ = -1;
  int32_t repeatIcon_ = 0;
};

class kxUiSoundTestPlayerBase : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/gallery/gallery.tgbin";
  static constexpr const char* kTextFile = "data/ui/gallery/LANG/gallery_txt.tgbin";
  static constexpr const char* kGionFile = "data/ui/gallery/gallery_gion.tgbin";
  enum Mode : int32_t { kMusic = 0, kVoice = 1 };
  enum Part : int32_t { kTitleIn = 0, kMenuIn = 1, kWindow = 2, kCursor = 3, kNowPlaying = 4, kPartCount = 5 };
  static constexpr int32_t kRows = kxSoundTestList::kMaxVisible;
  static constexpr int32_t kSoundCursor = 0, kSoundDecide = 1, kSoundCancel = 2, kSoundRefused = 5;
  static constexpr uint32_t kPadSkip = 0x08;

  // What a row of the window shows.
  struct Row {
    std::string name;
    int32_t number = 0;  // 0: the row is empty
    int32_t selectable = 0;
    int32_t newShown = 0;
    int32_t lockShown = 0;
    float grey = 1.0f;  // 1 white, 0.5 grey
    kxUiFontApp* nameText = nullptr;
    kxUiFontApp* numberText = nullptr;
    kxUiAnm* newIcon = nullptr;
    kxUiAnm* lockIcon = nullptr;
  };

  kxUiSoundTestPlayerBase(int32_t mode, const char* ctrlName, const char* drawName);
  ~kxUiSoundTestPlayerBase() override;

  // The control step, then the end of playback.
  void Ctrl() override;
  void Draw() override;
  // Builds the screen (Setup).
  void ResetState() override;
  // Marks the cursor entry seen when it is new; the rows' texts and the
  // parts go; the common key help gets confirm and back again.
  void ReleaseAll() override;
  // 0 requests the opening; other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  kxUiTransition* GetKeyHelpTransition() const override;
  kxUiTransition* GetWindowTransition() const override;

  int32_t GetMode() const { return mode_; }
  const kxSoundTestList& GetList() const { return list_; }
  const std::vector<kxSoundTestEntry>& GetEntries() const { return entries_; }
  const Row& GetRow(int32_t i) const { return rows_[i]; }
  bool IsPlaying() const { return playing_ != 0; }
  bool IsPaused() const { return paused_ != 0; }
  int32_t GetNowPlayingRow() const { return nowPlayingRow_; }
  int32_t GetRepeat() const { return repeat_; }
  int32_t GetPlayingCue() const { return playingCue_; }
  const std::string& GetTitle() const { return title_; }
  const kxUiGallerySoundChara& GetMascot() const { return mascot_; }
  const kxUiGallerySoundController& GetPanel() const { return panel_; }
  const kxSoundTestListControls& GetControls() const { return controls_; }
  // The entry under the cursor, null for an empty list.
  const kxSoundTestEntry* GetCurrent() const;
  bool IsSelectable(int32_t row) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

  void Setup();
  // The entries and owned flags; the list state is reset.
  virtual void BuildList() = 0;
  virtual bool IsEntryNew(const kxSoundTestEntry& entry) const = 0;
  virtual void MarkEntrySeen(const kxSoundTestEntry& entry) = 0;
  virtual bool ShowsLock(const kxSoundTestEntry& entry, int32_t owned) const = 0;
  virtual void StartPlay(const kxSoundTestEntry& entry) = 0;
  virtual void StopPlay() = 0;
  virtual void PausePlayers() = 0;
  virtual void ResumePlayers() = 0;
  // True once the playing entry has ended by itself.
  virtual bool HasPlaybackEnded() const = 0;

  void RefreshRows();
  void CheckPlaybackEnd();
  void Play(int32_t flag);
  void Stop();
  void Pause();
  void Resume();
  void ShowTitle(const kxSoundTestEntry* entry);
  void UpdateKeyHelp();
  void UpdateNowPlayingIcon();
  void PlaceCursor();
  void MoveCursor(int32_t delta, uint32_t triggered);
  void MoveCursorByPointer(const kxSoundTestListControls::PointerStep& step);
  void Leave();
  void SetRepeatFlag(int32_t on);

  int32_t mode_;
  std::vector<kxSoundTestEntry> entries_;
  std::vector<int32_t> owned_;
  kxSoundTestList list_;
  int32_t playing_ = 0;
  int32_t paused_ = 0;
  int32_t nowPlayingRow_ = -1;
  int32_t previousCursor_ = -1;
  int32_t repeat_ = 0;
  int32_t playingCue_ = -1;
  std::string title_;
  Row rows_[kRows];
  kxUiGallerySoundChara mascot_;
  kxUiGallerySoundController panel_;
  kxSoundTestListControls controls_;
  kxUiFontApp* heading_ = nullptr;
  kxUiFontApp* titleText_ = nullptr;
  kxUiAnm* carrier_ = nullptr;
  kxUiAnm* panelCarrier_ = nullptr;

 private:
  bool WatchedFinished() const;
  void CreateRowElements();
};
