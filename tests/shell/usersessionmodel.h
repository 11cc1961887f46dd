// What a user should see after each step of a session with the program, worked out from the
// conversion engine and the written rules of the windows (the key filter, select on focus, the
// clipboard commands, the menus, the ways between the windows), never from the window code. The
// text boxes edit as a single-line text box of the desktop does: typing replaces the selection,
// an arrow moves the caret by one from where it stands and drops the selection, Home and End go to
// either end, Shift extends the selection, and a text set by the program leaves the caret at its
// end.
#pragma once

#include "engine/category.h"
#include "engine/outcome.h"
#include "platform/alerts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velq::testing::session {

using engine::Category;
using platform::MessageIcon;

// One category window as the user meets it.
struct WindowLook {
    std::string_view name;
    std::string_view caption;
    char clipboardKey;  // the access key of the Clipboard submenu
    bool areaFilter;    // refuses a second decimal point
    bool selectOnFocus; // otherwise its Load selects the input text once
};

// One row per category, in the order of engine::Category.
inline constexpr std::array<WindowLook, engine::categoryCount> windowLooks{{
    {"frmDistance", " VELQ   Distance Conversions", 'o', false, true},
    {"frmMass", " VELQ   Mass Conversions", 'b', false, false},
    {"frmVolume", "VELQ   Volume Conversions", 'o', false, true},
    {"frmArea", "VELQ   Area Conversions", 'o', true, true},
    {"frmTemperature", "VELQ   Temperature Conversions", 'o', false, true},
    {"frmVelocity", "VELQ   Velocity Conversions", 'o', false, true},
}};

inline const WindowLook &look(Category category)
{
    return windowLooks[static_cast<std::size_t>(category)];
}

inline constexpr std::string_view mainMenuName = "frmIndex";
inline constexpr std::string_view mainMenuCaption = "VELQ   (Ostrel Pramm Unit Converter)";
inline constexpr std::string_view initialInput = "(Input Units Here)";
inline constexpr std::string_view initialOutput = "(Output Comes Here)";
inline constexpr std::string_view chooseOne = "(Choose One)";
inline constexpr int inputLimit = 20;
inline constexpr int outputLimit = 25;

inline constexpr std::string_view slashMessage =
    "This Program does not identify the \"/\" symbol. Please enter 1/2 as .5";
inline constexpr std::string_view twoPointsMessage = "You cannot enter two \".\" symbols!";
inline constexpr std::string_view aboutProgramText =
    "VELQ (Ostrel Pramm Unit Converter) was created to aid you in converting between US "
    "Measurements and Metric Measurements.\r\n\r\n"
    "It was designed to be simple and easy to understand, yet still give you all the power you "
    "want when converting.\r\n\r\n"
    "VELQ is accurate to four decimal places in all conversions, much more than most people "
    "need.\r\n\r\n"
    "If you find a defect in VELQ (I don't think there is any) please contact me to let me know. "
    "You can find out how to contact me in the \"About--Author\" submenu";
inline constexpr std::string_view aboutAuthorLastParagraph = "Thank you, and enjoy VELQ!";

// A message box as it came up, or a beep.
struct Alert {
    bool beep = false;
    std::string text;
    MessageIcon icon = MessageIcon::Exclamation;
    std::string title;
    std::string outputBox; // the output box's text while the box is up, in a category window

    friend bool operator==(const Alert &, const Alert &) = default;
};

inline Alert beep()
{
    return {true, {}, MessageIcon::Exclamation, {}, {}};
}

// How a menu command is given.
enum class Route {
    Trigger,    // the menu item's own action, as assistive tools give it
    AccessKeys, // Alt and the underlined letters
    Arrows,     // Alt and the first menu's letter, then the arrow keys and Return
    Shortcut,   // Ctrl+P, Ctrl+U (the About items only)
};

enum class HelpClose { Button, AccessKey, CloseRequest };

