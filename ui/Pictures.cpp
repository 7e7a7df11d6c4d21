#include "ui/Pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>

QImage ReadPicture(const QString &resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void ImageList::Add(const QString &resource)
{
    m_pictures.append({resource, {}, {}});
}

QImage ImageList::Image(int n) const
{
    if (n < 0 || n >= Count())
        return {};
    Entry &entry = m_pictures[n];
    if (entry.image.isNull())
        entry.image = ReadPicture(entry.resource).convertToFormat(QImage::Format_RGB32);
    return entry.image;
}

bool ImageList::Decoded(int n) const
{
    return n >= 0 && n < Count() && !m_pictures[n].image.isNull();
}

QPixmap ImageList::Picture(int n) const
{
    const QImage image = Image(n);
    if (image.isNull())
        return {};
    QPixmap &keyed = m_pictures[n].keyed;
    if (!keyed.isNull())
        return keyed;
    const QRgb key = image.pixel(0, image.height() - 1);
    QImage out(image.size(), QImage::Format_ARGB32);
    // Magenta never occurs in the art, so a pixel between it and the symbol is
    // an anti-aliased edge: it gets the symbol's colour with the part of it
    // that is not magenta as its opacity, and the edge blends into the window
    // instead of glowing pink. Any other key colour is cut out exactly.
    const bool chroma = key == qRgb(255, 0, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == key) {
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
            } else if (chroma) {
                const int opacity = qBound(0, 255 - qMin(qRed(p), qBlue(p)) + qGreen(p), 255);
                const auto unmix = [opacity](int c, int k) {
                    return opacity == 0 ? 0
                                        : qBound(0, (c * 255 - (255 - opacity) * k) / opacity, 255);
                };
                out.setPixel(
                    x, y,
                    qRgba(unmix(qRed(p), 255), unmix(qGreen(p), 0), unmix(qBlue(p), 255), opacity));
            } else {
                out.setPixel(x, y, p | 0xFF000000u);
            }
        }
    }
    keyed = QPixmap::fromImage(out);
    return keyed;
}

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TImage::Show(const ImageList &list, int n)
{
    if (m_list == &list && m_shown == n)
        return;
    setPixmap(list.Picture(n));
    m_list = &list;
    m_shown = n;
}

void TImage::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click =
        m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}
