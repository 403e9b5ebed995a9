/*
 * Runs the form where a package, a named list of services with a price of its own, is put
 * together, saved, loaded and removed. PackageRegistry adapts the packages functions to the store
 * that RegistryController drives, and the controller reaches the form through readFields,
 * showRecord, clearFields and fillPackages. Until a save, the package in work lives just in the
 * widgets: A1 has the name, A2 the price and Grid1 the services. TL1 keeps a running total of
 * catalogue prices as text, so code that refills Grid1 must reset it first.
 */
#include "catalogue/windows/pacote.h"

#include "catalogue/Packages.h"
#include "catalogue/Services.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "reports/widgets/ReportControl.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// readFields parses this in place of an empty price field, so it must stay a text that
// Money::parse accepts.
const QString NoPrice = QStringLiteral("0,00");
// packages::addToTotal gets the label's text as the sum so far, so this must stay a number it can
// read.
const QString NoTotal = QStringLiteral("0");

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* g = named(new QTableWidget(0, static_cast<int>(headings.size()), parent), name);
    g->setHorizontalHeaderLabels(headings);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// A package as the window holds it: its name, its own price and its services in order.
struct PackageEdit
{
    QString name;
    Money price;
    QStringList services;
};

namespace {

const QString NameMissing = QStringLiteral("Digite o nome do pacote antes de gravar.");

// The packages as the registry steps see them: a package is known by its name.
class PackageRegistry final : public RegistryStore<PackageEdit>
{
public:
    explicit PackageRegistry(const DataFolder& folder) : m_folder(folder) {}

    std::optional<PackageEdit> load(const QString& name) const override
    {
        if (auto stored = packages::load(m_folder, name))
            return PackageEdit{name, stored->price, stored->services};
        return std::nullopt;
    }
    // The second argument is ignored: the name in the record alone says where the package goes. A
    // false from packages::save comes back as the NameMissing text with an empty key; success
    // gives an empty text and the name as key.
    RegistrySaved<PackageEdit> save(const PackageEdit& package, const QString&) override
    {
        if (!packages::save(m_folder, package.name, package.price, package.services))
            return {NameMissing, {}, package};
        return {{}, package.name, package};
    }
    // The text returned is empty in all cases, so a failure can reach the caller just as an
    // exception.
    QString remove(const QString& name) override
    {
        packages::remove(m_folder, name);
        return {};
    }
    std::optional<QString> findByName(const QString& name) const override
    {
        if (packages::load(m_folder, name))
            return name;
        return std::nullopt;
    }

private:
    // Not owned: the folder passed in must outlive this store.
    const DataFolder& m_folder;
};

} // namespace

// The order matters: build() creates A1, which the registry's fields need, and wire() calls
// m_registry, so the registry is made between them. The last steps set the empty state and read
// the stored packages.
pacote::pacote(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("pacote"));
    setWindowTitle(QStringLiteral("Pacote - Cadastro"));
    Report1 = new ReportControl(m_context, ReportDestination::Window, QStringLiteral("Report1"), this);
    build();
    // A package is known by its name: the name field is its key.
    m_registry = std::make_unique<RegistryController<PackageEdit>>(
        m_context, this, std::make_unique<PackageRegistry>(m_context.folder),
        RegistryFields{.key = A1, .name = A1}, RegistryTexts{.saved = QStringLiteral("Operação realizada.")},
        RegistryView<PackageEdit>{.read = [this] { return readFields(); },
                                  .show = [this](const PackageEdit& p) { showRecord(p); },
                                  .clear = [this] { clearFields(); },
                                  .saved = [this](const PackageEdit&) { fillPackages(); }});
    wire();
    A1->setFocus(Qt::OtherFocusReason);
    CenterForm(this);
    TL1->setText(NoTotal);
    A3->setCurrentIndex(-1);
    A3->setEditText(QString());
    A2->setText(NoPrice);
    guarded([this] {
        for (const auto& entry : packages::list(m_context.folder))
            A1->addItem(entry.name);
        // The first item added to an empty combo box becomes current, so the choice is cleared
        // after the loop.
        A1->setCurrentIndex(-1);
        A1->setEditText(QString());
    });
    fillPackages();
}

