#pragma once

#include <QApplication>
#include <QString>

#include <exception>

namespace velto {

// The text of the standard error box: the message, with a full stop added when
// its last character sorts above ".".
QString ErrorBoxText(const QString &message);

// Shows the exception in the standard error box; the silent abort shows nothing.
// The message of an exception that is not ours is left empty.
void ShowException(std::exception_ptr error);

// The application object: an exception that leaves an event handler is shown
// in the standard error box and the message loop goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace velto
