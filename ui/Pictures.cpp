#include "ui/Pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPalette>

namespace velto {

QImage readPicture(const QString &resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

int densityOf(qreal ratio)
{
    return ratio > 1 ? 2 : 1;
}

// "name.png" -> "name@2x.png": Qt's naming for a picture made for ratio 2.
QString denseResource(const QString &resource)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    const qsizetype slash = resource.lastIndexOf(u'/');
    const qsizetype at = dot > slash ? dot : resource.size();
    return resource.left(at) + QLatin1String("@2x") + resource.mid(at);
}

// The picture with its background, the colour of its bottom-left pixel,
// made transparent.
QImage keyedOut(const QImage &image)
{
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
    return out;
}

// The symbol of a keyed-out picture in the ink: each pixel's share of the
// symbol, its opacity times its darkness, becomes the ink's opacity. An
// anti-aliased edge, stored as a blend with a white or magenta background,
// so blends into whatever window lies under it, with no light fringe.
QImage inked(const QImage &keyed, QRgb ink)
{
    QImage out(keyed.size(), QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        for (int x = 0; x < keyed.width(); ++x) {
            const QRgb p = keyed.pixel(x, y);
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
            variant.image = readPicture(resource).convertToFormat(QImage::Format_RGB32);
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
    int density = densityOf(ratio);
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
            variant->inked = QPixmap::fromImage(inked(keyedOut(variant->image), ink.rgb()));
            variant->inked.setDevicePixelRatio(density);
            variant->ink = ink.rgb();
        }
        return variant->inked;
    }
    if (variant->keyed.isNull()) {
        variant->keyed = QPixmap::fromImage(keyedOut(variant->image));
        variant->keyed.setDevicePixelRatio(density);
    }
    return variant->keyed;
}

ClickablePicture::ClickablePicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void ClickablePicture::showPicture(const PictureSet &list, int n)
{
    const qreal ratio = devicePixelRatioF();
    const int density = densityOf(ratio);
    const QColor ink = PictureSet::inkFor(palette());
    if (m_list == &list && m_shown == n && m_density == density && m_ink == ink)
        return;
    setPixmap(list.picture(n, ratio, ink));
    m_list = &list;
    m_shown = n;
    m_density = density;
    m_ink = ink;
}

bool ClickablePicture::event(QEvent *e)
{
    const bool handled = QLabel::event(e);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    const bool ratioMayChange =
        e->type() == QEvent::DevicePixelRatioChange || e->type() == QEvent::ScreenChangeInternal;
#else
    // What a widget hears when its window moves to another screen or that
    // screen's ratio changes.
    const bool ratioMayChange = e->type() == QEvent::ScreenChangeInternal;
#endif
    // A new theme, or the window's own palette changed, reaches every widget
    // as a change of its palette.
    if ((ratioMayChange || e->type() == QEvent::PaletteChange) && m_list)
        showPicture(*m_list, m_shown);
    return handled;
}

void ClickablePicture::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click =
        m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

} // namespace velto
