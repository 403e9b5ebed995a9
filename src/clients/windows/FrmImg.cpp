#include "clients/windows/FrmImg.h"

#include "clients/ClientPhotos.h"
#include "clients/windows/CLIENTE.h"
#include "foundation/AppContext.h"
#include "foundation/widgets/WindowProcedures.h"
#include "foundation/widgets/WindowRegistry.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervix {

FrmImg::FrmImg(AppContext& context, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImg"));
    setWindowTitle(QStringLiteral("Foto"));
    auto* layout = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setMinimumSize(796, 521);
    layout->addWidget(Image1, 1);
    Command1 = new QPushButton(QStringLiteral("&Volta"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);

    // The main photo lies in `fotos`; a name written as a path inside the program's folder is
    // found there too. No file: an empty picture, no message.
    CLIENTE* registry = context.windows ? context.windows->find<CLIENTE>(QStringLiteral("CLIENTE")) : nullptr;
    if (registry) {
        const QString path = ClientPhotos(context.folder).viewerPath(registry->mainPhoto());
        QPixmap picture;
        if (!path.isEmpty() && picture.load(path))
            Image1->setPixmap(picture);
    }
    CenterForm(this);
}

void FrmImg::Imagem(const QPixmap& picture)
{
    if (picture.isNull())
        return;
    Image1->setPixmap(picture);
    exec();
}

} // namespace tervix
