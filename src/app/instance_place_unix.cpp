#include "app/instance_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
/// True when `path` is a folder of this user's alone (not a link, owned by the user, writable by
/// no one else); with `make`, it is made so first where it is missing or too open.
bool FolderOfOwnUser(const std::string& path, bool make)
{
    if (make)
        mkdir(path.c_str(), 0700);
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat folder{};
    bool own = fstat(fd, &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == getuid();
    if (own && (folder.st_mode & 077) != 0)
        own = make && fchmod(fd, 0700) == 0;
    close(fd);
    return own;
}

/// The home folder as the toolkit finds it: $HOME, else the user's entry, else the root.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"))
        return *home ? home : "/";
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && *user->pw_dir ? user->pw_dir : "/";
}

/// The settings folder the window's program uses: $XDG_CONFIG_HOME, else ~/.config.
std::string SettingsFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return config && *config ? std::string(config) : HomeFolder() + "/.config";
}
} // namespace

std::string InstanceFolder()
{
    const std::string runtime = "/run/user/" + std::to_string(getuid());
    if (FolderOfOwnUser(runtime, false))
        return runtime;
    const std::string cache = HomeFolder() + "/.cache";
    mkdir(cache.c_str(), 0700);
    const std::string own = cache + "/Lapmark";
    return FolderOfOwnUser(own, true) ? own : std::string();
}

std::string InstanceName()
{
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : SettingsFolder())
        hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "-%016llx", static_cast<unsigned long long>(hash));
    const passwd* user = getpwuid(getuid());
    return "lapmark-" + std::string(user ? user->pw_name : std::to_string(getuid())) + name;
}
