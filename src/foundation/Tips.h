#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tervix {

// The tips of the day: dica.txt in the program's folder, one tip per line, and the per-user
// setting that says whether they are shown at start-up.
struct Tips
{
    // Every line of the file as read, empty lines included; nullopt when the name is empty or no
    // such file exists (or it cannot be read). Files written on the salon's old PCs are
    // Windows-1252; a file in UTF-8 (with or without its mark) is read as UTF-8.
    static std::optional<QStringList> read(const QString& fileName);

    // The 1-based position of the tip for a random number from 0 up to (not including) 1: each
    // tip equally likely. 0 when there is no tip.
    static int pick(qsizetype count, double random);

    // Settings section "Options", key "Show Tips at Startup": "1" shows, "0" does not; absent shows.
    static bool showAtStartup();
    static void setShowAtStartup(bool show);
    static inline const QString SettingKey = QStringLiteral("Options/Show Tips at Startup");
};

} // namespace tervix
