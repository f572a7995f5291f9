// The decision log's ring and writer, over a log file in memory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "DecisionLog.h"
#include "LogRing.h"
#include "MemoryLogFile.h"

namespace {

// Checks a byte-bounded line queue first alone, then behind the log that writes it to a file from
// its own writer. Lines of exact length make the capacity and rotation sums come out in whole
// lines. The log tests call Flush before Stop and read the file last. This formatter is handed to
// each log, which calls it with a count to word the notice of dropped lines.
std::string Lost(uint64_t count) { return "lost " + std::to_string(count) + "\n"; }

// Exactly width bytes with the newline, so Line(7) is "7", eight dots and "\n". The digits must
// fit in width - 1, or the unsigned subtraction wraps.
std::string Line(int i, size_t width = 10) {
  std::string text = std::to_string(i);
  return text + std::string(width - 1 - text.size(), '.') + "\n";
}

}  // namespace

TEST(LogRing, KeepsLinesInOrderAcrossTheWrapAndDropsWhatDoesNotFit) {
  LogRing ring(32);
  std::string out;
  for (int round = 0; round < 10; ++round) {
    EXPECT_TRUE(ring.Push(Line(round)));
    EXPECT_TRUE(ring.Push(Line(round + 100)));
    EXPECT_TRUE(ring.Push(Line(round + 200)));
    EXPECT_FALSE(ring.Push(Line(round + 300))) << "40 bytes in a ring of 32";
    out.clear();
    ring.Drain(&out);
    EXPECT_EQ(Line(round) + Line(round + 100) + Line(round + 200), out) << round;
    // Taking the count also resets it, or the second round would read 2.
    EXPECT_EQ(1u, ring.TakeDropped());
    EXPECT_TRUE(ring.Empty());
  }
  // One byte more than the whole ring, so it is refused even when empty.
  EXPECT_FALSE(ring.Push(std::string(33, 'x')));
}

TEST(LogRing, OneAdderAndTheWriterAtOnceLoseNothingThatFit) {
  LogRing ring(4096);
  std::string out;
  std::atomic<bool> allAdded{false};
  std::thread writer([&] {
    // A lost line fails the comparison below instead of keeping this loop
    // waiting for it.
    while (!allAdded) {
      ring.Drain(&out);
      std::this_thread::yield();
    }
    // Picks up lines pushed between the last drain in the loop and the flag. Only after the join
    // may the main thread read out.
    ring.Drain(&out);
  });
  int added = 0;
  for (int i = 0; i < 20000; ++i) {
    while (!ring.Push(Line(i))) {
    }
    ++added;
  }
  allAdded = true;
  writer.join();
  std::string expected;
  for (int i = 0; i < added; ++i) expected += Line(i);
  EXPECT_EQ(expected, out);
}

TEST(DecisionLog, WritesLinesAndRotatesBeforeTheLimit) {
  MemoryLogFile file;
  DecisionLog log(file, Lost, 4096, 100);
  ASSERT_TRUE(log.Start());
  for (int i = 0; i < 25; ++i) log.Add(Line(i));
  log.Flush();
  log.Stop();
  // 250 bytes in files of at most 100: two rotations, whole lines in each.
  EXPECT_EQ(2, file.rotations);
  std::string all;
  for (int i = 0; i < 25; ++i) all += Line(i);
  EXPECT_EQ(all.substr(100, 100), file.rotated);
  EXPECT_EQ(all.substr(200), file.Text());
  EXPECT_FALSE(file.open) << "closed at the end";
}

TEST(DecisionLog, ContinuesAnExistingFileAndRotatesItFirstWhenFull) {
  MemoryLogFile file;
  file.text = std::string(95, 'o') + "\n";
  DecisionLog log(file, Lost, 4096, 100);
  ASSERT_TRUE(log.Start());
  log.Add(Line(1));
  log.Flush();
  log.Stop();
  // 96 bytes plus 10 would pass 100, so the old text moves out whole before the new line is
  // written.
  EXPECT_EQ(std::string(95, 'o') + "\n", file.rotated);
  EXPECT_EQ(Line(1), file.Text());
}