struct Step {
    enum class Kind {
        Start,    // the program starts (after the last one ended)
        Open,     // a click on the category's tile
        Key,      // a key typed where the keyboard is (text names it: "5", "Shift+Left")
        Pick,     // a unit chosen from a list (arg 0: from, 1: to), or typed when not in it
        TypeUnit, // Ctrl+A, Backspace, then a text typed key by key into the unit list that has
                  // the keyboard
        EditMenu, // the input box's own menu (the Menu key): text names the item
        Convert,  // a click on the convert picture; arg 1: with the right button
        Paste,    // the menu commands, by `route`
        Copy,
        Clear,
        Help,
        MainMenu,
        AboutProgram,
        AboutAuthor,
        Exit,
        CloseRequest, // the window system asks the shown window to close
        PutClipboard, // another program puts text (arg 1: with a picture; arg 2: a picture
                      // alone; arg 3: clears it)
        WriteReadMe,  // the read-me file is changed beside the program (arg 1: removed)
    };

    Step(Kind kind, int arg = 0, std::string text = {}, Route route = Route::Trigger)
        : kind(kind), arg(arg), text(std::move(text)), route(route)
    {
    }

    Kind kind;
    int arg;
    std::string text;
    Route route;
    HelpClose helpClose = HelpClose::Button;
};

inline std::string inQuotes(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "'";
}

inline std::string describe(const Step &step)
{
    static constexpr std::array<std::string_view, 4> routes = {"", " by access keys", " by arrows",
                                                               " by shortcut"};
    static constexpr std::array<std::string_view, 3> closes = {"Close", "Alt+C", "a close request"};
    const std::string route(routes[static_cast<std::size_t>(step.route)]);
    using K = Step::Kind;
    switch (step.kind) {
    case K::Start:
        return "start the program";
    case K::Open:
        return "open " + std::string(look(static_cast<Category>(step.arg)).name);
    case K::Key:
        return "key " + step.text;
    case K::Pick:
        return std::string(step.arg == 0 ? "from" : "to") + " unit " + inQuotes(step.text);
    case K::TypeUnit:
        return "Ctrl+A, Backspace and type " + inQuotes(step.text) + " in the unit list";
    case K::EditMenu:
        return "input box menu: " + step.text;
    case K::Convert:
        return step.arg == 1 ? "right-click the convert picture" : "Convert";
    case K::Paste:
        return "Paste" + route;
    case K::Copy:
        return "Copy" + route;
    case K::Clear:
        return "Clear" + route;
    case K::Help:
        return "Help" + route + ", closed by " + std::string(closes[int(step.helpClose)]);
    case K::MainMenu:
        return "Main Menu" + route;
    case K::AboutProgram:
        return "About Program" + route;
    case K::AboutAuthor:
        return "About Author" + route;
    case K::Exit:
        return "Exit" + route;
    case K::CloseRequest:
        return "close request";
    case K::PutClipboard:
        if (step.arg == 2)
            return "clipboard: a picture alone";
        if (step.arg == 3)
            return "clipboard: emptied";
        return "clipboard: " + inQuotes(step.text) + (step.arg == 1 ? " with a picture" : "");
    case K::WriteReadMe:
        return step.arg == 1 ? "read-me removed" : "read-me: " + inQuotes(step.text);
    }
    return "?";
}

// Everything the test compares after a step. Fields of a category window are empty while none
// shows.
struct View {
    std::vector<std::string> windows; // the shown windows, "name 'caption'"
    // The windows that exist, shown or hidden: a category window left is destroyed, the main
    // menu only hidden.
    std::vector<std::string> existing;
    std::string input;
    // Where the selection of the input box starts from (equal to caret: none), while the box has
    // the keyboard; a box without it shows neither caret nor selection: -1.
    int anchor = -1;
    int caret = -1;
    std::string output;
    std::string from;
    std::string to;
    std::vector<std::string> fromList;
    std::vector<std::string> toList;
    std::string focus;
    std::string clipboard;
    bool clipboardPicture = false;
    std::optional<std::string> readMe;    // the file beside the program; none when missing
    std::vector<Alert> alerts;            // since the step began
    std::optional<std::string> help;      // the help window's text, when the step opened it
    std::vector<std::string> beneathHelp; // the windows shown while it was up

    friend bool operator==(const View &, const View &) = default;
};

class Model {
public:
    explicit Model(std::optional<std::string> readMe) : m_readMe(std::move(readMe)) { start(); }

