#pragma once

// The few Windows Runtime interfaces of the alarm's toast, which MinGW-w64
// has no header for: Windows.UI.Notifications and Windows.Data.Xml.Dom as
// their ABI lays them out (Microsoft's documentation of each interface gives
// its IID; the order of the methods is the order of its members there).
// Only the methods Velto calls are typed; a slot it never calls still holds
// its place.

#include <windows.h>

#include <eventtoken.h>
#include <hstring.h>
#include <inspectable.h>

namespace velto::winrt {

// {f7f3a506-1e87-42d6-bcfb-b8c809fa5494}
inline constexpr IID iidXmlDocument = {
    0xf7f3a506, 0x1e87, 0x42d6, {0xbc, 0xfb, 0xb8, 0xc8, 0x09, 0xfa, 0x54, 0x94}};
struct IXmlDocument : IInspectable {};

// {6cd0e74e-ee65-4489-9ebf-ca43e87ba637}
inline constexpr IID iidXmlDocumentIO = {
    0x6cd0e74e, 0xee65, 0x4489, {0x9e, 0xbf, 0xca, 0x43, 0xe8, 0x7b, 0xa6, 0x37}};
struct IXmlDocumentIO : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) = 0;
};

// {e3bf92f3-c197-436f-8265-0625824f8dac}
inline constexpr IID iidToastActivatedEventArgs = {
    0xe3bf92f3, 0xc197, 0x436f, {0x82, 0x65, 0x06, 0x25, 0x82, 0x4f, 0x8d, 0xac}};
struct IToastActivatedEventArgs : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Arguments(HSTRING *value) = 0;
};

struct IToastNotification;

// TypedEventHandler<ToastNotification, IInspectable>, a delegate: IUnknown
// and Invoke. {ab54de2d-97d9-5528-b6ad-105afe156530}
inline constexpr IID iidToastActivatedHandler = {
    0xab54de2d, 0x97d9, 0x5528, {0xb6, 0xad, 0x10, 0x5a, 0xfe, 0x15, 0x65, 0x30}};
struct IToastActivatedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(IToastNotification *sender, IInspectable *args) = 0;
};

// TypedEventHandler<ToastNotification, ToastFailedEventArgs>.
// {95e3e803-c969-5e3a-9753-ea2ad22a9a33}
inline constexpr IID iidToastFailedHandler = {
    0x95e3e803, 0xc969, 0x5e3a, {0x97, 0x53, 0xea, 0x2a, 0xd2, 0x2a, 0x9a, 0x33}};
struct IToastFailedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(IToastNotification *sender, IInspectable *args) = 0;
};

// {997e2675-059e-4e60-8b06-1760917c8b80}
inline constexpr IID iidToastNotification = {
    0x997e2675, 0x059e, 0x4e60, {0x8b, 0x06, 0x17, 0x60, 0x91, 0x7c, 0x8b, 0x80}};
struct IToastNotification : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Content(IXmlDocument **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ExpirationTime(IUnknown *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ExpirationTime(IUnknown **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_Dismissed(IUnknown *handler,
                                                    EventRegistrationToken *token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_Dismissed(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_Activated(IToastActivatedHandler *handler,
                                                    EventRegistrationToken *token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_Activated(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_Failed(IToastFailedHandler *handler,
                                                 EventRegistrationToken *token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_Failed(EventRegistrationToken token) = 0;
};

// {9dfb9fd1-143a-490e-90bf-b9fba7132de7}
inline constexpr IID iidToastNotification2 = {
    0x9dfb9fd1, 0x143a, 0x490e, {0x90, 0xbf, 0xb9, 0xfb, 0xa7, 0x13, 0x2d, 0xe7}};
struct IToastNotification2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Tag(HSTRING value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Tag(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Group(HSTRING value) = 0;
};

// {04124b20-82c6-4229-b109-fd9ed4662b53}, the activation factory of
// Windows.UI.Notifications.ToastNotification.
inline constexpr IID iidToastNotificationFactory = {
    0x04124b20, 0x82c6, 0x4229, {0xb1, 0x09, 0xfd, 0x9e, 0xd4, 0x66, 0x2b, 0x53}};
struct IToastNotificationFactory : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument *content,
                                                              IToastNotification **value) = 0;
};

// NotificationSetting: 0 is Enabled; the others say who turned it off.
inline constexpr int notificationSettingEnabled = 0;

// {75927b93-03f3-41ec-91d3-6e5bac1b38e7}
inline constexpr IID iidToastNotifier = {
    0x75927b93, 0x03f3, 0x41ec, {0x91, 0xd3, 0x6e, 0x5b, 0xac, 0x1b, 0x38, 0xe7}};
struct IToastNotifier : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE Show(IToastNotification *notification) = 0;
    virtual HRESULT STDMETHODCALLTYPE Hide(IToastNotification *notification) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Setting(int *value) = 0;
};

// {50ac103f-d235-4598-bbef-98fe4d1a3ad4}, a static interface of
// Windows.UI.Notifications.ToastNotificationManager.
inline constexpr IID iidToastNotificationManagerStatics = {
    0x50ac103f, 0xd235, 0x4598, {0xbb, 0xef, 0x98, 0xfe, 0x4d, 0x1a, 0x3a, 0xd4}};
struct IToastNotificationManagerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HSTRING applicationId,
                                                                IToastNotifier **value) = 0;
};

// {5caddc63-01d3-4c97-986f-0533483fee14}
inline constexpr IID iidToastNotificationHistory = {
    0x5caddc63, 0x01d3, 0x4c97, {0x98, 0x6f, 0x05, 0x33, 0x48, 0x3f, 0xee, 0x14}};
struct IToastNotificationHistory : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RemoveGroup(HSTRING group) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HSTRING group, HSTRING applicationId) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HSTRING tag, HSTRING group,
                                                             HSTRING applicationId) = 0;
};

// {7ab93c52-0e48-4750-ba9d-1a4113981847}, the same factory's second static
// interface.
inline constexpr IID iidToastNotificationManagerStatics2 = {
    0x7ab93c52, 0x0e48, 0x4750, {0xba, 0x9d, 0x1a, 0x41, 0x13, 0x98, 0x18, 0x47}};
struct IToastNotificationManagerStatics2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_History(IToastNotificationHistory **value) = 0;
};

// IAgileObject, which says an object may be called from any thread without
// marshalling. {94ea2b94-e9cc-49e0-c0ff-ee64ca8f5b90}
inline constexpr IID iidAgileObject = {
    0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

} // namespace velto::winrt
