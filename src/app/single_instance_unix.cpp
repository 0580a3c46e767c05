#include "app/single_instance.h"

#include "app/instance_place.h"
#include "app/remote_command.h"

#include <wx/toplevel.h>

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The lock is an advisory lock on a file, which the system lets go when its process ends, however
// it ends: a lock is never stale. The channel is a local socket the first Lapmark listens on,
// through GLib's main loop, which the toolkit's event loop runs; it answers every request of its
// own user, so a later start that hears nothing knows the first one is ending (or never answers)
// and opens its own window once the lock is free. Both live in a folder only the user can write,
// so no one else can hold the lock, plant a link at its name or take the socket's.

namespace
{
/// How long a later start waits for the first one's answer, and then for its lock.
constexpr guint AnswerSeconds = 3;
constexpr auto LockWait = std::chrono::seconds(10);
/// How long the first one gives a request, in all, and how long a request may be: a client that
/// is slow, stuck or says too much is dropped, and never holds up the window meanwhile.
constexpr guint RequestSeconds = 2;
constexpr std::size_t RequestLimit = 512;

/// Opens the lock file at `path` without following a link, as a plain file of this user's;
/// anything else at its name, which only a mistake of the user's can have put in that folder, is
/// removed first. -1 when none can be had.
int OpenLock(const std::string& path)
{
    for (int tries = 0; tries < 2; ++tries)
    {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat file{};
        if (fd >= 0 && fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == getuid())
            return fd;
        if (fd >= 0)
            close(fd);
        unlink(path.c_str());
    }
    return -1;
}

/// Asks the Lapmark that holds the lock, at `socket`, to come to the front; true when it answered.
bool AskFirst(const std::string& socket)
{
    GSocketClient* client = g_socket_client_new();
    g_socket_client_set_timeout(client, AnswerSeconds);
    GSocketAddress* address = g_unix_socket_address_new(socket.c_str());
    bool answered = false;
    if (GSocketConnection* connection =
            g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr))
    {
        // With this start's startup notice, which a window manager wants before it lets a window
        // come to the front.
        const char* startup = std::getenv("DESKTOP_STARTUP_ID");
        const std::string request = std::string(startup ? startup : "").substr(0, RequestLimit - 1) + "\n";
        char answer = 0;
        answered = g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)),
                                             request.data(), request.size(), nullptr, nullptr, nullptr) &&
                   g_input_stream_read(g_io_stream_get_input_stream(G_IO_STREAM(connection)), &answer, 1,
                                       nullptr, nullptr) == 1 &&
                   answer == '1';
        g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
        g_object_unref(connection);
    }
    g_object_unref(address);
    g_object_unref(client);
    return answered;
}

/// Whether the peer on `connection` is this user (the kernel's word, not the peer's).
bool FromThisUser(GSocketConnection* connection)
{
    GCredentials* credentials =
        g_socket_get_credentials(g_socket_connection_get_socket(connection), nullptr);
    if (!credentials)
        return false;
    const bool same = g_credentials_get_unix_user(credentials, nullptr) == getuid();
    g_object_unref(credentials);
    return same;
}
} // namespace

struct SingleInstance::Channel
{
    /// One request being read, a piece at a time as it comes, on the window's loop.
    struct Request
    {
        Request(Channel* to, GSocketConnection* from)
            : channel(to), connection(G_SOCKET_CONNECTION(g_object_ref(from)))
        {
        }
        Channel* channel;
        GSocketConnection* connection;
        GCancellable* cancel = g_cancellable_new();
        guint deadline = 0;
        std::string line;
        char buffer[RequestLimit];
    };

    int lock = -1;
    std::string socket;
    GSocketService* service = nullptr;
    std::vector<Request*> pending;
    /// Brings the window to the front; nothing before there is one.
    std::function<void(const char*)> raise = [](const char*) {};
    /// Acts on a command, true when it was taken; none is before there is a window.
    std::function<bool(const RemoteCommand&)> act = [](const RemoteCommand&) { return false; };

