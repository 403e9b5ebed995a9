#pragma once

#include "foundation/MessageService.h"

#include <QStringList>

namespace tervix {

// Answers every box without showing it ("Ok", and "Sim" to a question) and keeps the texts, so a
// benchmark can tell a view that stopped on a message from one that ran.
class SilentMessages : public MessageService
{
public:
    QStringList shown;

protected:
    Answer showBox(const QString& text, Buttons buttons, Icon, const QString&) override
    {
        shown << text;
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

} // namespace tervix
