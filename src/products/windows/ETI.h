#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class ReportControl;

// "Etiquetas de Código de Barra": one Code 39 label per code of a range, on sheets of 65.
class ETI : public QWidget
{
    Q_OBJECT
public:
    ETI(AppContext& context, QWidget* parent = nullptr);

    QLabel* Label3;        // the sheet's notice
    QLineEdit* n1;         // "Código inicial:"; advances to the code after the last label printed
    QLineEdit* n2;         // "Código final:" (its label is printed too)
    QPushButton* Command1; // builds the labels and prints them
    QPushButton* Command5; // "Volta"
    ReportControl* Report1;

private:
    void print();

    AppContext& m_context;
};

} // namespace tervix
