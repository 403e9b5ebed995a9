#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace tervix {

struct AppContext;

// "Lembrete de backup": shown modally at the program's exit when the reminder date has come.
// The exit writes the count into `nr` and the reminder date into `dt` before showing it.
class avisabac : public QDialog
{
    Q_OBJECT
public:
    avisabac(AppContext& context, QWidget* parent = nullptr);

    void saveReminder(); // Command1 "< Grava novo lembrete >"

private:
    AppContext& m_context;
    QComboBox* m_days = nullptr;
};

} // namespace tervix
