#pragma once
// The player card screen: the local player's own card in front of the
// customisation backdrop, and one card state at a time (the top menu, the
// title choice, the friend card list). A state asks for the next one
// through RequestManagerState and closes itself; the manager then builds the
// requested state. Id 5 leaves the screen: the last state runs until it has
// closed, then the manager reports closed.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxFileLoadListForUi;
class kxPlayerCardStateBase;
class kxUiPlayerCard;

class kxPlayerCardManager : public kxUiObjectBase {
 public:
  static constexpr const char* kLoaderName = "kxPlayerCardManager";
  enum StateId : int32_t { kTop = 0, kEditTitle = 2, kFriendList = 4, kLeave = 5 };
  static constexpr int32_t kPartCount = 4;

  kxPlayerCardManager();
  ~kxPlayerCardManager() override;

  void Ctrl() override;
  void Draw() override;
  // The backdrop parts, the own card, the state of the current id and the
  // key help (confirm and back).
  void ResetState() override;
  void ReleaseAll() override;
  bool IsClosed() const override { return finished_ != 0; }

  // Builds the state of the current id; the card is detached in the friend
  // card list and attached again when leaving it. Nothing for id 5.
  void ChangeState();
  // Every backdrop part that exists has played to its end.
  bool IsIntroFinished() const;
  // The backdrop parts shown and played forward from 0, or backward from
  // the end when `reverse` is not 0.
  void PlayIntro(int32_t reverse);
  void ReleaseCard();

  // The request rule of the states: only a different id is stored.
  void Request(int32_t id);

  kxUiPlayerCard* GetCard() const { return card_; }
  kxPlayerCardStateBase* GetStateScreen() const { return state_; }
  int32_t GetStateId() const { return stateId_; }
  int32_t GetPreviousStateId() const { return previousStateId_; }

 private:
  void CreateCard();

  kxUiPlayerCard* cardOwned_ = nullptr;
  kxUiPlayerCard* card_ = nullptr;
  kxPlayerCardStateBase* state_ = nullptr;
  int32_t finished_ = 0;
  int32_t previousStateId_ = 0;
  int32_t stateId_ = 0;
};

// The manager's files, in load order, with the background of the profile's
// title; 0 for a null list.
int32_t kxPlayerCardAddManagerFiles(kxFileLoadListForUi* list);
// What an owner needs to show the own card elsewhere.
int32_t kxPlayerCardAddCardFiles(kxFileLoadListForUi* list);