// Every line is written whole or counted, and the count is told first once
// the file works again.
TEST(DecisionLog, AFileThatCannotBeWrittenLosesLinesAndIsTriedAgain) {
  const std::string full = std::string(99, 'o') + "\n";
  const std::string firstFour = Line(0) + Line(1) + Line(2) + Line(3);
  std::string firstTen;
  for (int i = 0; i < 10; ++i) firstTen += Line(i);
  const struct {
    const char* name;
    bool cannotOpen, cannotWrite, cannotRotate, cannotTruncate;
    size_t diskBytes;
    std::string rotated, text;  // what the files hold in the end
  } cases[] = {
      {"cannot open", true, false, false, false, SIZE_MAX, "", "lost 1000\n" + Line(5000)},
      {"cannot write", false, true, false, false, SIZE_MAX, "", "lost 1000\n" + Line(5000)},
      // The fifth line goes out in part and is cut off again.
      {"disk full", false, false, false, false, 45, "", firstFour + "lost 996\n" + Line(5000)},
      {"disk full, cut off when next opened", false, false, false, true, 45, "",
       firstFour + "lost 996\n" + Line(5000)},
      // Held open elsewhere: grows on to twice the limit, then is moved
      // aside once it can be.
      {"cannot rotate", false, false, true, false, SIZE_MAX, full + firstTen,
       "lost 990\n" + Line(5000)},
  };
  for (const auto& c : cases) {
    MemoryLogFile file;
    file.cannotOpen = c.cannotOpen;
    file.cannotWrite = c.cannotWrite;
    file.cannotRotate = c.cannotRotate;
    file.cannotTruncate = c.cannotTruncate;
    file.diskBytes = c.diskBytes;
    if (c.cannotRotate) file.text = full;
    // Room for all the lines: the ring drops none.
    DecisionLog log(file, Lost, 16384, 100);
    ASSERT_TRUE(log.Start());
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) log.Add(Line(i));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
    log.Flush();
    log.Flush();  // a second round of the writer finds the file failing too
    {
      std::lock_guard<std::mutex> lock(file.mutex);
      file.cannotOpen = file.cannotWrite = file.cannotRotate = file.cannotTruncate = false;
      file.diskBytes = SIZE_MAX;
    }
    log.Add(Line(5000));
    log.Flush();
    log.Stop();
    const std::string text = file.Text();
    EXPECT_NE(std::string::npos, text.find(Line(5000)))
        << c.name << ": written once the file works";
    EXPECT_EQ(std::string::npos, text.find(Line(999))) << c.name << ": lost while it did not";
    EXPECT_EQ(c.text, text) << c.name;
    EXPECT_EQ(c.rotated, file.rotated) << c.name;
  }
}

TEST(DecisionLog, AFullRingDropsLinesAndSaysHowMany) {
  MemoryLogFile file;
  DecisionLog log(file, Lost, 35, kLogRotateBytes);  // room for three lines
  // With nothing draining yet, 30 of 35 bytes are taken and exactly two lines are dropped.
  for (int i = 0; i < 5; ++i) log.Add(Line(i));      // before the writer runs
  ASSERT_TRUE(log.Start());
  log.Flush();
  log.Stop();
  EXPECT_EQ(Line(0) + Line(1) + Line(2) + "lost 2\n", file.Text());
}

// Whether the condition comes to hold within a deadline.
template <class Condition>
bool Becomes(Condition&& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The writer waits without waking while it owes nothing: each kind of work
// wakes it, with no flush to push it.
TEST(DecisionLog, TheWriterWakesForEachKindOfWork) {
  {
    // Lines from threads at once: none waits unwritten for another.
    MemoryLogFile file;
    DecisionLog log(file, Lost, 1 << 16, kLogRotateBytes);
    ASSERT_TRUE(log.Start());
    std::string all;
    for (int round = 0; round < 200; ++round) {
      std::thread a([&] { log.Add(Line(round)); });
      std::thread b([&] { log.Add(Line(round + 1000)); });
      a.join();
      b.join();
      all += Line(round) + Line(round + 1000);
      ASSERT_TRUE(Becomes([&] { return file.Text().size() == all.size(); })) << "round " << round;
    }
    EXPECT_EQ(all.size(), file.Text().size());
  }
  {
    // A line too long for the ring, dropped while the ring is empty.
    MemoryLogFile file;
    DecisionLog log(file, Lost, 35, kLogRotateBytes);
    ASSERT_TRUE(log.Start());
    log.Add(std::string(40, 'x') + "\n");
    EXPECT_TRUE(Becomes([&] { return file.Text() == Lost(1); }));
  }
  {
    // Lines a file lost, told once it opens again, with no line after them.
    MemoryLogFile file;
    file.cannotOpen = true;
    DecisionLog log(file, Lost, 1024, kLogRotateBytes);
    ASSERT_TRUE(log.Start());
    log.Add(Line(1));
    log.Flush();
    {
      std::lock_guard<std::mutex> lock(file.mutex);
      file.cannotOpen = false;
    }
    EXPECT_TRUE(Becomes([&] { return file.Text() == Lost(1); }));
  }
}

TEST(DecisionLog, WithoutAWriterAddingStillReturns) {
  MemoryLogFile file;
  DecisionLog log(file, Lost, 64, 100);
  for (int i = 0; i < 100; ++i) log.Add(Line(i));
  // Start was never called, so a Flush that waited for a writer would hang here.
  log.Flush();
  log.Stop();
  EXPECT_EQ("", file.Text());
}
