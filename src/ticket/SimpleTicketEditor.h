#pragma once

#include "data/FixedPoint.h"

#include <QList>
#include <QString>

#include <optional>

namespace tervix {

// One line of the simplified ticket: a service or a product, its quantity, its unit value and
// the line's value (quantity × unit value), and who did or sold it.
struct SimpleTicketLine
{
    QString item;
    Quantity quantity;
    Money unitValue;
    Money value;
    QString professional;
    bool product = false;

    // The mark the ticket's lines carry (memo2): "S" for a service, "P" for a product.
    QString mark() const { return product ? QStringLiteral("P") : QStringLiteral("S"); }
    static QString serviceMark() { return QStringLiteral("S"); }
    static QString productMark() { return QStringLiteral("P"); }
    bool operator==(const SimpleTicketLine&) const = default;
};

// The lines of the simplified ticket as its window shows them, and its three totals, always the
// sums of the lines. Whether the ticket shown may be recorded is kept here too: a closed ticket,
// or the full ticket's, is shown but never recorded from this window.
class SimpleTicketEditor
{
public:
    enum class Field { None, Item, Professional, Quantity, Value };
    struct Outcome
    {
        bool done = false;
        QString message;
        Field focus = Field::None;
    };

    // "Lança": the quantity and the unit value as typed (an empty quantity is one). The line's
    // value is the unit value times the quantity, to the ten-thousandth.
    Outcome addLine(const QString& item, const QString& quantity, const QString& unitValue,
                    const QString& professional, bool product);
    // The double click on a line: removes it and answers it, so its fields can be typed again.
    std::optional<SimpleTicketLine> takeBack(int index);

    const QList<SimpleTicketLine>& lines() const { return m_lines; }
    Money services() const;
    Money products() const;
    Money total() const { return services() + products(); }

    // A ticket loaded by its number: its lines, and whether it may be recorded again.
    void load(const QList<SimpleTicketLine>& lines, bool recordable);
    // "Novo": no line, recordable.
    void clear() { load({}, true); }
    // After a closing the ticket stays shown but is not recorded again.
    void lock() { m_recordable = false; }
    bool isRecordable() const { return m_recordable; }

    // How the window shows a quantity ("2,000") and an amount ("1.234,50").
    static QString quantityText(Quantity q) { return q.toString(3); }
    static QString amountText(Money m) { return m.toString(2); }

    static QString itemMissing() { return QStringLiteral("Selecione o serviço ou produto."); }
    static QString professionalMissing() { return QStringLiteral("Selecione o profissional."); }
    static QString badQuantity() { return QStringLiteral("Digite uma quantidade maior que zero."); }
    static QString badValue() { return QStringLiteral("Digite um valor válido."); }

private:
    QList<SimpleTicketLine> m_lines;
    bool m_recordable = true;
};

} // namespace tervix
