// Which window system velq asks Qt for: X (XWayland) in a Wayland session whose compositor draws
// no title bars, Qt's own choice everywhere else, and always the platform the user named. The
// compositor's answer is read from a stand-in compositor on a real socket.
#include "platform/qt/windowsystem.h"
#include "platform/qt/compositorquery.h"

#include <QTemporaryDir>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace velq::platform::detail;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(velq::platform::detail::SessionFacts)
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

namespace {

// A Wayland session as GNOME's desktop starts programs in it: XWayland at hand.
SessionFacts waylandSession()
{
    SessionFacts facts;
    facts.display = ":0";
    facts.waylandDisplay = "wayland-0";
    facts.sessionType = "wayland";
    facts.runtimeDir = "/run/user/1000";
    return facts;
}

std::vector<std::uint32_t> message(std::uint32_t object, std::uint16_t opcode,
                                   const std::vector<std::uint32_t> &arguments)
{
    std::vector<std::uint32_t> words{object,
                                     std::uint32_t((8 + 4 * arguments.size()) << 16) | opcode};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// wl_registry.global(name, interface, version) on the registry the client asked for (id 2).
std::vector<std::uint32_t> global(std::uint32_t name, const std::string &interface)
{
    std::vector<std::uint32_t> arguments{name, std::uint32_t(interface.size() + 1)};
    // With its NUL, padded to whole words.
    std::string padded = interface;
    padded.resize((interface.size() + 4) / 4 * 4, '\0');
    std::vector<std::uint32_t> text(padded.size() / 4);
    std::memcpy(text.data(), padded.data(), padded.size());
    arguments.insert(arguments.end(), text.begin(), text.end());
    arguments.push_back(1);
    return message(2, 0, arguments);
}

std::vector<std::uint32_t> registryOf(const QStringList &interfaces)
{
    std::vector<std::uint32_t> words;
    std::uint32_t name = 1;
    for (const QString &interface : interfaces) {
        const auto event = global(name++, interface.toStdString());
        words.insert(words.end(), event.begin(), event.end());
    }
    const auto done = message(3, 0, {7}); // wl_callback.done on the sync's callback
    words.insert(words.end(), done.begin(), done.end());
    return words;
}

// The bytes of a reply that no list of words spells: padded with zeros to whole words.
std::vector<std::uint32_t> wordsOf(std::string bytes)
{
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    std::vector<std::uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

// One connection's worth of a compositor: reads what the client asks, answers with the given
// bytes, a few at a time with a pause between them, and then hangs up or holds the connection
// until the client lets go.
class StandInCompositor {
public:
    StandInCompositor(std::vector<std::uint32_t> answer, std::size_t chunk, bool hangUp,
                      std::chrono::milliseconds pause = 0ms)
        : m_path(m_folder.filePath(QStringLiteral("wayland-test")).toStdString())
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 1);
        m_thread = std::thread([this, answer = std::move(answer), chunk, hangUp, pause] {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            {
                const std::lock_guard lock(m_clientMutex);
                m_client = client;
            }
            m_request.resize(6);
            std::size_t got = 0;
            while (got < 24) {
                const ssize_t n =
                    ::recv(client, reinterpret_cast<char *>(m_request.data()) + got, 24 - got, 0);
                if (n <= 0)
                    break;
                got += std::size_t(n);
            }
            const auto *bytes = reinterpret_cast<const char *>(answer.data());
            const std::size_t size = answer.size() * 4;
            for (std::size_t sent = 0; sent < size; sent += chunk) {
                // The client's hanging up ends the pause, and the answer.
                pollfd hungUp{client, POLLIN, 0};
                if (sent > 0 && pause > 0ms && ::poll(&hungUp, 1, int(pause.count())) != 0)
                    break;
                if (::send(client, bytes + sent, std::min(chunk, size - sent), MSG_NOSIGNAL) < 0)
                    break;
            }
            char ignored;
            while (!hangUp && ::recv(client, &ignored, 1, 0) > 0) {
            }
            const std::lock_guard lock(m_clientMutex);
            ::close(client);
            m_client = -1;
        });
    }
    ~StandInCompositor() { finish(); }
    const std::string &path() const { return m_path; }
    // What the client sent, once it has hung up.
    std::vector<std::uint32_t> request()
    {
        finish();
        return m_request;
    }

private:
    void finish()
    {
        if (!m_thread.joinable())
            return;
        {
            // A client that never lets go (one that did not return) is let go of here.
            const std::lock_guard lock(m_clientMutex);
            if (m_client >= 0)
                ::shutdown(m_client, SHUT_RDWR);
        }
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

    QTemporaryDir m_folder;
    std::string m_path;
    int m_listener = -1;
    std::mutex m_clientMutex;
    int m_client = -1;
    std::thread m_thread;
    std::vector<std::uint32_t> m_request;
};

// The query on a thread of its own, so that one that never returns fails the test rather than
// hanging it: nothing when it has not returned by a deadline far beyond its own time limit (it is
// then left to itself).
std::optional<std::optional<bool>> askWithinDeadline(const std::string &path,
                                                     std::chrono::milliseconds timeout)
{
    auto answer = std::make_shared<std::promise<std::optional<bool>>>();
    std::future<std::optional<bool>> asked = answer->get_future();
    std::thread([path, timeout, answer] {
        answer->set_value(compositorDrawsDecorations(path, timeout));
    }).detach();
    if (asked.wait_for(30s) != std::future_status::ready)
        return std::nullopt;
    return asked.get();
}

} // namespace

class WindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    void theChoiceFollowsTheSession_data()
    {
        QTest::addColumn<SessionFacts>("facts");
        QTest::addColumn<std::optional<bool>>("decorated");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asksTheCompositor");

