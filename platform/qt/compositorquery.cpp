#include "compositorquery.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace velq::platform::detail {

namespace {

// The Wayland wire format: each message is the object's id, then the message's size in bytes
// (upper 16 bits) and its opcode (lower 16), then its arguments, all in the host's byte order.
constexpr std::uint32_t displayId = 1;  // wl_display, there from the start
constexpr std::uint32_t registryId = 2; // the wl_registry asked for
constexpr std::uint32_t callbackId = 3; // the wl_callback that marks the end of the list
constexpr std::uint16_t getRegistryOpcode = 1, syncOpcode = 0;
constexpr std::uint16_t globalOpcode = 0, doneOpcode = 0, errorOpcode = 0;
constexpr std::string_view decorationManager = "zxdg_decoration_manager_v1";

void putWords(std::vector<std::uint32_t> &out, std::uint32_t object, std::uint16_t opcode,
              std::uint32_t argument)
{
    out.push_back(object);
    out.push_back((12u << 16) | opcode);
    out.push_back(argument);
}

std::uint32_t wordAt(const std::vector<unsigned char> &bytes, std::size_t offset)
{
    std::uint32_t word;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

class Socket {
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The interface name of a wl_registry.global event (name, interface, version), or empty when
// the message is not one.
std::string_view globalInterface(const std::vector<unsigned char> &bytes, std::size_t start,
                                 std::size_t size)
{
    if (size < 16)
        return {};
    const std::uint32_t length = wordAt(bytes, start + 12); // with its terminating NUL
    if (length == 0 || length > size - 16)
        return {};
    return {reinterpret_cast<const char *>(bytes.data() + start + 16), length - 1};
}

} // namespace

std::optional<bool> compositorDrawsDecorations(const std::string &socketPath,
                                               std::chrono::milliseconds timeout)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const Socket socket;
    if (socket.fd() < 0 ||
        ::connect(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return std::nullopt;

    // wl_display.get_registry, then wl_display.sync: the compositor lists its globals and then
    // says done on the callback.
    std::vector<std::uint32_t> request;
    putWords(request, displayId, getRegistryOpcode, registryId);
    putWords(request, displayId, syncOpcode, callbackId);
    const std::size_t requestBytes = request.size() * sizeof(std::uint32_t);
    if (::send(socket.fd(), request.data(), requestBytes, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(requestBytes))
        return std::nullopt;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<unsigned char> received;
    std::size_t parsed = 0;
    bool offered = false;
    for (;;) {
        while (received.size() - parsed >= 8) {
            const std::uint32_t object = wordAt(received, parsed);
            const std::uint32_t sizeAndOpcode = wordAt(received, parsed + 4);
            const std::size_t size = sizeAndOpcode >> 16;
            const std::uint16_t opcode = sizeAndOpcode & 0xffff;
            if (size < 8)
                return std::nullopt;
            if (received.size() - parsed < size)
                break;
            if (object == registryId && opcode == globalOpcode &&
                globalInterface(received, parsed, size) == decorationManager)
                offered = true;
            else if (object == callbackId && opcode == doneOpcode)
                return offered;
            else if (object == displayId && opcode == errorOpcode)
                return std::nullopt;
            parsed += size;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{socket.fd(), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        unsigned char chunk[4096];
        const ssize_t count = ::recv(socket.fd(), chunk, sizeof chunk, 0);
        if (count <= 0)
            return std::nullopt;
        received.insert(received.end(), chunk, chunk + count);
    }
}

} // namespace velq::platform::detail
