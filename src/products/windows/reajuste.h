#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;
enum class PriceField;

// "Reajuste / Desconto de Estoque": raises or lowers by a percentage the sale or cost price of
// every product of one group. Shown modally by the products registry; the work is done by
// ProductStore::adjustPrices.
class reajuste : public QDialog
{
    Q_OBJECT
public:
    explicit reajuste(AppContext& context, QWidget* parent = nullptr);

    void salePrices();
    void costPrices();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adjust(PriceField field);

    AppContext& m_context;
    QComboBox* E26 = nullptr;
    QLineEdit* E20 = nullptr;
    QLineEdit* E31 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace tervix
