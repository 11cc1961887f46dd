// The widget of Picture and of Image, which is a Picture that only shows.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QMouseEvent;
class QPaintEvent;

namespace velq::platform::detail {

class PictureWidget final : public QWidget {
public:
    PictureWidget(QWidget *parent, bool takesClicks);

    // Read for its place on this screen, at most as large as that place in device pixels.
    bool load(const std::string &path);

    const bool takesClicks;
    QPixmap pixmap;
    QString placeholder;
    bool border = false;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace velq::platform::detail
