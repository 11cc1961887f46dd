#include "categorywindow.h"

#include "picturebutton.h"
#include "showmessage.h"

#include "engine/resulttext.h"
#include "platform/clipboard.h"

namespace velq::windows {

namespace {
using platform::toTwips;

constexpr const assets::ShippedPicture &convertPicture =
    assets::shippedPicture(assets::Picture::Convert);

constexpr int inputMaxLength = 20;
constexpr int outputMaxLength = 25;

platform::WindowOptions windowOptions(const CategoryWindowKind &kind)
{
    return {.name = std::string(kind.name),
            .caption = std::string(kind.caption),
            .client = {4875, 2115},
            .border = kind.border,
            .background = platform::colours::darkGrey,
            .fitTextToBoxes = true};
}
} // namespace

CategoryWindow::CategoryWindow(const CategoryWindowKind &kind, WindowServices services)
    : m_kind(kind), m_services(std::move(services)), m_window(windowOptions(kind)),
      m_txtEnter(m_window, "txtEnter", {120, 360, 2295, 315}),
      m_cmbChoose(m_window, "cmbChoose", {2640, 360, 2055, 315}),
      m_image1(
          m_window, "Image1",
          {1920, kind.imageTop, toTwips(convertPicture.width), toTwips(convertPicture.height)}),
      m_txtOutput(m_window, "txtOutput", {120, 1440, 2295, 315}),
      m_cmbChoose2(m_window, "cmbChoose2", {2640, 1440, 2055, 315}), m_menuBar(m_window),
      m_menu(buildMenu(m_menuBar, kind))
{
    if (kind.icon)
        m_window.setIcon(m_services.folder.file(assets::shippedPicture(*kind.icon).file));

    // The widest input that typing allows, and the widest results.
    m_txtEnter.reserveRoomFor({"(Input Units Here)", "12345678901234567890"});
    m_txtOutput.reserveRoomFor(
        {"(Output Comes Here)", engine::widestExponentResult, engine::widestFixedResult});
    m_txtEnter.setMaxLength(inputMaxLength);
    m_txtEnter.setText("(Input Units Here)");
    m_cmbChoose.setText("(Choose One)");
    m_cmbChoose2.setText("(Choose One)");
    m_txtOutput.setMaxLength(outputMaxLength);
    m_txtOutput.setText("(Output Comes Here)");
    m_txtOutput.setEnabled(false);
    m_txtOutput.setReadOnly(true);
    m_txtOutput.setColours(platform::colours::white, platform::colours::navy);
    platform::Control::setTabOrder({&m_txtEnter, &m_cmbChoose, &m_cmbChoose2, &m_txtOutput});
    m_txtEnter.setAccessibleText("Input", "The number to convert");
    m_cmbChoose.setAccessibleText("Convert from", "The unit of the input");
    m_cmbChoose2.setAccessibleText("Convert to", "The unit of the output");
    m_txtOutput.setAccessibleText("Output", "The converted number");

    m_image1.setPlaceholder("Convert");
    m_image1.setAccessibleText("Convert",
                               "Converts the input from the upper unit to the lower unit");
    makePictureButton(m_image1, [this] { convert(); });

    m_txtEnter.onKeyPress([this](int &keyAscii) { filterKey(keyAscii); });
    if (kind.selectOnFocus)
        m_txtEnter.onGotFocus([this] { m_txtEnter.selectAll(); });

    m_menu.mnuPaste.onClick([this] { paste(); });
    m_menu.mnuCopy.onClick([this] { copy(); });
    m_menu.mnuClear.onClick([this] { clear(); });
    m_menu.mnuMainMenu.onClick([this] { mainMenu(); });
    m_menu.mnuHelp.onClick([this] { m_services.navigator.showHelp(); });
    // A close request from the window system acts as Main Menu, so the program never runs on
    // with only the hidden main menu left.
    m_window.onCloseRequest([this] { mainMenu(); });
    m_window.onLoad([this] { load(); });
}

CategoryWindow::Menu CategoryWindow::buildMenu(platform::MenuBar &bar,
                                               const CategoryWindowKind &kind)
{
    platform::Menu actions = bar.addMenu("mnuActions", "&Actions");
    platform::Menu clipboard = actions.addMenu("mnuClipboard", kind.clipboardCaption);
    platform::MenuItem paste = clipboard.addItem("mnuPaste", "&Paste to Input Box");
    platform::MenuItem copy = clipboard.addItem("mnuCopy", "Cop&y from Output Box");
    actions.addSeparator("mnuLine");
    platform::MenuItem clear = actions.addItem("mnuClear", kind.clearCaption);
    platform::MenuItem help = bar.addItem("mnuHelp", "&Help");
    platform::MenuItem mainMenu = bar.addItem("mnuMainMenu", "&Main Menu");
    return {paste, copy, clear, help, mainMenu};
}

void CategoryWindow::show()
{
    m_window.show();
}

void CategoryWindow::hide()
{
    m_window.hide();
}

void CategoryWindow::load()
{
    m_image1.load(m_services.folder.file(convertPicture.file));
    m_window.centre();
    for (platform::ComboBox *list : {&m_cmbChoose, &m_cmbChoose2}) {
        for (std::string_view unit : engine::unitList(m_kind.category))
            list->addItem(unit);
    }
    if (!m_kind.selectOnFocus)
        m_txtEnter.selectAll();
}

void CategoryWindow::convert()
{
    const engine::Outcome outcome = engine::convert(m_kind.category, m_cmbChoose.text(),
                                                    m_cmbChoose2.text(), m_txtEnter.text());
    if (outcome.output)
        m_txtOutput.setText(outcome.output->view());
    if (outcome.message)
        showMessage(m_services.alerts, *outcome.message);
}

// The window is left once: a Main Menu command or close request that was already on its way
// when the first one left finds the window gone and does nothing.
void CategoryWindow::mainMenu()
{
    if (m_left)
        return;
    m_left = true;
    m_services.navigator.returnToMainMenu();
}

// Only digits, the decimal point and backspace get into the input box by typing. The area
// window's box also refuses a second decimal point, even one that would replace a selected one.
void CategoryWindow::filterKey(int &keyAscii)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8)
        return;
    if (keyAscii == '.') {
        if (m_kind.inputFilter == InputFilter::Area &&
            m_txtEnter.text().find('.') != std::string::npos) {
            m_services.alerts.beep();
            complain("You cannot enter two \".\" symbols!");
            keyAscii = 0;
        }
        return;
    }
    if (keyAscii == '/') {
        keyAscii = 0;
        complain("This Program does not identify the \"/\" symbol. Please enter 1/2 as .5");
        return;
    }
    keyAscii = 0;
    m_services.alerts.beep();
}

// Pasted text goes in as it stands, bypassing the key filter; only the conversion judges it.
void CategoryWindow::paste()
{
    const std::string text = platform::clipboard::text();
    if (text.empty()) {
        complain("Clipboard is Empty!");
        return;
    }
    m_txtEnter.setText(text);
}

void CategoryWindow::copy()
{
    const std::string text = m_txtOutput.text();
    if (text.empty()) {
        complain("Nothing to Copy!");
        return;
    }
    platform::clipboard::clear();
    platform::clipboard::setText(text);
}

// The initial texts count as content, and clearing does not bring them back.
void CategoryWindow::clear()
{
    if (m_txtEnter.text().empty() && m_txtOutput.text().empty()) {
        complain("There's nothing to Clear!");
        return;
    }
    m_txtEnter.setText("");
    m_txtOutput.setText("");
    m_txtEnter.setFocus();
}

void CategoryWindow::complain(std::string_view text)
{
    m_services.alerts.messageBox(text, platform::MessageIcon::Exclamation, "Error");
}

} // namespace velq::windows
