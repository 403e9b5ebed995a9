#include "foundation/widgets/WindowRegistry.h"

#include "foundation/AppContext.h"

#include <QDialog>
#include <QEventLoop>

namespace tervix {

WindowRegistry::WindowRegistry(AppContext& context) : m_context(context) {}

void WindowRegistry::add(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::contains(const QString& name) const
{
    return m_factories.contains(name);
}

QWidget* WindowRegistry::find(const QString& name) const
{
    auto it = m_open.find(name);
    return it == m_open.end() ? nullptr : it.value().data();
}

QWidget* WindowRegistry::get(const QString& name)
{
    if (QWidget* w = find(name))
        return w;
    auto it = m_factories.find(name);
    if (it == m_factories.end())
        return nullptr;
    QWidget* w = it.value()(m_context, m_main);
    if (!w)
        return nullptr;
    if (w->parentWidget())
        w->setWindowFlag(Qt::Window, true);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    m_open.insert(name, w);
    return w;
}

QWidget* WindowRegistry::open(const QString& name)
{
    QWidget* w = get(name);
    if (!w)
        return nullptr;
    w->setWindowModality(Qt::NonModal);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void WindowRegistry::openModal(const QString& name)
{
    QWidget* w = get(name);
    if (!w)
        return;
    QPointer<QWidget> guard(w);
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->exec();
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tervix
