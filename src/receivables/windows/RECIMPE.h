#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Contas a Receber -> Relatórios": the nine receivables reports of a period. The client, type and
// plan of accounts of the filtered reports are those the search window `recbus` shows.
class RECIMPE : public QWidget
{
    Q_OBJECT
public:
    RECIMPE(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* D1;                // "DT.INICIAL:"
    QLineEdit* D2;                // "DT.FINAL:"
    QList<QRadioButton*> Options; // Option1 .. Option9
    QPushButton* SSCommand7;      // "&Imprime"
    QPushButton* SSCommand1;      // "&Seleciona"
    QPushButton* SSCommand5;      // "&Volta"
    ReportControl* Report1;
    ReportControl* Report2;

private:
    void keepValidDate(QLineEdit* field);
    // The text the search window's field shows now; empty when the search window is not open.
    QString searchField(const QString& name) const;
    void print();
    void choosePrinter();

    AppContext& m_context;
    QButtonGroup* m_options;
};

} // namespace tervix
