#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace velto {

// While it lives, SIGTERM, SIGINT and SIGHUP (a session manager's stop,
// Ctrl+C in a terminal, the terminal closed) close the window the way its
// close box does, so a running countdown is stopped and the settings file is
// written at shut-down. A SIGHUP ignored when the process began stays
// ignored (nohup). A second signal while that close is under way ends the
// process at once; after a close the window refused, the next signal closes
// again. One at a time.
// Heard on Unix (unix/CloseOnSignalsUnix.cpp); does nothing on systems
// without these signals (none/CloseOnSignalsNone.cpp).
class CloseOnSignals : public QObject {
public:
    explicit CloseOnSignals(QWidget *window);
    // Gives the signals back their default action.
    ~CloseOnSignals() override;

private:
    void closeWindow();

    QPointer<QWidget> m_window;
};

} // namespace velto
