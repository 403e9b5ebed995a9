/*
 * Runs the product window: builds its two pages, links the fields to a shared registry controller
 * and passes searches and saves on to ProductStore. The controller works through four callbacks:
 * readFields turns the fields into a ProductEdit, showRecord fills them from one, clearFields
 * empties them and showSaved settles them after a save. Stock, cost and price get special care,
 * since other work may change them while the window is open: m_shown holds them as last displayed,
 * and readFields compares against it to mark which the user left alone. The constructor must build
 * the widgets before the controller, and the controller before wire().
 */
#include "products/windows/PRODU.h"

#include "catalogue/widgets/EditPickList.h"
#include "data/Clock.h"
#include "data/DataError.h"
#include "data/Dates.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/NumberReading.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/NameBox.h"
#include "foundation/widgets/RegistryController.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"
#include "products/ProductStore.h"
#include "suppliers/SupplierStore.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Both the loading of the group list in the constructor and its editing in editGroups go through
// this name, so the two work on the same list.
const QString GroupsFile = QStringLiteral("grupo.mdb");
const QString GroupPrompt = QStringLiteral("Digite o novo grupo e clique no botão OK ");
// The date as bare digits, 5 March 2024 being "05032024". The mask of A3 puts the slashes in by
// itself, and reading goes the other way through digitsOf.
const QString DateDigits = QStringLiteral("ddMMyyyy");

// The validator holds back typed characters but not setText, so code that fills such a field must
// itself supply plain digits. An empty field passes the pattern, which is why A6 gets its zero on
// exit. The field owns the validator as its parent.
void digitsOnly(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

QString totalText(Money total, bool any)
{
    return any ? total.toString(2) : QStringLiteral("0");
}

} // namespace

// A product as the window hands it to the save: with the stored values it is to keep.
struct ProductEdit
{
    ProductRecord product;
    // Marks the stock, cost and price that the user left as shown. The marks travel the whole
    // round: readFields sets them, the store's save receives them, and showSaved uses them to pick
    // the fields to refresh. The struct stands outside the unnamed namespace because the header
    // declares it for the controller's type.
    KeepStoredFields keep{};
};

namespace {

// The products as the registry steps see them: by code, looked up by description.
class ProductRegistry final : public CodedRegistry<ProductEdit, ProductStore>
{
public:
    using CodedRegistry::CodedRegistry;

    // Hands back the record as the store returned it, not as it was typed, so that values the
    // store kept reach the window. The marks go back unchanged with it, because showSaved needs
    // them.
    RegistrySaved<ProductEdit> save(const ProductEdit& typed, const QString&) override
    {
        const ProductRecord saved = store().save(typed.product, typed.keep);
        return {{}, saved.code, {saved, typed.keep}};
    }
    std::optional<QString> findByName(const QString& description) const override
    {
        return store().findByDescription(description);
    }
};

} // namespace

// The order of the steps matters. The controller copies the pointers nr1, A1 and nr when it is
// made, so build() must have created those widgets, and wire() calls into the controller. The
// store comes before both the controller, which holds a reference to it, and startNew, whose clear
// step lists the products.
PRODU::PRODU(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PRODU"));
    setWindowTitle(QStringLiteral("Cadastro - Produtos "));
    m_store = new ProductStore(m_context.folder);
    build();
    m_registry = std::make_unique<RegistryController<ProductEdit>>(
        m_context, this, std::make_unique<ProductRegistry>(*m_store),
        RegistryFields{.key = nr1, .name = A1, .count = nr, .countWidth = 5},
        RegistryTexts{.nameRequired = RegistryTexts::BlankName, .found = RegistryTexts::NameFound},
        RegistryView<ProductEdit>{.read = [this] { return readFields(); },
                                  .show = [this](const ProductEdit& p) { showRecord(p); },
                                  .clear = [this] { clearFields(); },
                                  .saved = [this](const ProductEdit& p) { showSaved(p); }});
    wire();
    CenterForm(this);

    A5->setCurrentIndex(-1);
    A5->setEditText(QString());
    // Loaded before startNew, so that the clear step, which empties the group field, also removes
    // a text that filling the list may have put there.
    LoadPickList(m_context, GroupsFile, a10);
    m_registry->startNew();
    A1->setFocus(Qt::OtherFocusReason);
}

