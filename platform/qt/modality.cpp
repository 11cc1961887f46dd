#include "modality.h"

#include <QApplication>
#include <QWidget>

namespace velq::platform::detail {

bool beneathModalWindow(const QWidget &window)
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != &window;
}

bool takesCommands(const QWidget &window)
{
    return window.isVisible() && !beneathModalWindow(window);
}

bool takesInput(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && !beneathModalWindow(*widget->window());
}

} // namespace velq::platform::detail
