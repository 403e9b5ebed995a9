/*
 * Runs the entry window of one accounts book, with the book supplying its texts, file and lists.
 * The constructor makes only the store and the settlement; start() then builds the widgets,
 * creates the registry controller over them, connects the actions, fills the lists and begins a
 * new account. Saving, deleting and browsing go through the registry, which calls back into
 * readFields() for a checked entry and into the settlement before a deletion. Reissue, search and
 * plan editing are handled here. The window and the registry share m_shown, the account on screen,
 * which is empty when there is none.
 */
#include "accounts/windows/AccountEntryWindow.h"

#include "data/Clock.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "accounts/AccountEntryStore.h"
#include "accounts/windows/AccountRegistry.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace tervix {

namespace {

const QString DateMask = QStringLiteral("99/99/9999; ");
const QString Zero = QStringLiteral("0,00");

// Positions in m_menuEntries. addMenuAndToolRow() fills that array in the order of the book's
// menuNames and menuCaptions, so those must list their entries in this same order, or an action
// lands on the wrong caption.
enum MenuEntryIndex { Save, New, Reissue, Delete, Search, Back };

} // namespace

// The store and the settlement read m_book, since the parameter has been moved from; m_book must
// therefore be declared before both in the class. The settlement gets no clock because that only
// dates the balance account added by settling, which this window does not do.
AccountEntryWindow::AccountEntryWindow(AppContext& context, AccountEntryBook book, QWidget* parent)
    : QWidget(parent), m_context(context), m_book(std::move(book)),
      m_store(std::make_unique<AccountEntryStore>(context.folder, m_book.accounts.file)),
      m_settlement(std::make_unique<AccountSettlement>(context.folder, nullptr, m_book.accounts))
{
    setObjectName(QString::fromLatin1(m_book.window));
    setWindowTitle(m_book.title);
}

AccountEntryWindow::~AccountEntryWindow()
{
    // The registry was handed the store, the settlement and the fields, so it goes first, while
    // they all still exist, whatever the order of the members.
    m_registry.reset();
}

void AccountEntryWindow::start()
{
    // Has to come first: the calls below hand over or connect the widgets it creates.
    build();
    m_registry = accountRegistry(
        m_context, this, *m_store, m_shown, m_fields,
        RegistryFields{.key = CD, .name = c6, .first = C1, .count = nr, .countWidth = 5},
        RegistryTexts{.nameRequired =
                          QStringLiteral("O campo [%1], não pode ficar em branco.").arg(m_book.partyCaption),
                      .saved = m_book.saved},
        [this] { return readFields(); },
        // A settlement's rows are undone by reversing it in the search, never left behind.
        [this](DataFile& connection, const AccountEntry& stored) {
            return m_settlement->removalRefusal(connection, stored, m_book.title);
        },
        {m_settlement.get()});
    wire();
    CenterForm(this);

    fillLists();
    m_registry->startNew();
}

