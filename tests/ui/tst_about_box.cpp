#include "tests/support/modal_test_support.h"
#include "tests/ui/program_windows.h"
#include "tests/support/qt_test_support.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <memory>

// libjpeg's header leaves FILE and size_t to its includer.
#include <jpeglib.h>

namespace {

QByteArray AboutPictureFile() {
    QFile file(QStringLiteral(":/about_picture.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What libjpeg reads from a picture's header.
struct Header {
    bool jfif = false;
    int jfifMajor = 0, jfifMinor = 0;
    int densityUnit = -1, xDensity = 0, yDensity = 0;
    int width = 0, height = 0, precision = 0, components = 0;
    int sampling[3][2] = {};
    bool progressive = true, arithmetic = true;
};

Header ReadHeader(const QByteArray& data) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    Header header;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        header = {bool(info.saw_JFIF_marker),
                  info.JFIF_major_version,
                  info.JFIF_minor_version,
                  info.density_unit,
                  info.X_density,
                  info.Y_density,
                  int(info.image_width),
                  int(info.image_height),
                  info.data_precision,
                  info.num_components,
                  {},
                  bool(info.progressive_mode),
                  bool(info.arith_code)};
        for (int c = 0; c < std::min(info.num_components, 3); ++c) {
            header.sampling[c][0] = info.comp_info[c].h_samp_factor;
            header.sampling[c][1] = info.comp_info[c].v_samp_factor;
        }
    }
    jpeg_destroy_decompress(&info);
    return header;
}

}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

    std::unique_ptr<testui::ProgramWindows> windows;
    ui::TfrmHlavni* main = nullptr;
    ui::TAboutBox* about = nullptr;
    ui::TfrmNapoveda* help = nullptr;

    // Opens the About box from the main window's menu and runs steps while it is open.
    bool WithAboutOpen(const std::function<void()>& steps) {
        return testsupport::WhileModal(
            about, [&] { main->OProgramu1->trigger(); }, steps);
    }

  private slots:
    void init() {
        windows = std::make_unique<testui::ProgramWindows>();
        main = windows->main;
        about = windows->about;
        help = windows->help;
        QVERIFY(windows->ShowMain());
    }
    void cleanup() { windows.reset(); }

    // A 70 x 81 baseline JFIF 1.01 picture, 8-bit, three components sampled
    // 2 x 2, 1 x 1, 1 x 1, square pixels, about 2,197 bytes.
    void pictureFile() {
        const QByteArray jpeg = AboutPictureFile();
        QVERIFY2(std::abs(jpeg.size() - 2197) <= 100, qPrintable(QString::number(jpeg.size())));
        const Header h = ReadHeader(jpeg);
        QVERIFY(h.jfif);
        QCOMPARE(h.jfifMajor, 1);
        QCOMPARE(h.jfifMinor, 1);
        QCOMPARE(h.xDensity, h.yDensity);
        QCOMPARE(h.width, 70);
        QCOMPARE(h.height, 81);
        QCOMPARE(h.precision, 8);
        QCOMPARE(h.components, 3);
        QCOMPARE(h.sampling[0][0], 2);
        QCOMPARE(h.sampling[0][1], 2);
        for (int c : {1, 2}) {
            QCOMPARE(h.sampling[c][0], 1);
            QCOMPARE(h.sampling[c][1], 1);
        }
        QVERIFY(!h.progressive);
        QVERIFY(!h.arithmetic);
        // Baseline: the frame is a start-of-frame 0, with no other kind of frame.
        QVERIFY(jpeg.contains(QByteArray("\xFF\xC0", 2)));
        for (char kind : {'\xC1', '\xC2', '\xC3', '\xC9', '\xCA'}) {
            QVERIFY(!jpeg.contains(QByteArray("\xFF", 1) + kind));
        }
    }

    // Decoded with libjpeg: white on a black ground, with the shield's lower
    // edge coming in from both sides about two thirds down and meeting at the
    // middle of the bottom edge.
    void pictureDecodes() {
        const QImage image = platform::DecodeJpeg(AboutPictureFile());
        QCOMPARE(image.size(), QSize(70, 81));
        const auto bright = [&](int x, int y) { return qGray(image.pixel(x, y)) > 128; };
        for (const QPoint corner : {QPoint(0, 0), QPoint(69, 0), QPoint(2, 78), QPoint(67, 78)}) {
            QVERIFY(!bright(corner.x(), corner.y()));
        }
        int white = 0;
        for (int y = 0; y < 81; ++y) {
            for (int x = 0; x < 70; ++x) {
                white += bright(x, y);
            }
        }
        QVERIFY2(white > 70 * 81 / 10 && white < 70 * 81 / 2, qPrintable(QString::number(white)));
        const auto edgeBetween = [&](int x, int top, int bottom) {
            for (int y = top; y <= bottom; ++y) {
                if (bright(x, y)) {
                    return true;
                }
            }
            return false;
        };
        QVERIFY(edgeBetween(0, 45, 62));
        QVERIFY(edgeBetween(69, 45, 62));
        QVERIFY(edgeBetween(35, 77, 80));
    }

