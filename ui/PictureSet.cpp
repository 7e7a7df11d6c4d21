#include "ui/PictureSet.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPalette>

namespace velto {

QImage readPicture(const QString &resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

// "name.png" -> "name@2x.png": Qt's naming for a picture made for ratio 2.
QString denseResource(const QString &resource)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    const qsizetype slash = resource.lastIndexOf(u'/');
    const qsizetype at = dot > slash ? dot : resource.size();
    return resource.left(at) + QLatin1String("@2x") + resource.mid(at);
}

// The symbol of a picture in the ink: each pixel's share of the symbol, its
// opacity times its darkness, becomes the ink's opacity. An anti-aliased
// edge, whether stored part transparent or as a blend with white, so blends
// into whatever window lies under it, with no light fringe.
QImage inked(const QImage &picture, QRgb ink)
{
    QImage out(picture.size(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int share = (qAlpha(p) * (255 - qGray(p)) + 127) / 255;
            out.setPixel(x, y, qRgba(qRed(ink), qGreen(ink), qBlue(ink), share));
        }
    }
    return out;
}

} // namespace

QColor PictureSet::inkFor(const QPalette &palette)
{
    // The active group: the picture stays the same when the window loses the
    // focus.
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    return qGray(text.rgb()) > qGray(window.rgb()) ? text : QColor();
}

void PictureSet::add(const QString &resource)
{
    m_pictures.append({resource, {}});
}

PictureSet::Variant *PictureSet::decode(int n, int density) const
{
    if (n < 0 || n >= count() || density < 1 || density > 2)
        return nullptr;
    Entry &entry = m_pictures[n];
    Variant &variant = entry.variants[density - 1];
    if (!variant.read) {
        // Read once: a list without a density-2 picture is not asked again.
        variant.read = true;
        const QString resource = density == 1 ? entry.resource : denseResource(entry.resource);
        // A missing density-2 picture is no fault: the plain one stands in.
        if (density == 1 || QFileInfo::exists(resource))
            variant.image = readPicture(resource).convertToFormat(QImage::Format_ARGB32);
    }
    return variant.image.isNull() ? nullptr : &variant;
}

QImage PictureSet::image(int n, int density) const
{
    const Variant *variant = decode(n, density);
    return variant ? variant->image : QImage();
}

bool PictureSet::decoded(int n, int density) const
{
    return n >= 0 && n < count() && density >= 1 && density <= 2 &&
           !m_pictures[n].variants[density - 1].image.isNull();
}

QPixmap PictureSet::picture(int n, qreal ratio, const QColor &ink) const
{
    int density = densityFor(ratio);
    Variant *variant = decode(n, density);
    if (!variant && density == 2) {
        // Scaled up by Qt, blurred but there.
        density = 1;
        variant = decode(n, density);
    }
    if (!variant)
        return {};
    if (ink.isValid()) {
        if (variant->inked.isNull() || variant->ink != ink.rgb()) {
            variant->inked = QPixmap::fromImage(inked(variant->image, ink.rgb()));
            variant->inked.setDevicePixelRatio(density);
            variant->ink = ink.rgb();
        }
        return variant->inked;
    }
    if (variant->plain.isNull()) {
        variant->plain = QPixmap::fromImage(variant->image);
        variant->plain.setDevicePixelRatio(density);
    }
    return variant->plain;
}

} // namespace velto
