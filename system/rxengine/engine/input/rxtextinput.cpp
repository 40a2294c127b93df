#include "input/rxtextinput.h"

#include "text/rxutf8.h"
#include "input/rxinputdevice.h"
#include "window/window.h"

namespace {

void AppendUtf8(rxString& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::int32_t CharCount(const rxString& s) {
  const std::int32_t n = s.CharCount();
  return n < 0 ? 0 : n;
}

}  // namespace

void rxTextInput::Enable() {
  platform::window::Window* window = rxGetPlatformWindow();
  if (!window) return;
  m_window = window;
  window->EnableTextInput(true);
  text.clear();
  cursor = 0;
  composing = 0;
  compositionStart = compositionEnd = 0;
  m_highSurrogate = 0;
  enabled = 1;
  imeOpen = window->IsImeOpen() ? 1 : 0;
}

void rxTextInput::Disable() {
  if (m_window) m_window->EnableTextInput(false);
  m_window = nullptr;
  enabled = 0;
}

void rxTextInput::InsertCharacter(std::uint32_t codePoint) {
  rxString inserted;
  AppendUtf8(inserted, codePoint);
  const std::size_t at = rxUtf8Advance(text.data(), text.size(), 0, cursor);
  text.insert(at, inserted);
  cursor += CharCount(inserted);
}

bool rxTextInput::HandleMessage(platform::window::Window* window, std::uint32_t message, std::uintptr_t wparam,
                                std::intptr_t lparam) {
  using namespace platform::window;
  if (!enabled) return true;
  switch (message) {
    case kMsgChar: {
      const std::uint32_t unit = static_cast<std::uint32_t>(wparam);
      if (unit == 8) {
        if (cursor > 0) {
          text = text.Left(cursor - 1) + text.Right(CharCount(text) - cursor);
          --cursor;
        }
        break;
      }
      if (unit == 243 || imeOpen) break;
      // Characters above U+FFFF come as a pair of surrogates.
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        m_highSurrogate = static_cast<std::uint16_t>(unit);
        break;
      }
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (m_highSurrogate) InsertCharacter(0x10000 + ((m_highSurrogate - 0xD800u) << 10) + (unit - 0xDC00u));
        m_highSurrogate = 0;
        break;
      }
      m_highSurrogate = 0;
      if (unit != 0) InsertCharacter(unit);
      break;
    }
    case kMsgImeStartComposition:
      compositionStart = compositionEnd = cursor;
      composing = 1;
      head = text.Left(cursor);
      tail = text.Right(CharCount(text) - cursor);
      break;
    case kMsgImeComposition:
      if (!window) break;
      if (lparam & kCompResultString) {
        const rxString result(window->CompositionResult());
        const std::int32_t n = CharCount(result);
        compositionStart += n;
        compositionEnd += n;
        head += result;
      }
      if (lparam & kCompString) text = head + rxString(window->CompositionString()) + tail;
      if (lparam & kCompClause) compositionEnd = compositionStart + window->CompositionClauseEnd();
      if (lparam & kCompCursorPos) cursor = compositionStart + window->CompositionCursor();
      break;
    case kMsgImeEndComposition:
      text = head + tail;
      cursor = CharCount(head);
      composing = 0;
      break;
    case kMsgImeNotify:
      if (wparam == kImeNotifySetOpenStatus && window) imeOpen = window->IsImeOpen() ? 1 : 0;
      break;
    default: break;
  }
  return true;
}
