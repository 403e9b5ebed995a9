#pragma once

#include "ticket/TicketLine.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// The service lines of the tickets (TABE.mdb). Each call opens the file for its action and closes
// it; every value is bound; a failing file throws DataError.
class TicketLineStore
{
public:
    static QString fileName() { return QStringLiteral("TABE.mdb"); }

    explicit TicketLineStore(const DataFolder& folder) : m_folder(folder) {}

    // Which field a refused line asks the user to fill.
    enum class Field { None, Client, Professional, Service };
    struct AddResult
    {
        bool added = false;
        QString message; // the refusal, in Portuguese
        Field focus = Field::None;
        TicketLine line; // as stored
    };
    // "Lança": adds a service line to the open ticket `ticket`, at the time `now`, with the
    // service's price from the catalogue (zero for a service the catalogue does not have). The
    // checks run in this order: the ticket exists, it is still open, then client, professional and
    // service are filled.
    AddResult add(const QString& ticket, const QString& client, const QString& professional,
                  const QString& service, const QString& note, const QDateTime& now);

    // The open lines of a ticket, in the order they were added.
    QList<TicketLine> openLines(const QString& ticket) const;
    // Every line of a ticket, whatever its state, in the order they were added.
    QList<TicketLine> allLines(const QString& ticket) const;
    std::optional<TicketLine> load(qint64 id) const;
    // Rewrites the start, end, value and professional of the line `edited.id` while it is open;
    // false when it is no longer an open line (deleted or recorded meanwhile).
    bool update(const TicketLine& edited);

    static QString noTicket() { return QStringLiteral("Primeiro clique em Abrir comanda."); }
    static QString ticketClosed()
    {
        return QStringLiteral(
            "Esta comanda já foi gravada: para lançar outro serviço, abra uma nova comanda.");
    }
    static QString clientMissing() { return QStringLiteral("Selecione o cliente."); }
    static QString professionalMissing()
    {
        return QStringLiteral("O campo Profissional deve estar preenchido.");
    }
    static QString serviceMissing() { return QStringLiteral("O campo Serviço deve estar preenchido."); }

    // --- Inside a caller's transaction (TABE.mdb its own connection or attached to it).
    static void attach(DataFile& connection);
    // Sets "FECHADO" on every line of the ticket, whatever its state.
    static void closeAll(Transaction& transaction, const QString& ticket);
    // Rewrites the start, end, value and professional of the line `edited.id` while it is open;
    // false when it is not an open line.
    static bool rewrite(Transaction& transaction, const TicketLine& edited);
    // Adds the line under the next line number, which it sets in `line.id`.
    static void write(Transaction& transaction, TicketLine& line);
    // Every line of a ticket, as the connection sees it.
    static QList<TicketLine> linesOf(DataFile& connection, const QString& ticket);
    // Deletes every line of the ticket and returns how many.
    static int removeAll(Transaction& transaction, const QString& ticket);
    // Deletes the line while it is open; false when it is not an open line.
    static bool removeOpen(Transaction& transaction, qint64 id);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
