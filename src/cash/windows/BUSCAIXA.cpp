/*
 * Lets the user choose a period, list and correct its cash entries, and read its debits, credits
 * and their difference. The two date fields are the shared state: search(), sortBy() and
 * showTotals() read them afresh, while the rows live in CashSearchModel. The constructor lists the
 * whole book beside today's totals; "Ver" replaces both, and the order box lists the period again
 * in the chosen order. Edits are checked and written by the model, whose refusals come back here
 * as messages.
 */
#include "cash/windows/BUSCAIXA.h"

#include "cash/CashSearch.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/windows/Cale.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace tervix {

namespace {
QLineEdit* dateField(QWidget* parent, const char* name)
{
    auto* field = named(new QLineEdit(parent), name);
    // Each 9 stands for a digit and blanks are spaces. An empty field therefore reads "//", which
    // is no date, so whoever reads it has to check the result.
    field->setInputMask(QStringLiteral("99/99/9999; "));
    field->setMaxLength(10);
    return field;
}

// Column widths of the list, in twips (15 twips a pixel).
constexpr int ColumnTwips[] = {1245, 1020, 945, 1095, 1095, 3570, 870, 1695};
} // namespace

BUSCAIXA::BUSCAIXA(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Busca - Caixa"));
    A2 = dateField(this, "A2");
    A3 = dateField(this, "A3");
    Command11 = named(new QPushButton(this), "Command11");
    Command12 = named(new QPushButton(this), "Command12");
    for (QPushButton* b : {Command11, Command12}) {
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setToolTip(QStringLiteral("Data"));
    }
    Command13 = named(new QPushButton(QStringLiteral("Ver"), this), "Command13");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->addItems(cashsearch::orderTexts());
    // Filling an empty combo box selects its first entry; -1 leaves it blank, since the first
    // listing follows none of these orders.
    Combo2->setCurrentIndex(-1);
    SSCommand1 = named(new QPushButton(this), "SSCommand1");
    SSCommand1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SSCommand1->setToolTip(QStringLiteral("Fechar"));

    m_model = new CashSearchModel(context.folder, this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(m_model);
    DBGrid1->verticalHeader()->hide();
    // Typing on a cell starts an edit too, besides a double click and the edit key. The code
    // column stays closed through the model's flags().
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // The first width, 1245 twips, makes 83 pixels. The array holds one width for each of the
    // model's eight columns, in their order.
    for (int c = 0; c < int(std::size(ColumnTwips)); ++c)
        DBGrid1->setColumnWidth(c, ColumnTwips[c] / 15);
    StripeGrid(DBGrid1);

    A7 = named(new QLineEdit(this), "A7");
    A8 = named(new QLineEdit(this), "A8");
    A9 = named(new QLineEdit(this), "A9");
    for (QLineEdit* total : {A7, A8, A9}) {
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
    }
    tellWhenListStops(m_model, DBGrid1, m_context.messages, {A7, A8, A9});

    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    const auto labelled = [this](const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        auto* box = new QGridLayout;
        box->addWidget(new QLabel(caption, this), 0, 0, 1, 2);
        box->addWidget(w, 1, 0);
        if (extra)
            box->addWidget(extra, 1, 1);
        return box;
    };
    top->addLayout(labelled(QStringLiteral("DATA INICIAL:"), A2, Command11));
    top->addLayout(labelled(QStringLiteral("DATA FINAL:"), A3, Command12));
    top->addWidget(Command13, 0, Qt::AlignBottom);
    top->addLayout(labelled(QStringLiteral("ORDENAR:"), Combo2));
    top->addStretch();
    top->addWidget(SSCommand1, 0, Qt::AlignTop);
    layout->addLayout(top, 0, 0);
    layout->addWidget(DBGrid1, 1, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addLayout(labelled(QStringLiteral("DEBITO:"), A7));
    bottom->addLayout(labelled(QStringLiteral("CRÉDITO:"), A8));
    bottom->addLayout(labelled(QStringLiteral("TOTAL:"), A9));
    layout->addLayout(bottom, 2, 0);
    resize(800, 480);

    // Enter in the end date goes on to the close button, as the window was laid out.
    QWidget* order[] = {A2, A3, SSCommand1, A7, A8, A9, Combo2, DBGrid1, Command12, Command11, Command13};
    // Links each widget to its neighbour, so eleven widgets take ten calls and i + 1 stays inside
    // the array.
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(Command13, &QPushButton::clicked, this, &BUSCAIXA::search);
    // The activated signal comes from the user's choice alone, even when the same order is chosen
    // again; setting the index in code does not sort.
    connect(Combo2, &QComboBox::activated, this, [this](int) { sortBy(Combo2->currentText()); });
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
    connect(Command11, &QPushButton::clicked, this, [this] { pickDate(A2); });
    connect(Command12, &QPushButton::clicked, this, [this] { pickDate(A3); });
    connect(m_model, &CashSearchModel::refused, this,
            [this](const QString& message) { m_context.messages.warn(message); });

    auto* conventions = InputConventions::install(this);
    conventions->onExit(A2, [this] { keepValidDate(A2); });
    // Checks the start as well, so both ends are real dates once this field is left.
    conventions->onExit(A3, [this] {
        keepValidDate(A2);
        keepValidDate(A3);
    });
    A2->installEventFilter(this);

    // Every entry of the book is listed; the totals are today's.
    const QString today = dates::toDisplay(context.clock.today());
    // Has to come before showTotals() below, which takes its period from these two fields.
    A2->setText(today);
    A3->setText(today);
    A7->setText(QStringLiteral("0,00"));
    A8->setText(QStringLiteral("0,00"));
    A9->setText(QStringLiteral("0,00"));
    {
        ShownFigures figures(m_context.messages);
        // Listing and totals run as one action: if the listing throws, the totals are not worked
        // out.
        figures.show({A7, A8, A9}, [this] {
            m_model->showAll();
            showTotals();
        });
    }
    // The start date offers the beginning of the book as the window shows.
    A2->setText(QStringLiteral("01/01/2000"));
    CenterForm(this);
}

bool BUSCAIXA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == A2 && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns with the window, or after a popup closes, leaves the period as it is.
        // Arriving by Tab or by a click overwrites both dates, from the offered start through
        // today.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            A2->setText(QStringLiteral("01/01/2000"));
            A3->setText(dates::toDisplay(m_context.clock.today()));
        }
    }
    // The event is only watched; passing it on lets the field take the focus as usual.
    return QWidget::eventFilter(watched, event);
}

