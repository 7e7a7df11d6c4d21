#include "ui/StartButton.h"

#include "platform/Platform.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace velto {

namespace {
// Far more than the server takes to send the repeat's press after its
// release (about a millisecond), and too short for a person to notice.
constexpr int repeatPressWaitMs = 50;
} // namespace

StartButton::StartButton(const PictureSet &pictures, QWidget *parent)
    : PictureButton(parent), m_pictures(pictures),
      m_releasesMayRepeat(!platform().repeatHeldKeysAsPresses())
{
    setFocusPolicy(Qt::TabFocus);
    m_spaceRelease.setSingleShot(true);
    m_spaceRelease.setInterval(repeatPressWaitMs);
    connect(&m_spaceRelease, &QTimer::timeout, this, &StartButton::releaseSpace);
}

void StartButton::showPicture(StartPicture picture)
{
    showPicture(m_pictures, int(picture));
}

void StartButton::keyPressEvent(QKeyEvent *e)
{
    if (m_spaceRelease.isActive()) {
        if (e->key() == Qt::Key_Space && e->timestamp() == m_spaceReleaseTime) {
            // That release was the held key's repeat: the button stays down.
            m_spaceRelease.stop();
            return;
        }
        releaseSpace();
    }
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        break;
    default:
        PictureButton::keyPressEvent(e);
    }
}

void StartButton::keyReleaseEvent(QKeyEvent *e)
{
    if (m_releasesMayRepeat && e->key() == Qt::Key_Space && !e->isAutoRepeat() && isDown()) {
        m_spaceReleaseTime = e->timestamp();
        m_spaceRelease.start();
        return;
    }
    PictureButton::keyReleaseEvent(e);
}

void StartButton::releaseSpace()
{
    m_spaceRelease.stop();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    PictureButton::keyReleaseEvent(&release);
}

// Coming back to the window is no entering of the button.
static bool windowSwitch(const QFocusEvent *e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void StartButton::focusInEvent(QFocusEvent *e)
{
    PictureButton::focusInEvent(e);
    if (!windowSwitch(e))
        emit focusIn();
}

void StartButton::focusOutEvent(QFocusEvent *e)
{
    // Space was let go before the focus went: the click comes first.
    if (m_spaceRelease.isActive())
        releaseSpace();
    PictureButton::focusOutEvent(e);
    if (!windowSwitch(e))
        emit focusOut();
}

} // namespace velto
