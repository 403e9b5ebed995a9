/*
 * Runs the window where bank accounts are entered, found by key, saved and deleted. The widgets
 * are made in build(), and wire() connects them afterwards. Loading and saving go through a
 * RegistryController, which reaches the database through BankRegistry and the fields through four
 * callbacks; looking up a key and deleting call the store directly. Entering the key field clears
 * the details, and leaving it looks the key up, so what is shown follows the key.
 */
#include "banks/windows/BANCOS.h"

#include "banks/BankAccountStore.h"
#include "banks/BankStatement.h"
#include "banks/windows/BankWindows.h"
#include "data/Clock.h"
#include "data/Codes.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString NotFound = QStringLiteral("Conta não localizada [Verifique].");
// The text of the date field without its slashes, which the input mask adds: 5 March 2024 is set
// as "05032024".
const QString DateDigits = QStringLiteral("ddMMyyyy");

// The accounts as the registry steps see them: by code, looked up by key.
class BankRegistry final : public RegistryStore<BankAccountRecord>
{
public:
    // Holds a reference to the window's store and does not own it, so the store must outlive the
    // adapter.
    explicit BankRegistry(BankAccountStore& store) : m_store(store) {}

    std::optional<BankAccountRecord> load(const QString& code) const override { return m_store.load(code); }
    RegistrySaved<BankAccountRecord> save(const BankAccountRecord& record, const QString& shownCode) override
    {
        const auto saved = m_store.save(record, shownCode);
        // Passes on the record as the store returned it, so the window can show the stored
        // spelling of the key.
        return {saved.refusal, saved.record.code, saved.record};
    }
    // An empty text means deleted; otherwise the text is the message for the user.
    QString remove(const QString& code) override { return m_store.remove(code) ? QString() : NotFound; }
    std::optional<QString> findByName(const QString& key) const override { return m_store.findByKey(key); }
    QString nextCode() const override { return m_store.nextCode(); }
    int count() const override { return m_store.count(); }

private:
    BankAccountStore& m_store;
};

} // namespace

