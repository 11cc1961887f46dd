// Message boxes and the system beep behind one interface, so that tests can record them in order.
#pragma once

#include <string_view>

namespace velq::platform {

enum class MessageIcon { Exclamation, Critical, Information };

class Alerts {
public:
    virtual ~Alerts() = default;

    // Modal, OK button only; returns when the box is closed.
    virtual void messageBox(std::string_view text, MessageIcon icon, std::string_view title) = 0;
    virtual void beep() = 0;
};

// The real thing: a modal box over the active window, and the platform's bell.
class DesktopAlerts final : public Alerts {
public:
    void messageBox(std::string_view text, MessageIcon icon, std::string_view title) override;
    void beep() override;
};

} // namespace velq::platform