QBoxLayout* AccountEntryWindow::addMenuAndToolRow()
{
    m_outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    for (size_t i = 0; i < m_menuEntries.size(); ++i)
        m_menuEntries[i] = menuEntry(m_menu, m_book.menuNames[i], QString::fromUtf8(m_book.menuCaptions[i]));
    m_outer->setMenuBar(m_menu);

    auto* row = new QHBoxLayout;
    Command20 = pictureButton(this, row, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, row, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command37 = pictureButton(this, row, "Command37", QStyle::SP_BrowserReload, QStringLiteral("Relança"));
    Command18 = pictureButton(this, row, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command23 =
        pictureButton(this, row, "Command23", QStyle::SP_FileDialogContentsView, QStringLiteral("Pesquisa"));
    Command16 = pictureButton(this, row, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    row->addStretch();
    m_outer->addLayout(row);
    return row;
}

void AccountEntryWindow::makeFields()
{
    C1 = field(this, "C1", DateMask);
    C2 = field(this, "C2", DateMask);
    c3 = field(this, "c3");
    c4 = combo(this, "c4");
    c5 = field(this, "c5");
    c5->setAlignment(Qt::AlignRight);
    c6 = new NameBox(this, "c6", m_context.folder, m_book.parties);
    // A plain QComboBox is not editable, so unless the book sets deliveredTyped the user can pick
    // only one of the two entries added below.
    c8 = m_book.deliveredTyped ? combo(this, "c8") : named(new QComboBox(this), "c8");
    c8->addItems({AccountEntry::yes(), AccountEntry::no()});
    c9 = combo(this, "c9");
    C10 = combo(this, "C10");
    // AccountEntryFields uses the combo boxes set here without a null check, and the remarks set
    // in makePlanButtonAndRemarks() likewise.
    m_fields.issued = C1;
    m_fields.due = C2;
    m_fields.document = c3;
    m_fields.form = c4;
    m_fields.amount = c5;
    m_fields.party = c6;
    m_fields.delivered = c8;
    m_fields.description = c9;
    m_fields.plan = C10;
}

void AccountEntryWindow::makePlanButtonAndRemarks()
{
    Command4 = named(new QPushButton(QStringLiteral("..."), this), "Command4");
    Command4->setToolTip(QStringLiteral("Cadastro de planos de contas"));
    C15 = named(new QPlainTextEdit(this), "C15");
    C15->setMaximumHeight(90);
    m_fields.remarks = C15;
}

void AccountEntryWindow::makeSettlementFields(QWidget* parent)
{
    C11 = field(parent, "C11", DateMask);
    C20 = field(parent, "C20");
    C21 = field(parent, "C21");
    C12 = field(parent, "C12");
    C13 = field(parent, "C13");
    C14 = field(parent, "C14");
    // Without this call these members stay null: show() skips them and read() takes their text as
    // empty.
    m_fields.settled = C11;
    m_fields.discount = C12;
    m_fields.surcharge = C13;
    m_fields.settledAmount = C14;
    m_fields.bank = C20;
    m_fields.bankAccount = C21;
}

void AccountEntryWindow::finishLayout(std::initializer_list<QWidget*> tabOrder, QSize size)
{
    QWidget* previous = nullptr;
    // Links neighbours in pairs: {a, b, c} gives a to b, then b to c. Each call builds on the one
    // before, so the list must be in the order of the tab key.
    for (QWidget* w : tabOrder) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    resize(size);
}

// To be called before wire(), so from build(): wire() gives the input rules only to the amounts
// already listed. readFields() goes through the same list, and the text of each pair is the name
// its refusal shows in brackets.
void AccountEntryWindow::setTypedAmounts(std::vector<std::pair<QLineEdit*, QString>> amounts)
{
    m_typedAmounts = std::move(amounts);
}

void AccountEntryWindow::wire()
{
    m_conventions = InputConventions::install(this);
    m_conventions->keepCaret(c8);
    for (const auto& [amount, name] : m_typedAmounts) {
        QLineEdit* field = amount;
        m_conventions->decimalField(field);
        // On leaving the field, an empty text becomes "0,00" and "12,5" becomes "12,50". Text that
        // does not parse stays as typed, so the user can correct it and readFields() can refuse
        // it.
        m_conventions->settleOnExit(field, [field] {
            if (field->text().isEmpty())
                field->setText(Zero);
            else if (const auto value = Money::parse(field->text()))
                field->setText(value->toString(2));
        });
    }
    for (QLineEdit* date : {C1, C2})
        m_conventions->dateField(date, m_context.clock);
    m_conventions->onExit(c3, [this] { leaveDocument(); });
    wireBook();

    m_registry->wire({.save = {m_menuEntries[Save], Command20},
                      .startNew = {m_menuEntries[New], Command19},
                      .remove = {m_menuEntries[Delete], Command18},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({m_menuEntries[Reissue], Command37}, this, [this] { reissue(); });
    onTriggered({m_menuEntries[Search], Command23}, this, [this] { openSearch(); });
    onTriggered({m_menuEntries[Back], Command16}, this, [this] { close(); });
    connect(Command4, &QPushButton::clicked, this, &AccountEntryWindow::editPlans);
}

void AccountEntryWindow::fillLists()
{
    // Index -1 drops any name selected in the list, so the window does not start with a party
    // nobody chose.
    c6->setCurrentIndex(-1);
    c6->setEditText(QString());
    LoadPickList(m_context, m_book.lists.forms, c4);
    LoadPickList(m_context, m_book.lists.plans, C10);
}

// read() leaves the code out; it is added here from CD, which is not one of m_fields.
AccountEntry AccountEntryWindow::onScreen() const
{
    AccountEntry e = m_fields.read();
    e.code = CD->text();
    return e;
}

// Returns the account to save, or nothing after telling the user why and moving the focus to the
// field at fault. The party is not tested here: its message was given to the registry in start().
std::optional<AccountEntry> AccountEntryWindow::readFields()
{
    if (c9->currentText().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        c9->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Must run before onScreen(), where a text such as "12x" would count as zero and be lost. An
    // empty amount passes and is taken as zero.
    for (const auto& [amount, name] : m_typedAmounts)
        if (!amount->text().isEmpty() && !Money::parse(amount->text())) {
            m_context.messages.warn(
                QStringLiteral("O campo [%1] não contém um valor válido. Nada foi gravado.").arg(name));
            amount->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
    AccountEntry entry = onScreen();
    // A missing or invalid date becomes today in the returned entry only; the field on screen is
    // not changed here.
    if (!entry.issued.isValid())
        entry.issued = m_context.clock.today();
    if (!entry.due.isValid())
        entry.due = m_context.clock.today();
    return entry;
}

void AccountEntryWindow::BUSCA()
{
    m_registry->show(CD->text());
    if (m_book.showFocusesIssued)
        C1->setFocus(Qt::OtherFocusReason);
}

void AccountEntryWindow::showAccount(const QString& code)
{
    // Checked before CD is touched, so a code that does not exist leaves the account on screen as
    // it was.
    if (!handedOverAccountExists(m_context, *m_store, code))
        return;
    CD->setText(code);
    BUSCA();
}

void AccountEntryWindow::limpa()
{
    m_registry->startNew();
}

// Makes a new account out of the one on screen, unsaved edits included. Nothing is saved here: the
// fields get what the store's reissue() returns, and with CD empty and m_shown reset the window no
// longer stands on the old account. leaveDocument() then counts that account too when it looks for
// a repeated document number.
void AccountEntryWindow::reissue()
{
    // Comes before onScreen() reads the fields, as the focused one may be in the middle of an
    // edit.
    InputConventions::commitFocusedField(this);
    m_fields.show(AccountEntryStore::reissue(onScreen()));
    CD->clear();
    m_shown.reset();
    C2->setFocus(Qt::OtherFocusReason);
}

void AccountEntryWindow::editPlans()
{
    EditPickList(m_context, m_book.lists.plans, C10,
                 QStringLiteral("Digite o novo plano de contas e clique no botão OK "), true,
                 m_book.lists.planProposal);
    C10->setFocus(Qt::OtherFocusReason);
}

void AccountEntryWindow::openSearch()
{
    // The context may have no window registry; the search then does nothing.
    if (m_context.windows)
        m_context.windows->open(m_book.accounts.searchWindow);
}

// Only a notice: a repeated document number neither blocks the save nor brings the focus back. An
// empty number is not looked up, so accounts without a document raise no message.
void AccountEntryWindow::leaveDocument()
{
    const QString document = c3->text();
    if (document.isEmpty())
        return;
    runGuarded(m_context.messages, [this, &document] {
        // The account shown does not count against itself.
        if (m_store->documentInUse(document, m_shown ? m_shown->code : QString()))
            m_context.messages.show(QStringLiteral("Já existe uma conta com este número de documento."));
    });
}

} // namespace tervix
