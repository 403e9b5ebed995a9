#include "foundation/widgets/LookAndLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QToolButton>
#include <QTranslator>

namespace tervix {

namespace {

QString themeFolder()
{
    for (const QString& base : QIcon::themeSearchPaths()) {
        const QDir dir(base + QLatin1Char('/') + QLatin1String(IconTheme));
        if (dir.exists(QStringLiteral("index.theme")))
            return dir.path();
    }
    return QString();
}

// Qt's translations of its own texts, installed once for the whole run.
bool loadQtTranslations()
{
    static const bool loaded = [] {
        auto* translator = new QTranslator(qApp);
        if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        return QCoreApplication::installTranslator(translator);
    }();
    return loaded;
}

} // namespace

QIcon themeIcon(const QString& path)
{
    const QString folder = themeFolder();
    if (folder.isEmpty() || path.isEmpty())
        return QIcon();
    const QString file = folder + QLatin1Char('/') + path;
    if (!QFileInfo::exists(file))
        return QIcon();
    QIcon icon(file);
    // Without Qt's SVG engine the file is there but draws nothing.
    if (icon.pixmap(QSize(16, 16)).isNull())
        return QIcon();
    return icon;
}

void showPictureOrText(QToolButton* button, const QIcon& picture, Qt::ToolButtonStyle withPicture)
{
    button->setIcon(picture);
    button->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : withPicture);
}

bool setUpLookAndLanguage()
{
    // Not every platform plug-in tells Qt where the system's icon themes lie (the offscreen one
    // of the tests does not): the system's data folders hold them.
    QStringList searchPath = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!searchPath.contains(folder))
            searchPath.append(folder);
    QIcon::setThemeSearchPaths(searchPath);
    // The style asks the icon theme for its standard pictures (save, close, delete…).
    if (!themeFolder().isEmpty())
        QIcon::setThemeName(QLatin1String(IconTheme));
    return loadQtTranslations();
}

} // namespace tervix
