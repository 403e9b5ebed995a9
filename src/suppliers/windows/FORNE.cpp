/*
 * Runs the supplier window: builds its two tabs, moves a supplier between the fields and
 * SupplierStore, and reformats fields as the user leaves them. Save, delete, browsing and name
 * lookup go through RegistryController, which reaches the store through SupplierRegistry and calls
 * back into the window to read, show and clear. The supplier list, the contacts and the carriers
 * are read from the store directly. The constructor's order matters: widgets, then the registry
 * over them, then the wiring, then startNew. The taxpayer field's input mask is shared state,
 * since it decides how the field's text is read back.
 */
#include "suppliers/windows/FORNE.h"

#include "data/Clock.h"
#include "data/Codes.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/TaxpayerNumbers.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "suppliers/SupplierFields.h"
#include "suppliers/SupplierStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Serves both as the window title and as the title of the message after a save.
const QString Caption = QStringLiteral("Cadastro - Fornecedores");
// A CNPJ's twelve root and branch places take digits or letters, turned upper case as they are
// typed (the CNPJs issued from July 2026 on); its two check digits, and a CPF, stay digits.
const QString PlainMask = QStringLiteral(">nnnnnnnnnnnn00");
// Set by leaveTaxpayer for an accepted CPF: 12345678901 reads 123456789-01.
const QString CpfMask = QStringLiteral("#########-##");
// The same for an accepted CNPJ: 12345678000195 reads 12345678/0001-95. The slash after eight
// places keeps this mask from beginning like PlainMask, and taxpayerTyped tells the masks apart by
// that beginning.
const QString CnpjMask = QStringLiteral(">nnnnnnnn/nnnn-00");
// The two dotted masks are for a stored record; showRecord picks between them by the number's
// length.
const QString CpfShownMask = QStringLiteral("###.###.###-##");
const QString CnpjShownMask = QStringLiteral(">nn.nnn.nnn/nnnn-00");

// The parent owns the button. An empty tip leaves the button without a tooltip.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {})
{
    auto* b = named(new QPushButton(caption, parent), name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// QTableWidget returns a null item for a cell that was never filled; such a cell counts as empty
// text.
QString cell(const QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* item = g->item(row, column);
    return item ? item->text() : QString();
}

// The typed characters of a masked field, without its slashes.
QString maskedValue(const QLineEdit* e)
{
    // A masked QLineEdit drops its blanks from text() but keeps the separators, so an untouched
    // "##/##/####" reads as "//". Taking the slashes out makes it empty, and 05/12 becomes 0512.
    return StripChars(QStringLiteral("/"), e->text()).trimmed();
}

} // namespace

// A supplier as the window saves it: with the contact lines of its grid.
struct SupplierEdit
{
    SupplierRecord supplier;
    // Filled by readFields in the grid's row order, top to bottom.
    QList<SupplierContact> contacts{};
};

namespace {

// The suppliers as the registry steps see them. A new supplier shows no code: the save gives
// it the next one. "Avança" from a code that no supplier has goes to the first supplier.
class SupplierRegistry final : public CodedRegistry<SupplierEdit, SupplierStore>
{
public:
    using CodedRegistry::CodedRegistry;

    // An empty message in the result stands for success. The second argument is not needed,
    // because the code travels inside the record; the code handed back is the store's, which for a
    // new supplier is the one just given.
    RegistrySaved<SupplierEdit> save(const SupplierEdit& typed, const QString&) override
    {
        const SupplierStore::SaveResult result = store().save(typed.supplier, typed.contacts);
        return {result.ok ? QString() : result.message, result.code, typed};
    }
    QString remove(const QString& code) override
    {
        QString error;
        // A blank code never reaches the store and gives an empty error; otherwise the store's own
        // error text comes back when the removal fails.
        if (!code.trimmed().isEmpty() && !store().remove(code.trimmed(), &error))
            return error;
        return {};
    }
    std::optional<QString> findByName(const QString& name) const override
    {
        // The registry steps work with codes, so only the code of the supplier found goes back.
        if (auto r = store().findByName(name))
            return r->code;
        return std::nullopt;
    }
    QString nextCode() const override { return {}; }
    std::optional<QString> next(const QString& code) const override
    {
        // The store answers nothing both for the last supplier and for a code it does not hold.
        // Loading first separates the two: an unknown code goes to the first supplier, while the
        // last one still has no next.
        if (!store().load(code))
            return store().first();
        return store().next(code);
    }
};

} // namespace

FORNE::FORNE(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("FORNE"));
    setWindowTitle(Caption);
    m_store = new SupplierStore(m_context.folder);
    // Must come before the registry is made: A1, A2 and nr are null until build() has run, and the
    // registry takes those pointers.
    build();
    // The SupplierRegistry inside works on *m_store and the callbacks capture this window, so the
    // controller must not outlive either of them.
    m_registry = std::make_unique<RegistryController<SupplierEdit>>(
        m_context, this, std::make_unique<SupplierRegistry>(*m_store),
        RegistryFields{.key = A1, .name = A2, .count = nr, .countWidth = 6},
        RegistryTexts{.nameRequired = QStringLiteral("O campo Razão Social, não pode ficar em branco."),
                      .saved = QStringLiteral(" Operação realizada com  sucesso."),
                      .savedTitle = Caption,
                      .savedIcon = MessageService::Icon::Information,
                      .deleteNeedsName = QStringLiteral("Faça a busca do cadastro para depois excluir.")},
        RegistryView<SupplierEdit>{.read = [this] { return readFields(); },
                                   .show = [this](const SupplierEdit& e) { showRecord(e.supplier); },
                                   .clear = [this] { clearFields(); },
                                   .saved = [this](const SupplierEdit&) { m_registry->showCount(); },
                                   .related = [this] { reloadContacts(); }});
    // wire() and startNew() both call through m_registry, so it has to be set by this point.
    wire();
    m_registry->startNew();
    CenterForm(this);
    A2->setFocus(Qt::OtherFocusReason);
}

