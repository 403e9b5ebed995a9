#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix::formula {

// The texts the windows hand to the report runner, in the report engine's formula language.
// Every value goes between single quotes with an inner quote doubled, so no value (a client
// named D'ÁVILA, say) can change the formula.

// 'D''ÁVILA'
QString literal(const QString& value);
// {fili.A6} = 'CABELO'
QString fieldEquals(const QString& table, const QString& field, const QString& value);
// Date ( 2025,1,31): year, month and day as plain numbers, no leading zeros, no blanks.
QString date(const QDate& d);
// {agenda.A4} >= Date ( 2025,1,1) and  {agenda.A4} <= Date ( 2025,1,31)
QString dateRange(const QString& table, const QString& field, const QDate& from, const QDate& to);
// (term1) and (term2) ...: several selections joined; a single term is returned as it is.
QString allOf(const QStringList& terms);
// A numbered formula's text: empresa = 'SALÃO BELA'
QString named(const QString& name, const QString& value);

struct NamedValue
{
    QString name;
    QString value;
};
// Reads a numbered formula's text back; nullopt when it is not "name = 'value'".
std::optional<NamedValue> readNamed(const QString& text);

} // namespace tervix::formula
