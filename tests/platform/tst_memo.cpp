#include "platform/bit_btn.h"
#include "platform/memo.h"
#include "tests/support/qt_test_support.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// A window with a memo and a default OK button after it in the tab order.
class MemoForm : public platform::Form {
  public:
    MemoForm() : Form(platform::FormDesign{.size = {469, 509}}) {
        memo = new platform::Memo(Client());
        Place(memo, 16, 16, 425, 385);
        ok = new platform::BitBtn(platform::BitBtn::Kind::Ok, QString(), Client());
        Place(ok, 192, 424, 89, 41);
        setTabOrder(memo, ok);
        connect(ok, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    platform::Memo* memo;
    platform::BitBtn* ok;
    int clicks = 0;
};

const QStringList kLines{QStringLiteral("Nápověda"),
                         QString(),
                         QStringLiteral("     O programu"),
                         QStringLiteral("Program Talvoran počítá rozlohy "),
                         QString(),
                         QStringLiteral("  ")};

}  // namespace

class TestMemo : public QObject {
    Q_OBJECT

    std::unique_ptr<MemoForm> form;

  private slots:
    void init() {
        form = std::make_unique<MemoForm>();
        form->memo->SetLines(kLines);
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->memo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form->memo);
    }
    void cleanup() { form.reset(); }

    // Every line comes back as it was given, spaces and empty lines included.
    void linesKeptExactly() { QCOMPARE(form->memo->Lines(), kLines); }

    // No key changes the text, Enter stays in the memo instead of pressing the
    // default button, and Escape does nothing.
    void keysChangeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r";
        QTest::newRow("a letter") << int(Qt::Key_X) << 0 << "x";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "";
        QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << "";
        QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier) << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "";
    }
    void keysChangeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QGuiApplication::clipboard()->setText(QStringLiteral("vloženo"));
        // Some text selected, the caret inside it, so that every edit would show.
        QTextCursor cursor = form->memo->textCursor();
        cursor.setPosition(3);
        cursor.setPosition(12, QTextCursor::KeepAnchor);
        form->memo->setTextCursor(cursor);
        QTest::keyClick(form->memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        testsupport::Type(form->memo, text, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->memo->Lines(), kLines);
        QCOMPARE(form->clicks, 0);
        QVERIFY(form->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->memo);
    }

    // Tab leaves the memo for the button, where Enter presses it.
    void tabThenEnter() {
        QTest::keyClick(form->memo, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), form->ok);
        QTest::keyClick(form->ok, Qt::Key_Return);
        QCOMPARE(form->clicks, 1);
        QCOMPARE(form->memo->Lines(), kLines);
    }

    // Long lines wrap at word boundaries; only the vertical scroll bar is shown,
    // always; the text scrolls, and the caret and selection move with the keyboard.
    void wrapsAndScrolls() {
        platform::Memo* memo = form->memo;
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(memo->verticalScrollBar()->isVisible());
        QVERIFY(!memo->horizontalScrollBar()->isVisible());

        const QString longLine = QStringLiteral("slovo ").repeated(60);
        memo->SetLines({longLine});
        QCOMPARE(memo->Lines(), QStringList{longLine});
        QTextLayout* layout = memo->document()->firstBlock().layout();
        QVERIFY(layout->lineCount() > 3);
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            // Each wrapped line ends after a whole word and its space.
            const QTextLine line = layout->lineAt(i);
            QCOMPARE(longLine.mid(line.textStart(), line.textLength()).right(6),
                     QStringLiteral("slovo "));
        }

        QStringList many;
        for (int i = 1; i <= 80; ++i) {
            many << QStringLiteral("řádek %1").arg(i);
        }
        memo->SetLines(many);
        QScrollBar* bar = memo->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(bar->value() > 0);
        QVERIFY(memo->textCursor().atEnd());
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("řádek 1") + QChar(0x2029));
        QCOMPARE(memo->Lines(), many);
    }
};

TALVORAN_TEST_MAIN(TestMemo)
#include "tst_memo.moc"
