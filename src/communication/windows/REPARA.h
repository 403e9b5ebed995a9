#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace tervix {

struct AppContext;

// "Manutenção": checks and compacts the data files of the salon's folder, all of them or the
// one picked by a double click.
class REPARA : public QWidget
{
    Q_OBJECT
public:
    REPARA(AppContext& context, QWidget* parent = nullptr);

    void repairAll();      // Command3 "&REPARAR"
    void repairSelected(); // double click on a name of File1

private:
    // Repairs one file; on success shows it in List1 and the next maintenance date.
    QString repairOne(class DataRepair& repair, const QString& name);

    AppContext& m_context;
    QListWidget* m_files = nullptr;
    QListWidget* m_repaired = nullptr;
    QLineEdit* m_next = nullptr;
};

} // namespace tervix
