#include "platform/button.h"
#include "tests/support/qt_test_support.h"

#include <QLineEdit>

namespace {

// A window with an edit and a push button, counting the button's clicks and
// noting the window's modal result as the click handler sees it.
class ButtonForm : public platform::Form {
  public:
    explicit ButtonForm(platform::ModalResult result)
        : Form(platform::FormDesign{.size = {300, 200}}) {
        edit = new QLineEdit(Client());
        Place(edit, 16, 16, 120, 26);
        button = new platform::Button(QStringLiteral("OK"), Client());
        button->setDefault(true);
        button->SetModalResult(result);
        Place(button, 137, 100, 92, 30);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            resultAtClick = GetModalResult();
        });
    }
    QLineEdit* edit;
    platform::Button* button;
    int clicks = 0;
    platform::ModalResult resultAtClick = platform::ModalResult::None;
};

}  // namespace

class TestButton : public QObject {
    Q_OBJECT
  private slots:
    // The default button is pressed by Enter from a control that does not take
    // Enter, as on the button itself. With a modal result it sets that result
    // before its click handler runs, which ends the modal wait; without one the
    // window stays open.
    void defaultAndModalResult_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        const int ok = int(platform::ModalResult::Ok);
        QTest::newRow("Enter in an edit") << ok << "edit" << int(Qt::Key_Return);
        QTest::newRow("Enter on the button") << ok << "button" << int(Qt::Key_Return);
        QTest::newRow("Space on the button") << ok << "button" << int(Qt::Key_Space);
        QTest::newRow("no modal result")
            << int(platform::ModalResult::None) << "button" << int(Qt::Key_Return);
    }
    void defaultAndModalResult() {
        QFETCH(int, result);
        QFETCH(QString, focus);
        QFETCH(int, key);
        ButtonForm form{platform::ModalResult(result)};
        testsupport::ModalWatcher watcher;
        watcher.Expect(&form);
        bool checked = false;
        bool stillOpen = false;
        QTimer::singleShot(30, &form, [&] {
            QWidget* target = focus == u"edit" ? static_cast<QWidget*>(form.edit) : form.button;
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
            QTimer::singleShot(50, &form, [&] {
                stillOpen = form.isVisible();
                form.close();
                checked = true;
            });
        });
        const platform::ModalResult ended = form.ShowModal();
        QTRY_VERIFY(checked);
        QCOMPARE(form.clicks, 1);
        QCOMPARE(int(form.resultAtClick), result);
        const bool hasResult = result != int(platform::ModalResult::None);
        QCOMPARE(stillOpen, !hasResult);
        QCOMPARE(ended, hasResult ? platform::ModalResult::Ok : platform::ModalResult::Cancel);
    }
};

TALVORAN_TEST_MAIN(TestButton)
#include "tst_button.moc"