BANCOS::BANCOS(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_store(std::make_unique<BankAccountStore>(context.folder))
{
    setObjectName(QStringLiteral("BANCOS"));
    setWindowTitle(QStringLiteral("Bancos"));
    // The widgets must exist before the controller is built, because it is handed B1 and B2.
    build();
    // The callbacks capture this window, which owns the controller. After a save, the last one
    // puts the stored upper-case key back into B2.
    m_registry = std::make_unique<RegistryController<BankAccountRecord>>(
        m_context, this, std::make_unique<BankRegistry>(*m_store),
        RegistryFields{.key = B1, .name = B2, .first = B2}, RegistryTexts{},
        RegistryView<BankAccountRecord>{.read = [this] { return readFields(); },
                                        .show = [this](const BankAccountRecord& r) { showRecord(r); },
                                        .clear = [this] { clearFields(); },
                                        .saved = [this](const BankAccountRecord& r) { B2->setText(r.key); }});
    // Has to follow the controller's creation, since it connects the save and new buttons through
    // m_registry.
    wire();
    CenterForm(this);
    B9->addItems({QStringLiteral("CONTA CORRENTE"), QStringLiteral("CONTA POUPANÇA")});
    // Adding items to an empty combo box selects the first one; -1 takes that choice back, so no
    // account type is assumed.
    B9->setCurrentIndex(-1);
    // A failure to read the account numbers is reported, and the window still opens, with that
    // list empty.
    runGuarded(m_context.messages, [this] {
        B4->addItems(m_store->accountNumbers());
        B4->setCurrentIndex(-1);
    });
    // Starts a new record once controller, connections and lists are ready.
    limpa();
    B1->setFocus(Qt::OtherFocusReason);
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
BANCOS::~BANCOS() = default;

void BANCOS::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* menu = named(new QMenuBar(this), "menu");
    sdffg = menuEntry(menu, "sdffg", QStringLiteral("Grava "));
    fg = menuEntry(menu, "fg", QStringLiteral("Limpa   "));
    gh = menuEntry(menu, "gh", QStringLiteral("Apaga   "));
    sdf = menuEntry(menu, "sdf", QStringLiteral("Extrato"));
    cvb = menuEntry(menu, "cvb", QStringLiteral("Volta"));
    outer->setMenuBar(menu);

    auto* bar = new QHBoxLayout;
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command8 = pictureButton(this, bar, "Command8", QStyle::SP_FileIcon, QStringLiteral("Limpa"));
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_TrashIcon, QStringLiteral("Apaga"));
    Command37 =
        pictureButton(this, bar, "Command37", QStyle::SP_FileDialogDetailedView, QStringLiteral("Extrato"));
    Command7 = pictureButton(this, bar, "Command7", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* frame = named(new QGroupBox(this), "Frame1");
    auto* g = new QGridLayout(frame);
    outer->addWidget(frame);
    // A form row takes two grid rows, label above and field below: row 3 uses grid rows 6 and 7.
    // The span counts columns and applies to both.
    const auto place = [this, g](QWidget* w, const QString& label, int row, int column, int span = 1) {
        g->addWidget(new QLabel(label, this), row * 2, column, 1, span);
        g->addWidget(w, row * 2 + 1, column, 1, span);
    };
    // The mask allows four digits, the same as BankAccountStore::CodeWidth; a wider code needs
    // both changed.
    B1 = field(this, "B1", QStringLiteral("9999"));
    // The key is how the salon finds the account, not a password: shown as typed.
    B2 = field(this, "B2");
    B3 = field(this, "B3");
    place(B1, QStringLiteral("NÚMERO:"), 0, 0);
    place(B2, QStringLiteral("CHAVE DA CONTA:"), 0, 1);
    place(B3, QStringLiteral("NOME DO TITULAR:"), 0, 2, 2);
    B4 = combo(this, "B4");
    B5 = field(this, "B5");
    B6 = field(this, "B6");
    B7 = field(this, "B7");
    place(B4, QStringLiteral("NÚMERO DA CONTA:"), 1, 0);
    place(B5, QStringLiteral("AGÊNCIA:"), 1, 1);
    place(B6, QStringLiteral("NOME DO BANCO:"), 1, 2);
    place(B7, QStringLiteral("LIMITE:"), 1, 3);
    B8 = field(this, "B8");
    B9 = combo(this, "B9");
    B21 = field(this, "B21");
    place(B8, QStringLiteral("GERENTE:"), 2, 0);
    place(B9, QStringLiteral("TIPO DE CONTA:"), 2, 1);
    // Wraps the field and its "(%)" label in one widget, because place() puts a single widget in a
    // cell.
    auto* taxes = new QWidget(this);
    auto* taxRow = new QHBoxLayout(taxes);
    taxRow->setContentsMargins(0, 0, 0, 0);
    taxRow->addWidget(B21, 1);
    taxRow->addWidget(new QLabel(QStringLiteral("(%)"), this));
    place(taxes, QStringLiteral("IMPOSTOS:"), 2, 2);
    B10 = field(this, "B10");
    B11 = field(this, "B11");
    B12 = field(this, "B12");
    B13 = field(this, "B13");
    place(B10, QStringLiteral("TELEFONE AGÊNCIA:"), 3, 0);
    place(B11, QStringLiteral("FAX AGENCIA:"), 3, 1);
    place(B12, QStringLiteral("TELEFONE SUPORTE:"), 3, 2);
    place(B13, QStringLiteral("TELEFONE P/ SALDO:"), 3, 3);
    B14 = field(this, "B14");
    B15 = field(this, "B15");
    place(B14, QStringLiteral("HOME PAGE:"), 4, 0, 2);
    place(B15, QStringLiteral("E-MAIL:"), 4, 2, 2);
    B16 = field(this, "B16");
    B17 = field(this, "B17");
    place(B16, QStringLiteral("ENDEREÇO:"), 5, 0, 2);
    place(B17, QStringLiteral("COMPLEMENTO:"), 5, 2, 2);
    B18 = field(this, "B18");
    B19 = field(this, "B19");
    B20 = field(this, "B20", QStringLiteral("99/99/9999"));
    place(B18, QStringLiteral("BAIRRO:"), 6, 0);
    place(B19, QStringLiteral("CIDADE:"), 6, 1, 2);
    place(B20, QStringLiteral("DATA ABERTURA:"), 6, 3);
    // The hints of the fields are written here, out of sight, as the salon's window always did.
    BARRA = field(this, "BARRA");
    BARRA->setVisible(false);

    // Follows the layout on screen, not the numbers in the names: B21 sits between B9 and B10.
    QWidget* order[] = {B1,  B2,  B3,  B4,  B5,  B6,  B7,  B8,  B9,  B21, B10,
                        B11, B12, B13, B14, B15, B16, B17, B18, B19, B20};
    // Starts at 1 because each step links a field to the one before it.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(760, 520);
}

void BANCOS::wire()
{
    m_conventions = InputConventions::install(this);
    m_conventions->decimalField(B7);
    m_conventions->decimalField(B21);
    for (QLineEdit* amount : {B7, B21})
        settleBankAmount(*m_conventions, amount);
    // The number is brought to the stored width on leaving the field; a blank one is left blank.
    m_conventions->settleOnExit(B1, [this] {
        if (!B1->text().trimmed().isEmpty())
            B1->setText(padCode(B1->text().trimmed(), BankAccountStore::CodeWidth));
    });
    // A blank or impossible date, such as 31/02/2024, is replaced by today's on leaving the field.
    m_conventions->settleOnExit(B20, [this] {
        if (!dates::fromDisplay(digitsOf(B20->text())).isValid())
            B20->setText(m_context.clock.today().toString(DateDigits));
    });
    // Leaving the key field starts the search. It works as a pair with eventFilter, which empties
    // the details when the field is entered.
    m_conventions->onExit(B2, [this] { lookUpKey(); });
    const std::pair<QWidget*, const char*> hints[] = {
        {B2, " INICIE DIGITANDO A CHAVE DA CONTA E TECLE [ENTER]."},
        {B3, " DIGITE O NOME DO TÍTULAR DA CONTA E TECLE [ENTER]."},
        {B4, " DIGITE O NÚMERO DA CONTA E TECLE [ENTER]."},
        {B5, " DIGITE O NÚMERO DA AGÊNCIA DA CONTA E TECLE [ENTER]."},
        {B6, " DIGITE O NOME DO BANCO E TECLE [ENTER]."},
        {B7, " DIGITE O VALOR DO LIMITE DA CONTA E TECLE [ENTER]."},
        {B8, " DIGITE O NOME DO GERENTE DA CONTA E TECLE [ENTER]."},
        {B9, " SELECIONE O TIPO DE CONTA E TECLE [ENTER]."},
        {B10, " DIGITE O TELEFONE DA AGÊNCIA E TECLE [ENTER]."},
        {B11, " DIGITE O FAX DA AGÊNCIA E TECLE [ENTER]."},
        {B12, " DIGITE O TELEFONE DO SUPORTE TÉCNICO DA AGÊNCIA E TECLE [ENTER]."},
        {B13, " DIGITE O TELEFONE DO SALDO POR TELEFONE DA  AGÊNCIA E TECLE [ENTER]."},
        {B14, " DIGITE O ENDEREÇO DA HOME PAGE DO BANCO E TECLE [ENTER]."},
        {B15, " DIGITE O E-MAIL DO BANCO E TECLE [ENTER]."},
        {B16, " DIGITE O ENDEREÇO DA AGÊNCIA E TECLE [ENTER]."},
        {B17, " DIGITE O COMPLEMENTO DO ENDEREÇO DA AGÊNCIA E TECLE [ENTER]."},
        {B18, " DIGITE O BAIRRO DA AGÊNCIA E TECLE [ENTER]."},
        {B19, " DIGITE A CIDADE DA AGÊNCIA E TECLE [ENTER]."},
        {B20, " DIGITE O DATA DA ABERTURA DA CONTA E CLIQUE NO BOTÃO [INCLUI]."},
        {B21, " DIGITE A PORCENTAGEM DO TOTAL DE IMPOSTOS SOBRE AS OPERAÇÕES DA CONTA E TECLE [ENTER]."}};
    // A widget gets its hint and the event filter together; without the filter its focus would not
    // be noticed. The texts are narrow literals with accents, hence fromUtf8.
    for (const auto& [w, hint] : hints) {
        m_hints.insert(w, QString::fromUtf8(hint));
        w->installEventFilter(this);
    }

    m_registry->wire({.save = {sdffg, Command16}, .startNew = {fg, Command8}});
    // Deletion is connected here and not through the controller, because this window asks its own
    // question and checks its own fields.
    onTriggered({gh, Command11}, this, [this] { remove(); });
    onTriggered({sdf, Command37}, this, [this] {
        // Without a window registry in the context the command does nothing.
        if (m_context.windows)
            m_context.windows->openModal(QStringLiteral("EXTRATO"));
    });
    onTriggered({cvb, Command7}, this, [this] { close(); });
}

// Watches focus without consuming the event: the result is that of the base class, so the field
// still handles it normally.
bool BANCOS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && m_hints.contains(w))
            BARRA->setText(m_hints.value(w));
        // Clears the old account's details as soon as another key may be typed, so that they
        // cannot be left standing under a new key. An account found on leaving the field fills
        // them again.
        if (watched == B2)
            limpa1();
    }
    return QWidget::eventFilter(watched, event);
}

