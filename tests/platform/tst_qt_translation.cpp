#include "platform/qt_translation.h"

#include "tests/support/qt_test_support.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Qt's own texts in the language of the locale, against Debian's translations.
class TestQtTranslation : public QObject {
    Q_OBJECT

    static QString Undo() { return QCoreApplication::translate("QLineEdit", "&Undo"); }
    static QString ScrollHere() { return QCoreApplication::translate("QScrollBar", "Scroll here"); }

  private slots:
    void cleanup() {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
    }

    // Czech, Czech of the Czech Republic (the file has the language alone) and
    // German: the menus' texts in that language.
    void installsTheLanguagesTranslation_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("scrollHere");
        QTest::newRow("cs") << QLocale(QLocale::Czech) << "&Zpět" << "Projíždět až sem";
        QTest::newRow("cs_CZ") << QLocale(QLocale::Czech, QLocale::Czechia) << "&Zpět"
                               << "Projíždět až sem";
        QTest::newRow("de_AT") << QLocale(QLocale::German, QLocale::Austria) << "&Rückgängig"
                               << "Hierher scrollen";
    }
    void installsTheLanguagesTranslation() {
        QFETCH(QLocale, locale);
        QFETCH(QString, undo);
        QFETCH(QString, scrollHere);
        const QString file =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_cs.qm");
        if (!QFileInfo::exists(file)) {
            QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
        }
        QLocale::setDefault(locale);
        QVERIFY(platform::InstallQtTranslation(*qApp));
        QCOMPARE(Undo(), undo);
        QCOMPARE(ScrollHere(), scrollHere);
    }

    // A language Qt has no translation for keeps Qt's English, and is no error.
    void keepsEnglishWithoutATranslation() {
        QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
        QVERIFY(!platform::InstallQtTranslation(*qApp));
        QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
        QCOMPARE(Undo(), QStringLiteral("&Undo"));
        QCOMPARE(ScrollHere(), QStringLiteral("Scroll here"));
    }
};

TALVORAN_TEST_MAIN(TestQtTranslation)
#include "tst_qt_translation.moc"
