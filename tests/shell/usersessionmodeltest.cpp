// Seeded random user sessions on the real windows, each step checked against what the model of
// usersessionmodel.h says the user should see. A divergence fails with its seed and the shortest
// sequence of steps found that still shows it, replayed from a freshly started program.
//
// VELQ_SESSION_SEEDS, VELQ_SESSION_STEPS and VELQ_SESSION_FIRST_SEED set how many seeds are played,
// how many steps each, and the first seed (to replay one that failed).
#include "usersessionmodel.h"
#include "categorywindowfixture.h"
#include "programfixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <memory>
#include <random>

using namespace velq;
using engine::Category;
using testing::ProgramFixture;
using testing::requestClose;
using testing::settle;
using namespace testing::session;

namespace {

std::string toStd(const QString &text)
{
    return text.toStdString();
}

// The keys of a menu command, as the user would press them: the menu bar of a category window is
// Actions (Clipboard (Paste, Copy), a line, Clear), Help, Main Menu; that of the main menu
// (no category) is Exit, Help, About (Program, Author). The arrows go only through the items of
// an open menu: offscreen, Qt's menu bar loses its keyboard mode when an arrow leaves a menu for
// a command on the bar itself, which a real X server does not do.
QStringList menuKeys(const Step &step, std::optional<Category> category)
{
    using K = Step::Kind;
    if (step.route == Route::Shortcut)
        return {step.kind == K::AboutProgram ? "Ctrl+P" : "Ctrl+U"};
    const bool arrows = step.route == Route::Arrows;
    const QString clip = category ? QString(QChar(look(*category).clipboardKey)).toUpper() : "";
    switch (step.kind) {
    case K::Paste:
        return arrows ? QStringList{"Alt+A", "Right", "Return"} : QStringList{"Alt+A", clip, "P"};
    case K::Copy:
        return arrows ? QStringList{"Alt+A", "Right", "Down", "Return"}
                      : QStringList{"Alt+A", clip, "Y"};
    case K::Clear:
        return arrows ? QStringList{"Alt+A", "Down", "Return"} : QStringList{"Alt+A", "C"};
    case K::Help:
        return {"Alt+H"};
    case K::MainMenu:
        return {"Alt+M"};
    case K::AboutProgram:
        return arrows ? QStringList{"Alt+B", "Return"} : QStringList{"Alt+B", "P"};
    case K::AboutAuthor:
        return arrows ? QStringList{"Alt+B", "Down", "Return"} : QStringList{"Alt+B", "U"};
    case K::Exit:
        return {"Alt+X"};
    default:
        break;
    }
    return {};
}

// A key where the keyboard is; with no window of the program active it reaches none of them.
void press(const QString &key)
{
    if (!QApplication::activePopupWidget() && !QApplication::focusWidget() &&
        !QApplication::activeWindow()) {
        qWarning("no window takes the key %s", qPrintable(key));
        return;
    }
    testing::press(key);
}

// A key of a menu path, and what it set going: between a user's keys the program handles its
// events.
void pressAndWait(const QString &key)
{
    press(key);
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

QWidget *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName().startsWith("frm"))
            return widget;
    return nullptr;
}

std::vector<std::string> shownWindows()
{
    std::vector<std::string> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->objectName().isEmpty() &&
            !qobject_cast<QMenu *>(widget))
            shown.push_back(toStd(widget->objectName() + " '" + widget->windowTitle() + "'"));
    std::sort(shown.begin(), shown.end());
    return shown;
}

std::optional<Category> categoryOf(const QWidget *window)
{
    for (Category category : engine::allCategories)
        if (window && window->objectName() == QLatin1String(look(category).name.data()))
            return category;
    return std::nullopt;
}

// One run of the program on the real windows, as the steps drive it.
class Session {
public:
    explicit Session(const std::string &folder) : m_folder(folder)
    {
        start();
        settle();
        takeKeyboardBack();
    }

