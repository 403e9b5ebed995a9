/*
 * Adds, changes and deletes stored pairs of subject and text, with one editable combo box for the
 * subject and one text box for its text. Menu actions and picture buttons lead to the same slots,
 * which hand the boxes to m_subjects and empty them after a success. A refused or failed operation
 * leaves the boxes as they were. m_reload decides when leaving the subject box brings in a stored
 * text, so code that fills or empties the boxes also settles it on the subject now shown.
 */
#include "communication/windows/cademail.h"

#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tervix {

cademail::cademail(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_subjects(context.folder), m_reload(context.folder)
{
    setObjectName(QStringLiteral("cademail"));
    setWindowTitle(QStringLiteral("Cadastro de Assuntos"));
    // The combo box must exist before wire() connects it and fillSubjects() fills it.
    build();
    wire();
    fillSubjects();
    CenterForm(this);
    A1->setFocus(Qt::OtherFocusReason);
}

template <class F> bool cademail::guarded(F&& action)
{
    return runGuarded(m_context.messages, std::forward<F>(action));
}

void cademail::build()
{
    auto* outer = new QVBoxLayout(this);
    m_menu = named(new QMenuBar(this), "menu");
    m_grava = m_menu->addAction(QStringLiteral("Grava"));
    m_novo = m_menu->addAction(QStringLiteral("Novo"));
    m_altera = m_menu->addAction(QStringLiteral("Altera"));
    m_exclui = m_menu->addAction(QStringLiteral("Exclui"));
    m_volta = m_menu->addAction(QStringLiteral("Volta"));
    outer->setMenuBar(m_menu);

    // The picture buttons repeat the menu, in its order.
    auto* bar = new QHBoxLayout;
    SSCommand1 = pictureButton(this, bar, "SSCommand1", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"));
    SSCommand2 = pictureButton(this, bar, "SSCommand2", QStyle::SP_FileIcon, QStringLiteral("Novo"));
    SSCommand4 =
        pictureButton(this, bar, "SSCommand4", QStyle::SP_FileDialogContentsView, QStringLiteral("Altera"));
    SSCommand5 = pictureButton(this, bar, "SSCommand5", QStyle::SP_TrashIcon, QStringLiteral("Exclui"));
    SSCommand8 =
        pictureButton(this, bar, "SSCommand8", QStyle::SP_DialogCloseButton, QStringLiteral("Volta"));
    bar->addStretch();
    outer->addLayout(bar);

    auto* g = new QGridLayout;
    A1 = combo(this, "A1");
    g->addWidget(new QLabel(QStringLiteral("Assunto:"), this), 0, 0);
    g->addWidget(A1, 0, 1);
    A2 = named(new QPlainTextEdit(this), "A2");
    A2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(A2, 1, 0, 1, 2);
    outer->addLayout(g);
    setTabOrder(A1, A2);
    resize(560, 420);
}

void cademail::wire()
{
    m_conventions = InputConventions::install(this);
    m_conventions->onExit(A1, [this] { subjectLeft(); });
    connect(A1, &QComboBox::activated, this, [this] { subjectLeft(); });

    // Ties a menu action and its picture button to one slot, so the two ways in cannot drift
    // apart.
    const auto both = [this](QAction* action, QPushButton* picture, void (cademail::*slot)()) {
        connect(action, &QAction::triggered, this, slot);
        connect(picture, &QPushButton::clicked, this, slot);
    };
    both(m_grava, SSCommand1, &cademail::grava);
    both(m_novo, SSCommand2, &cademail::novo);
    both(m_altera, SSCommand4, &cademail::altera);
    both(m_exclui, SSCommand5, &cademail::exclui);
    connect(m_volta, &QAction::triggered, this, &QWidget::close);
    connect(SSCommand8, &QPushButton::clicked, this, &QWidget::close);
}

// Reloads the list without losing what is typed: clear() also wipes the edit line and addItems
// selects the first entry, so the text is saved first and put back last. If reading fails the list
// stays empty but the typed text returns.
void cademail::fillSubjects()
{
    const QString typed = A1->currentText();
    A1->clear();
    guarded([this] { A1->addItems(m_subjects.subjects()); });
    A1->setCurrentIndex(-1);
    A1->setEditText(typed);
}

void cademail::takeSubject(const QString& subject, const QString& text)
{
    A1->setEditText(subject);
    A2->setPlainText(text);
    // The text handed in belongs to the subject handed in: a Tab through the subject keeps it.
    m_reload.settle(subject);
}

// Runs on leaving the box and on picking an entry. Without a text from m_reload, A2 keeps its
// content.
void cademail::subjectLeft()
{
    guarded([this] {
        if (const auto text = m_reload.textOnLeave(A1->currentText()))
            A2->setPlainText(*text);
    });
}

// Settling on the empty subject keeps m_reload in step with the emptied box, as takeSubject() does
// for a filled one.
void cademail::emptyBoxes()
{
    A1->setEditText(QString());
    A2->clear();
    m_reload.settle(QString());
    A1->setFocus(Qt::OtherFocusReason);
}

// An empty subject only brings the focus back. Both an error and a false from add() end the method
// with the boxes untouched, so the typed text is not lost.
void cademail::grava()
{
    const QString subject = A1->currentText();
    if (subject.isEmpty()) {
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool added = false;
    if (!guarded([&] { added = m_subjects.add({subject, A2->toPlainText()}); }) || !added)
        return;
    m_context.messages.show(QStringLiteral("Inclusão realizada com sucesso."));
    // The new subject joins the list directly, which saves reading all subjects again.
    A1->addItem(subject);
    emptyBoxes();
}

void cademail::novo()
{
    emptyBoxes();
}

// The list in A1 needs no update here, because only the text belonging to the subject is replaced.
void cademail::altera()
{
    bool changed = false;
    if (!guarded([&] { changed = m_subjects.change({A1->currentText(), A2->toPlainText()}); }) || !changed)
        return;
    m_context.messages.show(QStringLiteral("Alteração realizada com sucesso."));
    emptyBoxes();
}

void cademail::exclui()
{
    const QString subject = A1->currentText();
    if (subject.isEmpty()) {
        A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Looking the subject up first means an unknown one ends here without a question, and the
    // question quotes the subject as it is stored.
    std::optional<EmailSubject> stored;
    if (!guarded([&] { stored = m_subjects.find(subject); }) || !stored)
        return;
    if (!m_context.messages.ask(
            QStringLiteral("Excluir o assunto \"%1\" e o seu texto?").arg(stored->subject)))
        return;
    bool removed = false;
    if (!guarded([&] { removed = m_subjects.remove(subject); }) || !removed)
        return;
    m_context.messages.show(QStringLiteral("Excusão realizada com sucesso."));
    // fillSubjects() puts back whatever the edit line holds, so the line is emptied first;
    // otherwise the deleted subject would be written into it again.
    A1->setEditText(QString());
    fillSubjects();
    emptyBoxes();
}

} // namespace tervix
