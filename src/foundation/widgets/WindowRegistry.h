#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tervix {

struct AppContext;

// Opens each window of the program as its single instance and hands windows to each other.
// Every window is registered once, under the program's name for it ("CLIENTE", "SER"…), with
// the function that builds it. Opening a window that is open brings it forward; a window that
// was closed is built again when asked for.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget*(AppContext&, QWidget* parent)>;

    explicit WindowRegistry(AppContext& context);

    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const;
    // Every registered name, in the order of registration.
    QStringList names() const { return m_names; }

    // Shows the window modeless (building it when needed) and brings it forward, restoring it
    // when it was minimized, and activates it.
    QWidget* open(const QString& name);
    // Shows the window modally over the window that asks for it (the active window unless
    // `caller` says otherwise) and returns when it closes; the focus then goes back to the caller.
    void openModal(const QString& name, QWidget* caller = nullptr);
    // The window, built (not shown) when it is not open: for a window that writes another
    // window's fields before showing it.
    QWidget* get(const QString& name);
    // The window only if it is open now.
    QWidget* find(const QString& name) const;
    // The windows built here that are on the screen now, in the order of registration.
    QList<QWidget*> shownWindows() const;

    // Shows the window over the others, restored first when it was minimized (not activated).
    static void bringForward(QWidget* window);

    template <class W> W* get(const QString& name) { return qobject_cast<W*>(get(name)); }
    template <class W> W* find(const QString& name) const { return qobject_cast<W*>(find(name)); }

    // The parent of windows opened from here (the main screen), or none.
    void setMainWindow(QWidget* main) { m_main = main; }

private:
    AppContext& m_context;
    QPointer<QWidget> m_main;
    QHash<QString, Factory> m_factories;
    QStringList m_names;
    QHash<QString, QPointer<QWidget>> m_open;
};

} // namespace tervix
