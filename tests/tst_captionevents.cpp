// The X11 switch for a window's own property events, on a real X server with
// a window manager (run inside tests/e2e/session).

#include "platform/CaptionEvents.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t windowId(const QWidget &w)
{
    return xcb_window_t(w.windowHandle()->winId());
}

// Whether this client hears the window's property changes.
bool hearsProperties(const QWidget &w)
{
    xcb_connection_t *c = connection();
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, windowId(w)), nullptr);
    if (!attributes)
        return false;
    const bool on = attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    return on;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Asks the window manager to iconify the window, as a taskbar does: the
// change comes from outside, so Qt learns of it only by the window's events.
void iconifyByWindowManager(const QWidget &w)
{
    xcb_connection_t *c = connection();
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = windowId(w);
    message.type = atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3; // IconicState
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

} // namespace

class TestCaptionEvents : public QObject {
    Q_OBJECT

private slots:
    void init();
    void switchesTheEventMask();
    void stateChangedWhileDeafIsReadAfter();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestCaptionEvents::init()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X11 platform (QT_QPA_PLATFORM=xcb in a session with a window manager)");
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCaptionEvents::switchesTheEventMask()
{
    QWidget &w = *m_window;
    QVERIFY(hearsProperties(w));
    velto::x11HearOwnPropertyChanges(&w, false);
    QVERIFY(!hearsProperties(w));
    // A caption change while deaf reaches the server all the same.
    w.setWindowTitle(QStringLiteral("00:04:59"));
    velto::x11HearOwnPropertyChanges(&w, false);
    QVERIFY(!hearsProperties(w));
    velto::x11HearOwnPropertyChanges(&w, true);
    QVERIFY(hearsProperties(w));
}

// Minimised from the taskbar during a countdown: once the window hears
// again, Qt knows it is minimised.
void TestCaptionEvents::stateChangedWhileDeafIsReadAfter()
{
    QWidget &w = *m_window;
    velto::x11HearOwnPropertyChanges(&w, false);
    iconifyByWindowManager(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w.windowHandle()->isExposed(), 3000);
    QTest::qWait(200);
    velto::x11HearOwnPropertyChanges(&w, true);
    QTRY_VERIFY_WITH_TIMEOUT(w.windowState() & Qt::WindowMinimized, 3000);
}

QTEST_MAIN(TestCaptionEvents)
#include "tst_captionevents.moc"
