#include "application.h"

#include "qt/startupdiagnosis.h"
#include "qt/windowsystem.h"

#include <QApplication>

#include <utility>

namespace velq::platform {

Application::Application(int &argc, char **argv)
{
    chooseWindowSystem(argc, argv);
    detail::diagnoseStartUp(argc, argv,
                            [&] { m_app = std::make_unique<QApplication>(argc, argv); });
    QApplication::setQuitOnLastWindowClosed(true);
}

Application::~Application() = default;

int Application::run()
{
    return QApplication::exec();
}

void post(std::function<void()> action)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [action = std::move(action)] { action(); },
        Qt::QueuedConnection);
}

} // namespace velq::platform
