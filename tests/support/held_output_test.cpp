// The held output of a worker thread: nothing reaches a stream until it is released, and then
// every write reaches its stream in the order made; threads that hold nothing write straight.
#include "support/held_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

#include "support/diagnostics_log_fixture.h"
#include "support/source_location.h"

namespace {

// A temporary binary stream whose bytes a test can read back.
class cScratchStream {
 public:
  cScratchStream() : file_(tmpfile()) {}
  ~cScratchStream() {
    if (file_) fclose(file_);
  }
  FILE* Get() const { return file_; }
  // Everything written so far.
  std::string Text() const {
    fflush(file_);
    long end = ftell(file_);
    std::string text(static_cast<size_t>(end), '\0');
    rewind(file_);
    size_t got = fread(&text[0], 1, text.size(), file_);
    text.resize(got);
    fseek(file_, 0, SEEK_END);
    return text;
  }

 private:
  FILE* file_;  // owned
};

// Holds this thread's output for as long as it lives.
class cHoldScope {
 public:
  explicit cHoldScope(cHeldOutput& held) { HoldThreadOutput(&held); }
  ~cHoldScope() { HoldThreadOutput(nullptr); }
};

TEST(HeldOutput, WritesWaitForReleaseAndKeepTheirOrderAcrossStreams) {
  cScratchStream log, console;
  cHeldOutput held;
  {
    cHoldScope hold(held);
    PrintText(log.Get(), "%s: HTML file; cleaning...\n", "a.htm");
    WriteText(console.Get(), "   10 ->    5");
    WriteTextFlushed(log.Get(), "\tFIX: one\n");
    PrintText(console.Get(), "  %s\n", "a.htm");
  }
  EXPECT_FALSE(held.Empty());
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(console.Text(), "");
  held.Release();
  EXPECT_TRUE(held.Empty());
  EXPECT_EQ(log.Text(), "a.htm: HTML file; cleaning...\n\tFIX: one\n");
  EXPECT_EQ(console.Text(), "   10 ->    5  a.htm\n");
}

TEST(HeldOutput, DiscardedOutputNeverArrives) {
  cScratchStream log;
  cHeldOutput held;
  {
    cHoldScope hold(held);
    WriteText(log.Get(), "lost\n");
  }
  held.Discard();
  held.Release();
  EXPECT_EQ(log.Text(), "");
}

TEST(HeldOutput, TextsLongerThanTheFormatBufferAreKeptWhole) {
  cScratchStream log;
  cHeldOutput held;
  std::string path(3000, 'p');
  {
    cHoldScope hold(held);
    PrintText(log.Get(), "%s: up to date\n", path.c_str());
  }
  held.Release();
  EXPECT_EQ(log.Text(), path + ": up to date\n");
}

TEST(HeldOutput, WithoutAHoldWritesGoStraightToTheStream) {
  cScratchStream log;
  PrintText(log.Get(), "%d file(s)\n", 3);
  WriteErrorLine("x.htm", ENOENT);
  EXPECT_EQ(log.Text(), "3 file(s)\n");
}

TEST(HeldOutput, AHoldBelongsToOneThread) {
  cScratchStream log;
  cHeldOutput held;
  cHoldScope hold(held);
  std::thread other([&] { WriteText(log.Get(), "straight\n"); });
  other.join();
  WriteText(log.Get(), "held\n");
  EXPECT_EQ(log.Text(), "straight\n");
}

// The console lines of files finished one after another wait to go out together, each in its
// place; their run-log lines go straight on; a line for standard error first lets out what was
// gathered, so that where both streams meet the lines keep their order.
TEST(HeldOutput, GatheredLinesGoOutTogetherInTheirOrder) {
  cScratchStream log, console;
  cHeldOutput first, second, failed;
  {
    cHoldScope hold(first);
    PrintText(log.Get(), "%s: HTML file; cleaning...\n", "a.htm");
    WriteText(console.Get(), "   10 ->    5");
    PrintText(console.Get(), "  %s\n", "a.htm");
  }
  {
    cHoldScope hold(second);
    WriteText(console.Get(), "   20 ->   10  b.htm\n");
  }
  {
    cHoldScope hold(failed);
    WriteErrorLine("c.htm", EACCES);
    WriteText(console.Get(), "   30 ->   15  d.htm\n");
  }
  cGatheredOutput gathered(console.Get());
  first.Release(&gathered);
  second.Release(&gathered);
  EXPECT_EQ(log.Text(), "a.htm: HTML file; cleaning...\n");
  EXPECT_EQ(console.Text(), "");
  failed.Release(&gathered);
  EXPECT_EQ(console.Text(), "   10 ->    5  a.htm\n   20 ->   10  b.htm\n")
      << "out before the line for standard error";
  gathered.Flush();
  EXPECT_EQ(console.Text(),
            "   10 ->    5  a.htm\n   20 ->   10  b.htm\n   30 ->   15  d.htm\n");
  // A stream gathered for nothing writes straight.
  cGatheredOutput none(nullptr);
  {
    cHoldScope hold(first);
    WriteText(console.Get(), "straight\n");
  }
  first.Release(&none);
  EXPECT_EQ(console.Text().substr(console.Text().size() - 9), "straight\n");
}

// Reports of a worker's file are part of its held lines, at the location the worker stored.
class HeldDiagnosticsTest : public DiagnosticsLogTest {};

TEST_F(HeldDiagnosticsTest, ReportsOfAHoldingThreadWaitForRelease) {
  Open();
  cHeldOutput held;
  std::thread worker([&] {
    HoldThreadOutput(&held);
    gSourceLocation = {"MA003241017", 291};
    ReportError("CopyFile(%s, %s)", "a", "b");
    HoldThreadOutput(nullptr);
  });
  worker.join();
  gSourceLocation = {"M0000000000", 1};
  EXPECT_EQ(Entries(), "");
  held.Release();
  EXPECT_EQ(Entries(), "[Error]\tCopyFile(a, b) @ MA003241017(291)\n");
}

}  // namespace
