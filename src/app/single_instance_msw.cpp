#include "app/single_instance.h"

#include <wx/defs.h> // before snglinst.h, which tests a setting of the toolkit
#include <wx/snglinst.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

// After the toolkit's headers, which include the system's in their own order.
#include "app/command_channel_msw.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// The lock is the toolkit's single-instance checker (a named object of the user's session); the
// channel is the window itself, marked so that a later start finds it among the desktop's.

namespace
{
/// How long a later start waits for a first one that has no window to bring forward.
constexpr DWORD WaitMilliseconds = 10000;

/// Brings the running Lapmark's window to the front; false when none shows one.
bool BringToFront()
{
    const HWND window = MarkedWindow();
    if (!window)
        return false;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    // A program just started by the user may give the foreground to another; the window goes to
    // the top of the others as well (Wine without a window manager raises it only so).
    SetForegroundWindow(window);
    BringWindowToTop(window);
    return true;
}
} // namespace

struct SingleInstance::Channel
{
    std::unique_ptr<wxSingleInstanceChecker> checker;
    HWND window = nullptr;
    std::function<bool(const RemoteCommand&)> act;

    /// The channel serving now: the toolkit's handler of a message is a plain function.
    static Channel* s_serving;

    /// A command's request (command_sender_msw.cpp), answered with 1 when it was taken.
    static bool OnCopyData(wxWindowMSW* window, WXUINT, WXWPARAM, WXLPARAM lParam)
    {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!s_serving || window->GetHandle() != s_serving->window || data->dwData != CommandMark ||
            data->cbData > RequestLimit)
            return false;
        std::string line(static_cast<const char*>(data->lpData), data->cbData);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        const std::optional<RemoteCommand> command = ReadRequest(line);
        ReplyMessage(command && s_serving->act(*command) ? 1 : 0);
        return true;
    }

    ~Channel()
    {
        if (s_serving == this)
            s_serving = nullptr;
        if (window)
            RemovePropW(window, WindowMark);
    }
};

SingleInstance::Channel* SingleInstance::Channel::s_serving = nullptr;

SingleInstance::SingleInstance() : m_channel(std::make_unique<Channel>()) {}

SingleInstance::~SingleInstance() = default;

void SingleInstance::End()
{
    // The mark comes off the window while it is still there.
    m_channel.reset();
}

bool SingleInstance::AnotherRuns()
{
    const wxString name = "Lapmark-" + wxGetUserId();
    for (const DWORD started = GetTickCount();;)
    {
        m_channel->checker = std::make_unique<wxSingleInstanceChecker>();
        if (!m_channel->checker->Create(name) || !m_channel->checker->IsAnotherRunning())
            return false;
        if (BringToFront())
            return true;
        // A first one without a marked window is ending (or not yet showing one): this one
        // opens once it has gone, and never ends with no window at all.
        if (GetTickCount() - started > WaitMilliseconds)
        {
            std::fprintf(stderr, "Lapmark: another Lapmark runs but shows no window; this one "
                                 "opens a window of its own.\n");
            return false;
        }
        m_channel->checker.reset();
        Sleep(50);
    }
}

void SingleInstance::Serve(wxTopLevelWindow& window, std::function<bool(const RemoteCommand&)> act)
{
    m_channel->window = static_cast<HWND>(window.GetHandle());
    m_channel->act = std::move(act);
    Channel::s_serving = m_channel.get();
    wxWindow::MSWRegisterMessageHandler(WM_COPYDATA, &Channel::OnCopyData);
    SetPropW(m_channel->window, WindowMark, reinterpret_cast<HANDLE>(1));
    // Once the window goes, a command finds no window to take it.
    window.Bind(wxEVT_DESTROY, [this, &window](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == &window && Channel::s_serving == m_channel.get())
            Channel::s_serving = nullptr;
        event.Skip();
    });
}
