#pragma once

#include <QDate>
#include <QString>

namespace tervix {

class DataFolder;

// How large a generated salon is. The defaults are a busy salon after ten years of use.
struct SalonSize
{
    int clients = 50000;
    int saleLines = 1000000;   // regi.mdb: the lines of the recorded tickets
    int tickets = 330000;      // FECHA.mdb: one header per recorded ticket
    bool ticketLines = true;   // TABE.mdb: one line per service sold
    int cashEntries = 320000;  // Caixa.Mdb
    int receivables = 110000;  // Receber.mdb: the tickets sold on credit and the hand-written ones
    int cardSales = 50000;     // cartao.mdb
    int professionals = 25;    // profi.mdb
    int services = 80;         // FILI.mdb
    int products = 400;        // produ.mdb
    int suppliers = 40;        // FORNEX.Mdb
    int stockMovements = 5000; // movi.mdb: one to four product lines each
    int appointments = 100000; // AGENDA.Mdb, over the time slots of hora.mdb
    int reminders = 3000;      // lembra.mdb
    int payables = 60000;      // Pagar.mdb: the suppliers' bills, most of them paid
    int vouchers = 6000;       // vale.mdb: the professionals' advances
    int bankAccounts = 3;      // Bancos.Mdb
    int bankMovements = 20000; // Ban.Mdb
    int emailSubjects = 200;   // the e-mail subjects the salon has typed

    bool operator==(const SalonSize&) const = default;
};

// What the benchmarks look up in a generated salon.
struct SalonFacts
{
    QDate firstDay;
    QDate lastDay; // "today" of the salon: the last day with sales
    QString salonName;
    QString regularClient; // a client who comes every few weeks, for the client history

    QString busyProfessional; // the professional (nickname) with the most sale lines in busyMonth
    QDate busyMonth;          // first day of a full month near the end, with many lines
    QDate busyDay;            // the day with the most appointments (a working day of the last year)
    QString bankAccount;      // the key (B2) of an account with movements all through bankYear
    int bankYear = 0;         // a full year of movements of bankAccount
    QString openReceivable;   // code of an open receivable (Receber.mdb), due near lastDay
    QString openPayable;      // code of an open payable (Pagar.mdb), due near lastDay
    QString ticketClient;     // a client with several tickets, some of them in the last year
    QString lastTicket;       // number (FECHA CODIGO) of the salon's last recorded ticket
    QString administrator;    // the user with every module right (administratorPassword())

    bool operator==(const SalonFacts&) const = default;
};

// Fills a data folder with a large salon for the benchmarks: the same seed gives the same salon.
class SalonGenerator
{
public:
    explicit SalonGenerator(DataFolder& folder, quint32 seed = 20261217);

    // Adds `count` clients with codes after the largest stored one: names of one or two first
    // names and one or two surnames in upper case (some with accents and apostrophes), phones,
    // birthdays, CPFs, e-mails, registration dates over ten years.
    void addClients(int count);
    // Adds `count` professionals ("PROFISSIONAL 1"…), each a user with every module row and the
    // password userPassword(n), n from 1.
    void addUsers(int count);
    static QString userPassword(int n);
    // The password of the ten-year salon's administrator (SalonFacts::administrator), for opening
    // the salon in the program: a salon of made-up data, never a salon in use.
    static QString administratorPassword() { return QStringLiteral("dez-anos"); }

    // Ten years of a salon ending on `lastDay`, into an empty folder, through the program's own
    // writers where they run inside one transaction per file (clients, professionals, services,
    // products, suppliers, stock movements, the cash book, card sales, receivables, payables,
    // points, time slots, reminders, bank accounts and movements, e-mail subjects) and through one
    // prepared statement per file where the program's writer is a whole posting of its own
    // (ticket headers, sales register, ticket lines, appointments), every field as it writes
    // them. Every recorded ticket has its sale lines and is paid in cash, by card or on credit;
    // receivables and payables are mostly settled, with their cash rows; the cash book also holds
    // each working day's opening and closing, the professionals' vouchers and the day's expenses.
    // Sundays have no movement. Takes four to five minutes at the default size: write into a folder
    // on a memory file system (see stagingRoot()), then copy it where it is kept.
    SalonFacts addTenYears(const SalonSize& size, const QDate& lastDay);

    // Where a salon is best generated: each save of the program's writers commits on its own,
    // which costs a disk sync on an ordinary disk. /dev/shm when it can be written, else the
    // temporary folder.
    static QString stagingRoot();

    static QString salonName() { return QStringLiteral("SALÃO BELEZA PURA"); }

private:
    DataFolder& m_folder;
    quint32 m_seed;
};

} // namespace tervix
