#pragma once

#include "foundation/SalonProfile.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tervix {

struct AppContext;

// "Cadastro do Tervix": the salon's own data. "Grava" writes the profile and copies its e-mail
// into the online login; closing the window writes what was edited since.
class CADEMPE : public QWidget
{
    Q_OBJECT
public:
    CADEMPE(AppContext& context, QWidget* parent = nullptr);

    void save();   // Command20, menu "Grava"
    void goBack(); // Command16, menu "Volta"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SalonProfile shown() const;

    AppContext& m_context;
    SalonProfile m_stored;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_taxNumber = nullptr;
    QLineEdit* m_email = nullptr;
};

} // namespace tervix
