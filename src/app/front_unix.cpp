#include "app/remote_command.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

// The `lapmark` program on Linux. A command to the running Lapmark is sent from here with only
// the C++ runtime loaded, so the instant it is timed at is read within a millisecond of the
// command's start. Everything else is the window's program, a library of its own (with GTK and
// the toolkit, some 80 libraries) loaded only then.

namespace
{
/// The window's program's library: beside this program in the build tree, else where it is
/// installed relative to it.
std::string WindowLibrary()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    folder = folder.substr(0, folder.rfind('/') + 1);
    const std::string beside = folder + "lapmark-window.so";
    return access(beside.c_str(), R_OK) == 0
               ? beside
               : folder + LAPMARK_BIN_TO_WINDOW + "/lapmark-window.so";
}

int RunWindowProgram(int argc, char** argv)
{
    const std::string library = WindowLibrary();
    void* window = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    using Entry = int (*)(int, char**);
    const auto entry = window ? reinterpret_cast<Entry>(dlsym(window, "LapmarkWindowMain")) : nullptr;
    if (!entry)
    {
        std::fprintf(stderr, "lapmark: the window's program cannot be loaded: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
} // namespace

int main(int argc, char** argv)
{
    const Milliseconds startedAt = SystemClock().Now();
    if (argc == 2)
        if (const std::optional<GlobalAction> action = CommandOfOption(argv[1]))
        {
            const std::string why = SendCommand({*action, startedAt});
            std::fputs(why.c_str(), stderr);
            return why.empty() ? 0 : 1;
        }
    return RunWindowProgram(argc, argv);
}
