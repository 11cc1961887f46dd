// Start-up of velq beside a minimal Qt Widgets window and a converter-like window of stock
// widgets, measured in one run on the X server named by DISPLAY: the time from exec until the
// program's first top-level window is mapped, its resident memory two seconds later, and the
// time until the main menu's tiles (or the minimal window) have had their first paint. Runs
// rotate between the programs so that the machine's noise hits all; the medians and their ratios
// are printed. Figures only: nothing here fails on a slow run.
//   velq_bench_startup VELQ MINIMAL_WINDOW MAIN_MENU_STARTUP CONVERTER_WINDOW [RUNS]
#include "processmemory.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr long long msNs = 1000000;
constexpr long long giveUpNs = 30000 * msNs;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void sleepUntil(long long deadline)
{
    const timespec until{static_cast<time_t>(deadline / 1000000000LL),
                         static_cast<long>(deadline % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

struct Child {
    pid_t pid = -1;
    long long execNs = 0;
    int output = -1; // read end of its standard output, when asked for
};

// The exec timestamp travels in the environment, so the child can tell its own start-up time.
Child spawn(const std::string &program, const std::vector<std::string> &arguments,
            bool captureOutput)
{
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (captureOutput) {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            std::perror("velq_bench_startup: pipe");
            std::exit(1);
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    }

    Child child;
    child.execNs = monotonicNs();
    setenv("VELQ_BENCH_EXEC_NS", std::to_string(child.execNs).c_str(), 1);
    const int status =
        posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        std::fprintf(stderr, "velq_bench_startup: cannot start %s: %s\n", program.c_str(),
                     std::strerror(status));
        std::exit(1);
    }
    if (captureOutput) {
        close(pipeEnds[1]);
        child.output = pipeEnds[0];
    }
    return child;
}

void stop(Child &child)
{
    if (child.pid > 0) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
        child.pid = -1;
    }
    if (child.output >= 0) {
        close(child.output);
        child.output = -1;
    }
}

bool hasEnded(Child &child)
{
    if (waitpid(child.pid, nullptr, WNOHANG) == child.pid) {
        child.pid = -1;
        return true;
    }
    return false;
}

// Watches the root window for maps of top-level windows. An event, unlike polling the window
// tree, carries the moment of the map itself: the wait ends within the wake-up of poll().
class MapWatch {
public:
    MapWatch()
    {
        // The X server may have been started a moment ago: give it a few seconds to answer.
        const long long deadline = monotonicNs() + 10000 * msNs;
        for (;;) {
            m_connection = xcb_connect(nullptr, nullptr);
            if (!xcb_connection_has_error(m_connection))
                break;
            xcb_disconnect(m_connection);
            if (monotonicNs() > deadline) {
                std::fprintf(stderr, "velq_bench_startup: no X server answers on DISPLAY=%s\n",
                             std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
                std::exit(1);
            }
            sleepUntil(monotonicNs() + 50 * msNs);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
        xcb_flush(m_connection);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    struct Mapped {
        long long atNs;
        std::string caption;
    };

    // The first top-level window of the child that is mapped, or nothing if it ends or gives up.
    std::optional<Mapped> waitForFirstWindow(Child &child)
    {
        const long long deadline = child.execNs + giveUpNs;
        pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const long long at = monotonicNs();
                std::optional<Mapped> mapped;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    // Any window of the child counts, one that bypasses the window manager (a
                    // splash may) included; the process id keeps out the windows of others.
                    if (windowPid(map->window) == child.pid)
                        mapped = Mapped{at, caption(map->window)};
                }
                std::free(event);
                if (mapped)
                    return mapped;
            }
            if (xcb_connection_has_error(m_connection)) {
                std::fprintf(stderr, "velq_bench_startup: lost the X server\n");
                std::exit(1);
            }
            if (hasEnded(child) || monotonicNs() > deadline)
                return std::nullopt;
            // Short enough to notice a child that ended; an event wakes us at once.
            poll(&connection, 1, 20);
        }
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 256), nullptr);
        std::string value;
        if (reply && reply->type == type)
            value.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return value;
    }

    pid_t windowPid(xcb_window_t window)
    {
        const std::string value = property(window, m_pidAtom, XCB_ATOM_CARDINAL);
        uint32_t pid = 0;
        if (value.size() == sizeof pid)
            std::memcpy(&pid, value.data(), sizeof pid);
        return static_cast<pid_t>(pid);
    }

    std::string caption(xcb_window_t window)
    {
        std::string name = property(window, m_nameAtom, m_utf8Atom);
        return name.empty() ? property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
    xcb_atom_t m_utf8Atom = XCB_ATOM_NONE;
};

struct MapRun {
    double firstWindowMs;
    double residentMiB;
    std::string caption;
};

std::optional<MapRun> measureMap(MapWatch &watch, const std::string &program,
                                 const std::vector<std::string> &arguments = {})
{
    Child child = spawn(program, arguments, false);
    const std::optional<MapWatch::Mapped> mapped = watch.waitForFirstWindow(child);
    std::optional<MapRun> run;
    if (mapped) {
        sleepUntil(mapped->atNs + 2000 * msNs);
        if (const long long residentKiB =
                velq::testing::memoryKiB("VmRSS", std::to_string(child.pid));
            residentKiB >= 0)
            run = MapRun{static_cast<double>(mapped->atNs - child.execNs) / msNs,
                         static_cast<double>(residentKiB) / 1024.0, mapped->caption};
    }
    if (!run)
        std::fprintf(stderr, "velq_bench_startup: %s showed no window\n", program.c_str());
    stop(child);
    return run;
}

