#pragma once

#include "foundation/MessageService.h"

#include <QPointer>
#include <QWidget>

namespace tervix {

// The message service of the running program: Qt message and input dialogs, in Portuguese.
class QtMessageService : public MessageService
{
protected:
    Answer showBox(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;

private:
    QWidget* ownerWindow();

    QPointer<QWidget> m_lastOwner;
};

} // namespace tervix
