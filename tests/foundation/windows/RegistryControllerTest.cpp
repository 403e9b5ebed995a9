/*
 * Tests RegistryController, which joins the fields and buttons of a registry window to a store of
 * records. Contacts is the store, kept in memory and able to fail or refuse on request;
 * ContactWindow builds a small window, gives the store to the controller and supplies the
 * functions that read, show and clear the fields. A click or a menu action goes through the
 * controller to the store, and the outcome comes back to the labels, the fields and the recorded
 * messages. The tests set the store's switches between clicks and look at both ends.
 */
#include "support/TestContext.h"
#include "support/WindowTesting.h"

#include "data/DataError.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/RegistryController.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tervix;

namespace {

// One record. The code is the key it is stored under, written with leading zeros such as "003".
struct Contact
{
    QString code;
    QString name;
    QString phone;
};

// A registry in memory whose file can be made to fail or to refuse a save.
class Contacts final : public RegistryStore<Contact>
{
public:
    // QMap keeps its keys sorted, and first, last, previous, next and nextCode rest on that. Text
    // sorts like numbers here because the codes are padded to the same width.
    QMap<QString, Contact> rows;
    // While true, loading, saving, removing, searching by name and asking for the next code throw
    // DataError. Counting and stepping through the codes still work.
    bool failing = false;
    // When not empty, save() stores nothing and returns this text as the reason.
    QString refusal;
    // Counts the removals that went through; a call that fails throws before it reaches the
    // counter.
    int removes = 0;

