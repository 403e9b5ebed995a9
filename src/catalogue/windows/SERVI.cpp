/*
 * Runs the window in which services are looked up, edited, saved, deleted, listed and reported.
 * Saving, starting anew, deleting and looking up by name go through a RegistryController, which
 * reaches the catalogue through ServiceRegistry and the widgets through readFields, showRecord and
 * clearFields. The list, the group view and the deletion of all services call the services
 * functions directly and turn a DataError into a warning. The constructor builds the widgets
 * first, since the controller, the input conventions and the first startNew all work on them.
 */
#include "catalogue/windows/SERVI.h"

#include "catalogue/Services.h"
#include "catalogue/widgets/EditPickList.h"
#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Stands for an amount with nothing entered. clearFields and amountExit both write it, so a
// cleared field and one left empty look the same.
const QString Zero = QStringLiteral("0,00");

// The catalogue as the registry steps see it: a service is known by its name alone.
class ServiceRegistry final : public RegistryStore<ServiceRecord>
{
public:
    explicit ServiceRegistry(const DataFolder& folder) : m_folder(folder) {}

    std::optional<ServiceRecord> load(const QString& name) const override
    {
        return services::find(m_folder, name);
    }
    // The second argument is not used: the record's own name alone tells services::save which
    // service is meant.
    RegistrySaved<ServiceRecord> save(const ServiceRecord& service, const QString&) override
    {
        services::save(m_folder, service);
        // The name goes back as the key, and the record as it was given, not read again from the
        // catalogue.
        return {{}, service.name, service};
    }
    QString remove(const QString& name) override
    {
        services::remove(m_folder, name);
        return {};
    }
    std::optional<QString> findByName(const QString& name) const override
    {
        // Hands back the name held in the found record rather than the text asked for, in case the
        // two differ.
        if (auto s = services::find(m_folder, name))
            return s->name;
        return std::nullopt;
    }

private:
    // Held by reference, so the context's folder has to outlive this object, which the controller
    // owns.
    const DataFolder& m_folder;
};

} // namespace

SERVI::SERVI(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Cadastro - Serviços"));
    // Has to come before the rest: A1 and the other public widget pointers get no initial value in
    // the class, and the controller below is given A1, the buttons and the menu entries.
    build();
    // A service is known by its name: the name field is its key.
    m_registry = std::make_unique<RegistryController<ServiceRecord>>(
        m_context, this, std::make_unique<ServiceRegistry>(m_context.folder),
        RegistryFields{.key = A1, .name = A1},
        RegistryTexts{.nameRequired = services::NameMissing,
                      .saved = services::Done,
                      .confirmDelete = services::ConfirmDelete},
        RegistryView<ServiceRecord>{.read = [this] { return readFields(); },
                                    .show = [this](const ServiceRecord& s) { showRecord(s); },
                                    .clear = [this] { clearFields(); }});
    // Each step gets both its button and its menu entry. Report and close need no controller and
    // are connected in build.
    m_registry->wire(
        {.save = {Command16, mnuGrava}, .startNew = {Command11, mnuNovo}, .remove = {Command10, mnuExclui}});

    m_conventions = InputConventions::install(this);
    for (QLineEdit* f : amountFields()) {
        m_conventions->decimalField(f);
        // f is captured by value because the loop variable is gone by the time the field is left.
        m_conventions->settleOnExit(f, [this, f] { amountExit(f); });
    }
    // Leaving the name box does the same lookup as Command1 and a double click in the grid.
    m_conventions->onExit(A1, [this] { m_registry->lookUpName(); });
    CenterForm(this);

    // The groups are loaded before startNew, whose clearing empties the text of GRUPO, so an entry
    // selected by the loading does not appear as the user's choice.
    LoadPickList(m_context, services::GroupsFile, GRUPO);
    m_registry->startNew();
}

// Defined here because unique_ptr needs the complete RegistryController to delete it, and the
// header only declares that template.
SERVI::~SERVI() = default;

