// The desktop's message boxes, as the running program shows them.
#include "platform/alerts.h"
#include "guitestsupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace velq;
using namespace velq::platform;

class AlertsTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void desktopMessageBoxIsModalWithOkOnly_data()
    {
        QTest::addColumn<MessageIcon>("icon");
        QTest::addColumn<QMessageBox::Icon>("expected");
        QTest::newRow("exclamation") << MessageIcon::Exclamation << QMessageBox::Warning;
        QTest::newRow("critical") << MessageIcon::Critical << QMessageBox::Critical;
        QTest::newRow("information") << MessageIcon::Information << QMessageBox::Information;
    }
    void desktopMessageBoxIsModalWithOkOnly()
    {
        QFETCH(MessageIcon, icon);
        QFETCH(QMessageBox::Icon, expected);
        m_guard.stop();
        QString seen;
        QTimer watcher;
        QDeadlineTimer deadline(5000);
        connect(&watcher, &QTimer::timeout, &watcher, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && deadline.hasExpired())
                    modal->close();
                return;
            }
            seen = QStringList{box->windowTitle(), box->text(),
                               QString::number(box->icon() == expected),
                               QString::number(box->standardButtons() == QMessageBox::Ok)}
                       .join('|');
            box->button(QMessageBox::Ok)->click();
        });
        watcher.start(10);
        DesktopAlerts().messageBox("Letters are not allowed in the Input Box", icon, "Error");
        QCOMPARE(seen, QString("Error|Letters are not allowed in the Input Box|1|1"));
        m_guard.start();
    }
};

QTEST_MAIN(AlertsTest)
#include "alertstest.moc"
