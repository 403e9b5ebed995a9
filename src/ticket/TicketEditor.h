#pragma once

#include "ticket/Sale.h"
#include "ticket/SaleRecorder.h"
#include "ticket/TicketLine.h"

#include <QList>
#include <QString>

#include <optional>

namespace tervix {

// The closing of a ticket as the ticket window shows it: the ticket in hand, the lines of the sale
// (its services and the products sold), the three totals, the amount received with the change, the
// payment lines and the payment form. The window drives it and shows what it holds; it stores
// nothing until record(). Once the sale is recorded the closing is locked, so the receipts print
// what was recorded.
class TicketEditor
{
public:
    enum class Adjustment { Discount, Surcharge };

    // The product found by the look-up of the product block.
    struct Product
    {
        QString code;
        QString description;
        Money price;
        std::optional<Quantity> stock; // none when the window shows no stock
        Percent maxDiscount;           // also gates a surcharge: a product without one takes none
    };

    // What a refused or warned action asks of the window.
    enum class Field { None, Quantity, Product, Seller, Percent, Received };
    struct Outcome
    {
        bool done = false;
        QString message; // a refusal, or a warning when `done`
        Field focus = Field::None;
        // "< Lança" with the product block empty: the user is on the way to the payment, and the
        // received amount starts at the total.
        bool toPayment = false;
    };

    // "Fecha comanda": takes the ticket in hand and its open service lines, as they stand now. The
    // product lines already added for that ticket stay after the services, the totals summed again;
    // those of another ticket go. Payment lines stay.
    Outcome close(const QString& ticket, const QString& client, const QList<TicketLine>& openLines);
    // "Nova comanda": an empty closing, unlocked.
    void clear();

    QString ticket() const { return m_ticket; }
    QString client() const { return m_client; }
    const QList<ClosingLine>& lines() const { return m_lines; }
    Money services() const { return servicesOf(m_lines); }
    Money products() const { return productsOf(m_lines); }
    Money total() const { return services() + products(); }

    // "< Lança" of the product block. The quantity and percentage are as typed; an empty quantity
    // is one, an empty percentage zero. A product without a code (none looked up) adds nothing.
    Outcome addProduct(const QString& quantity, const Product& product, const QString& seller,
                       const QString& percent, Adjustment adjustment);
    // Removes a product line; service lines are changed on the ticket's first tab.
    Outcome removeLine(int index);

    // The amount received; the change when it is more than the total, and what is still to be
    // placed in payment lines when it is less.
    Outcome setReceived(const QString& typed);
    Money received() const { return m_received; }
    Money change() const;
    Money remainder() const;

    Outcome addPayment(const PaymentLine& line);
    Outcome removePayment(int index);
    const QList<PaymentLine>& payments() const { return m_payments; }

    void setPaymentForm(const QString& form) { m_paymentForm = form; }
    void setMessage(const QString& message) { m_message = message; }
    void setProfessional(const QString& professional) { m_professional = professional; }
    QString paymentForm() const { return m_paymentForm; }
    QString message() const { return m_message; }

    // The sale as "Grava operação" records it.
    Sale sale(const QDate& today, const QString& salonName) const;
    // Records the sale; on success the closing is locked until clear().
    SaleRecorder::Result record(SaleRecorder& recorder, const QDate& today, const QString& salonName);
    bool isRecorded() const { return m_recorded; }

    static QString sellerMissing() { return QStringLiteral("Selecione o profissional."); }
    static QString productMissing() { return QStringLiteral("Selecione o produto."); }
    static QString discountTooHigh() { return QStringLiteral("Desconto superior ao permitido."); }
    static QString stockShort()
    {
        return QStringLiteral("Atenção a quantidade em estoque é menor que a quantidade informada.");
    }
    static QString badQuantity() { return QStringLiteral("Digite uma quantidade maior que zero."); }
    static QString badPercent() { return QStringLiteral("Digite um percentual entre 0 e 100."); }
    static QString badAmount() { return QStringLiteral("Digite um valor válido."); }
    // "Grava operação" on a ticket taken or opened since the last "Fecha comanda".
    static QString closeFirst(const QString& number)
    {
        return QStringLiteral("Clique em Fecha comanda para fechar a comanda %1 antes de gravar a operação.")
            .arg(number);
    }
    static QString locked()
    {
        return QStringLiteral(
            "A venda desta comanda já foi gravada: clique em Nova comanda para começar outra.");
    }

private:
    bool refuseWhenLocked(Outcome& outcome) const;

    QString m_ticket;
    QString m_client;
    QString m_professional;
    QString m_paymentForm;
    QString m_message;
    QList<ClosingLine> m_lines;
    QList<PaymentLine> m_payments;
    Money m_received;
    bool m_recorded = false;
};

} // namespace tervix
