#pragma once

#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// Browsing a registry by its record codes, in the codes' numeric order (a shorter code comes
// first, codes of one width in text order, so "99999" comes before "100000"): the first, last,
// previous and next record buttons of the registry windows. Previous and next answer nothing for
// a code that no record has.
class CodeBrowser
{
public:
    CodeBrowser(const DataFolder& folder, QString file, QString table, QString codeField);

    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> previous(const QString& code) const;
    std::optional<QString> next(const QString& code) const;

    // The SQL order of the codes ("length(CD), CD"), for lists shown in code order.
    QString order() const;

private:
    std::optional<QString> step(const QString& code, bool forward) const;
    std::optional<QString> end(bool last) const;

    const DataFolder& m_folder;
    QString m_file;
    QString m_table;
    QString m_field;
};

} // namespace tervix
