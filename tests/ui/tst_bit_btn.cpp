#include "ui_test_support.h"
class T : public QObject {
    Q_OBJECT
};
TALVORAN_TEST_MAIN(T)
#include "tst_bit_btn.moc"
