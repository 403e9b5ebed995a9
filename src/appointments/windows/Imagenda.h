#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Agenda -> Relatórios": prints the day the appointment book shows: the whole day, the day of
// the book's professional, or a blank sheet of the day. The book's date and professional are
// read at each click on "&Imprime".
class Imagenda : public QWidget
{
    Q_OBJECT
public:
    explicit Imagenda(AppContext& context, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QRadioButton* Option1 = nullptr;   // the whole day
    QRadioButton* Option2 = nullptr;   // one professional's day
    QRadioButton* Option3 = nullptr;   // a blank sheet
    QPushButton* SSCommand7 = nullptr; // "&Imprime"
    QPushButton* SSCommand1 = nullptr; // "&Seleciona"
    QPushButton* SSCommand5 = nullptr; // "&Volta"
    ReportControl* Report1 = nullptr;

    void imprime();

private:
    void failed(const QString& message);

    AppContext& m_context;
};

} // namespace tervix
