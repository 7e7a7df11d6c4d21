#include "ui/SoundSwitch.h"

namespace velto {

SoundSwitch::SoundSwitch(const PictureSet &pictures, QWidget *parent)
    : PictureButton(parent), m_pictures(pictures)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    // Connected before any other: a screen reader hears the new state with
    // the new hint, which it reads as the name.
    connect(this, &QAbstractButton::toggled, this, &SoundSwitch::showState);
    showState();
}

void SoundSwitch::setHints(const QString &off, const QString &on)
{
    m_off = off;
    m_on = on;
    showState();
}

void SoundSwitch::showState()
{
    showPicture(m_pictures, isChecked() ? 1 : 0);
    setToolTip(isChecked() ? m_on : m_off);
}

} // namespace velto