        const std::optional<bool> none, drawn = true, notDrawn = false;
        const QString x = QStringLiteral("xcb;wayland");
        SessionFacts facts = waylandSession();
        QTest::newRow("GNOME: no title bars from the compositor, XWayland at hand")
            << facts << notDrawn << x << true;
        QTest::newRow("KDE, sway: the compositor draws title bars")
            << facts << drawn << QString() << true;
        QTest::newRow("a compositor that cannot be asked") << facts << none << QString() << true;

        facts = waylandSession();
        facts.qtPlatform = "wayland";
        QTest::newRow("QT_QPA_PLATFORM=wayland") << facts << notDrawn << QString() << false;
        facts.qtPlatform = "xcb";
        QTest::newRow("QT_QPA_PLATFORM=xcb") << facts << notDrawn << QString() << false;
        facts = waylandSession();
        facts.platformArgument = true;
        QTest::newRow("-platform") << facts << notDrawn << QString() << false;

        facts = waylandSession();
        facts.display.clear();
        QTest::newRow("no X server in the session") << facts << notDrawn << QString() << false;
        facts = waylandSession();
        facts.waylandSocket = "5";
        QTest::newRow("a connection handed over in WAYLAND_SOCKET")
            << facts << notDrawn << QString() << false;
        facts = waylandSession();
        facts.waylandDisplay.clear();
        facts.sessionType = "x11";
        QTest::newRow("an X session") << facts << notDrawn << QString() << false;
        facts.sessionType = "wayland";
        QTest::newRow("a Wayland session without WAYLAND_DISPLAY: wayland-0")
            << facts << notDrawn << x << true;
        facts = waylandSession();
        facts.sessionType.clear();
        QTest::newRow("WAYLAND_DISPLAY alone") << facts << notDrawn << x << true;
    }

    void theChoiceFollowsTheSession()
    {
        QFETCH(SessionFacts, facts);
        QFETCH(std::optional<bool>, decorated);
        QFETCH(QString, expected);
        QFETCH(bool, asksTheCompositor);
        QStringList asked;
        const std::string chosen = preferredQtPlatform(facts, [&](const std::string &path) {
            asked << QString::fromStdString(path);
            return decorated;
        });
        QCOMPARE(QString::fromStdString(chosen), expected);
        QCOMPARE(asked,
                 asksTheCompositor ? QStringList{"/run/user/1000/wayland-0"} : QStringList{});
    }

    void theCompositorIsFoundAsLibwaylandFindsIt()
    {
        SessionFacts facts = waylandSession();
        QCOMPARE(waylandSocketPath(facts), std::string("/run/user/1000/wayland-0"));
        facts.waylandDisplay = "/tmp/elsewhere/wayland-5";
        QCOMPARE(waylandSocketPath(facts), std::string("/tmp/elsewhere/wayland-5"));
        facts.waylandDisplay.clear();
        facts.runtimeDir.clear();
        QCOMPARE(waylandSocketPath(facts), std::string());
    }

