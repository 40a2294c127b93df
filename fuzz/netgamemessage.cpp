// A peer's game-message packets: the splitter hands every handler only
// whole messages of its type's size and never reads past the packet; the
// handlers of the reported result, the choice exchange, the player record
// and the battle start read them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "network/kxnetbattleloadsync.h"
#include "network/kxnetchoicesync.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnettcpreceivectrl.h"

namespace {

struct NetGameMessageCheck {
  uint32_t expected = 0;
  void OnMessage(const kxNetPacketHeader*, const void* message, uint32_t size) {
    if (message == nullptr || size < 8 || (expected != 0 && size != expected)) __builtin_trap();
    uint32_t sizeField = 0;
    std::memcpy(&sizeField, message, 4);
    if (sizeField != size) __builtin_trap();
    volatile uint8_t last = static_cast<const uint8_t*>(message)[size - 1];
    (void)last;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kxNetTCPReceiveCtrl::kPacketBytes) return 0;
  // The packet in a buffer of its own size, so a read past it is caught.
  std::vector<uint8_t> packet(data, data + size);
  kxNetManager net;
  kxNetManager::SetInstance(&net);
  const int32_t numbers[8] = {10, 11};
  kxNetFreeBattleSync sync(1, -1, numbers, 0);
  kxNetChoiceSync choice(nullptr);
  kxNetBattleLoadSync load;
  load.SetStartSide(1);
  NetGameMessageCheck any{0};
  kxNetTCPReceiveCtrl ctrl;
  ctrl.RegisterHandler(kNetMessageResult, &net, &kxNetManager::OnResultMessage, 12);
  ctrl.RegisterHandler(kNetMessageChoice, &choice, &kxNetChoiceSync::OnMessage, 8);
  ctrl.RegisterHandler(kNetMessagePlayerRecord, &net, &kxNetManager::OnPlayerRecordMessage, 192);
  ctrl.RegisterHandler(kNetMessageBattleStart, &load, &kxNetBattleLoadSync::OnBattleStartMessage, 16);
  ctrl.RegisterHandler(kNetMessageBattleEnd, &sync, &kxNetFreeBattleSync::OnEndMessage, 8);
  ctrl.RegisterHandler(kNetMessageCharaSelect, &any, &NetGameMessageCheck::OnMessage);
  kxNetPacketHeader header;
  header.sender = 0x0110000100000002ull;
  ctrl.DispatchPacket(&header, packet.data(), static_cast<uint32_t>(packet.size()));
  // A record is kept only for its sender, once.
  if (net.playerRecords.size() > 1) __builtin_trap();
  kxNetManager::SetInstance(nullptr);
  return 0;
}
