#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace velto {

// The text of the standard error box: the message, with a full stop added when
// its last character sorts above ".".
QString errorBoxText(const QString &message);

// Shows the exception in the standard error box. The message of an exception
// that is not ours is left empty.
void showException(std::exception_ptr error);
// The same in a box that holds up nothing, above the window.
void showExceptionBeside(std::exception_ptr error, QWidget *window);

// Runs one of our handlers where Qt called it: an error is shown here, in
// the standard error box, and never unwinds through Qt's own frames. True
// when the handler ran to its end.
template <typename Handler> bool guarded(Handler &&handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

} // namespace velto
