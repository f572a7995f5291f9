// TrundleAgent: start-up, single instance, the hidden window whose timer
// drives the foreground watcher, the worker thread that serves the exit and
// settings events, and the orderly shutdown.
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "AgentPause.h"
#include "AgentReporter.h"
#include "AgentText.h"
#include "AgentWindow.h"
#include "Configuration.h"
#include "FileAccess.h"
#include "ForegroundFollow_win.h"
#include "LogFile_win.h"
#include "NavLibrary_win.h"
#include "NavSensor.h"
#include "StatusMemory_win.h"
#include "TickGate.h"
#include "TrayIcon_win.h"
#include "TrayMenu.h"
#include "Watcher.h"
#include "WatcherPlatform_win.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kTickTimer = 22;
constexpr UINT kTickMs = 500;
constexpr int kPathChars = 260;

const wchar_t* W(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// Agent-wide state.
HANDLE exitEvent = INVALID_HANDLE_VALUE;
HANDLE settingsEvent = INVALID_HANDLE_VALUE;
HWND hiddenWindow = nullptr;
std::u16string modulePath;
std::u16string enginePath;
std::u16string agentLogPath;
Configuration config;
NavAdapter nav;
Win32NavLoader navLoader;
Win32WatcherPlatform platform(nav);
Watcher watcher(platform, config, PlatformFiles());
TickGate gate;
ForegroundFollow follow;
bool ended = false;  // shutdown has freed the configuration
AgentPause pause;
TrayIcon trayIcon;
// The status block and the decision log beside the agent; the agent runs the
// same when either cannot be made.
StatusMemory statusMemory;
std::unique_ptr<Win32LogFile> logFile;
std::unique_ptr<DecisionLog> decisionLog;
std::unique_ptr<AgentReporter> reporter;

std::string DroppedLogLine(uint64_t count) { return DroppedLine(LocalLogTime(), count); }

void StartReporting() {
  statusMemory.Create();
  logFile = std::make_unique<Win32LogFile>(agentLogPath);
  decisionLog = std::make_unique<DecisionLog>(*logFile, DroppedLogLine);
  if (!decisionLog->Start()) decisionLog.reset();
  reporter = std::make_unique<AgentReporter>(config, statusMemory, decisionLog.get(), LocalLogTime);
  watcher.SetReport(reporter.get());
  reporter->Started(GetCurrentProcessId());
}

TickInputs Inputs() { return TickInputs{enginePath, agentLogPath, reinterpret_cast<EventRef>(settingsEvent)}; }

void Tick() {
  if (pause.paused()) return;
  gate.TryTick([] {
    watcher.OnTick(Inputs());
    follow.Update(watcher.state().targetWindow);
  });
}

// The window in front may have changed: the new-window path runs at once.
void FollowForeground() {
  if (pause.paused()) return;
  gate.TryTick([] {
    watcher.OnForegroundChanged(Inputs());
    follow.Update(watcher.state().targetWindow);
  });
}

void Reload() {
  gate.Exclusive([] {
    if (ended) return;
    if (reporter) reporter->Reloading();
    watcher.Unhook(true);
    FreeConfiguration(config);
    LoadConfiguration(config, PlatformFiles(), modulePath);
    if (reporter) reporter->Reloaded();
  });
}

// Pause from the icon's menu: the hooked program and the sensor are let go.
void PauseAgent() {
  pause.Pause([] {
    gate.Exclusive([] {
      if (ended) return;
      watcher.Unhook(true);
      NavDisarm(nav);
      if (reporter) reporter->SetPaused(true);
    });
  });
}

void ResumeAgent() {
  if (!pause.Resume()) return;
  gate.Exclusive([] {
    if (reporter && !ended) reporter->SetPaused(false);
  });
}

TrayIcon::Actions TrayActions() {
  return TrayIcon::Actions{[] { return pause.paused(); }, PauseAgent, ResumeAgent,
                           [] { SetEvent(exitEvent); }, EditorPathBeside(modulePath)};
}

DWORD WINAPI Worker(void*) {
  HANDLE events[2] = {exitEvent, settingsEvent};
  for (;;) {
    DWORD which = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    if (which == WAIT_OBJECT_0 + 1) {
      Reload();
      continue;
    }
    if (which == WAIT_OBJECT_0) {
      Sleep(200);
      PostMessageW(hiddenWindow, WM_CLOSE, 0, 0);
    }
    return 0;
  }
}

LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT trayResult = 0;
  if (trayIcon.HandleMessage(window, message, wParam, lParam, &trayResult)) return trayResult;
  switch (message) {
    case WM_CREATE:
    case WM_ACTIVATE:
    case WM_SETTINGCHANGE:
      return 0;  // the shell's activation helpers have nothing to do here
    case WM_TIMER:
      Tick();
      return 0;
    case kForegroundChangedMessage:
      FollowForeground();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_CLOSE:
      KillTimer(window, kTickTimer);
      follow.Stop();
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::u16string OwnModulePath() {
  wchar_t path[kPathChars];
  DWORD n = GetModuleFileNameW(nullptr, path, kPathChars);
  return std::u16string(reinterpret_cast<const char16_t*>(path), n < kPathChars ? n : kPathChars - 1);
}

void Shutdown() {
  gate.Exclusive([] {
    watcher.Unhook(true);
    if (reporter) reporter->Exiting();
    FreeConfiguration(config);
    NavUnload(nav, navLoader);
    ended = true;
  });
  if (decisionLog) decisionLog->Stop();
  CloseHandle(exitEvent);
  CloseHandle(settingsEvent);
  exitEvent = INVALID_HANDLE_VALUE;
  settingsEvent = INVALID_HANDLE_VALUE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  // Libraries loaded by name come from this program's folder or the system
  // folder only, never from the current folder or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  exitEvent = CreateEventW(nullptr, FALSE, FALSE, W(kExitEventName));
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    if (MessageBoxW(nullptr, W(kAlreadyRunningText), W(kAgentCaption), MB_TOPMOST | MB_YESNO) == IDYES) {
      SetEvent(exitEvent);
    }
    return 0;
  }
  settingsEvent = CreateEventW(nullptr, FALSE, FALSE, W(kSettingsEventName));

  if (!NavLoad(nav, navLoader)) {
    MessageBoxW(nullptr, W(kNoSensorText), W(kAgentCaption), MB_TOPMOST);
    return 0;
  }
  modulePath = OwnModulePath();
  LoadConfiguration(config, PlatformFiles(), modulePath);

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  wchar_t title[100];
  wchar_t className[100];
  LoadStringW(instance, IDS_TITLE, title, 100);
  LoadStringW(instance, IDS_CLASS, className, 100);
  if (HWND running = FindWindowW(className, title)) {
    SetForegroundWindow(running);
    return 0;
  }
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = HiddenWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TRUNDLE));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = className;
  if (!RegisterClassW(&wc)) return 0;
  // Created hidden: a window shown even for a moment takes the activation
  // from the program in front, which then may not get it back.
  HWND window = CreateWindowExW(0, className, title, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!window) return 0;

  agentLogPath = ReplaceLastThree(modulePath, u"log");
  enginePath = ReplaceLastThree(modulePath, u"dll");
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(W(enginePath.c_str()), &found);
  if (search == INVALID_HANDLE_VALUE) {
    MessageBoxW(GetDesktopWindow(), W(kNoEngineText), W(kAgentCaption), MB_TOPMOST);
    return 0;
  }
  FindClose(search);

  StartReporting();
  hiddenWindow = window;
  ShowWindow(window, SW_HIDE);
  UpdateWindow(window);
  SetTimer(window, kTickTimer, kTickMs, nullptr);
  trayIcon.Start(window, instance, TrayActions());
  follow.Start(window);

  HANDLE worker = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);
  if (worker) CloseHandle(worker);

  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Shutdown();
  return static_cast<int>(msg.wParam);
}
