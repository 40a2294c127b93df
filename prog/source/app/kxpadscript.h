#pragma once
// Scripted pads for test runs of the executable (QEL_PAD_SCRIPT=<file>).
//
// One line per change of a pad: "<frame> <pad> <buttons>", the pad 0 or 1,
// the buttons the lower-case names of the device layer's controller bits
// ("up", "right", "down", "left", "a", "b", "x", "y", "leftshoulder",
// "rightshoulder", "back", "start", "leftthumb", "rightthumb", and
// "lefttrigger", "righttrigger" for the analog triggers pulled all the way)
// joined by "+", or "-" for none. A line holds until the next line of the same pad;
// the frames of one pad never go back. "<frame> <pad> <buttons> every <n>"
// presses the buttons at its frame and every n frames after it (n 2 or
// more), each time for three frames (half the period when that is
// shorter), until the pad's next line; "<frame> <pad> walk every <n>"
// presses one of the eight directions each time instead, in a fixed
// pseudo-random sequence (a walk over a menu grid, which a "@cursor" part
// ends once it reaches its face); "<frame> <pad> seek every <n>" presses
// the direction that brings a character select cursor one face nearer to
// the face the part waits for (side 0's for "@cursor", side 1's for
// "@cursor2"), from the face that cursor last came to rest on (rows first, then along the row the short way
// round; a walk's direction while no rest was seen yet), so that a part
// reaches its fighter in a few presses wherever the grid places it;
// "<frame> <pad> random every <n>" holds, for each n frames, one of the
// eight directions or none and presses, for the first three of them, a set
// of the four face buttons (maybe none), both drawn from a sequence that the
// run's seed (SetRandomSeed) picks, so that one script and one seed press
// alike in every run and another seed presses otherwise. "#"
// starts a comment; blank lines
// are skipped. Frame N is the state the game's N-th frame reads (frame 1
// is the first frame of the loop; lines of frame 0 hold from the start-up);
// the frames that wait on the other machine of an online match are not
// counted (the frame source given to kxInstallPadScript leaves them out).
//
// "@scene <id> [<n>]" starts a part of the script that waits for the n-th
// entry (1 without n) of scene <id> after the previous part began: until
// then the previous part goes on; from then on its lines are over, each pad
// is released until its first line of the new part, and the frames of the
// new part count from the frame of that entry (0). "@screen <code> [<n>]"
// waits the same way for the n-th time the online versus menus hand over to
// their screen <code> (0 the match select ... 4 the awaiting screen).
// "@cursor <chara> [<n>]" waits for the n-th time side 0's cursor of the
// character select comes to rest on the face of character <chara> (each
// shown cursor rests on its face as the select opens), so that
// a part can move the cursor ("right every 8") until it reaches a fighter
// wherever the grid places it. "@cursor2 <chara> [<n>]" waits the same
// way for side 1's cursor (the second player's, or the one the first player
// moves to pick the computer's fighter, which rests on its face as it shows
// once side 0 is done).
// "@window [<n>]" waits for the n-th pop-up window or tutorial page that
// opens and takes input after the part began, so that a part presses on a
// window that comes once its files have loaded.
// "@idle <n>" waits until no file has been loading for n frames in a row
// (counted from the frame of the previous part's last line, the part's
// beginning when it has none, so that the files a press of it asks for are
// waited for too): the part's frames then count from the frame its screen
// has all its files, however long they took to load on the machine, so
// that presses and captures fall on the same frames of what the screen
// shows in every run.
// "<frame> capture" takes the picture of that frame for QEL_TEST_FRAME_OUT,
// numbered by the line's place among the script's capture lines (so that a
// capture whose part ended before its frame leaves its own number out and
// no other; the run ends a few frames after the last line's); "<frame>
// quit" ends the run as closing the window does.
// "<frame> nodraw" stops the device filling its targets from that frame
// (no clears, draws or copies: a GL run then costs about what a run on the
// null device does, the game playing on as ever) and "<frame> draw"
// starts it again, so a long stretch nobody captures costs no drawing.

