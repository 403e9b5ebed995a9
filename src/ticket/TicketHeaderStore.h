#pragma once

#include "ticket/TicketHeader.h"

#include <QList>
#include <QString>

#include <optional>

namespace tervix {

class DataFile;
class DataFolder;
class Transaction;

// The tickets of FECHA.mdb. Each call opens the file for its action and closes it; every value is
// bound; a failing file throws DataError.
class TicketHeaderStore
{
public:
    static constexpr int NumberWidth = 8;
    static QString fileName() { return QStringLiteral("FECHA.mdb"); }

    explicit TicketHeaderStore(const DataFolder& folder) : m_folder(folder) {}

    // The number the next ticket would get now ("00000001" in a new salon); for showing only:
    // the opening works it out again inside its own transaction.
    QString nextNumber() const;
    std::optional<TicketHeader> load(const QString& number) const;
    // The open tickets, in number order.
    QList<TicketHeader> openTickets() const;
    // The open ticket of `client` (letter case ignored), if any: a client has one at a time.
    std::optional<TicketHeader> openTicketOf(const QString& client) const;

    struct OpenResult
    {
        bool opened = false;
        QString message; // the success or the refusal, in Portuguese
        TicketHeader header;
    };
    // Opens a new ticket for `client` under the next number, worked out inside the opening's
    // transaction. An empty client becomes the ticket's own number. Refused when the client (letter
    // case ignored) already has an open ticket, or when `typedNumber` (the number the window
    // shows, when the user typed one) is a ticket that exists: a stored ticket is never opened twice.
    OpenResult open(const QString& client, const QDate& today, const QString& typedNumber = {});

    static QString openedMessage()
    {
        return QStringLiteral(
            "Comanda aberta com sucesso, selecione o serviço e profissional e clique no botão [Lança].");
    }
    static QString clientHasOpenTicket()
    {
        return QStringLiteral("Já existe uma comanda aberta para este cliente.\nNa lista de comandas do lado "
                              "direito da tela, procure a comanda e de um duplo clique sobre a mesma.");
    }
    static QString numberExists(const QString& number)
    {
        return QStringLiteral("A comanda %1 já existe: para continuá-la, procure-a na lista de comandas e "
                              "dê um duplo clique sobre a mesma.")
            .arg(number);
    }

    // --- Inside a caller's transaction (FECHA.mdb its own connection or attached to it).
    static void attach(DataFile& connection);
    // The number of the next ticket, for both ticket windows: eight digits, the largest number plus
    // one. Once a number typed by hand has taken the top of the range (99999999), the numbers go
    // on after the largest one below the numbers that reach the top, so a ticket always gets a
    // number both windows can type. Throws DataError when every number is taken.
    static QString nextNumber(DataFile& connection);
    static std::optional<TicketHeader> read(DataFile& connection, const QString& number);
    // Adds the header as given (the simplified ticket writes its whole ticket at once).
    static void write(Transaction& transaction, const TicketHeader& header);
    // Sets the state, totals and points of the ticket of `header.number`.
    static void close(Transaction& transaction, const TicketHeader& header);
    // Deletes the ticket's header; false when there was none.
    static bool remove(Transaction& transaction, const QString& number);

private:
    const DataFolder& m_folder;
};

} // namespace tervix
