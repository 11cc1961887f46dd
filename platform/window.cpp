#include "window.h"

#include "qt/accessibility.h"
#include "qt/clientarea.h"
#include "qt/keyboardreturn.h"
#include "qt/modality.h"
#include "qt/picturefile.h"
#include "qt/qtstrings.h"
#include "qt/stylesheet.h"
#include "qt/textfit.h"
#include "qt/windowparts.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace velq::platform {

namespace {

// The client area asks for exactly the size the window was laid out in; a resizable window may
// grow around it, but nothing on it moves.
// It paints its background itself rather than through a palette: a palette of its own would give
// every control on it a palette never seen before, and the style caches its drawings of combo
// boxes under the palette's key, keys it never lets go of, so each opening of a window would leave
// a little memory behind for good.
class ClientArea final : public QWidget {
public:
    ClientArea(QSize size, QColor background, QWidget *parent)
        : QWidget(parent), m_size(size), m_background(background)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(event->rect(), m_background);
    }

private:
    QSize m_size;
    QColor m_background;
};

} // namespace

class Window::Impl final : public QWidget {
public:
    explicit Impl(const WindowOptions &options) : fitsTextToBoxes(options.fitTextToBoxes)
    {
        setObjectName(detail::toQString(options.name));
        setWindowTitle(detail::toQString(options.caption));
        detail::setAccessibleKind(this, detail::AccessibleKind::Frame);
        // The controls are laid out in twips for one size of text; the desktop's own font would
        // outgrow their boxes.
        detail::setFace(*this, detail::windowFont());

        // No control box: no system menu, no minimise, maximise or close button.
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
        if (options.border == Border::None)
            flags |= Qt::FramelessWindowHint;
        else
            flags |= Qt::WindowTitleHint;
        if (!options.showInTaskbar)
            flags |= Qt::Tool;
        setWindowFlags(flags);

        const QSize clientSize(toPixels(options.client.width), toPixels(options.client.height));
        const QColor background(options.background.red, options.background.green,
                                options.background.blue);
        m_client = new ClientArea(clientSize, background, this);
        m_client->setObjectName(QLatin1String(detail::clientAreaObjectName));

        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
        m_layout->addWidget(m_client, 1);
        if (options.border != Border::Sizable) {
            m_client->setFixedSize(clientSize);
            m_layout->setSizeConstraint(QLayout::SetFixedSize);
        } else {
            // Nothing moves or grows when a resizable window is made larger, but a smaller one
            // would cut off its controls: the window goes no smaller than it was laid out in,
            // which the window manager learns from the window's size hints.
            m_client->setMinimumSize(clientSize);
        }
    }

    QWidget *client() const { return m_client; }
    void setMenuBar(QMenuBar *bar)
    {
        bar->setParent(this);
        m_layout->setMenuBar(bar);
    }

    std::function<void()> onCloseRequest;
    QEventLoop *modalLoop = nullptr;

    void closeByProgram()
    {
        m_closingByProgram = true;
        close();
        m_closingByProgram = false;
    }

    const bool fitsTextToBoxes;
    // Set once the window's boxes have their texts and the face is fitted to them.
    bool fitted = false;

protected:
    // A new style or style sheet (a platform theme sets its own once the program runs, and again
    // when its settings change) brings its own paddings: the face is stated and fitted again, the
    // fitting once every control has been restyled.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            detail::holdLook(*this);
            if (fitted && !m_refitPending) {
                m_refitPending = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        detail::fitFontToBoxes(*this);
                        m_refitPending = false;
                    },
                    Qt::QueuedConnection);
            }
        }
        QWidget::changeEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (m_closingByProgram) {
            event->accept();
            if (modalLoop)
                modalLoop->quit();
            return;
        }
        event->ignore();
        // Qt refuses close() while a close is being handled, so the leave command runs right
        // after this event rather than inside it. By then an earlier request or command may have
        // left the window already (two Alt+F4 in one flush), and a window left takes none.
        if (onCloseRequest) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (detail::takesCommands(*this) && onCloseRequest)
                        onCloseRequest();
                },
                Qt::QueuedConnection);
        }
    }

private:
    ClientArea *m_client = nullptr;
    QVBoxLayout *m_layout = nullptr;
    bool m_closingByProgram = false;
    bool m_refitPending = false;
};

Window::Window(const WindowOptions &options) : m_widget(std::make_unique<Impl>(options)) {}

Window::~Window() = default;

void Window::onLoad(std::function<void()> handler)
{
    m_onLoad = std::move(handler);
}

void Window::onCloseRequest(std::function<void()> handler)
{
    m_widget->onCloseRequest = std::move(handler);
}

void Window::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_widget->adjustSize();
    if (m_onLoad)
        m_onLoad();
    // After the Load, which fills the lists.
    if (m_widget->fitsTextToBoxes) {
        detail::fitFontToBoxes(*m_widget);
        m_widget->fitted = true;
        // The menu bar shares the face, and may be lower in the fitted one: the window is laid
        // out again, so that it opens in the size it goes no smaller than.
        m_widget->adjustSize();
    }
}

void Window::show()
{
    load();
    m_widget->show();
    m_widget->activateWindow();
}

void Window::showModal()
{
    load();
    const detail::KeyboardReturn keyboardReturn;
    keyboardReturn.attach(*m_widget);
    QEventLoop loop;
    m_widget->modalLoop = &loop;
    m_widget->setWindowModality(Qt::ApplicationModal);
    m_widget->show();
    m_widget->activateWindow();
    loop.exec();
    m_widget->modalLoop = nullptr;
}

void Window::hide()
{
    m_widget->hide();
}

void Window::close()
{
    m_widget->closeByProgram();
}

bool Window::isVisible() const
{
    return m_widget->isVisible();
}

void Window::centre()
{
    m_widget->adjustSize();
    const QScreen *screen =
        m_widget->screen() ? m_widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = m_widget->size();
    m_widget->move(area.left() + (area.width() - size.width()) / 2,
                   area.top() + (area.height() - size.height()) / 2);
}

void Window::setIcon(const std::string &path)
{
    // Window icons are small; a large file is read no larger than the largest a desktop shows.
    // The drawing for dense screens, where there is one, joins it.
    QIcon icon;
    const auto add = [&icon, &path](qreal ratio) {
        const QPixmap pixmap = detail::readPicture(path, ratio, QSize(256, 256));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    };
    add(1.0);
    // Without a dense drawing the plain file would only be read a second time.
    if (detail::pictureFileFor(path, 2.0) != path)
        add(2.0);
    if (!icon.isNull())
        m_widget->setWindowIcon(icon);
}

namespace detail {

QWidget *WindowParts::clientArea(Window &window)
{
    return window.m_widget->client();
}

void WindowParts::setMenuBar(Window &window, QMenuBar *bar)
{
    window.m_widget->setMenuBar(bar);
}

} // namespace detail

} // namespace velq::platform
