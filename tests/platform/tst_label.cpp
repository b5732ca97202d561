/*
 * Checks platform::Label against Qt. A caption change must resize the label to the text's advance
 * plus margin and frame width on both sides, without changing its height or position. Its sizeHint
 * and minimumSizeHint must match a plain-text QLabel over a grid of texts, font sizes, stretches
 * and settings. When painted, a later sibling label must cover an earlier one. Each test builds
 * its own widgets, so no state passes between them.
 */
#include "platform/label.h"
#include "tests/support/qt_test_support.h"

#include <QImage>

class TestLabel : public QObject {
    Q_OBJECT
  private slots:
    // A label sizes itself to its whole text, however long, and never wraps.
    void sizesToItsText() {
        QWidget window;
        // The label starts empty and is a child of the window, so its position is window-relative
        // and must stay at 0,0.
        auto* label = new platform::Label(QString(), &window);
        label->SetCaption(QStringLiteral("Součet:"));
        // Height is taken from a one-line caption; the much longer caption may change only the
        // width, which shows that the label does not wrap.
        const int height = label->height();
        label->SetCaption(QStringLiteral("Součet:   1.04981744815318E16 m²"));
        // The expected width is the caption's horizontal advance plus margin and frame width on
        // each side; with margin 0 and frame width 0 it is the advance alone.
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->Caption()) +
                                     2 * (label->margin() + label->frameWidth()));
        QCOMPARE(label->height(), height);
        QCOMPARE(label->pos(), QPoint(0, 0));
    }

    // Measured once, a label still gets exactly the size QLabel gives the same
    // text, font and settings, including where QLabel measures its own way.
    void sizeIsQLabels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("stretch");
        QTest::addColumn<QString>("setting");
        // Each pair is a row-name fragment and a text: empty, whitespace only, two lines, an
        // ampersand, and twelve repeats of a phrase.
        const QList<std::pair<QString, QString>> texts{
            {"caption", QStringLiteral("Počet psů:")},
            {"result", QStringLiteral("Výzbroj:  1 234,5678 m²")},
            {"empty", QString()},
            {"spaces", QStringLiteral("   ")},
            {"two lines", QStringLiteral("Spíž:\nKůlna:")},
            {"ampersand", QStringLiteral("Zbroj & střelivo")},
            {"long", QStringLiteral("Podíl plochy hradeb: ").repeated(12)},
        };
        // Each setting selects one branch in sizeIsQLabels, applied to both labels; "plain"
        // matches no branch and leaves the defaults.
        const QStringList settings{"plain",     "right",    "centred",   "margins",
                                   "min width", "min size", "word wrap", "margin",
                                   "indent",    "frame",    "buddy"};
        // The rows are the full cross product: 7 texts times 11 settings times 3 fonts gives 231
        // rows.
        for (const auto& [name, text] : texts) {
            for (const QString& setting : settings) {
                for (const auto& [pixels, stretch] :
                     {std::pair{12, 83}, std::pair{10, 83}, std::pair{15, 100}}) {
                    // Row names read like "caption, plain, 12 px at 83 %", so a failing
                    // combination can be read off the name.
                    QTest::addRow("%s, %s, %d px at %d %%", qPrintable(name), qPrintable(setting),
                                  pixels, stretch)
                        << text << pixels << stretch << setting;
                }
            }
        }
    }
    void sizeIsQLabels() {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(int, stretch);
        QFETCH(QString, setting);
        QWidget window;
        auto* buddy = new QWidget(&window);
        platform::Label label(text);
        QLabel reference(text);
        // Forcing plain text stops QLabel from choosing rich text by looking at the content.
        reference.setTextFormat(Qt::PlainText);
        // The cast lets one loop configure both widgets through QLabel, so every setting is
        // identical and any size difference comes from the label itself.
        for (QLabel* each : {static_cast<QLabel*>(&label), &reference}) {
            QFont font(QStringLiteral("Sans Serif"));
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            each->setFont(font);
            if (setting == "right")
                each->setAlignment(Qt::AlignRight | Qt::AlignTop);
            if (setting == "centred")
                each->setAlignment(Qt::AlignCenter);
            if (setting == "margins")
                each->setContentsMargins(3, 1, 5, 2);
            if (setting == "min width")
                each->setMinimumWidth(40);
            if (setting == "min size")
                each->setMinimumSize(300, 30);
            if (setting == "word wrap")
                each->setWordWrap(true);
            if (setting == "margin")
                each->setMargin(4);
            if (setting == "indent")
                each->setIndent(6);
            if (setting == "frame")
                each->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (setting == "buddy")
                each->setBuddy(buddy);
        }
        // minimumSizeHint is checked separately because QLabel computes it apart from sizeHint.
        QCOMPARE(label.sizeHint(), reference.sizeHint());
        QCOMPARE(label.minimumSizeHint(), reference.minimumSizeHint());
    }

    // Where two labels overlap, the later one paints over the earlier one: nothing
    // of the earlier text shows through the later label.
    void laterLabelPaintsOver() {
        QWidget window;
        window.resize(300, 40);
        // A long run of wide letters makes the earlier label's text reach well past x = 40, under
        // the later label.
        auto* earlier =
            new platform::Label(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMM"), &window);
        // The later caption is only spaces, so any non-background pixel inside its rectangle can
        // only come from the earlier label.
        auto* later = new platform::Label(QStringLiteral("          "), &window);
        later->move(40, 0);
        QVERIFY(earlier->geometry().intersects(later->geometry()));
        const QImage image = window.grab().toImage();
        const QRgb background = window.palette().color(QPalette::Window).rgb();
        int showingThrough = 0;
        const QRect covered = later->geometry();
        // Geometry is in window coordinates, like the grabbed image; the loop bounds are
        // inclusive, matching QRect's right and bottom.
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            for (int x = covered.left(); x <= covered.right(); ++x) {
                showingThrough += image.pixel(x, y) != background;
            }
        }
        QCOMPARE(showingThrough, 0);
    }
};

TALVORAN_TEST_MAIN(TestLabel)
#include "tst_label.moc"
