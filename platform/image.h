// A picture that only shows: it takes no clicks and draws no frame of its own.
#pragma once

#include "controls.h"

#include <string>

namespace velq::platform {

namespace detail {
class ImageWidget;
}

class Image final : public Control {
public:
    Image(Window &window, std::string_view name, Rect place);

    // BMP or JPEG, fitted to the image's size. A missing or unreadable file leaves the area blank,
    // so the window's own background shows through; returns whether the file was loaded.
    bool load(const std::string &path);
    bool hasImage() const;

private:
    detail::ImageWidget *image() const;
};

} // namespace velq::platform
