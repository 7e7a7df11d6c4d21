#include "ui/PictureButton.h"

#include "ui/PictureSet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace velto {

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent) {}

void PictureButton::showPicture(const PictureSet &list, int n)
{
    const qreal ratio = devicePixelRatioF();
    const int density = PictureSet::densityFor(ratio);
    const QColor ink = PictureSet::inkFor(palette());
    if (m_list == &list && m_shown == n && m_density == density && m_ink == ink)
        return;
    m_pixmap = list.picture(n, ratio, ink);
    m_list = &list;
    m_shown = n;
    m_density = density;
    m_ink = ink;
    update();
}

bool PictureButton::event(QEvent *e)
{
    const bool handled = QAbstractButton::event(e);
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
    // The hint is the name a screen reader reads; setText announces it when
    // it differs.
    if (e->type() == QEvent::ToolTipChange)
        setText(toolTip());
    return handled;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    // Centred, as a label shows a picture.
    QPainter painter(this);
    const QRect place = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                            m_pixmap.deviceIndependentSize().toSize(), rect());
    painter.drawPixmap(place.topLeft(), m_pixmap);
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
}

} // namespace velto
