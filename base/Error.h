#pragma once

#include <QString>

#include <stdexcept>

namespace velto {

// An error whose message is shown to the user in the standard error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace velto
