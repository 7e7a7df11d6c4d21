// Systems without SIGTERM, SIGINT and SIGHUP: nothing to hear. Windows ends a session
// through the application's aboutToQuit (app/main.cpp).

#include "platform/CloseOnSignals.h"

#include <QWidget>

namespace velto {

CloseOnSignals::CloseOnSignals(QWidget *window) : m_window(window) {}
CloseOnSignals::~CloseOnSignals() = default;
void CloseOnSignals::closeWindow() {}

} // namespace velto
