#include "platform/image.h"
#include "tests/support/jpeg_test_support.h"
#include "tests/support/qt_test_support.h"

#include <QImage>

class TestImage : public QObject {
    Q_OBJECT
  private slots:
    // The control takes the picture's own size wherever it was placed, shows the
    // picture unscaled at its top left, and decodes it only when first painted.
    void showsPictureUnscaled() {
        QWidget window;
        window.resize(200, 200);
        auto* image = new platform::Image(&window);
        image->setGeometry(5, 6, 140, 162);
        const QByteArray jpeg = testsupport::EncodeJpeg(70, 81);
        image->SetPicture(platform::JpegPicture(jpeg));
        QCOMPARE(image->geometry(), QRect(5, 6, 70, 81));
        QVERIFY(!image->Picture().Decoded());

        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB888);
        QVERIFY(image->Picture().Decoded());
        QCOMPARE(shown, platform::DecodeJpeg(jpeg));
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    }

    // A damaged picture: the control keeps its size, shows its parent's
    // background, and the program goes on.
    void damagedPictureShowsNothing_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("garbage") << QByteArray("not a picture");
        QTest::newRow("cut short") << testsupport::EncodeJpeg(70, 81).left(400);
    }
    void damagedPictureShowsNothing() {
        QFETCH(QByteArray, data);
        QWidget window;
        window.resize(100, 100);
        auto* image = new platform::Image(&window);
        image->setGeometry(10, 10, 70, 81);
        image->SetPicture(platform::JpegPicture(data));
        QCOMPARE(image->size(), QSize(70, 81));
        const QImage shown = window.grab().toImage();
        const QRgb background = window.palette().color(QPalette::Window).rgb();
        for (const QPoint p : {QPoint(10, 10), QPoint(45, 50), QPoint(79, 90)}) {
            QCOMPARE(shown.pixel(p), background);
        }
        QVERIFY(image->Picture().Pixels().isNull());
    }
};

TALVORAN_TEST_MAIN(TestImage)
#include "tst_image.moc"