    static gboolean OnIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data)
    {
        // Another user is dropped unheard.
        if (!FromThisUser(connection))
            return TRUE;
        auto* channel = static_cast<Channel*>(data);
        auto* request = new Request(channel, connection);
        channel->pending.push_back(request);
        request->deadline = g_timeout_add_seconds(RequestSeconds, &Channel::OnDeadline, request);
        ReadMore(request);
        return TRUE;
    }

    static void ReadMore(Request* request)
    {
        g_input_stream_read_async(g_io_stream_get_input_stream(G_IO_STREAM(request->connection)),
                                  request->buffer, RequestLimit - request->line.size(),
                                  G_PRIORITY_DEFAULT, request->cancel, &Channel::OnRead, request);
    }

    static gboolean OnDeadline(gpointer data)
    {
        auto* request = static_cast<Request*>(data);
        request->deadline = 0;
        g_cancellable_cancel(request->cancel);
        return G_SOURCE_REMOVE;
    }

    static void OnRead(GObject* stream, GAsyncResult* result, gpointer data)
    {
        auto* request = static_cast<Request*>(data);
        const gssize got = g_input_stream_read_finish(G_INPUT_STREAM(stream), result, nullptr);
        if (got > 0 && request->channel)
        {
            request->line.append(request->buffer, static_cast<std::size_t>(got));
            const std::size_t end = request->line.find('\n');
            if (end == std::string::npos && request->line.size() < RequestLimit)
                return ReadMore(request);
            if (end != std::string::npos)
            {
                request->line.resize(end);
                bool taken = true;
                if (const std::optional<RemoteCommand> command = ReadRequest(request->line))
                    taken = request->channel->act(*command);
                else
                    request->channel->raise(request->line.c_str());
                // One byte into an empty socket's buffer: it never waits.
                g_socket_send_with_blocking(g_socket_connection_get_socket(request->connection),
                                            taken ? "1" : "0", 1, FALSE, nullptr, nullptr);
            }
        }
        Finish(request);
    }

    /// Ends `request`: answered, dropped or given up on.
    static void Finish(Request* request)
    {
        if (request->channel)
        {
            auto& pending = request->channel->pending;
            pending.erase(std::remove(pending.begin(), pending.end(), request), pending.end());
        }
        if (request->deadline)
            g_source_remove(request->deadline);
        g_io_stream_close(G_IO_STREAM(request->connection), nullptr, nullptr);
        g_object_unref(request->connection);
        g_object_unref(request->cancel);
        delete request;
    }

    /// Listens at `socket`, a name in this user's own folder; false when it cannot.
    bool Listen()
    {
        // A socket left by a Lapmark that was killed would keep the name taken.
        unlink(socket.c_str());
        GSocket* listening = g_socket_new(G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM,
                                          G_SOCKET_PROTOCOL_DEFAULT, nullptr);
        GSocketAddress* address = g_unix_socket_address_new(socket.c_str());
        // Made the user's alone before anyone can connect, whatever the umask.
        const bool ready = listening && g_socket_bind(listening, address, FALSE, nullptr) &&
                           chmod(socket.c_str(), 0600) == 0 && g_socket_listen(listening, nullptr);
        g_object_unref(address);
        service = g_socket_service_new();
        const bool added = ready && g_socket_listener_add_socket(G_SOCKET_LISTENER(service), listening,
                                                                 nullptr, nullptr);
        if (listening)
            g_object_unref(listening);
        if (!added)
        {
            g_object_unref(service);
            service = nullptr;
            return false;
        }
        g_signal_connect(service, "incoming", G_CALLBACK(&Channel::OnIncoming), this);
        g_socket_service_start(service);
        return true;
    }

    void StopServing()
    {
        // A request still being read is given up; its end comes through the loop, without us.
        for (Request* request : pending)
        {
            request->channel = nullptr;
            g_cancellable_cancel(request->cancel);
        }
        pending.clear();
        if (!service)
            return;
        g_socket_service_stop(service);
        g_socket_listener_close(G_SOCKET_LISTENER(service));
        g_object_unref(service);
        service = nullptr;
        unlink(socket.c_str());
    }

    ~Channel()
    {
        StopServing();
        if (lock >= 0)
            close(lock);
    }
};

SingleInstance::SingleInstance() : m_channel(std::make_unique<Channel>()) {}

SingleInstance::~SingleInstance() = default;

void SingleInstance::End()
{
    m_channel.reset();
}

bool SingleInstance::AnotherRuns()
{
    const std::string folder = InstanceFolder();
    if (folder.empty())
    {
        std::fprintf(stderr, "Lapmark: no folder of this user's own for its lock (the runtime folder "
                             "or ~/.cache/Lapmark); it cannot tell whether another Lapmark runs.\n");
        return false; // no check can be made: this one runs as ever
    }
    const std::string path = folder + "/" + InstanceName() + ".lock";
    m_channel->socket = folder + "/" + InstanceName() + ".socket";
    const int lock = OpenLock(path);
    if (lock < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    bool asked = false;
    while (flock(lock, LOCK_EX | LOCK_NB) != 0)
    {
        // Held by a Lapmark that is alive. Asked once: one that answers has come to the front;
        // one that does not is ending, or cannot answer, and this one opens once it is gone.
        if (!asked && AskFirst(m_channel->socket))
        {
            close(lock);
            return true;
        }
        asked = true;
        if (std::chrono::steady_clock::now() > deadline)
        {
            std::fprintf(stderr, "Lapmark: another Lapmark holds %s but does not answer; this one "
                                 "opens a window of its own.\n", path.c_str());
            close(lock);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_channel->lock = lock;
    // Listening from now on, so a start while this one still asks for the language finds it.
    // Without a channel a later start waits for this one to end, then opens its own window.
    m_channel->Listen();
    return false;
}

void SingleInstance::Serve(wxTopLevelWindow& window, std::function<bool(const RemoteCommand&)> act)
{
    m_channel->act = std::move(act);
    m_channel->raise = [&window](const char* startup) {
        GtkWindow* gtk = GTK_WINDOW(window.GetHandle());
        if (*startup)
            gtk_window_set_startup_id(gtk, startup);
        gtk_window_present(gtk);
    };
    // Once the window goes, requests go unanswered: a later start waits for this one to end.
    window.Bind(wxEVT_DESTROY, [this, &window](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == &window && m_channel)
        {
            m_channel->raise = [](const char*) {};
            m_channel->act = [](const RemoteCommand&) { return false; };
            m_channel->StopServing();
        }
        event.Skip();
    });
}
