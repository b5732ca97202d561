#include "platform/font_configuration.h"

#include "tests/support/qt_test_support.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>

#include <clocale>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// The environment's entries in their order.
QStringList Entries() {
    QStringList entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries << QString::fromLocal8Bit(*entry);
    }
    return entries;
}

}  // namespace

class TestFontConfiguration : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        platform::FinishReadingFontConfiguration();
        unsetenv("DESKTOP_STARTUP_ID");
        unsetenv("TALVORAN_AFTER");
        std::setlocale(LC_NUMERIC, "C");
    }

    // Qt removes the startup identifier while the other thread may be reading the
    // environment: it must then be the last entry, with its value, and every other
    // entry must stay where a reader finds it.
    void startupIdGoesToTheEndWithItsValue() {
        setenv("DESKTOP_STARTUP_ID", "launcher-42_TIME1234", 1);
        setenv("TALVORAN_AFTER", "still here", 1);
        QCOMPARE(Entries().last(), QStringLiteral("TALVORAN_AFTER=still here"));
        const qsizetype count = Entries().size();

        platform::StartReadingFontConfiguration();

        const QStringList entries = Entries();
        QCOMPARE(entries.size(), count);
        QCOMPARE(entries.last(), QStringLiteral("DESKTOP_STARTUP_ID=launcher-42_TIME1234"));
        QVERIFY(entries.contains(QStringLiteral("TALVORAN_AFTER=still here")));
        platform::FinishReadingFontConfiguration();
        // What Qt does with it: removing the last entry leaves the rest as it was.
        unsetenv("DESKTOP_STARTUP_ID");
        QCOMPARE(Entries(), entries.sliced(0, entries.size() - 1));
    }

    void withoutStartupIdTheEnvironmentStaysAsItIs() {
        const QStringList before = Entries();
        platform::StartReadingFontConfiguration();
        QCOMPARE(Entries(), before);
        QVERIFY(std::getenv("DESKTOP_STARTUP_ID") == nullptr);
    }

    // The locale Qt is about to set from the environment is already set, so Qt's
    // call changes nothing while the configuration is parsed.
    void theLocaleIsTheEnvironments() {
        qputenv("LC_ALL", "C.UTF-8");
        std::setlocale(LC_ALL, "C");
        platform::StartReadingFontConfiguration();
        const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
        const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        qunsetenv("LC_ALL");
        QCOMPARE(ctype, std::string("C.UTF-8"));
        QCOMPARE(numeric, std::string("C.UTF-8"));
    }

    // Started twice, finished twice, or finished without a start: each is harmless,
    // and afterwards fontconfig answers.
    void startAndFinishInAnyNumber() {
        platform::StartReadingFontConfiguration();
        platform::StartReadingFontConfiguration();
        platform::FinishReadingFontConfiguration();
        platform::FinishReadingFontConfiguration();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        QVERIFY(pattern != nullptr);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        QCOMPARE(result, FcResultMatch);
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        QVERIFY(!QFontDatabase::families().isEmpty());
    }
};

TALVORAN_TEST_MAIN(TestFontConfiguration)
#include "tst_font_configuration.moc"
