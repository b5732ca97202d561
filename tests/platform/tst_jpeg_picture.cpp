/*
 * Checks the JPEG reading functions and the picture type that decodes only on demand, using
 * pictures made by the test encoder. Sizes must come from the header alone, pixels must come out
 * in RGB, and damaged data must give no size or no pixels without ending the program. The damage
 * cases are cut or altered at offsets found from the good file's markers, so each one lands in the
 * header, the scan or the frame definition.
 */
#include "platform/jpeg_picture.h"
#include "tests/support/jpeg_test_support.h"
#include "tests/support/qt_test_support.h"

#include <cstdlib>

namespace {

// Where the first scan's data begin: just past the start-of-scan segment.
qsizetype ScanStart(const QByteArray& jpeg) {
    const qsizetype marker = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    // The segment's two-byte big-endian length counts itself but not the marker, so with the
    // marker at 600 and a length of 12 the scan data begin at 614.
    const int length = (uchar(jpeg[marker + 2]) << 8) | uchar(jpeg[marker + 3]);
    return marker + 2 + length;
}

// Each channel may differ by up to 12, because lossy coding shifts colours slightly even in flat
// areas.
bool Near(QColor colour, QColor expected) {
    return std::abs(colour.red() - expected.red()) <= 12 &&
           std::abs(colour.green() - expected.green()) <= 12 &&
           std::abs(colour.blue() - expected.blue()) <= 12;
}

}  // namespace

class TestJpegPicture : public QObject {
    Q_OBJECT
  private slots:
    void decodes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        QTest::newRow("colour 70 x 81")
            << 70 << 81 << false << QColor(255, 0, 0) << QColor(0, 0, 255);
        QTest::newRow("colour, odd sizes")
            << 33 << 7 << false << QColor(255, 0, 0) << QColor(0, 0, 255);
        QTest::newRow("grey becomes RGB")
            << 40 << 16 << true << QColor(0, 0, 0) << QColor(255, 255, 255);
    }
    // The header gives the size without decoding; the pixels come out in RGB.
    void decodes() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, grey);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        const QByteArray jpeg = testsupport::EncodeJpeg(width, height, grey);
        // Compares optionals, so a missing size fails the check instead of matching an empty size.
        QCOMPARE(platform::JpegSize(jpeg), std::optional<QSize>(QSize(width, height)));
        const QImage image = platform::DecodeJpeg(jpeg);
        QCOMPARE(image.size(), QSize(width, height));
        // Away from the edge between the halves, which the sampling blurs.
        for (int y : {0, height / 2, height - 1}) {
            QVERIFY2(Near(image.pixelColor(1, y), left), qPrintable(image.pixelColor(1, y).name()));
            QVERIFY2(Near(image.pixelColor(width - 2, y), right),
                     qPrintable(image.pixelColor(width - 2, y).name()));
        }
    }

    // Anything damaged gives no size or no pixels, and never ends the program.
    void damaged_data() {
        const QByteArray good = testsupport::EncodeJpeg(70, 81);
        // The cuts below are measured from this offset, so each one lands in the same part of the
        // file whatever the header's length.
        const qsizetype scan = ScanStart(good);
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("header");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("GIF89a, not a JPEG at all") << false;
        QTest::newRow("start marker only") << good.left(2) << false;
        QTest::newRow("cut in the header") << good.left(scan / 2) << false;
        // From the first scan on, the whole header is present, so the size is found even though no
        // pixels can be decoded.
        QTest::newRow("cut at the first scan") << good.left(scan) << true;
        QTest::newRow("cut in the scan") << good.left(scan + (good.size() - scan) / 2) << true;
        QTest::newRow("end marker missing") << good.left(good.size() - 2) << true;
        // Inserts four restart markers 40 bytes into the scan data, where the stream does not
        // expect them.
        QTest::newRow("stray bytes in the scan")
            << good.left(scan + 40) + QByteArray("\xFF\xD0\xFF\xD7", 4) + good.mid(scan + 40)
            << true;
        QByteArray wrongComponents = good;
        // After the start-of-frame marker come the marker itself, the length, the precision, the
        // height and the width (2+2+1+2+2 bytes), so this byte is the component count.
        wrongComponents[good.indexOf(QByteArray("\xFF\xC0", 2)) + 9] = 7;
        QTest::newRow("seven components") << wrongComponents << false;
    }
    void damaged() {
        QFETCH(QByteArray, data);
        QFETCH(bool, header);
        // All three entry points must agree: the header verdict matches, and no damage case ever
        // yields pixels.
        QCOMPARE(platform::JpegSize(data).has_value(), header);
        QVERIFY(platform::DecodeJpeg(data).isNull());
        const platform::JpegPicture picture(data);
        QCOMPARE(picture.HasHeader(), header);
        QVERIFY(picture.Pixels().isNull());
    }

    // The header is read when the picture is made, the pixels only when asked for.
    void decodedOnDemand() {
        const platform::JpegPicture picture(testsupport::EncodeJpeg(70, 81));
        QCOMPARE(picture.Size(), QSize(70, 81));
        QVERIFY(!picture.Decoded());
        QCOMPARE(picture.Pixels().size(), QSize(70, 81));
        QVERIFY(picture.Decoded());
        // A default-made picture has no data and reports an empty size.
        QVERIFY(platform::JpegPicture().Size().isEmpty());
    }
};

TALVORAN_TEST_MAIN(TestJpegPicture)
#include "tst_jpeg_picture.moc"
