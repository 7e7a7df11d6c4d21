#pragma once

// A button that is a picture and nothing else: no frame, no face, no focus
// mark. Its hint, the tooltip, is also its text, which it never draws: a
// screen reader reads the hint as the button's name, and Qt announces each
// new one.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace velto {

class PictureSet;

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent);
    // Shows picture n of the list, made for the screen the button is on and
    // in the ink of its palette; showing the picture already shown changes
    // nothing and repaints nothing.
    void showPicture(const PictureSet &list, int n);
    // Which picture was shown last, for the tests; -1 before any.
    int shownIndex() const { return m_shown; }
    const PictureSet *shownList() const { return m_list; }
    // The picture as drawn now.
    QPixmap pixmap() const { return m_pixmap; }

protected:
    // On a screen of another device pixel ratio, or with a new palette (the
    // theme switched), the picture is made again.
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // The second press of a double-click is no new click.
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QPixmap m_pixmap;
    int m_shown = -1;
    int m_density = 0;
    QColor m_ink;
    const PictureSet *m_list = nullptr;
};

} // namespace velto
