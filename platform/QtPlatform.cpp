#include "platform/QtPlatform.h"

#include "platform/QtTimer.h"
#include "sound/SoundModuleLoader.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <QWindow>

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

void QtPlatform::requestAttention(QWidget *window)
{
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

} // namespace velto
