#pragma once

#include <QApplication>

namespace velto {

// The application object: an exception that leaves an event handler is shown
// in the standard error box and the message loop goes on. Our entry points
// catch their own (guarded, ui/ErrorBox.h); this is the backstop.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace velto
