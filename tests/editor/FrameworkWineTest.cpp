// The framework inside one process: command routing from the frame's menu
// to the view first and then the frame, menu entries without a handler
// shown disabled, notifications reflected to the control that sent them,
// the frame's layout before it is shown, and message filters walked newest
// first.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocTemplate_win.h"
#include "FrameWnd_win.h"
#include "MessageLoop_win.h"
#include "View_win.h"
#include "WinApp_win.h"

namespace {

// One id for each outcome of the routing: taken by the view alone, by the frame alone, by either,
// or by neither.
enum : UINT { kViewOnly = 40001, kFrameOnly = 40002, kBoth = 40003, kNobody = 40004 };

// The log shared by the view and the frame, so one vector shows both who ran and in which order.
// SetUp empties it for each test.
std::vector<std::string> handled;

class TestView : public CView {
 public:
  bool OnCmdMsg(UINT id, bool probeOnly) override {
    if (id != kViewOnly && id != kBoth) return false;
    // A probe gets the same answer as a real command but leaves no entry, which lets the menu test
    // prove that probing runs nothing.
    if (!probeOnly) handled.push_back("view " + std::to_string(id));
    return true;
  }
  void OnInitialUpdate() override { handled.push_back("initial update"); }
};

class TestFrame : public CFrameWnd {
 protected:
  bool OnCmdMsg(UINT id, bool probeOnly) override {
    // The frame would take kBoth as well. Its missing entry for 40003 is what shows that the view
    // was asked first and ended the search.
    if (id != kFrameOnly && id != kBoth) return false;
    if (!probeOnly) handled.push_back("frame " + std::to_string(id));
    return true;
  }
};

class TestApp : public CWinApp {};

// A button that answers its own clicks, reflected by its parent.
class SelfClickingButton : public CWnd {
 public:
  int clicks = 0;
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // False leaves every other message, and notifications other than a click, to the normal
    // handling.
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    ++clicks;
    return true;
  }
};

class Framework : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before OnFileNew, because creating the view already logs its initial update.
    handled.clear();
    m_app.AddDocTemplate(CSingleDocTemplate::Make<CDocument, TestFrame, TestView>(1));
    ASSERT_TRUE(m_app.OnFileNew());
    m_frame = static_cast<CFrameWnd*>(m_app.m_pMainWnd);
    ASSERT_NE(nullptr, m_frame);
  }
  void TearDown() override {
    // The check covers a SetUp that failed before there was a main window. The window goes while
    // m_app still exists.
    if (m_app.m_pMainWnd) m_app.m_pMainWnd->DestroyWindow();
  }
  TestApp m_app;
  CFrameWnd* m_frame = nullptr;
};

TEST_F(Framework, CommandsGoToTheViewFirstThenTheFrame) {
  EXPECT_EQ(std::vector<std::string>{"initial update"}, handled);
  handled.clear();
  for (UINT id : {kViewOnly, kFrameOnly, kBoth, kNobody})
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  // 40004 leaves no entry at all, and 40003 appears once, for the view.
  EXPECT_EQ((std::vector<std::string>{"view 40001", "frame 40002", "view 40003"}), handled);
  // The view is the frame's first child, and its handle leads back to the same C++ object.
  EXPECT_EQ(m_frame->GetActiveView(), CWnd::FromHandle(::GetWindow(m_frame->m_hWnd, GW_CHILD)));
}

TEST_F(Framework, MenuEntriesWithoutAHandlerAreDisabled) {
  HMENU popup = ::CreatePopupMenu();
  for (UINT id : {kViewOnly, kFrameOnly, kBoth, kNobody})
    ::AppendMenuW(popup, MF_STRING, id, L"entry");
  ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  struct Case {
    UINT id;
    bool grayed;
  } cases[] = {{kViewOnly, false}, {kFrameOnly, false}, {kBoth, false}, {kNobody, true}};
  for (const Case& c : cases) {
    // The mask reduces the state to a plain yes or no, so other state bits don't disturb the
    // comparison.
    EXPECT_EQ(c.grayed, (::GetMenuState(popup, c.id, MF_BYCOMMAND) & MF_GRAYED) != 0) << c.id;
  }
  EXPECT_EQ(std::vector<std::string>{"initial update"}, handled);  // probing runs no handler
  ::DestroyMenu(popup);
}

