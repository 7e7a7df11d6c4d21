#pragma once

// File and error helpers shared by the tests.

#include "platform/Platform.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// False when the file could not be written whole.
inline bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The message of the error f throws, or a null string when it throws none.
template <class F> QString errorOf(F f)
{
    try {
        f();
    } catch (const velto::Error &e) {
        return e.message();
    }
    return {};
}
