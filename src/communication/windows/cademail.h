#pragma once

#include "communication/EmailSubjects.h"

#include <QWidget>

class QAction;
class QComboBox;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace tervix {

struct AppContext;
class InputConventions;

// "Cadastro de Assuntos": the stored subjects of the salon's e-mails with their texts. Opened
// by the bulk e-mail window with its subject and message already in the boxes.
class cademail : public QWidget
{
    Q_OBJECT
public:
    explicit cademail(AppContext& context, QWidget* parent = nullptr);

    // The bulk e-mail window's subject and message, written into the boxes before showing.
    void takeSubject(const QString& subject, const QString& text);

    void grava();
    void novo();
    void altera();
    void exclui();

private:
    void build();
    void wire();
    void fillSubjects();
    void subjectLeft();
    void emptyBoxes();
    template <class F> bool guarded(F&& action);

    AppContext& m_context;
    EmailSubjects m_subjects;
    SubjectReload m_reload;
    InputConventions* m_conventions = nullptr;

    QMenuBar* m_menu = nullptr;
    QAction* m_grava = nullptr;
    QAction* m_novo = nullptr;
    QAction* m_altera = nullptr;
    QAction* m_exclui = nullptr;
    QAction* m_volta = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand4 = nullptr;
    QPushButton* SSCommand5 = nullptr;
    QPushButton* SSCommand8 = nullptr;
    QComboBox* A1 = nullptr;
    QPlainTextEdit* A2 = nullptr;
};

} // namespace tervix
