/*
 * Runs the appointment book. The fields of the first page describe one appointment; Grid1 below
 * shows either a list of stored appointments (m_list) or one professional's day (m_sheet), and
 * showModel swaps the two. A double click takes a row back into the fields and its code into
 * CODIGO, on which alter and remove work, while book stores the fields as a new appointment. Each
 * operation makes its own store on the data folder and runs under runGuarded. The second page
 * shows up to twelve professionals side by side for the date in A4.
 */
#include "appointments/windows/agenda.h"

#include "appointments/AppointmentBook.h"
#include "appointments/AppointmentListModel.h"
#include "appointments/AppointmentStore.h"
#include "appointments/DaySheetModel.h"
#include "appointments/TimeSlots.h"
#include "catalogue/ProfessionalStore.h"
#include "catalogue/Professionals.h"
#include "catalogue/Services.h"
#include "clients/ClientStore.h"
#include "clients/PhonePattern.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/ListStops.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "foundation/windows/Cale.h"
#include "ticket/windows/SER.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace tervix {

namespace rules = appointmentbook;

namespace {

QLabel* counter(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(QStringLiteral("0"), parent), name);
    l->setStyleSheet(QStringLiteral("QLabel { color: #000080; background: white; font-weight: bold; }"));
    l->setMinimumWidth(50);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

// Setting the index to -1 first lets go of the chosen list item; setEditText alone would change
// the text and leave the old item current. The combo has to be editable for the text to be taken.
void setComboText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// A masked date field holds no digit at all.
bool blankDate(const QLineEdit* field)
{
    QString digits = field->text();
    digits.remove(u'/');
    return digits.trimmed().isEmpty();
}

} // namespace