    std::optional<Contact> load(const QString& code) const override
    {
        check();
        if (!rows.contains(code))
            return std::nullopt;
        return rows.value(code);
    }
    // Returns the refusal, the key and the record, in that order; an empty refusal means that it
    // was stored. A row with the same code is overwritten.
    RegistrySaved<Contact> save(const Contact& typed, const QString&) override
    {
        check();
        if (!refusal.isEmpty())
            return {refusal, {}, typed};
        Contact stored = typed;
        // The stored record differs from the typed one on purpose, so the two can be told apart:
        // "carla" is kept as "CARLA".
        stored.name = stored.name.toUpper();
        rows.insert(stored.code, stored);
        return {{}, stored.code, stored};
    }
    QString remove(const QString& code) override
    {
        check();
        ++removes;
        rows.remove(code);
        return {};
    }
    // Ignores case, so "ana" finds "ANA". If several rows shared a name, the one with the lowest
    // code would be returned.
    std::optional<QString> findByName(const QString& name) const override
    {
        check();
        for (const Contact& c : rows)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c.code;
        return std::nullopt;
    }
    QString nextCode() const override
    {
        check();
        // One more than the highest code, padded to three digits: after "002" comes "003", and an
        // empty store starts at "001". Deleting the last record therefore frees its code for the
        // next one.
        return QStringLiteral("%1").arg(rows.isEmpty() ? 1 : rows.lastKey().toInt() + 1, 3, 10, QChar(u'0'));
    }
    int count() const override { return static_cast<int>(rows.size()); }
    std::optional<QString> first() const override
    {
        return rows.isEmpty() ? std::nullopt : std::optional<QString>(rows.firstKey());
    }
    std::optional<QString> last() const override
    {
        return rows.isEmpty() ? std::nullopt : std::optional<QString>(rows.lastKey());
    }
    // An unknown code and the first code both give no result, so the answer alone does not tell
    // the two apart. next() does the same at the other end.
    std::optional<QString> previous(const QString& code) const override
    {
        auto at = rows.find(code);
        if (at == rows.end() || at == rows.begin())
            return std::nullopt;
        return std::prev(at).key();
    }
    std::optional<QString> next(const QString& code) const override
    {
        auto at = rows.find(code);
        if (at == rows.end() || std::next(at) == rows.end())
            return std::nullopt;
        return std::next(at).key();
    }

private:
    // Stands at the top of the operations that can fail, before they change anything, so a failure
    // leaves the rows as they were.
    void check() const
    {
        if (failing)
            throw DataError(QStringLiteral("O arquivo não pôde ser lido."));
    }
};

// Blank and Found are handed to the controller as its texts. Done and Ask are not, so the tests
// expect the controller to bring those words itself.
const QString Blank = QStringLiteral("Digite o nome.");
const QString Done = QStringLiteral("Operação realizada com sucesso.");
const QString Ask = QStringLiteral("Confirma exclusão?");
const QString Found = QStringLiteral("Nome encontrado deseja consultar?");

// A registry window of two fields: the name and a phone that settles itself when left.
struct ContactWindow : ::testing::Test
{
    test::TestContext ctx;
    // The widgets below are created with this window as their parent, so it must be declared
    // before them; it also deletes them.
    QWidget window;
    QLabel* code = new QLabel(&window);
    QLabel* count = new QLabel(&window);
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* phone = new QLineEdit(&window);
    QAction* menuSave = new QAction(QStringLiteral("Grava"), &window);
    QPushButton* buttons[7];
    // Points into the store that the controller owns, and is valid as long as registry is. The
    // tests use it to set switches and to look at the rows.
    Contacts* store = nullptr;
    // Declared after the context and the window, and so destroyed before either of them.
    std::unique_ptr<RegistryController<Contact>> registry;
    // Makes the clearing of the fields throw, as if a list shown in the window could not be read.
    bool clearFails = false;
    // Goes up each time the controller has the data that belongs to the code read again.
    int related = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{code, count, name, phone})
            layout->addWidget(w);
        const char* names[] = {"save", "new", "delete", "first", "previous", "next", "last"};
        for (int i = 0; i < 7; ++i) {
            buttons[i] = new QPushButton(QString::fromLatin1(names[i]), &window);
            buttons[i]->setObjectName(QString::fromLatin1(names[i]));
            layout->addWidget(buttons[i]);
        }
        window.addAction(menuSave);
        auto owned = std::make_unique<Contacts>();
        // The pointer is taken before the move; afterwards owned is empty.
        store = owned.get();
        store->rows.insert(QStringLiteral("001"), {QStringLiteral("001"), QStringLiteral("ANA"), {}});
        store->rows.insert(QStringLiteral("002"), {QStringLiteral("002"), QStringLiteral("BIA D'ÁVILA"), {}});
        registry = std::make_unique<RegistryController<Contact>>(
            ctx.context, &window, std::move(owned),
            RegistryFields{.key = code, .name = name, .count = count, .countWidth = 5},
            RegistryTexts{.nameRequired = Blank, .found = Found},
            RegistryView<Contact>{.read = [this] { return read(); },
                                  .show =
                                      [this](const Contact& c) {
                                          // The code label is not set here. The controller has it
                                          // as its key field and fills it.
                                          name->setText(c.name);
                                          phone->setText(c.phone);
                                      },
                                  .clear =
                                      [this] {
                                          // The fields are emptied before the failure is thrown,
                                          // so the controller meets an error halfway through
                                          // starting a new record.
                                          name->clear();
                                          phone->clear();
                                          if (clearFails)
                                              throw DataError(QStringLiteral("A lista não pôde ser lida."));
                                      },
                                  .related = [this] { ++related; }});
        // The browse buttons are given in the order first, previous, next, last. A save can come
        // from the menu or the button, and only the button can take the focus.
        registry->wire({.save = {menuSave, buttons[0]},
                        .startNew = {buttons[1]},
                        .remove = {buttons[2]},
                        .browse = {buttons[3], buttons[4], buttons[5], buttons[6]}});
        auto* conventions = InputConventions::install(&window);
        // Leaving the phone trims it, and leaving the name starts the search for a record of that
        // name. These rules run on the way out of a field, which is why type() ends with Tab.
        conventions->settleOnExit(phone, [this] { phone->setText(phone->text().trimmed()); });
        conventions->onExit(name, [this] { registry->lookUpName(); });
        registry->startNew();
        window.show();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // window that cannot hold the focus.
        ASSERT_TRUE(test::activate(&window));
        name->setFocus(Qt::OtherFocusReason);
    }

    // Collects the fields for a save. An "x" in the phone makes it invalid: the warning is given
    // here, and the empty result tells the controller to stop without a message of its own.
    std::optional<Contact> read()
    {
        if (phone->text().contains(u'x')) {
            ctx.messages.warn(QStringLiteral("Telefone inválido."));
            return std::nullopt;
        }
        return Contact{code->text(), name->text(), phone->text()};
    }
    void click(const char* button) { test::click(&window, button); }
    // Types into a field key by key and leaves it with Tab, as the user does.
    void type(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(ContactWindow, ANewRecordShowsTheNextCodeAndTheCount)
{
    // Two records are stored, so the next code is 003 and the count of 2 is padded to the width of
    // five given in RegistryFields.
    EXPECT_EQ(code->text(), QStringLiteral("003"));
    EXPECT_EQ(count->text(), QStringLiteral("00002"));
    EXPECT_TRUE(name->hasFocus());

    // Lists that fail to load still leave the next code on screen, never the code shown before,
    // so a save cannot write over the record that was shown.
    click("first");
    // The rest of the test means something only if a stored record is on screen first, so a
    // failure stops it here.
    ASSERT_EQ(code->text(), QStringLiteral("001"));
    clearFails = true;
    click("new");
    EXPECT_EQ(ctx.messages.texts(), QStringList{"A lista não pôde ser lida."});
    EXPECT_EQ(code->text(), QStringLiteral("003"));
    // No key is shown although the clearing failed, so the window stands at a new record and not
    // at 001.
    EXPECT_TRUE(registry->shownKey().isEmpty());
}

TEST_F(ContactWindow, ASaveSettlesTheFieldBeingTypedThenStoresOrSaysWhyNot)
{
    // The name is still empty. The save is refused with the text given for that, and the focus
    // goes to the field to be filled.
    click("save");
    EXPECT_EQ(ctx.messages.texts(), QStringList{Blank});
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(store->rows.size(), 2);

    // Three ways for a save to stop, in the order they are met: the fields are not valid, the
    // store refuses, the file fails.
    const struct
    {
        const char* phone;
        const char* refusal;
        bool failing;
        const char* said;
    } refused[] = {
        {"12x", "", false, "Telefone inválido."},
        {"1234", "Já existe outro contato com esse código.", false,
         "Já existe outro contato com esse código."},
        {"1234", "", true, "O arquivo não pôde ser lido."},
    };
    type(name, QStringLiteral("carla"));
    for (const auto& c : refused) {
        type(phone, QString::fromLatin1(c.phone));
        store->refusal = QString::fromUtf8(c.refusal);
        // Set after the typing, because leaving a field can search the store. A failure switched
        // on earlier could be reported there instead of at the save.
        store->failing = c.failing;
        ctx.messages.clear();
        click("save");
        EXPECT_EQ(ctx.messages.texts(), QStringList{QString::fromUtf8(c.said)}) << c.said;
        EXPECT_FALSE(store->rows.contains(QStringLiteral("003"))) << c.said;
        EXPECT_EQ(name->text(), QStringLiteral("carla")) << c.said; // what was typed stays
    }
    store->refusal.clear();
    store->failing = false;

    // The menu leaves the focus in the phone being typed: its rule runs before the fields are read.
    phone->setFocus(Qt::TabFocusReason);
    phone->clear();
    QTest::keyClicks(phone, QStringLiteral(" 5555 "));
    ctx.messages.clear();
    // Triggering the action does not move the focus, so no exit rule has run yet. " 5555 " is
    // stored as "5555" only if the controller settles the field first.
    menuSave->trigger();
    EXPECT_EQ(ctx.messages.texts(), QStringList{Done});
    ASSERT_TRUE(store->rows.contains(QStringLiteral("003")));
    EXPECT_EQ(store->rows[QStringLiteral("003")].phone, QStringLiteral("5555"));
    EXPECT_EQ(registry->shownKey(), QStringLiteral("003"));
    EXPECT_EQ(count->text(), QStringLiteral("00002")); // the count waits for "Novo"
}

TEST_F(ContactWindow, DeleteAsksAndKeepsTheRecordWhenTheFileFails)
{
    click("last");
    ASSERT_EQ(code->text(), QStringLiteral("002"));

    // The answer serves for one question. The next delete is given none and goes ahead.
    ctx.messages.answer(MessageService::Answer::No);
    click("delete");
    EXPECT_EQ(ctx.messages.texts(), QStringList{Ask});
    EXPECT_EQ(store->removes, 0);

    store->failing = true;
    ctx.messages.clear();
    click("delete");
    // The question comes first and the failure after it. The record stays on screen, as it is
    // still in the file.
    EXPECT_EQ(ctx.messages.texts(), (QStringList{Ask, "O arquivo não pôde ser lido."}));
    EXPECT_EQ(code->text(), QStringLiteral("002"));
    EXPECT_EQ(name->text(), QStringLiteral("BIA D'ÁVILA"));

    store->failing = false;
    click("delete");
    EXPECT_FALSE(store->rows.contains(QStringLiteral("002")));
    EXPECT_EQ(code->text(), QStringLiteral("002")); // the next code again
    EXPECT_EQ(count->text(), QStringLiteral("00001"));
    EXPECT_TRUE(name->text().isEmpty());

    // A record never saved has no code: it is only cleared from the window.
    code->clear();
    type(name, QStringLiteral("novo"));
    // The counter stands at 1 here: the refused delete never reached the store, and the failed one
    // threw before it was counted.
    const int removes = store->removes;
    click("delete");
    EXPECT_EQ(store->removes, removes);
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(ContactWindow, BrowsingStopsAtTheEndsAndRereadsWhatGoesWithAnUnstoredCode)
{
    // The codes 001 and 002 are stored and 099 is not. At either end a step keeps the code and
    // reads nothing again; from 099 the code stays too, but what goes with it is read again; with
    // no code nothing happens.
    const struct
    {
        const char* button;
        const char* from; // the code on screen before the click
        const char* code; // after it
        bool related;     // whether what goes with the code was read again
    } moves[] = {
        {"first", "003", "001", true}, {"previous", "001", "001", false}, {"next", "001", "002", true},
        {"next", "002", "002", false}, {"last", "001", "002", true},      {"previous", "099", "099", true},
        {"next", "099", "099", true},  {"previous", "", "", false},       {"next", "", "", false},
    };
    for (const auto& m : moves) {
        // Writing into the label is enough to set the starting point, since the controller steps
        // from the code it finds there.
        code->setText(QString::fromLatin1(m.from));
        related = 0;
        click(m.button);
        EXPECT_EQ(code->text(), QString::fromLatin1(m.code)) << m.button << " from " << m.from;
        // Checks whether the related data was read, not how many times.
        EXPECT_EQ(related > 0, m.related) << m.button << " from " << m.from;
    }
}

TEST_F(ContactWindow, LeavingTheNameAsksBeforeShowingTheRecordOfThatName)
{
    // After a No the typed name stays and the code is still that of the new record, so somebody
    // with the same name can be entered.
    ctx.messages.answer(MessageService::Answer::No);
    type(name, QStringLiteral("ana"));
    EXPECT_EQ(ctx.messages.texts(), QStringList{Found});
    EXPECT_EQ(code->text(), QStringLiteral("003"));
    EXPECT_EQ(name->text(), QStringLiteral("ana"));

    // The same name is typed again and the question comes back. With no answer set this time, the
    // record is shown.
    type(name, QStringLiteral("ana"));
    EXPECT_EQ(code->text(), QStringLiteral("001"));
    // The name now comes from the store, in capitals, and replaces what was typed.
    EXPECT_EQ(name->text(), QStringLiteral("ANA"));
    EXPECT_EQ(registry->shownKey(), QStringLiteral("001"));

    // Nobody of that name: no question, the fields stay and what goes with them is read again.
    ctx.messages.clear();
    related = 0;
    type(name, QStringLiteral("zoe"));
    EXPECT_TRUE(ctx.messages.texts().isEmpty());
    // The code still belongs to the record shown before, so a save from here would store the new
    // name under 001 and not add a record.
    EXPECT_EQ(code->text(), QStringLiteral("001"));
    EXPECT_EQ(related, 1);
}
