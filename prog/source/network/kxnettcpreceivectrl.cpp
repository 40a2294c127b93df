#include "network/kxnettcpreceivectrl.h"

#include <cstring>

#include "kxtask.h"
#include "memory/zokxmemory.h"

namespace {

class ReceiveCtrlTaskCallback final : public kxTaskCallback {
 public:
  explicit ReceiveCtrlTaskCallback(kxNetTCPReceiveCtrl* ctrl) : ctrl_(ctrl) {}
  void Invoke(uint32_t) override { ctrl_->Step(); }

 private:
  kxNetTCPReceiveCtrl* ctrl_;
};

uint32_t ReceiveCtrlWord(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

kxNetTCPReceiveCtrl::kxNetTCPReceiveCtrl() = default;

kxNetTCPReceiveCtrl::~kxNetTCPReceiveCtrl() {
  if (task_ != nullptr) zokxDestroy(task_);
  task_ = nullptr;
  ClearHandlers();
}

void kxNetTCPReceiveCtrl::Start(kxNetTCPSocket* socket) {
  socket_ = socket;
  handlers_.clear();
  if (task_ == nullptr)
    task_ = ZOKX_NEW kxCallbackTask("kxNetTCPReceiveCtrl::Ctrl", 20, 0, ZOKX_NEW ReceiveCtrlTaskCallback(this));
}

void kxNetTCPReceiveCtrl::RegisterFunction(int32_t type, Handler handler, uint32_t size) {
  if (!handler || handlers_.count(type) != 0) return;
  handlers_[type] = Entry{std::move(handler), size};
}

void kxNetTCPReceiveCtrl::RemoveHandler(int32_t type) { handlers_.erase(type); }

void kxNetTCPReceiveCtrl::ClearHandlers() { handlers_.clear(); }

void kxNetTCPReceiveCtrl::Dispatch(int32_t type, const kxNetPacketHeader* header, const void* message, uint32_t size) {
  auto it = handlers_.find(type);
  if (it == handlers_.end()) return;
  if (it->second.size != 0 && size != it->second.size) {
    ++dropped_;
    return;
  }
  // The handler may remove itself; call a copy.
  const Handler handler = it->second.handler;
  handler(header, message, size);
}

void kxNetTCPReceiveCtrl::DispatchPacket(const kxNetPacketHeader* header, const uint8_t* data, uint32_t bytes) {
  uint32_t at = 0;
  while (bytes - at >= sizeof(kxNetGameMessageHeader)) {
    const uint32_t remaining = bytes - at;
    const uint32_t size = ReceiveCtrlWord(data + at);
    if (size < sizeof(kxNetGameMessageHeader) || size > remaining) {
      ++dropped_;
      return;
    }
    const int16_t type = static_cast<int16_t>(data[at + 4] | data[at + 5] << 8);
    Dispatch(type, header, data + at, size);
    at += size;
  }
  if (at != bytes) ++dropped_;
}

void kxNetTCPReceiveCtrl::Step() {
  if (socket_ == nullptr || !socket_->IsConnected() || handlers_.empty()) return;
  for (int32_t i = 0; i < socket_->GetPeerCount(); ++i) {
    kxNetPacketHeader header;
    header.size = static_cast<uint16_t>(kPacketBytes);
    uint8_t buffer[kPacketBytes];
    uint32_t bytes = 0;
    socket_->Receive(&header, buffer, &bytes);
    if (bytes > 0) DispatchPacket(&header, buffer, bytes);
  }
}
