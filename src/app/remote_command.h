#pragma once

#include "desktop/global_action.h"
#include "timing/clock.h"

#include <optional>
#include <string>

/// `lapmark --start-stop` or `lapmark --split`, sent to the running Lapmark: the act, and the
/// instant on the boot-time clock (the system's clock, the same in every process) at which the
/// command started, so it is timed as when its key was pressed, not when it arrives.
struct RemoteCommand
{
    GlobalAction action;
    Milliseconds sentAt;
};

/// The option that sends `action` ("--start-stop", "--split").
const char* CommandOption(GlobalAction action);
/// The action that `argument` sends, if it is one of the command options.
std::optional<GlobalAction> CommandOfOption(const char* argument);

/// The request line the channel carries for `command`, ended by a newline: the option and the
/// instant ("--split 81234567\n"). A later start's request is the desktop's startup id instead,
/// which never begins with "--".
std::string RequestLine(const RemoteCommand& command);
/// The command in a request `line` (without its newline); none for a later start's request.
std::optional<RemoteCommand> ReadRequest(const std::string& line);

/// Sends `command` to this user's running Lapmark and waits for its answer: "" when it was taken,
/// otherwise why not, for the standard error. It never opens a window.
std::string SendCommand(const RemoteCommand& command);
/// Why `command` went nowhere: no Lapmark runs.
std::string NotRunning(const RemoteCommand& command);
/// Why `command` was not taken: the running Lapmark did not answer yes.
std::string NotTaken(const RemoteCommand& command);
