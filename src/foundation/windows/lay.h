#pragma once

#include <QWidget>

class QRadioButton;

namespace tervix {

struct AppContext;

// "Define Layout": the screen layout read at every start. Saving ends the program so that the
// next start uses the new choice.
class lay : public QWidget
{
    Q_OBJECT
public:
    explicit lay(AppContext& context, QWidget* parent = nullptr);

    void save(); // Command16 "Grava"

signals:
    void programEnded();

private:
    AppContext& m_context;
    QRadioButton* m_first = nullptr;
    QRadioButton* m_second = nullptr;
};

} // namespace tervix