    void design() {
        QCOMPARE(about->windowTitle(), QStringLiteral("O Programu"));
        about->EnsureContents();
        const platform::Scaling& s = about->Scale();
        QCOMPARE(about->size(), testsupport::LogicalRect(s, 0, 0, 367, 212).size());
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(about->Panel1->geometry(), testsupport::LogicalRect(s, 10, 10, 346, 143));
        // The picture keeps its own size wherever it is placed: 70 x 81 device
        // pixels, whole logical pixels rounded up.
        const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(about->ProgramIcon->geometry(),
                 QRect(testsupport::LogicalPoint(s, 18, 18),
                       QSize(int(std::ceil(70 / ratio)), int(std::ceil(81 / ratio)))));
        QCOMPARE(about->ProgramIcon->parentWidget(), about->Panel1);
        QCOMPARE(about->ProductName->text(), QStringLiteral("Talvoran"));
        QCOMPARE(about->ProductName->pos(), testsupport::LogicalPoint(s, 108, 20));
        QCOMPARE(about->Version->text(), QStringLiteral("Verze 2.0"));
        QCOMPARE(about->Version->pos(), testsupport::LogicalPoint(s, 108, 49));
        QVERIFY(!about->Copyright->text().trimmed().isEmpty());
        QCOMPARE(about->Copyright->pos(), testsupport::LogicalPoint(s, 18, 106));
        QCOMPARE(about->OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(about->OKButton->geometry(), testsupport::LogicalRect(s, 137, 166, 92, 30));
        QVERIFY(about->OKButton->isDefault());
        QCOMPARE(about->OKButton->GetModalResult(), platform::ModalResult::Ok);
        // The OK button is the only control that takes the focus.
        for (const QWidget* control : about->findChildren<QWidget*>()) {
            if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(about)) {
                QCOMPARE(control, about->OKButton);
            }
        }
    }

    // The header is read when the box is made; the pixels only when it is first painted.
    void pictureDecodedAtFirstPaint() {
        about->EnsureContents();
        QCOMPARE(about->ProgramIcon->Picture().Size(), QSize(70, 81));
        QVERIFY(!about->ProgramIcon->Picture().Decoded());
        QVERIFY(WithAboutOpen([&] {
            QVERIFY(QTest::qWaitForWindowExposed(about));
            QTRY_VERIFY(about->ProgramIcon->Picture().Decoded());
            QCOMPARE(about->ProgramIcon->Picture().Pixels().size(), QSize(70, 81));
            about->OKButton->click();
        }));
    }

    // On screen the picture is the decoded JPEG pixel for pixel, at any device
    // pixel ratio: not resampled to the screen's scale.
    void pictureOneToOne() {
        const QImage decoded =
            platform::DecodeJpeg(AboutPictureFile()).convertToFormat(QImage::Format_RGB32);
        QVERIFY(WithAboutOpen([&] {
            QVERIFY(QTest::qWaitForWindowExposed(about));
            const QImage shown =
                about->ProgramIcon->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(shown.width() >= 70 && shown.height() >= 81);
            QImage picture = shown.copy(0, 0, 70, 81);
            picture.setDevicePixelRatio(1);
            QCOMPARE(picture, decoded);
            about->OKButton->click();
        }));
    }

    // Opened modally from the menu with the focus on OK: the main window takes
    // no input and its shortcuts do nothing; Escape closes nothing; Enter closes
    // it, and so does the title bar's close button; it reopens where it was moved.
    void modal_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter on OK") << true;
        QTest::newRow("close button") << false;
    }
    void modal() {
        QFETCH(bool, byEnter);
        QPoint moved;
        QVERIFY(WithAboutOpen([&] {
            QTRY_COMPARE(QApplication::focusWidget(), about->OKButton);
            testsupport::KeyToWindow(main, Qt::Key_7);
            QCOMPARE(main->edtLidi->text(), QStringLiteral("0"));
            testsupport::KeyToWindow(main, Qt::Key_K, Qt::ControlModifier);
            testsupport::KeyToWindow(about, Qt::Key_K, Qt::ControlModifier);
            testsupport::KeyToWindow(about, Qt::Key_F1);
            QVERIFY(main->isVisible());
            QVERIFY(help->isHidden());
            testsupport::KeyToWindow(about, Qt::Key_Escape);
            QVERIFY(about->isVisible());
            about->move(about->pos() + QPoint(-40, 25));
            moved = about->pos();
            if (byEnter) {
                testsupport::KeyToWindow(about, Qt::Key_Return);
            } else {
                QVERIFY(about->close());
            }
            QVERIFY(about->isHidden());
        }));
        QCOMPARE(about->GetModalResult(),
                 byEnter ? platform::ModalResult::Ok : platform::ModalResult::Cancel);
        QTRY_COMPARE(QApplication::activeWindow(), main);
        QVERIFY(WithAboutOpen([&] {
            QCOMPARE(about->pos(), moved);
            about->OKButton->click();
        }));
    }
};

TALVORAN_TEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
