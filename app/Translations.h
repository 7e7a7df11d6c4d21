#pragma once

// The language the program speaks. English is the language the texts are
// written in; Russian comes from translations/velto_ru.ts, built into the
// program, and from Qt's own translations for Qt's texts (the fields' menu,
// the boxes' buttons).

#include <QStringList>
#include <QTranslator>

namespace velto {

// Installs the translations on the application object for as long as it
// lives. Made after the application object and before the first text.
class Translations {
public:
    // The user's language, as the platform decides it.
    Translations();
    // Russian, or English as written. qtFolders: where Qt's own translations
    // are looked for, in order; where none holds them, Qt's texts stay English
    // and the program's own are Russian all the same.
    explicit Translations(bool russian, const QStringList &qtFolders = qtTranslationFolders());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    bool russian() const { return m_russian; }
    // Whether Qt's own texts were found in the language.
    bool hasQtTexts() const { return m_qtInstalled; }

    // The resources first (the Windows program carries Qt's file in itself),
    // then Qt's translations folder.
    static QStringList qtTranslationFolders();

private:
    bool m_russian = false;
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownInstalled = false;
    bool m_qtInstalled = false;
};

} // namespace velto
