#pragma once

#include <QWidget>

class QRadioButton;

namespace tervix {

struct AppContext;

// The shape the three sub-menus share: one option per entry in two columns (numbers running
// down the left column first), `SSCommand2` opening the chosen entry after its right is checked,
// `Command5` closing. Hidden entries are built and never shown.
class SubMenu : public QWidget
{
    Q_OBJECT
public:
    SubMenu(AppContext& context, const QString& group, QWidget* parent);

    // SSCommand2: opens the chosen entry's window; nothing at all when the right is missing.
    void advance();

private:
    AppContext& m_context;
    QString m_group;
    QList<QRadioButton*> m_options;
};

} // namespace tervix
