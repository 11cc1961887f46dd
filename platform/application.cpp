#include "application.h"

#include "qt/startupdiagnosis.h"
#include "qt/windowsystem.h"

#include <QApplication>

#include <utility>

namespace velq::platform {

class Application::Impl {
public:
    Impl(int &argc, char **argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int &argc, char **argv)
{
    detail::chooseWindowSystem(argc, argv);
    detail::diagnoseStartUp(argc, argv, [&] { m_impl = std::make_unique<Impl>(argc, argv); });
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
