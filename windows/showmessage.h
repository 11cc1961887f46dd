// Shows an engine message through the platform's message boxes.
#pragma once

#include "engine/outcome.h"
#include "platform/alerts.h"

namespace velq::windows {

void showMessage(platform::Alerts &alerts, const engine::Message &message);

} // namespace velq::windows
