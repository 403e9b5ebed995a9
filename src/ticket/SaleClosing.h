#pragma once

#include "data/FixedPoint.h"
#include "ticket/Sale.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFolder;

// The ticket the sale-closing window closes: its number, its client and its lines in order.
struct ClosingTicket
{
    QString number;
    QString client;
    QList<ClosingLine> lines;

    Money total() const { return servicesOf(lines) + productsOf(lines); }
};

// "< CONFIRMA  FECHAMENTO>" of the sale-closing window: the professional who closed the sale,
// the payment form, the client and the payment lines post the ticket's sale, as one unit, through
// the one posting service of every sale (SaleRecorder::postSale): the client's points, the
// ticket's lines and header closed, the sales register, the products' stock, and the payment to
// the cash book or the receivables.
class SaleClosing
{
public:
    explicit SaleClosing(DataFolder& folder) : m_folder(folder) {}

    // The ticket of that number as its files hold it, whichever window wrote it; nothing when no
    // ticket has the number.
    std::optional<ClosingTicket> ticketOf(const QString& number) const;

    struct Fields
    {
        QString professional; // "Fechado pelo profissional:"
        QString paymentForm;  // "Forma pagamento:"
        QString client;       // "Cliente:"; empty is "Consumidor final."
        QString message;      // "Mensagem para impressão:"
        QString salonName;    // the main screen's salon name, on the sales register
        QString salonLine;    // the window's salon line, on the cash entries
        // Destination "Caixa", "Cartão" or "Contas"; a receivable's type in `form`. The cash
        // entries and card sales take the sale's payment form.
        QList<PaymentLine> payments;
        QDate today;
    };
    enum class Field { None, Professional, PaymentForm, Payments };
    struct Result
    {
        bool recorded = false;
        QString message;
        Field focus = Field::None;
        QString client;                  // the client the sale was recorded for
        QString saleNumber;              // the new sale number
        std::optional<Quantity> balance; // the client's points afterwards; none when none credited
    };
    Result record(const ClosingTicket& ticket, const Fields& fields);

    // "Pontos ganhos:": the total without its sign, as a plain number ("1234,5", "150").
    static QString pointsText(Money total);
    // "Valor de Troco:": the amount less the total.
    static Money change(Money amount, Money total) { return amount - total; }

    static QString noTicket() { return QStringLiteral("Nenhuma comanda para fechar."); }
    static QString finalConsumer() { return QStringLiteral("Consumidor final."); }
    static QString professionalMissing() { return QStringLiteral("Preencha o campo Atendido por."); }
    static QString paymentFormMissing() { return QStringLiteral("Preencha o campo Forma de Pagamento."); }
    // The sale's plan of accounts, on its cash entries and its receivables.
    static QString cashPlan() { return QStringLiteral("Receita"); }
    static QString receivableDescription() { return QStringLiteral("REC. SERVIÇO/PRODUTO"); }
    static QString confirmFirst() { return QStringLiteral("Primeiro confirme o fechamento."); }

private:
    DataFolder& m_folder;
};

} // namespace tervix
