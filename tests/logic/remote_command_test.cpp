/*
 * Checks the remote request lines against the clock that times a command's act. The first test
 * writes each action as a line with RequestLine, reads it back with ReadRequest, pins the exact
 * text of three actions, and shows that malformed or unknown lines give no command. The second
 * test runs a Stopwatch on a HeldClock over a FakeClock and holds the clock at a command's send
 * time.
 */
#include "app/remote_command.h"
#include "timing/stopwatch.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

#include <functional>

TEST(RemoteCommand, RequestLinesReadBackAndNothingElseIsACommand)
{
    // Both a zero and a large send time are tried, so the number must round-trip, not just the
    // action.
    for (const GlobalAction action : GlobalActions)
        for (const Milliseconds sentAt : {Milliseconds{0}, Milliseconds{81234567}})
        {
            std::string line = RequestLine({action, sentAt});
            ASSERT_EQ(line.back(), '\n');
            // ReadRequest is given lines without the newline, as are the rejected lines below.
            line.pop_back();
            const std::optional<RemoteCommand> read = ReadRequest(line);
            ASSERT_TRUE(read) << line;
            EXPECT_EQ(read->action, action);
            EXPECT_EQ(read->sentAt, sentAt);
        }
    EXPECT_EQ(RequestLine({GlobalAction::Split, Milliseconds{42}}), "--split 42\n");
    EXPECT_EQ(RequestLine({GlobalAction::StartStop, Milliseconds{42}}), "--start-stop 42\n");
    EXPECT_EQ(RequestLine({GlobalAction::Undo, Milliseconds{42}}), "--undo 42\n");
    // A later start's startup id, and anything damaged or unknown, is no command.
    for (const char* line : {"", "xterm/lapmark/1234-0-host_TIME5678", "--split", "--split ",
                             "--split 12a", "--split -5", "--split 5 6", "--split 1234567890123456789",
                             "--redo 5", "--SPLIT 5", " --split 5"})
        EXPECT_FALSE(ReadRequest(line)) << line;
    // Eighteen digits are read, while the nineteen-digit line above is refused.
    EXPECT_TRUE(ReadRequest("--split 123456789012345678"));
}

TEST(RemoteCommand, TimedWhenSentUnlessBeforeTheLastStampOrInTheFuture)
{
    // Started at 1000 and, by `before`, stamped last at 2500; the command comes at 4000.
    const auto split = [](Stopwatch& watch) { watch.Split(); };
    const auto stop = [](Stopwatch& watch) { watch.Stop(); };
    const auto reset = [](Stopwatch& watch) { watch.Stop(); watch.Reset(); };
    const auto restore = [](Stopwatch& watch) { watch.Restore({Milliseconds{700}, Milliseconds{300}}); };
    const struct
    {
        const char* what;
        std::function<void(Stopwatch&)> before;
        std::int64_t sentAt;
        std::int64_t timedAt; // the instant the command's act is timed at
    } cases[] = {
        {"after a split", split, 3000, 3000},
        {"at the split's instant", split, 2500, 2500},
        {"before the split", split, 2400, 4000},
        {"in the future", split, 4001, 4000},
        {"at now", split, 4000, 4000},
        {"before the stop", stop, 2400, 4000},
        {"after the stop", stop, 3000, 3000},
        {"before the reset", reset, 2400, 4000},
        {"before the run was brought back", restore, 2400, 4000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeClock real;
        const Milliseconds origin = real.Now();
        // The stopwatch reads time only through `clock`, so holding it moves the instant its acts
        // are timed at.
        HeldClock clock(real);
        Stopwatch watch(clock);
        real.Advance(Milliseconds{1000});
        watch.Start();
        real.Advance(Milliseconds{1500});
        c.before(watch);
        real.Advance(Milliseconds{1500});
        // LastStamp is the lower bound: 2400 is before the stamp at 2500 and 4001 is past now, so
        // both fall back to the real 4000.
        clock.HoldAt(origin + Milliseconds{c.sentAt}, watch.LastStamp());
        EXPECT_EQ((clock.Now() - origin).count(), c.timedAt);
        clock.Release();
        // After Release the real clock's time shows through unchanged.
        EXPECT_EQ((clock.Now() - origin).count(), 4000) << "released, the clock is the real one";
    }
}
