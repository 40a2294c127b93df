#pragma once
// The customisation screens' session and start-up constants: the list of
// characters a session can customise, the session state block, the
// sound-effect editor's preview constants, the customisation screen's
// element attachment and text slot tables and the ghost screen's state
// table words. The session list is the least the card list needs: the
// selectable characters the save record owns, with their short names.

#include <cstdint>
#include <string>
#include <vector>

// The session state block: the current character index (-1 none), a
// second index (-1), two entries and a row of words, all zero at start-up
// and again after every session.
struct kxCustomizeSessionState {
  struct Entry {
    int32_t value = 0;
    int64_t wide = 0;
  };
  static constexpr int32_t kWords = 16;

  int32_t current = -1;
  int32_t second = -1;
  Entry entries[2];
  int32_t words[kWords] = {};
  // Set by SetCurrent when the index changed.
  int32_t changed = 0;
};

struct kxCustomizeSessionEntry {
  int32_t charaId = 0;
  std::string shortName;
};

class kxCustomizeSession {
 public:
  // Builds the character list once per session.
  static void Begin();
  // Frees the list and puts the state block back to its start-up values.
  static void End();
  static int32_t GetCount();
  // The entry of min(index, count - 1); null while the list is empty.
  static const kxCustomizeSessionEntry* GetEntry(int32_t index);
  static int32_t GetCharaId(int32_t index);
  static kxCustomizeSessionState* GetState();
  static void SetCurrent(kxCustomizeSessionState* state, int32_t index);
};

// The sound-effect editor's preview: camera eye and target, the body
// model's suffix and the files it loads ("data/spc/" + code + "bod1.tgbin"
// and + "mot1.tgbin").
struct kxCustomizePreviewConstants {
  float eye[3] = {0.0f, -530.0f, 205.0f};
  float target[3] = {0.0f, 25.0f, 80.0f};
  const char* modelSuffix = "bod1";
  const char* folder = "data/spc/";
  const char* bodyFile = "bod1.tgbin";
  const char* motionFile = "mot1.tgbin";
};
const kxCustomizePreviewConstants& kxGetCustomizePreviewConstants();
// The body and motion files of a model code.
std::string kxCustomizePreviewBodyPath(const char* modelCode);
std::string kxCustomizePreviewMotionPath(const char* modelCode);

// One child element attached to its parent at the child's node.
struct kxCustomizeAttachRow {
  int32_t parent;
  int32_t child;
  const char* attachNode;
  int32_t visible;
};
constexpr int32_t kCustomizeAttachRows = 69;
const kxCustomizeAttachRow* kxGetCustomizeAttachTable();

// One text of the customisation screen: mode 1 a plain font text, mode 2 a
// scrolling text, at the node of the parent element.
struct kxCustomizeTextSlot {
  int32_t mode;
  const char* node;
  float offset[3];
  float size;
  int32_t parent;
};
constexpr int32_t kCustomizeTextSlots = 16;
const kxCustomizeTextSlot* kxGetCustomizeTextSlots();

// The ghost screen's seven states: two handlers each (the screen's own)
// and two words that start zero.
struct kxCustomizeGhostStateWords {
  int32_t words[2] = {0, 0};
};
constexpr int32_t kCustomizeGhostStates = 7;
kxCustomizeGhostStateWords* kxGetCustomizeGhostStateWords();
