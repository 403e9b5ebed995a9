#pragma once

#include "communication/RemoteDatabase.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace tervix {

class Clock;
class DataFolder;

// The parts of the salon's data the upload sends, in the order it sends them.
enum class UploadModule {
    Clients,
    Suppliers,
    Cash,
    Agenda,
    Receivables,
    Payables,
    Services,
    Products,
    Tickets
};
inline constexpr int UploadModuleCount = 9;

// The salon's login to the online service as the upload window holds it when the run starts.
struct UploadLogin
{
    QString cpf;      // the 11 digits
    QString password; // as typed
    QString email;
};

// The days a period module sends, both included.
struct UploadPeriod
{
    QDate first;
    QDate last;
};

// The upload of a summary of the salon's data to the online service's database, where the
// salon consults it through the service's pages. Every remote row carries the salon's login and
// password, which is how the service's pages find a salon's rows.
//
// First the salon's account row, then each ticked module: the salon's rows of the module's remote
// table are deleted and the module's local records added, all in one remote transaction, so the
// service shows a module either as it was or as it is now, never half of it. The run stops at
// the first failure (the server refusing a row, a lost connection, a local file that cannot be
// read) and says which module it was; what was sent before stays, what failed is as it was.
class WebUpload
{
public:
    WebUpload(DataFolder& folder, const Clock& clock) : m_folder(folder), m_clock(clock) {}

    static QString caption(UploadModule module);      // "Clientes": the check box
    static QString progressText(UploadModule module); // "CLIENTES ATUALIZANDO..."
    static QString remoteTable(UploadModule module);  // "zolmariccli"
    static const QString AccountTable;                // "zolmaric"
    // The days a module sends around `today`; none for the modules that send every record.
    static std::optional<UploadPeriod> period(UploadModule module, const QDate& today);

    // Why a run cannot start with this login, as the message to show; empty when it can.
    static QString refusal(const UploadLogin& login);
    static const QString NoPassword; // "Cadastre sua empresa em OPERACIONAL - ..."
    static const QString NoCpf;      // "Digite o CPF."
    static const QString CpfLength;  // "Verifique o CPF digitado, deve ter 11 dígitos."

    // The window's progress: its status text, its row counter and its period fields.
    struct Progress
    {
        std::function<void(const QString& text)> status;
        // One more than the module's rows sent so far: 1 when the module starts, then moved on
        // as each batch of rows reaches the server.
        std::function<void(int counter)> counter;
        std::function<void(const UploadPeriod& period)> period;
        // Asked when the run reaches the module.
        std::function<bool(UploadModule module)> ticked;
    };

    static const QString Connecting; // "CONECTANDO..."
    static const QString Done;       // "CONCLUIDO."

    struct Result
    {
        enum class Outcome {
            Done,         // every ticked module is on the server
            NotConnected, // no connection (or no settings): nothing was sent
            ModuleFailed, // `module` failed and is as it was; the modules after it were not sent
        };
        Outcome outcome = Outcome::Done;
        QString module;  // the check box's caption, or "Cadastro da empresa" for the account row
        QString message; // Portuguese, for the salon
        QString detail;  // the server's or the data layer's own words, for the log
        bool done() const { return outcome == Outcome::Done; }
    };

    // Connects to `server` and uploads. Never throws: every failure is in the result.
    Result run(const UploadLogin& login, const QString& salonName, const RemoteServer& server,
               const Progress& progress);
    // The same over a connection that is already open.
    Result run(const UploadLogin& login, const QString& salonName, RemoteDatabase& db,
               const Progress& progress);

    // The answer for a connection that could not be made, or settings that are missing.
    static Result notConnected(const QString& message, const QString& detail = {});

private:
    void sendAccount(RemoteDatabase& db, const UploadLogin& login, const QString& salonName);
    void sendModule(RemoteDatabase& db, UploadModule module, const UploadLogin& login,
                    const Progress& progress);

    DataFolder& m_folder;
    const Clock& m_clock;
};

} // namespace tervix
