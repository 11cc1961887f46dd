#include "x11clipboard.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace velq::platform::detail {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;
using Event = Reply<xcb_generic_event_t>;

enum Atom {
    Clipboard,
    Targets,
    Incr,
    Utf8String,
    Text,
    TextPlainUtf8,
    TextPlain,
    Destination, // the property of our window that the owner writes its answer to
    atomCount
};
constexpr std::array<const char *, atomCount> atomNames = {
    "CLIPBOARD",  "TARGETS",       "INCR", "UTF8_STRING", "TEXT", "text/plain;charset=utf-8",
    "text/plain", "VELQ_CLIPBOARD"};

enum class Encoding { Utf8, Latin1 };

struct TextFormat {
    xcb_atom_t atom;
    Encoding encoding;
};

// What the owner did with one request.
struct Answer {
    enum class Kind { Data, Refused, NoAnswer } kind = Kind::NoAnswer;
    QByteArray data;
};

int responseType(const xcb_generic_event_t &event)
{
    return event.response_type & ~0x80; // owners send their answers with SendEvent
}

// One conversation with the clipboard's owner, on a connection of its own that it closes at the
// end, which also destroys its window and forgets whatever the owner may still send.
class Conversation {
public:
    Conversation(const QByteArray &displayName, Clock::time_point deadline)
        : m_connection(
              xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &m_screen)),
          m_deadline(deadline)
    {
    }
    ~Conversation() { xcb_disconnect(m_connection); }
    Conversation(const Conversation &) = delete;
    Conversation &operator=(const Conversation &) = delete;

    bool open()
    {
        if (xcb_connection_has_error(m_connection))
            return false;
        std::array<xcb_intern_atom_cookie_t, atomCount> cookies{};
        for (int i = 0; i < atomCount; ++i)
            cookies[i] = xcb_intern_atom(m_connection, 0, std::strlen(atomNames[i]), atomNames[i]);
        bool interned = true;
        for (int i = 0; i < atomCount; ++i) {
            const Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
            interned = interned && reply;
            m_atoms[i] = reply ? reply->atom : XCB_NONE;
        }
        return interned && makeWindow();
    }

    QString text()
    {
        const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]), nullptr));
        if (!owner || owner->owner == XCB_NONE || !takeTimestamp())
            return {};

        // The text formats in the order Qt takes them, each decoded as Qt decodes it.
        const TextFormat preferred[] = {{m_atoms[TextPlainUtf8], Encoding::Utf8},
                                        {m_atoms[Utf8String], Encoding::Utf8},
                                        {XCB_ATOM_STRING, Encoding::Latin1},
                                        {m_atoms[Text], Encoding::Latin1},
                                        {m_atoms[TextPlain], Encoding::Utf8}};
        const Answer targets = convert(m_atoms[Targets]);
        std::vector<TextFormat> formats;
        if (targets.kind == Answer::Kind::Data) {
            std::vector<xcb_atom_t> offered(static_cast<std::size_t>(targets.data.size()) /
                                            sizeof(xcb_atom_t));
            std::memcpy(offered.data(), targets.data.constData(),
                        offered.size() * sizeof(xcb_atom_t));
            for (const TextFormat &format : preferred) {
                if (std::find(offered.begin(), offered.end(), format.atom) != offered.end())
                    formats.push_back(format);
            }
        } else if (targets.kind == Answer::Kind::Refused) {
            // An owner too old to list its formats still knows the two text formats.
            formats = {preferred[1], preferred[2]};
        }
        for (const TextFormat &format : formats) {
            const Answer answer = convert(format.atom);
            if (answer.kind == Answer::Kind::NoAnswer)
                return {};
            if (answer.kind == Answer::Kind::Data && !answer.data.isEmpty()) {
                return format.encoding == Encoding::Utf8 ? QString::fromUtf8(answer.data)
                                                         : QString::fromLatin1(answer.data);
            }
        }
        return {};
    }

