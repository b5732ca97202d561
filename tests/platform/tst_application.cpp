/*
 * Tests the application layer's error reporting, style, window icon and shutdown rule under
 * QtTest. Most tests drive small forms whose handlers throw, through FailingEdit or Guarded, and
 * inspect the modal boxes that testsupport::ModalWatcher records: title, text, icon, format and
 * buttons. ErrorBoxText is also checked on its own for when it adds a full stop. The last two
 * tests share the member failing: failingFormCreate passes it to CreateForm and expects it to be
 * MainForm, and closingMainWindowEndsProgram then closes it to end the event loop.
 */
#include "platform/application.h"
#include "platform/form.h"
#include "tests/support/qt_test_support.h"

#include <QIcon>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

// A control whose key handler fails, as any event handler of the program may.
class FailingEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    QString message;
    // Counts F5 presses, so a test can tell the handler ran exactly once before its exception
    // reached the box.
    int handled = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F5) {
            ++handled;
            // The exception leaves keyPressEvent and so the event dispatch; the application is
            // expected to catch it and show message in a box.
            throw std::runtime_error(message.toStdString());
        }
        if (event->key() == Qt::Key_F6) {
            // EAbort is the silent kind of failure: abortShowsNothing expects no box for it.
            throw platform::EAbort();
        }
        // Every other key, including the digits typed after the box, is handled as by a plain
        // QLineEdit.
        QLineEdit::keyPressEvent(event);
    }
};

class TestForm : public platform::Form {
  public:
    TestForm() : Form(platform::FormDesign{.size = {300, 200}}) {
        // Both edits are children of the client area; other gives the window a second control that
        // could take the focus.
        edit = new FailingEdit(Client());
        Place(edit, 10, 10, 100, 24);
        other = new QLineEdit(Client());
        Place(other, 10, 50, 100, 24);
    }
    FailingEdit* edit;
    QLineEdit* other;
};

// Its creation handler fails halfway.
class FailingCreateForm : public platform::Form {
  public:
    FailingCreateForm() : Form(platform::FormDesign{.size = {200, 100}}) {}
    void FormCreate() override {
        before = true;
        throw std::runtime_error("Soubor nelze přečíst");
        // Never runs; failingFormCreate checks that after stays false, showing the rest of the
        // handler is skipped once it throws.
        after = true;
    }
    bool before = false;
    bool after = false;
};

class PlainForm : public platform::Form {
  public:
    PlainForm() : Form(platform::FormDesign{.size = {200, 100}}) {}
};

}  // namespace

class TestApplication : public QObject {
    Q_OBJECT

    // The main window of the last two tests, made by the first of them.
    std::unique_ptr<FailingCreateForm> failing;