TEST_F(Framework, ControlNotificationsAreReflectedToTheControl) {
  CView* view = m_frame->GetActiveView();
  // The button uses the id that neither the view nor the frame handles, so a counted click can
  // only have come through reflection.
  HWND button = ::CreateWindowExW(
      0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 40, 20, view->m_hWnd,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kNobody)), nullptr, nullptr);
  SelfClickingButton self;
  // From here the handle maps to this object, which is how the parent finds the control to hand
  // the notification to.
  ASSERT_TRUE(self.SubclassWindow(button));
  EXPECT_EQ(&self, CWnd::FromHandle(button));
  ::SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(1, self.clicks);
  ::DestroyWindow(button);
  EXPECT_EQ(nullptr, self.m_hWnd);  // unbound with its window
}

// A frame with a menu set while it is created, a bar of kTopHeight along its
// top and one of kBottomHeight along its bottom.
constexpr int kTopHeight = 20;
constexpr int kBottomHeight = 15;

class BarredFrame : public CFrameWnd {
 protected:
  int OnCreate(CREATESTRUCTW* cs) override {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_STRING, kNobody, L"entry");
    ::SetMenu(m_hWnd, menu);
    if (!m_top.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, kTopHeight, m_hWnd,
                        nullptr))
      return -1;
    AddTopBar(&m_top);
    HWND bottom = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10,
                                    kBottomHeight, m_hWnd, nullptr, nullptr, nullptr);
    if (!bottom) return -1;
    SetBottomBar(bottom);
    return 0;
  }

 private:
  CWnd m_top;
};

// The view's place in the frame's client area.
RECT ViewPlace(CFrameWnd* frame) {
  RECT r = {};
  ::GetWindowRect(frame->GetActiveView()->m_hWnd, &r);
  ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(FrameLayout, TheViewStandsBetweenTheBarsBeforeTheFrameIsFirstShown) {
  TestApp app;
  app.AddDocTemplate(CSingleDocTemplate::Make<CDocument, BarredFrame, TestView>(1));
  ASSERT_TRUE(app.OnFileNew());
  auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
  ASSERT_NE(nullptr, frame);
  ASSERT_FALSE(::IsWindowVisible(frame->m_hWnd));
  RECT client = {};
  ::GetClientRect(frame->m_hWnd, &client);
  const RECT hidden = ViewPlace(frame);
  EXPECT_EQ(kTopHeight, hidden.top);
  EXPECT_EQ(client.bottom - kBottomHeight, hidden.bottom);
  EXPECT_EQ(0, hidden.left);
  EXPECT_EQ(client.right, hidden.right);

  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  const RECT shown = ViewPlace(frame);
  EXPECT_TRUE(::EqualRect(&hidden, &shown));
  frame->DestroyWindow();
}

class RecordingFilter : public CMessageFilter {
 public:
  RecordingFilter(std::vector<int>& log, int name, bool takes)
      : m_log(log), m_name(name), m_takes(takes) {}
  bool PreTranslateMessage(MSG*) override {
    m_log.push_back(m_name);
    return m_takes;
  }

 private:
  std::vector<int>& m_log;
  int m_name;
  bool m_takes;
};

TEST(MessageLoop, FiltersAreAskedNewestFirstUntilOneTakesTheMessage) {
  std::vector<int> log;
  // The names follow the age, and only the middle filter takes messages. Declared before the loop,
  // the filters also outlive it.
  RecordingFilter older(log, 1, false), middle(log, 2, true), newest(log, 3, false);
  CMessageLoop loop;
  loop.AddMessageFilter(&older);
  loop.AddMessageFilter(&middle);
  loop.AddMessageFilter(&newest);
  MSG msg = {};
  EXPECT_TRUE(loop.PreTranslateMessage(&msg));
  // 3 is asked and passes, 2 takes the message, and 1 is never asked.
  EXPECT_EQ((std::vector<int>{3, 2}), log);
  loop.RemoveMessageFilter(&middle);
  log.clear();
  EXPECT_FALSE(loop.PreTranslateMessage(&msg));
  // With the middle filter removed, both others are asked and neither takes the message, hence the
  // false above.
  EXPECT_EQ((std::vector<int>{3, 1}), log);
}

TEST(MessageLoop, RunWhileEndsOnQuitAndPostsItAgain) {
  CMessageLoop loop;
  // Stays true throughout, so the flag can't be what ends the loop; only the quit message can.
  bool running = true;
  ::PostQuitMessage(7);
  EXPECT_FALSE(loop.RunWhile(&running));
  MSG msg;
  // The quit message must be in the queue again after RunWhile returns, so that an outer loop ends
  // too, with the exit code 7 still in wParam.
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(7u, msg.wParam);
}

}  // namespace
