/*
 * Lets the user view and change the salon's own data. The constructor loads the profile into
 * m_stored and fills the boxes from it; shown() turns the boxes back into a profile, which save()
 * and closeEvent() write. m_stored holds what was last read or written and moves forward once a
 * write has succeeded, which is how closing can tell whether edits are pending. The two writes
 * differ: save() calls saveWithOnlineEmail, closing calls the plain save.
 */
#include "foundation/windows/CADEMPE.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tervix {

namespace {

// A maxLength of 0 sets no limit here, so the box keeps QLineEdit's own large default.
QLineEdit* field(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Unlike the form builder's picture button, the command is told to screen readers, not shown as a tip.
QPushButton* pictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap picture,
                           const QString& hint)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setAccessibleName(hint);
    return b;
}

} // namespace

CADEMPE::CADEMPE(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("CADEMPE"));
    setWindowTitle(QStringLiteral("Cadastro do Tervix"));
    // The title and close hints are among the buttons ownedWindowFlags looks for, so a window with
    // these flags keeps them when the registry hands it to the main screen and gets no minimize or
    // maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* menu = new QMenuBar(this);
    QAction* ere = menuEntry(menu, "ere", QStringLiteral("Grava"));
    QAction* fgf = menuEntry(menu, "fgf", QStringLiteral("Volta"));

    auto* command20 = pictureButton(this, QStringLiteral("Command20"), QStyle::SP_DialogSaveButton,
                                    QStringLiteral("Grava"));
    auto* command16 = pictureButton(this, QStringLiteral("Command16"), QStyle::SP_DialogCloseButton,
                                    QStringLiteral("Volta"));

    m_name = field(this, QStringLiteral("A1"));
    m_phone = field(this, QStringLiteral("A4"));
    m_address = field(this, QStringLiteral("A9"));
    m_city = field(this, QStringLiteral("a12"));
    m_taxNumber = field(this, QStringLiteral("A23"), 64);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command20);
    buttons->addWidget(command16);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* grid = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    grid->addWidget(label("NOME / NOME FANTASIA OU RAZÃO SOCIAL:"), 0, 0);
    grid->addWidget(label("TELEFONE:"), 0, 1);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(m_phone, 1, 1);
    grid->addWidget(label("ENDEREÇO:"), 2, 0, 1, 2);
    grid->addWidget(m_address, 3, 0, 1, 2);
    grid->addWidget(label("CIDADE - UF:"), 4, 0);
    grid->addWidget(label("CNPJ OU CPF:"), 4, 1);
    grid->addWidget(m_city, 5, 0);
    grid->addWidget(m_taxNumber, 5, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    // The five fields above share the program's feel (colours, Enter as Tab); the e-mail box
    // was left out of it on purpose: default colours, and Enter stays in it.
    InputConventions* conventions = InputConventions::install(this);
    // Here entering a field does not select its text.
    for (QLineEdit* e : {m_name, m_phone, m_address, m_city, m_taxNumber})
        conventions->keepCaret(e);
    // Created after the install call above, so the box does not exist yet when the conventions are
    // set up; creating it with the other five could bring it under them.
    m_email = field(this, QStringLiteral("MaskEdBox2"), 64);
    grid->addWidget(label("E-MAIL:"), 6, 0, 1, 2);
    grid->addWidget(m_email, 7, 0, 1, 2);

    setTabOrder(m_name, m_phone);
    setTabOrder(m_phone, m_address);
    setTabOrder(m_address, m_city);
    setTabOrder(m_city, m_taxNumber);
    setTabOrder(m_taxNumber, m_email);

    connect(command20, &QPushButton::clicked, this, &CADEMPE::save);
    connect(ere, &QAction::triggered, this, &CADEMPE::save);
    connect(command16, &QPushButton::clicked, this, &CADEMPE::goBack);
    connect(fgf, &QAction::triggered, this, &CADEMPE::goBack);

    // When load throws, the assignment does not take place: the warning is shown and the boxes are
    // filled from the default-built m_stored.
    try {
        m_stored = SalonProfile::load(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
    }
    m_name->setText(m_stored.name);
    m_phone->setText(m_stored.phone);
    m_address->setText(m_stored.address);
    m_city->setText(m_stored.city);
    m_taxNumber->setText(m_stored.taxNumber);
    m_email->setText(m_stored.email);

    // The height comes from the finished layout, so this has to follow the last widget added;
    // setFixedSize then locks the size just set.
    resize(560, sizeHint().height());
    setFixedSize(size());
    // The picture buttons come first in the tab order, but the name is the first field.
    m_name->setFocus(Qt::OtherFocusReason);
    // The window is not visible yet, so the placing waits for its first showing; the resize above
    // marks the size as explicit, and that step then leaves it alone.
    CenterForm(this);
}

// Starts from a copy of m_stored so that whatever the profile holds beyond these six boxes is
// carried along unchanged.
SalonProfile CADEMPE::shown() const
{
    SalonProfile p = m_stored;
    p.name = m_name->text();
    p.phone = m_phone->text();
    p.address = m_address->text();
    p.city = m_city->text();
    p.taxNumber = m_taxNumber->text();
    p.email = m_email->text();
    return p;
}

void CADEMPE::save()
{
    const SalonProfile p = shown();
    try {
        p.saveWithOnlineEmail(m_context.folder);
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // Reached after a successful write. After a failed one m_stored keeps the old values, so
    // closing the window still finds the edits and tries again.
    m_stored = p;
    emit m_context.events.salonProfileSaved();
    m_context.messages.show(QStringLiteral("Operação realizada."));
}

// close() delivers closeEvent, so going back also writes pending edits, and the window stays open
// when that write fails.
void CADEMPE::goBack()
{
    close();
}

void CADEMPE::closeEvent(QCloseEvent* event)
{
    // What was edited since the last save is kept as the window closes, without a question.
    const SalonProfile p = shown();
    if (!p.sameShownFields(m_stored)) {
        try {
            p.save(m_context.folder);
            m_stored = p;
            emit m_context.events.salonProfileSaved();
        } catch (const DataError& e) {
            m_context.messages.warn(e.message());
            event->ignore(); // the edits stay on the screen rather than being lost
            return;
        }
    }
    event->accept();
}

} // namespace tervix
