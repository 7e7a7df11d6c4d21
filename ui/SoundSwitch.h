#pragma once

// The bell, the sound switch: a check box that is a picture, checked while
// the alarm rings with a call. Its picture and its hint follow its state. It
// stays out of the tab order and a click leaves the focus where it is, so the
// user switches the sound without leaving the field being typed in.

#include "ui/PictureButton.h"

namespace velto {

class SoundSwitch : public PictureButton {
    Q_OBJECT
public:
    // pictures: the sound off, on; outliving the switch.
    SoundSwitch(const PictureSet &pictures, QWidget *parent);
    // The hints of the sound off and on.
    void setHints(const QString &off, const QString &on);

private:
    void showState();

    const PictureSet &m_pictures;
    QString m_off, m_on;
};

} // namespace velto
