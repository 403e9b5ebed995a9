#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace tervix {

struct AppContext;

// "Dicas": a tip of the day picked at random from dica.txt, with the choice of showing the tips
// at start-up. When the salon has chosen not to see them, the window closes as it loads
// (closedAtLoad()) and shows nothing.
class frmTip : public QWidget
{
    Q_OBJECT
public:
    explicit frmTip(AppContext& context, QWidget* parent = nullptr);

    bool closedAtLoad() const { return m_closedAtLoad; }

    // Fills the tips from the file and shows one; false when the name is empty or no such file.
    bool LoadTips(const QString& fileName);
    void DisplayCurrentTip();
    void PickRandomTip();

private:
    AppContext& m_context;
    QStringList m_tips;
    int m_current = 0; // 1-based
    bool m_closedAtLoad = false;
    QLabel* m_tipText = nullptr;      // lblTipText
    QCheckBox* m_atStartup = nullptr; // chkLoadTipsAtStartup
};

} // namespace tervix
