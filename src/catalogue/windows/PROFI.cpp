/*
 * Runs the window that registers professionals: it builds the form, moves a record between the
 * fields and ProfessionalStore, and lists the professionals in a grid. Saving, starting anew,
 * deleting and browsing belong to a RegistryController, which reads, fills and clears the form
 * through callbacks and reaches the store through a small adapter. The constructor has to keep its
 * order: store and widgets, then the controller that refers to them, then the signals, then the
 * first empty record. Clearing the form also reloads the nickname list and the grid.
 */
#include "catalogue/windows/PROFI.h"

#include "catalogue/ProfessionalStore.h"
#include "catalogue/widgets/EditPickList.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

const QString FunctionsFile = QStringLiteral("A10.mdb");
const QString FunctionPrompt = QStringLiteral("Digite a nova opção e clique no botão OK ");
// Day, month and year without separators, because the input mask of A3 supplies the slashes.
const QString DateDigits = QStringLiteral("ddMMyyyy");
const QString CommissionRule =
    QStringLiteral("A comissão deve ser um número inteiro de 0 a 100, sem vírgula (por exemplo 35).");

QString lines(const QStringList& parts)
{
    return parts.join(u'\n');
}

// The professionals as the registry steps see them: by code, looked up by nickname.
class ProfessionalRegistry final : public CodedRegistry<ProfessionalRecord, ProfessionalStore>
{
public:
    using CodedRegistry::CodedRegistry;

    // The second argument is not needed, as the store finds the row by the record's own code. The
    // record handed back is the stored one, so the nickname returns in upper case.
    RegistrySaved<ProfessionalRecord> save(const ProfessionalRecord& record, const QString&) override
    {
        const ProfessionalRecord saved = store().save(record);
        return {{}, saved.code, saved};
    }
    std::optional<QString> findByName(const QString& nickname) const override
    {
        return store().findByNickname(nickname);
    }
};

} // namespace

PROFI::PROFI(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PROFI"));
    setWindowTitle(QStringLiteral("Cadastro - Profissionais"));
    // Made before the controller, whose adapter keeps a reference to this object.
    m_store = new ProfessionalStore(m_context.folder);
    build();
    // The fields nr1, A1 and nr are created in build(), so the controller can only be made after
    // it.
    m_registry = std::make_unique<RegistryController<ProfessionalRecord>>(
        m_context, this, std::make_unique<ProfessionalRegistry>(*m_store),
        RegistryFields{.key = nr1, .name = A1, .count = nr, .countWidth = 5},
        RegistryTexts{.nameRequired = RegistryTexts::BlankName, .found = RegistryTexts::NameFound},
        RegistryView<ProfessionalRecord>{.read = [this] { return readFields(); },
                                         .show = [this](const ProfessionalRecord& p) { showRecord(p); },
                                         .clear = [this] { clearFields(); }});
    // Comes after the controller is made, because wire() connects the buttons to it.
    wire();
    CenterForm(this);

    m_registry->startNew();
    // The list of functions is read here and again after it is edited; clearFields only empties
    // the box's text.
    LoadPickList(m_context, FunctionsFile, a10);
    A1->setFocus(Qt::OtherFocusReason);
}

PROFI::~PROFI()
{
    // The controller goes first because its adapter refers to the store. Left to the member's own
    // destruction, it would outlive the store deleted on the next line.
    m_registry.reset();
    delete m_store;
}

