#pragma once
// The customisation screen's five selection lists of a character, built
// from its custom cards (kinds 3, 4, 5, 7 and 9): taunt poses, victory
// poses, letterings, taunt lines and victory lines. Character 109 also
// takes the cards of character 110's code; its victory lines of 110's code
// are numbered from the split (one past its own word card's lines) so the
// two codes' numbers do not overlap.

#include <cstdint>
#include <string>
#include <vector>

struct kxCustomCardItem;

struct kxCustomizeListItem {
  const char* name = "";
  const kxCustomCardItem* card = nullptr;
  // The pose, line or lettering id that choosing the item writes.
  int32_t id = 0;
  std::string text;
  // 1 when the player owns the card.
  int32_t available = 0;
};

struct kxCustomizeLists {
  // The medal window has five places: a pose list keeps its first five.
  static constexpr size_t kMaxPoses = 5;
  static constexpr int32_t kPairChara = 109;
  static constexpr int32_t kPairPartner = 110;

  std::vector<kxCustomizeListItem> tauntPoses;
  std::vector<kxCustomizeListItem> victoryPoses;
  std::vector<kxCustomizeListItem> soundEffects;
  std::vector<kxCustomizeListItem> tauntLines;
  std::vector<kxCustomizeListItem> victoryLines;
  int32_t lineSplit = 0;

  void Clear();
  // The lists of `charaId` (all empty without the card table or a code).
  void Rebuild(int32_t charaId);
};

// "%s_provoke_%02d" of the character's code; the victory line of character
// 109 at or past `split` uses character 110's code and line - split.
std::string kxCustomizeTauntLineId(int32_t charaId, int32_t line);
std::string kxCustomizeVictoryLineId(int32_t charaId, int32_t line, int32_t split);