void BANCOS::limpa()
{
    m_registry->startNew();
}

// Resets the details but leaves code and key alone, since it also runs while the user is in the
// key field.
void BANCOS::limpa1()
{
    for (QLineEdit* e : {B3, B5, B6, B8, B10, B11, B12, B13, B14, B15, B16, B17, B18, B19})
        e->clear();
    // Changes the text alone; the lists of numbers and account types stay available.
    B4->setEditText(QString());
    B9->setEditText(QString());
    // Amounts start as "0,00" and not blank, and the opening date starts as today.
    B7->setText(QStringLiteral("0,00"));
    B21->setText(QStringLiteral("0,00"));
    B20->setText(m_context.clock.today().toString(DateDigits));
}

// The controller's clear step. B1 is not touched here.
void BANCOS::clearFields()
{
    B2->clear();
    limpa1();
}

void BANCOS::lookUpKey()
{
    // A blank key is no search: the user may pass through the field without a message or a change.
    if (B2->text().trimmed().isEmpty())
        return;
    std::optional<QString> code;
    // The code is declared outside so that it survives the guarded call. After a failure the
    // method stops, because an empty code would otherwise be taken for "key not found".
    if (!runGuarded(m_context.messages, [&] {
            WaitCursor wait;
            code = m_store->findByKey(B2->text());
        }))
        return;
    // A known key shows its account. An unknown one moves on to a new code, so a later save does
    // not aim at the account shown before.
    if (code)
        m_registry->show(*code);
    else
        m_registry->offerNewCode();
}

