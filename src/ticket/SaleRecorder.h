#pragma once

#include "accounts/AccountSettlement.h"
#include "data/PostingSource.h"
#include "ticket/Sale.h"

#include <QString>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;
struct AccountEntry;
struct TicketHeader;

// "Grava operação": records a ticket's sale as one unit over every file it touches. The ticket's
// lines and header are closed with the totals, one sales-register line is written per service or
// product (all under one sale number), the products' stock is lowered, the client's loyalty points
// grow by the total, and the payment is posted: to the cash book, to the card sales or to the
// receivables. Every posted row says it came from this ticket ({"SER", number}), so the deletion
// of the ticket removes exactly those rows. A failure anywhere leaves every file as it was.
class SaleRecorder
{
public:
    explicit SaleRecorder(DataFolder& folder) : m_folder(folder) {}

    // Which field a refusal asks the user to correct.
    enum class Field { None, DueDate, PaymentForm, Payments };
    struct Result
    {
        bool recorded = false;
        QString message; // "Operação confirmada." or the refusal, in Portuguese
        Field focus = Field::None;
        QString saleNumber;
    };
    Result record(const Sale& sale);

    // The checks made before anything is read, in their order; empty when the sale may be recorded.
    // Inside its transaction record() then checks that the sale's services are exactly the ticket's
    // open lines as the files hold them.
    static Result check(const Sale& sale);

    struct DeleteResult
    {
        bool deleted = false;
        QString message;
    };
    // The cash book's "EXCLUIR COMANDA", as one unit: removes the ticket's header and lines, its
    // sales-register lines (their products' stock given back), the loyalty points it credited,
    // the card sales, receivables and cash rows that its recording posted, and the tips its lines
    // booked as payables. Rows typed by hand or posted by anything else stay, whatever their
    // document number. Nothing is touched when no ticket has that number, nor when one of its
    // receivables was received (in whole or in part) or one of its tips paid, nor while one of them,
    // reopened by hand, still has rows of its settlement: the refusal names it.
    // `Deletion::Check` makes every check and writes nothing: an empty message when the ticket may
    // be deleted, so the cash book asks its question only about a deletion that can happen.
    enum class Deletion { Delete, Check };
    DeleteResult deleteTicket(const QString& number, Deletion deletion = Deletion::Delete);

    // --- The one way a sale is posted, whichever window records it (the service ticket, the
    // simplified ticket, the sale closing), inside the caller's transaction on FECHA.mdb.
    // Makes every file a sale or a deletion writes reachable from the tickets' connection; call
    // before the Transaction starts.
    static void attachAll(DataFile& tickets);
    struct Posted
    {
        QString saleNumber;
        Quantity points;                 // credited to the client (zero when the sale credits none)
        std::optional<Quantity> balance; // the client's balance after the credit
    };
    // Posts the sale of the ticket `ticket` to `client`: the client's loyalty points (when the
    // sale credits them), one sales-register line per line under a new sale number with the
    // products' stock issue, and the payments (the whole total to the cash book when there is no
    // payment line). Every posted row carries sourceOf(ticket). The ticket's own header and lines
    // are the caller's to write; a failure throws and the caller's transaction rolls back.
    static Posted postSale(Transaction& transaction, const Sale& sale, const QString& ticket,
                           const QString& client);
    // Closes the ticket `header` with its sale: its lines closed, the sale posted (postSale) to
    // `client`, and the header closed with the sale's totals and the points credited. The ticket
    // windows' recordings (SER, the sale closing) differ only in what they check before.
    static Posted closeWithSale(Transaction& transaction, TicketHeader& header, const Sale& sale,
                                const QString& client);

    // The posting source of a ticket, whichever ticket window recorded it: both number their
    // tickets from one sequence.
    static PostingSource sourceOf(const QString& ticket) { return {QStringLiteral("SER"), ticket}; }

    static QString confirmed() { return QStringLiteral("Operação confirmada."); }
    static QString noTicketInHand()
    {
        return QStringLiteral(
            "Nenhuma comanda em mãos: clique em Abre comanda ou escolha uma comanda da lista.");
    }
    static QString noLines()
    {
        return QStringLiteral("A comanda não tem serviço nem produto: nada a gravar.");
    }
    static QString nothingPaid()
    {
        return QStringLiteral("Se não teve valor pago a vista é necessário lançar em contas o valor total.");
    }
    static QString paymentFormMissing() { return QStringLiteral("Preencha o campo Forma de Pagamento."); }
    // Without payment lines the whole total goes to the cash book: an amount received short of it
    // leaves a rest that only a "Contas" line can carry.
    static QString receivedShort(Money received, Money total)
    {
        return QStringLiteral("O valor recebido (%1) é menor que o total da comanda (%2): lance a diferença "
                              "de %3 para \"Contas\" em \"Lançar para:\".")
            .arg(received.toString(), total.toString(), (total - received).toString());
    }
    static QString paymentWithoutAmount()
    {
        return QStringLiteral("O valor do pagamento deve ser maior que zero.");
    }
    static QString paymentsDiffer(Money paid, Money total)
    {
        return QStringLiteral("A soma dos pagamentos lançados (%1) não confere com o total da comanda (%2).")
            .arg(paid.toString(), total.toString());
    }
    static QString destinationMissing()
    {
        return QStringLiteral(
            "Cada pagamento lançado precisa de um destino em \"Lançar para:\" (Caixa, Contas ou "
            "Cartão).");
    }
    static QString ticketMissing(const QString& number)
    {
        return QStringLiteral("A comanda %1 não existe: primeiro clique em Abrir comanda.").arg(number);
    }
    // The ticket's open lines are no longer those of its closing (a line added, changed or deleted
    // since "Fecha comanda").
    static QString linesChanged(const QString& number)
    {
        return QStringLiteral("Os serviços da comanda %1 mudaram depois do Fecha comanda: clique em Fecha "
                              "comanda de novo e confira o fechamento. Nada foi gravado.")
            .arg(number);
    }
    static QString alreadyRecorded(const QString& number)
    {
        return QStringLiteral("A comanda %1 já foi gravada.").arg(number);
    }
    static QString notRecorded(const QString& reason)
    {
        return QStringLiteral(
                   "A operação não foi gravada: %1\nNenhum arquivo foi alterado; a comanda continua "
                   "aberta.")
            .arg(reason);
    }
    // The question the cash book asks, with the number, before deleteTicket().
    static QString confirmDeletion(const QString& number)
    {
        return QStringLiteral("Confirma a exclusão da comanda %1, com suas vendas, pagamentos e pontos?")
            .arg(number);
    }
    static QString deleted() { return QStringLiteral("Comanda excluida com sucesso."); }
    // Why a ticket whose account was settled is not deleted.
    static QString receivableSettled(const QString& number, const AccountEntry& account);
    static QString tipPaid(const QString& number, const AccountEntry& tip);
    // An account of the ticket reopened by hand while its settlement's rows still stand.
    static QString reopenedWithRows(const QString& number, const QString& what, const QString& entryCaption,
                                    const AccountEntry& account,
                                    const AccountSettlement::StandingRows& standing);
    static QString nothingToDelete(const QString& number)
    {
        return QStringLiteral("Não existe a comanda %1: nada foi excluído.").arg(number);
    }
    static QString notDeleted(const QString& reason)
    {
        return QStringLiteral("A comanda não foi excluída: %1\nNenhum arquivo foi alterado.").arg(reason);
    }
    // The plan of accounts of a sale paid without payment lines.
    static QString salePlan() { return QStringLiteral("Receita Serviço/Produto"); }

private:
    DataFolder& m_folder;
};

} // namespace tervix
