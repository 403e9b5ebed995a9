#pragma once

#include "appointments/AppointmentRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

class DataFolder;

// The rules of the appointment book window that need no screen: the texts of its list rows, its
// weekday label, the checks before a booking or an alteration, the day sheet of one professional
// and the names of the twelve-professional board.
namespace appointmentbook {

inline const QString MissingSlot = QStringLiteral("O campo Horário não pode ficar em branco.");
inline const QString MissingService = QStringLiteral("O campo serviço não pode ficar em branco.");
inline const QString MissingClient = QStringLiteral("O campo cliente não pode ficar em branco.");
inline const QString MissingProfessional = QStringLiteral("O campo profissional não pode ficar em branco.");
inline const QString ConfirmBooking = QStringLiteral("Confirma agendamento?");
inline const QString Conflict =
    QStringLiteral("Já existe um agendamento para a data, horário e profissional.");
inline const QString Booked = QStringLiteral("Agendamento realizado com sucesso.");
inline const QString CodeTaken =
    QStringLiteral("O código do agendamento já está em uso; nada foi gravado. Tente gravar novamente.");
inline const QString InvalidDate = QStringLiteral("Data inválida: digite a data completa (dd/mm/aaaa).");
inline const QString NothingLoaded =
    QStringLiteral("Primeiro faça a busca do agendamento (com um duplo clique sobre o mesmo).");
inline const QString ConfirmAlteration = QStringLiteral("Confirma alteração do agendamento?");
inline const QString Altered = QStringLiteral("Agendamento alterado com sucesso.");
inline const QString NothingToDelete =
    QStringLiteral("De um duplo clique sobre o agendamento que deseja excluir.");
inline const QString ConfirmDeletion = QStringLiteral("Deseja realmente apagar este agendamento?");
inline const QString Deleted = QStringLiteral("Exclusão realizada com sucesso.");
inline const QString ChooseProfessional = QStringLiteral("Selecione o profissional antes.");
inline const QString ChooseClient = QStringLiteral("Selecione o cliente para consultar pelo mesmo.");
inline const QString ChooseService = QStringLiteral("Selecione o serviço para consultar pelo mesmo.");
inline const QString UnknownProfessional = QStringLiteral("Nome não cadastrado, verifique.");

// The columns of the book's list grid.
enum Column { Date, Slot, Service, Client, Phone, Professional, Code, Status, ColumnCount };
// Their headers, padded with blanks as the grid sizes each column to its header.
QStringList headers();
// A row of the list grid: date dd/mm/yyyy, slot, service, client, phone through "(##)####-####",
// professional, code and status.
QStringList gridRow(const AppointmentRecord& appointment);

// "Domingo" … "Sábado".
QString weekdayName(const QDate& date);

// The field to fill first, as the booking checks them (slot, service, client, professional), with
// its message; none when all are filled. A text of blanks counts as filled. The alteration does
// not check the slot.
struct Missing
{
    Column field;
    QString message;
};
std::optional<Missing> missingField(const AppointmentRecord& typed, bool slotRequired);

// One professional's day: a row per time slot, in slot order, with the date and the slot's text;
// a slot where the professional (whole name, any letter case) has an appointment on that date
// shows it (the first by code, when an alteration has put two there).
QList<QStringList> daySheet(const DataFolder& folder, const QString& professional, const QDate& date);

} // namespace appointmentbook
} // namespace tervix
