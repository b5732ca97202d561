#include "model/calculation.h"
#include "model/number_text.h"
#include "model/file_messages.h"
#include "model/settings_file.h"
#include "platform/decimal_separator.h"
#include "platform/hint.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/tables.h"
#include "tests/ui/program_windows.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QScreen>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
QStringList Q(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) {
        list << Q(line);
    }
    return list;
}

using model::TNastaveni;
using Field = std::int32_t TNastaveni::*;

// A setting's words and key as the table has them.
QString Caption(Field field) {
    return Q(model::RowOf(field).caption);
}
QString Unit(Field field) {
    return Q(model::RowOf(field).unit);
}
QString Hint(Field field) {
    return Q(model::RowOf(field).hint);
}
QString Group(Field field) {
    return Q(model::RowOf(field).group);
}
QString Choice(Field field, int value) {
    return Q(model::RowOf(field).choices[std::size_t(value)]);
}
QByteArray Key(Field field) {
    return QByteArray(model::RowOf(field).name);
}

const model::TZadani& Garrison() {
    return testsupport::TheExample().input;
}

// The example garrison with the default settings.
QStringList Example() {
    return Q(testsupport::ExampleLines());
}

// The lines a calculation of the garrison with settings shows.
QStringList LinesFor(const model::TNastaveni& settings) {
    std::vector<std::string> figures;
    model::Spocitej(settings, Garrison(), [&](model::Figure, double value) {
        figures.push_back(model::FormatFigure(value, U'.'));
    });
    return Q(testsupport::LinesOf(figures));
}