    void perform(const Step &step)
    {
        m_help.reset();
        m_beneathHelp.clear();
        m_program->alerts.events.clear();
        using K = Step::Kind;
        QWidget *window = shownWindow();
        switch (step.kind) {
        case K::Start:
            start();
            break;
        case K::Open:
            QTest::mouseClick(ProgramFixture::tile(static_cast<Category>(step.arg)),
                              Qt::LeftButton);
            break;
        case K::Key:
            press(QString::fromStdString(step.text));
            break;
        case K::Pick:
            testing::choose(step.arg == 0 ? testing::fromList(window) : testing::toList(window),
                            QString::fromStdString(step.text));
            break;
        case K::TypeUnit:
            press("Ctrl+A");
            press("Backspace");
            for (char c : step.text)
                press(QString(QChar(c)));
            break;
        case K::EditMenu:
            editMenu(window, QString::fromStdString(step.text));
            break;
        case K::Convert:
            QTest::mouseClick(testing::convertPicture(window),
                              step.arg == 1 ? Qt::RightButton : Qt::LeftButton);
            break;
        case K::Help:
            help(step, window);
            break;
        case K::Paste:
        case K::Copy:
        case K::Clear:
        case K::MainMenu:
        case K::AboutProgram:
        case K::AboutAuthor:
        case K::Exit:
            command(step, window);
            break;
        case K::CloseRequest:
            requestClose(window);
            break;
        case K::PutClipboard:
            putClipboard(step);
            break;
        case K::WriteReadMe:
            if (step.arg == 1) {
                QFile::remove(readMePath());
            } else {
                QFile file(readMePath());
                file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                file.write(step.text.data(), qint64(step.text.size()));
            }
            break;
        }
        settle();
        takeKeyboardBack();
    }

    View observe() const
    {
        View v;
        v.windows = shownWindows();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName().startsWith("frm"))
                v.existing.push_back(toStd(widget->objectName()));
        std::sort(v.existing.begin(), v.existing.end());
        QWidget *window = shownWindow();
        if (categoryOf(window)) {
            const auto *input = testing::inputBox(window);
            v.input = toStd(input->text());
            if (input->hasFocus()) {
                v.caret = input->cursorPosition();
                v.anchor = v.caret;
                if (input->hasSelectedText()) {
                    const int start = input->selectionStart();
                    const int end = start + int(input->selectedText().size());
                    v.anchor = v.caret == start ? end : start;
                }
            }
            v.output = toStd(testing::outputBox(window)->text());
            const auto *from = testing::fromList(window);
            const auto *to = testing::toList(window);
            v.from = toStd(from->currentText());
            v.to = toStd(to->currentText());
            for (int i = 0; i < from->count(); ++i)
                v.fromList.push_back(toStd(from->itemText(i)));
            for (int i = 0; i < to->count(); ++i)
                v.toList.push_back(toStd(to->itemText(i)));
            const QWidget *focus = QApplication::focusWidget();
            v.focus = focus && focus->window() == window ? toStd(testing::partOf(focus))
                                                         : "(not in the window)";
        }
        const QClipboard *clipboard = QApplication::clipboard();
        v.clipboard = toStd(clipboard->text());
        v.clipboardPicture = clipboard->mimeData() && clipboard->mimeData()->hasImage();
        QFile readMe(readMePath());
        if (QFileInfo(readMePath()).isFile() && readMe.open(QIODevice::ReadOnly))
            v.readMe = readMe.readAll().toStdString();
        for (const testing::AlertEvent &event : m_program->alerts.events) {
            if (event.kind == testing::AlertEvent::Kind::Beep) {
                v.alerts.push_back(beep());
                continue;
            }
            Alert alert{false, event.text, event.icon, event.title, toStd(event.seen)};
            if (event.title == "About Author" && authorTextHasItsFrame(event.text))
                alert.text = "(author)";
            v.alerts.push_back(alert);
        }
        v.help = m_help;
        v.beneathHelp = m_beneathHelp;
        return v;
    }

