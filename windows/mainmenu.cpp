#include "mainmenu.h"

#include "picturebutton.h"

#include <string>

namespace velq::windows {

namespace {

using assets::Picture;
using assets::shippedPicture;
using engine::Category;

// One row per category, in the order of the enum, which is also the order the pictures load in.
constexpr std::array<MainMenuTile, engine::categoryCount> tiles{{
    {Category::Distance, "imgDistance", 360, 480, Picture::DistanceTile},
    {Category::Mass, "imgMass", 360, 1800, Picture::MassTile},
    {Category::Volume, "imgVolume", 360, 3120, Picture::VolumeTile},
    {Category::Area, "imgArea", 4200, 480, Picture::AreaTile},
    {Category::Temperature, "imgTemperature", 4200, 1800, Picture::TemperatureTile},
    {Category::Velocity, "imgVelocity", 4200, 3120, Picture::VelocityTile},
}};
static_assert(engine::hasOneRowPerCategory(tiles));

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

const MainMenuTile &mainMenuTile(engine::Category category)
{
    return engine::rowOf(tiles, category);
}

MainMenu::MainMenu(MainMenuCommands &commands, const platform::ProgramFolder &folder)
    : m_commands(commands), m_folder(folder),
      m_window({.name = "frmIndex",
                .caption = "VELQ   (Ostrel Pramm Unit Converter)",
                .client = {8055, 5430},
                .border = platform::Border::FixedSingle,
                .background = platform::colours::darkGrey}),
      m_menuBar(m_window)
{
    for (const MainMenuTile &tile : tiles) {
        const assets::ShippedPicture &shipped = shippedPicture(tile.picture);
        platform::Picture &picture = m_tiles.emplace_back(
            m_window, tile.name,
            platform::Rect{tile.left, tile.top, platform::toTwips(shipped.width),
                           platform::toTwips(shipped.height)});
        const std::string_view category = engine::categoryName(tile.category);
        picture.setPlaceholder(category);
        picture.setAccessibleText(std::string(category) + " conversions",
                                  "Opens the " + lowerCase(category) + " conversions window");
        makePictureButton(picture, [this, c = tile.category] {
            m_commands.openCategory(c);
            hide();
        });
    }

    m_menuBar.addItem("mnuExit", "E&xit").onClick([this] { exit(); });
    m_menuBar.addItem("mnuHelp", "&Help").onClick([this] { m_commands.showHelp(); });
    platform::Menu about = m_menuBar.addMenu("mnuAbout", "A&bout");
    about.addItem("mnuAboutProgram", "&Program", 'P').onClick([this] {
        m_commands.showAboutProgram();
    });
    about.addItem("mnuAuthor", "A&uthor", 'U').onClick([this] { m_commands.showAboutAuthor(); });

    // A close request from the window system acts as Exit, so the program never runs on without
    // a window.
    m_window.onCloseRequest([this] { exit(); });
    m_window.onLoad([this] { load(); });
}

void MainMenu::load()
{
    for (std::size_t i = 0; i < tiles.size(); ++i)
        m_tiles[i].load(m_folder.file(shippedPicture(tiles[i].picture).file));
    m_window.centre();
}

void MainMenu::show()
{
    m_window.show();
}

void MainMenu::hide()
{
    m_window.hide();
}

void MainMenu::exit()
{
    m_window.close();
}

} // namespace velq::windows
