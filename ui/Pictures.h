#pragma once

// Picture lists and the clickable picture control.

#include <QLabel>
#include <QList>
#include <QPixmap>

// Decodes a picture of the program's resources with Qt's own reader for the
// format its name ends in. Left to find the format itself, Qt would load
// every image plugin installed to ask each whether it reads the file.
QImage ReadPicture(const QString &resource);

// A list of equally sized pictures. Each is shown transparently: the colour of
// its bottom-left pixel is its background and is not drawn. A picture is
// decoded when it is first asked for, so those never shown cost nothing.
class ImageList {
public:
    void Add(const QString &resource);
    int Count() const { return int(m_pictures.size()); }
    // Picture n with its background keyed out; see Picture() for the edges.
    QPixmap Picture(int n) const;
    // The picture as stored, background included.
    QImage Image(int n) const;
    // Whether picture n has been decoded yet.
    bool Decoded(int n) const;

private:
    struct Entry {
        QString resource;
        QImage image;  // null until decoded
        QPixmap keyed; // null until first shown
    };
    mutable QList<Entry> m_pictures;
};

// A picture control that reports a click (press and release inside it).
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);
    // Copies picture n of the list into the control; showing the picture
    // already shown changes nothing and repaints nothing.
    void Show(const ImageList &list, int n);
    // Which picture was shown last, for the tests; -1 before any.
    int shownIndex() const { return m_shown; }
    const ImageList *shownList() const { return m_list; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // The second press of a double-click is no new click.
    void mouseDoubleClickEvent(QMouseEvent *) override { m_pressed = false; }

private:
    bool m_pressed = false;
    int m_shown = -1;
    const ImageList *m_list = nullptr;
};