private:
    QString readMePath() const { return QString::fromStdString(m_folder) + "/ReadMe.txt"; }

    void start()
    {
        m_program.reset();
        settle();
        m_program = std::make_unique<ProgramFixture>(m_folder);
        // The start-up window runs its short course; each of its ticks wakes the loop, and so
        // does the watch should it stall.
        QTimer watch;
        watch.start(100);
        QElapsedTimer waited;
        waited.start();
        while (!(ProgramFixture::frmIndex() && ProgramFixture::frmIndex()->isVisible()) &&
               waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!ProgramFixture::frmIndex() || !ProgramFixture::frmIndex()->isVisible())
            qWarning("the program did not reach its main menu");
        settle();
        // What the output box shows while a box is up.
        m_program->alerts.look = [] {
            QWidget *window = shownWindow();
            return categoryOf(window) ? testing::outputBox(window)->text() : QString();
        };
    }

    // Three paragraphs, the last one the thanks; the first two are the author's own words.
    static bool authorTextHasItsFrame(const std::string &text)
    {
        const QStringList paragraphs = QString::fromStdString(text).split("\r\n\r\n");
        return paragraphs.size() == 3 && !paragraphs[0].isEmpty() && !paragraphs[1].isEmpty() &&
               paragraphs[2] == QLatin1String(aboutAuthorLastParagraph.data());
    }

    static QAction *action(QWidget *window, Step::Kind kind)
    {
        using K = Step::Kind;
        const char *name = kind == K::Paste          ? "mnuPaste"
                           : kind == K::Copy         ? "mnuCopy"
                           : kind == K::Clear        ? "mnuClear"
                           : kind == K::MainMenu     ? "mnuMainMenu"
                           : kind == K::AboutProgram ? "mnuAboutProgram"
                           : kind == K::AboutAuthor  ? "mnuAuthor"
                           : kind == K::Exit         ? "mnuExit"
                                                     : "mnuHelp";
        return window->findChild<QAction *>(name);
    }

    void command(const Step &step, QWidget *window)
    {
        if (step.route == Route::Trigger) {
            action(window, step.kind)->trigger();
            return;
        }
        for (const QString &key : menuKeys(step, categoryOf(window)))
            pressAndWait(key);
    }

    void help(const Step &step, QWidget *window)
    {
        const auto inside = [this, &step](QWidget *help) {
            m_help = toStd(help->findChild<QWidget *>("txtHelp")->property("text").toString());
            m_beneathHelp = shownWindows();
            std::erase_if(m_beneathHelp,
                          [](const std::string &w) { return w.starts_with("frmHelp"); });
            switch (step.helpClose) {
            case HelpClose::Button:
                QTest::mouseClick(help->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
                break;
            case HelpClose::AccessKey:
                QTest::keyClick(help, Qt::Key_C, Qt::AltModifier);
                break;
            case HelpClose::CloseRequest:
                requestClose(help);
                break;
            }
        };
        // The command returns once the help window is closed again: meanwhile a watch looks
        // for it, as the user would, and closes it. One that never closes is closed by force
        // at the deadline and its text left unseen, which fails the step; sooner than elsewhere,
        // as a failed session is shrunk by replays within a time budget.
        const bool closed = testing::withHelpWindow(
            [&] {
                if (step.route == Route::Trigger) {
                    action(window, Step::Kind::Help)->trigger();
                } else {
                    for (const QString &key : menuKeys(step, categoryOf(window)))
                        pressAndWait(key);
                }
            },
            inside, std::chrono::seconds(10));
        if (!closed)
            m_help.reset();
    }

    // The Menu key on the input box brings up its own menu; the item is clicked where it is
    // enabled, and the menu closed where it is not.
    static void editMenu(QWidget *window, const QString &item)
    {
        auto *input = testing::inputBox(window);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                input->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(input, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text().section('\t', 0, 0).remove('&') == item && action->isEnabled()) {
                menu->close();
                action->trigger();
                return;
            }
        }
        menu->close();
    }

    // The user waits for a new window to come up, and offscreen a menu closed by its keys leaves
    // the window inactive, where a desktop would give the keyboard back to the window.
    static void takeKeyboardBack()
    {
        // A menu left open (a key that names none of its items) is closed as the user would.
        for (int tries = 0; tries < 5 && QApplication::activePopupWidget(); ++tries) {
            if (QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 50))
                break;
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
        // What the window system says about the closed menus comes first.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        QWidget *window = shownWindow();
        if (!window)
            return;
        const auto active = [window] {
            return window->isActiveWindow() &&
                   QGuiApplication::focusWindow() == window->windowHandle();
        };
        if (active())
            return;
        window->activateWindow();
        (void)QTest::qWaitFor(active, 2000);
    }

    static void putClipboard(const Step &step)
    {
        QClipboard *clipboard = QApplication::clipboard();
        if (step.arg == 3) {
            clipboard->clear();
            return;
        }
        if (step.arg == 0) {
            clipboard->setText(QString::fromStdString(step.text));
            return;
        }
        auto *data = new QMimeData;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        data->setImageData(picture);
        if (step.arg == 1)
            data->setText(QString::fromStdString(step.text));
        clipboard->setMimeData(data);
    }

    std::string m_folder;
    std::unique_ptr<ProgramFixture> m_program;
    std::optional<std::string> m_help;
    std::vector<std::string> m_beneathHelp;
};

