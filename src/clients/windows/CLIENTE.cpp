/*
 * Runs the client registration window, whose five pages hold the record, the photos, the notes
 * with the birthday lists, the client's account and the services of a period. Loading, saving and
 * browsing go through m_registry, which works on the fields through the callbacks given in the
 * constructor and reaches the data through ClientStore. The searches and lists put a name or a
 * code in its field and then start a registry look-up. The figures are held twice, in labels and
 * grids for the eye and in m_totals and m_period for the printed statement, so both must be
 * cleared and filled together.
 */
#include "clients/windows/CLIENTE.h"

#include "clients/ClientBirthdays.h"
#include "clients/ClientHistory.h"
#include "clients/ClientListModel.h"
#include "clients/ClientMailDraft.h"
#include "clients/ClientPhotos.h"
#include "clients/ClientStatement.h"
#include "clients/ClientStore.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/SalonProfile.h"
#include "foundation/UserSession.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/ShownFigures.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "reports/widgets/ReportControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tervix {

namespace {

const QString SearchTip = QStringLiteral("Busca registro pelo campo ao lado.");
const QString PhotoTip =
    QStringLiteral("Localiza foto (a foto deve estar salva dentro da pasta do software).");
const QString NameRequired = QStringLiteral("O campo [Nome], não pode ficar em branco.");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {})
{
    auto* b = named(new QPushButton(caption, parent), name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// The value of a masked field: the typed characters without the mask's literals.
QString maskedValue(const QLineEdit* e)
{
    // A birthday shown as "15/03" gives "1503", and an untouched mask gives an empty text. The
    // date fields pass through here too before dates::fromDisplay() reads them.
    return digitsOf(e->text());
}

QString money(Money m)
{
    return m.toString(2);
}

// The clients as the registry steps see them: by code, looked up by name. A typed code that
// belongs to another client is refused by the store.
class ClientRegistry final : public CodedRegistry<ClientRecord, ClientStore>
{
public:
    using CodedRegistry::CodedRegistry;

    // An empty message tells the registry that the record was stored. When the save is refused,
    // the code and the record returned are still empty, so only the message means something then.
    RegistrySaved<ClientRecord> save(const ClientRecord& record, const QString& shownCode) override
    {
        const auto result = store().save(record, shownCode);
        return {result.ok ? QString() : result.message, result.saved.code, result.saved};
    }
    std::optional<QString> findByName(const QString& name) const override { return store().findByName(name); }
};

} // namespace

// The order matters: build() creates the widgets, the registry receives pointers to three of them,
// and wire() then connects buttons to the registry. Data is read last, when there are fields to
// fill.
CLIENTE::CLIENTE(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("CLIENTE"));
    setWindowTitle(QStringLiteral("Clientes - Cadastro"));
    // Owned through a plain pointer and deleted in the destructor. The registry's ClientRegistry
    // works on this same object, so the store must outlive the registry.
    m_store = new ClientStore(m_context.folder);
    m_photos = new ClientPhotos(m_context.folder);
    Report1 = new ReportControl(m_context, ReportDestination::Window, QStringLiteral("Report1"), this);
    // The mail program and the file dialog are reached through callable members; mailDraft() and
    // pickPhoto() test them before the call. The answer is false when no program takes the draft,
    // and mailDraft() then shows its message.
    m_openMail = [](const QString& draft) { return QDesktopServices::openUrl(QUrl::fromLocalFile(draft)); };
    // Starts in the data folder and answers an empty text when the dialog is cancelled.
    m_choosePhoto = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), m_context.folder.path(),
            QStringLiteral("Arquivos de fotos - JPG (*.jpg *.jpeg);;"
                           "Arquivos de fotos (*.jpg *.jpeg *.png *.gif *.bmp)"));
    };
    build();
    // The designated pointers are copied here, so nr1, A1 and nr must already exist. The callbacks
    // are the registry's way to the other fields: `read` collects them, `show` and `clear` fill
    // them, `saved` follows a save and `related` loads the pictures.
    m_registry = std::make_unique<RegistryController<ClientRecord>>(
        m_context, this, std::make_unique<ClientRegistry>(*m_store),
        RegistryFields{.key = nr1, .name = A1, .count = nr}, RegistryTexts{.nameRequired = NameRequired},
        RegistryView<ClientRecord>{.read = [this] { return readFields(); },
                                   .show = [this](const ClientRecord& c) { showRecord(c); },
                                   .clear = [this] { clearFields(); },
                                   .saved = [this](const ClientRecord& c) { showSaved(c); },
                                   .related = [this] { showPhotos(); }});
    wire();

    // Loading.
    guarded([this] {
        // This step can fail before the model exists, which is why the methods that use m_list
        // test it for null first.
        m_list = new ClientListModel(m_context.folder, this);
        DBGrid1->setModel(m_list);
        DBGrid1->horizontalHeader()->setStretchLastSection(true);
        DBGrid1->setColumnWidth(ClientListModel::Name, 260);
        // A phone stands on one line, whole: "(11) 95550-6681" in a cell as wide as its longest form.
        const int margin = DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 1;
        // The text is measured in the grid's own font; the cell margin counts on both sides, with
        // 6 pixels to spare.
        const int phone =
            DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("(00) 00000-0000")) + 2 * margin + 6;
        // The larger width wins, so a column is widened where needed but never narrowed.
        for (int column : {ClientListModel::Phone, ClientListModel::Phone2, ClientListModel::Phone3})
            DBGrid1->setColumnWidth(column, std::max(DBGrid1->columnWidth(column), phone));
        // Written without separators because the mask of the date fields supplies the slashes:
        // "01022000" is shown as 01/02/2000.
        const QString today = m_context.clock.today().toString(QStringLiteral("ddMMyyyy"));
        K1->setText(today);
        K2->setText(today);
        A3->setText(today);
        a11->setCurrentText(QStringLiteral("ATIVO"));
        {
            const SalonProfile profile = SalonProfile::load(m_context.folder);
            // Both fields are hidden; mailDraft() later takes the salon's address from IE.
            cami->setText(profile.mailFolder);
            IE->setText(profile.email);
        }
        a10->addItems(m_store->professionals());
        // A combo box selects its first entry when entries are added to an empty one. Without this
        // line a new client would seem to be registered by the first professional.
        a10->setCurrentText(QString());
        // The code is proposed, not reserved. If another client is stored under it in the
        // meantime, ClientStore::save() refuses it for a new record.
        nr1->setText(m_store->nextCode());
        nr->setText(QString::number(m_store->count()));
        fillNames();
    });
    CenterForm(this);
    A1->setFocus(Qt::OtherFocusReason);
}

