// TrundleAgent: the Win32 side of the agent's frame (AgentFrame.h). It makes
// the named events, the message boxes and the hidden window, and wires the
// window's messages, its timer, the worker thread and the icon's menu to the
// frame.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "AgentFrame.h"
#include "AgentReporter.h"
#include "AgentText.h"
#include "AgentWindow.h"
#include "FileAccess.h"
#include "ForegroundFollow_win.h"
#include "LogFile_win.h"
#include "NavLibrarySensor_win.h"
#include "Owners_win.h"
#include "StatusMemory_win.h"
#include "Trace_win.h"
#include "TrayIcon_win.h"
#include "TrayMenu.h"
#include "TrundleNames.h"
#include "TrundlePaths_win.h"
#include "WatcherPlatform_win.h"
#include "WideText_win.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kTickTimer = 22;
// The look that a foreground notice asks for; no parameters.
constexpr UINT kLookMessage = WM_APP + 0x55;
constexpr UINT kTickMs = 500;
constexpr int kNameChars = 100;

std::string DroppedLogLine(uint64_t count) { return DroppedLine(LocalLogTime(), count); }

// The trace lines of this process go into the decision log too. A line the
// same as the one before it (a failure met again on every tick) is written
// once.
std::atomic<DecisionLog*> g_tracedLog{nullptr};
std::mutex g_traceMutex;
std::string g_lastTrace;

void TraceToLog(const char* text) {
  DecisionLog* log = g_tracedLog.load(std::memory_order_acquire);
  if (log == nullptr) return;
  std::lock_guard<std::mutex> lock(g_traceMutex);
  if (g_lastTrace == text) return;
  g_lastTrace = text;
  log->Add(TraceLogLine(LocalLogTime(), text));
}

class Win32AgentFrame : public AgentFramePlatform {
 public:
  Win32AgentFrame(HINSTANCE instance, Win32WatcherPlatform& watcherPlatform)
      : m_instance(instance), m_watcherPlatform(watcherPlatform) {}
  void Bind(AgentFrame* frame) { m_frame = frame; }