// The child measures this one itself and prints "painted <ns since exec>".
std::optional<double> measurePaint(const std::string &program,
                                   const std::vector<std::string> &arguments)
{
    Child child = spawn(program, arguments, true);
    std::string output;
    const long long deadline = child.execNs + giveUpNs;
    pollfd pipeEnd{child.output, POLLIN, 0};
    char buffer[256];
    while (monotonicNs() < deadline && poll(&pipeEnd, 1, 100) >= 0) {
        if (pipeEnd.revents == 0)
            continue;
        const ssize_t count = read(child.output, buffer, sizeof buffer);
        if (count <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    stop(child);
    long long ns = 0;
    if (std::sscanf(output.c_str(), "painted %lld", &ns) != 1 || ns <= 0) {
        std::fprintf(stderr, "velq_bench_startup: %s reported no first paint\n", program.c_str());
        return std::nullopt;
    }
    return static_cast<double>(ns) / msNs;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr,
                     "usage: %s VELQ MINIMAL_WINDOW MAIN_MENU_STARTUP CONVERTER_WINDOW [RUNS]\n",
                     argv[0]);
        return 2;
    }
    const std::string velq = argv[1];
    const std::string minimal = argv[2];
    const std::string mainMenu = argv[3];
    const std::string converter = argv[4];
    const std::vector<std::string> pictures = {folderOf(velq)};
    const int runs = argc == 6 ? std::max(1, std::atoi(argv[5])) : 7;
    // Both programs on the X server, whatever the caller's environment asked for.
    unsetenv("QT_QPA_PLATFORM");

    MapWatch watch;
    std::vector<double> velqMap, minimalMap, velqResident, minimalResident, tiles, minimalPaint;
    std::vector<double> converterMap, converterResident;
    std::string velqCaption;

    // One unmeasured round first: the page cache, the font cache and the X server's first
    // clients would otherwise all count against whichever program happened to go first.
    const bool warmed = measureMap(watch, velq) && measureMap(watch, minimal) &&
                        measureMap(watch, converter, pictures) &&
                        measurePaint(mainMenu, {folderOf(velq)}) &&
                        measurePaint(minimal, {"--first-paint"});
    if (!warmed)
        return 1;

    for (int run = 1; run <= runs; ++run) {
        // Which program goes first alternates, so neither always follows the other.
        const bool velqFirst = run % 2 == 1;
        std::optional<MapRun> first = measureMap(watch, velqFirst ? velq : minimal);
        std::optional<MapRun> second = measureMap(watch, velqFirst ? minimal : velq);
        std::optional<MapRun> third = measureMap(watch, converter, pictures);
        std::optional<double> paintFirst = velqFirst ? measurePaint(mainMenu, {folderOf(velq)})
                                                     : measurePaint(minimal, {"--first-paint"});
        std::optional<double> paintSecond = velqFirst ? measurePaint(minimal, {"--first-paint"})
                                                      : measurePaint(mainMenu, {folderOf(velq)});
        if (!first || !second || !third || !paintFirst || !paintSecond)
            return 1;
        const MapRun &v = velqFirst ? *first : *second;
        const MapRun &m = velqFirst ? *second : *first;
        const double t = velqFirst ? *paintFirst : *paintSecond;
        const double p = velqFirst ? *paintSecond : *paintFirst;
        velqMap.push_back(v.firstWindowMs);
        velqResident.push_back(v.residentMiB);
        minimalMap.push_back(m.firstWindowMs);
        minimalResident.push_back(m.residentMiB);
        converterMap.push_back(third->firstWindowMs);
        converterResident.push_back(third->residentMiB);
        tiles.push_back(t);
        minimalPaint.push_back(p);
        velqCaption = v.caption;
        std::printf("run %d: velq %.1f ms %.1f MiB, minimal %.1f ms %.1f MiB;"
                    " converter-like %.1f ms %.1f MiB; tiles painted %.1f ms, minimal painted"
                    " %.1f ms\n",
                    run, v.firstWindowMs, v.residentMiB, m.firstWindowMs, m.residentMiB,
                    third->firstWindowMs, third->residentMiB, t, p);
        std::fflush(stdout);
    }

    const double vm = median(velqMap), mm = median(minimalMap);
    const double vr = median(velqResident), mr = median(minimalResident);
    const double tp = median(tiles), mp = median(minimalPaint);
    const double cm = median(converterMap), cr = median(converterResident);
    std::printf("\nvelq's first window: \"%s\"\n", velqCaption.c_str());
    std::printf("median of %d runs         %10s %10s %7s %7s\n", runs, "velq", "minimal", "ratio",
                "target");
    std::printf("first window mapped      %7.1f ms %7.1f ms %6.2fx %6.2fx\n", vm, mm, vm / mm,
                1.15);
    std::printf("resident 2 s after map   %6.1f MiB %6.1f MiB %6.2fx %6.2fx\n", vr, mr, vr / mr,
                1.20);
    std::printf("median of %d runs         %10s %10s %7s %7s\n", runs, "velq", "converter", "ratio",
                "target");
    std::printf("first window mapped      %7.1f ms %7.1f ms %6.2fx %6.2fx\n", vm, cm, vm / cm,
                0.75);
    std::printf("resident 2 s after map   %6.1f MiB %6.1f MiB %6.2fx\n", vr, cr, vr / cr);
    std::printf("tiles / window painted   %7.1f ms %7.1f ms %6.2fx\n", tp, mp, tp / mp);
    std::printf("(tiles: the main menu started on its own, as the program starts it)\n");
    return 0;
}