FORNE::~FORNE()
{
    // Goes before the store it was built over. Left to the member destructors, it would be
    // destroyed after this body, with the store already deleted.
    m_registry.reset();
    delete m_store;
}

// Runs an action that touches the files with the window's message service at hand. The template's
// body stands in this file, so it can be used only from here.
template <class F> bool FORNE::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void FORNE::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    C1 = menuEntry(m_menu, "C1", QStringLiteral("Grava"));
    C2 = menuEntry(m_menu, "C2", QStringLiteral("Novo"));
    c3 = menuEntry(m_menu, "c3", QStringLiteral("Exclui"));
    c5 = menuEntry(m_menu, "c5", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    // The picture buttons repeat the menu; the navigation buttons browse in code order.
    auto* bar = new QHBoxLayout;
    Command16 = button(this, "Command16", QString(), QStringLiteral("Grava"));
    Command3 = button(this, "Command3", QString(), QStringLiteral("Novo"));
    Command2 = button(this, "Command2", QString(), QStringLiteral("Exclui"));
    Command7 = button(this, "Command7", QString(), QStringLiteral("Volta"));
    Command16->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command3->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Command2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Command9 = button(this, "Command9", QStringLiteral("|<"), QStringLiteral("Primeiro"));
    Command10 = button(this, "Command10", QStringLiteral("<"), QStringLiteral("Volta"));
    Command11 = button(this, "Command11", QStringLiteral(">"), QStringLiteral("Avança"));
    Command12 = button(this, "Command12", QStringLiteral(">|"), QStringLiteral("Último"));
    nr = named(new QLabel(this), "nr");
    for (QWidget* w : {static_cast<QWidget*>(Command16), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command7)})
        bar->addWidget(w);
    bar->addSpacing(20);
    for (QWidget* w : {Command9, Command10, Command11, Command12})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(nr);
    outer->addLayout(bar);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    outer->addWidget(SSTab1);

    auto* page = new QWidget(SSTab1);
    auto* g = new QGridLayout(page);
    int row = 0;
    // Places a caption and its widget on the current row; row is captured by reference, so each
    // ++row moves the next calls down. A logical column takes two grid columns: column 1 puts the
    // caption in grid column 2 and the widget in 3.
    auto put = [&](const QString& caption, QWidget* w, int column = 0, int span = 1) {
        g->addWidget(new QLabel(caption, page), row, column * 2);
        g->addWidget(w, row, column * 2 + 1, 1, span);
    };
    A1 = field(page, "A1");
    A4 = field(page, "A4", QStringLiteral("##/##/####"));
    put(QStringLiteral("CÓDIGO"), A1);
    put(QStringLiteral("DT.CADASTRO"), A4, 1);
    ++row;
    A2 = new NameBox(page, "A2", m_context.folder, SupplierStore::nameIndex());
    Command17 = button(page, "Command17", QString(), QStringLiteral("Busca registro pelo campo ao lado."));
    Command17->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    put(QStringLiteral("NOME"), A2, 0, 2);
    // A2 spans grid columns 1 and 2, which leaves column 3 for its lookup button.
    g->addWidget(Command17, row, 3);
    ++row;
    A3 = field(page, "A3");
    put(QStringLiteral("NOME FANTASIA"), A3, 0, 3);
    ++row;
    A5 = field(page, "A5");
    A6 = field(page, "A6");
    put(QStringLiteral("TELEFONE 1"), A5);
    put(QStringLiteral("TELEFONE 2"), A6, 1);
    ++row;
    A7 = field(page, "A7");
    A8 = field(page, "A8");
    // Room for a CNPJ with letters, which are wider than digits, shown with its dots whole.
    A8->setMinimumWidth(A8->fontMetrics().horizontalAdvance(QStringLiteral("WW.WWW.WWW/WWWW-00")) + 16);
    put(QStringLiteral("FAX"), A7);
    put(QStringLiteral("CNPJ / CPF"), A8, 1);
    ++row;
    A9 = field(page, "A9");
    a10 = field(page, "a10");
    put(QStringLiteral("INSC.ESTADUAL"), A9);
    put(QStringLiteral("ENDEREÇO"), a10, 1);
    ++row;
    a11 = field(page, "a11");
    A14 = field(page, "A14");
    put(QStringLiteral("BAIRRO"), a11);
    put(QStringLiteral("CIDADE"), A14, 1);
    ++row;
    A15 = field(page, "A15");
    A15->setMaxLength(2);
    A16 = field(page, "A16");
    A16->setMaxLength(10);
    put(QStringLiteral("UF"), A15);
    put(QStringLiteral("CEP"), A16, 1);
    ++row;
    A20 = combo(page, "A20");
    A17 = field(page, "A17");
    put(QStringLiteral("LINHA DE PRODUTOS"), A20);
    put(QStringLiteral("SITE ou E-MAIL"), A17, 1);
    ++row;
    A18 = field(page, "A18");
    A19 = field(page, "A19");
    put(QStringLiteral("BANCO"), A18);
    put(QStringLiteral("AGÊNCIA"), A19, 1);
    ++row;
    A21 = field(page, "A21");
    A24 = combo(page, "A24");
    Command8 = button(page, "Command8", QStringLiteral("<<"));
    put(QStringLiteral("CONTA"), A21);
    put(QStringLiteral("TRANSPORTADORA UTILIZADA"), A24, 1);
    // Column 4 lies beyond the two caption and widget pairs, just right of A24.
    g->addWidget(Command8, row, 4);
    ++row;
    A34 = named(new QPlainTextEdit(page), "A34");
    A34->setMaximumHeight(70);
    put(QStringLiteral("OBSERVAÇÕES"), A34, 0, 3);
    ++row;
    A31 = field(page, "A31");
    A32 = field(page, "A32");
    A33 = field(page, "A33", QStringLiteral("##/##"));
    Command1 = button(page, "Command1", QStringLiteral("<<"), QStringLiteral("Lançar"));
    auto* contactLine = new QHBoxLayout;
    for (auto [caption, w] : {std::pair<QString, QWidget*>{QStringLiteral("CONTATO"), A31},
                              {QStringLiteral("EMAIL"), A32},
                              {QStringLiteral("DT.NASC."), A33}}) {
        contactLine->addWidget(new QLabel(caption, page));
        contactLine->addWidget(w);
    }
    contactLine->addWidget(Command1);
    g->addLayout(contactLine, row, 0, 1, 5);
    ++row;
    Grid1 = grid(
        page, "Grid1",
        {{QStringLiteral("CONTATO"), 26}, {QStringLiteral("EMAIL"), 45}, {QStringLiteral("DT.NASC."), 8}});
    g->addWidget(Grid1, row, 0, 1, 5);
    // This page has to stay at index 0, because pickFromList switches to it by that number.
    SSTab1->addTab(page, QStringLiteral("Cadastro"));

    auto* search = new QWidget(SSTab1);
    auto* s = new QVBoxLayout(search);
    Grid2 = grid(search, "Grid2",
                 {{QStringLiteral("Código"), 9},
                  {QStringLiteral("Fornecedor"), 97},
                  {QStringLiteral("Telefone"), 27},
                  {QStringLiteral("Linha"), 38}});
    s->addWidget(Grid2);
    SSTab1->addTab(search, QStringLiteral("Pesquisa"));

    // Enter and Tab follow the fields in the order the salon types a supplier.
    const QList<QWidget*> order{
        A2,        A3,     A5,       A6,        A7,       A8,       A9,        a10,      a11,       A14,
        A15,       A16,    A20,      A17,       A18,      A19,      A21,       A24,      A34,       A31,
        A32,       A33,    Command1, Command16, Command3, Command2, Command7,  Command9, Command10, Command11,
        Command12, SSTab1, Command8, Grid1,     A4,       A1,       Command17, Grid2};
    // Each call links a widget to the one listed before it, so the widgets of the list must
    // already exist.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FORNE::wire()
{
    // Menu entries and picture buttons are handed over in pairs and so act alike. The browse
    // buttons are listed as first, previous, next and last, matching their captions.
    m_registry->wire({.save = {C1, Command16},
                      .startNew = {C2, Command3},
                      .remove = {c3, Command2},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({c5, Command7}, this, [this] { close(); });
    connect(Command1, &QPushButton::clicked, this, &FORNE::addContactLine);
    connect(Command8, &QPushButton::clicked, this, &FORNE::fillCarriers);
    onTriggered({Command17}, this, [this] { m_registry->lookUpName(); });
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pickFromList(row); });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { removeContactLine(row); });

    auto* conventions = InputConventions::install(this);
    conventions->keepEnter(A34);
    // Leaving the code or the name looks up a supplier and may refill the window; the settleOnExit
    // handlers below work on their own field alone.
    conventions->onExit(A1, [this] { leaveCode(); });
    conventions->onExit(A2, [this] { m_registry->lookUpName(); });
    conventions->settleOnExit(A4, [this] { leaveDate(); });
    for (QLineEdit* phone : {A5, A6, A7})
        conventions->settleOnExit(phone, [this, phone] { leavePhone(phone); });
    conventions->settleOnExit(A8, [this] { leaveTaxpayer(); });
    // Runs before the conventions select the field's text.
    A8->installEventFilter(this);
}

