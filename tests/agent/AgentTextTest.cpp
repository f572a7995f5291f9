#include <gtest/gtest.h>

#include <thread>

#include "AgentText.h"
#include "TickGate.h"
#include "TrundlePaths.h"

TEST(AgentText, EngineAndLogPathsComeFromTheModulePath) {
  const std::u16string agent = u"\\program files\\Trundle\\TrundleAgent.exe";
  EXPECT_EQ(u"\\program files\\Trundle\\TrundleAgent.dll", ReplaceLastThree(agent, u"dll"));
  EXPECT_EQ(u"\\program files\\Trundle\\TrundleAgent.log", ReplaceLastThree(agent, u"log"));
  EXPECT_EQ(u"C:\\x\\Other.dll", ReplaceLastThree(u"C:\\x\\Other.EXE", u"dll"));
  // A path shorter than three characters keeps its length: "ab" has room for the last two letters
  // of "dll".
  EXPECT_EQ(u"ll", ReplaceLastThree(u"ab", u"dll"));
}

TEST(AgentText, AlreadyRunningBoxHasSixLines) {
  std::u16string text = kAlreadyRunningText;
  // Starts at 1 because the last line has no line end: five breaks make six lines.
  size_t lines = 1;
  for (char16_t c : text) lines += c == u'\n';
  EXPECT_EQ(6u, lines);
  EXPECT_EQ(0u, text.find(u"Trundle v0.6\n"));
  EXPECT_NE(std::u16string::npos,
            text.find(u"\n\nTrundle is already running!\nWould you like to exit?"));
}

TEST(TickGate, TicksDuringAReloadDoNothingAndAReloadWaitsForATick) {
  TickGate gate;
  std::atomic<bool> tickRunning{false}, releaseTick{false}, reloaded{false};
  std::thread ticker([&] {
    gate.TryTick([&] {
      tickRunning = true;
      while (!releaseTick) std::this_thread::yield();
    });
  });
  while (!tickRunning) std::this_thread::yield();
  std::thread reloader([&] { gate.Exclusive([&] { reloaded = true; }); });
  // The reload waits for the running tick.
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  // A reloader that is slow to start also leaves this false, so a busy machine cannot make the
  // check fail.
  EXPECT_FALSE(reloaded);
  releaseTick = true;
  ticker.join();
  reloader.join();
  EXPECT_TRUE(reloaded);

  std::atomic<bool> inReload{false}, endReload{false};
  std::thread busy([&] {
    gate.Exclusive([&] {
      inReload = true;
      while (!endReload) std::this_thread::yield();
    });
  });
  while (!inReload) std::this_thread::yield();
  bool ran = false;
  // TryTick must return at once instead of waiting: this same thread ends the reload below, so a
  // wait here would never finish.
  EXPECT_FALSE(gate.TryTick([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(gate.reloadBusy());
  endReload = true;
  busy.join();
  EXPECT_TRUE(gate.TryTick([&] { ran = true; }));
  EXPECT_TRUE(ran);
}
