// The X11 switch for a window's own property events, on a real X server with
// a window manager (run inside tests/e2e/session).

#include "platform/linux/CaptionEventsX11.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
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

// The property of the window as the X server holds it now: a round trip on
// Qt's own connection, so every request Qt made before is answered first.
QByteArray serverProperty(const QWidget &w, const char *name)
{
    xcb_connection_t *c = connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, false, windowId(w), atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    if (!reply)
        return {};
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// Whether the window manager has iconified the window: WM_STATE, which it
// owns, reads IconicState.
bool iconic(const QWidget &w)
{
    const QByteArray state = serverProperty(w, "WM_STATE");
    if (state.size() < 4)
        return false;
    std::uint32_t first = 0;
    std::memcpy(&first, state.constData(), sizeof first);
    return first == 3; // IconicState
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
    QCOMPARE(serverProperty(w, "_NET_WM_NAME"), QByteArray("00:04:59"));
    velto::x11HearOwnPropertyChanges(&w, false);
    QVERIFY(!hearsProperties(w));
    w.setWindowTitle(QStringLiteral("00:04:58"));
    QCOMPARE(serverProperty(w, "_NET_WM_NAME"), QByteArray("00:04:58"));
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
    // The window manager has marked it iconic, unheard: Qt cannot know yet.
    QTRY_VERIFY_WITH_TIMEOUT(iconic(w), 3000);
    QCoreApplication::processEvents();
    QVERIFY(!(w.windowState() & Qt::WindowMinimized));
    velto::x11HearOwnPropertyChanges(&w, true);
    QTRY_VERIFY_WITH_TIMEOUT(w.windowState() & Qt::WindowMinimized, 3000);
}

QTEST_MAIN(TestCaptionEvents)
#include "tst_captionevents.moc"
