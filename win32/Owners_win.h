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
  explicit Unique(Value value) : value_(value) {}
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : value_(other.Release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~Unique() { Reset(); }

  Value Get() const { return value_; }
  explicit operator bool() const { return value_ != Traits::None(); }

  // Closes what is held and takes value.
  void Reset(Value value = Traits::None()) {
    const Value old = value_;
    value_ = value;
    if (old != Traits::None()) Traits::Close(old);
  }

  // Gives the value up without closing it.
  Value Release() {
    const Value value = value_;
    value_ = Traits::None();
    return value;
  }

  // For a call that answers through a pointer: closes what is held first.
  Value* Put() {
    Reset();
    return &value_;
  }

 private:
  Value value_ = Traits::None();
};

// Kernel handles whose failure value is null (processes, threads, events,
// mappings, tokens, pipes from CreateNamedPipe are not among them).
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
  explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a device context; the one it replaced goes back
// when the owner goes.
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  SelectedObject(SelectedObject&& other) noexcept : dc_(other.dc_), old_(other.old_) {
    other.old_ = nullptr;
  }
  SelectedObject& operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
      Restore();
      dc_ = other.dc_;
      old_ = other.old_;
      other.old_ = nullptr;
    }
    return *this;
  }
  ~SelectedObject() { Restore(); }

  // Puts the replaced object back now.
  void Restore() {
    if (old_ != nullptr && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
    old_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Memory allocated in another process, freed there when the owner goes.
// Release() leaves it there on purpose (a thread there may still use it).
class RemoteMemory {
 public:
  RemoteMemory() = default;
  RemoteMemory(HANDLE process, void* address) : process_(process), address_(address) {}
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  RemoteMemory(RemoteMemory&& other) noexcept
      : process_(other.process_), address_(other.Release()) {}
  RemoteMemory& operator=(RemoteMemory&& other) noexcept {
    if (this != &other) {
      Reset();
      process_ = other.process_;
      address_ = other.Release();
    }
    return *this;
  }
  ~RemoteMemory() { Reset(); }

  void* Get() const { return address_; }
  explicit operator bool() const { return address_ != nullptr; }

  void Reset() {
    if (address_ != nullptr) ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    address_ = nullptr;
  }
  void* Release() {
    void* address = address_;
    address_ = nullptr;
    return address;
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
};

// A window procedure put in front of a window's own; the previous one goes
// back when the owner goes.
class WindowSubclass {
 public:
  WindowSubclass() = default;
  WindowSubclass(HWND window, WNDPROC procedure)
      : window_(window),
        previous_(reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)))) {}
  WindowSubclass(const WindowSubclass&) = delete;
  WindowSubclass& operator=(const WindowSubclass&) = delete;
  WindowSubclass(WindowSubclass&& other) noexcept
      : window_(other.window_), previous_(other.Release()) {}
  WindowSubclass& operator=(WindowSubclass&& other) noexcept {
    if (this != &other) {
      Reset();
      window_ = other.window_;
      previous_ = other.Release();
    }
    return *this;
  }
  ~WindowSubclass() { Reset(); }

  WNDPROC Previous() const { return previous_; }
  explicit operator bool() const { return previous_ != nullptr; }

  // Puts the previous procedure back now.
  void Reset() {
    if (previous_ != nullptr) {
      ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    previous_ = nullptr;
  }
  // Leaves the subclass in place.
  WNDPROC Release() {
    WNDPROC previous = previous_;
    previous_ = nullptr;
    return previous;
  }

 private:
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
};

}  // namespace win32
