#include "ui/Pictures.h"

#include <QBitmap>
#include <QMouseEvent>

void ImageList::Add(const QString &resource)
{
    m_pictures << QImage(resource).convertToFormat(QImage::Format_RGB32);
}

QPixmap ImageList::Picture(int n) const
{
    const QImage image = m_pictures.value(n);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    const QColor key = image.pixelColor(0, image.height() - 1);
    pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    return pixmap;
}

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TImage::Show(const ImageList &list, int n)
{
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