// Defined here because the header just forward-declares RegistryController and PackageEdit, and
// unique_ptr needs the complete type to delete it.
pacote::~pacote() = default;

// This template can be defined in the .cpp because it is private and its callers are all in this
// file.
template <class F> bool pacote::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void pacote::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    grava = menuEntry(m_menu, "grava", QStringLiteral("Grava"));
    novo = menuEntry(m_menu, "novo", QStringLiteral("Novo"));
    apaga = menuEntry(m_menu, "apaga", QStringLiteral("Apaga"));
    imprime = menuEntry(m_menu, "imprime", QStringLiteral("Imprime"));
    volta = menuEntry(m_menu, "volta", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, bar, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command18 = pictureButton(this, bar, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Apaga"));
    Command17 =
        pictureButton(this, bar, "Command17", QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprime"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    outer->addLayout(g);
    A1 = combo(this, "A1");
    Command7 = named(new QPushButton(QStringLiteral("..."), this), "Command7");
    Command7->setToolTip(QStringLiteral("Busca registro pelo campo ao lado."));
    g->addWidget(new QLabel(QStringLiteral("Nome do Pacote:"), this), 0, 0);
    g->addWidget(A1, 0, 1);
    g->addWidget(Command7, 0, 2);
    A2 = named(new QLineEdit(this), "A2");
    g->addWidget(new QLabel(QStringLiteral("Valor:"), this), 1, 0);
    g->addWidget(A2, 1, 1);
    A3 = new NameBox(this, "A3", m_context.folder, services::nameIndex());
    Command13 = named(new QPushButton(QStringLiteral("+"), this), "Command13");
    g->addWidget(new QLabel(QStringLiteral("Nome do Serviço:"), this), 2, 0);
    g->addWidget(A3, 2, 1);
    g->addWidget(Command13, 2, 2);
    Grid1 = grid(this, "Grid1", {QStringLiteral("Serviço")});
    g->addWidget(Grid1, 3, 0, 1, 3);
    TL1 = named(new QLabel(this), "TL1");
    TL1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(TL1, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Pacote(s) Cadastrado(s):"), this), 5, 0, 1, 3);
    Grid2 = grid(this, "Grid2", {QStringLiteral("Nome do Pacote"), QStringLiteral("Valor")});
    Grid2->setColumnWidth(0, 40 * Grid2->fontMetrics().averageCharWidth());
    g->addWidget(Grid2, 6, 0, 1, 3);
    resize(560, 620);
}

// A menu entry and the button with the same purpose are passed as a pair, so both run the same
// handler. Needs the widgets from build() and a live m_registry.
void pacote::wire()
{
    m_conventions = InputConventions::install(this);
    m_conventions->decimalField(A2);
    // An emptied price becomes "0,00"; readFields makes the same substitution, so an empty price
    // counts as zero either way.
    m_conventions->settleOnExit(A2, [this] {
        if (A2->text().isEmpty())
            A2->setText(NoPrice);
    });

    m_registry->wire(
        {.save = {grava, Command20}, .startNew = {novo, Command19}, .remove = {apaga, Command18}});
    onTriggered({imprime, Command17}, this, [this] { print(); });
    onTriggered({volta, Command16}, this, [this] { close(); });
    connect(Command13, &QPushButton::clicked, this, &pacote::addService);
    connect(Command7, &QPushButton::clicked, this, &pacote::loadPackage);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { removeLine(row); });
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pickPackage(row); });
}

// Runs on opening, after a save and from clearFields. The grid is emptied before the read, so a
// failed read leaves no outdated rows on screen.
void pacote::fillPackages()
{
    Grid2->setRowCount(0);
    guarded([this] {
        for (const auto& entry : packages::list(m_context.folder))
            addRow(Grid2, {entry.name, entry.price.toString(2)});
    });
    StripeGrid(Grid2);
}