bool FORNE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == A8 && event->type() == QEvent::FocusIn)
        enterTaxpayer();
    // The event is only watched, not consumed, so A8 still gets its normal focus handling.
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the "Pesquisa" grid and empties the name box. clearFields calls it, so the list is read
// afresh whenever the window is cleared.
void FORNE::fillLists()
{
    // Reading comes before the grid is emptied, so a read that throws leaves the old rows in
    // place.
    const QList<SupplierListRow> rows = m_store->list();
    Grid2->setRowCount(0);
    for (const SupplierListRow& r : rows)
        addRow(Grid2, {r.code, r.name, r.phone, r.productLine});
    A2->setEditText(QString());
}

// Fills in the supplier's own fields only. The contact grid is refilled by reloadContacts, which
// the registry receives as its separate "related" callback.
void FORNE::showRecord(const SupplierRecord& r)
{
    A1->setText(r.code);
    A2->setEditText(r.name);
    A3->setText(r.tradeName);
    A4->setText(dates::toDisplay(r.registered));
    A5->setText(r.phone1);
    A6->setText(r.phone2);
    A7->setText(r.fax);
    A9->setText(r.stateRegistration);
    a10->setText(r.address);
    a11->setText(r.district);
    A14->setText(r.city);
    A15->setText(r.state);
    A16->setText(r.postalCode);
    A17->setText(r.site);
    A18->setText(r.bank);
    A19->setText(r.branch);
    A20->setEditText(r.productLine);
    A21->setText(r.account);
    A24->setEditText(r.carrier);
    A34->setPlainText(r.remarks);
    // The stored number in full, then shown with the dots of a CNPJ or a CPF.
    const QString number = r.taxpayer.trimmed();
    // The mask is set before the text, because setText keeps only what the mask in force has
    // places for. Fourteen characters show as 12.345.678/0001-95, eleven as 123.456.789-01, and
    // any other length stays without separators.
    A8->setInputMask(number.size() == 14 ? CnpjShownMask : number.size() == 11 ? CpfShownMask : PlainMask);
    A8->setText(number);
    // The flag spoke of the number that stood here before.
    m_taxpayerRefused = false;
}

