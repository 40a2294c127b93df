#pragma once
// The team battle's next-member window, which the round end shows once a
// bout of a team series is decided and the series goes on: the result of
// the bout just played (the winner's title and the overall grade with its
// sound) and, once the winner's speaking line has ended, the panel with
// the faces of the two members of the next bout. The round end waits for
// the panel before it hands over to the set-up of the next bout.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;

class kxUiTeamBattleNextPlayer : public kxUiCmnBase {
 public:
  static constexpr const char* kPanelFile = "data/ui/duel/result/result_next_battle.tgbin";
  static constexpr const char* kPanelTextFile = "data/ui/duel/result/LANG/result_next_battle_txt.tgbin";
  static constexpr const char* kResultFile = "data/ui/duel/result/result.tgbin";
  static constexpr const char* kResultTextFile = "data/ui/duel/result/LANG/result_txt.tgbin";
  static constexpr const char* kFaceFile = "data/ui/btlsel/char/csel_face.tgbin";
  static constexpr int32_t kPartCount = 17;
  enum Part : int32_t {
    kPartPanel = 0,
    kPartFace1p = 3,
    kPartFace2p = 4,
    kPartResultAll = 5,
    kPartGradeEffect1 = 9,
    kPartGradeEffect2 = 10,
    kPartWinTitle = 11,
    kPartGradeS = 12,
  };
  // The bout's grade shows once the result passes this UI time (frame 15).
  static constexpr int32_t kGradeTime = 1500;

  kxUiTeamBattleNextPlayer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask);
  ~kxUiTeamBattleNextPlayer() override;

  // Starts loading the window's files; the parts are made once they are in.
  void Open();
  void UpdateState() override;
  void ReleaseAll() override;

  int32_t IsPanelShown() const { return panelShown_; }
  int32_t AreGradesShown() const { return gradesShown_; }
  int32_t GetWinner() const { return winner_; }
  int32_t GetGrade(int32_t index) const { return index >= 0 && index < 4 ? grades_[index] : 0; }
  kxUiAnm* Anm(int32_t part) const;

 private:
  void Build();
  void OpenStep();

  kxFileLoadListForUi* files_ = nullptr;
  int32_t winner_ = -1;
  int32_t gradesShown_ = 0;
  int32_t panelShown_ = 0;
  int32_t grades_[4] = {4, 4, 4, 4};
};