// Where the program and the model part: the fields that differ, "name: expected X, saw Y".
QStringList differences(const View &expected, const View &seen)
{
    QStringList found;
    auto text = [](const std::string &s) { return QString::fromStdString(inQuotes(s)); };
    auto list = [&](const std::vector<std::string> &items) {
        QStringList out;
        for (const std::string &item : items)
            out << text(item);
        return "[" + out.join(", ") + "]";
    };
    auto alerts = [&](const std::vector<Alert> &items) {
        QStringList out;
        for (const Alert &a : items) {
            if (a.beep) {
                out << "beep";
                continue;
            }
            static constexpr const char *icons[] = {"exclamation", "critical", "information"};
            out << text(a.text) + " (" + icons[int(a.icon)] + ", " + text(a.title) + ", output " +
                       text(a.outputBox) + ")";
        }
        return "[" + out.join(", ") + "]";
    };
    auto optional = [&](const std::optional<std::string> &s) {
        return s ? text(*s) : QStringLiteral("(none)");
    };
    auto compare = [&](const char *field, const QString &e, const QString &s) {
        if (e != s)
            found << QString("%1: expected %2, saw %3").arg(field, e, s);
    };
    compare("windows", list(expected.windows), list(seen.windows));
    compare("existing windows", list(expected.existing), list(seen.existing));
    compare("input box", text(expected.input), text(seen.input));
    compare("input selection",
            QString("anchor %1 caret %2").arg(expected.anchor).arg(expected.caret),
            QString("anchor %1 caret %2").arg(seen.anchor).arg(seen.caret));
    compare("output box", text(expected.output), text(seen.output));
    compare("from unit", text(expected.from), text(seen.from));
    compare("to unit", text(expected.to), text(seen.to));
    compare("from list", list(expected.fromList), list(seen.fromList));
    compare("to list", list(expected.toList), list(seen.toList));
    compare("focus", text(expected.focus), text(seen.focus));
    compare("clipboard", text(expected.clipboard) + (expected.clipboardPicture ? " +picture" : ""),
            text(seen.clipboard) + (seen.clipboardPicture ? " +picture" : ""));
    compare("read-me", optional(expected.readMe), optional(seen.readMe));
    compare("alerts", alerts(expected.alerts), alerts(seen.alerts));
    compare("help", optional(expected.help), optional(seen.help));
    compare("beneath help", list(expected.beneathHelp), list(seen.beneathHelp));
    return found;
}

const std::optional<std::string> initialReadMe = std::string("VELQ\r\nRead me first.\r\n");

