#include "platform/group_box.h"
#include "platform/spin_edit.h"
#include "tests/support/qt_test_support.h"

#include <QImage>
#include <QLabel>

namespace {

QFont Sized(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

class TestGroupBox : public QObject {
    Q_OBJECT
  private slots:
    // The group's own font reaches the children without a font of their own; a
    // child with its own font keeps it, also when the group's font changes later.
    void childrenKeepTheirFonts() {
        QWidget window;
        window.setFont(Sized(13));
        auto* group = new platform::GroupBox(QStringLiteral("Na jednu hlídku připadá"), &window);
        auto* own = new platform::SpinEdit(group);
        own->setFont(Sized(13));
        auto* inherits = new QLabel(QStringLiteral("luků"), group);
        group->setFont(Sized(17));
        QCOMPARE(own->font().pixelSize(), 13);
        QCOMPARE(inherits->font().pixelSize(), 17);
        group->setFont(Sized(21));
        QCOMPARE(own->font().pixelSize(), 13);
        QCOMPARE(inherits->font().pixelSize(), 21);
        QCOMPARE(window.font().pixelSize(), 13);
    }

    // Children are placed from the group's top left corner, and the group takes
    // no focus.
    void childrenPlacedInTheGroup() {
        QWidget window;
        auto* group = new platform::GroupBox(QStringLiteral("Skupina"), &window);
        group->setGeometry(24, 232, 369, 169);
        auto* field = new platform::SpinEdit(group);
        field->setGeometry(24, 32, 73, 26);
        QCOMPARE(field->mapTo(&window, QPoint(0, 0)), QPoint(48, 264));
        QCOMPARE(group->focusPolicy(), Qt::NoFocus);
    }

    // The caption stands on the top edge in the group's font: its height is a line
    // of that font, it is wide enough for the whole text, and the frame's top line
    // runs up to it but not through it.
    void captionOnTheFrame() {
        QWidget window;
        window.resize(400, 200);
        auto* group = new platform::GroupBox(QStringLiteral("Na jednu hlídku připadá"), &window);
        group->setFont(Sized(17));
        group->setGeometry(0, 0, 369, 169);
        const QFontMetrics metrics(group->font());
        const QRect caption = group->CaptionRect();
        QCOMPARE(caption.top(), 0);
        QCOMPARE(caption.height(), metrics.height());
        QVERIFY(caption.left() > 0);
        QVERIFY(caption.width() >= metrics.horizontalAdvance(group->title()));

        const QImage image = group->grab().toImage();
        const QRgb background = group->palette().color(QPalette::Window).rgb();
        const int lineY = metrics.height() / 2;
        // The frame line left and right of the caption.
        QVERIFY(image.pixel(2, lineY) != background);
        QVERIFY(image.pixel(caption.right() + 4, lineY) != background);
        // Text pixels inside the caption, and none outside it above the frame line.
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < lineY - 1; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool ink = image.pixel(x, y) != background;
                (caption.contains(x, y) ? inside : outside) += ink;
            }
        }
        QVERIFY(inside > 20);
        QCOMPARE(outside, 0);
    }
};

TALVORAN_TEST_MAIN(TestGroupBox)
#include "tst_group_box.moc"
