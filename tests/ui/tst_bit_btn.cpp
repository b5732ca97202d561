/*
 * Checks the stock OK glyph and the Ok kind of platform::BitBtn. GreenAndOpaque draws the glyph at
 * kGlyphSize in one icon mode and counts its pixels. glyph compares those counts for the Normal
 * and Disabled modes. The data-driven okKind builds a button from each caption in its table and
 * checks the text shown, the default state and the icon.
 */
#include "platform/bit_btn.h"
#include "ui_test_support.h"

#include <QImage>

namespace {

// Counts clearly green pixels and opaque pixels of the glyph drawn in a mode.
std::pair<int, int> GreenAndOpaque(QIcon::Mode mode) {
    const QImage image = platform::OkGlyph()
                             .pixmap(QSize(platform::kGlyphSize, platform::kGlyphSize), mode)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    int green = 0;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128) {
                ++opaque;
                // A pixel counts as green only when its green channel beats both red and blue by
                // more than 60, so grey (120,120,120) never counts while (40,180,40) does; the
                // bool adds 0 or 1.
                green += c.green() > c.red() + 60 && c.green() > c.blue() + 60;
            }
        }
    }
    return {green, opaque};
}

}  // namespace

class TestBitBtn : public QObject {
    Q_OBJECT
  private slots:
    // A green check mark, and without any green when disabled.
    void glyph() {
        const auto [green, opaque] = GreenAndOpaque(QIcon::Normal);
        QVERIFY(green > 10);
        const auto [greyGreen, greyOpaque] = GreenAndOpaque(QIcon::Disabled);
        QCOMPARE(greyGreen, 0);
        QVERIFY(greyOpaque > 10);
    }

    void okKind_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own caption stays") << "Spočítej"
                                           << "Spočítej";
        QTest::newRow("stock caption") << ""
                                       << "OK";
    }
    void okKind() {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        platform::BitBtn button(platform::BitBtn::Kind::Ok, caption);
        QCOMPARE(button.text(), shown);
        QVERIFY(button.isDefault());
        QVERIFY(!button.icon().isNull());
        QCOMPARE(button.iconSize(), QSize(platform::kGlyphSize, platform::kGlyphSize));
    }
};

TALVORAN_TEST_MAIN(TestBitBtn)
#include "tst_bit_btn.moc"
