#pragma once

#include <QString>

#include <stdexcept>

namespace tervix {

// A data file could not be opened, read or written. `what()` is a Portuguese sentence for the
// salon's staff; `detail()` holds the engine's own text for the log.
class DataError : public std::runtime_error
{
public:
    DataError(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail)
    {
    }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

} // namespace tervix
