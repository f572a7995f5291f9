// Each owner closes its resource once, when it goes or is reset; a moved-from
// or released owner closes nothing.
#include <gtest/gtest.h>

#include <utility>

#include "Owners_win.h"

namespace {

// Asks about the handle's value, not the object: once closed, the value may be given to a new
// handle, so tests ask right after the close.
bool HandleIsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

// Has an address of its own to compare with, and passes every message on so that the window keeps
// working while subclassed.
LRESULT CALLBACK Replacement(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

void CALLBACK IgnoreWinEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}

}  // namespace

TEST(Owners, KernelHandleClosedOnceWhenItGoes) {
  // The raw value is kept beside the owner, since the owner can't be asked once it has gone.
  HANDLE event = NewEvent();
  ASSERT_NE(nullptr, event);
  {
    win32::UniqueHandle owner(event);
    EXPECT_TRUE(owner);
    EXPECT_TRUE(HandleIsOpen(event));
  }
  EXPECT_FALSE(HandleIsOpen(event));
}

TEST(Owners, MovedReleasedAndResetHandles) {
  HANDLE first = NewEvent();
  HANDLE second = NewEvent();
  win32::UniqueHandle a(first);
  win32::UniqueHandle b(std::move(a));
  EXPECT_FALSE(a);
  EXPECT_EQ(first, b.Get());
  // Move assignment releases the temporary and resets b with its value, so first is closed here
  // and the temporary's destructor finds nothing to close.
  b = win32::UniqueHandle(second);  // the first goes at once
  EXPECT_FALSE(HandleIsOpen(first));
  EXPECT_TRUE(HandleIsOpen(second));
  HANDLE kept = b.Release();
  EXPECT_FALSE(b);
  // After Release b holds none, so this Reset must not close kept; the test closes it itself.
  b.Reset();
  EXPECT_TRUE(HandleIsOpen(kept));
  CloseHandle(kept);
}

TEST(Owners, EachKindHasItsOwnNone) {
  // CreateFile fails with INVALID_HANDLE_VALUE, OpenProcess with null.
  win32::UniqueFile missing(CreateFileW(L"C:\\no such folder\\no such file", GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  // The failure value of CreateFileW is already this kind's none, so the owner tests false and its
  // destructor makes no close call.
  EXPECT_FALSE(missing);
  EXPECT_EQ(INVALID_HANDLE_VALUE, missing.Get());
  EXPECT_EQ(nullptr, win32::UniqueHandle().Get());
  EXPECT_EQ(INVALID_HANDLE_VALUE, win32::UniqueFind().Get());
  EXPECT_EQ(INVALID_HANDLE_VALUE, win32::UniqueSnapshot().Get());
  // The current process's pseudo handle is INVALID_HANDLE_VALUE's bits: no
  // file-style owner takes it for a handle to close.
  EXPECT_FALSE(win32::UniqueFile(GetCurrentProcess()));
}

TEST(Owners, FindHandleClosedWithFindClose) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(L"C:\\windows\\*", &found);
  ASSERT_NE(INVALID_HANDLE_VALUE, search);
  { win32::UniqueFind owner(search); }
  // The last error is overwritten first, so the code checked below must have been set by
  // FindNextFileW on the closed search.
  SetLastError(0xdeadbeef);
  EXPECT_FALSE(FindNextFileW(search, &found));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST(Owners, RegistryKeyClosed) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key));
  { win32::UniqueRegKey owner(key); }
  // With every output null the call asks for nothing, and its result only tells whether the key is
  // still open.
  EXPECT_EQ(ERROR_INVALID_HANDLE,
            RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr));
}

TEST(Owners, GdiObjectDeletedAndSelectionPutBack) {
  win32::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_PEN);
  HPEN raw = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  {
    win32::UniquePen pen(raw);
    // Declared after the pen, so destroyed before it: the original pen is selected again first,
    // and the raw pen is then deleted while no device context holds it.
    win32::SelectedObject selected(dc.Get(), pen.Get());
    EXPECT_EQ(pen.Get(), GetCurrentObject(dc.Get(), OBJ_PEN));
  }
  EXPECT_EQ(original, GetCurrentObject(dc.Get(), OBJ_PEN));
  // GetObjectType gives 0 for a handle that is no longer a GDI object.
  EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(raw)));
}

TEST(Owners, WinEventHookUnhooked) {
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                       IgnoreWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(nullptr, hook);
  { win32::UniqueWinEventHook owner(hook); }
  EXPECT_FALSE(UnhookWinEvent(hook));  // gone already
}

TEST(Owners, SubclassPutsThePreviousProcedureBack) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  const LONG_PTR own = GetWindowLongPtrW(window, GWLP_WNDPROC);
  {
    win32::WindowSubclass subclass(window, Replacement);
    EXPECT_EQ(own, reinterpret_cast<LONG_PTR>(subclass.Previous()));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(Replacement), GetWindowLongPtrW(window, GWLP_WNDPROC));
    // The move leaves subclass with a null previous procedure. At the end of the block moved goes
    // first and restores own; subclass then does nothing, so the procedure is put back once.
    win32::WindowSubclass moved(std::move(subclass));
    EXPECT_FALSE(subclass);
  }
  EXPECT_EQ(own, GetWindowLongPtrW(window, GWLP_WNDPROC));
  DestroyWindow(window);
}
