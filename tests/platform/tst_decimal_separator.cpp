#include "platform/decimal_separator.h"
#include "tests/support/qt_test_support.h"

class TestDecimalSeparator : public QObject {
    Q_OBJECT
  private slots:
    void ofLocale_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Czech") << "cs_CZ.UTF-8"
                               << ",";
        QTest::newRow("Czech without codeset") << "cs_CZ"
                                               << ",";
        QTest::newRow("modifier") << "de_DE@euro"
                                  << ",";
        QTest::newRow("codeset and modifier") << "fr_FR.ISO-8859-15@euro"
                                              << ",";
        QTest::newRow("English") << "en_US.UTF-8"
                                 << ".";
        QTest::newRow("Swiss German") << "de_CH.UTF-8"
                                      << ".";
        QTest::newRow("C") << "C"
                           << ".";
        QTest::newRow("C with codeset") << "C.UTF-8"
                                        << ".";
        QTest::newRow("POSIX") << "POSIX"
                               << ".";
        QTest::newRow("empty") << ""
                               << ".";
        QTest::newRow("unknown") << "qq_QQ"
                                 << ".";
    }
    void ofLocale() {
        QFETCH(QString, name);
        QFETCH(QString, separator);
        QCOMPARE(QString::fromUcs4(std::array{platform::SeparatorOfLocale(name)}.data(), 1),
                 separator);
    }

    // LC_ALL before LC_NUMERIC before LANG; an empty variable does not count.
    void fromEnvironment_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcNumeric");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<uint>("separator");
        QTest::newRow("LANG alone")
            << QByteArray() << QByteArray() << QByteArray("cs_CZ.UTF-8") << uint(',');
        QTest::newRow("LC_NUMERIC over LANG")
            << QByteArray() << QByteArray("en_GB.UTF-8") << QByteArray("cs_CZ.UTF-8") << uint('.');
        QTest::newRow("LC_ALL over both")
            << QByteArray("cs_CZ.UTF-8") << QByteArray("C") << QByteArray("C") << uint(',');
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << uint('.');
    }
    void fromEnvironment() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcNumeric);
        QFETCH(QByteArray, lang);
        QFETCH(uint, separator);
        testsupport::ScopedEnv a("LC_ALL", lcAll);
        testsupport::ScopedEnv n("LC_NUMERIC", lcNumeric);
        testsupport::ScopedEnv l("LANG", lang);
        platform::ReadDecimalSeparator();
        QCOMPARE(uint(platform::DecimalSeparator()), separator);
    }

    // A locale change during the run is noticed when the application is told of it.
    void rereadOnLocaleChange() {
        testsupport::ScopedEnv a("LC_ALL", "en_US.UTF-8");
        platform::ReadDecimalSeparator();
        QCOMPARE(uint(platform::DecimalSeparator()), uint('.'));
        qputenv("LC_ALL", "cs_CZ.UTF-8");
        QCOMPARE(uint(platform::DecimalSeparator()), uint('.'));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        QCOMPARE(uint(platform::DecimalSeparator()), uint(','));
    }
};

TALVORAN_TEST_MAIN(TestDecimalSeparator)
#include "tst_decimal_separator.moc"
