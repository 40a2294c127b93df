#pragma once
// The customisation screens' start-up constants: the sound-effect editor's
// preview constants, the customisation screen's element attachment and
// text slot tables and the ghost screen's state table words. The character
// list and the selection are in kxcustomizeselection.h.

#include <cstdint>
#include <string>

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