// A4 is not in the list, since clearFields sets it to today's date just before. A8 is handled
// apart because its mask has to be reset too.
void FORNE::emptyFields()
{
    for (QLineEdit* e : {A1, A3, A5, A6, A7, A9, a10, a11, A14, A15, A16, A17, A18, A19, A21, A31, A32, A33})
        e->clear();
    A2->setEditText(QString());
    A20->setEditText(QString());
    A24->setEditText(QString());
    A34->clear();
    // A CPF mask left over from the last supplier has eleven places, too few for a CNPJ.
    A8->setInputMask(PlainMask);
    A8->clear();
    m_taxpayerRefused = false;
}

// Reads by the code standing in A1, so the record must be shown before this runs. Contact lines
// added but not saved are dropped from the grid.
void FORNE::reloadContacts()
{
    Grid1->setRowCount(0);
    for (const SupplierContact& c : m_store->contacts(A1->text()))
        addRow(Grid1, {c.name, c.email, c.birthday});
}

void FORNE::BUSCA()
{
    WaitCursor wait;
    m_registry->show(A1->text());
}

// Under the plain mask the text has no separators and is only trimmed. Under the other masks the
// dots, slash and dash come out, so 12.345.678/0001-95 gives 12345678000195. The answer therefore
// depends on the mask in force when it is called.
QString FORNE::taxpayerTyped() const
{
    if (A8->inputMask().startsWith(PlainMask))
        return A8->text().trimmed();
    return StripChars(QStringLiteral("./-"), A8->text()).trimmed();
}

