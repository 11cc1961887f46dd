#include "categorywindow.h"

#include "picturebutton.h"
#include "showmessage.h"

#include "engine/resulttext.h"
#include "engine/unicodetext.h"
#include "platform/clipboard.h"

#include <string>

namespace velq::windows {

namespace {
using platform::toTwips;

// The constructor needs the picture's size for the layout before load() reads the picture itself,
// so the size comes from this compile-time record.
constexpr const assets::ShippedPicture &shippedConvertPicture =
    assets::shippedPicture(assets::Picture::Convert);

// The most characters typing leaves in the input box; the widest of them all digits.
constexpr int inputMaxLength = 20;

std::string widestInput()
{
    std::string digits;
    for (int i = 1; i <= inputMaxLength; ++i)
        digits += static_cast<char>('0' + i % 10);
    return digits;
}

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
      m_input(m_window, "txtEnter", {120, 360, 2295, 315}),
      m_fromUnit(m_window, "cmbChoose", {2640, 360, 2055, 315}),
      m_convertPicture(m_window, "Image1",
                       {1920, kind.convertPictureTop, toTwips(shippedConvertPicture.width),
                        toTwips(shippedConvertPicture.height)}),
      m_output(m_window, "txtOutput", {120, 1440, 2295, 315}),
      m_toUnit(m_window, "cmbChoose2", {2640, 1440, 2055, 315}), m_menuBar(m_window),
      m_menu(buildMenu(m_menuBar, kind))
{
    if (kind.icon)
        m_window.setIcon(m_services.folder.file(assets::shippedPicture(*kind.icon).file));

    // The widest input that typing allows, and the widest results.
    m_input.reserveRoomFor({"(Input Units Here)", widestInput()});
    m_output.reserveRoomFor(
        {"(Output Comes Here)", engine::widestExponentResult, engine::widestFixedResult});
    m_input.setMaxLength(inputMaxLength);
    m_input.setText("(Input Units Here)");
    m_fromUnit.setText("(Choose One)");
    m_toUnit.setText("(Choose One)");
    m_output.setMaxLength(static_cast<int>(engine::outputBoxLength));
    m_output.setText("(Output Comes Here)");
    m_output.setEnabled(false);
    m_output.setReadOnly(true);
    m_output.setColours(platform::colours::white, platform::colours::navy);
    platform::Control::setTabOrder({&m_input, &m_fromUnit, &m_toUnit, &m_output});
    m_input.setAccessibleText("Input", "The number to convert");
    m_fromUnit.setAccessibleText("Convert from", "The unit of the input");
    m_toUnit.setAccessibleText("Convert to", "The unit of the output");
    m_output.setAccessibleText("Output", "The converted number");
    // The result appears in a box the user is not in: a screen reader says it all the same.
    m_output.announceNewText();

    m_convertPicture.setPlaceholder("Convert");
    m_convertPicture.setAccessibleText("Convert",
                                       "Converts the input from the upper unit to the lower unit");
    makePictureButton(m_convertPicture, [this] { convert(); });

    m_input.onKeyPress([this](int &keyAscii) { filterKey(keyAscii); });
    if (kind.selectOnFocus)
        m_input.onGotFocus([this] { m_input.selectAll(); });

    m_menu.paste.onClick([this] { paste(); });
    m_menu.copy.onClick([this] { copy(); });
    m_menu.clear.onClick([this] { clear(); });
    m_menu.mainMenu.onClick([this] { mainMenu(); });
    m_menu.help.onClick([this] { m_services.navigator.showHelp(); });
    // A close request from the window system acts as Main Menu, so the program never runs on
    // with only the hidden main menu left.
    m_window.onCloseRequest([this] { mainMenu(); });
    m_window.onLoad([this] { load(); });
}

// Runs while the object is still being built, so it works from its parameters alone.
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
    // The order follows the fields of Menu, not the order on the bar. All five are of one type, so
    // a swap would compile and tie the wrong action to an item.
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
    m_convertPicture.load(m_services.folder.file(shippedConvertPicture.file));
    m_window.centre();
    // Adds to the lists without emptying them, so this relies on running once per window; a second
    // run would list each unit twice.
    for (platform::ComboBox *list : {&m_fromUnit, &m_toUnit}) {
        for (std::string_view unit : engine::unitList(m_kind.category))
            list->addItem(unit);
    }
    // Kinds that select on focus do so in their focus handler; the others get the initial text
    // selected this one time, so that typing replaces it.
    if (!m_kind.selectOnFocus)
        m_input.selectAll();
}

void CategoryWindow::convert()
{
    const engine::Outcome outcome =
        engine::convert(m_kind.category, m_fromUnit.text(), m_toUnit.text(), m_input.text());
    // Output and message are independent. Without an output the previous result stays in the box,
    // even when a message appears.
    if (outcome.output)
        m_output.setText(outcome.output->view());
    if (outcome.message)
        showMessage(m_services.alerts, *outcome.message);
}

// Leaves the window, which is hidden then: a second Main Menu command or close request on its
// way meanwhile is not run (platform::Window).
void CategoryWindow::mainMenu()
{
    m_services.navigator.returnToMainMenu();
}

// Only digits, the decimal point and backspace get into the input box by typing. The area
// window's box also refuses a second decimal point, even one that would replace a selected one.
void CategoryWindow::filterKey(int &keyAscii)
{
    // Returning with keyAscii unchanged lets the key through; setting it to 0 swallows it.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == platform::keyBackspace)
        return;
    if (keyAscii == '.') {
        // In the other kinds a second point gets in, so "12.5.3" can be typed there and is left to
        // the conversion.
        if (m_kind.inputFilter == InputFilter::Area &&
            m_input.text().find('.') != std::string::npos) {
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
    // Whatever is left gets a beep but no message. This includes the minus sign, so a negative
    // number such as -5 has to be pasted.
    keyAscii = 0;
    m_services.alerts.beep();
}

// Pasted text goes in bypassing the key filter; only the conversion judges it. It loses the
// characters that show as nothing (a zero-width space from a web page, a soft hyphen from a PDF),
// so that what converts is what the box shows; a clipboard of nothing else holds nothing to paste.
void CategoryWindow::paste()
{
    const std::string text = engine::withoutDefaultIgnorables(platform::clipboard::text());
    if (text.empty()) {
        complain("Clipboard is Empty!");
        return;
    }
    m_input.setText(text);
}

void CategoryWindow::copy()
{
    const std::string text = m_output.text();
    // Checked before the clipboard is cleared, so a refused copy leaves its contents alone. Only
    // an empty box is refused: the initial "(Output Comes Here)" is copied like a result.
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
    // Complains only if both boxes are empty; text in either one is enough to clear both. The
    // chosen units stay.
    if (m_input.text().empty() && m_output.text().empty()) {
        complain("There's nothing to Clear!");
        return;
    }
    m_input.setText("");
    m_output.setText("");
    m_input.setFocus();
}

// Gives the window's own complaints one icon and title; messages from the engine go through
// showMessage() instead.
void CategoryWindow::complain(std::string_view text)
{
    m_services.alerts.messageBox(text, platform::MessageIcon::Exclamation, "Error");
}

} // namespace velq::windows
