/*
 * Sends Qt's name-change accessibility event for a window.
 */
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QWidget>

namespace velto {

void announceNameChange(QWidget *window)
{
    if (!QAccessible::isActive())
        return;
    // Lives on the stack, as updateAccessibility() takes no ownership.
    QAccessibleEvent event(window, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace velto
