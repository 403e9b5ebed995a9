/*
 * Opens the support page in the system's browser and tells the user in the window what happened.
 * The address is read from the settings when the window is built and kept in a hidden box;
 * connectToSupport() checks that text, then either opens the page and shows a link to it, or says
 * that no address is configured.
 */
#include "foundation/windows/msn.h"

#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/MenuActions.h"
#include "foundation/widgets/WindowProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace tervix {

msn::msn(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("msn"));
    setWindowTitle(QStringLiteral("Suporte On-Line"));
    setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    resize(392, 490);

    auto* layout = new QVBoxLayout(this);
    auto* connectButton = new QPushButton(this);
    connectButton->setObjectName(QStringLiteral("Command1"));
    connectButton->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    connectButton->setIconSize(QSize(48, 48));
    connectButton->setMinimumHeight(64);
    layout->addWidget(connectButton);

    // There is no browser inside the program: the page opens in the system's browser, and this
    // area tells the user so, where the page would have been shown.
    m_browser = new QLabel(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_browser->setWordWrap(true);
    m_browser->setAlignment(Qt::AlignCenter);
    m_browser->setOpenExternalLinks(true);
    m_browser->setTextFormat(Qt::RichText);
    m_browser->setStyleSheet(QStringLiteral("background: white;"));
    m_browser->hide();
    layout->addWidget(m_browser, 1);

    auto* notice =
        new QLabel(QStringLiteral("Você precisa estar conectado a internet para usar este serviço."), this);
    notice->setObjectName(QStringLiteral("Label1"));
    notice->setWordWrap(true);
    layout->addWidget(notice);
    auto* hours =
        new QLabel(QStringLiteral("Atendimento das 09:00 às 12:00 e das 14:00 às 17:00 horas."), this);
    hours->setObjectName(QStringLiteral("Label2"));
    hours->setWordWrap(true);
    layout->addWidget(hours);
    layout->addStretch();

    // A missing key gives an empty box. A setting changed later is not seen until the window is
    // built again.
    m_address = new QLineEdit(QSettings().value(AddressKey).toString(), this);
    m_address->setObjectName(QStringLiteral("Text2"));
    m_address->hide();

    connect(connectButton, &QPushButton::clicked, this, &msn::connectToSupport);
    CenterForm(this);
}

void msn::connectToSupport()
{
    m_browser->show();
    // Strict mode makes a malformed address invalid instead of letting it be repaired by
    // guesswork.
    const QUrl url(m_address->text().trimmed(), QUrl::StrictMode);
    // An empty box gives an invalid URL, and text without a scheme, such as "suporte/pagina",
    // parses as relative. Both go to the message about the missing configuration.
    if (url.isValid() && !url.isRelative()) {
        // Both values go in through one arg() call, which replaces the markers in a single pass.
        // With two chained calls, an encoded space ("%20") in the address would be taken for a
        // marker by the second. The label shows rich text, so both values are escaped; the visible
        // form also leaves out a password held in the URL.
        m_browser->setText(
            QStringLiteral(
                "A página de suporte foi aberta no navegador do computador:<br><a href=\"%1\">%2</a>")
                .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                     url.toDisplayString().toHtmlEscaped()));
        openLink(url);
    } else {
        m_browser->setText(QStringLiteral("O endereço da página de suporte não está configurado."));
    }
    m_context.messages.show(QStringLiteral("Aguarde alguns segundos para conectar."));
}

} // namespace tervix