// Changes just Grid1 and TL1; nothing is stored until a save. A package name must be present
// first, and an empty service is ignored without a message.
void pacote::addService()
{
    if (A1->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("Selecione o nome do pacote antes."));
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString service = A3->currentText();
    if (service.isEmpty())
        return;
    // The line goes in before its price is looked up, so a service with no catalogue price is
    // still listed and leaves the total as it was.
    addRow(Grid1, {service});
    guarded([this, &service] {
        if (auto price = packages::servicePrice(m_context.folder, service))
            TL1->setText(packages::addToTotal(TL1->text(), *price));
    });
    A3->setCurrentIndex(-1);
    A3->setEditText(QString());
    A3->setFocus(Qt::OtherFocusReason);
    StripeGrid(Grid1);
}

void pacote::loadPackage()
{
    const QString name = A1->currentText();
    if (name.isEmpty()) {
        m_context.messages.show(QStringLiteral("Primeiro selecione o nome do pacote."));
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // showRecord adds each price to the text already in TL1, so the total must go back to zero
    // first. Loading services at 30 and 20 over an old total of 50 would otherwise show 100.
    TL1->setText(NoTotal);
    m_registry->show(name);
    StripeGrid(Grid1);
}

// Replaces the lines in Grid1 and adds up their present catalogue prices; the package's own price
// goes to A2 and takes no part in the total.
void pacote::showRecord(const PackageEdit& package)
{
    A2->setText(package.price.toString(2));
    Grid1->setRowCount(0);
    for (const QString& service : package.services) {
        addRow(Grid1, {service});
        if (auto price = packages::servicePrice(m_context.folder, service))
            TL1->setText(packages::addToTotal(TL1->text(), *price));
    }
}

// Turns the form into a record for saving, or shows why it can't and returns nullopt. The checks
// go lines, name, price, and the first that fails ends the reading, so the user sees one message
// at a time.
std::optional<PackageEdit> pacote::readFields()
{
    if (Grid1->rowCount() == 0) {
        m_context.messages.show(QStringLiteral("Lançe os serviços antes de gravar o pacote."));
        return std::nullopt;
    }
    if (A1->currentText().trimmed().isEmpty()) {
        m_context.messages.show(NameMissing);
        A1->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    const QString priceText = A2->text().isEmpty() ? NoPrice : A2->text();
    QString error;
    const auto price = Money::parse(priceText, &error);
    if (!price) {
        m_context.messages.warn(QStringLiteral("Valor do pacote inválido: %1").arg(error));
        A2->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // The name is kept as typed: trimming above serves just to refuse a name made of blanks.
    PackageEdit package{A1->currentText(), *price, {}};
    for (int r = 0; r < Grid1->rowCount(); ++r)
        package.services << (Grid1->item(r, 0) ? Grid1->item(r, 0)->text() : QString());
    return package;
}

void pacote::clearFields()
{
    Grid1->setRowCount(0);
    A2->setText(NoPrice);
    A1->setCurrentIndex(-1);
    A1->setEditText(QString());
    A3->setCurrentIndex(-1);
    A3->setEditText(QString());
    TL1->setText(NoTotal);
    fillPackages();
}

// The report gets the name in A1 and not the lines on screen, so unsaved changes in Grid1 are not
// passed to it.
void pacote::print()
{
    Report1->run(packages::report(A1->currentText(), m_context.session.salonName));
}

void pacote::removeLine(int row)
{
    if (row < 0 || row >= Grid1->rowCount())
        return;
    // Read before removeRow, which deletes the row's item.
    const QString service = Grid1->item(row, 0) ? Grid1->item(row, 0)->text() : QString();
    Grid1->removeRow(row);
    // The total stays the sum of the lines' catalogue prices.
    guarded([this, &service] {
        // Adding the negated price takes it off: a total of 50 less a line at 20 gives 30. A
        // service without a price leaves the total alone, as it does in addService.
        if (auto price = packages::servicePrice(m_context.folder, service))
            TL1->setText(packages::addToTotal(TL1->text(), -*price));
    });
    StripeGrid(Grid1);
}

void pacote::pickPackage(int row)
{
    if (row < 0 || row >= Grid2->rowCount() || !Grid2->item(row, 0))
        return;
    // loadPackage reads its name from A1, so the picked name has to be there before the call.
    A1->setEditText(Grid2->item(row, 0)->text());
    loadPackage();
}

} // namespace tervix
