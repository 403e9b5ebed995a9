/*
 * Turns one group of the menu catalog into a window of radio buttons and runs the entry whose
 * option is checked. The constructor builds the options in catalog order and advance() fetches the
 * same catalog list again by the group name, so an option is tied to its entry by position alone.
 * Both reads must therefore give the same entries in the same order.
 */
#include "foundation/windows/SubMenu.h"

#include "foundation/AppContext.h"
#include "foundation/MenuCatalog.h"
#include "foundation/widgets/MenuActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervix {

SubMenu::SubMenu(AppContext& context, const QString& group, QWidget* parent)
    : QWidget(parent), m_context(context), m_group(group)
{
    setObjectName(group);
    setWindowTitle(MenuCatalog::subMenuCaption(group));

    auto* layout = new QVBoxLayout(this);
    auto* banner = new QLabel(MenuCatalog::subMenuCaption(group), this);
    banner->setObjectName(QStringLiteral("Image6"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; padding: 8px;"));
    layout->addWidget(banner);
    auto* label = new QLabel(QStringLiteral("Marque a opção desejada e clique em avançar:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);

    auto* grid = new QGridLayout;
    auto* choices = new QButtonGroup(this);
    const QList<MenuEntry>& entries = MenuCatalog::entries(group);
    qsizetype visibleCount = 0;
    for (const MenuEntry& e : entries)
        visibleCount += e.visible ? 1 : 0;
    // The odd option goes to the left column: 7 visible entries give 4 rows, so the fifth one
    // shown (shown = 4) lands in row 0 of column 1. With no visible entry this is 0, but the
    // division below is then not reached.
    const qsizetype leftRows = (visibleCount + 1) / 2;
    qsizetype shown = 0;
    for (const MenuEntry& e : entries) {
        auto* option = new QRadioButton(e.caption, this);
        option->setObjectName(e.control);
        choices->addButton(option);
        // Hidden options are appended too: leaving one out would shift the later positions and
        // make advance() run the wrong entry.
        m_options.append(option);
        if (e.visible) {
            grid->addWidget(option, int(shown % leftRows), int(shown / leftRows));
            ++shown;
        } else {
            option->setVisible(false);
        }
    }
    layout->addLayout(grid);
    if (!m_options.isEmpty())
        m_options.first()->setChecked(true);

    auto* buttons = new QHBoxLayout;
    auto* go = new QPushButton(QStringLiteral("Avançar"), this);
    go->setObjectName(QStringLiteral("SSCommand2"));
    auto* back = new QPushButton(QStringLiteral("Volta"), this);
    back->setObjectName(QStringLiteral("Command5"));
    back->setToolTip(QStringLiteral("Volta"));
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(go, &QPushButton::clicked, this, &SubMenu::advance);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    CenterForm(this);
}

void SubMenu::advance()
{
    const QList<MenuEntry>& entries = MenuCatalog::entries(m_group);
    // The index of the checked option is used directly in the catalog list. An empty group has no
    // option, so nothing runs.
    for (qsizetype i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked()) {
            runMenuEntry(m_context, entries[i]);
            return;
        }
}

} // namespace tervix
