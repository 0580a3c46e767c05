#include "app/command_channel_msw.h"
#include "app/remote_command.h"

#include <string>

namespace
{
BOOL CALLBACK FindMarked(HWND window, LPARAM found)
{
    // A hidden window is one whose modal run has ended: its program is on its way out.
    if (!GetPropW(window, WindowMark) || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}
} // namespace

std::string SendCommand(const RemoteCommand& command)
{
    HWND window = nullptr;
    EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&window));
    if (!window)
        return NotRunning(command);
    std::string line = RequestLine(command);
    COPYDATASTRUCT data{};
    data.dwData = CommandMark;
    data.cbData = static_cast<DWORD>(line.size());
    data.lpData = line.data();
    DWORD_PTR answer = 0;
    const bool taken = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_ABORTIFHUNG, AnswerMilliseconds, &answer) &&
                       answer == 1;
    return taken ? std::string() : NotTaken(command);
}