    // Whether the step can be taken now: a command of a window that does not show, or a key
    // while the keyboard is not in the input box, is left out.
    bool applies(const Step &step) const
    {
        using K = Step::Kind;
        switch (step.kind) {
        case K::Start:
            return m_screen == Screen::Ended;
        case K::Open:
        case K::AboutProgram:
        case K::AboutAuthor:
        case K::Exit:
            return m_screen == Screen::MainMenu;
        case K::Key:
            if (step.text == "Tab" || step.text == "Shift+Tab" || step.text == "Return")
                return m_screen == Screen::Category;
            return m_screen == Screen::Category && m_focus == Focus::Input;
        case K::TypeUnit:
            return m_screen == Screen::Category && m_focus != Focus::Input;
        case K::EditMenu:
            return m_screen == Screen::Category && m_focus == Focus::Input;
        case K::Pick:
        case K::Convert:
        case K::Paste:
        case K::Copy:
        case K::Clear:
        case K::MainMenu:
            return m_screen == Screen::Category;
        case K::Help:
        case K::CloseRequest:
            return m_screen != Screen::Ended;
        case K::PutClipboard:
        case K::WriteReadMe:
            return true;
        }
        return false;
    }

    // Takes the step; view() then shows what the user should see.
    void apply(const Step &step)
    {
        m_alerts.clear();
        m_help.reset();
        m_beneathHelp.clear();
        using K = Step::Kind;
        switch (step.kind) {
        case K::Start:
            start();
            break;
        case K::Open:
            open(static_cast<Category>(step.arg));
            break;
        case K::Key:
            key(step.text);
            break;
        case K::Pick:
            (step.arg == 0 ? m_from : m_to) = step.text;
            break;
        case K::TypeUnit:
            // The lists take any text, unfiltered, and complete none.
            (m_focus == Focus::From ? m_from : m_to) = step.text;
            break;
        case K::EditMenu:
            editMenu(step.text);
            break;
        case K::Convert:
            if (step.arg == 0)
                convert();
            break;
        case K::Paste:
            paste();
            break;
        case K::Copy:
            copy();
            break;
        case K::Clear:
            clear();
            break;
        case K::Help:
            m_beneathHelp = shownWindows();
            if (!m_readMe)
                m_readMe = std::string(); // opening it creates it, empty
            m_help = *m_readMe;
            break;
        case K::MainMenu:
            m_screen = Screen::MainMenu;
            break;
        case K::AboutProgram:
            m_alerts.push_back(
                {false, std::string(aboutProgramText), MessageIcon::Information, "About VELQ", {}});
            break;
        case K::AboutAuthor:
            // Its first two paragraphs are the author's own: the test checks their frame.
            m_alerts.push_back({false, "(author)", MessageIcon::Information, "About Author", {}});
            break;
        case K::Exit:
            m_screen = Screen::Ended;
            break;
        case K::CloseRequest:
            // Acts as the window's own way out: Main Menu, or Exit on the main menu.
            m_screen = m_screen == Screen::Category ? Screen::MainMenu : Screen::Ended;
            break;
        case K::PutClipboard:
            m_clipboard = step.arg >= 2 ? std::string() : step.text;
            m_clipboardPicture = step.arg == 1 || step.arg == 2;
            break;
        case K::WriteReadMe:
            if (step.arg == 1)
                m_readMe.reset();
            else
                m_readMe = step.text;
            break;
        }
    }

    View view() const
    {
        View v;
        v.windows = shownWindows();
        v.existing = {std::string(mainMenuName)};
        if (m_screen == Screen::Category) {
            v.existing.emplace_back(look(m_category).name);
            std::sort(v.existing.begin(), v.existing.end());
            v.input = m_input;
            if (m_focus == Focus::Input) {
                v.anchor = m_anchor;
                v.caret = m_caret;
            }
            v.output = m_output;
            v.from = m_from;
            v.to = m_to;
            const auto units = engine::unitList(m_category);
            v.fromList.assign(units.begin(), units.end());
            v.toList = v.fromList;
            static constexpr std::array<std::string_view, 3> names = {"input box", "from list",
                                                                      "to list"};
            v.focus = names[static_cast<std::size_t>(m_focus)];
        }
        v.clipboard = m_clipboard;
        v.clipboardPicture = m_clipboardPicture;
        v.readMe = m_readMe;
        v.alerts = m_alerts;
        v.help = m_help;
        v.beneathHelp = m_beneathHelp;
        return v;
    }

