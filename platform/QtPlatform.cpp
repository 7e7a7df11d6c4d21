#include "platform/QtPlatform.h"

#include "platform/QtTimer.h"
#include "sound/SoundModuleLoader.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velto {

void QtPlatform::sleep(std::uint32_t ms)
{
    QThread::msleep(ms);
}

bool QtPlatform::bringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    raiseKeepingKeyboard(window);
    return false;
}

void QtPlatform::raiseKeepingKeyboard(QWidget *window)
{
    window->raise();
    // Activating a window the user left would hand it the keys meant for
    // another program: a Space typed there would stop the alarm. An active
    // window is activated again, which some window managers need to raise it.
    if (window->isActiveWindow())
        window->activateWindow();
}

void QtPlatform::setStaysOnTop(QWidget *window, bool on)
{
    // Through the native window's flag: QWidget::setWindowFlag would destroy
    // and re-create a shown window.
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

void QtPlatform::requestAttention(QWidget *window, bool on)
{
    if (on)
        QApplication::alert(window);
}

std::unique_ptr<WavePlayer> QtPlatform::createWavePlayer()
{
    return createModuleWavePlayer(soundModuleFolders());
}

std::unique_ptr<Timer> QtPlatform::createTimer(TimerRole role, int intervalMs)
{
    Q_UNUSED(role)
    return std::make_unique<QtTimer>(intervalMs);
}

void QtPlatform::showErrorBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Timer"), text, QMessageBox::Ok, parent);
    box.exec();
}

// A dialog of the window: the window system keeps it above its window, on
// top with it in the alarm, and it keeps no process alive on its own.
void QtPlatform::showErrorBoxBeside(QWidget *window, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Timer"), text,
                                QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // The window's keys stay the window's: Space there stops the alarm.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    // Below the window, or above it where the screen ends, never over the
    // start picture.
    box->adjustSize();
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    const QSize size = box->frameGeometry().size();
    constexpr int gap = 8;
    QPoint at(frame.center().x() - size.width() / 2, frame.bottom() + gap);
    if (at.y() + size.height() > screen.bottom())
        at.setY(frame.top() - gap - size.height());
    at.setX(qBound(screen.left(), at.x(), std::max(screen.left(), screen.right() - size.width())));
    at.setY(std::max(screen.top(), at.y()));
    box->move(at);
    box->show();
}

} // namespace velto
