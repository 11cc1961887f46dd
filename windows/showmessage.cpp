/*
 * Turns an engine message into one platform message box, translating its icon on the way.
 */
#include "showmessage.h"

namespace velq::windows {

namespace {
platform::MessageIcon toPlatform(engine::Icon icon)
{
    switch (icon) {
    case engine::Icon::Exclamation:
        return platform::MessageIcon::Exclamation;
    case engine::Icon::Critical:
        return platform::MessageIcon::Critical;
    case engine::Icon::Information:
        return platform::MessageIcon::Information;
    }
    // An icon value no case names still gets a box; running off the end here would be undefined.
    return platform::MessageIcon::Exclamation;
}
} // namespace

void showMessage(platform::Alerts &alerts, const engine::Message &message)
{
    alerts.messageBox(message.text, toPlatform(message.icon), message.title);
}

} // namespace velq::windows
