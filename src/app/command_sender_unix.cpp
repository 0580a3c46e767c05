/*
 * Sends one command over a Unix stream socket named after this user's instance in the instance
 * folder, then waits for a one-byte answer. Connect returns -1 when there is no folder, the path
 * is too long, or nothing listens there, and that is reported as not running. A command counts as
 * taken only when the whole line was sent and '1' came back.
 */
#include "app/instance_place.h"
#include "app/remote_command.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
/// How long the running Lapmark has to answer; it answers at its loop's next turn.
constexpr int AnswerSeconds = 3;

/// Connected to the running Lapmark's socket, or -1 when none listens there.
int Connect()
{
    const std::string folder = InstanceFolder();
    const std::string socketPath = folder + "/" + InstanceName() + ".socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, so a path as long as the field is refused
    // rather than cut short.
    if (folder.empty() || socketPath.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Both timeouts bound send and recv, so a stalled instance cannot hold this command for more
    // than AnswerSeconds.
    const timeval wait{AnswerSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}
} // namespace

std::string SendCommand(const RemoteCommand& command)
{
    const int fd = Connect();
    if (fd < 0)
        return NotRunning(command);
    const std::string line = RequestLine(command);
    char answer = 0;
    // With MSG_NOSIGNAL, a peer that has gone gives an error here instead of SIGPIPE ending the
    // process.
    const bool taken = send(fd, line.data(), line.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(line.size()) &&
                       recv(fd, &answer, 1, 0) == 1 && answer == '1';
    close(fd);
    return taken ? std::string() : NotTaken(command);
}
