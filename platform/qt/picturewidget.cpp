#include "picturewidget.h"

#include "accessibility.h"
#include "picturefile.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QtMath>

namespace velq::platform::detail {

PictureWidget::PictureWidget(QWidget *parent, bool takesClicks)
    : QWidget(parent), takesClicks(takesClicks)
{
    setFocusPolicy(Qt::NoFocus);
    if (takesClicks) {
        setCursor(Qt::PointingHandCursor);
        // Out of the keyboard's way, but a button all the same to a screen reader or voice
        // control.
        setAccessibleKind(this, AccessibleKind::PictureButton);
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

bool PictureWidget::load(const std::string &path)
{
    const qreal ratio = devicePixelRatioF();
    pixmap = readPicture(path, ratio, QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
    update();
    return !pixmap.isNull();
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!pixmap.isNull()) {
        // Drawn for this density it maps pixel for pixel; any other picture is smoothed.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(area, pixmap);
    } else if (takesClicks) {
        // Something to click all the same. A picture that only shows leaves its area blank.
        painter.fillRect(area, QColor(192, 192, 192));
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, placeholder);
    }
    if (border) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void PictureWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (onMouseDown)
        onMouseDown();
}

void PictureWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (onMouseUp)
        onMouseUp();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
}

} // namespace velq::platform::detail
