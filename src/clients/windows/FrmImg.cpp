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

FrmImg::FrmImg(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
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

    loadMainPhoto();
    CenterForm(this);
}

void FrmImg::reject()
{
    // QDialog::done() closes the dialog too (Qt 6.3 on): hide it only.
    hide();
    setResult(QDialog::Rejected);
}

void FrmImg::showEvent(QShowEvent* event)
{
    // Each opening reads the registry's main photo anew: a viewer left hidden (Esc) must not
    // show the previous client's picture.
    if (!m_given)
        loadMainPhoto();
    QDialog::showEvent(event);
}

void FrmImg::loadMainPhoto()
{
    // The main photo lies in `fotos`; a name written as a path inside the program's folder is
    // found there too. No file: an empty picture, no message.
    Image1->clear();
    CLIENTE* registry =
        m_context.windows ? m_context.windows->find<CLIENTE>(QStringLiteral("CLIENTE")) : nullptr;
    if (!registry)
        return;
    const QString path = ClientPhotos(m_context.folder).viewerPath(registry->mainPhoto());
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        Image1->setPixmap(picture);
}

void FrmImg::Imagem(const QPixmap& picture)
{
    if (picture.isNull())
        return;
    Image1->setPixmap(picture);
    m_given = true;
    exec();
    m_given = false;
}

} // namespace tervix
