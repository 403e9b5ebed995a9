#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"
#include "reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// The card payments of recorded tickets (cartao.mdb, table cartao): one row per payment line
// sent to a card. Rows are added by the ticket and only ever deleted afterwards.
namespace cardsales {

struct CardSale
{
    qint64 cd = 0; // given by the file
    QDate data;
    QString comanda;
    QString cliente;
    QString cartao;
    Money valor; // a sale stored without an amount holds zero
    QString atendido;
    PostingSource source; // origem: the posting that wrote it; read back, never taken from here on a write
};

// Adds one card sale in a transaction of its own and returns the number the file gave it.
qint64 add(const DataFolder& folder, const CardSale& sale, const PostingSource& source = {});

// Postings inside a caller's transaction, as the cash book's (CashBook::post): the ticket adds its
// card sales, and the deletion of a ticket removes them, together with its own files.
// Makes cartao.mdb reachable from the caller's connection, before its Transaction starts.
void attach(DataFile& connection);
// Adds the card sale and returns the number the file gave it. The sale's own number and source
// are ignored.
qint64 post(Transaction& transaction, const CardSale& sale, const PostingSource& source);
// Deletes every card sale that `source` posted and returns how many; the sales of other postings
// stay, whatever their ticket number. A source without a number throws DataError.
int removePosted(Transaction& transaction, const PostingSource& source);

// The card sales dated from `from` through `to`, both included, in date order (rows of one date
// in the order they were added). With a non-empty `paymentForm` only the rows whose payment
// form is exactly that text (case and blanks count). Throws DataError.
QList<CardSale> listByPeriod(const DataFolder& folder, const QDate& from, const QDate& to,
                             const QString& paymentForm = QString());

// The sum of the listed amounts.
Money total(const QList<CardSale>& sales);
// The sum of the amounts that listByPeriod lists with the same arguments, summed by SQLite over
// the date index. Throws DataError.
Money totalByPeriod(const DataFolder& folder, const QDate& from, const QDate& to,
                    const QString& paymentForm = QString());
// The same over a connection already open on cartao.mdb (the card-sale list's own).
Money totalByPeriod(DataFile& file, const QDate& from, const QDate& to,
                    const QString& paymentForm = QString());

// The card-sale search's deletion of the card sale numbered `cd`, provided it may go alone: one
// that a ticket posted leaves only with its ticket ("EXCLUIR COMANDA"), refused with where that is
// done and nothing deleted; one without a posting number goes. None numbered `cd`: nothing removed
// and no message. Throws DataError.
posting::SingleRemoval remove(const DataFolder& folder, qint64 cd);
// The refusal remove() would give the card sale numbered `cd`, read without deleting anything:
// empty when it may go alone (or there is none). Asked before the search's question.
QString removalRefusal(const DataFolder& folder, qint64 cd);

// The payment forms of fp.mdb, in ascending order.
QStringList paymentForms(const DataFolder& folder);

// "###,###.00": no digit before the comma below one real (",50"), as the lists show amounts.
QString listAmount(Money amount);
// "###,##0.00", as the totals show them ("0,50", "0,00").
QString totalAmount(Money amount);

// One listed row as the report copies it: the seven cells of the list.
struct ListedRow
{
    QString data, comanda, cliente, cartao, valor, atendido, controle;
};

// Empties the buffer TMP12.MDB (table A1) and writes one row per listed card sale with the period
// `di`..`df` as shown in the window. The emptying and the rows are one transaction.
void fillReportBuffer(const DataFolder& folder, const QString& di, const QString& df,
                      const QList<ListedRow>& rows);

// "\tmp19.rpt" over "\TMP12.MDB", no selection formula: the buffer holds exactly the rows to print.
ReportRequest report();

} // namespace cardsales
} // namespace tervix
