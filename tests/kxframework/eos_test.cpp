#include "eos/kxeos.h"

#include <gtest/gtest.h>

#include "file/zokxsysfile.h"
#include "gameservice/gameservice.h"
#include "network/kxsystemdialog.h"

namespace gs = platform::gameservice;

namespace {

struct Ticket : kxEos {
  int delivered = 0;
  void OnTicket(const void*, uint32_t, bool) { ++delivered; }
};

TEST(OnlineServices, TheWrapperStartsEmptyWithTheTicketCallback) {
  EXPECT_EQ(kxEos::Get(false), nullptr);
  kxEos* eos = kxEos::Get(true);
  ASSERT_NE(eos, nullptr);
  EXPECT_EQ(kxEos::Get(true), eos);
  EXPECT_EQ(eos->initialized, 0);
  EXPECT_EQ(eos->error, 0);
  EXPECT_EQ(eos->detail, 0);
  EXPECT_EQ(eos->ticketCall.callbackId, 154);
  EXPECT_FALSE(eos->ticketCall.IsPending());
  EXPECT_EQ(eos->ticketCall.object, nullptr);
  EXPECT_TRUE(eos->ticket.empty());
  kxEos::Terminate(false);
  EXPECT_EQ(kxEos::Get(false), nullptr);
}

// A pending ticket request is released with the game service when the
// wrapper goes; without one the service's other calls are left alone.
TEST(OnlineServices, DestroyingTheWrapperReleasesAPendingRequest) {
  const int before = gs::GetPendingCallResultCount();
  const uint64_t other = gs::NewCall();
  int otherDelivered = 0;
  gs::RegisterCallResult(
      other, 1, [](void* u, uint64_t, const void*, uint32_t, bool) { ++*static_cast<int*>(u); }, &otherDelivered);

  {
    Ticket idle;
    idle.ticket.assign(40, 't');  // beyond the inline buffer
  }
  EXPECT_EQ(gs::GetPendingCallResultCount(), before + 1) << "no pending request: no call";

  Ticket* pending = new Ticket;
  const uint64_t call = gs::NewCall();
  pending->ticketCall.Set(call, pending, static_cast<kxEos::ResultFn>(&Ticket::OnTicket));
  EXPECT_TRUE(pending->ticketCall.IsPending());
  EXPECT_EQ(gs::GetPendingCallResultCount(), before + 2);
  delete pending;
  EXPECT_EQ(gs::GetPendingCallResultCount(), before + 1);
  gs::CompleteCall(call, "x", 1, false);
  gs::CompleteCall(other, nullptr, 0, false);
  gs::RunCallbacks();  // the released request reaches nobody
  EXPECT_EQ(otherDelivered, 1);
  EXPECT_EQ(gs::GetPendingCallResultCount(), before);

  // A request answered while the wrapper lives reaches it once.
  Ticket live;
  const uint64_t answered = gs::NewCall();
  live.ticketCall.Set(answered, &live, static_cast<kxEos::ResultFn>(&Ticket::OnTicket));
  gs::CompleteCall(answered, "ticket", 6, false);
  gs::RunCallbacks();
  EXPECT_EQ(live.delivered, 1);
  EXPECT_FALSE(live.ticketCall.IsPending());
  EXPECT_EQ(gs::GetPendingCallResultCount(), before);
}

// The framework's start-up hands the dialog's file-error operation to the
// engine: a failed seek of a flagged handle reaches the dialog.
TEST(SystemDialog, FileErrorsOfFlaggedHandlesReachTheDialog) {
  kxInstallSystemDialogHooks();
  zokxSysFileErrorTable::Create();
  zokxSysFileErrorTable::Get()->SetFlag(12345, 1);
  const int32_t shown = kxSystemDialog::Get()->GetFileErrorCount();
  EXPECT_EQ(zokxSysFileSeek(12345, 0, 0), -0x1000007);
  EXPECT_EQ(kxSystemDialog::Get()->GetFileErrorCount(), shown + 1);
  EXPECT_EQ(zokxSysFileSeek(54321, 0, 0), -0x1000007);
  EXPECT_EQ(kxSystemDialog::Get()->GetFileErrorCount(), shown + 1);
  zokxSysFileErrorTable::Destroy();
  zokxSetSysFileErrorDialog(nullptr);
}

}  // namespace
