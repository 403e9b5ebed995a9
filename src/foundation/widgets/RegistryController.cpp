#include "foundation/widgets/RegistryController.h"

#include "foundation/AppContext.h"
#include "foundation/widgets/InputConventions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tervix {

namespace {

QString textOf(const QWidget* field)
{
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(field))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(field))
        return l->text();
    return {};
}

// Leaves a field that already holds the text alone, so its caret and selection stay.
void setTextOf(QWidget* field, const QString& text)
{
    if (!field || textOf(field) == text)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(field))
        c->setEditText(text);
    else if (auto* l = qobject_cast<QLabel*>(field))
        l->setText(text);
}

void focus(QWidget* field)
{
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

} // namespace

RegistrySteps::RegistrySteps(AppContext& context, QWidget* window, RegistryKeys& keys, RegistryFields fields,
                             RegistryTexts texts, std::function<void()> clear, std::function<void()> related)
    : m_context(context), m_window(window), m_keys(keys), m_fields(fields), m_texts(std::move(texts)),
      m_clear(std::move(clear)), m_related(std::move(related))
{
    if (!m_fields.first)
        m_fields.first = m_fields.name;
}

RegistrySteps::~RegistrySteps() = default;

MessageService& RegistrySteps::messages() const
{
    return m_context.messages;
}

bool RegistrySteps::guarded(const std::function<void()>& action, const QString& notDone) const
{
    return runGuarded(m_context.messages, action, notDone);
}

void RegistrySteps::wire(const RegistryTriggers& triggers)
{
    onTriggered(triggers.save, m_window, [this] { save(); });
    onTriggered(triggers.startNew, m_window, [this] { startNew(); });
    onTriggered(triggers.remove, m_window, [this] { remove(); });
    const std::function<void()> browse[] = {[this] { first(); }, [this] { previous(); }, [this] { next(); },
                                            [this] { last(); }};
    for (int i = 0; i < triggers.browse.size() && i < 4; ++i)
        onTriggered({triggers.browse[i]}, m_window, browse[i]);
}

void RegistrySteps::save()
{
    // A menu entry leaves the focus in the field being typed: its value is settled first.
    InputConventions::commitFocusedField(m_window);
    if (!m_texts.nameRequired.isEmpty() && textOf(m_fields.name).isEmpty()) {
        messages().show(m_texts.nameRequired);
        focus(m_fields.name);
        return;
    }
    const std::optional<QString> key = write();
    if (!key)
        return;
    setTextOf(m_fields.key, *key);
    m_shownKey = *key;
    messages().show(m_texts.saved, MessageService::Buttons::Ok, m_texts.savedIcon, m_texts.savedTitle);
}

void RegistrySteps::startNew()
{
    m_shownKey.clear();
    guarded([this] {
        // The next code first: a window whose lists fail to load must not keep the code of the
        // record it showed, or a save would write over that record.
        setTextOf(m_fields.key, m_keys.nextCode());
        if (m_clear)
            m_clear();
        showCount();
    });
    focus(m_fields.first);
}

void RegistrySteps::showCount()
{
    if (!m_fields.count)
        return;
    const int n = m_keys.count();
    m_fields.count->setText(QStringLiteral("%1").arg(n, m_fields.countWidth, 10, QChar(u'0')));
}

void RegistrySteps::remove()
{
    if (!m_texts.deleteNeedsName.isEmpty() && textOf(m_fields.name).isEmpty()) {
        messages().show(m_texts.deleteNeedsName);
        focus(m_fields.name);
        return;
    }
    const QString key = textOf(m_fields.key);
    const auto refusedBeforeAsking = [&] { return key.isEmpty() ? QString() : m_keys.removalRefusal(key); };
    if (!askDeletion(messages(), refusedBeforeAsking, m_texts.confirmDelete, m_texts.notDeleted))
        return;
    if (!key.isEmpty()) {
        QString refusal;
        if (!guarded(
                [&] {
                    WaitCursor wait;
                    refusal = m_keys.remove(key);
                },
                m_texts.notDeleted))
            return;
        if (!refusal.isEmpty()) {
            messages().warn(refusal);
            return;
        }
    }
    startNew();
}

void RegistrySteps::show(const QString& key)
{
    // A record that cannot be read (a value of it the files refuse) is not shown: the key and the
    // fields stay those of the record shown before, so no save writes that record's fields under
    // the code of another, nor the fields' defaults over the record that could not be read.
    const QString before = textOf(m_fields.key);
    setTextOf(m_fields.key, key);
    const bool read = guarded([&] {
        try {
            if (loadAndShow(key))
                m_shownKey = key;
        } catch (...) {
            // Put back before the message is shown, so the window never shows the code alone.
            setTextOf(m_fields.key, before);
            throw;
        }
    });
    if (!read)
        return;
    guarded([&] { showRelated(); });
}

void RegistrySteps::offerNewCode()
{
    m_shownKey.clear();
    guarded([this] { setTextOf(m_fields.key, m_keys.nextCode()); });
}

void RegistrySteps::showRelated()
{
    if (m_related)
        m_related();
}

void RegistrySteps::offer(const QString& key, const QString& question)
{
    if (question.isEmpty() || messages().ask(question))
        show(key);
}

void RegistrySteps::lookUp(const std::function<std::optional<QString>()>& find, const QString& question)
{
    guarded([&] {
        if (const std::optional<QString> key = find())
            offer(*key, question);
    });
}

void RegistrySteps::lookUpName()
{
    const QString name = textOf(m_fields.name);
    guarded([&] {
        if (const std::optional<QString> key = name.isEmpty() ? std::nullopt : m_keys.findByName(name))
            offer(*key, m_texts.found);
        else
            showRelated();
    });
}

template <class F> void RegistrySteps::move(F&& target)
{
    guarded([&] {
        if (const std::optional<QString> key = target())
            show(*key);
        else if (m_related && !m_keys.contains(textOf(m_fields.key)))
            m_related(); // the fields stay; what goes with the key on screen is read again
    });
}

void RegistrySteps::first()
{
    move([this] { return m_keys.first(); });
}

void RegistrySteps::last()
{
    move([this] { return m_keys.last(); });
}

void RegistrySteps::previous()
{
    const QString key = textOf(m_fields.key);
    if (!key.isEmpty())
        move([&] { return m_keys.previous(key); });
}

void RegistrySteps::next()
{
    const QString key = textOf(m_fields.key);
    if (!key.isEmpty())
        move([&] { return m_keys.next(key); });
}

} // namespace tervix
