#pragma once

#include <QHash>
#include <QWidget>

class QLineEdit;

namespace tervix {

struct AppContext;

// "Cadastro de Senhas": changes the per-module passwords once the main password has been given
// (Enter in A1). The stored passwords cannot be shown: every box starts empty, and a box left
// empty keeps its module's password.
class CADSENHA : public QWidget
{
    Q_OBJECT
public:
    explicit CADSENHA(AppContext& context, QWidget* parent = nullptr);

    bool unlocked() const { return m_unlocked; }
    void verifyMain(); // Enter in A1
    void confirm();    // SSCommand6 "&Confirma"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& m_context;
    QLineEdit* m_main = nullptr;        // A1
    QHash<QString, QLineEdit*> m_boxes; // the module boxes, by field
    QLineEdit* m_firstModule = nullptr;
    bool m_unlocked = false;
};

} // namespace tervix
