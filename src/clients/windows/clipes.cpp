/*
 * Shows a list of clients to pick from and passes the chosen name to the CLIENTE window. The rows
 * come from ClientListModel, and a delegate formats the phone column for display. pick() reads the
 * name, opens the registry window, closes this one and only then hands the name over.
 */
#include "clients/windows/clipes.h"

#include "clients/ClientListModel.h"
#include "clients/PhonePattern.h"
#include "clients/windows/CLIENTE.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace tervix {

namespace {

// The phone column shows the stored phone through the pattern "(##)####-####".
class PhoneDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only the text that is painted; the model keeps the phone as stored.
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        return phoneThroughPattern(value.toString());
    }
};

} // namespace

clipes::clipes(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("clipes"));
    setWindowTitle(QStringLiteral("Pesquisa - Clientes"));
    auto* layout = new QVBoxLayout(this);

    Grid1 = new QTableView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->setVisible(false);
    // A Qt view does not take ownership of a delegate, so Grid1 is made its parent to have it
    // deleted with the grid.
    Grid1->setItemDelegateForColumn(ClientListModel::Phone, new PhoneDelegate(Grid1));
    layout->addWidget(Grid1);

    m_hint = new QLabel(QStringLiteral("Para consultar de um duplo clique sobre o registro."), this);
    layout->addWidget(m_hint);

    Command1 = pictureButton(this, "Command1", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    layout->addWidget(Command1, 0, Qt::AlignRight);

    // If the model cannot be built, m_list stays null and the window opens with an empty grid;
    // pick() tests for that.
    try {
        m_list = new ClientListModel(m_context.folder, this);
        // The model has to be set first, since the header has no columns to hide or size without
        // one.
        Grid1->setModel(m_list);
        Grid1->setColumnHidden(ClientListModel::Phone2, true);
        Grid1->setColumnHidden(ClientListModel::Phone3, true);
        Grid1->setColumnWidth(ClientListModel::Name, 320);
        Grid1->horizontalHeader()->setStretchLastSection(true);
    } catch (const DataError& e) {
        // The technical detail goes to the log, while the user sees only the message.
        qWarning("%s", qPrintable(e.detail()));
        m_context.messages.warn(e.message());
    }
    StripeGrid(Grid1, vbColor(GridStripeColor));

    // A single click picks (a double click acts on its first click).
    connect(Grid1, &QTableView::clicked, this, &clipes::pick);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 420);
    CenterForm(this);
}

void clipes::pick(const QModelIndex& index)
{
    if (!m_list || !index.isValid())
        return;
    // The name is read while the window and its model are certain to exist, as close() below may
    // lead to their deletion.
    const QString name = m_list->nameAt(index.row());
    // The registry is brought forward (loaded again if it was closed) to take the name.
    QPointer<CLIENTE> registry =
        m_context.windows ? qobject_cast<CLIENTE*>(m_context.windows->open(QStringLiteral("CLIENTE")))
                          : nullptr;
    // From here on only the local name and registry are used, no members. The QPointer turns null
    // if the registry window is destroyed in the meantime, and it is also null when no window
    // registry is present or the opening fails; the name is then dropped.
    close();
    if (registry)
        registry->takePickedName(name);
}

} // namespace tervix
