/*
 * Turns a remote command into the one-line text the channel carries and back, and words the
 * messages shown when a command goes nowhere. RequestLine writes the option and the instant, and
 * ReadRequest parses that back, giving none for any other line. CommandOption and CommandOfOption
 * map actions to options through one table.
 */
#include "app/remote_command.h"

#include <cstring>

namespace
{
// Indexed by the action's value, so this order must follow GlobalAction's values.
constexpr const char* Options[] = {"--start-stop", "--split", "--undo"};
/// Enough digits for any instant of the boot-time clock, and too few to overflow.
constexpr std::size_t MostDigits = 18;
} // namespace

const char* CommandOption(GlobalAction action)
{
    return Options[static_cast<std::size_t>(action)];
}

std::optional<GlobalAction> CommandOfOption(const char* argument)
{
    for (const GlobalAction action : GlobalActions)
        if (std::strcmp(argument, CommandOption(action)) == 0)
            return action;
    return std::nullopt;
}

std::string RequestLine(const RemoteCommand& command)
{
    return std::string(CommandOption(command.action)) + " " +
           std::to_string(command.sentAt.count()) + "\n";
}

std::optional<RemoteCommand> ReadRequest(const std::string& line)
{
    // Split at the first space: "--split 81234567" gives "--split" and "81234567".
    const std::size_t space = line.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    const std::optional<GlobalAction> action = CommandOfOption(line.substr(0, space).c_str());
    const std::string digits = line.substr(space + 1);
    // At most 18 digits stays below the largest long long (about 9.2e18), so stoll cannot
    // overflow; signs, spaces and other characters are refused.
    if (!action || digits.empty() || digits.size() > MostDigits ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return RemoteCommand{*action, Milliseconds{std::stoll(digits)}};
}

std::string NotRunning(const RemoteCommand& command)
{
    return std::string("lapmark: no Lapmark is running; ") + CommandOption(command.action) +
           " acts on a running one.\n";
}

std::string NotTaken(const RemoteCommand& command)
{
    return std::string("lapmark: the running Lapmark did not take ") +
           CommandOption(command.action) +
           " (it is starting or ending, or a box of its own is open); nothing was timed.\n";
}
