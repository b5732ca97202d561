// The yardstick for start-up: a Qt Widgets program that shows one empty window
// of the main window's size and nothing else. Given a text, it also shows that
// text in one label, which measures what the font system alone costs a window.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.resize(382, 427);
    if (argc > 1) {
        auto* label = new QLabel(QString::fromLocal8Bit(argv[1]), &window);
        label->move(24, 24);
    }
    window.show();
    return app.exec();
}
