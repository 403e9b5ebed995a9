#pragma once

#include "data/FixedPoint.h"
#include "data/PostingSource.h"
#include "accounts/AccountEntry.h"
#include "ticket/TicketLine.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tervix {

class DataFolder;

// The line editor ("Altera Serviço") of one open service line: its times, its value lowered by a
// discount, its professional, a tip for the professional booked as a payable, or its deletion. The
// discount is taken from the value the line had when the editor received it, however often it is
// applied, and every typed time and amount is checked before anything is stored.
class ServiceLineEditor
{
public:
    explicit ServiceLineEditor(TicketLine line) : m_line(std::move(line)), m_original(m_line.value) {}

    struct Outcome
    {
        bool done = false;
        QString message; // the refusal, in Portuguese
    };

    const TicketLine& line() const { return m_line; }

    // The value typed in the value field; it becomes the value the discount is taken from.
    Outcome setValue(const QString& typed);
    // The percentage typed in the discount field: the value becomes the original value less that
    // percentage (zero gives the original back).
    Outcome applyDiscount(const QString& typed);
    // The start and end times as typed: "HH:MM", the end may be empty.
    Outcome setTimes(const QString& start, const QString& end);
    void setProfessional(const QString& professional) { m_line.professional = professional; }
    // The tip typed in "Caixinha Extra:"; zero books none.
    Outcome setTip(const QString& typed);
    Money tip() const { return m_tip; }

    // "Grava alterações": rewrites the line and books the tip (a payable to the professional, for
    // the ticket's client `client`) as one unit. Refused, with nothing stored, when the line is no
    // longer open (recorded or deleted meanwhile).
    Outcome save(const DataFolder& folder, const QString& client, const QDate& today) const;
    // "Exclui lançamento", after the window's question: deletes the line while it is open, and with
    // it, as one unit, the open tips it booked (tipsOfLine()). Refused, with nothing deleted, when
    // one of those tips was already paid.
    Outcome remove(const DataFolder& folder) const;

    static QString confirmDelete() { return QStringLiteral("Confirma exclusão deste serviço?"); }
    static QString badTime() { return QStringLiteral("Digite a hora no formato HH:MM (de 00:00 a 23:59)."); }
    static QString badAmount() { return QStringLiteral("Digite um valor válido."); }
    static QString badPercent() { return QStringLiteral("Digite um percentual entre 0 e 100."); }
    static QString lineGone()
    {
        return QStringLiteral("Este serviço não está mais aberto na comanda: nada foi gravado.");
    }
    static QString tipPlan() { return QStringLiteral("CX EXTRA"); }
    // The tips booked on a ticket's lines carry this source, so the ticket's deletion finds them.
    static PostingSource tipSource(const QString& ticket) { return {QStringLiteral("bx"), ticket}; }
    // Which of the ticket's tips (`tips`, booked under tipSource()) were booked on `line`. A tip
    // names its ticket, its service (C9) and the professional it was given to (C6), not its line:
    // it is the line's when it names the line's service and no other open line of the ticket
    // (`others`) holds that service with the tip's professional. So the tip of a line whose
    // professional was changed afterwards goes with it, and a tip that another line with the same
    // service and professional may have booked stays with that line.
    static QList<AccountEntry> tipsOfLine(const TicketLine& line, const QList<TicketLine>& others,
                                          const QList<AccountEntry>& tips);
    static QString tipPaid(const TicketLine& line, const AccountEntry& tip);
    // The refusal for a tip reopened by hand whose payment still has `rows` ("o lançamento 0000004
    // do caixa"), naming where the payment is reversed.
    static QString tipReopenedWithRows(const TicketLine& line, const AccountEntry& tip, const QString& rows);
    static QString tipRemarks() { return QStringLiteral("Caixinha extra lançado pela ficha de cliente."); }

private:
    TicketLine m_line;
    Money m_original;
    Money m_tip;
};

} // namespace tervix
