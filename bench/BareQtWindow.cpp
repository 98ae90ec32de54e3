// The floor under every Qt 6 program of this kind: a window of korvane's
// size that paints one picture, and a tray icon. The whole-program
// benchmark measures it beside korvane.

#include <QApplication>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

constexpr int Width = 80;
constexpr int Height = 134;
constexpr int IconSize = 22;

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        painter.fillRect(0, 0, Width / 2, Height / 2, Qt::lightGray);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TBareWindow window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setFixedSize(Width, Height);
    window.show();
    QPixmap icon(IconSize, IconSize);
    icon.fill(Qt::darkGray);
    QSystemTrayIcon tray{QIcon(icon)};
    tray.show();
    return QApplication::exec();
}
