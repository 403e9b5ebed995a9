#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tervix {

struct AppContext;
struct MenuEntry;

// The main screen: the login by password alone, the salon's data, and every way into the
// program (menu bar, six image buttons with F1 to F6, the picture tabs). Leaving it counts the
// exit, shows the backup reminder when its date has come and ends the program.
class SENHA : public QMainWindow
{
    Q_OBJECT
public:
    explicit SENHA(AppContext& context, QWidget* parent = nullptr);

    // The login with the text of the password box `A1`, which is emptied. A password that
    // identifies nobody shows "Senha não cadastrada." and, at the first login, ends the program
    // without counting an exit; once a user is logged in, that user stays, and leaving the box
    // empty does nothing. Once a user is logged in, no login runs while a window of the program
    // other than the sub-menus is open: the user is asked to close them, named, first.
    void login();
    // Leaves the main screen as its exit menu does (the exit is counted once).
    void leave() { close(); }
    // Ends the program at once, without the exit count or the backup reminder: after a password
    // that identifies nobody, and when a new layout is saved.
    void endProgram();

signals:
    // The program must end now (after an exit, or after a password that identifies nobody).
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuBar();
    void buildScreen();
    void loadSalon();
    void runEntry(const MenuEntry& entry);
    void showButtonPicture(QToolButton* button, bool hover);
    void runExit();
    // The windows on the screen other than the main screen and the sub-menus.
    QList<QWidget*> userWindows() const;
    // Raises the windows over the main screen (restoring the minimized), the first one active.
    void bringForward(const QList<QWidget*>& windows);

    AppContext& m_context;
    QLabel* m_name = nullptr;
    QLabel* m_phone = nullptr;
    QLabel* m_taxNumber = nullptr;
    QLabel* m_userName = nullptr;
    QLineEdit* m_site = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_logIn = nullptr;
    QTableWidget* m_permissions = nullptr;
    QList<QToolButton*> m_buttons;
    QList<QLabel*> m_captions; // the words under each image button
    bool m_ending = false;     // the program is ending: no further login, no exit count
    bool m_exitDone = false;   // the exit has been counted
};

} // namespace tervix