void BANCOS::remove()
{
    // Settles the field still being edited, so the checks below read its final value.
    InputConventions::commitFocusedField(this);
    // Key and holder must both be filled before deletion is offered. On a blank form the answer is
    // the same message as for an account that does not exist.
    if (B2->text().trimmed().isEmpty() || B3->text().trimmed().isEmpty()) {
        m_context.messages.show(NotFound);
        return;
    }
    if (!m_context.messages.ask(QStringLiteral("Deseja realmente apagar está conta?")))
        return;
    bool removed = false;
    if (!runGuarded(m_context.messages, [&] {
            WaitCursor wait;
            // Deletes by the code in B1, not by the key in B2. The store also removes the
            // account's movements, so the question above covers more than this one record.
            removed = m_store->remove(B1->text());
        }))
        return; // told as a failure; the account and its movements are as they were
    // False means that no account has this code, for example when a new one was offered but not
    // yet saved.
    if (!removed) {
        m_context.messages.show(NotFound);
        return;
    }
    m_context.messages.show(QStringLiteral("Exclusão realizada com sucesso."));
    // The form is emptied after a successful deletion; the other exits leave the fields as they
    // were.
    limpa();
}

// Returns nothing at the first problem, after a message and with the focus on the field concerned;
// the caller must then not save. Although const, it can change what the window shows, since it
// corrects the date field.
std::optional<BankAccountRecord> BANCOS::readFields() const
{
    // Repeats the rule for leaving the date field, so the date is valid even when that step has
    // not run.
    if (!dates::fromDisplay(digitsOf(B20->text())).isValid())
        B20->setText(m_context.clock.today().toString(DateDigits));
    // The order decides which message comes first when several fields are blank: key, holder,
    // bank, then account number.
    const std::pair<QWidget*, const char*> required[] = {
        {B2, "O campo [Chave da Conta], não pode ficar em branco."},
        {B3, "O campo [Nome do Titular], não pode ficar em branco."},
        {B6, "O campo [Nome do Banco], não pode ficar em branco."},
        {B4, "O campo [Número da Conta], não pode ficar em branco."}};
    for (const auto& [w, message] : required) {
        // B4 is the one combo box in the list. The cast holds as long as the other entries are
        // QLineEdit, so another combo box would need its own case here.
        const QString text = w == B4 ? B4->currentText() : static_cast<QLineEdit*>(w)->text();
        if (text.trimmed().isEmpty()) {
            m_context.messages.show(QString::fromUtf8(message));
            w->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
    }
    BankAccountRecord r;
    for (QLineEdit* amount : {B7, B21}) {
        QString error;
        // A blank amount is accepted and later read as zero; text that is not a number stops the
        // save with the parser's own message.
        if (!amount->text().trimmed().isEmpty() && !Money::parse(amount->text(), &error)) {
            m_context.messages.warn(error);
            amount->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
    }
    r.code = B1->text().trimmed();
    // Passed on as typed; the store turns the key into upper case when it saves.
    r.key = B2->text();
    r.holder = B3->text();
    r.accountNumber = B4->currentText();
    r.branch = B5->text();
    r.bank = B6->text();
    // Unreadable text was turned away above, so the fallback to zero serves a blank limit.
    r.limit = Money::parseOrZero(B7->text());
    r.manager = B8->text();
    r.accountType = B9->currentText();
    r.branchPhone = B10->text();
    r.branchFax = B11->text();
    r.supportPhone = B12->text();
    r.balancePhone = B13->text();
    r.homePage = B14->text();
    r.email = B15->text();
    r.address = B16->text();
    r.complement = B17->text();
    r.district = B18->text();
    r.city = B19->text();
    // Valid at this point, because an invalid date was replaced at the top of the method.
    r.opened = dates::fromDisplay(digitsOf(B20->text()));
    r.taxes = Percent::parseOrZero(B21->text());
    return r;
}

void BANCOS::showRecord(const BankAccountRecord& r)
{
    B1->setText(r.code);
    B2->setText(r.key);
    B3->setText(r.holder);
    // Sets the text and not an index, so a number missing from the list is shown as well; the list
    // is filled once, when the window opens.
    B4->setEditText(r.accountNumber);
    B5->setText(r.branch);
    B6->setText(r.bank);
    // Same format as the statement's boxes, with two decimals, as in "1.234,50".
    B7->setText(bankstatement::boxAmount(r.limit));
    B8->setText(r.manager);
    B9->setEditText(r.accountType);
    B10->setText(r.branchPhone);
    B11->setText(r.branchFax);
    B12->setText(r.supportPhone);
    B13->setText(r.balancePhone);
    B14->setText(r.homePage);
    B15->setText(r.email);
    B16->setText(r.address);
    B17->setText(r.complement);
    B18->setText(r.district);
    B19->setText(r.city);
    // An account without an opening date shows a blank field. Saving it then stores today's date,
    // because readFields fills in a missing one.
    B20->setText(r.opened.isValid() ? r.opened.toString(DateDigits) : QString());
    B21->setText(r.taxes.toString(2));
}

} // namespace tervix