    void theCommandLineNamesAPlatform_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("named");
        QTest::newRow("none") << QStringList{"velq"} << false;
        QTest::newRow("-platform") << QStringList{"velq", "-platform", "wayland"} << true;
        QTest::newRow("--platform") << QStringList{"velq", "--platform", "xcb"} << true;
        QTest::newRow("another Qt option") << QStringList{"velq", "-style", "Fusion"} << false;
    }

    void theCommandLineNamesAPlatform()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, named);
        std::vector<QByteArray> storage;
        std::vector<char *> argv;
        for (const QString &argument : arguments)
            storage.push_back(argument.toUtf8());
        for (QByteArray &argument : storage)
            argv.push_back(argument.data());
        QCOMPARE(currentSessionFacts(int(argv.size()), argv.data()).platformArgument, named);
    }

    void theCompositorSaysWhetherItDrawsTitleBars_data()
    {
        QTest::addColumn<std::vector<std::uint32_t>>("answer");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<int>("pause"); // between chunks, in milliseconds
        QTest::addColumn<std::optional<bool>>("expected");

        const QStringList mutter{"wl_compositor", "wl_shm",     "wl_seat",
                                 "xdg_wm_base",   "gtk_shell1", "xdg_activation_v1"};
        const QStringList sway = mutter + QStringList{"org_kde_kwin_server_decoration_manager",
                                                      "zxdg_decoration_manager_v1"};
        const auto whole = 1 << 16;
        QTest::newRow("no xdg-decoration")
            << registryOf(mutter) << whole << false << 0 << std::optional(false);
        QTest::newRow("xdg-decoration")
            << registryOf(sway) << whole << false << 0 << std::optional(true);
        QTest::newRow("xdg-decoration, a few bytes at a time")
            << registryOf(sway) << 5 << true << 0 << std::optional(true);
        QTest::newRow("only KDE's older decoration protocol")
            << registryOf({"org_kde_kwin_server_decoration_manager"}) << whole << false << 0
            << std::optional(false);
        QTest::newRow("a longer name that starts the same")
            << registryOf({"zxdg_decoration_manager_v1_x"}) << whole << false << 0
            << std::optional(false);
        auto cut = registryOf(sway);
        cut.resize(cut.size() - 3);
        QTest::newRow("hangs up before the end of the list")
            << cut << whole << true << 0 << std::optional<bool>();
        QTest::newRow("wl_display.error")
            << message(1, 0, {1, 0, 1, 0}) << whole << false << 0 << std::optional<bool>();
        auto errorThenList = message(1, 0, {1, 0, 1, 0});
        const auto list = registryOf(sway);
        errorThenList.insert(errorThenList.end(), list.begin(), list.end());
        QTest::newRow("wl_display.error, then the list")
            << errorThenList << whole << false << 0 << std::optional<bool>();
        QTest::newRow("never answers")
            << std::vector<std::uint32_t>() << whole << false << 0 << std::optional<bool>();

        // A malformed message ends the query at once, on a connection the compositor holds open:
        // what follows it is not read as messages.
        const auto withFirst = [&list](std::vector<std::uint32_t> first) {
            first.insert(first.end(), list.begin(), list.end());
            return first;
        };
        // Read from its fourth byte on, this would be a message of 8 bytes and then the end of
        // the list.
        QTest::newRow("a message shorter than its header")
            << withFirst({2, 4u << 16, 8u << 16, 3, 12u << 16, 7}) << whole << false << 0
            << std::optional<bool>();
        QTest::newRow("a message of size zero")
            << withFirst({2, 0}) << whole << false << 0 << std::optional<bool>();
        QTest::newRow("a message longer than what is sent")
            << std::vector<std::uint32_t>{2, 0xfff0u << 16, 1, 2} << whole << false << 0
            << std::optional<bool>();
        // A global whose name does not lie within it: a name longer than its message, or a
        // message too short to hold the name's length. What lies beyond (here a message that
        // spells the rest of the name) is not read as part of it.
        const auto nameBeyondItsMessage = [](std::uint32_t size) {
            const std::string name = "zxdg_decoration_manager_v1";
            std::string bytes;
            const auto put = [&bytes](std::uint32_t word) {
                bytes.append(reinterpret_cast<const char *>(&word), 4);
            };
            put(2);
            put(size << 16);
            put(1);
            if (size > 12)
                put(std::uint32_t(name.size() + 1));
            // The rest of the global: the name's first bytes, as many as its size leaves room for.
            bytes += name.substr(0, size - bytes.size());
            // The next message starts where the global ends; its second word, taken from the
            // name, says how long it is.
            std::string next = (size > 12 ? std::string() : std::string("\x1b\0\0\0", 4)) +
                               name.substr(bytes.size() - 16 + (size > 12 ? 0 : 4)) + '\0';
            std::uint32_t sizeAndOpcode;
            std::memcpy(&sizeAndOpcode, next.data() + 4, 4);
            next.resize(sizeAndOpcode >> 16, '\0');
            bytes += next;
            const auto done = message(3, 0, {7});
            bytes.append(reinterpret_cast<const char *>(done.data()), done.size() * 4);
            return wordsOf(bytes);
        };
        QTest::newRow("an interface name longer than its message")
            << nameBeyondItsMessage(20) << whole << false << 0 << std::optional(false);
        QTest::newRow("a global too short to hold a name")
            << nameBeyondItsMessage(12) << whole << false << 0 << std::optional(false);
        // A name whose length claims the first bytes of the next message, which holds the rest of
        // the name: it is not read across into that message.
        const auto nameIntoTheNextMessage = [] {
            std::string bytes;
            const auto put = [&bytes](std::uint32_t word) {
                bytes.append(reinterpret_cast<const char *>(&word), 4);
            };
            // A global of 40 bytes whose name, 27 bytes with its NUL, would need 43.
            put(2);
            put(40u << 16);
            put(1);
            put(27);
            bytes += "zxdg_decoration_manager_";
            // The next message: its first word the name's last letters, then a size of 8.
            bytes += std::string("v1\0\0", 4);
            put(8u << 16);
            const auto done = message(3, 0, {7});
            bytes.append(reinterpret_cast<const char *>(done.data()), done.size() * 4);
            return wordsOf(bytes);
        };
        QTest::newRow("an interface name a few bytes longer than its message")
            << nameIntoTheNextMessage() << whole << false << 0 << std::optional(false);
        // The time limit holds for the whole list, however the compositor spreads it out.
        QTest::newRow("a byte at a time, slower than the time limit")
            << registryOf(sway) << 1 << false << 200 << std::optional<bool>();
    }

    void theCompositorSaysWhetherItDrawsTitleBars()
    {
        QFETCH(std::vector<std::uint32_t>, answer);
        QFETCH(int, chunk);
        QFETCH(bool, hangUp);
        QFETCH(int, pause);
        QFETCH(std::optional<bool>, expected);
        const StandInCompositor compositor(answer, std::size_t(chunk), hangUp,
                                           std::chrono::milliseconds(pause));
        const auto answered = askWithinDeadline(compositor.path(), 300ms);
        QVERIFY2(answered, "the query did not return");
        QCOMPARE(*answered, expected);
    }

    // A compositor that hangs up before the end of its list ends the query there and then, not at
    // its time limit, so that velq starts without waiting.
    void aHangUpEndsTheQueryAtOnce()
    {
        auto cut = registryOf({"wl_compositor"});
        cut.resize(cut.size() - 3);
        const StandInCompositor compositor(cut, 1 << 16, true);
        // A time limit far beyond the wait for an answer: only the hang-up can end the query.
        const auto answered = askWithinDeadline(compositor.path(), std::chrono::hours(1));
        QVERIFY2(answered, "the query waited for its time limit");
        QCOMPARE(*answered, std::optional<bool>());
    }

    void theClientAsksForTheRegistryAndASync()
    {
        StandInCompositor compositor(registryOf({"wl_compositor"}), 1 << 16, false);
        QCOMPARE(compositorDrawsDecorations(compositor.path(), 1000ms), std::optional(false));
        // get_registry(new id 2), then sync(new id 3), both on wl_display (id 1).
        const std::vector<std::uint32_t> expected{1, (12u << 16) | 1, 2, 1, 12u << 16, 3};
        QCOMPARE(compositor.request(), expected);
    }

    void noCompositorThere()
    {
        const QTemporaryDir folder;
        QCOMPARE(compositorDrawsDecorations(folder.filePath("wayland-9").toStdString(), 300ms),
                 std::optional<bool>());
        QCOMPARE(compositorDrawsDecorations(std::string(200, 'x'), 300ms), std::optional<bool>());
    }
};

QTEST_GUILESS_MAIN(WindowSystemTest)
#include "windowsystemtest.moc"
