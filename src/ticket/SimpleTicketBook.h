#pragma once

#include "data/FixedPoint.h"
#include "ticket/SaleRecorder.h"
#include "ticket/SimpleTicketEditor.h"
#include "ticket/TicketHeader.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace tervix {

class DataFolder;

// The simplified ticket as recorded: one client, its lines, a position ("ABERTA" or "FECHADO")
// and where a closed ticket's total goes ("CAIXA" or "CONTAS").
struct SimpleTicket
{
    QString number; // empty for a ticket not recorded yet
    QString client;
    QDate date;
    QString position;
    QString destination;
    QList<SimpleTicketLine> lines;
};

// The simplified ticket's work on the ticket files: recording it open or closed, loading it by
// its number, listing the tickets of a period, deleting one. A closing posts through the one
// posting service of every sale (SaleRecorder::postSale); recording, closing and deletion are
// each one transaction over every file they touch.
class SimpleTicketBook
{
public:
    explicit SimpleTicketBook(DataFolder& folder) : m_folder(folder) {}

    static QString cash() { return QStringLiteral("CAIXA"); }
    static QString accounts() { return QStringLiteral("CONTAS"); }
    // A position or a destination chosen from its list, whatever the letter case: the list's own
    // text, or nothing for any other text.
    static std::optional<QString> position(const QString& typed);
    static std::optional<QString> destination(const QString& typed);
    // The ticket number as stored ("12" -> "00000012"); empty for an empty text or zero.
    static QString normalizedNumber(const QString& typed);

    enum class Field { None, Lines, Position, Destination, Number };
    struct Recorded
    {
        bool recorded = false;
        QString message;
        Field focus = Field::None;
        QString number; // the number the ticket is recorded under
        bool closed = false;
    };
    // "Grava". A ticket with a number is replaced (its lines and header written anew, its date as
    // shown); a closed ticket, or one of the full ticket, is refused. "FECHADO" also posts the
    // sale: sales-register lines, the products' stock, and the whole total to the cash book or
    // the receivables. `now` is the time the lines are written.
    Recorded record(const SimpleTicket& ticket, const QTime& now);

    struct Loaded
    {
        QString number;
        bool found = false; // a header or a line carries the number
        QString client;
        QDate date;
        QString position;
        QList<SimpleTicketLine> lines;
        bool recordable = true;
    };
    // The ticket of that number, from its header and its lines, whichever window recorded it.
    Loaded load(const QString& typed) const;

    struct Deleted
    {
        bool deleted = false;
        QString message; // a refusal or a failure; empty after a deletion
    };
    // "Exclui": the ticket and every row its recording posted, through the ticket's one deletion.
    Deleted remove(const QString& typed);

    // The price the value field takes when the item field is left: the service's or the product's
    // of exactly that name (letter case ignored), zero when there is none.
    Money priceOf(const QString& item, bool product) const;
    // The client whose phone is exactly the typed text, if any.
    std::optional<QString> clientByPhone(const QString& phone) const;

    // The lines as a sale posts them: a product line carries the code of the product of that
    // name (its stock is lowered by that code; none when no product has the name); a service line
    // is "SERV", as the full ticket writes it, so commissions and product reports tell them apart.
    static QList<ClosingLine> saleLines(const DataFolder& folder, const QList<SimpleTicketLine>& lines);

    static QString recorded() { return QStringLiteral("Operação realizada."); }
    static QString noLines() { return QStringLiteral("Nenhum produto ou serviço lançado."); }
    static QString badPosition() { return QStringLiteral("Escolha a posição na lista: ABERTA ou FECHADO."); }
    static QString badDestination()
    {
        return QStringLiteral("Escolha na lista onde creditar: CAIXA ou CONTAS.");
    }
    static QString badNumber() { return QStringLiteral("Digite somente números no número da comanda."); }
    static QString alreadyClosed(const QString& number)
    {
        return QStringLiteral("A comanda %1 já está FECHADA: não pode ser gravada novamente.").arg(number);
    }
    static QString fullTicket(const QString& number)
    {
        return QStringLiteral("A comanda %1 foi aberta na Comanda completa: continue-a por lá.").arg(number);
    }
    static QString notRecorded(const QString& reason)
    {
        return QStringLiteral("A comanda não foi gravada: %1\nNenhum arquivo foi alterado.").arg(reason);
    }
    static QString searchFirst() { return QStringLiteral("Busque a comanda para depois excluir."); }
    static QString positionMissing() { return QStringLiteral("Selecione a posição antes da pesquisa."); }
    static QString printNeedsClosed()
    {
        return QStringLiteral(
            "Para imprimir mude a posição da comanda para FECHADO, grave e em seguida faça a impressão.");
    }
    static QString cashTag() { return QStringLiteral("COM.SIMP."); }
    static QString plan() { return QStringLiteral("Receita Serviço/Produto"); }

private:
    DataFolder& m_folder;
};

} // namespace tervix
