#include "app/command_line.h"
#include "app/failed_checks.h"
#include "app/lapmark_app.h"
#include "app/remote_command.h"

#include <wx/log.h>

#include <cstdio>

#ifdef __WXMSW__
#include <windows.h>
#endif

namespace
{
/// Prints what the command line answered. A Windows program of the GUI kind starts without a
/// console, so there the answer goes to the console of the command that started it, if any.
void Answer(const CommandLineRequest& request)
{
#ifdef __WXMSW__
    if (!request.output.empty() || !request.errors.empty())
    {
        // Redirected output already has somewhere to go; a console window is attached to.
        if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN &&
            AttachConsole(ATTACH_PARENT_PROCESS))
        {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
        }
    }
#endif
    std::fputs(request.output.c_str(), stdout);
    std::fputs(request.errors.c_str(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
}

/// Hands over to the toolkit, which creates the application and runs it.
int RunToolkit(int argc, char** argv)
{
#ifdef __WXMSW__
    // The toolkit's Windows entry, with what the system gave this process: its instance, its
    // command line and how its window is to be shown.
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    (void)argc;
    (void)argv;
    return wxEntry(GetModuleHandleW(nullptr), nullptr, GetCommandLineA(), show);
#else
    return wxEntry(argc, argv);
#endif
}
} // namespace

// --help and --version are answered, and a command sent, before the toolkit opens the display.
#ifdef __WXMSW__
int main(int argc, char** argv)
#else
// On Linux the small `lapmark` program (front_unix.cpp) loads this library and calls here.
extern "C" __attribute__((visibility("default"))) int LapmarkWindowMain(int argc, char** argv)
#endif
{
    // A command is timed from its start: the clock is read before anything else.
    const Milliseconds startedAt = SystemClock().Now();
    CommandLineRequest request = ParseCommandLine(argc, argv);
    if (request.command && request.errors.empty())
    {
        request.errors = SendCommand({*request.command, startedAt});
        request.exitStatus = request.errors.empty() ? 0 : 1;
    }
    Answer(request);
    if (!request.run)
        return request.exitStatus;
    wxLog::SetVerbose(request.verbose);
    ReportFailedChecks();
    PrepareDisplay();
    return RunToolkit(argc, argv);
}

wxIMPLEMENT_APP_NO_MAIN(LapmarkApp);
