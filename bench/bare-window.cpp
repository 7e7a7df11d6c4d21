// The floor that bench/startup measures the timer against: the least a Qt
// Widgets program does to put a window on the screen, a QWidget of the
// timer's size holding one QLabel. Its text is large enough to cross both
// rows that bench/firstpaint.py compares, so its first paint is seen the same
// way as the timer's.
//
// Built twice by bench/startup: as it is, and with the timer's other Qt
// modules linked in (nothing of them is used), for the memory comparison.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(444, 130);
    QLabel label(QStringLiteral("00:00:00\n00:00:00"), &window);
    label.setGeometry(window.rect());
    label.setAlignment(Qt::AlignCenter);
    QFont font = label.font();
    font.setPixelSize(52);
    label.setFont(font);
    window.show();
    return app.exec();
}