  bool CreateExitEvent() override {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, win32::Wide(kExitEventName));
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    m_exitEvent.Reset(event);
    return existed;
  }
  void CreateSettingsEvent() override {
    m_settingsEvent.Reset(CreateEventW(nullptr, FALSE, FALSE, win32::Wide(kSettingsEventName)));
  }
  EventRef SettingsEvent() override { return reinterpret_cast<EventRef>(m_settingsEvent.Get()); }
  void SignalExit() override { SetEvent(m_exitEvent.Get()); }

  bool ShowBox(const FrameBox& box) override {
    HWND owner = box.desktopOwner ? GetDesktopWindow() : nullptr;
    UINT type = MB_TOPMOST | (box.yesNo ? MB_YESNO : 0);
    return MessageBoxW(owner, win32::Wide(box.text), win32::Wide(kAgentCaption), type) == IDYES;
  }

  TrundlePaths Paths() override { return ThisProgramPaths(); }

  void InitControls() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    LoadStringW(m_instance, IDS_TITLE, m_title, kNameChars);
    LoadStringW(m_instance, IDS_CLASS, m_className, kNameChars);
  }

  bool BringRunningWindowToFront() override {
    HWND running = FindWindowW(m_className, m_title);
    if (!running) return false;
    SetForegroundWindow(running);
    return true;
  }

  bool RegisterWindowClass() override {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = m_instance;
    wc.hIcon = LoadIconW(m_instance, MAKEINTRESOURCEW(IDI_TRUNDLE));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = m_className;
    if (RegisterClassW(&wc) == 0) {
      TRUNDLE_TRACE_FAILURE("RegisterClassW", GetLastError());
      return false;
    }
    return true;
  }

  // Created hidden: a window shown even for a moment takes the activation
  // from the program in front, which then may not get it back.
  bool CreateHiddenWindow() override {
    m_window = CreateWindowExW(0, m_className, m_title, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, m_instance, this);
    if (m_window == nullptr) TRUNDLE_TRACE_FAILURE("CreateWindowExW", GetLastError());
    return m_window != nullptr;
  }

  // The status block and the decision log beside the agent; the agent runs
  // the same when either cannot be made. The log comes first, so that it
  // holds the trace of a status block that could not be made.
  AgentReporter* StartReporting(const Configuration& config,
                                const std::u16string& logPath) override {
    m_logFile = std::make_unique<Win32LogFile>(logPath);
    m_decisionLog = std::make_unique<DecisionLog>(*m_logFile, DroppedLogLine);
    if (!m_decisionLog->Start()) m_decisionLog.reset();
    g_tracedLog.store(m_decisionLog.get(), std::memory_order_release);
    win32::SetTraceSink(TraceToLog);
    if (m_statusMemory.Create() == StatusMemory::Created::Taken && m_decisionLog) {
      m_decisionLog->Add(TraceLogLine(LocalLogTime(), kStatusNameTakenText));
    }
    m_reporter =
        std::make_unique<AgentReporter>(config, m_statusMemory, m_decisionLog.get(), LocalLogTime);
    m_reporter->SetLogPath(logPath);
    return m_reporter.get();
  }
  uint32_t ProcessId() override { return GetCurrentProcessId(); }

  void StartTimer() override {
    ShowWindow(m_window, SW_HIDE);
    UpdateWindow(m_window);
    SetTimer(m_window, kTickTimer, kTickMs, nullptr);
  }
  void StartTrayIcon() override {
    AgentFrame* frame = m_frame;
    m_trayIcon.Start(
        m_window, m_instance,
        TrayIcon::Actions{[frame] { return frame->paused(); }, [frame] { frame->Pause(); },
                          [frame] { frame->Resume(); }, [frame] { frame->RequestExit(); },
                          frame->paths().editorFile()});
  }
  void StartFollowing() override { m_follow.Start(m_window); }
  void FollowTarget(WindowRef front, WindowRef target) override { m_follow.Update(front, target); }
  bool PostLook() override { return PostMessageW(m_window, kLookMessage, 0, 0) != FALSE; }

  void StartHelper() override {
    m_watcherPlatform.StartHelper(win32::Wide(m_frame->paths().helperFile()));
  }
  void StopHelper() override { m_watcherPlatform.StopHelper(); }

  void StartWorker() override {
    // Runs until the exit event; nothing waits for it.
    win32::UniqueHandle worker(CreateThread(nullptr, 0, Worker, m_frame, 0, nullptr));
    if (!worker) TRUNDLE_TRACE_FAILURE("CreateThread", GetLastError());
  }

  // Ends with the window as well as on the quit message, which comes only
  // once no posted message is waiting: others may keep the queue full.
  int RunMessageLoop() override {
    MSG msg{};
    while (!m_windowGone && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (m_windowGone) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return m_windowGone ? 0 : static_cast<int>(msg.wParam);
  }

  FrameSignal WaitForSignal() override {
    HANDLE events[2] = {m_exitEvent.Get(), m_settingsEvent.Get()};
    switch (WaitForMultipleObjects(2, events, FALSE, INFINITE)) {
      case WAIT_OBJECT_0:
        return FrameSignal::Exit;
      case WAIT_OBJECT_0 + 1:
        return FrameSignal::Settings;
      default:
        TRUNDLE_TRACE_FAILURE("WaitForMultipleObjects", GetLastError());
        return FrameSignal::Failed;
    }
  }
  void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
  // Sent, not posted: the window's thread takes a sent message before any
  // posted one.
  void RequestClose() override {
    if (!SendNotifyMessageW(m_window, WM_CLOSE, 0, 0)) {
      TRUNDLE_TRACE_FAILURE("SendNotifyMessageW", GetLastError());
    }
  }

  void StopTicking() override {
    KillTimer(m_window, kTickTimer);
    m_follow.Stop();
  }
  void StopReporting() override {
    win32::SetTraceSink(nullptr);
    g_tracedLog.store(nullptr, std::memory_order_release);
    if (m_decisionLog) m_decisionLog->Stop();
  }
  void CloseEvents() override {
    m_exitEvent.Reset();
    m_settingsEvent.Reset();
  }

 private:
  static DWORD WINAPI Worker(void* frame) {
    static_cast<AgentFrame*>(frame)->RunWorker();
    return 0;
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32AgentFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(window, message, wParam, lParam);
  }

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT trayResult = 0;
    if (m_trayIcon.HandleMessage(window, message, wParam, lParam, &trayResult)) return trayResult;
    switch (message) {
      case WM_CREATE:
      case WM_ACTIVATE:
      case WM_SETTINGCHANGE:
        return 0;  // the shell's activation helpers have nothing to do here
      case WM_TIMER:
        m_frame->OnTimer();
        return 0;
      case kForegroundChangedMessage:
        m_frame->OnForegroundChanged();
        return 0;
      case kLookMessage:
        m_frame->OnLook();
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
      }
      case WM_CLOSE:
        m_frame->OnClose();
        break;
      case WM_DESTROY:
        m_windowGone = true;
        PostQuitMessage(0);
        return 0;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HINSTANCE m_instance;
  Win32WatcherPlatform& m_watcherPlatform;
  AgentFrame* m_frame = nullptr;
  win32::UniqueHandle m_exitEvent;
  win32::UniqueHandle m_settingsEvent;
  HWND m_window = nullptr;
  bool m_windowGone = false;  // the hidden window was destroyed
  wchar_t m_title[kNameChars] = {};
  wchar_t m_className[kNameChars] = {};
  TrayIcon m_trayIcon;
  ForegroundFollow m_follow;
  StatusMemory m_statusMemory;
  std::unique_ptr<Win32LogFile> m_logFile;
  std::unique_ptr<DecisionLog> m_decisionLog;
  std::unique_ptr<AgentReporter> m_reporter;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  // Libraries loaded by name come from this program's folder or the system
  // folder only, never from the current folder or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Static: a worker thread still waiting when the window was closed by
  // other means ends with the process, after these.
  static Win32NavLoader navLoader;
  static NavLibrarySensor sensor(navLoader);
  static Win32WatcherPlatform watcherPlatform;
  static Win32AgentFrame platform(instance, watcherPlatform);
  static AgentFrame frame(platform, watcherPlatform, sensor, PlatformFiles());
  platform.Bind(&frame);
  return frame.Run();
}
