// The child's role of a case that starts copies of its own test program:
// the parent case starts the program again with an environment variable
// set and a filter that names exactly the child's case. That case exists
// only in such a child (it is registered when the variable is set), so a
// run of the program, or of any of its shards, never meets it; and the
// parent case never runs in a child, whose filter names the child's case
// alone. Neither side has anything to skip.
//
//   QEL_CHILD_CASE(Suite, Name, "QEL_TEST_..._RUN") { ...body... }
//   QEL_CHILD_CASE_F(Fixture, Name, "QEL_TEST_..._RUN") { ...body... }
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

// True in a child started with `runEnv` set.
inline bool IsChildRun(const char* runEnv) { return std::getenv(runEnv) != nullptr; }

// Registers the case `Case` (a `Fixture` with its body) as suite.name when
// this process is a child started with `runEnv`; returns whether it did.
template <class Fixture, class Case>
bool RegisterChildCase(const char* suite, const char* name, const char* runEnv, const char* file, int line) {
  if (!IsChildRun(runEnv)) return false;
  ::testing::RegisterTest(suite, name, nullptr, nullptr, file, line, []() -> Fixture* { return new Case; });
  return true;
}

}  // namespace testsupport

#define QEL_CHILD_CASE_IMPL_(suite, name, fixture, runEnv)                                                   \
  class suite##_##name##_ChildCase : public fixture {                                                        \
   public:                                                                                                   \
    void TestBody() override;                                                                                \
  };                                                                                                         \
  [[maybe_unused]] const bool suite##_##name##_childCaseRegistered =                                         \
      ::testsupport::RegisterChildCase<fixture, suite##_##name##_ChildCase>(#suite, #name, runEnv, __FILE__, \
                                                                            __LINE__);                       \
  void suite##_##name##_ChildCase::TestBody()

// A child's case without a fixture, as TEST(suite, name).
#define QEL_CHILD_CASE(suite, name, runEnv) QEL_CHILD_CASE_IMPL_(suite, name, ::testing::Test, runEnv)
// A child's case on a fixture, as TEST_F(fixture, name).
#define QEL_CHILD_CASE_F(fixture, name, runEnv) QEL_CHILD_CASE_IMPL_(fixture, name, fixture, runEnv)