// Builds the controls, then connects them, and only then reads files, so that the lists have their
// widgets ready. Object names matter beyond this class: the side windows find A2, A4 and Combo1 by
// name through AgendaLink.
agenda::agenda(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Agenda"));
    auto* menu = new QMenuBar(this);
    mnuGrava = menuEntry(menu, "mnuGrava", QStringLiteral("Grava    "));
    mnuNovo = menuEntry(menu, "mnuNovo", QStringLiteral("Novo    "));
    mnuAltera = menuEntry(menu, "mnuAltera", QStringLiteral("Altera    "));
    mnuExclui = menuEntry(menu, "mnuExclui", QStringLiteral("Exclui    "));
    mnuHorarios = menuEntry(menu, "mnuHorarios", QStringLiteral("Horários    "));
    mnuRelatorios = menuEntry(menu, "mnuRelatorios", QStringLiteral("Relatórios    "));
    mnuVolta = menuEntry(menu, "mnuVolta", QStringLiteral("Volta    "));

    auto* tools = new QHBoxLayout;
    Command20 = pictureButton(this, tools, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, tools, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command10 =
        pictureButton(this, tools, "Command10", QStyle::SP_FileDialogDetailedView, QStringLiteral("Altera"));
    Command18 = pictureButton(this, tools, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command37 = pictureButton(this, tools, "Command37", QStyle::SP_BrowserReload, QStringLiteral("Horários"));
    Command17 = pictureButton(this, tools, "Command17", QStyle::SP_FileDialogContentsView,
                              QStringLiteral("Relatórios"));
    Command16 =
        pictureButton(this, tools, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    tools->addStretch();
    S2 = named(new QLabel(this), "S2");
    S1 = named(new QLabel(this), "S1");
    DIA1 = named(new QLabel(this), "DIA1");
    for (QLabel* l : {S2, S1, DIA1})
        l->setMinimumWidth(80);
    tools->addWidget(S2);
    tools->addWidget(S1);
    tools->addWidget(DIA1);
    Command6 = pictureButton(this, tools, "Command6", QStyle::SP_ArrowLeft, QStringLiteral("Dia anterior"));
    Command4 = pictureButton(this, tools, "Command4", QStyle::SP_ArrowRight, QStringLiteral("Dia seguinte"));

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* page1 = new QWidget(SSTab1);
    auto* page2 = new QWidget(SSTab1);
    SSTab1->addTab(page1, QStringLiteral("Pesquisa 01"));
    SSTab1->addTab(page2, QStringLiteral("Pesquisa 02"));

    // Pesquisa 01
    Combo1 = combo(page1, "Combo1");
    A4 = field(page1, "A4", QStringLiteral("99/99/9999; "));
    A4->setMaxLength(10);
    Command1 = pictureButton(page1, "Command1", QStyle::SP_FileDialogInfoView, QStringLiteral("Calendário"));
    A5 = combo(page1, "A5");
    A3 = field(page1, "A3");
    A3->setMaxLength(64);
    Command24 = pictureButton(page1, "Command24", QStyle::SP_FileDialogContentsView,
                              QStringLiteral("Busca registro pelo campo ao lado."));
    A2 = new NameBox(page1, "A2", m_context.folder, ClientStore::nameIndex());
    A1 = new NameBox(page1, "A1", m_context.folder, services::nameIndex());
    ST = named(new QComboBox(page1), "ST");
    ST->addItems(AppointmentRecord::statuses());
    Command15 = button(page1, "Command15", QStringLiteral("Ver tabela de preços"));
    Command8 = button(page1, "Command8", QStringLiteral("Abrir comanda"));
    Command7 = button(page1, "Command7", QStringLiteral("Ver histórico"));
    m_list = new AppointmentListModel(context.folder, this);
    m_sheet = new DaySheetModel(this);
    Grid1 = named(new QTableView(page1), "Grid1");
    tellWhenListStops(m_list, Grid1, m_context.messages);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setWordWrap(true);
    Grid1->verticalHeader()->hide();
    Grid1->setFont(QFont(QStringLiteral("Arial Narrow"), 11));
    // Comes after the font is set, because showModel measures the headings with it. It also gives
    // Grid1 its first model, which gridRow later uses without a null check.
    showModel(m_list);
    CODIGO = field(page1, "CODIGO");
    CODIGO->setMaximumWidth(90);
    Command9 = button(page1, "Command9", QStringLiteral("Ver agenda da data"));
    Command14 = button(page1, "Command14", QStringLiteral("Ver todos"));
    Command11 = button(page1, "Command11", QStringLiteral("Ver todos do dia"));
    Command2 = button(page1, "Command2", QStringLiteral("Ver por cliente"));
    Command3 = button(page1, "Command3", QStringLiteral("Ver por profissional"));
    Command5 = button(page1, "Command5", QStringLiteral("Ver por serviço"));
    T1 = counter(page1, "T1");
    T2 = counter(page1, "T2");
    DT1 = named(new QLabel(page1), "DT1");
    DT1->hide();

    auto* l1 = new QGridLayout(page1);
    l1->addWidget(new QLabel(QStringLiteral("Profissional:"), page1), 0, 0);
    l1->addWidget(new QLabel(QStringLiteral("Data:"), page1), 0, 1);
    l1->addWidget(new QLabel(QStringLiteral("Horário:"), page1), 0, 3);
    l1->addWidget(new QLabel(QStringLiteral("Telefone:"), page1), 0, 4);
    l1->addWidget(new QLabel(QStringLiteral("Cliente:"), page1), 0, 6);
    l1->addWidget(Combo1, 1, 0);
    l1->addWidget(A4, 1, 1);
    l1->addWidget(Command1, 1, 2);
    l1->addWidget(A5, 1, 3);
    l1->addWidget(A3, 1, 4);
    l1->addWidget(Command24, 1, 5);
    l1->addWidget(A2, 1, 6, 1, 2);
    l1->addWidget(new QLabel(QStringLiteral("Serviço:"), page1), 2, 0);
    l1->addWidget(new QLabel(QStringLiteral("Status:"), page1), 2, 3);
    l1->addWidget(A1, 3, 0, 1, 3);
    l1->addWidget(ST, 3, 3);
    auto* side = new QHBoxLayout;
    side->addWidget(Command15);
    side->addWidget(Command8);
    side->addWidget(Command7);
    l1->addLayout(side, 3, 4, 1, 4);
    l1->addWidget(Grid1, 4, 0, 1, 8);
    // The names get the room: a date and a phone need little, a professional's and a client's
    // whole names must show.
    const int ch = fontMetrics().averageCharWidth();
    Combo1->setMinimumWidth(24 * ch);
    A2->setMinimumWidth(36 * ch);
    A4->setMaximumWidth(14 * ch);
    A3->setMaximumWidth(20 * ch);
    for (QWidget* picture : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command24)})
        picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* lists = new QHBoxLayout;
    lists->addWidget(CODIGO);
    for (QWidget* w : {Command9, Command14, Command11, Command2, Command3, Command5})
        lists->addWidget(w);
    lists->addStretch();
    lists->addWidget(T1);
    lists->addWidget(T2);
    lists->addWidget(DT1);
    l1->addLayout(lists, 5, 0, 1, 8);
    l1->setRowStretch(4, 1);

    // Pesquisa 02
    auto* l2 = new QGridLayout(page2);
    l2->addWidget(
        new QLabel(QStringLiteral("Esta pesquisa informa a agenda de uma data para até 12 profissionais "
                                  "cadastrados."),
                   page2),
        0, 0, 1, 4);
    for (int i = 0; i < 12; ++i) {
        // Names count from 1 and indexes from 0: i = 5 gives p6 and GridP6, placed in row 1 + 5 /
        // 4 = 2 and column 5 % 4 = 1, below the notice in row 0.
        const QByteArray box = "p" + QByteArray::number(i + 1);
        const QByteArray grid = "GridP" + QByteArray::number(i + 1);
        p[i] = field(page2, box.constData());
        // The qualified name is needed because the local byte array called grid hides the helper
        // function.
        GridP[i] = tervix::grid(
            page2, grid.constData(),
            {{QStringLiteral("Hora"), 6}, {QStringLiteral("Serviço"), 14}, {QStringLiteral("Cliente"), 14}});
        GridP[i]->setMaximumHeight(140);
        auto* cell = new QVBoxLayout;
        cell->addWidget(p[i]);
        cell->addWidget(GridP[i]);
        l2->addLayout(cell, 1 + i / 4, i % 4);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(tools);
    layout->addWidget(SSTab1);

    QWidget* order[] = {Combo1, A4, A5, A3, A2, A1, ST};
    // Links each field to the one before it: seven fields make six pairs, so the loop starts at 1.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    onTriggered({mnuGrava, Command20}, this, [this] { book(); });
    onTriggered({mnuNovo, Command19}, this, [this] { clearFields(); });
    onTriggered({mnuAltera, Command10}, this, [this] { alter(); });
    onTriggered({mnuExclui, Command18}, this, [this] { remove(); });
    onTriggered({mnuHorarios, Command37}, this, [this] { openSlots(); });
    onTriggered({mnuRelatorios, Command17}, this, [this] {
        if (m_context.windows && m_context.windows->contains(QStringLiteral("Imagenda")))
            m_context.windows->open(QStringLiteral("Imagenda"));
    });
    onTriggered({mnuVolta, Command16}, this, [this] { close(); });
    connect(Command1, &QPushButton::clicked, this, &agenda::pickDate);
    connect(Command24, &QPushButton::clicked, this, &agenda::findClientByPhone);
    connect(Command15, &QPushButton::clicked, this, [this] {
        if (m_context.windows)
            m_context.windows->openModal(QStringLiteral("tabser"), this);
    });
    connect(Command8, &QPushButton::clicked, this, &agenda::openTicket);
    connect(Command7, &QPushButton::clicked, this, &agenda::showHistory);
    connect(Command9, &QPushButton::clicked, this, [this] { listDay(DayList::Tall); });
    connect(Command11, &QPushButton::clicked, this, [this] { listDay(DayList::Dated); });
    connect(Command14, &QPushButton::clicked, this, &agenda::listAll);
    connect(Command2, &QPushButton::clicked, this,
            [this] { listByName(A2, rules::ChooseClient, rules::Client); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { listByName(Combo1, rules::ChooseProfessional, rules::Professional); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { listByName(A1, rules::ChooseService, rules::Service); });
    connect(Command6, &QPushButton::clicked, this, [this] { moveDay(-1); });
    connect(Command4, &QPushButton::clicked, this, [this] { moveDay(1); });
    connect(Grid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { loadRow(index.row()); });
    // The second page is read anew each time its tab is chosen, so it follows a date changed on
    // the first page in between.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            PESQ2();
    });
    // The service's time and price follow A1's text as it changes (typed, completed or loaded).
    connect(A1, &QComboBox::editTextChanged, this, [this] { lookUpService(); });

    auto* conventions = InputConventions::install(this);
    conventions->keepTyped(A5);
    conventions->keepCaret(A5);
    // The professional's check settles the field: a save chosen from the menu, with the cursor
    // still in it, runs it first (commitFocusedField) as leaving the field does.
    conventions->settleOnExit(Combo1, [this] { checkProfessional(); });
    conventions->onExit(A4, [this] { leaveDate(); });
    conventions->onExit(A2, [this] { lookUpPhone(); });

    ST->setCurrentText(AppointmentRecord::Booked);
    // Setting the text from code does not count as leaving the field, so the date labels are
    // filled here by hand. openingList then lists all of today's appointments, with no
    // professional chosen yet.
    A4->setText(dates::toDisplay(context.clock.today()));
    showDayLabels(context.clock.today());
    loadLists();
    openingList();
    Combo1->setFocus();
    CenterForm(this);
}

// Fills what the fields choose from. The slots have a guard of their own inside reloadSlots, apart
// from the one around the other reads.
void agenda::loadLists()
{
    runGuarded(m_context.messages, [this] {
        reloadSlots();
        Combo1->addItems(ClientStore(m_context.folder).professionals());
        // Adding items to an empty combo selects the first one; this takes the choice back, so the
        // user has to name a professional.
        setComboText(Combo1, QString());
        const QStringList board = boardProfessionals(m_context.folder);
        // The page has twelve boxes; further names on the board are left out, and with fewer names
        // the remaining boxes stay empty.
        for (int i = 0; i < board.size() && i < 12; ++i)
            p[i]->setText(board[i]);
        T1->setText(QString::number(AppointmentStore(m_context.folder).count()));
    });
}

// Clearing the combo also wipes its edit text, and adding items then selects the first slot. The
// text is therefore kept aside and put back at the end, even if it is no longer among the slots;
// on the first call it is empty, so no time is preselected.
void agenda::reloadSlots()
{
    const QString kept = A5->currentText();
    A5->clear();
    runGuarded(m_context.messages, [this] { A5->addItems(TimeSlots(m_context.folder).times()); });
    setComboText(A5, kept);
}

// The starting list is ordered by professional, unlike listDay, which orders the same day by slot.
// tallRows comes after showList, because showModel resets the heights noted earlier.
void agenda::openingList()
{
    T2->setText(QStringLiteral("0"));
    runGuarded(m_context.messages, [this] {
        m_list->showDay(m_context.clock.today(), AppointmentListModel::DayOrder::ByProfessional);
    });
    showList();
    tallRows();
}

QDate agenda::typedDate() const
{
    return dates::fromDisplay(A4->text());
}

// Gathers the fields into a record without checking them: a date typed only in part gives an
// invalid QDate, which the callers turn away through refuseIncompleteDate.
AppointmentRecord agenda::typed() const
{
    AppointmentRecord a;
    a.professional = Combo1->currentText();
    a.date = typedDate();
    a.slot = A5->currentText();
    // The grid shows a phone through a pattern, so comparing with the loaded one put through the
    // same pattern tells whether the user edited it. Without this, saving an untouched row would
    // replace the stored form by the displayed one.
    a.phone = A3->text();
    // A phone loaded from the grid and left as the grid shows it goes back as it was stored.
    if (!m_loadedPhone.isEmpty() && a.phone == phoneThroughPattern(m_loadedPhone))
        a.phone = m_loadedPhone;
    a.client = A2->currentText();
    a.service = A1->currentText();
    a.status = ST->currentText();
    return a;
}

void agenda::showDayLabels(const QDate& date)
{
    DT1->setText(dates::toDisplay(date));
    DIA1->setText(rules::weekdayName(date));
}

// Takes the column reported by missingField to the control that fills it; a column without a case
// of its own goes to the date.
void agenda::focusField(int column)
{
    switch (column) {
    case rules::Slot:
        A5->setFocus();
        break;
    case rules::Service:
        A1->setFocus();
        break;
    case rules::Client:
        A2->setFocus();
        break;
    case rules::Professional:
        Combo1->setFocus();
        break;
    default:
        A4->setFocus();
    }
}

// Stores the fields as a new appointment, whatever code CODIGO holds. The focused field is
// committed before typed reads the controls, since a menu choice does not take the focus out of
// it; the professional's check may still empty Combo1 at that point, and missingField then sees
// the empty name.
void agenda::book()
{
    InputConventions::commitFocusedField(this);
    const AppointmentRecord a = typed();
    if (const auto missing = rules::missingField(a, true)) {
        m_context.messages.show(missing->message);
        focusField(missing->field);
        return;
    }
    if (refuseIncompleteDate())
        return;
    if (!m_context.messages.ask(rules::ConfirmBooking)) {
        Combo1->setFocus();
        return;
    }
    S1->clear();
    S2->clear();
    AppointmentStore::Outcome outcome = AppointmentStore::Outcome::Done;
    QString code;
    if (!runGuarded(
            m_context.messages, [&] { outcome = AppointmentStore(m_context.folder).book(a, &code); },
            QStringLiteral("O agendamento não foi gravado.")))
        return;
    // A conflict, a taken code or an invalid date ends the method with the fields as typed, so the
    // user can correct them and save again.
    switch (outcome) {
    case AppointmentStore::Outcome::Conflict:
        m_context.messages.show(rules::Conflict);
        A5->setFocus();
        return;
    case AppointmentStore::Outcome::CodeTaken:
        m_context.messages.show(rules::CodeTaken);
        return;
    case AppointmentStore::Outcome::InvalidDate:
        m_context.messages.show(rules::InvalidDate);
        A4->setFocus();
        return;
    default:
        break;
    }
    // From here CODIGO holds the new appointment's code, so alter and remove can act on it at
    // once.
    CODIGO->setText(code);
    m_loadedPhone.clear();
    m_context.messages.show(rules::Booked);
    // Uses the record that was saved, not the controls, and reads the day again from the files so
    // that the grid shows the new entry.
    showSheet(a.professional, a.date);
    Combo1->setFocus();
}

// Returns to a new appointment for today. The code goes along with the remembered phone: a phone
// left behind could otherwise replace one typed for somebody else that looks the same in the
// pattern.
void agenda::clearFields()
{
    for (QComboBox* c : {Combo1, A1, A2})
        setComboText(c, QString());
    A3->clear();
    CODIGO->clear();
    m_loadedPhone.clear();
    A4->setText(dates::toDisplay(m_context.clock.today()));
    ST->setCurrentText(AppointmentRecord::Booked);
    Combo1->setFocus();
}

// Rewrites the appointment whose code is in CODIGO, and so refuses an empty code before anything
// else. The order of commit, reading and checks is that of book.
void agenda::alter()
{
    if (CODIGO->text().isEmpty()) {
        m_context.messages.show(rules::NothingLoaded);
        return;
    }
    InputConventions::commitFocusedField(this);
    const AppointmentRecord a = typed();
    if (const auto missing = rules::missingField(a, false)) {
        m_context.messages.show(missing->message);
        focusField(missing->field);
        return;
    }
    if (refuseIncompleteDate())
        return;
    if (m_context.messages.ask(rules::ConfirmAlteration)) {
        S1->clear();
        S2->clear();
        AppointmentStore::Outcome outcome = AppointmentStore::Outcome::Done;
        // A failed write returns here, before the fields are cleared below, so nothing typed is
        // lost.
        if (!runGuarded(
                m_context.messages,
                [&] { outcome = AppointmentStore(m_context.folder).alter(CODIGO->text(), a); },
                QStringLiteral("O agendamento não foi alterado.")))
            return;
        if (outcome == AppointmentStore::Outcome::Conflict) {
            // Nothing written: the fields stay, so the user can choose another slot.
            m_context.messages.show(rules::Conflict);
            A5->setFocus();
            return;
        }
        if (outcome == AppointmentStore::Outcome::Done)
            m_context.messages.show(rules::Altered);
    }
    // Also reached when the user answers no: phone, client and service are emptied in either case,
    // while professional, date, slot and code stay.
    A3->clear();
    setComboText(A2, QString());
    setComboText(A1, QString());
    m_loadedPhone.clear();
    Combo1->setFocus();
}

// Deletes by the code in CODIGO alone; the other fields play no part.
void agenda::remove()
{
    if (CODIGO->text().isEmpty()) {
        m_context.messages.show(rules::NothingToDelete);
        return;
    }
    if (!m_context.messages.ask(rules::ConfirmDeletion))
        return;
    bool removed = false;
    if (!runGuarded(m_context.messages,
                    [&] { removed = AppointmentStore(m_context.folder).remove(CODIGO->text()); }))
        return;
    if (removed)
        m_context.messages.show(rules::Deleted);
    clearFields();
    // clearFields has just put today into A4, so the list shown is today's, whichever day the
    // deleted appointment was on.
    listDay(DayList::Tall);
}

// Works for both models of Grid1, as the cells are taken by the column numbers in rules. gridRow
// gives an empty list for a row that does not exist, and then the fields are left alone.
void agenda::loadRow(int row)
{
    const QStringList cells = gridRow(row);
    if (cells.isEmpty())
        return;
    CODIGO->clear();
    CODIGO->setText(cells.value(rules::Code));
    setComboText(Combo1, cells.value(rules::Professional));
    // A status outside the known list leaves ST showing what it did before.
    if (AppointmentRecord::statuses().contains(cells.value(rules::Status)))
        ST->setCurrentText(cells.value(rules::Status));
    A4->setText(cells.value(rules::Date));
    setComboText(A5, cells.value(rules::Slot));
    // Changing this text triggers lookUpService, which brings up the service's time and price
    // without a call here.
    setComboText(A1, cells.value(rules::Service));
    setComboText(A2, cells.value(rules::Client));
    A3->setText(cells.value(rules::Phone));
    // Cleared before the read, so that a row without a code, a missing record or a failed read
    // leaves no phone from an earlier row for typed to use.
    m_loadedPhone.clear();
    if (!CODIGO->text().isEmpty())
        runGuarded(m_context.messages, [this] {
            if (const auto stored = AppointmentStore(m_context.folder).load(CODIGO->text()))
                m_loadedPhone = stored->phone;
        });
}

void agenda::openTicket()
{
    // The ticket is reached only with the "Comanda" right, from here as from the menus.
    if (!HasPermission(m_context.session, QStringLiteral("Comanda")) || !m_context.windows)
        return;
    auto* ticket = m_context.windows->get<SER>(QStringLiteral("SER"));
    if (!ticket)
        return;
    // The names are handed over while the book's fields still hold them; only afterwards is the
    // ticket opened and the book closed.
    ticket->receiveBooking(A2->currentText(), A1->currentText(), Combo1->currentText());
    m_context.windows->open(QStringLiteral("SER"));
    close();
}

// Moves from the typed date to the professional's sheet of that day. Without a professional there
// is no sheet to show, so the user is sent back to Combo1. An incomplete date becomes today here,
// whereas the lists and the saves refuse it.
void agenda::leaveDate()
{
    if (Combo1->currentText().isEmpty()) {
        m_context.messages.show(rules::ChooseProfessional);
        Combo1->setFocus();
        return;
    }
    QDate date = typedDate();
    if (!date.isValid()) {
        date = m_context.clock.today();
        A4->setText(dates::toDisplay(date));
    }
    showDayLabels(date);
    showSheet(Combo1->currentText(), date);
}

void agenda::checkProfessional()
{
    // A blank typed before or after the name is no part of it.
    const QString name = Combo1->currentText().trimmed();
    if (name != Combo1->currentText())
        setComboText(Combo1, name);
    if (name.isEmpty())
        return;
    // Starts as true so that a failed read is not taken for an unknown name: only a search that
    // finished and found nothing empties the field.
    bool known = true;
    runGuarded(m_context.messages,
               [&] { known = ProfessionalStore(m_context.folder).findByNickname(name).has_value(); });
    if (!known) {
        m_context.messages.show(rules::UnknownProfessional);
        setComboText(Combo1, QString());
    }
}

// Runs at every change of A1. An empty or half-typed name that matches no service leaves the time
// and price last shown in S1 and S2.
void agenda::lookUpService()
{
    const QString name = A1->currentText();
    if (name.isEmpty())
        return;
    runGuarded(m_context.messages, [&] {
        if (const auto service = services::find(m_context.folder, name)) {
            S1->setText(service->averageTime);
            S2->setText(service->price.toString(2));
        }
    });
}

// Replaces the phone with the one on the client's record when the name is found; an unknown client
// leaves A3 as typed.
void agenda::lookUpPhone()
{
    runGuarded(m_context.messages, [this] {
        ClientStore clients(m_context.folder);
        if (const auto code = clients.findByName(A2->currentText()))
            if (const auto client = clients.load(*code))
                A3->setText(client->phone);
    });
}

// The reverse of lookUpPhone: the phone in A3 finds the client, whose name goes to A2. No match
// changes nothing and gives no message.
void agenda::findClientByPhone()
{
    if (A3->text().isEmpty())
        return;
    runGuarded(m_context.messages, [this] {
        ClientStore clients(m_context.folder);
        if (const auto code = clients.findByPhone(A3->text()))
            if (const auto client = clients.load(*code))
                setComboText(A2, client->name);
    });
}

void agenda::pickDate()
{
    QDate day = typedDate();
    if (!day.isValid())
        day = m_context.clock.today();
    Cale calendar(m_context, this);
    if (calendar.GetDate(day, QStringLiteral("Data"), A5)) {
        A4->setText(dates::toDisplay(day));
        // Putting the focus on A4 means that leaving it next runs leaveDate, which brings the
        // labels and the sheet to the new date; setting the text does not.
        A4->setFocus();
    }
}

// The client is required first because the history window takes the name from A2 by itself while
// it is being built; nothing is passed to it here.
void agenda::showHistory()
{
    if (A2->currentText().isEmpty()) {
        m_context.messages.show(rules::MissingClient);
        A2->setFocus();
        return;
    }
    if (m_context.windows && m_context.windows->contains(QStringLiteral("agehisto")))
        m_context.windows->openModal(QStringLiteral("agehisto"), this);
}

void agenda::openSlots()
{
    if (!m_context.windows || !m_context.windows->contains(QStringLiteral("hh")))
        return;
    m_context.windows->openModal(QStringLiteral("hh"), this);
    // Read again once the call returns, since the slots may have been changed in that window; the
    // time already in A5 is kept.
    reloadSlots();
}

// Returns true when the caller must stop; the message has then been shown and the focus is on A4.
// A blank date is refused as well.
bool agenda::refuseIncompleteDate()
{
    if (typedDate().isValid())
        return false;
    m_context.messages.show(rules::InvalidDate);
    A4->setFocus();
    return true;
}

// The common path of the lists: fill loads m_list, then showList puts it in the grid and its row
// count in T2. T1 loses the total that loadLists gave it. The callbacks may capture locals by
// reference, as fill is run before this method returns.
void agenda::relist(const std::function<void()>& fill)
{
    T1->setText(QStringLiteral("0"));
    runGuarded(m_context.messages, fill);
    showList();
}

// Both kinds load the same rows in the same order; Tall only adds the higher rows for long service
// names. The heights are set last because relist resets them.
void agenda::listDay(DayList kind)
{
    if (refuseIncompleteDate())
        return;
    relist([this] { m_list->showDay(typedDate(), AppointmentListModel::DayOrder::BySlot); });
    if (kind == DayList::Tall)
        tallRows();
}

void agenda::listAll()
{
    relist([this] { m_list->showAll(); });
}

// The column number in which picks the search, and any value other than Client or Professional
// means a search by service. The missing text is shown when the field is empty, and the grid then
// keeps its list.
void agenda::listByName(QComboBox* field, const QString& missing, int which)
{
    const QString name = field->currentText();
    if (name.isEmpty()) {
        m_context.messages.show(missing);
        return;
    }
    relist([&] {
        if (which == rules::Client)
            m_list->showClient(name);
        else if (which == rules::Professional)
            m_list->showProfessional(name);
        else
            m_list->showService(name);
    });
}

// Steps from the date in A4, which must be whole, and lists the new day together with the service
// text in A1. addDays carries over month ends: one day after 31/01/2025 is 01/02/2025.
void agenda::moveDay(int days)
{
    if (refuseIncompleteDate())
        return;
    const QDate date = typedDate().addDays(days);
    A4->setText(dates::toDisplay(date));
    showDayLabels(date);
    relist([&] { m_list->showDayWithService(date, A1->currentText()); });
}

void agenda::showList()
{
    showModel(m_list);
    T2->setText(QString::number(m_list->rowCount()));
}

void agenda::showSheet(const QString& professional, const QDate& date)
{
    WaitCursor wait;
    // Emptied before the read, so that a failure shows an empty sheet and not the previous
    // professional's day.
    m_sheet->clear();
    runGuarded(m_context.messages,
               [&] { m_sheet->setRows(rules::daySheet(m_context.folder, professional, date)); });
    showModel(m_sheet);
}

// The one place that sets Grid1's model. Row heights belong to the view and not to the model, so
// they are put back before a swap; std::exchange empties the note of tall rows while the loop runs
// over the old one.
void agenda::showModel(QAbstractItemModel* model)
{
    // Every list starts with rows of the grid's height: the tall rows of an earlier list go.
    for (int row : std::exchange(m_tallRows, {}))
        Grid1->setRowHeight(row, Grid1->verticalHeader()->defaultSectionSize());
    // Widths are set only on a real change of model, so columns the user has resized survive a new
    // list in the same model.
    if (Grid1->model() != model) {
        Grid1->setModel(model);
        const QFontMetrics metrics(Grid1->font());
        for (int c = 0; c < rules::ColumnCount; ++c)
            Grid1->setColumnWidth(c,
                                  metrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()));
    }
    StripeGrid(Grid1);
}

// A long service name wraps in its cell: its row grows with the name, one line of the grid for
// every 25 characters.
void agenda::tallRows()
{
    // Expects m_list to be the model in the grid. It reads the cells of every row, and its callers
    // use it for lists of a single day.
    const int line = Grid1->verticalHeader()->defaultSectionSize();
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const int length = int(m_list->cells(r).value(rules::Service).size());
        if (length > 25) {
            // Multiplying first keeps the part line: with lines of 30 pixels, 40 characters give
            // 30 * 40 / 25 = 48, where 40 / 25 taken first would drop to 1 and leave 30.
            Grid1->setRowHeight(r, line * length / 25);
            m_tallRows << r;
        }
    }
}