// Creates and lays out the widgets and connects the steps outside the registry. Save, new and
// delete stay unconnected until the constructor calls wire.
void SERVI::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    // The first three entries carry three blanks after their captions, as the program's menu does.
    mnuGrava = menuEntry(menu, "mnuGrava", QStringLiteral("Grava   "));
    mnuNovo = menuEntry(menu, "mnuNovo", QStringLiteral("Novo   "));
    mnuExclui = menuEntry(menu, "mnuExclui", QStringLiteral("Exclui   "));
    mnuRelatorio = menuEntry(menu, "mnuRelatorio", QStringLiteral("Relatório"));
    mnuVolta = menuEntry(menu, "mnuVolta", QStringLiteral("Volta"));
    outer->setMenuBar(menu);

    auto* bar = new QHBoxLayout;
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command10 = pictureButton(this, bar, "Command10", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command17 =
        pictureButton(this, bar, "Command17", QStyle::SP_FileDialogDetailedView, QStringLiteral("Relatório"));
    Command9 = pictureButton(this, bar, "Command9", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    const auto label = [this](const QString& text) { return new QLabel(text, this); };
    const auto combo = [this](const char* name) {
        auto* c = named(new QComboBox(this), name);
        c->setEditable(true);
        // Without this, pressing Enter would add the typed text to the drop-down list as if it
        // were one of the stored groups.
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    const auto amount = [this](const char* name) {
        auto* e = named(new QLineEdit(this), name);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    A1 = new NameBox(this, "A1", m_context.folder, services::nameIndex());
    Command1 = named(new QPushButton(this), "Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    A2 = amount("A2");
    GRUPO = combo("GRUPO");
    Command5 = named(new QPushButton(this), "Command5");
    Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    A3 = amount("A3");
    A4 = amount("A4");
    A5 = amount("A5");
    A7 = named(new QLineEdit(this), "A7");
    MEMO = named(new QPlainTextEdit(this), "MEMO");
    MEMO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    g->addWidget(label(QStringLiteral("Nome do Serviço:")), 0, 0);
    g->addWidget(A1, 0, 1, 1, 4);
    g->addWidget(Command1, 0, 5);
    g->addWidget(label(QStringLiteral("Valor do serviço:")), 1, 0);
    g->addWidget(A2, 1, 1);
    g->addWidget(label(QStringLiteral("Grupo do serviço:")), 1, 2);
    g->addWidget(GRUPO, 1, 3, 1, 2);
    g->addWidget(Command5, 1, 5);
    // The three rates share one row layout across all six grid columns, so their captions, fields
    // and percent signs need not line up with the columns above.
    auto* rates = new QHBoxLayout;
    const auto rate = [&](const QString& caption, QLineEdit* field) {
        rates->addWidget(label(caption));
        rates->addWidget(field);
        rates->addWidget(label(QStringLiteral("%")));
    };
    rate(QStringLiteral("* Comissão A:"), A3);
    rate(QStringLiteral("Comissão B:"), A4);
    rate(QStringLiteral("Comissão C:"), A5);
    g->addLayout(rates, 2, 0, 1, 6);
    g->addWidget(
        label(QStringLiteral("* Você pode cadastrar até 3 comissões diferentes, para o mesmo serviço.")), 3,
        0, 1, 6);
    g->addWidget(label(QStringLiteral("Tempo médio:")), 4, 0);
    g->addWidget(A7, 4, 1);
    g->addWidget(label(QStringLiteral("Detalhes do serviço:")), 5, 0);
    g->addWidget(MEMO, 5, 1, 1, 5);
    outer->addLayout(g);

    nr = named(new QLabel(this), "nr");
    nr->setAlignment(Qt::AlignRight);
    outer->addWidget(nr);

    // Widths are counted in average characters and turned into pixels below: with an average of 7
    // pixels, the 15 of the price column gives 105. The order must match the cells built in
    // addServiceRow.
    const QList<std::pair<QString, int>> columns{
        {QStringLiteral("Nome do serviço"), 92}, {QStringLiteral(" Valor"), 15},
        {QStringLiteral(" Com. A "), 8},         {QStringLiteral(" Com. B "), 8},
        {QStringLiteral("Com. C "), 7},          {QStringLiteral("Grupo"), 25},
        {QStringLiteral(" Tempo"), 19}};
    Grid1 = named(new QTableWidget(0, int(columns.size()), this), "Grid1");
    QStringList headings;
    for (const auto& c : columns)
        headings << c.first;
    Grid1->setHorizontalHeaderLabels(headings);
    const int charWidth = Grid1->fontMetrics().averageCharWidth();
    for (int i = 0; i < columns.size(); ++i)
        Grid1->setColumnWidth(i, columns[i].second * charWidth);
    // A double click loads the service, so it must not open a cell for editing as well.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->setVisible(false);
    outer->addWidget(Grid1, 1);

    auto* under = new QHBoxLayout;
    Command6 = named(new QPushButton(QStringLiteral(">VER POR GRUPO"), this), "Command6");
    Command4 = named(new QPushButton(QStringLiteral("> EXCLUIR TODOS"), this), "Command4");
    under->addWidget(Command6);
    under->addWidget(Command4);
    under->addStretch();
    outer->addLayout(under);

    Report1 = new ReportControl(m_context, ReportDestination::Window, QStringLiteral("Report1"), this);

    // Tab order: name, price, group, the three rates, average time, details.
    QWidget::setTabOrder(A1, A2);
    QWidget::setTabOrder(A2, GRUPO);
    QWidget::setTabOrder(GRUPO, A3);
    QWidget::setTabOrder(A3, A4);
    QWidget::setTabOrder(A4, A5);
    QWidget::setTabOrder(A5, A7);
    QWidget::setTabOrder(A7, MEMO);

    onTriggered({Command17, mnuRelatorio}, this, [this] { report(); });
    onTriggered({Command9, mnuVolta}, this, [this] { close(); });
    // m_registry is still null while build runs. The lambda reads it through this only when the
    // button is pressed, after the constructor has set it.
    onTriggered({Command1}, this, [this] { m_registry->lookUpName(); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { EditPickList(m_context, services::GroupsFile, GRUPO, services::GroupsPrompt, true); });
    connect(Command6, &QPushButton::clicked, this, &SERVI::viewByGroup);
    connect(Command4, &QPushButton::clicked, this, &SERVI::removeAll);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row < 0)
            return;
        Grid1->setCurrentCell(row, 0);
        // Column 0 holds the name, which is the key, so putting it into A1 and looking it up is
        // enough to load the service. A row without that item gives an empty name.
        const QTableWidgetItem* item = Grid1->item(row, 0);
        A1->setEditText(item ? item->text() : QString());
        m_registry->lookUpName();
    });
}

// Both the exit handling set up in the constructor and clearFields go through this list, so a
// field added here gets both; readFields names its fields itself. A7 is left out because the
// average time is kept as plain text.
QList<QLineEdit*> SERVI::amountFields() const
{
    return {A2, A3, A4, A5};
}

// Appends one row in the order of the headings. With withTime false the seventh column gets no
// item and stays blank, as in the view by group.
void SERVI::addServiceRow(const ServiceRecord& s, bool withTime)
{
    QStringList cells{s.name, s.price.toString(), s.rateA.toString(), s.rateB.toString(), s.rateC.toString(),
                      s.group};
    if (withTime)
        cells << s.averageTime;
    const int row = Grid1->rowCount();
    // The row has to exist before its items are set; the table then owns them.
    Grid1->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        Grid1->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// Reads the whole catalogue into the grid and its size into nr. If the reading fails, the user is
// warned, the grid stays empty and the result is false.
bool SERVI::fillList()
{
    Grid1->setRowCount(0);
    // Emptied before the reading too, so the old name is gone even when the catalogue cannot be
    // read.
    A1->setEditText(QString());
    try {
        const QList<ServiceRecord> all = services::list(m_context.folder);
        for (const ServiceRecord& s : all)
            addServiceRow(s, true);
        A1->setCurrentIndex(-1);
        A1->setEditText(QString());
        nr->setText(QString::number(all.size()));
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return false;
    }
    // Striping waits until the last row is in, since the rows are added one by one.
    StripeGrid(Grid1, vbColor(GridStripeColor));
    return true;
}

// Goes through the controller, so a caller gets the same fresh start as the constructor and the
// "Novo" button.
void SERVI::limpa()
{
    m_registry->startNew();
}

// The controller's clear step. A1 is not emptied here but in fillList, which also means that each
// clearing reads the catalogue again.
void SERVI::clearFields()
{
    MEMO->clear();
    A7->clear();
    // Only the text goes; the loaded groups stay in the drop-down list.
    GRUPO->setEditText(QString());
    for (QLineEdit* f : amountFields())
        f->setText(Zero);
    fillList();
}

// An empty field becomes "0,00". Text that cannot be parsed or is negative, such as "-5", is left
// as typed, and the reading on save decides about it. The rate fields are parsed as Money here
// just for their appearance; readFields turns them into Percent.
void SERVI::amountExit(QLineEdit* field)
{
    if (field->text().isEmpty()) {
        field->setText(Zero);
        return;
    }
    // Shown in the salon's form while the field is not being typed into.
    if (const auto value = Money::parse(field->text()); value && !value->isNegative())
        field->setText(services::amountText(*value));
}

// Amounts go through amountText as in amountExit, so a loaded service looks the same as one just
// typed. The grid is not touched.
void SERVI::showRecord(const ServiceRecord& s)
{
    A1->setEditText(s.name);
    A2->setText(services::amountText(s.price));
    A3->setText(services::amountText(s.rateA));
    A4->setText(services::amountText(s.rateB));
    A5->setText(services::amountText(s.rateC));
    GRUPO->setEditText(s.group);
    MEMO->setPlainText(s.details);
    A7->setText(s.averageTime);
}

// Builds a record from the widgets, checking price, then rates A, B and C. The first refused field
// stops the reading with a warning, gets the focus and makes the result empty. The name is passed
// on unchecked; the text for a missing one was given to the controller.
std::optional<ServiceRecord> SERVI::readFields()
{
    ServiceRecord s;
    s.name = A1->currentText();
    QString error;
    // Captures error by reference, so the warning shows the text written by the read that has just
    // failed.
    const auto refuse = [&](QLineEdit* field) -> std::optional<ServiceRecord> {
        m_context.messages.warn(error);
        field->setFocus();
        return std::nullopt;
    };
    const auto price = services::readPrice(A2->text(), &error);
    if (!price)
        return refuse(A2);
    s.price = *price;
    // The pointers lead into s, so the loop stores each rate straight in the record. This table
    // and labels go by the same index: i = 1 reads A4, names it "Comissão B" in an error and fills
    // s.rateB.
    const std::pair<QLineEdit*, Percent*> rates[] = {{A3, &s.rateA}, {A4, &s.rateB}, {A5, &s.rateC}};
    const QString labels[] = {QStringLiteral("Comissão A"), QStringLiteral("Comissão B"),
                              QStringLiteral("Comissão C")};
    for (int i = 0; i < 3; ++i) {
        const auto rate = services::readRate(rates[i].first->text(), labels[i], &error);
        if (!rate)
            return refuse(rates[i].first);
        *rates[i].second = *rate;
    }
    s.group = GRUPO->currentText();
    s.averageTime = A7->text();
    s.details = MEMO->toPlainText();
    return s;
}

// Asks first, then empties the catalogue and closes the window instead of refreshing it. After a
// refusal or a DataError the window stays open as it was.
void SERVI::removeAll()
{
    if (!m_context.messages.ask(services::ConfirmDeleteAll))
        return;
    try {
        services::removeAll(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    close();
}

// Replaces the rows with those of the group in GRUPO. nr is not updated and keeps the count from
// fillList; the full list returns with the next clearing.
void SERVI::viewByGroup()
{
    const QString group = GRUPO->currentText();
    if (group.isEmpty()) {
        m_context.messages.show(services::GroupMissing);
        GRUPO->setFocus();
        return;
    }
    // The services are fetched before the grid is emptied, so a failed reading leaves the rows
    // shown so far in place.
    QList<ServiceRecord> found;
    try {
        found = services::listGroup(m_context.folder, group);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    Grid1->setRowCount(0);
    for (const ServiceRecord& s : found)
        addServiceRow(s, false);
    StripeGrid(Grid1, vbColor(GridStripeColor));
}

// The group text is passed on even when empty; unlike viewByGroup, this step does not insist on a
// group.
void SERVI::report()
{
    Report1->run(services::report(GRUPO->currentText()));
}

} // namespace tervix