// Gathers the fields and the contact grid into one record for the save, or answers nothing when
// the taxpayer number is refused. Name and other checks are left to the later steps.
std::optional<SupplierEdit> FORNE::readFields()
{
    // A number the field refused is not stored; the field itself has just said why.
    if (supplierfields::checkTaxpayer(taxpayerTyped(), nullptr).kind ==
        supplierfields::TaxpayerCheck::Kind::Refused) {
        // When the flag is set, leaveTaxpayer has already told the user. Otherwise the check is
        // repeated, this time with the message service, so the refusal is explained once.
        if (!m_taxpayerRefused)
            supplierfields::checkTaxpayer(taxpayerTyped(), &m_context.messages);
        refocusTaxpayer();
        return std::nullopt;
    }
    SupplierEdit edit;
    // The grid is the whole contact list: the store replaces the supplier's contacts with these
    // lines, so a line missing here is gone after the save.
    for (int row = 0; row < Grid1->rowCount(); ++row)
        edit.contacts.append({cell(Grid1, row, 0), cell(Grid1, row, 1), cell(Grid1, row, 2)});
    SupplierRecord& r = edit.supplier;
    // Empty for a new supplier, which makes SupplierStore::save add it under the next code.
    r.code = A1->text().trimmed();
    r.name = A2->currentText();
    r.tradeName = A3->text();
    r.registered = supplierfields::registrationDate(maskedValue(A4), m_context.clock.today());
    r.phone1 = A5->text();
    r.phone2 = A6->text();
    r.fax = A7->text();
    r.taxpayer = taxpayerTyped();
    r.stateRegistration = A9->text();
    r.address = a10->text();
    r.district = a11->text();
    r.city = A14->text();
    r.state = A15->text();
    r.postalCode = A16->text();
    r.site = A17->text();
    r.bank = A18->text();
    r.branch = A19->text();
    r.productLine = A20->currentText();
    r.account = A21->text();
    r.carrier = A24->currentText();
    r.remarks = A34->toPlainText();
    return edit;
}

