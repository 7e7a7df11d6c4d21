#pragma once

#include <QString>

#include <exception>

namespace velto {

// The text of the standard error box: the message, with a full stop added when
// its last character sorts above ".".
QString ErrorBoxText(const QString &message);

// Shows the exception in the standard error box. The message of an exception
// that is not ours is left empty.
void ShowException(std::exception_ptr error);

// Runs one of our handlers where Qt called it: an error is shown here, in
// the standard error box, and never unwinds through Qt's own frames. True
// when the handler ran to its end.
template <typename Handler> bool Guarded(Handler &&handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

} // namespace velto
