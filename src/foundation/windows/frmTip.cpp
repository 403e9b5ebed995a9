/*
 * Builds the tips window and fills it while it is constructed: the stored start-up choice is
 * looked at first, and only when tips are wanted is the file read, a random tip picked and its
 * text put in the label. LoadTips() leads to PickRandomTip(), which leads to DisplayCurrentTip();
 * they share the list of tips and the 1-based number of the current one.
 */
#include "foundation/windows/frmTip.h"

#include "data/DataFolder.h"
#include "foundation/AppContext.h"
#include "foundation/Tips.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace tervix {

frmTip::frmTip(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Dicas"));
    resize(420, 260);

    auto* layout = new QVBoxLayout(this);
    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);
    // The selector names this frame, so the labels inside it do not take the white background rule
    // themselves.
    picture->setStyleSheet(QStringLiteral("QFrame#Picture1 { background: white; }"));
    auto* inside = new QVBoxLayout(picture);
    auto* heading = new QLabel(QStringLiteral("Você sabia que..."), picture);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    inside->addWidget(heading);
    m_tipText = new QLabel(picture);
    m_tipText->setObjectName(QStringLiteral("lblTipText"));
    m_tipText->setWordWrap(true);
    // Tips are shown as typed: a tip holding "<b>" must not be taken for markup.
    m_tipText->setTextFormat(Qt::PlainText);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    inside->addWidget(m_tipText, 1);
    layout->addWidget(picture, 1);

    auto* bottom = new QHBoxLayout;
    m_atStartup =
        new QCheckBox(QStringLiteral("&Exibir dica, para iniciar o uso do software clique em OK"), this);
    m_atStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    bottom->addWidget(m_atStartup, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // Only the user's click stores the choice, at once.
    connect(m_atStartup, &QCheckBox::clicked, this, [](bool checked) { Tips::setShowAtStartup(checked); });
    CenterForm(this);

    // A constructor cannot usefully close a window that is not shown yet, so it only leaves a flag
    // for the opener to read. The tips file is not touched on this path and the check box stays
    // unchecked, which matches the stored choice.
    if (!Tips::showAtStartup()) {
        m_closedAtLoad = true;
        return;
    }
    // Setting the box from code emits toggled but not clicked, so this does not write the setting
    // back.
    m_atStartup->setChecked(true);
    if (!LoadTips(m_context.folder.filePath(QStringLiteral("dica.txt"))))
        m_tipText->setText(
            QStringLiteral("O arquivo de dicas dica.txt não foi encontrado. Crie-o como um arquivo "
                           "de texto simples, com uma dica em cada linha, e coloque-o na pasta do "
                           "programa."));
}

bool frmTip::LoadTips(const QString& fileName)
{
    const std::optional<QStringList> tips = Tips::read(fileName);
    if (!tips)
        return false;
    // Tips are added to those already loaded, so a second call picks from both files together. An
    // existing file without tips still counts as loaded and leaves the label empty.
    m_tips += *tips;
    PickRandomTip();
    return true;
}

void frmTip::DisplayCurrentTip()
{
    // The number is 1-based and the list 0-based: tip 3 is at index 2. A number outside 1 to size
    // leaves the label as it is.
    if (!m_tips.isEmpty() && m_current >= 1 && m_current <= m_tips.size())
        m_tipText->setText(m_tips.at(m_current - 1));
}

void frmTip::PickRandomTip()
{
    // The random value is at least 0 and below 1; Tips::pick turns it and the list size into the
    // tip number.
    m_current = Tips::pick(m_tips.size(), QRandomGenerator::global()->generateDouble());
    DisplayCurrentTip();
}

} // namespace tervix
