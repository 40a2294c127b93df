#pragma once
// The texts of online play's scenes and dialogs: waiting, lost peer, lost
// connection, invitation, battle record and penalty messages.

#include <vector>

namespace testsupport {

struct OnlineText {
  const char* id;
  const char* english;
  const char* japanese;
};

const std::vector<OnlineText>& OnlineTexts();

}  // namespace testsupport
