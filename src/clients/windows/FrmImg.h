#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tervix {

struct AppContext;

// "Foto": the client's main photo enlarged. Reads the main photo's name from the client
// registry when it opens.
class FrmImg : public QDialog
{
    Q_OBJECT
public:
    explicit FrmImg(AppContext& context, QWidget* parent = nullptr);

    // Shows `picture` enlarged, modally; a null picture shows nothing.
    void Imagem(const QPixmap& picture);

    // Esc hides the viewer without closing it (a closed viewer is deleted by the registry), so
    // the next opening of the photo shows the same viewer with the photo read anew.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadMainPhoto();

    AppContext& m_context;
    bool m_given = false; // Imagem() handed the picture: the registry's photo is not read
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace tervix