    bool inCategory() const { return m_screen == Screen::Category; }
    bool onMainMenu() const { return m_screen == Screen::MainMenu; }
    bool ended() const { return m_screen == Screen::Ended; }
    Category category() const { return m_category; }
    bool keyboardInInput() const { return m_focus == Focus::Input; }

private:
    enum class Screen { MainMenu, Category, Ended };
    enum class Focus { Input, From, To };

    std::vector<std::string> shownWindows() const
    {
        auto entry = [](std::string_view name, std::string_view caption) {
            return std::string(name) + " '" + std::string(caption) + "'";
        };
        switch (m_screen) {
        case Screen::MainMenu:
            return {entry(mainMenuName, mainMenuCaption)};
        case Screen::Category:
            return {entry(look(m_category).name, look(m_category).caption)};
        case Screen::Ended:
            break;
        }
        return {};
    }

    void start() { m_screen = Screen::MainMenu; }

    // A fresh window each time: its Load fills the lists and the input box comes up selected,
    // by the focus entry in five windows and by the Load itself in the mass window.
    void open(Category category)
    {
        m_screen = Screen::Category;
        m_category = category;
        m_input = std::string(initialInput);
        m_anchor = 0;
        m_caret = int(m_input.size());
        m_output = std::string(initialOutput);
        m_from = std::string(chooseOne);
        m_to = std::string(chooseOne);
        m_focus = Focus::Input;
    }

    int selectionStart() const { return std::min(m_anchor, m_caret); }
    int selectionEnd() const { return std::max(m_anchor, m_caret); }
    bool hasSelection() const { return m_anchor != m_caret; }

    void setInput(std::string_view text)
    {
        m_input = std::string(text.substr(0, inputLimit));
        m_anchor = m_caret = int(m_input.size());
    }

    void removeSelection()
    {
        const int start = selectionStart();
        m_input.erase(std::size_t(start), std::size_t(selectionEnd() - start));
        m_anchor = m_caret = start;
    }

    // What the box itself does with a character the filter let through: it replaces the
    // selection, and stops at the box's limit.
    void insert(char c)
    {
        const int selected = selectionEnd() - selectionStart();
        if (int(m_input.size()) - selected + 1 > inputLimit)
            return;
        removeSelection();
        m_input.insert(std::size_t(m_caret), 1, c);
        m_anchor = ++m_caret;
    }

    void backspace()
    {
        if (hasSelection()) {
            removeSelection();
        } else if (m_caret > 0) {
            m_input.erase(std::size_t(m_caret - 1), 1);
            m_anchor = --m_caret;
        }
    }

    void moveCaret(int to, bool extend)
    {
        m_caret = std::clamp(to, 0, int(m_input.size()));
        if (!extend)
            m_anchor = m_caret;
    }

    void complain(std::string_view text)
    {
        m_alerts.push_back({false, std::string(text), MessageIcon::Exclamation, "Error", m_output});
    }

    // The character filter: digits and backspace pass, the point passes (once only in the area
    // window), the slash is explained, everything else beeps.
    void typed(int code)
    {
        if (code >= '0' && code <= '9') {
            insert(char(code));
        } else if (code == 8) {
            backspace();
        } else if (code == '.') {
            if (look(m_category).areaFilter && m_input.find('.') != std::string::npos) {
                m_alerts.push_back(beep());
                complain(twoPointsMessage);
            } else {
                insert('.');
            }
        } else if (code == '/') {
            complain(slashMessage);
        } else {
            m_alerts.push_back(beep());
        }
    }

    void focusInput()
    {
        if (m_focus == Focus::Input)
            return;
        m_focus = Focus::Input;
        if (look(m_category).selectOnFocus) {
            m_anchor = 0;
            m_caret = int(m_input.size());
        }
    }

    // The keyboard visits the input box, the from list and the to list, round.
    void tab(int by)
    {
        const int next = (static_cast<int>(m_focus) + by + 3) % 3;
        if (next == 0)
            focusInput();
        else
            m_focus = static_cast<Focus>(next);
    }

