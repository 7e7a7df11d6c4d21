#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

#include <exception>

namespace velto {

// The text of the standard error box: the message, with a full stop added when
// its last character sorts above ".".
QString ErrorBoxText(const QString &message);

// Shows the exception in the standard error box; the silent abort shows nothing.
// The message of an exception that is not ours is left empty.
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

// The application object: an exception that leaves an event handler is shown
// in the standard error box and the message loop goes on. Our entry points
// catch their own (Guarded); this is the backstop.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// While it lives, SIGTERM and SIGINT (a session manager's stop, Ctrl+C in a
// terminal) close the window the way its close box does, so the close steps
// run and the settings file is written at shut-down. A second signal while
// that close is under way ends the process at once; after a close the window
// refused, the next signal closes again. One at a time. Does nothing on
// systems without these signals.
class CloseOnSignals : public QObject {
public:
    explicit CloseOnSignals(QWidget *window);
    // Gives the signals back their default action.
    ~CloseOnSignals() override;

private:
    void Close();

    QPointer<QWidget> m_window;
};

} // namespace velto
