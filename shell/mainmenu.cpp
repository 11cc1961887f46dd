#include "mainmenu.h"

#include "windows/picturebutton.h"

#include <string>

namespace velq::shell {

namespace {

struct Tile {
    engine::Category category;
    std::string_view name;
    int left; // twips
    int top;
    std::string_view file;
};

// In the order their pictures are loaded.
constexpr std::array<Tile, 6> tiles{{
    {engine::Category::Distance, "imgDistance", 360, 480, "distance.jpg"},
    {engine::Category::Mass, "imgMass", 360, 1800, "mass.jpg"},
    {engine::Category::Volume, "imgVolume", 360, 3120, "volume.jpg"},
    {engine::Category::Area, "imgArea", 4200, 480, "area.jpg"},
    {engine::Category::Temperature, "imgTemperature", 4200, 1800, "temp.jpg"},
    {engine::Category::Velocity, "imgVelocity", 4200, 3120, "velocity.jpg"},
}};

constexpr int tileWidth = 3450;
constexpr int tileHeight = 1050;

// Changes A to Z and leaves every other byte alone, whatever the locale: "Mass" becomes "mass".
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

MainMenu::MainMenu(MainMenuCommands &commands, const platform::ProgramFolder &folder)
    : m_commands(commands), m_folder(folder),
      m_window({.name = "frmIndex",
                .caption = "VELQ   (Ostrel Pramm Unit Converter)",
                .client = {8055, 5430},
                .border = platform::Border::FixedSingle,
                .background = platform::colours::darkGrey}),
      m_menuBar(m_window)
{
    for (const Tile &tile : tiles) {
        platform::Picture &picture = m_tiles.emplace_back(
            m_window, tile.name, platform::Rect{tile.left, tile.top, tileWidth, tileHeight});
        const std::string_view category = engine::categoryName(tile.category);
        picture.setPlaceholder(category);
        picture.setAccessibleText(std::string(category) + " conversions",
                                  "Opens the " + lowerCase(category) + " conversions window");
        windows::makePictureButton(picture, [this, c = tile.category] {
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

    // Mended: a close request from the window system would otherwise leave the program running
    // with no window at all; it acts as Exit instead.
    m_window.onCloseRequest([this] { exit(); });
    m_window.onLoad([this] { load(); });
}

void MainMenu::load()
{
    for (std::size_t i = 0; i < tiles.size(); ++i)
        m_tiles[i].load(m_folder.file(tiles[i].file));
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

} // namespace velq::shell
