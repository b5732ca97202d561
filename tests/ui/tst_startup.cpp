#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/windows.h"
#include "tests/support/qt_test_support.h"

#include <QDir>
#include <QFile>

#include <vector>

// Start-up as the program does it: the four windows created by the application,
// the main window loading the settings file, shown by the event loop, and Ctrl+K
// ending the run.
class TestStartup : public QObject {
    Q_OBJECT

    // Outlives the test's windows.
    model::TNastaveni settings;

  private slots:
    void startAndEndWithCtrlK() {
        // The settings file of this test's own settings folder.
        const QDir home(qEnvironmentVariable("XDG_CONFIG_HOME"));
        QVERIFY(home.mkpath(QStringLiteral("talvoran")));
        QFile ini(home.filePath(QStringLiteral("talvoran/Talvoran.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Data]\r\nspo1=14\r\nz4=5000\r\n");
        ini.close();

        auto* app = platform::Application::Instance();
        testsupport::ModalWatcher watcher;
        const auto windows = ui::CreateWindows(*app, settings);
        ui::TfrmHlavni* const frmHlavni = &windows->frmHlavni;
        // The four windows in their order, all hidden, the first the main window,
        // which has loaded the settings file.
        const std::vector<platform::Form*> expected{frmHlavni, &windows->AboutBox,
                                                    &windows->frmNastav, &windows->frmNapoveda};
        QCOMPARE(app->Forms(), expected);
        for (const platform::Form* form : expected) {
            QVERIFY(form != nullptr);
            QVERIFY(form->isHidden());
        }
        QCOMPARE(app->MainForm(), frmHlavni);
        QCOMPARE(settings.spo1, 14);
        QCOMPARE(settings.z4, 5000);
        QCOMPARE(settings.spo2, 7);

        bool shown = false;
        bool active = false;
        QWidget* focus = nullptr;
        QTimer::singleShot(0, app, [&] {
            shown = frmHlavni->isVisible();
            active = QTest::qWaitForWindowActive(frmHlavni);
            active = active && QApplication::activeWindow() == frmHlavni;
            QTRY_VERIFY(QApplication::focusWidget() != nullptr);
            focus = QApplication::focusWidget();
            QTest::keyClick(focus, Qt::Key_K, Qt::ControlModifier);
        });

        QCOMPARE(testsupport::RunWithWatchdog(app), 0);
        QVERIFY(shown);
        QVERIFY(active);
        QCOMPARE(focus, frmHlavni->edtLidi);
        QVERIFY(frmHlavni->isHidden());
        QVERIFY(windows->AboutBox.isHidden() && windows->frmNastav.isHidden() &&
                windows->frmNapoveda.isHidden());
        QCOMPARE(watcher.boxes.size(), 0);
        // Nothing was written at exit.
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("[Data]\r\nspo1=14\r\nz4=5000\r\n"));
    }
};

TALVORAN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
