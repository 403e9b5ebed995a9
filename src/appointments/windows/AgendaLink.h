#pragma once

#include "foundation/AppContext.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace tervix {

// The appointment book's controls that its side windows read or write at the moment they act
// (the time list after a change of the slots, the client for the history, the date and the
// professional for the reports), found by their names in the open book. Nothing when the book is
// not open.
class AgendaLink
{
public:
    explicit AgendaLink(AppContext& context) : m_context(context) {}

    QWidget* window() const
    {
        return m_context.windows ? m_context.windows->find(QStringLiteral("agenda")) : nullptr;
    }

    template <class W = QWidget> W* control(const char* name) const
    {
        QWidget* book = window();
        return book ? book->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    // The text a field, a list or a label of the book shows; empty when there is none.
    QString text(const char* name) const
    {
        QWidget* w = control(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return {};
    }

private:
    AppContext& m_context;
};

} // namespace tervix
