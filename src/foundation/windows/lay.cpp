/*
 * Lets the user choose between two screen layouts and stores the choice as the text "1" or "2" in
 * the program folder. The constructor builds the controls, then marks the option that matches the
 * stored value; save() turns the marked option back into text, writes it and signals that the
 * program must end. The buttons and the menu entries lead to the same two actions, saving and
 * closing.
 */
#include "foundation/windows/lay.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/StartUp.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervix {

lay::lay(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("lay"));
    setWindowTitle(QStringLiteral("Define Layout"));
    setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Grava"), this);
    save->setObjectName(QStringLiteral("Command16"));
    auto* back = new QPushButton(QStringLiteral("Volta"), this);
    back->setObjectName(QStringLiteral("Command7"));
    buttons->addWidget(save);
    buttons->addWidget(back);
    buttons->addStretch();
    layout->addLayout(buttons);
    QAction* saveEntry = menuEntry(menu, "fghf", QStringLiteral("Grava"));
    QAction* backEntry = menuEntry(menu, "dfgf", QStringLiteral("Volta"));

    auto* options = new QHBoxLayout;
    m_first = new QRadioButton(QStringLiteral("Layout 1"), this);
    m_first->setObjectName(QStringLiteral("Option1"));
    m_second = new QRadioButton(QStringLiteral("Layout 2"), this);
    m_second->setObjectName(QStringLiteral("Option2"));
    // One choice at a time; none is chosen while the stored value is neither "1" nor "2", and
    // a chosen option stays chosen when clicked again.
    auto* group = new QButtonGroup(this);
    group->addButton(m_first);
    group->addButton(m_second);
    options->addWidget(m_first);
    options->addWidget(m_second);
    layout->addLayout(options);

    connect(save, &QPushButton::clicked, this, &lay::save);
    connect(saveEntry, &QAction::triggered, this, &lay::save);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(backEntry, &QAction::triggered, this, &QWidget::close);
    m_first->setFocus(Qt::OtherFocusReason);
    CenterForm(this);

    // Read last, when the window is fully built, so a failed read costs only the preselection: the
    // message is shown and both options stay unmarked. A stored "2" leaves the first option off
    // and marks the second; any other text than "1" or "2" marks neither.
    try {
        const QString choice = readLayoutChoice(m_context.folder);
        m_first->setChecked(choice == QLatin1String("1"));
        m_second->setChecked(choice == QLatin1String("2"));
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
}

void lay::save()
{
    try {
        // Stays empty when no option is marked, and is handed on like that. At the next start
        // VERI::load opens the main screen only for "1" or "2".
        QString choice;
        if (m_first->isChecked())
            choice = QStringLiteral("1");
        else if (m_second->isChecked())
            choice = QStringLiteral("2");
        // The confirmation depends on the returned value, so a write that reports false is not
        // announced as done.
        if (saveLayoutChoice(m_context.folder, choice))
            m_context.messages.show(
                QStringLiteral("Operação realizada, o software será fechado para validar a alteração."));
    } catch (const DataError& e) {
        m_context.messages.show(e.message());
    }
    // Reached on every path through this method, also after a data error, once the user has
    // dismissed any message. Slots connected directly run before the window closes, so they still
    // find it open.
    emit programEnded();
    close();
}

} // namespace tervix