// The controller goes first because its ProductRegistry refers to the store. Left to the automatic
// destruction of members, it would outlive the store deleted here.
PRODU::~PRODU()
{
    m_registry.reset();
    delete m_store;
}

template <class F> void PRODU::guarded(F&& action)
{
    runGuarded(m_context.messages, std::forward<F>(action));
}

void PRODU::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    as = menuEntry(m_menu, "as", QStringLiteral("Grava "));
    sd = menuEntry(m_menu, "sd", QStringLiteral("Novo "));
    fg = menuEntry(m_menu, "fg", QStringLiteral("Exclui "));
    dsfdsf = menuEntry(m_menu, "dsfdsf", QStringLiteral("Reajuste"));
    zx = menuEntry(m_menu, "zx", QStringLiteral("Relatórios"));
    kl = menuEntry(m_menu, "kl", QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    auto* bar = new QHBoxLayout;
    Command20 = pictureButton(this, bar, "Command20", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    Command19 = pictureButton(this, bar, "Command19", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    Command18 = pictureButton(this, bar, "Command18", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    Command37 = pictureButton(this, bar, "Command37", QStyle::SP_BrowserReload, QStringLiteral("Reajuste"));
    Command17 = pictureButton(this, bar, "Command17", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Relatórios"));
    Command16 = pictureButton(this, bar, "Command16", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    nr = named(new QLabel(this), "nr");
    bar->addWidget(nr);
    Command9 = pictureButton(this, bar, "Command9", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    Command10 =
        pictureButton(this, bar, "Command10", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"));
    Command11 = pictureButton(this, bar, "Command11", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"));
    Command12 = pictureButton(this, bar, "Command12", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    outer->addLayout(bar);

    m_tabs = named(new QTabWidget(this), "SSTab1");
    outer->addWidget(m_tabs, 1);

    auto* record = new QWidget(m_tabs);
    auto* g = new QGridLayout(record);
    const auto label = [record](const QString& text) { return new QLabel(text, record); };
    nr1 = named(new QLabel(record), "nr1");
    g->addWidget(label(QStringLiteral("Código:")), 0, 0);
    g->addWidget(nr1, 0, 1);
    // The description box and the supplier box below are the same kind of widget, each given the
    // name index of its own store.
    A1 = new NameBox(record, "A1", m_context.folder, ProductStore::nameIndex());
    g->addWidget(label(QStringLiteral("Descrição do Produto:")), 0, 2);
    g->addWidget(A1, 0, 3, 1, 3);
    A4 = field(record, "A4");
    g->addWidget(label(QStringLiteral("ML:")), 1, 0);
    g->addWidget(A4, 1, 1);
    A2 = field(record, "A2");
    digitsOnly(A2);
    Label1 = named(new QLabel(QStringLiteral("+"), record), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setCursor(Qt::PointingHandCursor);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(A2, 1);
    barRow->addWidget(Label1);
    g->addWidget(label(QStringLiteral("Cód.Barra:")), 1, 2);
    g->addLayout(barRow, 1, 3);
    // The mask leaves its separators in the text, so the date is read through digitsOf and not
    // straight from text().
    A3 = field(record, "A3", QStringLiteral("99/99/9999;_"));
    g->addWidget(label(QStringLiteral("Data:")), 1, 4);
    g->addWidget(A3, 1, 5);

    a10 = combo(record, "a10");
    Command1 = named(new QPushButton(QStringLiteral("..."), record), "Command1");
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(a10, 1);
    groupRow->addWidget(Command1);
    g->addWidget(label(QStringLiteral("Grupo:")), 2, 0);
    g->addLayout(groupRow, 2, 1);
    a11 = combo(record, "a11");
    a11->addItems({QStringLiteral("ATIVO"), QStringLiteral("INATIVO")});
    g->addWidget(label(QStringLiteral("Status:")), 2, 2);
    g->addWidget(a11, 2, 3);
    A5 = new NameBox(record, "A5", m_context.folder, SupplierStore::nameIndex());
    g->addWidget(label(QStringLiteral("Principal Fornecedor:")), 2, 4);
    g->addWidget(A5, 2, 5);

    A9 = field(record, "A9");
    A6 = field(record, "A6");
    digitsOnly(A6);
    A7 = field(record, "A7");
    A8 = field(record, "A8");
    des = field(record, "des");
    // The captions are narrow strings with accented letters, hence the fromUtf8 in the loop. The
    // five fields take rows 3 to 7, and the notes box beside them spans rows 4 to 7, so another
    // entry here also means a new span for the notes.
    const std::pair<const char*, QLineEdit*> column[] = {{"Estoque Atual:", A9},
                                                         {"Estoque Mínimo:", A6},
                                                         {"Valor de Custo:", A7},
                                                         {"Valor de Venda:", A8},
                                                         {"Desc. Máximo:", des}};
    int row = 3;
    for (const auto& [caption, edit] : column) {
        g->addWidget(label(QString::fromUtf8(caption)), row, 0);
        if (edit == des) {
            auto* pct = new QHBoxLayout;
            pct->addWidget(des, 1);
            pct->addWidget(label(QStringLiteral("%")));
            g->addLayout(pct, row, 1);
        } else {
            g->addWidget(edit, row, 1);
        }
        ++row;
    }
    A13 = named(new QPlainTextEdit(record), "A13");
    A13->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(label(QStringLiteral("Observações:")), 3, 2);
    g->addWidget(A13, 4, 2, 4, 4);
    // Hidden, yet part of the record: showRecord puts the picture name here and readFields takes
    // it back, so saving a product does not lose it.
    a12 = field(record, "a12");
    a12->setVisible(false);
    a12->setFocusPolicy(Qt::NoFocus);
    m_tabs->addTab(record, QStringLiteral("01- Cadastro"));

    auto* search = new QWidget(m_tabs);
    auto* s = new QVBoxLayout(search);
    Command6 = named(new QPushButton(QStringLiteral(">VER POR GRUPO"), search), "Command6");
    auto* top = new QHBoxLayout;
    top->addWidget(Command6);
    top->addStretch();
    s->addLayout(top);
    Grid1 = named(new QTableWidget(0, 5, search), "Grid1");
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Estoque"), QStringLiteral("Código"),
                                      QStringLiteral("Produto"), QStringLiteral("Vlr. Custo"),
                                      QStringLiteral("Vlr.  Venda")});
    // Widths are counted in characters and scaled to the font: with an average of 7 pixels, the 90
    // of the product column makes 630 pixels.
    const int charWidth = Grid1->fontMetrics().averageCharWidth();
    const int widths[] = {14, 20, 90, 17, 18};
    for (int c = 0; c < 5; ++c)
        Grid1->setColumnWidth(c, widths[c] * charWidth);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->setVisible(false);
    s->addWidget(Grid1, 1);
    auto* totals = new QHBoxLayout;
    T1 = named(new QLabel(search), "T1");
    T2 = named(new QLabel(search), "T2");
    totals->addWidget(new QLabel(QStringLiteral("Total em estoque pelo valor de custo:"), search));
    totals->addWidget(T1);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Pelo valor de venda:"), search));
    totals->addWidget(T2);
    s->addLayout(totals);
    m_tabs->addTab(search, QStringLiteral("02- Pesquisa"));

    QWidget* order[] = {A1, A4, A2, A3,  a10, a11,       A5,        A9,
                        A6, A7, A8, des, A13, Command20, Command19, Command18};
    // Qt sets the tab order pair by pair, so the chain is made of neighbours: A1 to A4, A4 to A2
    // and so on. The loop starts at 1 because each step looks back one place.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(900, 600);
}

void PRODU::wire()
{
    m_conventions = InputConventions::install(this);
    for (QLineEdit* money : {A7, A8, des})
        m_conventions->decimalField(money);
    m_conventions->keepEnter(A13);

    m_conventions->onExit(A1, [this] { m_registry->lookUpName(); });
    // A date that cannot be read, an empty one included, becomes today's.
    m_conventions->settleOnExit(A3, [this] {
        if (!dates::fromDisplay(digitsOf(A3->text())).isValid())
            A3->setText(m_context.clock.today().toString(DateDigits));
    });
    // Brings a readable stock to three decimals. Text that does not parse is left standing, so the
    // user can still see it when readFields refuses it.
    m_conventions->settleOnExit(A9, [this] {
        if (auto stock = Quantity::parse(A9->text()); stock && !A9->text().isEmpty())
            A9->setText(stock->toString(3));
    });
    m_conventions->settleOnExit(A6, [this] {
        if (A6->text().isEmpty())
            A6->setText(QStringLiteral("0"));
    });
    for (QLineEdit* money : {A7, A8, des})
        m_conventions->settleOnExit(money, [money] {
            if (money->text().isEmpty())
                money->setText(QStringLiteral("0,00"));
            else if (auto value = Money::parse(money->text()))
                money->setText(priceText(*value));
        });

    // Saving is missing from this list on purpose: it must pass through PRODU::save, which fills
    // in the bar code and picture first.
    m_registry->wire({.startNew = {sd, Command19},
                      .remove = {fg, Command18},
                      .browse = {Command9, Command10, Command11, Command12}});
    onTriggered({as, Command20}, this, [this] { save(); });
    onTriggered({dsfdsf, Command37}, this, [this] { openAdjustment(); });
    onTriggered({zx, Command17}, this, [this] { openReports(); });
    onTriggered({kl, Command16}, this, [this] { close(); });
    connect(Command1, &QPushButton::clicked, this, &PRODU::editGroups);
    connect(Command6, &QPushButton::clicked, this, &PRODU::viewByGroup);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { gridPick(row); });
    Label1->installEventFilter(this);
}

// QLabel has no clicked signal, so the "+" beside the bar code acts as a button through this
// filter. The release is consumed; all other events take the normal route.
bool PRODU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        barCodeSearch();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the starting values of a new product. The code label and the description are not touched
// here; clearFields empties the description itself.
void PRODU::resetFields()
{
    for (QLineEdit* e : {A2, A4, a12})
        e->clear();
    A5->setEditText(QString());
    a10->setEditText(QString());
    A13->clear();
    A9->setText(QStringLiteral("0"));
    A6->setText(QStringLiteral("0"));
    for (QLineEdit* e : {A7, A8, des})
        e->setText(QStringLiteral("0,00"));
    a11->setEditText(QStringLiteral("ATIVO"));
    A3->setText(m_context.clock.today().toString(DateDigits));
}

// A null group lists all products, otherwise those of the group, and the totals cover just the
// rows listed. The labels start at "0" and are rewritten with two decimals after each row, so an
// empty list keeps the bare "0".
void PRODU::fillList(const QString* group)
{
    T1->setText(QStringLiteral("0"));
    T2->setText(QStringLiteral("0"));
    Grid1->setRowCount(0);
    const auto rows = group ? m_store->listGroup(*group) : m_store->list();
    Money atCost;
    Money atSale;
    for (const auto& r : rows) {
        const int at = Grid1->rowCount();
        Grid1->insertRow(at);
        // The order must match the headers set in build(), and gridPick relies on the description
        // being in column 2.
        const QString cells[] = {r.stock.toString(3), r.code, r.description, r.cost.toString(2),
                                 r.price.toString(2)};
        for (int c = 0; c < 5; ++c)
            Grid1->setItem(at, c, new QTableWidgetItem(cells[c]));
        atCost = ProductStore::addToStockTotal(atCost, r.stock, r.cost);
        atSale = ProductStore::addToStockTotal(atSale, r.stock, r.price);
        T1->setText(totalText(atCost, true));
        T2->setText(totalText(atSale, true));
    }
    StripeGrid(Grid1);
}

void PRODU::BUSCA()
{
    m_registry->show(nr1->text());
}

void PRODU::showRecord(const ProductEdit& shown)
{
    const ProductRecord& p = shown.product;
    // The percentage borrows the price format by passing its raw number to Money. This holds only
    // as long as Percent and Money scale their raw numbers alike.
    des->setText(priceText(Money::fromRaw(p.maxDiscount.raw())));
    A1->setEditText(p.description);
    A2->setText(p.barCode);
    A4->setText(p.size);
    A5->setEditText(p.supplier);
    // Written without decimals because the field takes digits alone.
    A6->setText(p.minimum.toPlainString(0));
    A7->setText(priceText(p.cost));
    A8->setText(priceText(p.price));
    A9->setText(p.stock.toString(3));
    a10->setEditText(p.group);
    a11->setEditText(p.status);
    a12->setText(p.picture);
    A13->setPlainText(p.notes);
    // A product stored without a valid date shows an empty field, but leaving that field or saving
    // the product gives it today's date.
    A3->setText(p.date.isValid() ? p.date.toString(DateDigits) : QString());
    nr1->setText(p.code);
    // Must stay after the stock, cost and price are set, since it copies the texts of those
    // fields.
    rememberShown();
}

// Keeps the texts on screen rather than the stored numbers. The later comparison is then between
// two displayed values, and digits dropped by the formatting do not pass for a change by the user.
void PRODU::rememberShown()
{
    m_shown = Shown{A9->text(), A7->text(), A8->text()};
}

void PRODU::limpa()
{
    m_registry->startNew();
}

// Dropping m_shown makes the window hold a new product, with nothing to compare in readFields. The
// grid is filled again with all products, so a view by group ends here.
void PRODU::clearFields()
{
    m_shown.reset();
    Grid1->setRowCount(0);
    resetFields();
    A1->setEditText(QString());
    fillList(nullptr);
    A1->setCurrentIndex(-1);
    A1->setEditText(QString());
}

// Stops at the first number that cannot be read: it warns with the caption, moves the focus to
// that field and returns nothing. The numbers are checked in the order stock, minimum, cost,
// price, discount.
std::optional<ProductEdit> PRODU::readFields()
{
    const auto refuse = [this](QWidget* field, const QString& caption) -> std::optional<ProductEdit> {
        m_context.messages.warn(QStringLiteral("O campo [%1] deve conter um número.").arg(caption));
        field->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    };
    ProductRecord r;
    r.code = nr1->text();
    r.description = A1->currentText();
    r.barCode = A2->text();
    r.date = dates::fromDisplay(digitsOf(A3->text()));
    // Repeats the fallback of the exit handler, so a save does not depend on the date field having
    // been left first.
    if (!r.date.isValid())
        r.date = m_context.clock.today();
    r.size = A4->text();
    r.supplier = A5->currentText();
    r.group = a10->currentText();
    r.status = a11->currentText();
    r.picture = a12->text();
    r.notes = A13->toPlainText();
    const auto stock = Quantity::parse(A9->text());
    if (!stock)
        return refuse(A9, QStringLiteral("Estoque Atual"));
    r.stock = *stock;
    const auto minimum = Quantity::parse(A6->text());
    if (!minimum)
        return refuse(A6, QStringLiteral("Estoque Mínimo"));
    r.minimum = *minimum;
    const auto cost = Money::parse(A7->text());
    if (!cost)
        return refuse(A7, QStringLiteral("Valor de Custo"));
    r.cost = *cost;
    const auto price = Money::parse(A8->text());
    if (!price)
        return refuse(A8, QStringLiteral("Valor de Venda"));
    r.price = *price;
    const auto discount = Percent::parse(des->text());
    if (!discount)
        return refuse(des, QStringLiteral("Desc. Máximo"));
    r.maxDiscount = *discount;
    // A stock or price left as shown is not the user's to write: a movement, a sale or an
    // adjustment may have changed it since.
    KeepStoredFields keep;
    // Values are compared, not keystrokes, so typing the shown number again counts as leaving it
    // alone. Say the window shows a stock of 5 and a sale has since brought the stored one to 3:
    // an untouched 5 sets keep.stock, while typing 7 clears it and makes the 7 the user's own
    // value. For a new product m_shown is empty and the comparison is skipped.
    if (m_shown) {
        keep.stock = r.stock == Quantity::parseOrZero(m_shown->stock);
        keep.cost = r.cost == Money::parseOrZero(m_shown->cost);
        keep.price = r.price == Money::parseOrZero(m_shown->price);
    }
    return ProductEdit{r, keep};
}

// The defaults go into the fields themselves, because the controller reads the record from there
// through readFields. They therefore remain visible even when the save is then refused, for
// instance over an unreadable price.
void PRODU::save()
{
    if (a12->text().isEmpty())
        a12->setText(QStringLiteral("imagem.bmp"));
    if (A2->text().isEmpty())
        A2->setText(nr1->text());
    m_registry->save();
}

// Refreshes just the fields the user left alone, where the stored value may differ from the one on
// screen; typed values stay as they are.
void PRODU::showSaved(const ProductEdit& saved)
{
    if (saved.keep.stock)
        A9->setText(saved.product.stock.toString(3));
    if (saved.keep.cost)
        A7->setText(priceText(saved.product.cost));
    if (saved.keep.price)
        A8->setText(priceText(saved.product.price));
    // Takes the saved state as the new base. Without this, a stock changed from 5 to 7 would still
    // differ from the old 5 at the next save, and the 7 would be written again over any sale made
    // in between. It also turns a new product into a shown one.
    rememberShown();
}

// An empty bar code ends the search quietly. The code is copied first, so the search does not
// depend on the field while the controller may be refilling it.
void PRODU::barCodeSearch()
{
    const QString barCode = A2->text();
    if (barCode.isEmpty())
        return;
    m_registry->lookUp([&] { return m_store->findByBarCode(barCode); }, RegistryTexts::NameFound);
}

// The group is chosen on the first page although the button is on the second, so with no group the
// window turns to that page before giving the field the focus.
void PRODU::viewByGroup()
{
    const QString group = a10->currentText();
    if (group.isEmpty()) {
        m_context.messages.show(QStringLiteral("Primeiro selecione o grupo desejado."));
        m_tabs->setCurrentIndex(0);
        a10->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString typed = A1->currentText();
    guarded([this, &group] { fillList(&group); });
    A1->setEditText(typed); // adding to the list leaves the field as it was
}

// Goes by the description, not the code: it is put into A1 and looked up just as if the user had
// typed it and left the field. A row out of range or without a description cell is ignored.
void PRODU::gridPick(int row)
{
    if (row < 0 || row >= Grid1->rowCount() || !Grid1->item(row, 2))
        return;
    A1->setEditText(Grid1->item(row, 2)->text());
    m_registry->lookUpName();
}

void PRODU::editGroups()
{
    EditPickList(m_context, GroupsFile, a10, GroupPrompt, true);
}

// Does nothing when the context has no window registry. The fields are not read again afterwards,
// so a price changed over there still shows its old value here; the marks set in readFields are
// what tell the store that the user did not type it.
void PRODU::openAdjustment()
{
    if (m_context.windows)
        m_context.windows->openModal(QStringLiteral("reajuste"));
}

void PRODU::openReports()
{
    // The product reports window is registered by the reports of the stock; until it is, the
    // button does nothing.
    if (m_context.windows && m_context.windows->contains(QStringLiteral("improdu")))
        m_context.windows->open(QStringLiteral("improdu"));
}

} // namespace tervix
