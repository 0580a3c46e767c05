/*
 * Sends one command as a WM_COPYDATA request to the marked main window; an empty result means the
 * window answered 1, otherwise NotRunning's or NotTaken's text.
 */
#include "app/command_channel_msw.h"
#include "app/remote_command.h"

#include <string>

std::string SendCommand(const RemoteCommand& command)
{
    const HWND window = MarkedWindow();
    if (!window)
        return NotRunning(command);
    std::string line = RequestLine(command);
    COPYDATASTRUCT data{};
    data.dwData = CommandMark;
    data.cbData = static_cast<DWORD>(line.size());
    data.lpData = line.data();
    DWORD_PTR answer = 0;
    // A hung window, a timeout or any other answer counts as not taken.
    const bool taken = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_ABORTIFHUNG, AnswerMilliseconds, &answer) &&
                       answer == 1;
    return taken ? std::string() : NotTaken(command);
}
