#pragma once

#include <QDialog>

class QLineEdit;

namespace tervix {

struct AppContext;

// A fresh installation has no user, and the main screen admits nobody without a password: the
// first start asks for the administrator's name and password (typed twice) and stores that user
// with every module right.
class FirstUser : public QDialog
{
    Q_OBJECT
public:
    explicit FirstUser(AppContext& context, QWidget* parent = nullptr);

    void accept() override;

private:
    AppContext& m_context;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
};

} // namespace tervix
