#pragma once

// The start picture, the window's start button. It holds the keyboard focus
// whenever no digit field does, so the window always has a focused control:
// Enter and Space then reach it as on any dialog's default button, and a
// screen reader has a button to announce. Arrow keys move the focus along
// the tab order as a dialog's buttons do: Right and Down forward, Left and Up
// backward. The Tab key brings it the focus, a click does not: the field
// that had the focus at a start gets it back at the stop.

#include "ui/PictureButton.h"

#include <QTimer>

namespace velto {

// The start button's pictures, in its list's order.
enum class StartPicture {
    // Start for an entry with nothing to count: the start picture too, not
    // drawn as disabled, since its start still sounds the start cue.
    Empty,
    Start,
    Stop,
};

class StartButton : public PictureButton {
    Q_OBJECT
public:
    // pictures: one for each StartPicture, outliving the button.
    StartButton(const PictureSet &pictures, QWidget *parent);
    using PictureButton::showPicture;
    void showPicture(StartPicture picture);

signals:
    // The focus came to the button, or left it, within the window.
    void focusIn();
    void focusOut();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    // Space is let go: the button clicks.
    void releaseSpace();

    const PictureSet &m_pictures;
    // A held Space must click once, on its real release. The window system
    // is asked to repeat a held key as presses alone (on X11 it would send a
    // release before each repeat, the repeat's press bearing the same time,
    // and Qt does not always see that press in time to call the release a
    // repeat). Where it will not, a release of Space waits a moment for such
    // a press before the button clicks.
    const bool m_releasesMayRepeat;
    QTimer m_spaceRelease;
    quint64 m_spaceReleaseTime = 0;
};

} // namespace velto
