#pragma once
// What every customisation scene shares: the list of characters the player
// can customise (with their short names), the one selection record (the
// character being customised and the move being previewed), and the
// character-file loader the menu scene runs while it exists ("LoadCharacterFile":
// the model, motion, colour and extra files of the selected character and
// its partner, reloaded whenever the selection asks for it).

#include <cstdint>
#include <vector>

class kxUiSelectWindowApp;
class zokxFileLoadList;

// One entry of the character list.
struct kxCustomizeChara {
  int32_t charaId = 0;
  const char* shortName = "";
};

struct kxCustomizeSelection {
  static constexpr int32_t kLineTextIdSize = 128;

  int32_t charaIndex = -1;
  int32_t victorySlot = 0;
  int32_t tauntSlot = 0;
  int32_t loadRequest = 0;
  // 1 taunt, 0 victory pose, -1 none.
  int32_t kind = -1;
  int32_t firstAnimationId = 0;
  int32_t lastAnimationId = 0;
  char lineTextId[kLineTextIdSize] = {};
  int32_t letteringId = 0;

  // The files are reloaded only when the index changes.
  void SelectChara(int32_t index);
  // The files are reloaded whatever the index.
  void ForceSelectChara(int32_t index);
};

// Builders of the list; the first that runs wins, and both do nothing while
// the list is built. The first keeps the characters whose save record makes
// them selectable, the second every character with a save record (it needs
// the save data). Both keep database order and skip unavailable rows.
void BuildCustomizeCharaList();
void BuildCustomizeCharaListAll();
bool IsCustomizeCharaListBuilt();

// The entry at `index`; past the end the last entry. An empty list or an
// index below 0 (no selection) gives {0, ""}.
kxCustomizeChara GetCustomizeChara(int32_t index);
int32_t GetCustomizeCharaId(int32_t index);
int32_t GetCustomizeCharaCount();
// 94 for 93, 104 for 102, otherwise the character's linked partner (0 none).
int32_t GetCustomizePartnerId(int32_t charaId);

kxCustomizeSelection* GetCustomizeSelection();
// While the list is built: the selection back to its start-up values, the
// list freed.
void ResetCustomizeSelection();

// No load request pending and the menu scene's character and common files
// all loaded (false without the menu scene).
bool IsCustomizeCharaLoaded();
// Starts the menu scene's "LoadCharacterFile" task (nothing without it).
void StartCustomizeCharaLoad();
// Removes the menu scene's tasks and releases the character files.
void ReleaseCustomizeCharaFiles();

// The character selection window, opened on `index` (-1: the current
// selection). Its list decides a row index, or -1 for back.
kxUiSelectWindowApp* OpenCustomizeCharaWindow(int32_t index);

// One frame of the character-file loader over `files`: when a load is
// requested and the previous files have all arrived, the list is emptied
// and refilled with the selected character's files (and its partner's).
void kxCustomizeLoadCharacterFiles(zokxFileLoadList* files);

// A row of a character's extra-file table (its load list): a folder below
// "data/", a file name without ".tgbin" and the file kind.
struct kxCustomizeExtraFile {
  const char* folder;
  const char* name;
  int32_t kind;
};
// The rows of the character's table, in table order; empty without one.
// Defined beside the battle load lists.
std::vector<kxCustomizeExtraFile> kxGetCustomizeExtraFiles(int32_t charaId);