    void key(const std::string &name)
    {
        if (name == "Tab")
            return tab(1);
        if (name == "Shift+Tab")
            return tab(-1);
        // Return in a unit list neither adds the text to the list nor completes it.
        if (m_focus != Focus::Input)
            return;
        if (name.size() == 1)
            return typed(static_cast<unsigned char>(name[0]));
        if (name == "Backspace" || name == "Ctrl+H")
            return typed(8);
        if (name == "Return" || name == "Enter")
            return typed(13);
        if (name == "Esc")
            return typed(27);
        if (name.starts_with("Ctrl+") && name.size() == 6)
            return typed(name[5] - 'A' + 1);
        // Keys that type nothing edit as in any text box.
        const bool extend = name.starts_with("Shift+");
        const std::string_view bare = std::string_view(name).substr(extend ? 6 : 0);
        // An arrow moves the caret by one from where it stands and drops the selection, as
        // the classic text box does.
        if (bare == "Left")
            return moveCaret(m_caret - 1, extend);
        if (bare == "Right")
            return moveCaret(m_caret + 1, extend);
        if (bare == "Home")
            return moveCaret(0, extend);
        if (bare == "End")
            return moveCaret(int(m_input.size()), extend);
        if (bare == "Del") {
            if (hasSelection())
                removeSelection();
            else if (m_caret < int(m_input.size()))
                m_input.erase(std::size_t(m_caret), 1);
            return;
        }
    }

    // The input box's own menu edits as in any text box, unseen by the key filter: Paste inserts
    // the clipboard's text in place of the selection, as much as the box has room for; Cut, Copy
    // and Delete need a selection, Select All a text not yet wholly selected.
    void editMenu(const std::string &item)
    {
        const std::string selected(m_input.substr(std::size_t(selectionStart()),
                                                  std::size_t(selectionEnd() - selectionStart())));
        if (item == "Paste" && !m_clipboard.empty()) {
            removeSelection();
            const std::string room =
                m_clipboard.substr(0, std::size_t(inputLimit - int(m_input.size())));
            m_input.insert(std::size_t(m_caret), room);
            m_anchor = m_caret += int(room.size());
        } else if ((item == "Cut" || item == "Copy") && hasSelection()) {
            m_clipboard = selected;
            m_clipboardPicture = false;
            if (item == "Cut")
                removeSelection();
        } else if (item == "Delete" && hasSelection()) {
            removeSelection();
        } else if (item == "Select All" && !m_input.empty() && selected.size() != m_input.size()) {
            m_anchor = 0;
            m_caret = int(m_input.size());
        }
    }

    // The convert request with the window's category and the texts of its three boxes: the
    // output box takes its new text first, then the box comes up.
    void convert()
    {
        const engine::Outcome outcome = engine::convert(m_category, m_from, m_to, m_input);
        if (outcome.output)
            m_output = std::string(outcome.output->view().substr(0, outputLimit));
        if (outcome.message) {
            const auto icon = outcome.message->icon == engine::Icon::Critical
                                  ? MessageIcon::Critical
                                  : MessageIcon::Exclamation;
            m_alerts.push_back({false, std::string(outcome.message->text), icon,
                                std::string(outcome.message->title), m_output});
        }
    }

    void paste()
    {
        if (m_clipboard.empty())
            return complain("Clipboard is Empty!");
        setInput(m_clipboard);
    }

    void copy()
    {
        if (m_output.empty())
            return complain("Nothing to Copy!");
        m_clipboard = m_output;
        m_clipboardPicture = false;
    }

    void clear()
    {
        if (m_input.empty() && m_output.empty())
            return complain("There's nothing to Clear!");
        setInput("");
        m_output.clear();
        focusInput();
    }

    Screen m_screen = Screen::MainMenu;
    Category m_category = Category::Distance;
    std::string m_input;
    int m_anchor = 0;
    int m_caret = 0;
    std::string m_output;
    std::string m_from;
    std::string m_to;
    Focus m_focus = Focus::Input;
    std::string m_clipboard;
    bool m_clipboardPicture = false;
    std::optional<std::string> m_readMe;
    std::vector<Alert> m_alerts;
    std::optional<std::string> m_help;
    std::vector<std::string> m_beneathHelp;
};

} // namespace velq::testing::session
