/*
 * Shows a searchable price list and hands one picked line on. Each change of Text1 runs fill,
 * which reads the matching services again and rebuilds DBGrid1; a double-click runs pick, which
 * writes the name and price into the ticket window if the registry has one, emits picked and
 * closes the dialog as accepted. pick reads the grid's cell texts, so the price travels as
 * formatted text and not as a number.
 */
#include "catalogue/windows/tabser.h"

#include "catalogue/Services.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString TicketWindow = QStringLiteral("SER");

} // namespace

QString tabser::currencyText(const QString& amount)
{
    // pick strips "R$" from this text again, so the two must change together; the blank after it
    // stays in what is handed on.
    return QStringLiteral("R$ ") + amount;
}

tabser::tabser(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Tabela de Preço de Serviços"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Serviço"), QStringLiteral("Valor")});
    // A look-up list: no edits, no new rows, no deletions.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(1, DBGrid1->fontMetrics().averageCharWidth() * 16);
    SSCommand8 = new QPushButton(this);
    SSCommand8->setObjectName(QStringLiteral("SSCommand8"));
    SSCommand8->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SSCommand8->setToolTip(QStringLiteral("Volta"));
    // A push button in a dialog is auto-default, so without this Enter in Text1 would press it and
    // close the list.
    SSCommand8->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Digite o nome do serviço:"), this));
    top->addWidget(Text1, 1);
    top->addWidget(SSCommand8);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    resize(520, 420);

    connect(Text1, &QLineEdit::textChanged, this, &tabser::fill);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pick(row); });
    connect(SSCommand8, &QPushButton::clicked, this, &QDialog::reject);

    InputConventions::install(this);
    CenterForm(this);
    // textChanged has not fired for the untouched field, so the first list is read here.
    fill();
}

void tabser::fill()
{
    QList<services::PriceLine> lines;
    try {
        // The read comes before the grid is cleared: after a DataError the user gets a warning and
        // keeps the previous list.
        lines = services::prices(m_context.folder, Text1->text());
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    DBGrid1->setRowCount(0);
    for (const auto& line : lines) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        DBGrid1->setItem(row, 0, new QTableWidgetItem(line.name));
        auto* price = new QTableWidgetItem(currencyText(line.price.toString()));
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, 1, price);
    }
}

void tabser::pick(int row)
{
    // An empty list has no row to pick.
    if (row < 0 || row >= DBGrid1->rowCount())
        return;
    DBGrid1->setCurrentCell(row, 0);
    const QString service = DBGrid1->item(row, 0)->text();
    DBGrid1->setCurrentCell(row, 1);
    QString price = DBGrid1->item(row, 1)->text();
    price.remove(QStringLiteral("R$"));

    // The ticket window is loaded (not shown) when it is not open, and keeps the pick.
    if (m_context.windows && m_context.windows->contains(TicketWindow)) {
        if (QWidget* ticket = m_context.windows->get(TicketWindow)) {
            // Either widget may be missing; then that part is skipped, and picked is still emitted
            // below.
            if (auto* combo = ticket->findChild<QComboBox*>(QStringLiteral("SERVI")))
                combo->setEditText(service);
            if (auto* label = ticket->findChild<QLabel*>(QStringLiteral("vl")))
                label->setText(price);
        }
    }
    // Emitted before accept(), so directly connected receivers get the pick while the dialog is
    // still open.
    emit picked(service, price);
    accept();
}

} // namespace tervix
