/*
 * Checks the OK kind of BitBtn: its stock glyph drawn normal and disabled, its caption, default
 * state and icon size, and where glyph and caption land in a rendered button. GreenAndOpaque
 * renders OkGlyph at kGlyphSize in one icon mode and sorts its pixels by colour.
 * glyphBesideCaption runs a similar scan on a grab of a whole button, then checks the gap and the
 * centring against font metrics.
 */
#include "platform/bit_btn.h"
#include "tests/support/qt_test_support.h"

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
            // Only pixels more than half opaque count; of those, green must exceed both red and
            // blue by over 60 to count as green.
            if (c.alpha() > 128) {
                ++opaque;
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
        // Disabled rendering must drop all green yet keep more than 10 opaque pixels, so the glyph
        // is greyed rather than gone.
        QCOMPARE(greyGreen, 0);
        QVERIFY(greyOpaque > 10);
    }

    void okKind_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own caption stays") << "Spočítej"
                                           << "Spočítej";
        // An empty caption falls back to the stock text.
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

    // The glyph stands left of the caption, 4 pixels apart, and the pair is centred.
    void glyphBesideCaption() {
        platform::BitBtn button(platform::BitBtn::Kind::Ok, QStringLiteral("Spočítej"));
        button.setFont(platform::DesignFont(13));
        button.resize(121, 41);
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Starting at the extremes lets min and max narrow in; a right edge still at -1 means
        // nothing of that kind was found.
        int glyphLeft = image.width(), glyphRight = -1, textLeft = image.width(), textRight = -1;
        // The 4-pixel margin keeps the button's frame out of the scan.
        for (int y = 4; y < image.height() - 4; ++y) {
            for (int x = 4; x < image.width() - 4; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.green() > c.red() + 60) {
                    glyphLeft = std::min(glyphLeft, x);
                    glyphRight = std::max(glyphRight, x);
                } else if (c.lightness() < 110) {
                    textLeft = std::min(textLeft, x);
                    textRight = std::max(textRight, x);
                }
            }
        }
        QVERIFY(glyphRight >= 0 && textRight >= 0);
        QVERIFY(glyphRight < textLeft);
        // The check mark fills its 18-pixel box but for antialiased edges.
        QVERIFY(glyphRight - glyphLeft + 1 >= platform::kGlyphSize - 2);
        const int boxRight = glyphLeft + platform::kGlyphSize - 1;
        // The gap is measured from the glyph box's right edge, not the last green pixel; e.g. with
        // an 18-pixel glyph starting at 30, boxRight is 47, and text starting at 52 gives the
        // expected gap of 4.
        QVERIFY2(std::abs(textLeft - boxRight - 1 - 4) <= 2,
                 qPrintable(QString::number(textLeft - boxRight - 1)));
        // Centred by the caption's advance width, as the text is laid out.
        const int pair =
            platform::kGlyphSize + 4 + QFontMetrics(button.font()).horizontalAdvance(button.text());
        // E.g. a caption advance of 60 makes pair 18 + 4 + 60 = 82, so in the 121-pixel button the
        // glyph should start near (121 - 82) / 2 = 19.
        const int centredLeft = (button.width() - pair) / 2;
        QVERIFY2(std::abs(glyphLeft - centredLeft) <= 2,
                 qPrintable(
                     QStringLiteral("glyph at %1, centred at %2").arg(glyphLeft).arg(centredLeft)));
    }
};

TALVORAN_TEST_MAIN(TestBitBtn)
#include "tst_bit_btn.moc"