  private slots:
    // Each message ending in a letter (accented too), a digit or '/' gains a full stop. Each
    // ending in '.', a blank, '!', ')', ',' or '-' stays as it is; all of these sort at or below
    // '.', and '/' is the character just above it. An empty message stays empty.
    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Invalid floating point operation"
                                << "Invalid floating point operation.";
        QTest::newRow("digit") << "Chyba 42"
                               << "Chyba 42.";
        QTest::newRow("accented letter") << "Nelze uložit"
                                         << "Nelze uložit.";
        QTest::newRow("slash, just above the stop") << "a/"
                                                    << "a/.";
        QTest::newRow("full stop") << "Hotovo."
                                   << "Hotovo.";
        QTest::newRow("blank") << "Hotovo "
                               << "Hotovo ";
        QTest::newRow("exclamation mark") << "Pozor!"
                                          << "Pozor!";
        QTest::newRow("closing parenthesis") << "(x)"
                                             << "(x)";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::Application::ErrorBoxText(message), shown);
    }

    // The box of an exception leaving an event handler, and the program going on.
    void exceptionInEventHandler_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("gets a full stop") << "Invalid floating point operation"
                                          << "Invalid floating point operation.";
        QTest::newRow("already ends with one") << "Nelze zapsat."
                                               << "Nelze zapsat.";
        // The box format is checked as Qt::PlainText, so the tags appear literally and only the
        // stop is added.
        QTest::newRow("shown as it stands, never as markup") << "<b>Nelze</b> zapsat"
                                                             << "<b>Nelze</b> zapsat.";
    }
    void exceptionInEventHandler() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        TestForm form;
        form.edit->message = message;
        form.Show();
        // Key clicks reach form.edit only once the window is active and the edit holds the focus;
        // without these waits the F5 could go elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form.edit);

        testsupport::ModalWatcher watcher;
        // Armed before the key click, so the box raised while the F5 is handled is recorded.
        watcher.ExpectBoxes();
        QTest::keyClick(form.edit, Qt::Key_F5);
        QCOMPARE(form.edit->handled, 1);
        QCOMPARE(watcher.boxes.size(), 1);
        const testsupport::SeenBox& box = watcher.boxes.front();
        // The box title is the application's name.
        QCOMPARE(box.title, QStringLiteral("Talvoran"));
        QCOMPARE(box.text, shown);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.format, Qt::PlainText);
        // Exactly one button, and it is the OK button.
        QCOMPARE(box.buttons, 1);
        QVERIFY(box.okButton);

        // Focus is back where it was, and the next event is handled normally.
        QTRY_COMPARE(QApplication::focusWidget(), form.edit);
        // Typing "12" after the box and finding it in the edit shows that both the event loop and
        // the edit survived the exception.
        QTest::keyClicks(form.edit, "12");
        QCOMPARE(form.edit->text(), QStringLiteral("12"));
    }

    void abortShowsNothing() {
        TestForm form;
        testsupport::ModalWatcher watcher;
        QTest::keyClick(form.edit, Qt::Key_F6);
        // The short wait gives a box the chance to appear if the abort were reported.
        QTest::qWait(30);
        QCOMPARE(watcher.boxes.size(), 0);
    }

    // A failing signal handler goes to the same box, and the control keeps working.
    void exceptionInGuardedHandler() {
        QPushButton button;
        int clicks = 0;
        // Guarded wraps the lambda so an exception in it is reported like one from an event
        // handler; two clicks and two boxes show the connection still fires after a failure.
        QObject::connect(&button, &QPushButton::clicked, &button, platform::Guarded([&] {
            ++clicks;
            throw std::runtime_error("Nelze zapsat do Talvoran.ini");
        }));
        testsupport::ModalWatcher watcher;
        watcher.ExpectBoxes();
        button.click();
        button.click();
        QCOMPARE(clicks, 2);
        QCOMPARE(watcher.boxes.size(), 2);
        QCOMPARE(watcher.boxes[1].text, QStringLiteral("Nelze zapsat do Talvoran.ini."));
    }

    // The application's style draws its icons as the style it stands on does.
    void styleIconsAsBaseStyle_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("stop icon") << int(QStyle::SP_MessageBoxCritical);
    }

    void styleIconsAsBaseStyle() {
        QFETCH(int, which);
        const auto pixmap = QStyle::StandardPixmap(which);
        // The application style must be a QProxyStyle; the name of its base style is used to build
        // a fresh, unwrapped reference style.
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(proxy != nullptr);
        std::unique_ptr<QStyle> reference(QStyleFactory::create(proxy->baseStyle()->name()));
        QVERIFY(reference != nullptr);
        const QIcon expected = reference->standardIcon(pixmap);
        const QIcon icon = QApplication::style()->standardIcon(pixmap);
        QVERIFY(!icon.isNull());
        // The sizes and the images at 8, 16 and 32 pixels must all match the reference.
        QCOMPARE(icon.availableSizes(), expected.availableSizes());
        for (const int size : {8, 16, 32}) {
            QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
        }
    }

    void windowIconFromFile() {
        QImage image(32, 32, QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Colour depends on position and alpha alternates 0 and 255 in a chequer; e.g.
                // pixel (3, 2) has x + y = 5, odd, so it is opaque with red 24, green 16, blue
                // 128, which the last comparison expects unchanged.
                image.setPixel(x, y, qRgba(x * 8, y * 8, 128, (x + y) % 2 ? 255 : 0));
            }
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("icon.png"));
        QVERIFY(image.save(file, "PNG"));
        platform::Application::Instance()->SetIcon(file);
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        // As Qt's own loading of the file gives it.
        QCOMPARE(icon.pixmap(32).toImage(), QIcon(file).pixmap(32).toImage());
        // An opaque pixel must come through with its colour, ruling out a blank or recoloured
        // icon.
        QCOMPARE(icon.pixmap(32).toImage().pixel(3, 2), image.pixel(3, 2));
    }

    // A failing creation handler is reported, the rest of it skipped, and the
    // window still created. Runs before anything else is created, so the failing
    // window becomes the main window; the last test relies on that.
    void failingFormCreate() {
        testsupport::ModalWatcher watcher;
        watcher.ExpectBoxes();
        auto* app = platform::Application::Instance();
        // Held by the member rather than on the stack, so the window outlives this test and
        // closingMainWindowEndsProgram can close it.
        failing = std::make_unique<FailingCreateForm>();
        FailingCreateForm* form = failing.get();
        app->CreateForm(*form);
        QVERIFY(form->before);
        QVERIFY(!form->after);
        // The failure leaves the window created but not shown.
        QVERIFY(form->isHidden());
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(watcher.boxes[0].text, QStringLiteral("Soubor nelze přečíst."));
        QCOMPARE(app->MainForm(), form);
    }

    // Closing the main window ends the program with 0 although another window is open.
    void closingMainWindowEndsProgram() {
        auto* app = platform::Application::Instance();
        PlainForm secondForm;
        PlainForm* second = &secondForm;
        // A form created after the main one must not replace it as MainForm.
        app->CreateForm(*second);
        QVERIFY(app->MainForm() != second);
        bool secondOpen = false;
        // Runs inside the event loop started below: it opens the second window, records that it is
        // visible, then closes the main window, which alone must end the loop.
        QTimer::singleShot(50, app, [&] {
            second->Show();
            secondOpen = second->isVisible();
            app->MainForm()->close();
        });
        // RunWithWatchdog returns the loop's exit code; 0 means a normal end while the second
        // window was still open.
        QCOMPARE(testsupport::RunWithWatchdog(app), 0);
        QVERIFY(secondOpen);
        QVERIFY(app->MainForm()->isHidden());
    }
};

TALVORAN_TEST_MAIN(TestApplication)
#include "tst_application.moc"