void BUSCAIXA::keepValidDate(QLineEdit* field)
{
    // An empty field or an impossible day such as 31/02 is replaced by today, in the text itself,
    // so later readers of the field find a valid date.
    if (!dates::fromDisplay(field->text()).isValid())
        field->setText(dates::toDisplay(m_context.clock.today()));
}

void BUSCAIXA::showTotals()
{
    // Catches nothing itself, so the callers run it inside ShownFigures::show. If either date is
    // invalid, periodTotals() gives three zeros.
    const auto totals = cashsearch::periodTotals(m_context.folder, dates::fromDisplay(A2->text()),
                                                 dates::fromDisplay(A3->text()));
    A7->setText(totals.debits);
    A8->setText(totals.credits);
    A9->setText(totals.total);
}

void BUSCAIXA::search()
{
    // A "no" leaves the list, the totals and the dates untouched.
    if (!m_context.messages.ask(QStringLiteral("Confirma consulta?")))
        return;
    // The previous period's figures go before the new period is read.
    A7->setText(QStringLiteral("0,00"));
    A8->setText(QStringLiteral("0,00"));
    A9->setText(QStringLiteral("0,00"));
    ShownFigures figures(m_context.messages);
    figures.show({A7, A8, A9}, [this] {
        // No field is passed, so the list comes in CODIGO order whatever the order box shows; the
        // box takes effect through sortBy().
        m_model->showPeriod(dates::fromDisplay(A2->text()), dates::fromDisplay(A3->text()));
        showTotals();
    });
}

void BUSCAIXA::sortBy(const QString& orderText)
{
    // "HISTÓRICO" gives A6, for instance; a text that names no field leaves the list alone.
    const QString field = cashsearch::orderField(orderText);
    if (field.isEmpty())
        return;
    // This listing runs outside ShownFigures, so a DataError has to be caught here or it would
    // escape from the signal handler.
    try {
        m_model->showPeriod(dates::fromDisplay(A2->text()), dates::fromDisplay(A3->text()), field);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
    }
}

void BUSCAIXA::pickDate(QLineEdit* field)
{
    Cale calendar(m_context, this);
    // The calendar starts from the field's date, or from today when the field holds none.
    QDate date = dates::fromDisplay(field->text());
    if (!date.isValid())
        date = m_context.clock.today();
    // The field's text is set only when GetDate() returns true; date carries the day in and the
    // chosen day out.
    if (calendar.GetDate(date, QStringLiteral("Data"), field)) {
        field->setText(dates::toDisplay(date));
        field->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tervix
