// Measures from outside a process how long its window's thread leaves the window unanswered.
// Every few milliseconds the probe asks one of the process's top-level windows on the X display
// for a _NET_WM_PING answer; the window's own thread answers it when it handles the message, so
// the time from the question to the answer is how long that thread was busy elsewhere. Only one
// question is out at a time: a stall of S ms shows as one answer S ms late, not as many.
//
//     window_ping_probe --pid PID [--interval MS] [--over MS] [--log FILE]
//
// Runs until the process has gone or the probe gets SIGINT or SIGTERM, then prints one line:
//     outside: pings N, answered A, longest answer L ms, over T ms: K
// and, on stderr, a line for every answer later than --over (default 200). With --log, every
// answer is also written to FILE as it comes, one line of two moments in milliseconds on the
// system's monotonic clock (which the measured process reads too): when the question went out
// and when its answer came. Needs an X display (DISPLAY; Xvfb serves) and the measured program
// on Qt's xcb platform.

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void stopOnSignal(int)
{
    g_stop = 1;
}

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A moment on the monotonic clock as the measured process reads it (steady_clock there too).
double millisecondsSinceEpoch(Clock::time_point moment)
{
    return std::chrono::duration<double, std::milli>(moment.time_since_epoch()).count();
}

bool processAlive(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

struct Atoms {
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t ping = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
};

// The 32-bit values of a window's property, empty when it has none.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type)
{
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// A mapped top-level window of `pid` that answers pings, if the process has one.
std::optional<xcb_window_t> windowOfProcess(xcb_connection_t* connection, xcb_window_t root,
                                            const Atoms& atoms, pid_t pid)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return std::nullopt;
    std::optional<xcb_window_t> found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = count - 1; i >= 0 && !found; --i) { // the topmost first
        const xcb_window_t window = children[i];
        const std::vector<std::uint32_t> owner =
            cardinals(connection, window, atoms.pid, XCB_ATOM_CARDINAL);
        if (owner.empty() || pid_t(owner.front()) != pid)
            continue;
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!mapped)
            continue;
        const std::vector<std::uint32_t> protocols =
            cardinals(connection, window, atoms.protocols, XCB_ATOM_ATOM);
        if (std::find(protocols.begin(), protocols.end(), atoms.ping) != protocols.end())
            found = window;
    }
    std::free(tree);
    return found;
}

void sendPing(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t window,
              std::uint32_t stamp)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.protocols;
    event.data.data32[0] = atoms.ping;
    event.data.data32[1] = stamp;
    event.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: window_ping_probe --pid PID [--interval MS] [--over MS] [--log FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    pid_t pid = 0;
    int intervalMs = 20;
    double overMs = 200.0;
    const char* logPath = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--pid")
            pid = pid_t(std::atol(argv[i + 1]));
        else if (option == "--interval")
            intervalMs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--over")
            overMs = std::atof(argv[i + 1]);
        else if (option == "--log")
            logPath = argv[i + 1];
        else
            return usage();
    }
    if (pid <= 0 || argc % 2 == 0)
        return usage();
    std::FILE* log = logPath ? std::fopen(logPath, "a") : nullptr;
    if (logPath && !log) {
        std::fprintf(stderr, "window_ping_probe: cannot write %s\n", logPath);
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "window_ping_probe: no X display (set DISPLAY; Xvfb serves)\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const Atoms atoms{atomNamed(connection, "WM_PROTOCOLS"), atomNamed(connection, "_NET_WM_PING"),
                      atomNamed(connection, "_NET_WM_PID")};
    // The answers come to the root window as a client message sent for its structure; its
    // substructure tells when the window asked goes away.
    const std::uint32_t rootMask =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(connection);

    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);

    long pings = 0;
    long answered = 0;
    long late = 0;
    double longestMs = 0.0;
    std::uint32_t stamp = 0;
    bool waiting = false;
    Clock::time_point askedAt;
    xcb_window_t asked = XCB_WINDOW_NONE;
    Clock::time_point nextAsk = Clock::now();
    const Clock::time_point begun = Clock::now();

    const auto noteAnswer = [&](Clock::time_point at) {
        const double ms = millisecondsBetween(askedAt, at);
        ++answered;
        longestMs = std::max(longestMs, ms);
        if (ms > overMs) {
            ++late;
            std::fprintf(stderr, "window_ping_probe: %.0f ms late at %.1f s\n", ms,
                         millisecondsBetween(begun, askedAt) / 1000.0);
        }
        waiting = false;
        if (log) {
            std::fprintf(log, "%.3f %.3f\n", millisecondsSinceEpoch(askedAt),
                         millisecondsSinceEpoch(at));
            std::fflush(log);
        }
    };

    while (!g_stop && processAlive(pid)) {
        const Clock::time_point now = Clock::now();
        if (!waiting && now >= nextAsk) {
            if (const std::optional<xcb_window_t> window =
                    windowOfProcess(connection, root, atoms, pid)) {
                asked = *window;
                askedAt = Clock::now();
                sendPing(connection, atoms, asked, ++stamp);
                ++pings;
                waiting = true;
            }
            nextAsk = now + std::chrono::milliseconds(intervalMs);
        }
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&descriptor, 1, intervalMs / 2 + 1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Clock::time_point at = Clock::now();
            const std::uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (waiting && message->data.data32[0] == atoms.ping &&
                    message->data.data32[1] == stamp)
                    noteAnswer(at);
            } else if (kind == XCB_DESTROY_NOTIFY || kind == XCB_UNMAP_NOTIFY) {
                // The window asked went away unanswered: that question is dropped, not counted.
                const auto* gone = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
                if (waiting && gone->window == asked)
                    waiting = false;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            break;
    }
    // Stopped while a question was out (the process is still there): that wait counts so far.
    if (waiting && g_stop)
        longestMs = std::max(longestMs, millisecondsBetween(askedAt, Clock::now()));
    std::printf("outside: pings %ld, answered %ld, longest answer %.0f ms, over %.0f ms: %ld\n",
                pings, answered, longestMs, overMs, late);
    std::fflush(stdout);
    if (log)
        std::fclose(log);
    xcb_disconnect(connection);
    return 0;
}