private:
    bool makeWindow()
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screen && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem <= 0)
            return false;
        m_window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, 0, m_window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        return true;
    }

    // Owners may turn down a request stamped "current time", as the X conventions allow: the
    // server's time comes with the notice of a change to our own window.
    bool takeTimestamp()
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_atoms[Destination],
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_connection);
        const Event event = waitFor([this](const xcb_generic_event_t &event) {
            return responseType(event) == XCB_PROPERTY_NOTIFY &&
                   reinterpret_cast<const xcb_property_notify_event_t &>(event).window == m_window;
        });
        if (!event)
            return false;
        m_time = reinterpret_cast<const xcb_property_notify_event_t *>(event.get())->time;
        return true;
    }

    Answer convert(xcb_atom_t target)
    {
        xcb_convert_selection(m_connection, m_window, m_atoms[Clipboard], target,
                              m_atoms[Destination], m_time);
        xcb_flush(m_connection);
        const Event event = waitFor([this](const xcb_generic_event_t &event) {
            return responseType(event) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<const xcb_selection_notify_event_t &>(event).requestor ==
                       m_window;
        });
        if (!event)
            return {};
        if (reinterpret_cast<const xcb_selection_notify_event_t *>(event.get())->property ==
            XCB_NONE)
            return {Answer::Kind::Refused, {}};
        const Reply<xcb_get_property_reply_t> reply = takeProperty();
        if (!reply)
            return {Answer::Kind::Refused, {}};
        if (reply->type == m_atoms[Incr])
            return takeIncrements();
        return {Answer::Kind::Data, value(*reply)};
    }

    // Text larger than one request comes in pieces: taking each piece away asks for the next,
    // and an empty piece ends it.
    Answer takeIncrements()
    {
        QByteArray data;
        for (;;) {
            const Event event = waitFor([this](const xcb_generic_event_t &event) {
                const auto &notify = reinterpret_cast<const xcb_property_notify_event_t &>(event);
                return responseType(event) == XCB_PROPERTY_NOTIFY && notify.window == m_window &&
                       notify.atom == m_atoms[Destination] &&
                       notify.state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!event)
                return {};
            const Reply<xcb_get_property_reply_t> piece = takeProperty();
            if (!piece)
                return {Answer::Kind::Refused, {}};
            if (xcb_get_property_value_length(piece.get()) == 0)
                return {Answer::Kind::Data, data};
            data += value(*piece);
        }
    }

    // The whole of the answer, deleted from our window as it is read. The server answers this
    // itself, at once.
    Reply<xcb_get_property_reply_t> takeProperty()
    {
        return Reply<xcb_get_property_reply_t>(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 1, m_window, m_atoms[Destination],
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                                   nullptr));
    }

    static QByteArray value(xcb_get_property_reply_t &reply)
    {
        return QByteArray(static_cast<const char *>(xcb_get_property_value(&reply)),
                          xcb_get_property_value_length(&reply));
    }

    // The next event that `wanted` takes, others being dropped; nothing when the deadline passes
    // first or the connection breaks.
    Event waitFor(const std::function<bool(const xcb_generic_event_t &)> &wanted)
    {
        for (;;) {
            while (xcb_generic_event_t *next = xcb_poll_for_event(m_connection)) {
                Event event(next);
                if (wanted(*event))
                    return event;
            }
            if (xcb_connection_has_error(m_connection))
                return {};
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
            if (left <= 0)
                return {};
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (::poll(&socket, 1, static_cast<int>(std::min<long long>(left, INT_MAX))) < 0 &&
                errno != EINTR)
                return {};
        }
    }

    int m_screen = 0;
    xcb_connection_t *m_connection;
    Clock::time_point m_deadline;
    std::array<xcb_atom_t, atomCount> m_atoms{};
    xcb_window_t m_window = XCB_NONE;
    xcb_timestamp_t m_time = XCB_CURRENT_TIME;
};

} // namespace

std::optional<QString> readX11ClipboardText(const QByteArray &displayName,
                                            std::chrono::steady_clock::time_point deadline)
{
    Conversation conversation(displayName, deadline);
    if (!conversation.open())
        return std::nullopt;
    return conversation.text();
}

} // namespace velq::platform::detail

// Only here: Xlib's macros (None, Bool, Status...) clash with the names above.
#include <X11/Xlib.h>

namespace velq::platform::detail {

QByteArray qtX11DisplayName()
{
    if (const auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (Display *display = x11->display())
            return XDisplayString(display);
    }
    return qgetenv("DISPLAY");
}

} // namespace velq::platform::detail
