#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tervix {

struct AppContext;

// "Backup": copies the salon's folder into the day's backup folder.
class AUTO : public QWidget
{
    Q_OBJECT
public:
    AUTO(AppContext& context, QWidget* parent = nullptr);

    void runBackup(); // Command1 "Realiza BACKUP "

private:
    AppContext& m_context;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_time = nullptr;
    QLabel* m_place = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace tervix
