#pragma once

// Picture lists and the clickable picture control.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPixmap>

class QPalette;

namespace velto {

// Decodes a picture of the program's resources with Qt's own reader for the
// format its name ends in. Left to find the format itself, Qt would load
// every image plugin installed to ask each whether it reads the file.
QImage readPicture(const QString &resource);

// A list of equally sized pictures. Each is shown transparently: the colour of
// its bottom-left pixel is its background and is not drawn. Beside a picture
// "name.png" the list may have "name@2x.png", the same drawing at twice the
// size for dense screens (device pixel ratio above 1); there it is shown
// instead, where the plain picture would be scaled up and blurred. A picture
// is decoded when it is first asked for, so those never shown cost nothing.
//
// The symbols are black, or grey for a part drawn half as strong, so each
// picture is also a mask: how dark a pixel is says how much of the symbol it
// holds. On a dark theme a picture is drawn from that mask in the theme's
// text colour (its ink), grey becoming the ink at half strength over the
// window, as grey is black at half strength over white.
class PictureSet {
public:
    void add(const QString &resource);
    int count() const { return int(m_pictures.size()); }
    // The ink of a palette: its window text colour where that is lighter than
    // its window colour, a dark theme; else none, and the pictures keep their
    // own colours, black on a light window reading best.
    static QColor inkFor(const QPalette &palette);
    // Picture n with its background keyed out, for a screen of the given
    // device pixel ratio: the density-2 picture, its pixmap carrying ratio 2,
    // when the ratio is above 1 and the list has it; else the plain one.
    // With a valid ink, the symbol is drawn in it instead, its edges and grey
    // parts part transparent.
    QPixmap picture(int n, qreal ratio = 1, const QColor &ink = QColor()) const;
    // The picture as stored for density 1 or 2, background included; null
    // where there is none.
    QImage image(int n, int density = 1) const;
    // Whether picture n has been decoded yet for density 1 or 2.
    bool decoded(int n, int density = 1) const;

private:
    struct Variant {
        QImage image;  // null until decoded
        QPixmap keyed; // null until first shown
        QPixmap inked; // in the last ink asked for, null until then
        QRgb ink = 0;
        bool read = false;
    };
    struct Entry {
        QString resource;
        Variant variants[2]; // density 1 and 2
    };
    Variant *decode(int n, int density) const;
    mutable QList<Entry> m_pictures;
};

// A picture control that reports a click (press and release inside it).
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget *parent);
    // Copies picture n of the list into the control, made for the screen the
    // control is on and in the ink of its palette; showing the picture
    // already shown changes nothing and repaints nothing.
    void showPicture(const PictureSet &list, int n);
    // Which picture was shown last, for the tests; -1 before any.
    int shownIndex() const { return m_shown; }
    const PictureSet *shownList() const { return m_list; }

signals:
    void clicked();

protected:
    // On a screen of another device pixel ratio, or with a new palette (the
    // theme switched), the picture is made again.
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // The second press of a double-click is no new click.
    void mouseDoubleClickEvent(QMouseEvent *) override { m_pressed = false; }

private:
    bool m_pressed = false;
    int m_shown = -1;
    int m_density = 0;
    QColor m_ink;
    const PictureSet *m_list = nullptr;
};

} // namespace velto