CLIENTE::~CLIENTE()
{
    // Goes before the store, because the registry holds a ClientRegistry that refers to *m_store.
    // Left to the automatic clean-up of members, it would be destroyed after the store was
    // deleted.
    m_registry.reset();
    delete m_store;
    delete m_photos;
}

// Carries the window's file work to runGuarded() with its message service, so the methods below
// need no error handling of their own for it.
template <class F> void CLIENTE::guarded(F&& action)
{
    runGuarded(m_context.messages, std::forward<F>(action));
}

// Creates and places the widgets without connecting a button; wire() does that afterwards. The
// loose widgets take their parent from the page or the layout, so Qt deletes them with the window.
void CLIENTE::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    as = menuEntry(m_menu, "as", QStringLiteral("Grava"));
    sd = menuEntry(m_menu, "sd", QStringLiteral("Novo"));
    fg = menuEntry(m_menu, "fg", QStringLiteral("Exclui"));
    zx = menuEntry(m_menu, "zx", QStringLiteral("Relatórios"));
    kl = menuEntry(m_menu, "kl", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    // The five picture buttons repeat the menu.
    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, bar, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command18 = pictureButton(this, bar, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command17 = pictureButton(this, bar, "Command17", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Relatórios"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    outer->addWidget(SSTab1);

    // 01- Cadastro
    auto* page1 = new QWidget;
    auto* g = new QGridLayout(page1);
    // The row number moves on with the last widget placed in each line (`row++`). A widget added
    // to a line must go before that one, or it lands a line lower.
    int row = 0;
    const auto label = [page1](const QString& text) { return new QLabel(text, page1); };
    A1 = new NameBox(page1, "A1", m_context.folder, ClientStore::nameIndex());
    A1->setMinimumContentsLength(40);
    Command7 = button(page1, "Command7", QStringLiteral("..."), SearchTip);
    g->addWidget(label(QStringLiteral("Nome do cliente:")), row, 0);
    g->addWidget(A1, row, 1, 1, 3);
    g->addWidget(Command7, row++, 4);
    A2 = field(page1, "A2");
    Command24 = button(page1, "Command24", QStringLiteral("..."), SearchTip);
    g->addWidget(label(QStringLiteral("Telefone:")), row, 0);
    g->addWidget(A2, row, 1);
    g->addWidget(Command24, row++, 2);
    A4 = field(page1, "A4");
    g->addWidget(label(QStringLiteral("Endereço:")), row, 0);
    g->addWidget(A4, row++, 1, 1, 3);
    A5 = field(page1, "A5");
    g->addWidget(label(QStringLiteral("Cidade - UF:")), row, 0);
    g->addWidget(A5, row, 1);
    A6 = field(page1, "A6");
    g->addWidget(label(QStringLiteral("CEP:")), row, 2);
    g->addWidget(A6, row++, 3);
    A7 = field(page1, "A7");
    g->addWidget(label(QStringLiteral("Telefone 2:")), row, 0);
    g->addWidget(A7, row, 1);
    A8 = field(page1, "A8");
    g->addWidget(label(QStringLiteral("Telefone 3:")), row, 2);
    g->addWidget(A8, row++, 3);
    // The mask lets only digits in and shows "_" for an empty place. The slash is part of the
    // text, so the field is read through maskedValue().
    A9 = field(page1, "A9", QStringLiteral("99/99;_"));
    g->addWidget(label(QStringLiteral("Dia/Mês Nascimento:")), row, 0);
    g->addWidget(A9, row, 1);
    a10 = named(new QComboBox(page1), "a10");
    a10->setEditable(true);
    // A text typed here is kept in the field but not added to the list, so a name that is not on
    // offer can still be saved.
    a10->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(label(QStringLiteral("Cadastro pelo profissional:")), row, 2);
    g->addWidget(a10, row++, 3);
    a11 = named(new QComboBox(page1), "a11");
    a11->setEditable(true);
    a11->setInsertPolicy(QComboBox::NoInsert);
    // Only suggestions: the box is editable, and readFields() takes whatever text stands in it.
    a11->addItems({QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
    g->addWidget(label(QStringLiteral("Status:")), row, 0);
    g->addWidget(a11, row, 1);
    A20 = field(page1, "A20");
    g->addWidget(label(QStringLiteral("R.G.:")), row, 2);
    g->addWidget(A20, row++, 3);
    A19 = field(page1, "A19", QStringLiteral("999.999.999-99;_"));
    Command22 = button(page1, "Command22", QStringLiteral("..."), SearchTip);
    g->addWidget(label(QStringLiteral("CPF.:")), row, 0);
    g->addWidget(A19, row, 1);
    g->addWidget(Command22, row++, 2);
    A14 = field(page1, "A14");
    g->addWidget(label(QStringLiteral("E-mail:")), row, 0);
    g->addWidget(A14, row, 1, 1, 3);
    // The e-mail window for this client.
    Command23 = button(page1, "Command23", QString(), QStringLiteral("Envio por E-mail"));
    Command23->setIcon(style()->standardIcon(QStyle::SP_CommandLink));
    g->addWidget(Command23, row++, 4);
    nr1 = field(page1, "nr1");
    // Keeps typed and pasted letters out of the code but allows an empty field;
    // ClientStore::save() still checks for both.
    nr1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), nr1));
    Command21 = button(page1, "Command21", QStringLiteral("..."), SearchTip);
    g->addWidget(label(QStringLiteral("Código:")), row, 0);
    g->addWidget(nr1, row, 1);
    g->addWidget(Command21, row, 2);
    A3 = field(page1, "A3", QStringLiteral("99/99/9999;_"));
    g->addWidget(label(QStringLiteral("Data:")), row, 3);
    g->addWidget(A3, row++, 4);

    auto* nav = new QHBoxLayout;
    nav->addWidget(label(QStringLiteral("Navegador:")));
    Command9 = button(page1, "Command9", QStringLiteral("|<"));
    Command10 = button(page1, "Command10", QStringLiteral("<"));
    Command11 = button(page1, "Command11", QStringLiteral(">"));
    Command12 = button(page1, "Command12", QStringLiteral(">|"));
    for (QPushButton* b : {Command9, Command10, Command11, Command12})
        nav->addWidget(b);
    nav->addStretch();
    nav->addWidget(label(QStringLiteral("Total de Cadastros:")));
    nr = named(new QLabel(page1), "nr");
    nav->addWidget(nr);
    Command8 = button(page1, "Command8", QStringLiteral("Avança >>"));
    nav->addWidget(Command8);
    g->addLayout(nav, row++, 0, 1, 5);
    DBGrid1 = named(new QTableView(page1), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setWordWrap(false);
    g->addWidget(DBGrid1, row++, 0, 1, 5);
    IE = field(page1, "IE");
    cami = field(page1, "cami");
    IE->setVisible(false);
    cami->setVisible(false);
    SSTab1->addTab(page1, QStringLiteral("01- Cadastro"));

    // 02- Fotos
    auto* page2 = new QWidget;
    auto* p2 = new QGridLayout(page2);
    p2->addWidget(new QLabel(QStringLiteral("Foto(s) do cliente:"), page2), 0, 0, 1, 3);
    // Builds one photo column and hands its three widgets back through the reference parameters,
    // so the members IMG1, a12, Command5 and the rest are set by the calls below.
    const auto slot = [page2, p2](int column, const char* frameName, const char* imageName,
                                  const char* fieldName, const char* buttonName, const QString& caption,
                                  QLabel*& image, QLineEdit*& name, QPushButton*& pick) {
        auto* frame = named(new QFrame(page2), frameName);
        frame->setFrameShape(QFrame::Box);
        auto* inner = new QVBoxLayout(frame);
        image = named(new QLabel(frame), imageName);
        image->setFixedSize(206, 208);
        // The picture is stretched to the fixed 206 x 208, so a photo of other proportions appears
        // distorted.
        image->setScaledContents(true);
        inner->addWidget(image);
        p2->addWidget(frame, 1, column);
        p2->addWidget(new QLabel(caption, page2), 2, column);
        name = field(page2, fieldName);
        p2->addWidget(name, 3, column);
        pick = button(page2, buttonName, QStringLiteral("..."), PhotoTip);
        p2->addWidget(pick, 4, column);
    };
    // The buttons do not run in number order: Command5 belongs to the first photo, Command4 to the
    // second and Command6 to the third. wire() has to give them the same slots.
    slot(0, "Picture1", "IMG1", "a12", "Command5", QStringLiteral("Foto: (dimensões 206 x 208 pixels)"), IMG1,
         a12, Command5);
    slot(1, "Picture2", "IMG2", "FOTO2", "Command4", QStringLiteral("Foto:"), IMG2, FOTO2, Command4);
    slot(2, "Picture3", "IMG3", "FOTO3", "Command6", QStringLiteral("Foto:"), IMG3, FOTO3, Command6);
    Command26 = button(page2, "Command26", QStringLiteral("Avança >>"));
    p2->addWidget(Command26, 5, 2);
    p2->setRowStretch(6, 1);
    SSTab1->addTab(page2, QStringLiteral("02- Fotos"));

    // 03- Observações
    auto* page3 = new QWidget;
    auto* p3 = new QGridLayout(page3);
    p3->addWidget(new QLabel(QStringLiteral("Observações do cliente:"), page3), 0, 0);
    A13 = named(new QPlainTextEdit(page3), "A13");
    p3->addWidget(A13, 1, 0, 1, 2);
    // The birthday lists; a double-click shows the client.
    Command14 = button(page3, "Command14", QStringLiteral("> Aniversário hoje"));
    p3->addWidget(Command14, 2, 0);
    Command15 = button(page3, "Command15", QStringLiteral("> Aniversário mês"));
    p3->addWidget(Command15, 2, 1);
    Grid4 = grid(page3, "Grid4",
                 {{QStringLiteral("Cliente"), 82},
                  {QStringLiteral("Fone"), 25},
                  {QStringLiteral("Data"), 17},
                  {QStringLiteral("E-mail"), 59}});
    p3->addWidget(Grid4, 3, 0, 1, 2);
    Command2 = button(page3, "Command2", QStringLiteral("<  Ampliar >"));
    Command2->setVisible(false); // created hidden; nothing shows it
    p3->addWidget(Command2, 4, 0);
    Command27 = button(page3, "Command27", QStringLiteral("Avança >>"));
    p3->addWidget(Command27, 4, 1);
    SSTab1->addTab(page3, QStringLiteral("03- Observações"));

    // 04- Financeiro
    auto* page4 = new QWidget;
    auto* p4 = new QGridLayout(page4);
    // Adds a caption and its figure in line `r` and returns the figure's label, which
    // clearTotals() and showTotals() write to.
    const auto total = [page4, p4](int r, const QString& caption, const char* name) {
        p4->addWidget(new QLabel(caption, page4), r, 0);
        auto* l = named(new QLabel(page4), name);
        p4->addWidget(l, r, 1);
        return l;
    };
    ttt = total(0, QStringLiteral("Total a receber:"), "ttt");
    ttt1 = total(1, QStringLiteral("Total recebido:"), "ttt1");
    ttt2 = total(2, QStringLiteral("Comandas realizadas:"), "ttt2");
    ttt3 = total(3, QStringLiteral("Última presença:"), "ttt3");
    Grid10 = grid(page4, "Grid10",
                  {{QStringLiteral("Vencimento da conta"), 21},
                   {QStringLiteral("Comanda"), 16},
                   {QStringLiteral("Valor"), 22}});
    p4->addWidget(Grid10, 4, 0, 1, 3);
    Command25 = button(page4, "Command25", QStringLiteral("Clique aqui para totalizar   "));
    p4->addWidget(Command25, 5, 0, 1, 3);
    SSTab1->addTab(page4, QStringLiteral("04- Financeiro"));

    // 05- Serviços
    auto* page5 = new QWidget;
    auto* p5 = new QGridLayout(page5);
    K1 = field(page5, "K1", QStringLiteral("99/99/9999;_"));
    K2 = field(page5, "K2", QStringLiteral("99/99/9999;_"));
    p5->addWidget(new QLabel(QStringLiteral("DATA INICIAL:"), page5), 0, 0);
    p5->addWidget(K1, 0, 1);
    p5->addWidget(new QLabel(QStringLiteral("DATA FINAL:"), page5), 0, 2);
    p5->addWidget(K2, 0, 3);
    Command28 = button(page5, "Command28", QStringLiteral("Clique aqui para totalizar   "));
    p5->addWidget(Command28, 0, 4);
    Grid1 = grid(page5, "Grid1",
                 {{QStringLiteral("Em"), 21},
                  {QStringLiteral("Serviço"), 66},
                  {QStringLiteral("Vlr. Unitário"), 15},
                  {QStringLiteral("Profissional"), 46},
                  {QStringLiteral("Comanda"), 11},
                  {QStringLiteral("Total Comanda"), 15},
                  {QStringLiteral("Forma de Pgto."), 19}});
    p5->addWidget(Grid1, 1, 0, 1, 5);
    // Left empty on purpose of meaning: printStatement() reads an empty text here as a period not
    // totalled yet, while "0" means totalled with nothing found.
    tt4 = named(new QLabel(page5), "tt4");
    p5->addWidget(tt4, 2, 3);
    Command1 = button(page5, "Command1", QStringLiteral("Clique aqui para imprimir"));
    p5->addWidget(Command1, 2, 4);
    SSTab1->addTab(page5, QStringLiteral("05- Serviços"));

    // The e-mail draft buttons below the pages, created hidden: nothing shows them.
    Command3 =
        button(this, "Command3", QStringLiteral("< Abre um e-mail"),
               QStringLiteral("Este comando só funciona com o Outlook Express, devidamente instalado."));
    Command13 = button(this, "Command13", QString());
    Command3->setVisible(false);
    Command13->setVisible(false);

    // Enter and Tab: the client's data in the program's order, the code and the date later.
    QWidget* order[] = {A1,  A2,  A4,  A5,       A6,        A7,        A8,  A9,        a10, a11,
                        A20, A19, A14, Command7, Command24, Command22, nr1, Command21, A3};
    // Each call links one widget to the one before it, so the array order is the order of the Tab
    // key. A widget inserted here takes its place in the chain without other changes.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(900, 680);
}

// Must run after build() and after the registry is made: it takes filters off existing fields and
// hands buttons to m_registry.
void CLIENTE::wire()
{
    m_conventions = InputConventions::install(this);
    // The e-mail and the second and third photo names take no colour and no Enter of their own.
    for (QWidget* plain : std::initializer_list<QWidget*>{A14, FOTO2, FOTO3, IE, cami})
        plain->removeEventFilter(m_conventions);
    // The code field is not coloured nor selected on entry; Enter still moves on.
    nr1->removeEventFilter(m_conventions);
    // The window's own eventFilter() takes over for this field and supplies the Enter key that was
    // lost with the common filter.
    nr1->installEventFilter(this);
    // Leaving the name field narrows the list and starts the look-up; takePickedName() relies on
    // this.
    m_conventions->onExit(A1, [this] { nameFilter(); });
    // An unreadable date is replaced as soon as the field is left, so the period fields rarely
    // reach periodLines() unreadable, and it has a fallback for the rest.
    for (QLineEdit* date : {A3, K1, K2})
        m_conventions->settleOnExit(date, [this, date] { fixDate(date); });

    // The menu entry and the picture button of one action are given together, so both start the
    // same registry step. The browse buttons stand in the order first, previous, next, last.
    m_registry->wire({.save = {as, Command20},
                      .startNew = {sd, Command19},
                      .remove = {fg, Command18},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({zx, Command17}, this, [this] { openReports(); });
    onTriggered({kl, Command16}, this, [this] { close(); });
    onTriggered({Command7}, this, [this] { m_registry->lookUpName(); });
    connect(Command22, &QPushButton::clicked, this, &CLIENTE::cpfSearch);
    connect(Command24, &QPushButton::clicked, this, &CLIENTE::phoneSearch);
    connect(Command21, &QPushButton::clicked, this, &CLIENTE::cardSearch);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { listPick(i.row()); });
    connect(Grid4, &QTableWidget::cellDoubleClicked, this, [this] { birthdayPick(); });
    connect(Command14, &QPushButton::clicked, this, &CLIENTE::birthdaysOfDay);
    connect(Command15, &QPushButton::clicked, this, &CLIENTE::birthdaysOfMonth);
    connect(Command3, &QPushButton::clicked, this, &CLIENTE::mailDraft);
    connect(Command13, &QPushButton::clicked, this, &CLIENTE::mailDraft);
    connect(Command23, &QPushButton::clicked, this, &CLIENTE::mailOneClient);

    // Page indexes count from 0, so 1 opens the page captioned 02.
    connect(Command8, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(1); });
    connect(Command26, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(2); });
    connect(Command27, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(3); });

    // The slot is the photo's number in the record: 1 is a12, 2 is FOTO2 and 3 is FOTO3.
    connect(Command5, &QPushButton::clicked, this, [this] { pickPhoto(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { pickPhoto(2); });
    connect(Command6, &QPushButton::clicked, this, [this] { pickPhoto(3); });
    connect(Command2, &QPushButton::clicked, this, &CLIENTE::enlarge);

    connect(Command25, &QPushButton::clicked, this, &CLIENTE::totals);
    connect(Command28, &QPushButton::clicked, this, &CLIENTE::periodLines);
    connect(Command1, &QPushButton::clicked, this, &CLIENTE::printStatement);
}

// Handles Enter on the code field, from the main keys or the number pad. Returning true keeps the
// key from the field itself; other keys and other events take the usual path.
bool CLIENTE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == nr1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int code = 13;
            EnterAsTab(this, code);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Answers the name in the field at this moment, whether or not it has been saved.
QString CLIENTE::mainPhoto() const
{
    return a12->text();
}

// A date that can't be read, such as one typed halfway, becomes today's. A valid date is left
// exactly as typed.
void CLIENTE::fixDate(QLineEdit* field)
{
    if (!dates::fromDisplay(maskedValue(field)).isValid())
        field->setText(m_context.clock.today().toString(QStringLiteral("ddMMyyyy")));
}

void CLIENTE::fillNames()
{
    // The box offers the stored names as they are typed (NameBox): nothing to read here.
    A1->setCurrentIndex(-1);
    // Comes after the index is reset, because changing the index also rewrites the text of the
    // box.
    A1->setEditText(QString());
}

// Loads the picture named in `field` into `image`. A name without a file, or a file that is no
// readable picture, leaves the image blank instead of showing the previous one.
void CLIENTE::showPhoto(QLineEdit* field, QLabel* image)
{
    const QString name = field->text();
    // The image is not cleared for an empty name, so callers that switch clients clear it
    // themselves, as showRecord() and clearFields() do.
    if (name.isEmpty())
        return;
    const QString path = m_photos->pathOf(name);
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    if (picture.isNull())
        image->clear();
    else
        image->setPixmap(picture);
}

// Searches with the code exactly as it stands in the field; cardSearch() pads it before calling.
void CLIENTE::BUSCA()
{
    m_registry->show(nr1->text());
}

// Fills the fields only. The old pictures are cleared at once and the new ones come from
// showPhotos(), which the registry holds as a separate step.
void CLIENTE::showRecord(const ClientRecord& client)
{
    IMG1->clear();
    IMG2->clear();
    IMG3->clear();
    FOTO2->setText(client.photo2);
    FOTO3->setText(client.photo3);
    A20->setText(client.rg);
    A19->setText(client.cpf);
    A14->setText(client.email);
    // The text is set directly rather than picked from the box, so the name need not be among the
    // entries it offers.
    A1->setEditText(client.name);
    A2->setText(client.phone);
    // A client stored without a registration date shows an empty field here; fixDate() puts
    // today's date in it once the field has been entered and left.
    A3->setText(client.registered.isValid() ? client.registered.toString(QStringLiteral("ddMMyyyy"))
                                            : QString());
    A4->setText(client.address);
    A5->setText(client.city);
    A6->setText(client.postalCode);
    A7->setText(client.phone2);
    A8->setText(client.phone3);
    A9->setText(client.birthday);
    a10->setEditText(client.registeredBy);
    a11->setEditText(client.status);
    a12->setText(client.photo1);
    A13->setPlainText(client.notes);
    nr1->setText(client.code);
}

// Reads the names from the fields, so it has to run after showRecord() has filled them.
void CLIENTE::showPhotos()
{
    showPhoto(a12, IMG1);
    showPhoto(FOTO2, IMG2);
    showPhoto(FOTO3, IMG3);
}

void CLIENTE::limpa()
{
    m_registry->startNew();
}

// Puts the fields in the state of a new client: active, registered today and the rest empty. The
// code and the count are not touched, as those two fields were handed to the registry.
void CLIENTE::clearFields()
{
    clearTotals();
    // Emptied rather than set to "0", so that printStatement() asks for a new totalling before it
    // prints anything for the next client.
    tt4->clear();
    tt4->setToolTip(QString());
    Grid1->setRowCount(0);
    if (m_list)
        m_list->setNameFilter(QString());
    IMG1->clear();
    IMG2->clear();
    IMG3->clear();
    for (QLineEdit* e : {A14, A2, A4, A20, A19, A5, A6, A7, A8, A9, a12, FOTO2, FOTO3})
        e->clear();
    a10->setEditText(QString());
    A13->clear();
    a11->setEditText(QStringLiteral("ATIVO"));
    A3->setText(m_context.clock.today().toString(QStringLiteral("ddMMyyyy")));
    fillNames();
}

// Takes the fields as they stand; trimming, padding, upper case and the check for empty fields are
// left to ClientStore::save(). The masked fields are read as digits. A date that can't be read is
// passed on as an invalid QDate.
std::optional<ClientRecord> CLIENTE::readFields() const
{
    ClientRecord r;
    r.code = nr1->text();
    r.name = A1->currentText();
    r.phone = A2->text();
    r.registered = dates::fromDisplay(maskedValue(A3));
    r.address = A4->text();
    r.city = A5->text();
    r.postalCode = A6->text();
    r.phone2 = A7->text();
    r.phone3 = A8->text();
    r.birthday = maskedValue(A9);
    r.registeredBy = a10->currentText();
    r.status = a11->currentText();
    r.photo1 = a12->text();
    r.notes = A13->toPlainText();
    r.email = A14->text();
    r.cpf = maskedValue(A19);
    r.rg = A20->text();
    r.photo2 = FOTO2->text();
    r.photo3 = FOTO3->text();
    return r;
}

// Showing the stored photo names also matters for the next save: with the old shared name still in
// the field, ClientStore::save() would find it used by another client and copy the file again.
void CLIENTE::showSaved(const ClientRecord& saved)
{
    // The window keeps what was typed; a photo copied for this client shows its own name.
    a12->setText(saved.photo1);
    FOTO2->setText(saved.photo2);
    FOTO3->setText(saved.photo3);
}

// The list filter and the look-up are separate steps. The look-up stands outside guarded(), and it
// also runs when there is no list model.
void CLIENTE::nameFilter()
{
    guarded([this] {
        if (m_list)
            m_list->setNameFilter(A1->currentText());
    });
    m_registry->lookUpName();
}

// The search is passed as a function for the registry to run, with the question for a client that
// is found. Only digits are compared, as the CPF is stored without its dots and dash.
void CLIENTE::cpfSearch()
{
    m_registry->lookUp([this] { return m_store->findByCpf(maskedValue(A19)); },
                       QStringLiteral("CPF encontrado deseja consultar?"));
}

// The phone is sent as typed, since it is stored as typed; a different punctuation is a different
// phone to this search.
void CLIENTE::phoneSearch()
{
    m_registry->lookUp([this] { return m_store->findByPhone(A2->text()); },
                       QStringLiteral("Telefone encontrado deseja consultar?"));
}

void CLIENTE::cardSearch()
{
    const auto answer =
        m_context.messages.input(QStringLiteral("Busca pelo código"), QStringLiteral("Busca - Cartão"));
    // A cancelled box and an empty answer both leave the window as it is.
    if (!answer || answer->isEmpty())
        return;
    // The answer "7" becomes "00007" in the field, and BUSCA() then reads it from there, so this
    // line must come first.
    nr1->setText(ClientStore::cardCode(*answer));
    BUSCA();
}

// A row outside the list is ignored. For a valid one, the name is copied into the name field and
// the ordinary name look-up does the rest, just as if it had been typed.
void CLIENTE::listPick(int row)
{
    if (!m_list || row < 0 || row >= m_list->rowCount())
        return;
    DBGrid1->setCurrentIndex(m_list->index(row, ClientListModel::Name));
    A1->setEditText(m_list->nameAt(row));
    m_registry->lookUpName();
}

// The name is taken from column 0, where showBirthdays() puts it. The first page is shown in the
// end even when no row is current.
void CLIENTE::birthdayPick()
{
    const int row = Grid4->currentRow();
    if (row >= 0) {
        const QTableWidgetItem* item = Grid4->item(row, 0);
        A1->setEditText(item ? item->text() : QString());
        m_registry->lookUpName();
    }
    SSTab1->setCurrentIndex(0);
}

// Resets the account page and the kept m_totals together, so that no statement can print figures
// the page no longer shows. The last visit is a date, so it becomes empty instead of "0". The
// period's grid, label and m_period are left to the callers.
void CLIENTE::clearTotals()
{
    Grid10->setRowCount(0);
    ttt->setText(QStringLiteral("0"));
    ttt1->setText(QStringLiteral("0"));
    ttt2->setText(QStringLiteral("0"));
    ttt3->clear();
    for (QLabel* figure : {ttt, ttt1, ttt2, ttt3})
        figure->setToolTip(QString());
    m_totals = {};
}

void CLIENTE::totals()
{
    // Comes before the name check, so a click without a client does not leave the previous
    // client's figures standing.
    clearTotals();
    const QString name = A1->currentText();
    if (name.isEmpty()) {
        m_context.messages.show(QStringLiteral("Primeiro selecione o nome do cliente."));
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    WaitCursor wait;
    ShownFigures figures(m_context.messages);
    // When a figure is refused, rows already added to the grid are taken out again. The period
    // page was not part of this click and keeps its contents.
    if (!figures.show({ttt, ttt1, ttt2, ttt3}, [&] { showTotals(name); }))
        clearRefusedFigures(false);
}

// Fills the account page for totals() and periodLines(). It appends to the grid, so the caller
// clears first, and it handles no failure itself: both callers run it inside ShownFigures::show().
void CLIENTE::showTotals(const QString& name)
{
    const auto t = ClientHistory(m_context.folder).totals(name);
    for (const auto& open : t.open)
        addRow(Grid10, {dates::toDisplay(open.due), open.document, money(open.amount)});
    // A label that no amount was added to keeps its "0".
    if (!t.open.isEmpty())
        ttt->setText(money(t.toReceive));
    if (t.receivedEntries > 0)
        ttt1->setText(money(t.received));
    // The number of tickets is written even when it is zero, unlike the two amounts above.
    ttt2->setText(QString::number(t.tickets));
    ttt3->setText(dates::toDisplay(t.lastVisit));
    StripeGrid(Grid10, vbColor(GridStripeColor));
    // Kept last, so that m_totals stays empty if an earlier step fails.
    m_totals = t;
}

// Everything from an earlier period is cleared before the new reading starts. The services, the
// period total and the account page are then filled as one unit.
void CLIENTE::periodLines()
{
    const QString name = A1->currentText();
    if (name.isEmpty()) {
        m_context.messages.show(NameRequired);
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    WaitCursor wait;
    // Marks the period as totalled. A period without tickets keeps this "0", which is not empty,
    // so its statement can still be printed.
    tt4->setText(QStringLiteral("0"));
    Grid1->setRowCount(0);
    m_period = {};
    clearTotals();
    // Falls back to today when a field holds no readable date, so both limits are always valid
    // days.
    const auto day = [this](QLineEdit* field) {
        const QDate d = dates::fromDisplay(maskedValue(field));
        return d.isValid() ? d : m_context.clock.today();
    };
    // The limits used are kept, so the statement names the period that was totalled even if the
    // date fields are changed afterwards.
    m_periodFrom = day(K1);
    m_periodTo = day(K2);
    // The period's lines and the client's history are the figures of one click: when the books
    // refuse any of them, none is shown.
    ShownFigures figures(m_context.messages);
    if (!figures.show({tt4, ttt, ttt1, ttt2, ttt3}, [&] {
            const auto p = ClientHistory(m_context.folder).period(name, m_periodFrom, m_periodTo);
            for (const auto& line : p.lines)
                addRow(Grid1, {dates::toDisplay(line.date), line.item, money(line.subtotal),
                               line.professional, line.saleNumber, money(line.saleTotal), line.payment});
            if (p.tickets > 0)
                tt4->setText(money(p.ticketsTotal));
            StripeGrid(Grid1, vbColor(GridStripeColor));
            m_period = p;
            // Runs inside the same action, so a failure in the account figures also withdraws the
            // period lines already added above.
            showTotals(name);
        }))
        clearRefusedFigures(true);
}

// Drops the rows and the kept data after a refusal. The labels are not touched here, as they were
// handed to ShownFigures. Without the reset, m_totals or m_period could hold half of a refused
// reading.
void CLIENTE::clearRefusedFigures(bool withPeriod)
{
    Grid10->setRowCount(0);
    m_totals = {};
    if (withPeriod) {
        Grid1->setRowCount(0);
        m_period = {};
    }
}

void CLIENTE::printStatement()
{
    // The statement prints what the pages show: nothing over figures the books refused, nothing
    // until the period has been totalled.
    if (const auto refused = ShownFigures::refused({tt4, ttt, ttt1, ttt2, ttt3})) {
        m_context.messages.warn(*refused);
        return;
    }
    if (tt4->text().isEmpty()) {
        m_context.messages.show(NoStatementMessage);
        return;
    }
    guarded([this] {
        WaitCursor wait;
        // Uses the figures kept by periodLines() and does not read the books again, so the paper
        // agrees with the pages.
        const ClientStatement statement =
            ClientStatement::fromTotals(A1->currentText(), m_periodFrom, m_periodTo, m_totals, m_period);
        // The buffer is filled before the report runs over it; if filling throws, the report is
        // not started.
        fillStatementBuffer(m_context.folder, statement, m_context.session.salonName);
        Report1->run(statementReport());
    });
}

// The two choices below must keep the same numbering as the photo slots in ClientRecord, because
// `slot` is also passed on to the photo store.
void CLIENTE::pickPhoto(int slot)
{
    QLineEdit* name = slot == 1 ? a12 : slot == 2 ? FOTO2 : FOTO3;
    QLabel* image = slot == 1 ? IMG1 : slot == 2 ? IMG2 : IMG3;
    // Done on every pick, which costs nothing when the folder is there: mkpath() succeeds for an
    // existing path.
    QDir().mkpath(m_photos->folderPath());
    const QString chosen = m_choosePhoto ? m_choosePhoto() : QString();
    if (chosen.isEmpty())
        return; // cancelled: the field keeps its name and nothing is written
    guarded([&] {
        const auto stored = m_photos->store(nr1->text(), slot, chosen);
        // A refused file leaves both the field and the picture as they were.
        if (!stored.ok) {
            m_context.messages.warn(stored.message);
            return;
        }
        // Set before showPhoto(), which reads the name from the field. The client's row takes the
        // new name only when the record is saved.
        name->setText(stored.fileName);
        showPhoto(name, image);
    });
}

// Does nothing without a first photo, whatever the other two fields hold.
void CLIENTE::enlarge()
{
    if (a12->text().isEmpty() || !m_context.windows)
        return;
    m_context.windows->openModal(QStringLiteral("FrmImg"));
}

// The entry stays quiet where the reports window is not registered.
void CLIENTE::openReports()
{
    if (m_context.windows && m_context.windows->contains(QStringLiteral("imcliente")))
        m_context.windows->open(QStringLiteral("imcliente"));
}

// Serves both buttons; only the query differs. The grid is emptied before the reading, so a
// failure does not leave the other button's list on show. The name must stay in the first column
// for birthdayPick().
void CLIENTE::showBirthdays(bool ofDay)
{
    Grid4->setRowCount(0);
    guarded([this, ofDay] {
        const ClientBirthdays birthdays(m_context.folder);
        const QDate today = m_context.clock.today();
        for (const auto& row : ofDay ? birthdays.ofDay(today) : birthdays.ofMonth(today))
            addRow(Grid4, {row.name, row.phone, row.birthday, row.email});
        StripeGrid(Grid4, vbColor(GridStripeColor));
    });
}

void CLIENTE::birthdaysOfDay()
{
    showBirthdays(true);
}

void CLIENTE::birthdaysOfMonth()
{
    showBirthdays(false);
}

// Writes the message to a draft file first and then asks for a program to open it. A failed draft
// ends up in the log only, while a draft that nothing opens brings up a message.
void CLIENTE::mailDraft()
{
    if (A14->text().isEmpty()) {
        m_context.messages.show(QStringLiteral("Primeiro digite o e-mail."));
        A14->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto draft =
        ClientMailDraft::write(m_context.folder, IE->text(), A14->text(), m_context.clock.now());
    if (!draft.ok) {
        // As the program does: no message, and no mail program is started.
        qWarning("e-mail draft not written: %s", qPrintable(draft.error));
        return;
    }
    if (!m_openMail || !m_openMail(draft.path))
        m_context.messages.show(QStringLiteral("Está operação só é possível se um programa de e-mail estiver "
                                               "instalado e associado às mensagens (.eml)."),
                                MessageService::Buttons::Ok, MessageService::Icon::Critical,
                                QStringLiteral("Pedido eletrônico."));
}

void CLIENTE::mailOneClient()
{
    // The e-mail window belongs to the e-mail subsystem; without it the button does nothing.
    if (!m_context.windows || !m_context.windows->contains(QStringLiteral("enviaemail")))
        return;
    QWidget* mail = m_context.windows->get(QStringLiteral("enviaemail"));
    // The window may be registered and still not be available here, so the pointer is checked as
    // well.
    if (!mail)
        return;
    // The address is put in before the window is shown modally. A window without such a field
    // opens all the same, with no address filled in.
    if (auto* to = mail->findChild<QLineEdit*>(QStringLiteral("X2")))
        to->setText(A14->text());
    m_context.windows->openModal(QStringLiteral("enviaemail"));
}

void CLIENTE::OpenClientPick()
{
    if (m_context.windows)
        m_context.windows->open(QStringLiteral("clipes"));
}

// Gives a name chosen elsewhere the same treatment as one typed in the box: the list is filtered
// and the look-up runs once.
void CLIENTE::takePickedName(const QString& name)
{
    A1->setEditText(name);
    // Leaving the name field runs its look-up; when the field does not hold the focus (the
    // window is not active yet), the look-up is run here and the focus waits on the next field.
    const bool leaving = A1->hasFocus() || (A1->lineEdit() && A1->lineEdit()->hasFocus());
    // `leaving` is read before this line because the move changes the answer. With the focus in
    // the name box, the move itself fires the exit action set in wire().
    A2->setFocus(Qt::TabFocusReason);
    // If the box was not focused, or still holds the focus after the move, no exit action ran and
    // the look-up is started here. In the remaining case a second call would repeat the look-up.
    if (!leaving || A1->hasFocus())
        nameFilter();
}

} // namespace tervix
