/*
 * Checks what ParseCommandLine returns for each argument list: whether the program goes on to run,
 * its exit status, the verbose flag, the text for standard output and standard error, and any
 * command for the running Lapmark. The Parse helper puts a program path in front so each case
 * lists only its options. Cases sit in tables run in loops, and SCOPED_TRACE names the argument so
 * a failure points at its row.
 */
#include "app/command_line.h"
#include "about/version_number.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The vector is taken by value so the path can be inserted at the front without changing the
// caller's table; the count then includes it, so {"--verbose"} gives a count of 2.
CommandLineRequest Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "/usr/bin/lapmark");
    // The parser takes char**, but the table holds string literals, so the pointers are cast as
    // they are and the arguments must not be written through.
    return ParseCommandLine(static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()));
}
} // namespace

TEST(CommandLine, EachOptionAndWhatItPrints)
{
    // The expected output and errors are substrings found with find, so a row needs only a
    // distinctive piece of the text.
    const struct
    {
        std::vector<const char*> arguments;
        bool run;
        int status;
        const char* output;  // found in the standard output ("" for none)
        const char* errors;  // found in the standard error ("" for none)
        bool verbose;
    } cases[] = {
        {{}, true, 0, "", "", false},
        {{"--verbose"}, true, 0, "", "", true},
#ifdef __WXMSW__
        {{"--help"}, false, 0, "Usage: lapmark [/h] [--version] [--verbose]", "", false},
#else
        {{"--help"}, false, 0, "Usage: lapmark [-h] [--version] [--verbose]", "", false},
#endif
        {{"-h"}, false, 0, "--version", "", false},
        {{"--version"}, false, 0, "Lapmark " LAPMARK_VERSION " (build 374)\n", "", false},
        {{"--nonsense"}, false, 1, "", "Usage: lapmark", false},
        {{"stray"}, false, 1, "", "Usage: lapmark", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0]);
        const CommandLineRequest request = Parse(c.arguments);
        EXPECT_EQ(request.run, c.run);
        EXPECT_EQ(request.exitStatus, c.status);
        EXPECT_EQ(request.verbose, c.verbose);
        EXPECT_NE(request.output.find(c.output), std::string::npos) << request.output;
        // An empty expectation is found in any text, so this check, not the find above, is what
        // makes "" mean the stream stays empty.
        EXPECT_EQ(request.output.empty(), !*c.output) << request.output;
        EXPECT_NE(request.errors.find(c.errors), std::string::npos) << request.errors;
        EXPECT_EQ(request.errors.empty(), !*c.errors) << request.errors;
    }
}

TEST(CommandLine, TheExactVersionAndOneErrorLineBeforeTheUsage)
{
    EXPECT_EQ(Parse({"--version"}).output,
              "Lapmark " LAPMARK_VERSION " (build 374)\nCopyright (C) 2011 Quillora. All rights reserved.\n");
    const struct
    {
        const char* argument;
        const char* firstLine;
    } cases[] = {
        {"--nonsense", "lapmark: Unknown long option 'nonsense'\n"},
        {"stray", "lapmark: Unexpected parameter 'stray'\n"},
    };
    for (const auto& c : cases)
    {
        const std::string errors = Parse({c.argument}).errors;
        // The substring runs up to and including the first newline; with no newline, npos plus one
        // wraps to 0 and the empty result fails the comparison.
        EXPECT_EQ(errors.substr(0, errors.find('\n') + 1), c.firstLine);
        // find and rfind agree only when "Usage:" appears at most once; its presence is checked by
        // the table test above.
        EXPECT_EQ(errors.find("Usage:"), errors.rfind("Usage:")) << "the usage once:\n" << errors;
    }
}

TEST(CommandLine, TheCommandsForTheRunningLapmark)
{
    const struct
    {
        std::vector<const char*> arguments;
        std::optional<GlobalAction> command;
        int status;
    } cases[] = {
        {{"--start-stop"}, GlobalAction::StartStop, 0},
        {{"--split"}, GlobalAction::Split, 0},
        {{"--verbose", "--split"}, GlobalAction::Split, 0},
        {{"--split", "--start-stop"}, std::nullopt, 1}, // refused: neither is sent
        {{"--verbose"}, std::nullopt, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.back());
        const CommandLineRequest request = Parse(c.arguments);
        // For the refused pair the command is not compared, only the status, the errors and the
        // run flag.
        if (c.status == 0)
        {
            EXPECT_EQ(request.command, c.command);
        }
        // run is true exactly when no command was parsed.
        EXPECT_EQ(request.run, !request.command) << "a command never opens a window";
        EXPECT_EQ(request.exitStatus, c.status);
        EXPECT_EQ(request.errors.empty(), c.status == 0) << request.errors;
    }
}
