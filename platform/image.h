// A picture that only shows: it takes no clicks and draws no frame of its own.
#pragma once

#include "controls.h"

#include <string_view>

namespace velq::platform {

// A Picture that takes no clicks: read, fitted and drawn as a Picture is. A missing or unreadable
// file leaves the area blank, so the window's own background shows through.
class Image final : private Picture {
public:
    Image(Window &window, std::string_view name, Rect place);

    using Control::isVisible;
    using Control::setVisible;
    // BMP or JPEG, fitted to the image's size; returns whether the file was loaded.
    using Picture::load;
};

} // namespace velq::platform
