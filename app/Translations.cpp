#include "app/Translations.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace velto {

namespace {

// Qt's Russian leaves the button of its boxes "OK" in Latin letters; the
// system's own boxes, on Windows as on the Linux desktops, write it in
// Cyrillic. Our translation has it, and is looked up before Qt's.
//: Qt's own text: the button of every box (the error box's). In Cyrillic.
[[maybe_unused]] const char *const boxButton = QT_TRANSLATE_NOOP("QPlatformTheme", "OK");

} // namespace

Translations::Translations() : Translations(platform().prefersRussian()) {}

Translations::Translations(bool russian, const QStringList &qtFolders) : m_russian(russian)
{
    if (!russian)
        return;
    for (const QString &folder : qtFolders) {
        if (m_qt.load(QStringLiteral("qtbase_ru"), folder)) {
            m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
            break;
        }
    }
    // Installed last, so asked first.
    if (m_own.load(QStringLiteral(":/i18n/velto_ru.qm")))
        m_ownInstalled = QCoreApplication::installTranslator(&m_own);
}

Translations::~Translations()
{
    if (m_ownInstalled)
        QCoreApplication::removeTranslator(&m_own);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
}

QStringList Translations::qtTranslationFolders()
{
    return {QStringLiteral(":/i18n"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

} // namespace velto
