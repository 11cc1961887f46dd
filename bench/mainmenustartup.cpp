// The main menu on its own, started as the program would start it, reporting when its six tiles
// have had their first paint. The program itself opens on the splash window, so this is the way
// to see what the main menu costs.
//   velq_bench_main_menu_startup PROGRAM_FOLDER   (the folder that holds velq and its pictures)
#include "firstpaint.h"
#include "platform/application.h"
#include "platform/programfolder.h"
#include "windows/mainmenu.h"

#include <cstdio>

namespace {

class NoCommands final : public velq::windows::MainMenuCommands {
public:
    void openCategory(velq::engine::Category) override {}
    void showHelp() override {}
    void showAboutProgram() override {}
    void showAboutAuthor() override {}
};

} // namespace

int main(int argc, char **argv)
{
    velq::platform::Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    velq::bench::FirstPaintWatch watch{"imgDistance", "imgMass",        "imgVolume",
                                       "imgArea",     "imgTemperature", "imgVelocity"};
    NoCommands commands;
    velq::windows::MainMenu mainMenu(commands, velq::platform::ProgramFolder(argv[1]));
    mainMenu.show();
    return application.run();
}
