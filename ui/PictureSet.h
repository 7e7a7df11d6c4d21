#pragma once

// The pictures of a control, read from the program's resources.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>

class QPalette;

namespace velto {

// Decodes a picture of the program's resources with Qt's own reader for the
// format its name ends in. Left to find the format itself, Qt would load
// every image plugin installed to ask each whether it reads the file.
QImage readPicture(const QString &resource);

// A list of equally sized pictures, each drawn over the window through its
// own alpha channel. Beside a picture "name.png" the list may have
// "name@2x.png", the same drawing at twice the size for dense screens
// (device pixel ratio above 1); there it is shown instead, where the plain
// picture would be scaled up and blurred. A picture is decoded when it is
// first asked for, so those never shown cost nothing.
//
// The symbols are black, or grey for a part drawn half as strong, so each
// picture is also a mask: how opaque and how dark a pixel is says how much
// of the symbol it holds. On a dark theme a picture is drawn from that mask
// in the theme's text colour (its ink), grey becoming the ink at half
// strength over the window, as grey is black at half strength over white.
class PictureSet {
public:
    void add(const QString &resource);
    int count() const { return int(m_pictures.size()); }
    // The ink of a palette: its window text colour where that is lighter than
    // its window colour, a dark theme; else none, and the pictures keep their
    // own colours, black on a light window reading best.
    static QColor inkFor(const QPalette &palette);
    // The density of the pictures shown on a screen of the given ratio.
    static int densityFor(qreal ratio) { return ratio > 1 ? 2 : 1; }
    // Picture n for a screen of the given device pixel ratio: the density-2
    // picture, its pixmap carrying ratio 2, when the ratio is above 1 and the
    // list has it; else the plain one. With a valid ink, the symbol is drawn
    // in it instead, its edges and grey parts part transparent.
    QPixmap picture(int n, qreal ratio = 1, const QColor &ink = QColor()) const;
    // The picture as stored for density 1 or 2, with its alpha; null where
    // there is none.
    QImage image(int n, int density = 1) const;
    // Whether picture n has been decoded yet for density 1 or 2.
    bool decoded(int n, int density = 1) const;

private:
    struct Variant {
        QImage image;  // null until decoded
        QPixmap plain; // null until first shown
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

} // namespace velto