#include <cstdint>
#include <string>
#include <vector>

class kxPadScript {
 public:
  static constexpr int32_t kPads = 2;
  // The triggers' bits in a script's button word, above the device's
  // controller bits: the pads pull the trigger's axis for them.
  static constexpr uint16_t kLeftTrigger = 1u << 14, kRightTrigger = 1u << 15;
  struct Change {
    int64_t frame = 0;  // from the start of its part
    int32_t pad = 0;
    uint16_t buttons = 0;  // platform::input kController* bits
    int32_t every = 0;     // 0: held; else pressed once in every that many frames
    int32_t part = 0;
    bool walk = false;    // each press one of the eight directions, in a fixed sequence
    bool seek = false;    // each press the direction toward the face the part waits for
    bool random = false;  // each period a drawn direction held and drawn face buttons pressed
  };
  // The scene entry a part waits for (part 0 waits for nothing).
  struct Anchor {
    enum Kind : int32_t { kScene = 0, kScreen = 1, kCursor = 2, kIdle = 3, kCursor2 = 4, kRow = 5, kWindow = 6 };
    Kind kind = kScene;
    int32_t scene = 0;  // the scene id, the screen code, the character id, the row or the idle frames
    int32_t count = 1;
    // An idle part's: the frame of the previous part's last line (from that
    // part's start), before which no frame counts.
    int64_t after = 0;
  };
  enum Action : uint32_t {
    kActionCapture = 1u << 0,
    kActionQuit = 1u << 1,
    kActionNoDraw = 1u << 2,
    kActionDraw = 1u << 3
  };
  struct Timed {
    int64_t frame = 0;  // from the start of its part
    Action action = kActionQuit;
    int32_t part = 0;
    int32_t number = 0;  // a capture line's place among the script's capture lines, from 1
  };
  // How long each press of a repeating line is held.
  static constexpr int32_t kRepeatHold = 3;

  // Parses the text of a script; on failure fills error with
  // "<name>:<line>: <reason>" and leaves the script empty.
  bool Parse(const std::string& text, const std::string& name, std::string* error);
  // Reads and parses a file; an unreadable file fails as "<path>: <reason>".
  bool Load(const std::string& path, std::string* error);

  // The direction a "walk" line presses at its step-th press.
  static uint16_t WalkDirection(int64_t step);
  // The direction a "random" line holds in its step-th period on a pad and
  // the face buttons it presses then, drawn from the seed.
  static uint16_t RandomButtons(uint32_t seed, int32_t pad, int64_t step);
  // The seed of the "random" lines (the run's QEL_SEED; 0 without one).
  void SetRandomSeed(uint32_t seed) { randomSeed_ = seed; }
  // The direction from the face of one character toward another's on the
  // character select's grid (0 when either has no face or they are one).
  static uint16_t SeekDirection(int32_t fromChara, int32_t toChara);
  // The buttons of a pad at a frame of the run, in the part reached (0
  // before the pad's first line of it).
  uint16_t ButtonsAt(int32_t pad, int64_t frame) const;
  // A scene entered at a frame of the run: the next part begins when this
  // is the entry it waits for.
  void NoteSceneEntered(int32_t id, int64_t frame);
  // An online versus menu screen handed over to at a frame of the run.
  void NoteScreenEntered(int32_t code, int64_t frame);
  void NoteRowShown(int32_t position, int64_t frame);
  // A pop-up window or tutorial page opened and takes input.
  void NoteWindowOpened(int64_t frame);
  // A character select cursor (side 0's or side 1's) came to rest on a
  // character's face.
  void NoteCursorOn(int32_t charaId, int64_t frame, int32_t side = 0);
  // Once a frame: whether a file was loading at that frame of the run.
  void NoteLoads(bool loading, int64_t frame);
  // The actions of the part reached whose frame has come by the given frame
  // of the run, each once (Action bits).
  // A capture among them sets *capture (when given) to its line's number
  // (the last one's when several come at once).
  uint32_t TakeActions(int64_t frame, int32_t* capture = nullptr);
  // Once: while the part reached still waits for its anchor (the run's
  // frame limit has come first), "pad: part N waits for <anchor> since
  // frame F", the part's number, its anchor as the script writes it and the
  // frame of the run the part began at; empty once said or when nothing
  // waits.
  std::string TakeWaitReport();
  // Whether any line names the pad.
  bool UsesPad(int32_t pad) const;
  bool HasAction(Action action) const;
  // How many lines carry the action.
  int32_t CountAction(Action action) const;
  // The part reached and the frame of the run it began at.
  int32_t Part() const { return part_; }
  int64_t PartStart() const { return partStart_; }
  const std::vector<Change>& Changes() const { return changes_; }
  const std::vector<Anchor>& Anchors() const { return anchors_; }

