// Owners of Win32 resources: one owner per resource, moved, never copied.
// Each kind has its own "none" value and its own close call. Header-only and
// free of the C++ runtime, so that the engine may use it inside other
// programs too.
#pragma once

#include <windows.h>

namespace win32 {

// Owns a value of Traits::Value; Traits gives None() and Close(value).
template <typename Traits>
class Unique {
 public:
  using Value = typename Traits::Value;

  Unique() = default;
  explicit Unique(Value value) : m_value(value) {}
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : m_value(other.Release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~Unique() { Reset(); }

  Value Get() const { return m_value; }
  explicit operator bool() const { return m_value != Traits::None(); }

  // Closes what is held and takes value.
  void Reset(Value value = Traits::None()) {
    const Value old = m_value;
    m_value = value;
    if (old != Traits::None()) Traits::Close(old);
  }

  // Gives the value up without closing it.
  Value Release() {
    const Value value = m_value;
    m_value = Traits::None();
    return value;
  }

  // For a call that answers through a pointer: closes what is held first.
  Value* Put() {
    Reset();
    return &m_value;
  }

 private:
  Value m_value = Traits::None();
};

// Kernel handles whose failure value is null: processes, threads, events,
// mappings, tokens (not pipes from CreateNamedPipe, nor files).
struct HandleTraits {
  using Value = HANDLE;
  static HANDLE None() { return nullptr; }
  static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
// Kernel handles whose failure value is INVALID_HANDLE_VALUE (CreateFile,
// CreateNamedPipe, CreateToolhelp32Snapshot).
struct FileHandleTraits {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
struct FindTraits {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE find) { ::FindClose(find); }
};
struct ModuleTraits {
  using Value = HMODULE;
  static HMODULE None() { return nullptr; }
  static void Close(HMODULE module) { ::FreeLibrary(module); }
};
struct RegKeyTraits {
  using Value = HKEY;
  static HKEY None() { return nullptr; }
  static void Close(HKEY key) { ::RegCloseKey(key); }
};
struct WinEventHookTraits {
  using Value = HWINEVENTHOOK;
  static HWINEVENTHOOK None() { return nullptr; }
  static void Close(HWINEVENTHOOK hook) { ::UnhookWinEvent(hook); }
};
template <typename Object>
struct GdiObjectTraits {
  using Value = Object;
  static Object None() { return nullptr; }
  static void Close(Object object) { ::DeleteObject(object); }
};
template <typename Element>
struct MappedViewTraits {
  using Value = Element*;
  static Element* None() { return nullptr; }
  static void Close(Element* view) { ::UnmapViewOfFile(view); }
};
struct MemoryDcTraits {
  using Value = HDC;
  static HDC None() { return nullptr; }
  static void Close(HDC dc) { ::DeleteDC(dc); }
};

using UniqueHandle = Unique<HandleTraits>;
using UniqueFile = Unique<FileHandleTraits>;
using UniqueSnapshot = Unique<FileHandleTraits>;
using UniqueFind = Unique<FindTraits>;
using UniqueModule = Unique<ModuleTraits>;
using UniqueRegKey = Unique<RegKeyTraits>;
using UniqueWinEventHook = Unique<WinEventHookTraits>;
using UniqueBitmap = Unique<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = Unique<GdiObjectTraits<HBRUSH>>;
using UniqueFont = Unique<GdiObjectTraits<HFONT>>;
using UniquePen = Unique<GdiObjectTraits<HPEN>>;
using UniqueMemoryDc = Unique<MemoryDcTraits>;
template <typename Element = void>
using UniqueMappedView = Unique<MappedViewTraits<Element>>;

// A device context got with GetDC, released to its window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (m_dc != nullptr) ::ReleaseDC(m_window, m_dc);
  }
  HDC Get() const { return m_dc; }
  explicit operator bool() const { return m_dc != nullptr; }

 private:
  HWND m_window;
  HDC m_dc;
};

// An object selected into a device context; the one it replaced goes back
// when the owner goes.
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  SelectedObject(SelectedObject&& other) noexcept : m_dc(other.m_dc), m_old(other.m_old) {
    other.m_old = nullptr;
  }
  SelectedObject& operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
      Restore();
      m_dc = other.m_dc;
      m_old = other.m_old;
      other.m_old = nullptr;
    }
    return *this;
  }
  ~SelectedObject() { Restore(); }

  // Puts the replaced object back now.
  void Restore() {
    if (m_old != nullptr && m_old != HGDI_ERROR) ::SelectObject(m_dc, m_old);
    m_old = nullptr;
  }

 private:
  HDC m_dc = nullptr;
  HGDIOBJ m_old = nullptr;
};

// A window procedure put in front of a window's own; the previous one goes
// back when the owner goes.
class WindowSubclass {
 public:
  WindowSubclass() = default;
  WindowSubclass(HWND window, WNDPROC procedure)
      : m_window(window),
        m_previous(reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)))) {}
  WindowSubclass(const WindowSubclass&) = delete;
  WindowSubclass& operator=(const WindowSubclass&) = delete;
  WindowSubclass(WindowSubclass&& other) noexcept
      : m_window(other.m_window), m_previous(other.Release()) {}
  WindowSubclass& operator=(WindowSubclass&& other) noexcept {
    if (this != &other) {
      Reset();
      m_window = other.m_window;
      m_previous = other.Release();
    }
    return *this;
  }
  ~WindowSubclass() { Reset(); }

  WNDPROC Previous() const { return m_previous; }
  explicit operator bool() const { return m_previous != nullptr; }

  // Puts the previous procedure back now.
  void Reset() {
    if (m_previous != nullptr) {
      ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    }
    m_previous = nullptr;
  }
  // Leaves the subclass in place.
  WNDPROC Release() {
    WNDPROC previous = m_previous;
    m_previous = nullptr;
    return previous;
  }

 private:
  HWND m_window = nullptr;
  WNDPROC m_previous = nullptr;
};

}  // namespace win32
