#pragma once
// Scripted pads for test runs of the executable (QEL_PAD_SCRIPT=<file>).
//
// One line per change of a pad: "<frame> <pad> <buttons>", the pad 0 or 1,
// the buttons the lower-case names of the device layer's controller bits
// ("up", "right", "down", "left", "a", "b", "x", "y", "leftshoulder",
// "rightshoulder", "back", "start", "leftthumb", "rightthumb") joined by
// "+", or "-" for none. A line holds until the next line of the same pad;
// the frames of one pad never go back. "#" starts a comment; blank lines
// are skipped. Frame N is the state the game's N-th frame reads (frame 1
// is the first frame of the loop; lines of frame 0 hold from the start-up).

#include <cstdint>
#include <string>
#include <vector>

class kxPadScript {
 public:
  static constexpr int32_t kPads = 2;
  struct Change {
    int64_t frame = 0;
    int32_t pad = 0;
    uint16_t buttons = 0;  // platform::input kController* bits
  };

  // Parses the text of a script; on failure fills error with
  // "<name>:<line>: <reason>" and leaves the script empty.
  bool Parse(const std::string& text, const std::string& name, std::string* error);
  // Reads and parses a file; an unreadable file fails as "<path>: <reason>".
  bool Load(const std::string& path, std::string* error);

  // The buttons of a pad at a frame (0 before its first line).
  uint16_t ButtonsAt(int32_t pad, int64_t frame) const;
  // Whether any line names the pad.
  bool UsesPad(int32_t pad) const;
  const std::vector<Change>& Changes() const { return changes_; }

 private:
  std::vector<Change> changes_;  // in file order; frames rise per pad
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
// Forgets the loaded script (tests).
void kxResetPadScript();
