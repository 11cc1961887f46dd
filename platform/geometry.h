// Positions, sizes and colours as the windows state them: twips and red-green-blue components.
#pragma once

namespace velq::platform {

// 1440 twips to the inch, 15 to a logical pixel; Qt maps logical pixels to the screen's density.
inline constexpr int twipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

constexpr int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

struct Size {
    int width = 0; // twips
    int height = 0;
};

struct Rect {
    int left = 0; // twips
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

namespace colours {
inline constexpr Colour darkGrey{64, 64, 64};
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour navy{0, 0, 128};
} // namespace colours

} // namespace velq::platform
