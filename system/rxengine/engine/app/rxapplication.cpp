#include "app/rxapplication.h"

#include <atomic>

namespace {
std::atomic<rxApplication*> g_application{nullptr};
}

rxApplication* rxApplication::Get() { return g_application; }

rxApplication::rxApplication() { g_application = this; }

rxApplication::~rxApplication() {
  Release();
  rxApplication* self = this;
  g_application.compare_exchange_strong(self, nullptr);
}

rxResult rxApplication::Create(const rxWindowParams& params) {
  m_window = new rxWindow;
  rxWindowParams p = params;
  if (p.width == 0) p.width = 1280;
  if (p.height == 0) p.height = 720;
  if (p.viewWidth == 0) p.viewWidth = p.width;
  if (p.viewHeight == 0) p.viewHeight = p.height;
  const rxResult result = m_window->Create(p);
  if (rxFailed(result)) Release();
  return result;
}

void rxApplication::Release() {
  delete m_window;
  m_window = nullptr;
}