// Prepares the window for a new supplier: the list reread, no contacts, and today as the
// registration date.
void FORNE::clearFields()
{
    fillLists();
    Grid1->setRowCount(0);
    A4->setText(dates::toDisplay(m_context.clock.today()));
    emptyFields();
}

// Moves the typed contact into the grid; only the contact's name is required. Nothing is stored
// until the supplier is saved. The fields are emptied and the focus returns to the name, ready for
// another contact.
void FORNE::addContactLine()
{
    if (A31->text().isEmpty())
        return;
    addRow(Grid1, {A31->text(), A32->text(), supplierfields::contactBirthday(maskedValue(A33))});
    A31->clear();
    A32->clear();
    A33->clear();
    A31->setFocus(Qt::OtherFocusReason);
}

// Takes the line off the grid only; the stored contact goes with the next save.
void FORNE::removeContactLine(int row)
{
    if (row >= 0 && row < Grid1->rowCount())
        Grid1->removeRow(row);
}

// Opens the double-clicked supplier by the same path as a typed name: the name from column 1 goes
// into A2 and is looked up.
void FORNE::pickFromList(int row)
{
    if (row < 0 || row >= Grid2->rowCount())
        return;
    // The page holding A2 must be the visible one before A2 can take the focus.
    SSTab1->setCurrentIndex(0);
    A2->setEditText(cell(Grid2, row, 1));
    A2->setFocus(Qt::OtherFocusReason);
    m_registry->lookUpName();
}

void FORNE::fillCarriers()
{
    guarded([this] {
        const QString typed = A24->currentText();
        // Read before the box is cleared, so a read that throws leaves the box as it was.
        const QStringList carriers = m_store->carriers();
        A24->clear();
        A24->addItems(carriers);
        // Clearing and refilling the box replaces its edit text, so what the user had typed is put
        // back last.
        A24->setEditText(typed);
    });
}

// The padded code is written to the field first, because BUSCA searches with the field's text.
void FORNE::leaveCode()
{
    A1->setText(padCode(A1->text(), SupplierStore::CodeWidth));
    BUSCA();
}

// Writes back the date that registrationDate makes of the typed one, so the user sees it before
// saving; readFields applies the same function again.
void FORNE::leaveDate()
{
    const QDate d = supplierfields::registrationDate(maskedValue(A4), m_context.clock.today());
    A4->setText(dates::toDisplay(d));
}

// Shared by A5, A6 and A7. readFields takes the text as it stands, so this is where a phone gets
// its stored form.
void FORNE::leavePhone(QLineEdit* field)
{
    field->setText(supplierfields::formatPhone(field->text()));
}

void FORNE::enterTaxpayer()
{
    // While typing, the field takes the fourteen places with the number kept.
    const QString typed = taxpayerTyped();
    // The number had to be read before this change, since taxpayerTyped strips separators
    // according to the mask in force.
    A8->setInputMask(PlainMask);
    A8->setText(typed);
}

// Checks the number on leaving the field and shows an accepted one under its own mask. The outcome
// is kept in m_taxpayerRefused so that a save straight afterwards does not repeat the message.
void FORNE::leaveTaxpayer()
{
    using Kind = supplierfields::TaxpayerCheck::Kind;
    const auto check = supplierfields::checkTaxpayer(taxpayerTyped(), &m_context.messages);
    m_taxpayerRefused = check.kind == Kind::Refused;
    switch (check.kind) {
    case Kind::Empty:
        A8->setInputMask(PlainMask);
        A8->clear();
        break;
    case Kind::Cpf:
        A8->setInputMask(CpfMask);
        A8->setText(check.number);
        break;
    case Kind::Cnpj:
        A8->setInputMask(CnpjMask);
        A8->setText(check.number);
        break;
    case Kind::Refused:
        // The number stays for correcting, and the focus goes back to it.
        refocusTaxpayer();
        break;
    }
}

void FORNE::refocusTaxpayer()
{
    // The zero timer puts this off until control is back in the event loop, after the focus change
    // now under way, which would otherwise take the focus away again. With A8 as the context
    // object, the call is dropped if A8 is destroyed first.
    QTimer::singleShot(0, A8, [this] { A8->setFocus(Qt::OtherFocusReason); });
}

} // namespace tervix
