// A notification area for the agent's tests: a hidden top-most window of
// class "Shell_TrayWnd" on a thread of its own, which receives what
// Shell_NotifyIconW sends (a WM_COPYDATA with the operation as its dwData)
// and keeps the icons it was given. It is strict, as the desktop's is: an
// add of an icon it holds, and a change or removal of one it does not hold,
// are refused (Shell_NotifyIconW answers FALSE).
#pragma once

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The block Wine's shell32 sends, as measured under Wine 8: the icon's
// fields in fixed widths, then the icon's size and its mask and colour bits.
struct TrayPayload {
  int32_t window;
  uint32_t id;
  uint32_t flags;
  uint32_t callbackMessage;
  wchar_t tip[128];
  uint32_t state;
  uint32_t stateMask;
  wchar_t info[256];
  uint32_t timeoutOrVersion;
  wchar_t infoTitle[64];
  uint32_t infoFlags;
  GUID guid;
  uint32_t width;
  uint32_t height;
  uint32_t planes;
  uint32_t bitsPerPixel;
};
static_assert(offsetof(TrayPayload, tip) == 16);
static_assert(offsetof(TrayPayload, info) == 280);
static_assert(offsetof(TrayPayload, timeoutOrVersion) == 792);
static_assert(offsetof(TrayPayload, width) == 944);
static_assert(sizeof(TrayPayload) == 960);

struct TrayIconSeen {
  HWND window = nullptr;
  UINT id = 0;
  UINT callbackMessage = 0;
  std::wstring tip;
  UINT version = 0;
  UINT iconWidth = 0;
  UINT iconHeight = 0;
  size_t iconBytes = 0;  // mask and colour bits
  std::vector<unsigned char> iconBits;
};

class FakeTray {
 public:
  FakeTray() {
    m_thread = std::thread([this] { Run(); });
    WaitReady();
  }
  ~FakeTray() {
    PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
  }
  FakeTray(const FakeTray&) = delete;
  FakeTray& operator=(const FakeTray&) = delete;

  // The icon window shows now, if any.
  std::optional<TrayIconSeen> IconOf(HWND window) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [key, icon] : m_icons) {
      if (key.first == window) return icon;
    }
    return std::nullopt;
  }

  // Operations received so far (NIM_ADD, NIM_MODIFY, ...), in order.
  std::vector<DWORD> Operations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_operations;
  }

  // Ends this notification area and makes a new one that knows no icons,
  // as when the shell starts again.
  void Restart() {
    m_ready = false;
    PostThreadMessageW(m_threadId, kRestart, 0, 0);
    WaitReady();
  }

  HWND window() const { return m_window; }

 private:
  static constexpr UINT kRestart = WM_APP + 1;

  void WaitReady() {
    while (!m_ready) Sleep(2);
  }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<FakeTray*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
      return self->Receive(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  // Whether the operation was taken.
  bool Receive(const COPYDATASTRUCT& data) {
    if (data.cbData < sizeof(TrayPayload)) return false;
    const auto* p = static_cast<const TrayPayload*>(data.lpData);
    HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(p->window));
    std::pair<HWND, UINT> key{owner, p->id};
    DWORD operation = static_cast<DWORD>(data.dwData);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_operations.push_back(operation);
    if (operation == NIM_DELETE) return m_icons.erase(key) != 0;
    if (operation == NIM_ADD) {
      if (m_icons.count(key)) return false;
      TrayIconSeen added;
      added.window = owner;
      added.id = p->id;
      m_icons[key] = added;
    }
    auto found = m_icons.find(key);
    if (found == m_icons.end()) return false;
    TrayIconSeen& icon = found->second;
    if (operation == NIM_SETVERSION) {
      icon.version = p->timeoutOrVersion;
      return true;
    }
    if (p->flags & NIF_MESSAGE) icon.callbackMessage = p->callbackMessage;
    if (p->flags & NIF_TIP) icon.tip.assign(p->tip, wcsnlen(p->tip, 128));
    if (p->flags & NIF_ICON) {
      icon.iconWidth = p->width;
      icon.iconHeight = p->height;
      icon.iconBytes = data.cbData - sizeof(TrayPayload);
      const auto* bits = static_cast<const unsigned char*>(data.lpData) + sizeof(TrayPayload);
      icon.iconBits.assign(bits, bits + icon.iconBytes);
    }
    return true;
  }

  void Open() {
    m_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, 0,
                               0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_ready = true;
  }

  void Close() {
    DestroyWindow(m_window);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_icons.clear();
  }

  void Run() {
    m_threadId = GetCurrentThreadId();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&wc);
    Open();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.hwnd == nullptr && msg.message == kRestart) {
        Close();
        Open();
        continue;
      }
      DispatchMessageW(&msg);
    }
    Close();
    UnregisterClassW(L"Shell_TrayWnd", GetModuleHandleW(nullptr));
  }

  std::thread m_thread;
  std::atomic<DWORD> m_threadId{0};
  std::atomic<bool> m_ready{false};
  HWND m_window = nullptr;
  mutable std::mutex m_mutex;
  std::map<std::pair<HWND, UINT>, TrayIconSeen> m_icons;
  std::vector<DWORD> m_operations;
};
