#include "image.h"

#include "qt/picturefile.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace velq::platform {

namespace detail {

class ImageWidget final : public QWidget {
public:
    using QWidget::QWidget;

    QPixmap pixmap;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (pixmap.isNull())
            return;
        QPainter painter(this);
        painter.drawPixmap(rect(), pixmap);
    }
};

} // namespace detail

Image::Image(Window &window, std::string_view name, Rect place)
    : Control(new detail::ImageWidget(clientOf(window)), name, place)
{
    m_widget->setFocusPolicy(Qt::NoFocus);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

detail::ImageWidget *Image::image() const
{
    return static_cast<detail::ImageWidget *>(m_widget);
}

bool Image::load(const std::string &path)
{
    image()->pixmap = loadPicture(path, *m_widget);
    image()->update();
    return hasImage();
}

bool Image::hasImage() const
{
    return !image()->pixmap.isNull();
}

} // namespace velq::platform