struct Divergence {
    std::size_t step = 0; // index in the sequence played
    QStringList differences;
    QString field() const { return differences.value(0).section(':', 0, 0); }
};

// Plays the steps from a freshly started program; the first step where it and the model part.
std::optional<Divergence> play(const std::string &folder, const std::vector<Step> &steps)
{
    QApplication::clipboard()->clear();
    {
        QFile file(QString::fromStdString(folder) + "/ReadMe.txt");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(initialReadMe->data(), qint64(initialReadMe->size()));
    }
    Session session(folder);
    Model model(initialReadMe);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!model.applies(steps[i]))
            continue;
        model.apply(steps[i]);
        session.perform(steps[i]);
        const QStringList found = differences(model.view(), session.observe());
        if (!found.isEmpty())
            return Divergence{i, found};
    }
    return std::nullopt;
}

// Drops steps, in runs of halving length, for as long as the same part still diverges; then
// single steps and neighbouring pairs (a window opened and closed again) until none can go, since
// dropping one may let an earlier one go too. Stops where the deadline finds it, with the shortest
// sequence found so far.
std::vector<Step> shrink(const std::string &folder, std::vector<Step> steps, const QString &field,
                         const QDeadlineTimer &deadline, int &replays)
{
    // Whether the steps without [at, at + count) still diverge there; if so they are kept.
    const auto drop = [&](std::size_t at, std::size_t count) {
        std::vector<Step> fewer(steps.begin(), steps.begin() + std::ptrdiff_t(at));
        fewer.insert(fewer.end(),
                     steps.begin() + std::ptrdiff_t(std::min(at + count, steps.size())),
                     steps.end());
        ++replays;
        const std::optional<Divergence> divergence = play(folder, fewer);
        if (!divergence || divergence->field() != field)
            return false;
        fewer.erase(fewer.begin() + std::ptrdiff_t(divergence->step) + 1, fewer.end());
        steps = std::move(fewer);
        return true;
    };
    for (std::size_t run = std::max<std::size_t>(steps.size() / 2, 1); run > 1; run /= 2) {
        for (std::size_t at = 0; at < steps.size() && !deadline.hasExpired();)
            at += drop(at, run) ? 0 : run;
    }
    for (bool dropped = true; dropped && !deadline.hasExpired();) {
        dropped = false;
        for (std::size_t count : {1, 2}) {
            for (std::size_t at = 0; at + count <= steps.size() && !deadline.hasExpired();) {
                if (drop(at, count))
                    dropped = true;
                else
                    ++at;
            }
        }
    }
    return steps;
}

// Steps picked at random among those the user could take at that moment: the model says which.
class StepMaker {
public:
    explicit StepMaker(std::uint64_t seed) : m_random(seed) {}

