// The yardstick for start-up: a Qt Widgets program that shows one empty window
// of the main window's size and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.resize(382, 427);
    window.show();
    return app.exec();
}