// Fills the second page for the date in A4. An empty date means today, but one typed in part is
// refused, so a slip does not silently show another day.
void agenda::PESQ2()
{
    QDate date = typedDate();
    if (blankDate(A4))
        date = m_context.clock.today();
    if (!date.isValid()) {
        m_context.messages.show(rules::InvalidDate);
        return;
    }
    runGuarded(m_context.messages, [&] {
        // The named boxes' days, read over one opening of the book.
        QList<int> boxes;
        // boxes and names grow together, so position n in both means the same professional. With
        // only p1 and p3 filled, boxes is {0, 2}, and the second result goes to GridP[2].
        QStringList names;
        for (int i = 0; i < 12; ++i)
            if (!p[i]->text().isEmpty()) {
                boxes << i;
                names << p[i]->text();
            }
        const auto days = AppointmentStore(m_context.folder).ofProfessionalsOnDay(names, date);
        // Relies on days holding one list for each name, in the order of names.
        for (qsizetype n = 0; n < boxes.size(); ++n) {
            QTableWidget* grid = GridP[boxes[n]];
            grid->setRowCount(0);
            for (const AppointmentRecord& a : days[n])
                addRow(grid, {a.slot, a.service, a.client});
            StripeGrid(grid);
        }
    });
}

QStringList agenda::gridRow(int row) const
{
    // The one row asked for: a lazy list reads only that row's page.
    QStringList cells;
    const QAbstractItemModel* model = Grid1->model();
    // Covers the -1 of an invalid index as well as a row past the end.
    if (row < 0 || row >= model->rowCount())
        return cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data().toString();
    return cells;
}

// Collects what the grid shows, from whichever model it has. Each row goes through gridRow, so a
// lazy list ends up reading every one of its rows.
QList<QStringList> agenda::gridRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < Grid1->model()->rowCount(); ++r)
        rows << gridRow(r);
    return rows;
}

} // namespace tervix
