/*
 * Reads the command line with the toolkit's parser into a CommandLineRequest, and builds the
 * version text that --version prints. While the parse runs, CapturedOutput holds back what the
 * parser would print, so a parse error comes back in the request's errors, followed by the usage.
 * Help, version and any remote command each set run to false. Two remote commands are an error
 * with status 1, yet the later one found still replaces the earlier in command.
 */
#include "app/command_line.h"

#include "about/version_info.h"
#include "app/remote_command.h"
#include "desktop/vendor.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

namespace
{
/// Keeps what the parser would print, instead of needing the toolkit's message output.
class CapturedOutput : public wxMessageOutput
{
public:
    // Installs itself as the message output while it lives and keeps the previous one, so that the
    // destructor puts it back; copies are deleted because each copy would restore it again.
    CapturedOutput() : m_previous(wxMessageOutput::Set(this)) {}
    ~CapturedOutput() override { wxMessageOutput::Set(m_previous); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    void Output(const wxString& text) override { m_text += text; }
    const wxString& Text() const { return m_text; }

private:
    wxMessageOutput* m_previous;
    wxString m_text;
};

// The command line is read before any catalog is loaded, so its texts are English only.
const wxCmdLineEntryDesc Options[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help and exit", wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", "show the version and build number and exit",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "verbose", "show the toolkit's verbose log messages",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "start-stop",
     "start or stop the running Lapmark, timed at this command's start", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "split",
     "split in the running Lapmark (stopped, it asks to reset), timed at this command's start",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "undo",
     "undo the newest split or stop (or the reset) in the running Lapmark", wxCMD_LINE_VAL_NONE, 0},
    wxCMD_LINE_DESC_END,
};
} // namespace

std::string VersionText()
{
    return std::string("Lapmark ") + VersionInfo::FullVersion + " (build " +
           std::to_string(VersionInfo::BuildNumber) + ")\n" + CopyrightLine +
           ". All rights reserved.\n";
}

CommandLineRequest ParseCommandLine(int argc, char** argv)
{
    if (argc <= 1)
        return CommandLineRequest(); // how a desktop starts it: nothing to read, nothing to pay
    wxCmdLineParser parser(Options, argc, argv);
    parser.SetLogo("Lapmark, a lap timer for one person, exact to the tenth of a second.\n"
                   "Without options it opens its window.");
    CommandLineRequest request;
    CapturedOutput captured;
    // Parse(false) prints no usage itself: -1 means help was asked for, 0 means success, and any
    // other value is an error whose message went into the captured output.
    switch (parser.Parse(false))
    {
    case -1: // --help
        request.run = false;
        request.output = parser.GetUsageString().utf8_string();
        return request;
    case 0:
        break;
    default:
        request.run = false;
        request.exitStatus = 1;
        request.errors = ("lapmark: " + captured.Text().Strip(wxString::both) + "\n\n" +
                          parser.GetUsageString()).utf8_string();
        return request;
    }
    if (parser.Found("version"))
    {
        request.run = false;
        request.output = VersionText();
        return request;
    }
    request.verbose = parser.Found("verbose");
    // Each action's option loses its first two characters before the lookup, so "--undo" is looked
    // up as "undo"; actions are checked in the order GlobalActions lists them.
    for (const GlobalAction action : GlobalActions)
        if (parser.Found(std::string(CommandOption(action)).substr(2)))
        {
            if (request.command)
            {
                request.exitStatus = 1;
                request.errors = "lapmark: --start-stop, --split and --undo are one command each\n";
            }
            request.command = action;
            request.run = false;
        }
    return request;
}
