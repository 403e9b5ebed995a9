/*
 * Edits a user's password and the list of modules that user may enter. The grid is the working
 * copy: search() fills it from the stored rows, toggle() changes single rights in it, and save()
 * sends it whole with the name and password. Nothing the user changes in the grid reaches the
 * users file before save(). The stored password is not loaded, so it has to be typed for every
 * save, and it must differ from the passwords of other users.
 */
#include "foundation/windows/uso.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/Staff.h"
#include "foundation/UserPermissions.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tervix {

namespace {

// Creates a button, names it and adds it to the given layout. The parent owns it; the tip is set
// only when there is one.
QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const QString& text,
                    const QString& tip = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        b->setToolTip(tip);
    layout->addWidget(b);
    return b;
}

} // namespace

uso::uso(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("uso"));
    setWindowTitle(QStringLiteral("Permissões"));

    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);

    auto* actions = new QHBoxLayout;
    auto* grava = button(this, actions, "Command16", QStringLiteral("Grava"));
    auto* novo = button(this, actions, "Command8", QStringLiteral("Novo"));
    auto* altera = button(this, actions, "Command27", QStringLiteral("Altera"));
    auto* apaga = button(this, actions, "Command11", QStringLiteral("Apaga"));
    auto* volta = button(this, actions, "Command7", QStringLiteral("Volta"));
    actions->addStretch();
    layout->addLayout(actions);

    // Pairs each menu entry with the button that does the same work. The captions are plain ASCII,
    // which lets them be read as Latin-1.
    const struct
    {
        const char* name;
        const char* caption;
        QPushButton* button;
    } entries[] = {{"dfd", "Grava", grava},
                   {"fg", "Novo", novo},
                   {"ghg", "Altera", altera},
                   {"asd", "Apaga", apaga},
                   {"cvc", "Volta", volta}};
    for (const auto& e : entries) {
        QAction* a = menuEntry(menu, e.name, QString::fromLatin1(e.caption));
        QPushButton* b = e.button;
        // The entry presses the button instead of calling the action itself, so both share one
        // connection, and disabling a button also stops its menu entry.
        connect(a, &QAction::triggered, b, &QPushButton::click);
    }

    layout->addWidget(new QLabel(QStringLiteral("Nome do usuário:"), this));
    auto* userRow = new QHBoxLayout;
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("A1"));
    m_user->setEditable(false);
    userRow->addWidget(m_user, 1);
    auto* find = button(this, userRow, "Command6", QStringLiteral("..."),
                        QStringLiteral("Busca registro pelo campo ao lado."));
    layout->addLayout(userRow);

    layout->addWidget(new QLabel(QStringLiteral("Senha:"), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("A2"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Módulo"), QStringLiteral("Acesso")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->verticalHeader()->setVisible(false);
    layout->addWidget(m_grid, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Para liberar o acesso de um duplo clique sobre o módulo."), this));

    // Both buttons save in the same way; the flag only selects the message shown when no user is
    // chosen.
    connect(grava, &QPushButton::clicked, this, [this] { save(false); });
    connect(altera, &QPushButton::clicked, this, [this] { save(true); });
    connect(novo, &QPushButton::clicked, this, &uso::newUser);
    connect(apaga, &QPushButton::clicked, this, &uso::removeUser);
    connect(volta, &QPushButton::clicked, this, &QWidget::close);
    connect(find, &QPushButton::clicked, this, &uso::search);
    // The column is ignored: a double click on the module name works as well as one on its right.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggle(row); });

    auto* conventions = InputConventions::install(this);
    // Tells the user of a password already taken when the box is left, before the rights are
    // filled in.
    conventions->onExit(m_password, [this] { checkPassword(); });

    resize(460, 560);
    m_user->setFocus(Qt::OtherFocusReason);
    CenterForm(this);

    // A failed read leaves the list of names empty, but the window still opens with the default
    // rows.
    try {
        m_user->addItems(m_context.staff.nicknames(m_context.folder));
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
    // Adding items to an empty box selects the first one. Without this line the window would open
    // with a user already chosen, next to default rights that are not that user's.
    m_user->setCurrentIndex(-1);
    fill(UserPermissions::defaultRows());
}

void uso::fill(const QList<PermissionRow>& rows)
{
    // Going through zero rows discards the old items, so no text or colour from the previous user
    // remains. The stripes are applied last because the new items bring no colour of their own.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(rows[i].module));
        m_grid->setItem(i, 1, new QTableWidgetItem(rows[i].right));
    }
    StripeGrid(m_grid, vbColor(GridStripeColor));
}

QList<PermissionRow> uso::gridRows() const
{
    QList<PermissionRow> rows;
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        const QTableWidgetItem* module = m_grid->item(i, 0);
        const QTableWidgetItem* right = m_grid->item(i, 1);
        // A cell without an item counts as empty text, so the result has one entry for each grid
        // row, in grid order.
        rows.append({module ? module->text() : QString(), right ? right->text() : QString()});
    }
    return rows;
}

void uso::search()
{
    const QString name = m_user->currentText();
    // With no user chosen only the stripes are redrawn; the rows and the typed password stay.
    if (name.isEmpty()) {
        StripeGrid(m_grid, vbColor(GridStripeColor));
        return;
    }
    try {
        const QList<PermissionRow> rows = UserPermissions(m_context.folder).rowsOf(name);
        if (!rows.isEmpty())
            m_password->clear(); // the stored password is never shown: it is typed again to save
        fill(rows);
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
}

// Turns the right of one row around in the grid: empty or "Não" becomes "Sim", and "Sim" becomes
// "Não". Any other text is left alone, and the comparison is exact, so "sim" does not change.
void uso::toggle(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    QTableWidgetItem* right = m_grid->item(row, 1);
    // The cell may have no item yet; the new one belongs to the table once it is set.
    if (!right) {
        right = new QTableWidgetItem;
        m_grid->setItem(row, 1, right);
    }
    m_grid->setCurrentCell(row, 1);
    const QString text = right->text();
    // "Não" needs a Unicode literal: its UTF-8 form has four bytes, and read as Latin-1 it would
    // be four characters and match nothing. "Sim" is ASCII and has no such limit.
    if (text.isEmpty() || text == QStringLiteral("Não"))
        right->setText(QStringLiteral("Sim"));
    else if (text == QLatin1String("Sim"))
        right->setText(QStringLiteral("Não"));
}

void uso::checkPassword()
{
    // An empty box is allowed while the user moves about the form; save() is where it is refused.
    if (m_password->text().isEmpty())
        return;
    try {
        // The chosen name goes along so that a user's own current password is not reported as
        // taken. This check is only an early notice: save() gets its own answer when it writes.
        if (UserPermissions(m_context.folder)
                .passwordUsedByOther(m_user->currentText(), m_password->text())) {
            m_context.messages.show(QStringLiteral("A senha digitada já está em uso para outro usuário."));
            m_password->clear();
        }
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
}

// Stores the form for the chosen user. The name is checked before the password, and each refusal
// puts the focus on the box to fill in. After a successful save the form keeps its contents, so
// more rights can be changed and saved again.
void uso::save(bool alter)
{
    const QString name = m_user->currentText();
    if (name.isEmpty()) {
        m_context.messages.show(alter ? QStringLiteral("Consulte o usuário para depois alterar.")
                                      : QStringLiteral("O campo [Nome], não pode ficar em branco."));
        m_user->setFocus();
        return;
    }
    if (m_password->text().isEmpty()) {
        m_context.messages.show(QStringLiteral("O campo [Senha], não pode ficar em branco."));
        m_password->setFocus();
        return;
    }
    try {
        // The name, the password and the whole grid go in one call, so rows the user did not touch
        // are sent too.
        const auto result = UserPermissions(m_context.folder).save(name, m_password->text(), gridRows());
        if (result == UserPermissions::SaveResult::PasswordInUse) {
            // The password alone identifies the user at the login: it can never be shared.
            m_context.messages.show(QStringLiteral("A senha digitada já está em uso para outro usuário."));
            m_password->clear();
            m_password->setFocus();
            return;
        }
        m_context.messages.show(QStringLiteral("Operação realizada."));
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
}

void uso::removeUser()
{
    if (!m_context.messages.ask(QStringLiteral("Confirma exclusão?")))
        return;
    try {
        UserPermissions(m_context.folder).remove(m_user->currentText());
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
        // After a failed removal the form is left as it was, so the user's rights are still in
        // view.
        return;
    }
    // The name stays in the list after the removal, because the list comes from the staff and not
    // from the users file.
    newUser();
}

// Puts the password and the rights back to their starting state without touching the file. The
// chosen name stays selected, and the focus goes there so another can be picked.
void uso::newUser()
{
    m_password->clear();
    fill(UserPermissions::defaultRows());
    m_user->setFocus();
}

} // namespace tervix
