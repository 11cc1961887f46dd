// The pictures that ship beside the program, one row each. The drawing tool draws them from
// this table and lists what it drew, which is what the build installs; the windows open them,
// and the tests and the package check know them, by the same rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velq::assets {

enum class Picture {
    Convert, // the category windows' Convert picture
    DistanceTile,
    MassTile,
    VolumeTile,
    AreaTile,
    TemperatureTile,
    VelocityTile,
    Title,      // the start-up window's picture
    WindowIcon, // the Volume window's icon
};

// WindowIcon is the last picture: a new one goes after it and takes its place here.
inline constexpr std::size_t pictureCount = static_cast<std::size_t>(Picture::WindowIcon) + 1;

// The screen densities the program picks a drawing for: the file itself at 1x, beside it the
// denser drawings, named with a suffix before the ending ("cb@1.5x.bmp", "cb@2x.bmp").
struct Density {
    double ratio;
    std::string_view suffix;
};
inline constexpr std::array<Density, 3> densities{{{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}}};

// Which of the densities a picture is drawn for: a bit for each, the first density's lowest.
using DensitySet = unsigned;
inline constexpr DensitySet everyDensity = 0b111;
inline constexpr DensitySet wholeRatios = 0b101; // 1x and 2x

struct ShippedPicture {
    Picture picture;
    std::string_view file; // beside the program; the names the windows have always opened
    int width;             // the size it is shown at, in logical pixels
    int height;
    std::string_view format; // as Qt names image formats
    DensitySet drawnFor;

    constexpr bool isDrawnFor(std::size_t density) const
    {
        return ((drawnFor >> density) & 1) != 0;
    }
};

inline constexpr std::array<ShippedPicture, pictureCount> shippedPictures{{
    // clang-format off
    {Picture::Convert,         "cb.bmp",       75,  25,  "BMP",  everyDensity},
    {Picture::DistanceTile,    "distance.jpg", 230, 70,  "JPEG", everyDensity},
    {Picture::MassTile,        "mass.jpg",     230, 70,  "JPEG", everyDensity},
    {Picture::VolumeTile,      "volume.jpg",   230, 70,  "JPEG", everyDensity},
    {Picture::AreaTile,        "area.jpg",     230, 70,  "JPEG", everyDensity},
    {Picture::TemperatureTile, "temp.jpg",     230, 70,  "JPEG", everyDensity},
    {Picture::VelocityTile,    "velocity.jpg", 230, 70,  "JPEG", everyDensity},
    {Picture::Title,           "velqmain.JPG", 338, 209, "JPEG", everyDensity},
    // Pixel art, which only a whole ratio keeps crisp.
    {Picture::WindowIcon,      "velq.png",     32,  32,  "PNG",  wholeRatios},
    // clang-format on
}};

// One row per picture, in the order of the enum, each file with an ending for the density
// suffix to go before: a row left out or out of place fails the build.
static_assert(std::ranges::all_of(shippedPictures, [](const ShippedPicture &row) {
    return &row == &shippedPictures[static_cast<std::size_t>(row.picture)] &&
           row.file.find('.') != std::string_view::npos;
}));

constexpr const ShippedPicture &shippedPicture(Picture picture)
{
    return shippedPictures[static_cast<std::size_t>(picture)];
}

// The file of a picture's drawing for a density: "cb@2x.bmp" for "cb.bmp" at 2x.
inline std::string fileFor(const ShippedPicture &picture, const Density &density)
{
    const std::size_t ending = picture.file.rfind('.');
    std::string name(picture.file.substr(0, ending));
    name += density.suffix;
    name += picture.file.substr(ending);
    return name;
}

} // namespace velq::assets
