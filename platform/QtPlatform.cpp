#include "platform/QtPlatform.h"

#include "platform/QtTimer.h"
#include "platform/SoundModuleLoader.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace velto {

void QtPlatform::Sleep(std::uint32_t ms)
{
    QThread::msleep(ms);
}

void QtPlatform::SetForegroundWindow(QWidget *window)
{
    window->raise();
    window->activateWindow();
}

void QtPlatform::SetWindowTopMost(QWidget *window, bool topMost)
{
    // Through the native window's flag: QWidget::setWindowFlag would destroy
    // and re-create a shown window.
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topMost);
}

void QtPlatform::Alert(QWidget *window)
{
    QApplication::alert(window);
}

std::unique_ptr<WavePlayer> QtPlatform::CreateWavePlayer()
{
    return CreateModuleWavePlayer(SoundModuleFolders());
}

std::unique_ptr<Timer> QtPlatform::CreateTimer(int intervalMs)
{
    return std::make_unique<QtTimer>(intervalMs);
}

void QtPlatform::ShowErrorBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Timer"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace velto
