#include "platform/bit_btn.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "platform/memo.h"
#include "platform/radio_group.h"
#include "platform/scroll_bar.h"
#include "platform/spin_edit.h"
#include "tests/support/qt_test_support.h"

#include <QImage>

#include <cmath>

namespace {

// One control of each kind that takes the focus, well apart from each other.
class RingForm : public platform::Form {
  public:
    RingForm() : Form(platform::FormDesign{.size = {480, 400}}) {
        button = new platform::BitBtn(platform::BitBtn::Kind::Ok, QStringLiteral("Uložit"), Client());
        Place(button, 24, 24, 113, 49);
        spin = new platform::SpinEdit(Client());
        Place(spin, 200, 24, 73, 26);
        bar = new platform::ScrollBar(1, 100, 1, 1, 1, Client());
        Place(bar, 24, 120, 217, 16);
        list = new platform::DropDownList({QStringLiteral("A"), QStringLiteral("B")}, Client());
        Place(list, 300, 120, 73, 24);
        group = new platform::RadioGroup(QStringLiteral("Roční doba"),
                                         {QStringLiteral("Na jaře"), QStringLiteral("Na podzim")},
                                         Client());
        group->SetItemIndex(0);
        Place(group, 24, 180, 97, 73);
        memo = new platform::Memo(Client());
        memo->SetLines({QStringLiteral("Nápověda")});
        Place(memo, 200, 180, 200, 120);
    }
    platform::BitBtn* button;
    platform::SpinEdit* spin;
    platform::ScrollBar* bar;
    platform::DropDownList* list;
    platform::RadioGroup* group;
    platform::Memo* memo;
};

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QColor colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of the row of the window just above control, from its left to its
// right edge: where a ring round it lies.
QList<QColor> RowAbove(const QImage& window, const QWidget* control) {
    const QRect at(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    QList<QColor> row;
    for (int x = at.left(); x <= at.right(); ++x) {
        row << window.pixelColor(x, at.top() - 1);
    }
    return row;
}

bool AllOf(const QList<QColor>& row, QColor colour) {
    return std::all_of(row.begin(), row.end(), [&](QColor c) { return c == colour; });
}

}  // namespace

class TestFocusRing : public QObject {
    Q_OBJECT
  private slots:
    // Whichever control has the focus, however it got it, has a ring in the text
    // colour round it that stands out from the window's background by at least
    // 3:1; the others have none.
    void ringRoundTheFocus() {
        RingForm form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QList<QWidget*> controls{form.button, form.spin, form.bar, form.list,
                                       form.group->Button(0), form.memo};
        const QColor text = form.palette().color(QPalette::WindowText);
        const QColor background = form.palette().color(QPalette::Window);
        QVERIFY(Contrast(text, background) >= 3.0);
        for (QWidget* focused : controls) {
            focused->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), focused);
            const QImage shown = form.grab().toImage();
            for (QWidget* control : controls) {
                const QList<QColor> row = RowAbove(shown, control);
                if (control == focused) {
                    QVERIFY2(AllOf(row, text), qPrintable(control->metaObject()->className()));
                } else {
                    QVERIFY2(!AllOf(row, text), qPrintable(control->metaObject()->className()));
                }
            }
        }
    }

    // The ring follows its control when the control moves.
    void followsTheControl() {
        RingForm form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.spin->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), form.spin);
        form.spin->move(form.spin->pos() + QPoint(0, 40));
        QTRY_VERIFY(AllOf(RowAbove(form.grab().toImage(), form.spin),
                          form.palette().color(QPalette::WindowText)));
    }
};

TALVORAN_TEST_MAIN(TestFocusRing)
#include "tst_focus_ring.moc"
