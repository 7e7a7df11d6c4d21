#include "ui/Accessibility.h"

#include "ui/Pictures.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>

namespace velto {

namespace {

// Set on a picture by the functions below; the factory reads them when an
// assistive technology first asks about the picture.
constexpr char roleProperty[] = "veltoAccessibleRole";
constexpr char switchProperty[] = "veltoAccessibleSwitch";

class AccessiblePicture : public QAccessibleWidget {
public:
    AccessiblePicture(ClickablePicture *picture, QAccessible::Role role)
        : QAccessibleWidget(picture, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Read when asked, so it is the hint of this moment.
            return widget()->accessibleName().isEmpty() ? widget()->toolTip()
                                                        : widget()->accessibleName();
        case QAccessible::Description:
            // The hint is the name already; as the description too it would be
            // read out twice.
            return widget()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::CheckBox) {
            const auto *theSwitch = qobject_cast<QAbstractButton *>(
                widget()->property(switchProperty).value<QObject *>());
            s.checkable = true;
            s.checked = theSwitch && theSwitch->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        return {role() == QAccessible::CheckBox ? toggleAction() : pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        if (actionNames().contains(actionName))
            emit static_cast<ClickablePicture *>(widget())->clicked();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *pictureFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(ClickablePicture::staticMetaObject.className()))
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new AccessiblePicture(static_cast<ClickablePicture *>(object),
                                 QAccessible::Role(role.toInt()));
}

// Tells assistive technology when the picture's hint, and so its name,
// changes, without every place that sets a hint having to.
class HintWatcher : public QObject {
public:
    HintWatcher(ClickablePicture *picture, QAbstractButton *focusCarrier)
        : QObject(picture), m_carrier(focusCarrier)
    {
        picture->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::ToolTipChange)
            return false;
        auto *picture = static_cast<QWidget *>(watched);
        const QString hint = picture->toolTip();
        // Setting the same hint again is no change to announce.
        if (hint == m_hint)
            return false;
        m_hint = hint;
        QAccessibleEvent event(picture, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        // Qt announces this change itself.
        if (m_carrier)
            m_carrier->setAccessibleName(hint);
        return false;
    }

private:
    QPointer<QAbstractButton> m_carrier;
    QString m_hint;
};

void makeAccessible(ClickablePicture *picture, QAccessible::Role role,
                    QAbstractButton *focusCarrier)
{
    // Installing twice is harmless; a new application object starts without it.
    QAccessible::installFactory(pictureFactory);
    picture->setProperty(roleProperty, int(role));
    new HintWatcher(picture, focusCarrier);
}

} // namespace

void accessibleAsButton(ClickablePicture *picture, QAbstractButton *focusCarrier)
{
    makeAccessible(picture, QAccessible::Button, focusCarrier);
}

void accessibleAsCheckBox(ClickablePicture *picture, QAbstractButton *theSwitch)
{
    makeAccessible(picture, QAccessible::CheckBox, nullptr);
    picture->setProperty(switchProperty, QVariant::fromValue<QObject *>(theSwitch));
    QObject::connect(theSwitch, &QAbstractButton::toggled, picture, [picture] {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(picture, changed);
        QAccessible::updateAccessibility(&event);
    });
}

void announceNameChange(QWidget *window)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(window, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace velto
