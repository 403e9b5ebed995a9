/*
 * Holds the main screen's menus, buttons, tabs and sub-menus as fixed data, one list of entries
 * per group name. Small helpers fill in the entries, build() collects them into a hash, and
 * catalog() keeps that hash from the first look-up on. Callers get references and pointers into it
 * and never change it. An entry only describes what to do; opening windows, links and programs is
 * left to the caller, which can ask mayUse whether the session holds the entry's right.
 */
#include "foundation/MenuCatalog.h"

#include "foundation/UserSession.h"

#include <QHash>

namespace tervix {

namespace {

// A heading of the menu bar: its action stays None and it names no window or right. Its control
// name is what the entries below it give as their parent.
MenuEntry menu(const char* control, const QString& caption)
{
    MenuEntry e;
    // The const char* arguments go through fromLatin1, so they must stay plain ASCII. Captions and
    // rights have accents and are therefore passed as QString.
    e.control = QString::fromLatin1(control);
    e.caption = caption;
    return e;
}

// The base of the other helpers: button() and link() start from its result and overwrite what
// differs. Leaving `right` out makes the entry open to every session, so an entry that needs a
// permission must name it here.
MenuEntry window(const char* control, const char* parent, const QString& caption, const char* win,
                 const QString& right = QString())
{
    MenuEntry e;
    e.control = QString::fromLatin1(control);
    e.parent = QString::fromLatin1(parent);
    e.caption = caption;
    e.action = MenuAction::OpenWindow;
    e.window = QString::fromLatin1(win);
    e.right = right;
    return e;
}

// Takes a copy and only clears `visible`. The entry stays in its group, so entries() still lists
// it and find() still returns it; whoever builds the window has to look at the flag.
MenuEntry hidden(MenuEntry e)
{
    e.visible = false;
    return e;
}

// An image button without parent or caption. The one number gives both the control name and the
// key: 2 makes "img_menu_2" and functionKey 2, so the two cannot drift apart.
MenuEntry button(int key, const char* win, const QString& right, const char* normal, const char* hover,
                 const char* icon)
{
    MenuEntry e = window("", "", QString(), win, right);
    e.control = QStringLiteral("img_menu_%1").arg(key);
    e.functionKey = key;
    e.picture = QString::fromLatin1(normal);
    e.hoverPicture = QString::fromLatin1(hover);
    e.icon = QString::fromLatin1(icon);
    return e;
}

MenuEntry link(const char* control, const char* parent, const QString& caption, const char* setting)
{
    // The window name is left empty because the action becomes OpenLink. `target` then holds the
    // name of a setting, not the address itself.
    MenuEntry e = window(control, parent, caption, "");
    e.action = MenuAction::OpenLink;
    e.target = QString::fromLatin1(setting);
    return e;
}

// Writes each group whole in one insert: a second insert under the same group name would replace
// the first list, not add to it.
QHash<QString, QList<MenuEntry>> build()
{
    QHash<QString, QList<MenuEntry>> all;

    // A top-level entry that opens its window directly: the empty parent puts it in the bar, and
    // no entry names "dddd" as its parent.
    MenuEntry agenda =
        window("dddd", "", QStringLiteral("02-Agenda     |"), "agenda", QStringLiteral("Agenda"));
    MenuEntry stock =
        window("ttrdf", "", QStringLiteral("04-Estoque |"), "MOVI", QStringLiteral("Movimento de estoque"));
    // Starts as a heading with action None, which is then replaced, so that this top-level item
    // acts by itself instead of holding others.
    MenuEntry exit = menu("dtrte", QStringLiteral("07-Saída   |"));
    exit.action = MenuAction::Exit;
    // The control "fgfgfg" and its parent "fgfgf" differ by one letter. Names are compared whole,
    // so a slip here would put the entry under another menu or under none.
    MenuEntry notices = window("fgfgfg", "fgfgf", QStringLiteral("08-Avisos"), "veraviso");
    notices.action = MenuAction::BusyWindow;

    // The order is the order in the menu bar, and the parent names tie the entries to their
    // headings: "sasa", "dfdd", "fgf" and "fgfgf". The numbers in the captions are plain text, so
    // moving an entry does not renumber it.
    all.insert(
        QStringLiteral("SENHA.menu"),
        {
            menu("sasa", QStringLiteral("01-Cadastros  |")),
            window("dfd", "sasa", QStringLiteral("01-Cadastro de Clientes"), "CLIENTE",
                   QStringLiteral("Cadastro de clientes")),
            window("fgfg", "sasa", QStringLiteral("02-Cadastro de Profissionais"), "PROFI",
                   QStringLiteral("Cadastro de profissionais")),
            window("vbv", "sasa", QStringLiteral("03-Cadastro de Produtos"), "PRODU",
                   QStringLiteral("Cadastro de produtos")),
            window("nbn", "sasa", QStringLiteral("04-Cadastro de Serviços"), "SERVI",
                   QStringLiteral("Cadastro de serviços")),
            window("ghgh", "sasa", QStringLiteral("05-Cadastro de Fornecedores"), "FORNE",
                   QStringLiteral("Cadastro de fornecedores")),
            window("vbnb", "sasa", QStringLiteral("06-Cadastro de Lembretes"), "LEMBRA"),
            agenda,
            menu("dfdd", QStringLiteral("03-Comanda |")),
            window("trtrt", "dfdd", QStringLiteral("01-Comanda"), "SER", QStringLiteral("Comanda")),
            window("ggrtr", "dfdd", QStringLiteral("02-Comanda simplificada"), "comanda2",
                   QStringLiteral("Comanda")),
            stock,
            menu("fgf", QStringLiteral("05-Financeiro  |")),
            window("fddd", "fgf", QStringLiteral("01-Caixa"), "CAIXA", QStringLiteral("Caixa")),
            window("ggxc", "fgf", QStringLiteral("02-Contas a Pagar"), "Pagar",
                   QStringLiteral("Contas a pagar")),
            window("ffsere", "fgf", QStringLiteral("03-Contas a Receber"), "Receber",
                   QStringLiteral("Contas a receber")),
            window("vytd", "fgf", QStringLiteral("04-Resultados Comissões"), "resulta",
                   QStringLiteral("Resultados")),
            window("hgsre", "fgf", QStringLiteral("05-Fluxo de Caixa"), "fluxo", QStringLiteral("Fluxo")),
            window("hghty", "fgf", QStringLiteral("06-Cheque Desconto"), "cheque",
                   QStringLiteral("Cheque desconto")),
            window("dfgtyt", "fgf", QStringLiteral("07-Vale Funcionário"), "vales",
                   QStringLiteral("Vale funcionários")),
            window("gdftr", "fgf", QStringLiteral("08-Bancos"), "BANCOS", QStringLiteral("Bancos")),
            menu("fgfgf", QStringLiteral("06-Operacional  |")),
            window("vdre", "fgfgf", QStringLiteral("01-Cadastro do Tervix"), "CADEMPE",
                   QStringLiteral("Cadastro do tervix")),
            window("sdfere", "fgfgf", QStringLiteral("02-Backup de Dados"), "AUTO", QStringLiteral("Backup")),
            window("fgert", "fgfgf", QStringLiteral("03-Pemissões de Acesso"), "uso",
                   QStringLiteral("Permissões")),
            link("ghuy", "fgfgf", QStringLiteral("06-Vídeo Aulas"), "Links/videoLessons"),
            window("dfty", "fgfgf", QStringLiteral("07-Suporte On-Line"), "msn"),
            notices,
            exit,
        });

    // Buttons 1, 3, 4 and 6 name windows that are also group names below, and ask no right
    // themselves; the entries in those groups carry their own. Buttons 2 and 5 open a working
    // window directly, so they repeat the right of the matching menu bar entry.
    all.insert(
        QStringLiteral("SENHA.buttons"),
        {
            // registries: an address book; the agenda: a calendar; tickets: a written
            // sheet; financial: money; stock: a parcel; operational: a tool box.
            button(1, "OPERA3", QString(), "cada1.jpg", "cada2.jpg", "apps/48/office-address-book.svg"),
            button(2, "agenda", QStringLiteral("Agenda"), "venda1.jpg", "venda2.jpg",
                   "apps/48/calindori.svg"),
            button(3, "OPERA5", QString(), "servi1.jpg", "servi2.jpg", "apps/48/accessories-text-editor.svg"),
            button(4, "OPERA2", QString(), "fina1.jpg", "fina2.jpg", "apps/48/homebank.svg"),
            button(5, "MOVI", QStringLiteral("Movimento de estoque"), "m1.jpg", "m2.jpg", "apps/48/muon.svg"),
            button(6, "OPERA", QString(), "opera1.jpg", "opera2.jpg",
                   "categories/32/applications-utilities.svg"),
        });

    // The window name is empty because the action becomes StartProgram, which uses `target`.
    // `picture` holds the tool tip for a tab, not a file name.
    MenuEntry help = window("Image2", "", QString(), "");
    help.action = MenuAction::StartProgram;
    help.target = QStringLiteral("Ajuda.exe");
    help.picture = QStringLiteral("Manual");
    help.icon = QStringLiteral("apps/48/help-browser.svg");
    MenuEntry chat = link("img_menu2", "", QString(), "Links/supportChat");
    chat.picture = QStringLiteral("Suporte On-Line");
    chat.icon = QStringLiteral("apps/48/org.kde.neochat.svg");
    // Uses the same setting as the menu bar entry "ghuy", so one change of "Links/videoLessons"
    // moves both.
    MenuEntry videos = link("Image1", "", QString(), "Links/videoLessons");
    videos.picture = QStringLiteral("Vídeo Aulas");
    videos.icon = QStringLiteral("categories/32/applications-multimedia.svg");
    all.insert(QStringLiteral("SENHA.tabs"), {help, chat, videos});

    // The first six entries open the same windows with the same rights as the menu under "sasa". A
    // right changed in one list must be changed in the other, or the window stays reachable by the
    // old rule. "pacote" is offered only here.
    all.insert(QStringLiteral("OPERA3"),
               {
                   window("Option6", "", QStringLiteral("01> CADASTRO DE CLIENTES"), "CLIENTE",
                          QStringLiteral("Cadastro de clientes")),
                   window("Option7", "", QStringLiteral("02> CADASTRO DE PROFISSIONAIS"), "PROFI",
                          QStringLiteral("Cadastro de profissionais")),
                   window("Option8", "", QStringLiteral("03> CADASTRO DE PRODUTOS"), "PRODU",
                          QStringLiteral("Cadastro de produtos")),
                   window("Option1", "", QStringLiteral("04> CADASTRO DE SERVIÇOS"), "SERVI",
                          QStringLiteral("Cadastro de serviços")),
                   window("Option4", "", QStringLiteral("05> CADASTRO DE FORNECEDORES"), "FORNE",
                          QStringLiteral("Cadastro de fornecedores")),
                   window("Option3", "", QStringLiteral("06> CADASTRO DE LEMBRETES"), "LEMBRA"),
                   window("Option5", "", QStringLiteral("07> CADASTRO DE PACOTES"), "pacote"),
                   hidden(window("Option2", "", QStringLiteral("06> CADASTRO DE  BRINDES x PONTOS"), "PONTOS",
                                 QStringLiteral("Cadastro de brindes"))),
               });

    // Repeats the eight windows and rights of the menu under "fgf" and adds "COMIPES", which has
    // no right. Control names start again in each group: "Option1" is the cash window here but the
    // services registry in "OPERA3".
    all.insert(
        QStringLiteral("OPERA2"),
        {
            window("Option1", "", QStringLiteral("01> CAIXA"), "CAIXA", QStringLiteral("Caixa")),
            window("Option11", "", QStringLiteral("02> CONTAS A PAGAR"), "Pagar",
                   QStringLiteral("Contas a pagar")),
            window("Option4", "", QStringLiteral("03> CONTAS A RECEBER"), "Receber",
                   QStringLiteral("Contas a receber")),
            window("Option2", "", QStringLiteral("04> RESULTADOS / COMISSÕES"), "resulta",
                   QStringLiteral("Resultados")),
            window("Option3", "", QStringLiteral("05> FLUXO DE CAIXA"), "fluxo", QStringLiteral("Fluxo")),
            window("Option6", "", QStringLiteral("06> CHEQUE DESCONTO"), "cheque",
                   QStringLiteral("Cheque desconto")),
            window("Option7", "", QStringLiteral("07> VALE FUNCIONÁRIO"), "vales",
                   QStringLiteral("Vale funcionários")),
            window("Option5", "", QStringLiteral("08> BANCOS"), "BANCOS", QStringLiteral("Bancos")),
            window("Option8", "", QStringLiteral("09> PESQUISA COMISSÃO"), "COMIPES"),
        });

    // The ticket menu: the full ticket first, chosen when the menu opens.
    all.insert(QStringLiteral("OPERA5"),
               {
                   window("Option2", "", QStringLiteral("01> COMANDA"), "SER", QStringLiteral("Comanda")),
                   window("Option1", "", QStringLiteral("02> COMANDA SIMPLIFICADA"), "comanda2",
                          QStringLiteral("Comanda")),
               });

    // Shares "CADEMPE", "AUTO" and "uso", with their rights, with the menu under "fgfgf". The
    // control names do not follow the order shown, so code must look an entry up by name and not
    // by position.
    all.insert(QStringLiteral("OPERA"),
               {
                   window("Option6", "", QStringLiteral("01> CADASTRO DO TERVIX"), "CADEMPE",
                          QStringLiteral("Cadastro do tervix")),
                   window("Option8", "", QStringLiteral("02> BACKUP DE BANCO DE DADOS"), "AUTO",
                          QStringLiteral("Backup")),
                   window("Option4", "", QStringLiteral("03> PERMISSÕES DE ACESSO"), "uso",
                          QStringLiteral("Permissões")),
                   window("Option5", "", QStringLiteral("04> PESQUISA RETORNO CLIENTE"), "PESCADA",
                          QStringLiteral("Pesquisa retorno")),
                   // The repair, the bulk e-mail (where the salon's SMTP account is kept, which
                   // the e-mail to one client uses too) and the upload are reached only from here.
                   window("Option1", "", QStringLiteral("03> MANUTENÇÃO EM BANCO DE DADOS"), "REPARA",
                          QStringLiteral("Manutenção")),
                   window("Option2", "", QStringLiteral("06> ENVIO DE E-MAILS"), "Server",
                          QStringLiteral("Envia e-mail")),
                   hidden(window("Option7", "", QStringLiteral("07> ALTERA LAYOUT"), "lay")),
                   window("Option10", "", QStringLiteral("10> WEB"), "zolmaric"),
               });
    return all;
}

const QHash<QString, QList<MenuEntry>>& catalog()
{
    // Built once, at the first call, and C++ makes that initialisation thread-safe. Since the hash
    // is const from then on, references to its lists stay valid until the program ends.
    static const QHash<QString, QList<MenuEntry>> all = build();
    return all;
}

} // namespace

const QList<MenuEntry>& MenuCatalog::entries(const QString& group)
{
    // Static because a reference is returned: a local empty list would be gone when the caller
    // reads it.
    static const QList<MenuEntry> none;
    // Both catalog() calls give the same hash, so its iterators can be compared. The group name
    // must match exactly, upper and lower case included.
    auto it = catalog().find(group);
    return it == catalog().end() ? none : it.value();
}

// Needs the group because control names repeat between groups. The pointer aims into the catalog,
// so the caller must not delete it. Within a group the first match wins.
const MenuEntry* MenuCatalog::find(const QString& group, const QString& control)
{
    for (const MenuEntry& e : entries(group))
        if (e.control == control)
            return &e;
    // Reached for an unknown control and for an unknown group alike, since the latter gives an
    // empty list to search. Callers must test for null.
    return nullptr;
}

QString MenuCatalog::subMenuCaption(const QString& group)
{
    // The comparisons are of whole texts, so "OPERA" further down does not catch "OPERA2" or
    // "OPERA3" and the order of the tests does not matter.
    if (group == QLatin1String("OPERA3"))
        return QStringLiteral("Menu - Cadastros");
    if (group == QLatin1String("OPERA2"))
        return QStringLiteral("Menu - Financeiro");
    if (group == QLatin1String("OPERA"))
        return QStringLiteral("Menu - Operacional");
    if (group == QLatin1String("OPERA5"))
        return QStringLiteral("Menu - Comanda");
    // The "SENHA" groups belong to the main screen and have no window caption of their own, so
    // they end here with any unknown name.
    return QString();
}

bool mayUse(const UserSession& session, const MenuEntry& entry)
{
    // The empty right is tested first, so an entry without one never reaches HasPermission.
    // `visible` is not looked at: a hidden entry can still give true.
    return entry.right.isEmpty() || HasPermission(session, entry.right);
}

} // namespace tervix
