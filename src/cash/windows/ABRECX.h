#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;

// "Abre Caixa" and "Fecha Caixa": the money put into the cash at the start of the day (a credit)
// or taken out at its end (a debit). Confirming posts the entry, closes the window and brings the
// cash window's day view up to date.
class CashMovementDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Opening, Closing };
    CashMovementDialog(Kind kind, AppContext& context, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* A1;          // the amount
    QPushButton* Command28; // "01- CONFIRMA"
    QLineEdit* NN;          // code of the posted entry

private:
    void confirm();

    Kind m_kind;
    AppContext& m_context;
};

class ABRECX : public CashMovementDialog
{
    Q_OBJECT
public:
    ABRECX(AppContext& context, QWidget* parent = nullptr)
        : CashMovementDialog(Kind::Opening, context, parent)
    {
    }
};

class FECHACX : public CashMovementDialog
{
    Q_OBJECT
public:
    FECHACX(AppContext& context, QWidget* parent = nullptr)
        : CashMovementDialog(Kind::Closing, context, parent)
    {
    }
};

} // namespace tervix