    std::vector<Step> session(std::size_t count)
    {
        std::vector<Step> steps;
        Model model(initialReadMe);
        while (steps.size() < count) {
            const Step step = next(model);
            if (!model.applies(step))
                continue;
            model.apply(step);
            steps.push_back(step);
        }
        return steps;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N> const T &oneOf(const T (&items)[N])
    {
        return items[below(int(N))];
    }

    // The commands on the menu bar itself have no arrow path; the About items have shortcuts.
    Route route(bool arrows = true, bool shortcut = false)
    {
        std::vector<Route> routes{Route::Trigger, Route::AccessKeys};
        if (arrows)
            routes.push_back(Route::Arrows);
        if (shortcut)
            routes.push_back(Route::Shortcut);
        return routes[std::size_t(below(int(routes.size())))];
    }

    std::string numberText()
    {
        static const char *const fixed[] = {
            "12",  "-40", "1e3",   "2.5E-3", "1.2.3",  "1e400", "0.000001", "99999999999999999999",
            ".5",  "+7",  " 12 ",  "-0",     "1E+308", "3.",    "007",      "1e-320",
            "212", "0",   "-1e308"};
        if (chance(50))
            return oneOf(fixed);
        std::string text;
        const int length = 1 + below(12);
        for (int i = 0; i < length; ++i) {
            const char pick = "0123456789012345678.-e+"[below(23)];
            text += pick;
        }
        return text;
    }

    std::string clipboardText()
    {
        static const char *const words[] = {"abc",
                                            "(Input Units Here)",
                                            "1234567890123456789012345",
                                            "abcdefghijklmnopqrstuvwxy",
                                            "   ",
                                            " ",
                                            "12 apples",
                                            "1/2",
                                            "Kelvin",
                                            "1,5"};
        return chance(60) ? numberText() : oneOf(words);
    }

    // A unit of the window's own list mostly, else a text that names none of them.
    std::string unitText(const Model &model)
    {
        const auto units = engine::unitList(model.category());
        std::string text(units[std::size_t(below(int(units.size())))]);
        if (chance(15)) {
            static const char *const typed[] = {"(Choose One)", "kelvin", "Ounce(s)",
                                                "Celsius ",     "",       "Feet"};
            text = oneOf(typed);
        }
        return text;
    }

    Step categoryStep(const Model &model)
    {
        using K = Step::Kind;
        const int roll = below(100);
        if (roll < 45) {
            if (!model.keyboardInInput()) {
                if (chance(30))
                    return {K::TypeUnit, 0, unitText(model)};
                static const char *const keys[] = {"Tab", "Shift+Tab", "Return"};
                return {K::Key, 0, oneOf(keys)};
            }
            static const char *const keys[] = {
                "0",          "1",           "2",          "3",         "4",         "5",
                "6",          "7",           "8",          "9",         "0",         "1",
                ".",          ".",           "/",          "a",         "Z",         "-",
                "+",          " ",           ",",          "e",         "Backspace", "Backspace",
                "Backspace",  "Del",         "Left",       "Right",     "Home",      "End",
                "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End", "Tab",       "Shift+Tab",
                "Return",     "Esc",         "Ctrl+V",     "Ctrl+C",    "Ctrl+X",    "Ctrl+A",
                "Ctrl+Z",     "Ctrl+H",      "Ctrl+P",     "Ctrl+U"};
            return {K::Key, 0, oneOf(keys)};
        }
        if (roll < 48) {
            static const char *const items[] = {"Paste", "Paste",  "Cut",
                                                "Copy",  "Delete", "Select All"};
            if (model.keyboardInInput())
                return {K::EditMenu, 0, oneOf(items)};
        }
        if (roll < 58)
            return {K::Pick, below(2), unitText(model)};
        if (roll < 72)
            return {K::Convert, chance(5) ? 1 : 0};
        if (roll < 78)
            return {K::Paste, 0, {}, route()};
        if (roll < 82)
            return {K::Copy, 0, {}, route()};
        if (roll < 86)
            return {K::Clear, 0, {}, route()};
        if (roll < 92)
            return clipboardStep();
        if (roll < 93)
            return helpStep();
        if (roll < 97)
            return {K::MainMenu, 0, {}, route(false)};
        if (roll < 99)
            return {K::CloseRequest};
        return readMeStep();
    }

    Step mainMenuStep()
    {
        using K = Step::Kind;
        const int roll = below(100);
        if (roll < 70)
            return {K::Open, below(int(engine::categoryCount))};
        if (roll < 76)
            return {K::AboutProgram, 0, {}, route(true, true)};
        if (roll < 80)
            return {K::AboutAuthor, 0, {}, route(true, true)};
        if (roll < 85)
            return helpStep();
        if (roll < 91)
            return clipboardStep();
        if (roll < 94)
            return readMeStep();
        if (roll < 97)
            return {K::CloseRequest};
        return {K::Exit, 0, {}, route(false)};
    }

    Step clipboardStep()
    {
        const int kind = chance(80) ? 0 : 1 + below(3);
        return {Step::Kind::PutClipboard, kind, kind <= 1 ? clipboardText() : std::string()};
    }

    Step helpStep()
    {
        Step step{Step::Kind::Help, 0, {}, route(false)};
        step.helpClose = static_cast<HelpClose>(below(3));
        return step;
    }

    Step readMeStep()
    {
        static const char *const texts[] = {"", "VELQ help\r\n", "Line one\r\n\r\n  Line three"};
        if (chance(25))
            return {Step::Kind::WriteReadMe, 1};
        return {Step::Kind::WriteReadMe, 0, oneOf(texts)};
    }

    Step next(const Model &model)
    {
        if (model.ended())
            return {Step::Kind::Start};
        if (model.onMainMenu())
            return mainMenuStep();
        return categoryStep(model);
    }

    std::mt19937_64 m_random;
};

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

class UserSessionModelTest : public QObject {
    Q_OBJECT

private:
    void playSeeds(int firstSeed, int seeds, int steps)
    {
        const testing::PictureFolder folder;
        QElapsedTimer clock; // reported, never judged
        clock.start();
        long long played = 0;
        QStringList failures;
        int replays = 0;
        qint64 shrinkingMs = 0;
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            const std::vector<Step> sequence =
                StepMaker(std::uint64_t(seed)).session(std::size_t(steps));
            const std::optional<Divergence> divergence = play(folder.path(), sequence);
            if (!divergence) {
                played += steps;
                continue;
            }
            played += qint64(divergence->step) + 1;
            std::vector<Step> prefix(sequence.begin(),
                                     sequence.begin() + std::ptrdiff_t(divergence->step) + 1);
            const QString replay = QString("seed %1: step %2 of the session diverges "
                                           "(VELQ_SESSION_FIRST_SEED=%1 VELQ_SESSION_SEEDS=1 "
                                           "VELQ_SESSION_STEPS=%2 replays it)")
                                       .arg(seed)
                                       .arg(divergence->step + 1);
            // A minute for each divergence, ten for the whole run: a fault that fails every
            // seed is shown short for the first ones and by its seed for the rest.
            const qint64 allowedMs = std::min<qint64>(60000, 600000 - shrinkingMs);
            if (allowedMs <= 0) {
                failures << replay + "; left unshrunk\n  => " +
                                divergence->differences.join("\n     ");
                continue;
            }
            QElapsedTimer shrinkClock;
            shrinkClock.start();
            const std::vector<Step> shortest = shrink(folder.path(), prefix, divergence->field(),
                                                      QDeadlineTimer(allowedMs), replays);
            shrinkingMs += shrinkClock.elapsed();
            const std::optional<Divergence> shown = play(folder.path(), shortest);
            QStringList lines;
            for (const Step &step : shortest)
                lines << "  " + QString::fromStdString(describe(step));
            failures << replay + QString("; the shortest sequence found (%1 steps):\n%2\n  => %3")
                                     .arg(shortest.size())
                                     .arg(lines.join('\n'),
                                          (shown ? shown->differences : divergence->differences)
                                              .join("\n     "));
        }
        qInfo("%lld steps in %d seeds from seed %d, %lld ms, %d replays to shrink, %lld "
              "divergences",
              played, seeds, firstSeed, clock.elapsed(), replays, qint64(failures.size()));
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n\n")));
    }

private slots:
    void randomSessionsFollowTheModel()
    {
        playSeeds(fromEnvironment("VELQ_SESSION_FIRST_SEED", 1),
                  fromEnvironment("VELQ_SESSION_SEEDS", 8),
                  fromEnvironment("VELQ_SESSION_STEPS", 500));
    }

    // The soak run: the same sessions, longer and from other seeds; brief unless lengthened.
    void longSessionsFollowTheModel()
    {
        playSeeds(fromEnvironment("VELQ_SESSION_FIRST_SEED", 1000),
                  fromEnvironment("VELQ_SESSION_SEEDS", 4),
                  fromEnvironment("VELQ_SESSION_STEPS", 2500));
    }
};

// As QTEST_MAIN, but a long run takes as long as it was asked to take, beyond Qt Test's five
// minutes for a test function.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    UserSessionModelTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "usersessionmodeltest.moc"
