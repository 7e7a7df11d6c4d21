#include "ui/TimerWindow.h"

#include "platform/Folders.h"
#include "settings/IniFile.h"
#include "settings/StoredValues.h"
#include "ui/ErrorBox.h"
#include "ui/KeyFilter.h"
#include "ui/StartButton.h"
#include "ui/Version.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

using namespace velto;

namespace {

struct LanguageTexts {
    const char16_t *hour, *min, *sec, *title, *start, *soundOff, *soundOn, *stop;
    // The fields' names for assistive technology: the captions label the
    // fields too, but are abbreviations, which a screen reader misreads.
    const char16_t *hours, *minutes, *seconds;
};

// The credit line after the title, the same in both languages.
#define VELTO_CREDIT u" (Velto " VELTO_VERSION_SHORT " \u00b7 Space/Enter: start/stop)"

const LanguageTexts kRussian = {
    u"час",       u"мин",        u"сек",        u"Таймер обратного отсчёта" VELTO_CREDIT,
    u"Запустить", u"Без звонка", u"Со звонком", u"Остановить",
    u"часы",      u"минуты",     u"секунды"};
const LanguageTexts kEnglish = {u"hour",        u"min",
                                u"sec",         u"Countdown timer" VELTO_CREDIT,
                                u"Start",       u"Without a call",
                                u"With a call", u"Stop",
                                u"hours",       u"minutes",
                                u"seconds"};

} // namespace

TimerWindow::TimerWindow(QWidget *parent)
    : TimerWindow(QCoreApplication::applicationDirPath(), userSettingsFolder(), parent)
{
}

TimerWindow::TimerWindow(const QString &settingsExeDir, const QString &settingsConfigDir,
                         QWidget *parent)
    : QWidget(parent), m_settingsExeDir(settingsExeDir), m_settingsConfigDir(settingsConfigDir)
{
    createWidgets();
    loadSettings();
    applyLanguage();
    m_progress = platform().createTaskbarProgress(this);

    setWindowTitle(m_texts.title);
    setFieldBackground();
    m_startStop->showPicture(m_startStopPictures, 0);
    m_startStop->setToolTip(m_texts.start);
    m_soundSwitch->showPicture(m_soundPictures, 0);
    m_soundSwitch->setToolTip(m_texts.soundOff);
    // The sound files follow once the window is on the screen: their writes,
    // pauses and the first connection to the sound server would only hold
    // back the first paint (see event()).
}

TimerWindow::~TimerWindow()
{
    // Nothing may call into a half-destroyed window: not the tick, nor the
    // key filter, nor the fields, which may still lose the focus as it goes.
    m_tick->onTimeout = nullptr;
    m_keyFilter->onKey = nullptr;
    for (DigitField *field : {m_hours, m_minutes, m_seconds})
        field->setHandler(nullptr);
    disconnect(m_startButton, nullptr, this, nullptr);
    // A window destroyed without being closed still takes its bar away.
    m_progress.reset();
    saveSettingsAtDestroy();
}

void TimerWindow::applyLanguage()
{
    const LanguageTexts &t = platform().prefersRussian() ? kRussian : kEnglish;
    m_hoursCaption->setText(QString::fromUtf16(t.hour));
    m_minutesCaption->setText(QString::fromUtf16(t.min));
    m_secondsCaption->setText(QString::fromUtf16(t.sec));
    m_hours->setAccessibleName(QString::fromUtf16(t.hours));
    m_minutes->setAccessibleName(QString::fromUtf16(t.minutes));
    m_seconds->setAccessibleName(QString::fromUtf16(t.seconds));
    m_texts = {QString::fromUtf16(t.title), QString::fromUtf16(t.start),
               QString::fromUtf16(t.soundOff), QString::fromUtf16(t.soundOn),
               QString::fromUtf16(t.stop)};
}

void TimerWindow::closeSteps()
{
    // A countdown or an alarm is stopped first, which puts the entry back, so
    // the file keeps the entry rather than the time left that the close query
    // saved. An error here (a stop cue that cannot play) leaves the window open.
    if (m_stopwatch.isRunning()) {
        toggleCountdown();
        // The stop cue gets a moment to start before the window, and soon the
        // process with its sound output, goes.
        platform().sleep(10);
        processPendingEvents();
        platform().sleep(50);
        m_storedValues->save();
    }
    // The taskbar button loses its bar with the window.
    m_progress.reset();
}

void TimerWindow::closeEvent(QCloseEvent *e)
{
    // The window stays open when the close query or the close steps fail.
    e->ignore();
    const bool closed = guarded([this] {
        // The close query: the values as they are shown now.
        m_storedValues->save();
        closeSteps();
    });
    if (closed)
        e->accept();
}

bool TimerWindow::event(QEvent *e)
{
    if (e->type() == QEvent::Paint && !m_preparationQueued) {
        // Queued behind this paint, so the picture reaches the screen first;
        // so is a start asked for on the command line, which would prepare
        // the sounds itself.
        m_preparationQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_sound->prepare();
            startAsAsked();
        });
    }
    if (e->type() == QEvent::ApplicationPaletteChange) {
        // A new theme: the colours taken from the old one follow it, the
        // alarm's red stays.
        const bool result = QWidget::event(e);
        setFieldBackground();
        m_signal->followTheme();
        return result;
    }
    if (e->type() == QEvent::WindowActivate) {
        // Activated with no control focused: the first of the tab order.
        const bool result = QWidget::event(e);
        if (!activeControl())
            m_startButton->setFocus(Qt::TabFocusReason);
        if (m_unfocusOnActivation) {
            m_unfocusOnActivation = false;
            focusWindow();
        }
        return result;
    }
    return QWidget::event(e);
}

void TimerWindow::setFieldBackground()
{
    // The fields show the window's colour, not the theme's field colour.
    for (DigitField *field : {m_hours, m_minutes, m_seconds}) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        field->setPalette(p);
    }
}

QWidget *TimerWindow::activeControl() const
{
    QWidget *w = focusWidget();
    return w == this ? nullptr : w;
}

void TimerWindow::focusWindow()
{
    setFocus(Qt::OtherFocusReason);
}

void TimerWindow::processPendingEvents()
{
    // The character of a key press stands queued before anything that comes
    // after it.
    DigitField::deliverPendingCharacter();
    QCoreApplication::processEvents();
}
