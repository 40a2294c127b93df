// Runs steps of a test's own loop until a condition holds, for work that
// other threads finish (loads, scene changes): no sleeps, a yield between
// steps and a generous limit for sanitizer runs on a loaded machine.
#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Calls `step` until `done` returns true (true) or `limit` passes (false).
template <class Done, class Step>
bool RunUntil(Done done, Step step, std::chrono::steady_clock::duration limit = std::chrono::minutes(2)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testsupport
