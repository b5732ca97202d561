/*
 * Checks the decimal separator three ways: model::SeparatorOfLocale against Qt's locale data,
 * platform::ReadDecimalSeparator against the locale variables, and a fresh read triggered by a
 * LocaleChange event. DecimalSeparator returns the value stored at the last read, so each test
 * sets the environment, reads, and only then compares.
 */
#include "platform/decimal_separator.h"

#include "model/decimal_separator.h"
#include "tests/support/qt_test_support.h"

#include <QLocale>

class TestDecimalSeparator : public QObject {
    Q_OBJECT
  private slots:
    // The separator table of the model gives what Qt's locale data gives, for
    // every language code Qt knows alone and with every territory it knows.
    void agreesWithQtLocaleData() {
        const auto qtSeparator = [](const QString& name) {
            const QList<uint> symbol = QLocale(name).decimalPoint().toUcs4();
            // A separator of more than one code point is compared as '.'.
            return symbol.size() == 1 ? char32_t(symbol.front()) : U'.';
        };
        QStringList territories;
        // Starts at 1 to skip AnyTerritory; territories without a code are left out.
        for (int t = 1; t <= int(QLocale::LastTerritory); ++t) {
            const QString code = QLocale::territoryToCode(QLocale::Territory(t));
            if (!code.isEmpty()) {
                territories << code;
            }
        }
        QStringList languages;
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        // Every two- and three-letter lowercase code is tried, 676 + 17576 = 18252 bare names;
        // only the ones Qt knows as languages are also paired with each territory.
        for (QChar first : letters) {
            for (QChar second : letters) {
                const QString code = QString(first) + second;
                languages << code;
                for (QChar third : letters) {
                    languages << code + third;
                }
            }
        }
        QStringList wrong;
        int known = 0;
        for (const QString& language : languages) {
            QStringList names{language};
            if (QLocale::codeToLanguage(language) != QLocale::AnyLanguage) {
                ++known;
                for (const QString& territory : territories) {
                    names << language + u'_' + territory;
                }
            }
            for (const QString& name : names) {
                if (model::SeparatorOfLocale(name.toStdString()) != qtSeparator(name)) {
                    wrong << name;
                }
            }
        }
        // Guards against the loop passing while it compared almost nothing.
        QVERIFY(known > 100);
        // At most the first 50 failing names are printed.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 50).join(u' ')));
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
        // C in LC_NUMERIC and LANG loses to LC_ALL, so the Czech comma wins.
        QTest::newRow("LC_ALL over both")
            << QByteArray("cs_CZ.UTF-8") << QByteArray("C") << QByteArray("C") << uint(',');
        // No variable gives a locale, and '.' is expected.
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
        // Must run after the variables are set, since DecimalSeparator only returns what was read
        // here.
        platform::ReadDecimalSeparator();
        QCOMPARE(uint(platform::DecimalSeparator()), separator);
    }

    // A locale change during the run is noticed when the application is told of it.
    void rereadOnLocaleChange() {
        testsupport::ScopedEnv a("LC_ALL", "en_US.UTF-8");
        platform::ReadDecimalSeparator();
        QCOMPARE(uint(platform::DecimalSeparator()), uint('.'));
        qputenv("LC_ALL", "cs_CZ.UTF-8");
        // Changing the variable alone leaves the stored separator as it was.
        QCOMPARE(uint(platform::DecimalSeparator()), uint('.'));
        QEvent change(QEvent::LocaleChange);
        // The LocaleChange event sent to the application makes it read the variables again, now
        // giving the comma.
        QApplication::sendEvent(qApp, &change);
        QCOMPARE(uint(platform::DecimalSeparator()), uint(','));
    }
};

TALVORAN_TEST_MAIN(TestDecimalSeparator)
#include "tst_decimal_separator.moc"
