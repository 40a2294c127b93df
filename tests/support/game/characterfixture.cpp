#include "characterfixture.h"

#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

namespace testsupport {

CharacterFixture::CharacterFixture()
    : manager_(kxGameObjectRegistry::Get()), previous_(kxGame::Get().owned.characterManager) {
  kxGame::Get().owned.characterManager = &manager_;
}

CharacterFixture::~CharacterFixture() { kxGame::Get().owned.characterManager = previous_; }

RecordingCharacter* CharacterFixture::Make() {
  RecordingCharacter* character = kxNew<RecordingCharacter>(manager_);
  manager_.AddCharacter(character);
  return character;
}

}  // namespace testsupport