 private:
  void NoteEntered(Anchor::Kind kind, int32_t id, int64_t frame);

  std::vector<Change> changes_;  // in file order; frames rise per pad and part
  std::vector<Anchor> anchors_;  // anchors_[k] begins part k + 1
  std::vector<Timed> timed_;
  std::vector<bool> timedDone_;
  int32_t part_ = 0;
  int64_t partStart_ = 0;
  int32_t entriesSeen_ = 0;    // entries of the awaited scene (idle frames in a row) since the part began
  int32_t cursorChara_ = -1;   // the character whose face side 0's cursor last came to rest on
  int32_t cursorChara2_ = -1;  // side 1's
  bool waitReported_ = false;
  // A seeking press keeps the direction it began with: its part and step.
  mutable int32_t seekPart_ = -1;
  mutable int64_t seekStep_ = -1;
  mutable uint16_t seekButtons_ = 0;
  uint32_t randomSeed_ = 0;
};

// The executable's script, read from QEL_PAD_SCRIPT. Without the variable
// there is none and the game reads its real pads.
// Loads the script the variable names; false (with the message written on
// stderr) when the file cannot be read or a line is malformed.
bool kxLoadPadScriptFromEnvironment();
bool kxHasPadScript();
// Installs the loaded script as the process's pad back end (nothing without
// one): the scripted pads are connected controllers 0 and 1, fed at every
// pad update with the state of frame source() + 1. Installed before the
// engine starts, removed after it has shut down.
void kxInstallPadScript(int64_t (*frameSource)());
void kxRemovePadScript();
// The loaded script's scene entries and actions (nothing without one), at
// the frame source's frame.
void kxPadScriptSceneEntered(int32_t id);
void kxPadScriptScreenEntered(int32_t code);
// The online rankings showed the row at this position of the board.
void kxPadScriptRowShown(int32_t position);
void kxPadScriptCursorOn(int32_t charaId, int32_t side = 0);
void kxPadScriptWindowOpened();
// Once a frame, whether the load system still has files to load.
void kxPadScriptLoads(bool loading);
uint32_t kxPadScriptTakeActions(int32_t* capture = nullptr);
// The run's frame limit has come: the loaded script's part that still
// waits for its anchor is named on stderr, once.
void kxPadScriptReportWait();
bool kxPadScriptHasCapture();
// The part of the loaded script reached (-1 without one) and the frame of
// the frame source it began at.
int32_t kxPadScriptPart();
int64_t kxPadScriptPartStart();
// How many capture lines the loaded script has (0 without one).
int32_t kxPadScriptCaptureCount();
// A driver of the scripted pads (null: none): at each pad update it is
// given each pad's scripted buttons and returns the buttons the pad holds,
// so that a test control (the menu crawler) plays on from where the script
// left the game, pressing as a player would.
void kxSetPadDriver(uint16_t (*driver)(int32_t pad, uint16_t scripted));
// Forgets the loaded script (tests).
void kxResetPadScript();
