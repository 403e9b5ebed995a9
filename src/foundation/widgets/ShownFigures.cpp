/*
 * Turns a failed computation of a figure into emptied boxes and a kept reason, which the
 * destructor tells. An empty text together with a tip is the mark of a refused figure: empty()
 * sets it, refused() reads it back, and show() wipes the tips before computing again.
 */
#include "foundation/widgets/ShownFigures.h"

#include "data/DataError.h"
#include "data/FixedPoint.h"
#include "foundation/MessageService.h"

#include <QLabel>
#include <QLineEdit>

#include <exception>

namespace tervix {

ShownFigures::ShownFigures(MessageService& messages, Telling telling)
    : m_messages(messages), m_telling(telling),
      m_action(telling == Telling::Quiet ? OneAction::Waiting::None : OneAction::Waiting::AsProgram)
{
}

ShownFigures::~ShownFigures()
{
    // A failure of another kind is on its way out: the application's guard tells that one.
    if (m_telling == Telling::Quiet || std::uncaught_exceptions() > 0)
        return;
    for (const QString& reason : std::as_const(m_reasons))
        m_messages.warn(reason);
}

void ShownFigures::empty(const QList<QWidget*>& boxes, const QString& reason)
{
    for (QWidget* box : boxes) {
        if (auto* label = qobject_cast<QLabel*>(box))
            label->clear();
        else if (auto* field = qobject_cast<QLineEdit*>(box))
            field->clear();
        box->setToolTip(reason);
    }
}

std::optional<QString> ShownFigures::refused(const QList<QWidget*>& boxes)
{
    for (QWidget* box : boxes) {
        // Stays empty for a widget of another kind, whose tip alone then decides.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(box))
            text = label->text();
        else if (auto* field = qobject_cast<QLineEdit*>(box))
            text = field->text();
        if (text.isEmpty() && !box->toolTip().isEmpty())
            return box->toolTip();
    }
    return std::nullopt;
}

bool ShownFigures::show(const QList<QWidget*>& boxes, const std::function<void()>& compute)
{
    // A tip left from an earlier refusal would make refused() report a figure that now computes to
    // an empty text.
    for (QWidget* box : boxes)
        box->setToolTip(QString());
    return show([&boxes](const QString& reason) { empty(boxes, reason); }, compute);
}

bool ShownFigures::show(const std::function<void(const QString&)>& clear,
                        const std::function<void()>& compute)
{
    QString reason;
    // Other exceptions pass through, with nothing emptied and no reason kept.
    try {
        compute();
        return true;
    } catch (const DataError& e) {
        qWarning("%s", qPrintable(e.detail()));
        reason = e.message();
    } catch (const FixedPointOverflow& e) {
        reason = QString::fromUtf8(e.what());
    }
    // Whatever `compute` wrote before it failed goes too, so no partial figure stays.
    clear(reason);
    // Compared by text: refusals A, A, B give two warnings, in the order first met.
    if (!m_reasons.contains(reason))
        m_reasons << reason;
    return false;
}

} // namespace tervix