// The settings file a save of settings into a new file writes.
QByteArray FileFor(const model::TNastaveni& s) {
    return QByteArray::fromStdString(testsupport::IniFileOf(s));
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 14 deduces no aggregate's template arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Eleven values unlike the defaults and unlike one another.
constexpr model::TNastaveni kDistinct{0, 1, 14, 3, 9, 11, 1, 5, 6, 8, 200};

}  // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT

    model::TNastaveni settings;
    std::unique_ptr<testui::ProgramWindows> windows;
    ui::TfrmHlavni* main = nullptr;
    ui::TfrmNastav* form = nullptr;
    std::unique_ptr<testsupport::ModalWatcher> watcher;

    static QString Folder() {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/talvoran");
    }
    static QString IniPath() { return Folder() + QStringLiteral("/Talvoran.ini"); }
    static QByteArray IniText() {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }
    // Writes the settings file and starts the main window afresh, which loads it.
    void Load(const QByteArray& text) {
        QVERIFY(QDir().mkpath(Folder()));
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        main->FormCreate();
    }
    void Open() {
        main->Nastaven1->trigger();
        QVERIFY(form->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void Focus(QWidget* control) {
        control->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
    // The main window's result lines, a row for each row of the figures' table.
    QStringList Lines() const {
        QStringList lines;
        for (const model::FigureRow& row : model::kFigures) {
            const auto* label =
                main->findChild<platform::Label*>(QString::fromStdString(testsupport::RowLabelName(row)));
            lines << (label != nullptr ? label->text() : QStringLiteral("(no label)"));
        }
        return lines;
    }
    void Calculate() {
        main->edtLidi->SetValue(Garrison().Lidi);
        main->edtKone->SetValue(Garrison().Kone);
        main->edtDoba->SetValue(Garrison().Doba);
        main->sbar1->setValue(Garrison().Podil);
        main->btnSpocitej->click();
    }
    // Puts the values of s into the controls as a user would leave them.
    void Edit(const model::TNastaveni& s) {
        for (const auto& [setting, control] : ui::TfrmNastav::kSettingControls) {
            const std::int32_t value = s.*setting;
            std::visit(Overloaded{[&](platform::DropDownList* ui::TfrmNastav::*list) {
                                      (form->*list)->setCurrentIndex(value);
                                  },
                                  [&](platform::SpinEdit* ui::TfrmNastav::*field) {
                                      (form->*field)->setText(QString::number(value));
                                  },
                                  [&](platform::RadioGroup* ui::TfrmNastav::*group) {
                                      (form->*group)->Button(value)->click();
                                  }},
                       control);
        }
    }
    // What the eleven controls show, in the order of the settings.
    QStringList Shown() const {
        QStringList shown;
        for (const auto& [setting, control] : ui::TfrmNastav::kSettingControls) {
            shown << std::visit(Overloaded{[&](platform::DropDownList* ui::TfrmNastav::*list) {
                                               return (form->*list)->currentText();
                                           },
                                           [&](platform::SpinEdit* ui::TfrmNastav::*field) {
                                               return (form->*field)->text();
                                           },
                                           [&](platform::RadioGroup* ui::TfrmNastav::*group) {
                                               return QString::number((form->*group)->ItemIndex());
                                           }},
                                control);
        }
        return shown;
    }
    // What the controls show for the settings s, as Shown() reads them.
    static QStringList ShownOf(const model::TNastaveni& s) {
        QStringList shown;
        for (const auto& [setting, control] : ui::TfrmNastav::kSettingControls) {
            const std::int32_t value = s.*setting;
            const bool named = std::holds_alternative<platform::DropDownList * ui::TfrmNastav::*>(control);
            shown << (named ? Choice(setting, value) : QString::number(value));
        }
        return shown;
    }

  private slots:
    void init() {
        QDir(Folder()).removeRecursively();
        QFile::remove(Folder());
        qunsetenv("LC_NUMERIC");
        qunsetenv("LANG");
        qputenv("LC_ALL", "en_US.UTF-8");
        platform::ReadDecimalSeparator();
        settings = model::TNastaveni{};
        windows = std::make_unique<testui::ProgramWindows>(settings);
        main = windows->main;
        form = windows->settingsWindow;
        main->Show();
        watcher = std::make_unique<testsupport::ModalWatcher>();
    }
    void cleanup() {
        watcher.reset();
        windows.reset();
        main = nullptr;
        form = nullptr;
        QFile::remove(Folder());
        QDir(Folder()).removeRecursively();
    }

    // Each setting has the control that the window's design gives it, in the
    // order of the settings file's keys.
    void eachSettingHasItsControl() {
        form->EnsureContents();
        const std::pair<Field, const char*> expected[]{
            {&TNastaveni::vel1, "velV"}, {&TNastaveni::vel2, "velK"},  {&TNastaveni::spo1, "spoV"},
            {&TNastaveni::spo2, "spoK"}, {&TNastaveni::cep1, "cep10"}, {&TNastaveni::cep2, "cep20"},
            {&TNastaveni::obd, "rbtn1"}, {&TNastaveni::z1, "z10"},     {&TNastaveni::z2, "z20"},
            {&TNastaveni::z3, "z30"},    {&TNastaveni::z4, "z40"}};
        // A setting the design lacks has a control of its own (layoutFollowsTheRows).
        QVERIFY(ui::TfrmNastav::kSettingControls.size() <= std::size(model::kSettingsKeys));
        for (std::size_t i = 0; i < ui::TfrmNastav::kSettingControls.size(); ++i) {
            const auto& [setting, control] = ui::TfrmNastav::kSettingControls[i];
            QCOMPARE(setting, model::kSettingsKeys[i].field);
            for (const auto& [field, name] : expected) {
                if (field == setting) {
                    const QWidget* widget = std::visit(
                        [&](auto member) -> const QWidget* { return form->*member; }, control);
                    QCOMPARE(widget->objectName(), QString::fromLatin1(name));
                }
            }
        }
    }

    // Created hidden with the stored values; the menu command fills every control
    // from the settings and shows the window modeless, centred.
    void openingShowsTheSettings() {
        QVERIFY(form->isHidden());
        // Its controls wait for the first showing; built, they hold the stored values.
        QCOMPARE(form->spoV, nullptr);
        form->EnsureContents();
        // The design's stored values: the defaults, and 0 in the fields of the frame.
        model::TNastaveni stored;
        stored.z1 = stored.z2 = stored.z3 = stored.z4 = 0;
        QCOMPARE(Shown(), ShownOf(stored));
        QVERIFY(main->Nastaven1->isEnabled());
        settings = kDistinct;
        Open();
        QCOMPARE(Shown(), ShownOf(kDistinct));
        QVERIFY(form->rbtn1->Button(1)->isChecked());
        QCOMPARE(form->windowTitle(), QStringLiteral("Nastavení"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(main->isEnabled() && form->isEnabled());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred at the design's size; rows that the design lacks make it taller only.
        const QPoint centred =
            screen.topLeft() + platform::CentredPosition(screen.size(),
                                                              testsupport::LogicalSize({434, 536}));
        QCOMPARE(form->pos().x(), centred.x());
        if (ui::TfrmNastav::kSettingControls.size() == std::size(model::kSettingsKeys)) {
            QCOMPARE(form->pos(), centred);
        } else {
            QVERIFY(form->pos().y() < centred.y());
        }
        QCOMPARE(settings, kDistinct);
        QCOMPARE(IniText(), QByteArray("(no file)"));
    }

    // Uložit stores every control in the settings and the file and hides the
    // window; the next calculation uses the new settings, the lines shown before
    // stay until then.
    void savingAppliesAndWrites() {
        Calculate();
        QCOMPARE(Lines(), Example());
        Open();
        Edit(kDistinct);
        form->btnOk->click();
        QCOMPARE(settings, kDistinct);
        QCOMPARE(IniText(), FileFor(kDistinct));
        QVERIFY(form->isHidden());
        QCOMPARE(Lines(), Example());
        main->btnSpocitej->click();
        const QStringList expected = LinesFor(kDistinct);
        QCOMPARE(Lines(), expected);
        QVERIFY(expected != Example());
        QCOMPARE(watcher->boxes.size(), 0);
    }

    // Uložit saves what the user changed and keeps the rest as the file holds it
    // then: another copy's save since this one read the file stays, the settings
    // take it up, and the window shows it when next opened.
    void savingKeepsWhatWasNotChanged() {
        Load("[Data]\r\nz1=3\r\n");
        Open();
        {
            // Another copy's save while the window is open.
            QFile file(IniPath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[Data]\r\nspo1=700\r\nz1=3\r\n");
        }
        form->z40->setText(QStringLiteral("200"));
        form->btnOk->click();
        model::TNastaveni expected;
        expected.spo1 = 700;
        expected.z1 = 3;
        expected.z4 = 200;
        QCOMPARE(settings, expected);
        model::TNastaveni reread{};
        model::NactiNastaveni(reread, IniPath().toStdString());
        QCOMPARE(reread, expected);
        QVERIFY2(IniText().startsWith("[Data]\r\nspo1=700\r\nz1=3\r\n"), IniText().constData());
        Open();
        QCOMPARE(form->spoV->text(), QStringLiteral("700"));
        QCOMPARE(form->z40->text(), QStringLiteral("200"));
        QCOMPARE(watcher->boxes.size(), 0);
    }

    // Starts `flock -x path sleep seconds` and waits until it holds the lock.
    static std::unique_ptr<QProcess> HoldLock(const QString& path, int seconds) {
        auto holder = std::make_unique<QProcess>();
        holder->start(QStringLiteral("flock"),
                      {QStringLiteral("-x"), path, QStringLiteral("sleep"), QString::number(seconds)});
        if (!holder->waitForStarted()) {
            return nullptr;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QElapsedTimer waited;
        waited.start();
        while (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0 && waited.elapsed() < 5000) {
            ::flock(fd, LOCK_UN);
            QTest::qWait(5);
        }
        if (fd >= 0) {
            ::close(fd);
        }
        return holder;
    }

    // A settings file that is there but cannot be read at start: the window shows at
    // once with the defaults and a notice that names the file and why.
    void unreadFileAtStart_data() {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder" << QString::fromStdString(model::ReadFailureReason({model::FileReadError::Kind::kSystem, EISDIR}, {}));
        QTest::newRow("a link loop") << "loop" << QString::fromStdString(model::ReadFailureReason({model::FileReadError::Kind::kSystem, ELOOP}, {}));
        QTest::newRow("a lock held") << "lock" << QStringLiteral("(proces ");
    }
    void unreadFileAtStart() {
        QFETCH(QString, make);
        QFETCH(QString, reason);
        watcher->ExpectBoxes();
        QVERIFY(QDir().mkpath(Folder()));
        std::unique_ptr<QProcess> holder;
        if (make == "folder") {
            QVERIFY(QDir().mkpath(IniPath()));
        } else if (make == "loop") {
            QVERIFY(QFile::link(IniPath(), IniPath()));
        } else {
            Load("[Data]\r\nspo1=700\r\n");
            holder = HoldLock(IniPath(), 3);
            QVERIFY(holder);
        }
        main->hide();
        QElapsedTimer started;
        started.start();
        main->FormCreate();
        // The start's short wait, not the save's five seconds.
        QVERIFY2(started.elapsed() < 2000, qPrintable(QString::number(started.elapsed())));
        QCOMPARE(settings, model::TNastaveni{});
        QCOMPARE(watcher->boxes.size(), 0);
        main->Show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_COMPARE(watcher->boxes.size(), 1);
        const testsupport::SeenBox& box = watcher->boxes[0];
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Talvoran"));
        QVERIFY2(box.text.contains(QStringLiteral("„") + IniPath() + QStringLiteral("“")) &&
                     box.text.contains(reason),
                 qPrintable(box.text));
        // Shown once, not at every showing.
        main->hide();
        main->Show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTest::qWait(50);
        QCOMPARE(watcher->boxes.size(), 1);
        if (holder) {
            holder->waitForFinished();
        }
    }

    // Started while another program holds the file's lock, then "Uložit" without a
    // change once it is let go: the file keeps its values, and the program takes
    // them up.
    void aSaveAfterAnUnreadStartKeepsTheFile() {
        watcher->ExpectBoxes();
        Load("[Data]\r\nspo1=700\r\n");
        std::unique_ptr<QProcess> holder = HoldLock(IniPath(), 1);
        QVERIFY(holder);
        main->hide();
        main->FormCreate();
        QCOMPARE(settings, model::TNastaveni{});
        main->Show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTRY_COMPARE(watcher->boxes.size(), 1);
        QVERIFY(holder->waitForFinished());
        Open();
        form->btnOk->click();
        QVERIFY(form->isHidden());
        QVERIFY2(IniText().startsWith("[Data]\r\nspo1=700\r\n"), IniText().constData());
        QCOMPARE(settings.spo1, 700);
        Open();
        QCOMPARE(form->spoV->text(), QStringLiteral("700"));
        QCOMPARE(watcher->boxes.size(), 1);
    }

    // A size class or season the window cannot show opens as stated and is saved
    // back as what the control then reads.
    void unshowableValues_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("saved");
        const QByteArray soldiers = Key(&TNastaveni::vel1);
        const QByteArray horses = Key(&TNastaveni::vel2);
        const QByteArray season = Key(&TNastaveni::obd);
        QTest::newRow("soldiers 3") << soldiers << 3 << "" << -1;
        QTest::newRow("soldiers 7") << soldiers << 7 << "" << -1;
        QTest::newRow("soldiers -1") << soldiers << -1 << "" << -1;
        QTest::newRow("horses 3") << horses << 3 << "" << -1;
        QTest::newRow("horses -5") << horses << -5 << "" << -1;
        QTest::newRow("soldiers 2 for comparison") << soldiers << 2 << Choice(&TNastaveni::vel1, 2) << 2;
        QTest::newRow("season 5") << season << 5 << Choice(&TNastaveni::obd, 1) << 1;
        QTest::newRow("season 2") << season << 2 << Choice(&TNastaveni::obd, 1) << 1;
        QTest::newRow("season -2") << season << -2 << "" << -1;
        QTest::newRow("season -1") << season << -1 << "" << -1;
    }
    void unshowableValues() {
        QFETCH(QByteArray, key);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        Load("[Data]\r\n" + key + "=" + QByteArray::number(stored) + "\r\n");
        Open();
        QString text;
        if (key == Key(&TNastaveni::obd)) {
            const int index = form->rbtn1->ItemIndex();
            text = index < 0 ? QString() : form->rbtn1->Button(index)->text();
            QCOMPARE(form->rbtn1->Button(0)->isChecked(), false);
        } else {
            text = (key == Key(&TNastaveni::vel1) ? form->velV : form->velK)->currentText();
        }
        QCOMPARE(text, shown);
        form->btnOk->click();
        model::TNastaveni expected;
        (key == Key(&TNastaveni::vel1)   ? expected.vel1
         : key == Key(&TNastaveni::vel2) ? expected.vel2
                                         : expected.obd) = saved;
        QCOMPARE(settings, expected);
        // The key stays where it stood in the file, the others are added after it.
        model::TNastaveni reread{};
        model::NactiNastaveni(reread, IniPath().toStdString());
        QCOMPARE(reread, expected);
        QVERIFY(IniText().contains("\r\n" + key + "=" + QByteArray::number(saved) + "\r\n"));
    }

    // A field is saved as the integer of its text, and as 0 when it holds none.
    void fieldTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("saved");
        QTest::newRow("12a") << "12a" << 0;
        QTest::newRow("minus alone") << "-" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("1,5") << "1,5" << 0;
        QTest::newRow("past the 32-bit range") << "2147483648" << 0;
        QTest::newRow("-5") << "-5" << -5;
        QTest::newRow("hexadecimal") << "$10" << 16;
        QTest::newRow("smallest integer") << "-2147483648" << int(INT32_MIN);
    }
    void fieldTexts() {
        QFETCH(QString, text);
        QFETCH(int, saved);
        Open();
        form->spoV->setText(text);
        form->z40->setText(text);
        form->btnOk->click();
        QCOMPARE(settings.spo1, saved);
        QCOMPARE(settings.z4, saved);
        model::TNastaveni expected;
        expected.spo1 = expected.z4 = saved;
        QCOMPARE(IniText(), FileFor(expected));
        QCOMPARE(watcher->boxes.size(), 0);
    }

    // A stored -5 shows as "-5" and goes back unchanged.
    void negativeValueRoundTrip() {
        settings.spo1 = -5;
        Open();
        QCOMPARE(form->spoV->text(), QStringLiteral("-5"));
        form->btnOk->click();
        QCOMPARE(settings.spo1, -5);
        QVERIFY(IniText().contains(Key(&TNastaveni::spo1) + "=-5\r\n"));
    }

    // Closing by the title bar applies and saves nothing; the next opening shows
    // the settings as they were, where the window was left.
    void closingWithoutSaving() {
        Open();
        Edit(kDistinct);
        form->move(form->pos() + QPoint(40, 30));
        form->resize(form->size() + QSize(20, 10));
        const QRect left = form->geometry();
        QVERIFY(form->close());
        QVERIFY(form->isHidden());
        QCOMPARE(settings, model::TNastaveni{});
        QCOMPARE(IniText(), QByteArray("(no file)"));
        Calculate();
        QCOMPARE(Lines(), Example());
        Open();
        QCOMPARE(Shown(), ShownOf({}));
        QCOMPARE(form->geometry(), left);
    }

    // The menu command while the window is open replaces the edits with the
    // settings and brings the window back to the front.
    void reopeningWhileOpenDiscardsEdits() {
        Open();
        Edit(kDistinct);
        form->rbtn1->SetItemIndex(-1);
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->Nastaven1->trigger();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(Shown(), ShownOf({}));
        QCOMPARE(settings, model::TNastaveni{});
        // A minimised window comes back into sight.
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        main->Nastaven1->trigger();
        QTRY_VERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
    }

    // Editing without saving leaves the calculation on the settings.
    void unsavedEditsDoNotCalculate() {
        Open();
        Edit(kDistinct);
        Calculate();
        QCOMPARE(Lines(), Example());
    }

    // Tab runs from the season group's selected button through the fields in the
    // window's own order and round again; with no season selected the group is
    // passed over. The first control in that order has the focus at the start.
    void tabOrder_data() {
        QTest::addColumn<int>("season");
        QTest::newRow("summer") << 0;
        QTest::newRow("winter") << 1;
        QTest::newRow("none") << -1;
    }
    void tabOrder() {
        QFETCH(int, season);
        settings.obd = season;
        Open();
        QList<QWidget*> order{form->spoV,  form->spoK,  form->velV,  form->velK,
                              form->btnOk, form->cep20, form->cep10, form->z10,
                              form->z20,   form->z30,   form->z40};
        if (season >= 0) {
            order.prepend(form->rbtn1->Button(season));
        }
        // Rows that the design lacks follow, in table order.
        for (const model::SettingsKey& key : model::kSettingsKeys) {
            if (auto* extra = form->findChild<QWidget*>(QStringLiteral("extra_") + key.name)) {
                auto* group = qobject_cast<platform::RadioGroup*>(extra);
                order << (group != nullptr ? group->Button(std::max(group->ItemIndex(), 0)) : extra);
            }
        }
        QTRY_COMPARE(QApplication::focusWidget(), order.first());
        for (qsizetype i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), order[i % order.size()]);
        }
        for (qsizetype i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_COMPARE(QApplication::focusWidget(), order[i]);
        }
        for (const platform::Label* label : form->findChildren<platform::Label*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    // Enter saves from a closed list, the season group and the button; a spin
    // field beeps instead. Escape does nothing anywhere.
    void keys_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Enter on velV") << "velV" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("keypad Enter on velK") << "velK" << int(Qt::Key_Enter) << true << 0;
        QTest::newRow("Enter on the season") << "rbtn1" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Enter on Uložit") << "btnOk" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Space on Uložit") << "btnOk" << int(Qt::Key_Space) << true << 0;
        QTest::newRow("Enter in spoV") << "spoV" << int(Qt::Key_Return) << false << 1;
        QTest::newRow("Enter in z40") << "z40" << int(Qt::Key_Return) << false << 1;
        QTest::newRow("Escape on velV") << "velV" << int(Qt::Key_Escape) << false << 0;
        QTest::newRow("Escape in cep10") << "cep10" << int(Qt::Key_Escape) << false << 0;
        QTest::newRow("Escape on Uložit") << "btnOk" << int(Qt::Key_Escape) << false << 0;
    }
    void keys() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, saves);
        QFETCH(int, beeps);
        Open();
        form->spoV->setText(QStringLiteral("21"));
        QWidget* target =
            control == u"rbtn1" ? form->rbtn1->Button(0) : form->findChild<QWidget*>(control);
        QVERIFY(target != nullptr);
        Focus(target);
        testsupport::BeepCounter beep;
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(beep.count, beeps);
        QCOMPARE(form->isHidden(), saves);
        QCOMPARE(settings.spo1, saves ? 21 : 7);
        QCOMPARE(QFile::exists(IniPath()), saves);
        QCOMPARE(form->spoV->text(), QStringLiteral("21"));
    }

    // A refused write: the error box, the window stays open with the entries, the
    // settings already hold them and the next calculation uses them. Uložit once
    // the folder can be written saves all eleven keys.
    void refusedWrite() {
        watcher->ExpectBoxes();
        // Even root cannot make a folder where a regular file stands.
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QFile blocker(Folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        Open();
        Edit(kDistinct);
        form->btnOk->click();
        QCOMPARE(watcher->boxes.size(), 1);
        // The refusal's own sentence first, then why: the folder that cannot be made.
        const QStringList said = watcher->boxes[0].text.split(QLatin1Char('\n'));
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0], QStringLiteral("Unable to write to Talvoran.ini."));
        QVERIFY2(said[1].contains(QStringLiteral("„") + Folder() + QStringLiteral("“")),
                 qPrintable(said[1]));
        QCOMPARE(watcher->boxes[0].title, QStringLiteral("Talvoran"));
        QCOMPARE(watcher->boxes[0].icon, QMessageBox::Critical);
        QVERIFY(form->isVisible());
        QCOMPARE(form->spoV->text(), QStringLiteral("14"));
        QCOMPARE(settings, kDistinct);
        Calculate();
        QCOMPARE(Lines(), LinesFor(kDistinct));

        QVERIFY(QFile::remove(Folder()));
        form->btnOk->click();
        QCOMPARE(watcher->boxes.size(), 1);
        QVERIFY(form->isHidden());
        QCOMPARE(IniText(), FileFor(kDistinct));
    }

    // Ctrl+K in the settings window ends the program: it closes the main window.
    void ctrlKWorksHere() {
        Open();
        Focus(form->spoV);
        QSignalSpy closed(main, &platform::Form::Closed);
        QTest::keyClick(form->spoV, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(settings, model::TNastaveni{});
    }

    // A size class in the file that the calculation refuses: the error box names
    // it and sends the user here; picking a class and saving makes it work.
    void refusedSizeClassRoundTrip() {
        watcher->ExpectBoxes();
        Load("[Data]\r\n" + Key(&TNastaveni::vel1) + "=3\r\n");
        Calculate();
        QCOMPARE(watcher->boxes.size(), 1);
        QVERIFY2(watcher->boxes[0].text.contains(QStringLiteral("(3)")) &&
                     watcher->boxes[0].text.contains(QStringLiteral("Hlavní -> Nastavení")),
                 qPrintable(watcher->boxes[0].text));
        Open();
        QCOMPARE(form->velV->currentText(), QString());
        Focus(form->velV);
        QTest::keyClick(form->velV, Qt::Key_A);
        QCOMPARE(form->velV->currentText(), Choice(&TNastaveni::vel1, 0));
        QTest::keyClick(form->velV, Qt::Key_Return);
        QVERIFY(form->isHidden());
        main->btnSpocitej->click();
        QCOMPARE(watcher->boxes.size(), 1);
        model::TNastaveni expected;
        expected.vel1 = 0;
        QCOMPARE(settings, expected);
        QCOMPARE(Lines(), LinesFor(expected));
        QVERIFY(IniText().contains(Key(&TNastaveni::vel1) + "=0\r\n"));
    }

    // Every setting is shown by a control of its row's kind, in the frame of its row's
    // group (or in the window itself without one), wholly inside it; no two overlap,
    // and neither frames nor fields cover the button.
    void layoutFollowsTheRows() {
        form->EnsureContents();
        QWidget* client = form->Client();
        // Where a widget lies in the window's own coordinates.
        const auto inClient = [&](const QWidget* widget) {
            return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
        };
        QList<QRect> taken{inClient(form->btnOk)};
        for (const model::SettingsKey& key : model::kSettingsKeys) {
            const QByteArray name = key.name;
            QWidget* control = nullptr;
            for (const auto& [setting, designed] : ui::TfrmNastav::kSettingControls) {
                if (setting == key.field) {
                    control = std::visit([&](auto member) -> QWidget* { return form->*member; },
                                         designed);
                }
            }
            if (control == nullptr) {
                control = form->findChild<QWidget*>(QStringLiteral("extra_") + key.name);
            }
            QVERIFY2(control != nullptr, name.constData());
            const bool kindMatches =
                key.control == model::ControlKind::List    ? qobject_cast<platform::DropDownList*>(control) != nullptr
                : key.control == model::ControlKind::Radio ? qobject_cast<platform::RadioGroup*>(control) != nullptr
                                                           : qobject_cast<platform::SpinEdit*>(control) != nullptr;
            QVERIFY2(kindMatches, name.constData());
            QWidget* parent = control->parentWidget();
            if (key.group.empty()) {
                QVERIFY2(parent == client, name.constData());
            } else {
                auto* frame = qobject_cast<platform::GroupBox*>(parent);
                QVERIFY2(frame != nullptr && frame->title() == Q(key.group), name.constData());
                QVERIFY2(client->rect().contains(inClient(frame)), name.constData());
            }
            QVERIFY2(parent->rect().contains(control->geometry()), name.constData());
            const QRect place = inClient(control);
            for (const QRect& other : taken) {
                QVERIFY2(!place.intersects(other), name.constData());
            }
            taken << place;
        }
        for (const platform::GroupBox* frame : client->findChildren<platform::GroupBox*>()) {
            QVERIFY2(!inClient(frame).intersects(inClient(form->btnOk)),
                     qPrintable(frame->title()));
        }
    }

    // Names, parents, places, texts and fonts of the controls.
    void controls() {
        form->EnsureContents();
        const platform::Scaling& s = form->Scale();
        struct Place {
            QWidget* control;
            const char* name;
            QWidget* parent;
            int left, top, width, height;
        };
        QWidget* client = form->Client();
        const Place places[]{
            {form->velV, "velV", client, 208, 16, 73, 24},
            {form->velK, "velK", client, 208, 48, 73, 24},
            {form->spoV, "spoV", client, 208, 88, 73, 26},
            {form->spoK, "spoK", client, 208, 120, 73, 26},
            {form->cep10, "cep10", client, 208, 160, 73, 26},
            {form->cep20, "cep20", client, 208, 192, 73, 26},
            {form->GroupBox1, "GroupBox1", client, 24, 232, 369, 169},
            {form->z10, "z10", form->GroupBox1, 24, 32, 73, 26},
            {form->z20, "z20", form->GroupBox1, 24, 64, 73, 26},
            {form->z30, "z30", form->GroupBox1, 24, 96, 73, 26},
            {form->z40, "z40", form->GroupBox1, 24, 128, 73, 26},
            {form->rbtn1, "rbtn1", client, 24, 416, 97, 73},
            {form->btnOk, "btnOk", client, 232, 432, 113, 49},
        };
        for (const Place& p : places) {
            QCOMPARE(p.control->objectName(), QString::fromLatin1(p.name));
            QCOMPARE(p.control->parentWidget(), p.parent);
            QCOMPARE(p.control->geometry(),
                     testsupport::LogicalRect(s, p.left, p.top, p.width, p.height));
        }
        struct Text {
            platform::Label* label;
            const char* name;
            QWidget* parent;
            int left, top;
            QString text;
        };
        const Text labels[]{
            {form->Label1, "Label1", client, 24, 16, Caption(&TNastaveni::vel1)},
            {form->Label2, "Label2", client, 24, 48, Caption(&TNastaveni::vel2)},
            {form->Label3, "Label3", client, 24, 88, Caption(&TNastaveni::spo1)},
            {form->Label5, "Label5", client, 296, 88, Unit(&TNastaveni::spo1)},
            {form->Label4, "Label4", client, 24, 120, Caption(&TNastaveni::spo2)},
            {form->Label6, "Label6", client, 296, 120, Unit(&TNastaveni::spo2)},
            {form->Label7, "Label7", client, 24, 160, Caption(&TNastaveni::cep1)},
            {form->Label9, "Label9", client, 296, 160, Unit(&TNastaveni::cep1)},
            {form->Label8, "Label8", client, 24, 192, Caption(&TNastaveni::cep2)},
            {form->Label10, "Label10", client, 296, 192, Unit(&TNastaveni::cep2)},
            {form->Label11, "Label11", form->GroupBox1, 112, 32, Caption(&TNastaveni::z1)},
            {form->Label12, "Label12", form->GroupBox1, 112, 64, Caption(&TNastaveni::z2)},
            {form->Label13, "Label13", form->GroupBox1, 112, 96, Caption(&TNastaveni::z3)},
            {form->Label14, "Label14", form->GroupBox1, 112, 128, Caption(&TNastaveni::z4)},
        };
        const double large = s(17);
        for (const Text& l : labels) {
            QCOMPARE(l.label->objectName(), QString::fromLatin1(l.name));
            QCOMPARE(l.label->parentWidget(), l.parent);
            QCOMPARE(l.label->pos(), testsupport::LogicalPoint(s, l.left, l.top));
            QCOMPARE(l.label->text(), l.text);
            QCOMPARE(testsupport::DevicePixelHeight(l.label->font()), large);
            // Nothing of a label is cut off.
            QVERIFY(l.label->width() >= l.label->fontMetrics().horizontalAdvance(l.label->text()));
        }
        // Each label ends before the control beside it begins.
        QVERIFY(form->Label3->geometry().right() < form->spoV->x());
        QVERIFY(form->Label7->geometry().right() < form->cep10->x());
        QVERIFY(form->Label11->geometry().right() < form->GroupBox1->width());
        QVERIFY(form->Label13->geometry().right() < form->GroupBox1->width());

        QCOMPARE(form->GroupBox1->title(), Group(&TNastaveni::z1));
        QCOMPARE(testsupport::DevicePixelHeight(form->GroupBox1->font()), large);
        QCOMPARE(form->rbtn1->title(), Caption(&TNastaveni::obd));
        QCOMPARE(testsupport::DevicePixelHeight(form->rbtn1->font()), large);
        QCOMPARE(form->rbtn1->Count(), int(model::RowOf(&TNastaveni::obd).choices.size()));
        for (int i = 0; i < form->rbtn1->Count(); ++i) {
            QCOMPARE(form->rbtn1->Button(i)->text(), Choice(&TNastaveni::obd, i));
        }
        // The fields in the group keep their own small font, the others the window's.
        for (const platform::SpinEdit* field : {form->z10, form->z20, form->z30, form->z40}) {
            QCOMPARE(testsupport::DevicePixelHeight(field->font()), double(s(13)));
        }
        QCOMPARE(testsupport::DevicePixelHeight(form->spoV->font()), double(s.fontPixels));
        QCOMPARE(testsupport::DevicePixelHeight(form->velV->font()), double(s.fontPixels));
        for (const platform::DropDownList* list : {form->velV, form->velK}) {
            QVERIFY(!list->isEditable());
            QCOMPARE(list->count(), int(model::RowOf(&TNastaveni::vel1).choices.size()));
            for (int i = 0; i < list->count(); ++i) {
                QCOMPARE(list->itemText(i), Choice(&TNastaveni::vel1, i));
            }
        }
        QCOMPARE(form->btnOk->text(), QStringLiteral("Uložit"));
        QVERIFY(form->btnOk->isDefault());
        QCOMPARE(form->btnOk->GetKind(), platform::BitBtn::Kind::Ok);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // Five controls have hints, exactly as worded, and no other control has one.
    void hints() {
        form->EnsureContents();
        const QString food = Hint(&TNastaveni::spo1);
        const QString water = Hint(&TNastaveni::cep1);
        const QString season = Hint(&TNastaveni::obd);
        const std::pair<QWidget*, QString> hinted[]{{form->Label5, food},
                                                    {form->Label6, food},
                                                    {form->Label9, water},
                                                    {form->Label10, water},
                                                    {form->rbtn1, season}};
        for (const auto& [control, hint] : hinted) {
            QCOMPARE(platform::Hint(control), hint);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QCOMPARE(accessible->text(QAccessible::Description), hint);
        }
        int withHint = 0;
        for (const QWidget* control : form->findChildren<QWidget*>()) {
            withHint += !platform::Hint(control).isEmpty();
        }
        QCOMPARE(withHint, 5);
    }

    // A screen reader announces each field with what names it: the fields by
    // their names, the lists (whose name is the item they show) by their labels.
    void accessibleNames() {
        form->EnsureContents();
        // In a frame, the frame's caption, a colon and the field's own.
        const auto grouped = [](Field field) { return Group(field) + ": " + Caption(field); };
        const std::pair<QWidget*, QString> fields[]{
            {form->spoV, Caption(&TNastaveni::spo1)},  {form->spoK, Caption(&TNastaveni::spo2)},
            {form->cep10, Caption(&TNastaveni::cep1)}, {form->cep20, Caption(&TNastaveni::cep2)},
            {form->z10, grouped(&TNastaveni::z1)},     {form->z20, grouped(&TNastaveni::z2)},
            {form->z30, grouped(&TNastaveni::z3)},     {form->z40, grouped(&TNastaveni::z4)},
        };
        for (const auto& [field, name] : fields) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            QVERIFY(accessible != nullptr);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        const std::pair<QWidget*, platform::Label*> labelled[]{
            {form->velV, form->Label1}, {form->velK, form->Label2}, {form->z40, form->Label14}};
        for (const auto& [list, label] : labelled) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
            QStringList labels;
            for (const auto& [other, kind] : accessible->relations(QAccessible::Label)) {
                labels << other->text(QAccessible::Name);
            }
            QVERIFY2(labels.contains(label->text()), qPrintable(labels.join(" / ")));
        }
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(form->rbtn1);
        QCOMPARE(group->text(QAccessible::Name), Caption(&TNastaveni::obd));
    }
};

TALVORAN_TEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