// Creates the widgets only; what they do is connected in wire(). The order of creation does not
// decide the Tab order, which is set at the end.
void PROFI::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    as = menuEntry(m_menu, "as", QStringLiteral("Grava "));
    sd = menuEntry(m_menu, "sd", QStringLiteral("Novo "));
    fg = menuEntry(m_menu, "fg", QStringLiteral("Exclui "));
    kl = menuEntry(m_menu, "kl", QStringLiteral("Volta "));
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command2 = pictureButton(this, bar, "Command2", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command1 = pictureButton(this, bar, "Command1", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command3 = pictureButton(this, bar, "Command3", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    Command9 = pictureButton(this, bar, "Command9", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    Command10 =
        pictureButton(this, bar, "Command10", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"));
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"));
    Command12 = pictureButton(this, bar, "Command12", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    outer->addLayout(g);
    const auto label = [this](const QString& text) { return new QLabel(text, this); };
    // The counter moves on with the last widget of each line. A5 is placed with row and A6 with
    // row++, so the city and the postal code share a line.
    int row = 0;
    nr1 = named(new QLabel(this), "nr1");
    g->addWidget(label(QStringLiteral("Código:")), row, 0);
    g->addWidget(nr1, row, 1);
    A3 = field(this, "A3", QStringLiteral("99/99/9999;_"));
    g->addWidget(label(QStringLiteral("Data Admissão:")), row, 2);
    g->addWidget(A3, row++, 3);
    A1 = combo(this, "A1");
    g->addWidget(label(QStringLiteral("Apelido / Como chamar:")), row, 0);
    g->addWidget(A1, row++, 1, 1, 3);
    A7 = field(this, "A7");
    g->addWidget(label(QStringLiteral("Nome Completo:")), row, 0);
    g->addWidget(A7, row++, 1, 1, 3);
    A4 = field(this, "A4");
    g->addWidget(label(QStringLiteral("Endereço:")), row, 0);
    g->addWidget(A4, row++, 1, 1, 3);
    A5 = field(this, "A5");
    g->addWidget(label(QStringLiteral("Cidade - UF:")), row, 0);
    g->addWidget(A5, row, 1);
    A6 = field(this, "A6");
    g->addWidget(label(QStringLiteral("CEP:")), row, 2);
    g->addWidget(A6, row++, 3);
    A2 = field(this, "A2");
    g->addWidget(label(QStringLiteral("Telefone:")), row, 0);
    g->addWidget(A2, row, 1);
    A9 = field(this, "A9", QStringLiteral("99/99;_"));
    g->addWidget(label(QStringLiteral("Dia/Mês Nasc.:")), row, 2);
    g->addWidget(A9, row++, 3);
    a10 = combo(this, "a10");
    Command5 = named(new QPushButton(QStringLiteral("..."), this), "Command5");
    auto* functionRow = new QHBoxLayout;
    functionRow->addWidget(a10, 1);
    functionRow->addWidget(Command5);
    g->addWidget(label(QStringLiteral("Função:")), row, 0);
    g->addLayout(functionRow, row, 1);
    a11 = combo(this, "a11");
    a11->addItems({QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
    g->addWidget(label(QStringLiteral("Status:")), row, 2);
    g->addWidget(a11, row++, 3);
    A8 = field(this, "A8");
    Command6 = named(new QPushButton(QStringLiteral("?"), this), "Command6");
    auto* commissionRow = new QHBoxLayout;
    commissionRow->addWidget(A8, 1);
    commissionRow->addWidget(new QLabel(QStringLiteral("%"), this));
    commissionRow->addWidget(Command6);
    g->addWidget(label(QStringLiteral("Comissão:")), row, 0);
    g->addLayout(commissionRow, row, 1);
    a12 = combo(this, "a12");
    a12->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Command7 = named(new QPushButton(QStringLiteral("?"), this), "Command7");
    Check1 = named(new QCheckBox(QStringLiteral("Usa a agenda"), this), "Check1");
    auto* letterRow = new QHBoxLayout;
    letterRow->addWidget(a12, 1);
    letterRow->addWidget(Command7);
    letterRow->addWidget(Check1);
    g->addWidget(label(QStringLiteral("Comissão Tipo:")), row, 2);
    g->addLayout(letterRow, row++, 3);
    A13 = named(new QPlainTextEdit(this), "A13");
    A13->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    A13->setMaximumHeight(80);
    g->addWidget(label(QStringLiteral("Observações:")), row, 0);
    g->addWidget(A13, row++, 1, 1, 3);

    // The five columns follow the order of the cells in fillList: nickname, phone, function,
    // status and table letter. Column 0 has to stay the nickname, since gridPick reads it from
    // there.
    Grid1 = named(new QTableWidget(0, 5, this), "Grid1");
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Apelido"), QStringLiteral("Telefone"),
                                      QStringLiteral("Função"), QStringLiteral("Status"),
                                      QStringLiteral("Tipo")});
    const int charWidth = Grid1->fontMetrics().averageCharWidth();
    // Widths in average characters, so that the columns follow the font: at 7 pixels a character
    // the first one is 54 * 7 = 378 pixels wide.
    const int widths[] = {54, 37, 38, 20, 8};
    for (int c = 0; c < 5; ++c)
        Grid1->setColumnWidth(c, widths[c] * charWidth);
    // The cells are not edited in place; a double click brings the professional into the fields
    // instead.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->setVisible(false);
    outer->addWidget(Grid1, 1);

    auto* foot = new QHBoxLayout;
    Command4 = named(new QPushButton(QStringLiteral("Cadastro de Permissões "), this), "Command4");
    foot->addWidget(Command4);
    foot->addStretch();
    nr = named(new QLabel(this), "nr");
    foot->addWidget(nr);
    outer->addLayout(foot);

    // Enter and Tab: the professional's data in the salon's order; the admission date after the
    // four action buttons.
    QWidget* order[] = {A1, A7,  A4,  A5,        A6,       A2,       A9,       a10, a11,
                        A8, a12, A13, Command16, Command2, Command1, Command3, A3};
    // setTabOrder links two widgets at a time, so the array is walked in pairs: A1 to A7, A7 to
    // A4, and so on. To change the order, it is enough to move an entry in the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(820, 640);
}

// Needs the widgets of build() and a controller already made.
void PROFI::wire()
{
    m_conventions = InputConventions::install(this);
    // The table letter takes what is typed as it is: no completion from its list.
    a12->installEventFilter(this);
    // Both are watched because the keys typed into an editable combo go to its line edit while
    // that has the focus.
    a12->lineEdit()->installEventFilter(this);

    // Leaving the nickname starts the lookup, so typing the name of a stored professional is
    // enough to reach that record.
    m_conventions->onExit(A1, [this] { m_registry->lookUpName(); });
    // An empty, unfinished or impossible date becomes today's when the field is left. readFields
    // repeats the rule, because a save can be asked for while the cursor is still in the field.
    m_conventions->onExit(A3, [this] {
        if (!dates::fromDisplay(digitsOf(A3->text())).isValid())
            A3->setText(m_context.clock.today().toString(DateDigits));
    });
    // A comma is refused aloud: dropped in silence, "35,5" would be saved as 355 %.
    m_conventions->wholeNumberField(A8, [this] { m_context.messages.warn(CommissionRule); });
    // Shows the value that an empty commission stands for, the same zero that parseCommission
    // gives for empty text.
    m_conventions->onExit(A8, [this] {
        if (A8->text().isEmpty())
            A8->setText(QStringLiteral("0"));
    });
    // The box accepts free text, so it is brought back to a valid letter on leaving: "B" stays,
    // and "b" or "X" becomes "A".
    m_conventions->onExit(a12,
                          [this] { a12->setEditText(ProfessionalStore::tableLetter(a12->currentText())); });

    // Each action has a menu entry and a button that do the same. The browse buttons go in by
    // position: first, previous, next, last.
    m_registry->wire({.save = {as, Command16},
                      .startNew = {sd, Command2},
                      .remove = {fg, Command1},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({kl, Command3}, this, [this] { close(); });
    connect(Command5, &QPushButton::clicked, this, &PROFI::editFunctions);
    connect(Command4, &QPushButton::clicked, this, &PROFI::openPermissions);
    connect(Command6, &QPushButton::clicked, this, &PROFI::commissionHelp);
    connect(Command7, &QPushButton::clicked, this, &PROFI::tableHelp);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { gridPick(row); });
}

bool PROFI::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == a12 || watched == a12->lineEdit()) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Takes over only keys that give a printable character. Arrows, Backspace, Tab and
        // combinations with Ctrl go on to the normal handling, so moving, deleting and pasting
        // still work.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            // insert() replaces the selected text, as typing would, but does not start the
            // completion that a key press does.
            a12->lineEdit()->insert(typed);
            // The key counts as handled; passed on, it would be entered a second time by the line
            // edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PROFI::fillList()
{
    // Read before the old entries are cleared, so that a DataError leaves the combo and the grid
    // as they were.
    const auto rows = m_store->list();
    A1->clear();
    Grid1->setRowCount(0);
    for (const auto& r : rows) {
        A1->addItem(r.nickname);
        const int at = Grid1->rowCount();
        Grid1->insertRow(at);
        // The same order as the grid's headings set in build().
        const QString cells[] = {r.nickname, r.phone, r.function, r.status, r.tableLetter};
        for (int c = 0; c < 5; ++c)
            Grid1->setItem(at, c, new QTableWidgetItem(cells[c]));
    }
    // The first item added to an empty combo becomes the current one. Without these two lines a
    // new record would start with the first professional's nickname in it.
    A1->setCurrentIndex(-1);
    A1->setEditText(QString());
    StripeGrid(Grid1);
}

void PROFI::BUSCA()
{
    // Hands the controller the code now in nr1, so the record comes back to the fields through
    // showRecord.
    m_registry->show(nr1->text());
}

// Also called by the controller, with records it has loaded; it fills the fields and writes
// nothing to the file.
void PROFI::showRecord(const ProfessionalRecord& p)
{
    Check1->setChecked(p.usesAgenda);
    A1->setEditText(p.nickname);
    A2->setText(p.phone);
    A4->setText(p.address);
    A5->setText(p.city);
    A6->setText(p.postalCode);
    A7->setText(p.fullName);
    // The decimals are shown when the stored value has them: 12.5 % appears as "12,5". readFields
    // takes whole percentages only, so saving such a record first asks for a whole number.
    A8->setText(ProfessionalStore::commissionText(p.commission));
    A9->setText(p.birthday);
    a10->setEditText(p.function);
    a11->setEditText(p.status);
    a12->setEditText(p.tableLetter);
    A13->setPlainText(p.notes);
    // A record without a valid admission date shows the field empty.
    A3->setText(p.admitted.isValid() ? p.admitted.toString(DateDigits) : QString());
    // The code shown here decides which row a later save writes, because readFields takes it back
    // from this label.
    nr1->setText(p.code);
}

void PROFI::limpa()
{
    m_registry->startNew();
}

// The starting values, ATIVO, table A and today's date, are those of a new record.
// ProfessionalStore::enrol sets the same status and letter for a professional added without this
// window, so the two have to agree.
void PROFI::clearFields()
{
    a12->setEditText(QStringLiteral("A"));
    Check1->setChecked(false);
    // A1 is missing here because fillList empties it below, and A3 and A8 because they start with
    // a value of their own.
    for (QLineEdit* e : {A2, A4, A5, A6, A7, A9})
        e->clear();
    a10->setEditText(QString());
    A13->clear();
    A8->setText(QStringLiteral("0"));
    a11->setEditText(QStringLiteral("ATIVO"));
    A3->setText(m_context.clock.today().toString(DateDigits));
    // Reloading here brings the grid and the nickname list up to date each time the form is
    // cleared.
    fillList();
}

// Gives nullopt when the fields cannot make a record; the user has then been told why and the
// cursor is in the field to correct.
std::optional<ProfessionalRecord> PROFI::readFields() const
{
    // Checked again although the field filters its typing, because showRecord can put text with a
    // comma into it.
    const auto commission = ProfessionalStore::parseCommission(A8->text());
    if (!commission) {
        m_context.messages.warn(CommissionRule);
        A8->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    ProfessionalRecord r;
    r.code = nr1->text();
    // Kept as typed; the store turns it into upper case when saving.
    r.nickname = A1->currentText();
    r.phone = A2->text();
    r.admitted = dates::fromDisplay(digitsOf(A3->text()));
    // An admission date is never saved empty or invalid: today's date takes its place, without a
    // message.
    if (!r.admitted.isValid())
        r.admitted = m_context.clock.today();
    r.address = A4->text();
    r.city = A5->text();
    r.postalCode = A6->text();
    r.fullName = A7->text();
    r.commission = *commission;
    // Only the digits are kept, so "25/12" is stored as "2512"; the mask of A9 puts the slash back
    // when the record is shown.
    r.birthday = digitsOf(A9->text());
    r.function = a10->currentText();
    r.status = a11->currentText();
    // Normalised here too, since a save from the menu may come before the box is left.
    r.tableLetter = ProfessionalStore::tableLetter(a12->currentText());
    r.notes = A13->toPlainText();
    r.usesAgenda = Check1->isChecked();
    return r;
}

void PROFI::gridPick(int row)
{
    // Guards against a row outside the grid and against a cell without an item, for which item()
    // gives null.
    if (row < 0 || row >= Grid1->rowCount() || !Grid1->item(row, 0))
        return;
    // Works as if the nickname had been typed and the field left, so picking from the grid and
    // typing follow one path.
    A1->setEditText(Grid1->item(row, 0)->text());
    m_registry->lookUpName();
}

void PROFI::editFunctions()
{
    // The last two arguments keep their defaults, so the box proposes the text now in a10, and
    // confirming a function chosen from the list offers to delete it.
    EditPickList(m_context, FunctionsFile, a10, FunctionPrompt, false);
}

void PROFI::openPermissions()
{
    // Nothing opens when the user lacks the permission or when the context has no window registry,
    // which may be null.
    if (HasPermission(m_context.session, QStringLiteral("Permissões")) && m_context.windows)
        m_context.windows->open(QStringLiteral("uso"));
}

void PROFI::commissionHelp()
{
    // Each list entry becomes one line of the message. Literals that follow each other without a
    // comma join into a single entry, so a comma added between them would break the sentence in
    // two.
    m_context.messages.show(lines(
        {QStringLiteral("Comissão Fixa: "),
         QStringLiteral("Neste campo você digita a porcentagem da comissão que vai pagar ao profissional."),
         QStringLiteral("Comissão usada na venda de produtos e também pode ser usada em serviços."),
         QStringLiteral(
             "Existem dois tipos de comissões a fixa e a comissão para cada serviço prestado(a comissão "
             "por serviço é cadastrada no cadastro de serviços).")}));
}

void PROFI::tableHelp()
{
    // The three letters explained here are the ones offered in a12 and accepted by
    // ProfessionalStore::tableLetter; the text has to change with them.
    m_context.messages.show(lines(
        {QStringLiteral("Seleção de Comissão: "),
         QStringLiteral(
             "No cadastro de serviços, você pode cadastrar até 3(três), comissões para o mesmo serviço."),
         QStringLiteral(
             "O nome correspondente a primeira comissão é  A , segunda comissão B e terceira comissão C."),
         QStringLiteral(
             "Sendo assim este campo deve ser preenchido, somente após ter feito o cadastro de serviços e "
             "estabelecidas as comissões de cada serviço no mesmo."),
         QStringLiteral(
             "Temos uma vídeo aula detalhando este procedimento, na tela inicial do software clique no "
             "botão vídeos e veja a aula COMISSÕES.")}));
}

} // namespace tervix
