#pragma once

#include <QString>

#include <stdexcept>

namespace tervix {

// A report could not be run: its template is missing or unreadable, or its selection formula
// cannot be read. `message()` is a Portuguese sentence for the salon's staff.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tervix
