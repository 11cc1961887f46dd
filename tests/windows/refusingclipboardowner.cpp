// A clipboard owner of the kind older X programs are: it cannot list its formats, so it turns
// down TARGETS, and it knows one text format only.
//
//   refusingclipboardowner UTF8_STRING|STRING TEXT
//
// takes the CLIPBOARD selection, says "owner" on its output once it holds it, serves TEXT (given
// in UTF-8) in the one format, as Latin-1 for STRING, refuses every other request, and ends when
// another program takes the clipboard.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

// Characters up to U+00FF as one byte each; the test gives no others.
std::string latin1(const std::string &utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c == 0xc2 || c == 0xc3) && i + 1 < utf8.size()) {
            bytes += static_cast<char>(((c & 0x03) << 6) | (utf8[++i] & 0x3f));
        } else {
            bytes += static_cast<char>(c);
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 ||
        (std::strcmp(argv[1], "UTF8_STRING") != 0 && std::strcmp(argv[1], "STRING") != 0)) {
        std::fprintf(stderr, "usage: refusingclipboardowner UTF8_STRING|STRING TEXT\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, 0, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);

    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const bool utf8 = std::strcmp(argv[1], "UTF8_STRING") == 0;
    const xcb_atom_t served = utf8 ? atom(connection, "UTF8_STRING") : xcb_atom_t(XCB_ATOM_STRING);
    const std::string text = utf8 ? std::string(argv[2]) : latin1(argv[2]);

    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    if (!owner || owner->owner != window)
        return 1;
    std::printf("owner\n");
    std::fflush(stdout);

    while (xcb_generic_event_t *next = xcb_wait_for_event(connection)) {
        const Reply<xcb_generic_event_t> event(next);
        const int type = event->response_type & ~0x80;
        if (type == XCB_SELECTION_CLEAR)
            return 0;
        if (type != XCB_SELECTION_REQUEST)
            continue;
        const auto &request = reinterpret_cast<const xcb_selection_request_event_t &>(*event);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = XCB_NONE; // turned down: TARGETS among the rest
        if (request.target == served) {
            // A requestor of the oldest kind names no property: the target is its name then.
            notify.property = request.property != XCB_NONE ? request.property : request.target;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                notify.property, served, 8, text.size(), text.data());
        }
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&notify));
        xcb_flush(connection);
    }
    return 1;
}
