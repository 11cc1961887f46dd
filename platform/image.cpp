/*
 * Builds the image through Picture's show-only constructor, which takes no clicks.
 */
#include "image.h"

namespace velq::platform {

Image::Image(Window &window, std::string_view name, Rect place)
    : Picture(window, name, place, ShowOnly{})
{
}

} // namespace velq::platform
