/*
 * Checks that figures are not made over amounts stored past the guards. expectRefused builds the
 * books afresh for each case and value, plants the value and reads the figure; expectRefusedNaming
 * then judges the exception. Failures are recorded without stopping, so the remaining cases still
 * run.
 */
#include "support/RefusedAmounts.h"

#include "data/DataError.h"
#include "data/DataFolder.h"
#include "support/AnotherTool.h"
#include "support/TempFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tervix::test {

void expectRefused(std::initializer_list<RefusedAmount> cases)
{
    for (const RefusedAmount& c : cases) {
        // The bound 999.999.999,99 is 9999999999900 in ten-thousandths, so the first value lies
        // one past it.
        for (const char* value : {"9999999999901", "'12,50'"}) {
            SCOPED_TRACE(std::string(c.figure) + ", " + c.field.toStdString() + " = " + value);
            // The opening quote marks the text value.
            const bool integer = value[0] != '\'';
            TempFolder temp;
            c.fill(temp.folder());
            storeAsAnotherTool(temp.file(c.file), c.store.arg(QString::fromLatin1(value)));
            DataFolder(temp.path()).prepare(); // the next start: the guards are made again
            if (c.balance && integer) {
                EXPECT_NO_THROW(c.read(temp.folder()));
                continue;
            }
            expectRefusedNaming([&] { c.read(temp.folder()); }, c.file, c.field, c.row);
        }
    }
}

void expectRefusedNaming(const std::function<void()>& read, const QString& file, const QString& field,
                         const QString& row)
{
    try {
        read();
        ADD_FAILURE() << "a figure was made over the value";
    } catch (const DataError& e) {
        // The wording of a row is the data layer's: the message is held to what it names.
        const QString told = e.message();
        // Word boundaries keep a row "1" from being found in "12"; escape makes the name's own
        // signs literal.
        const auto word = [](const QString& w) {
            return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(w)));
        };
        EXPECT_TRUE(told.contains(file)) << told.toStdString();
        EXPECT_TRUE(told.contains(word(field))) << told.toStdString();
        EXPECT_TRUE(told.contains(word(row))) << told.toStdString();
    } catch (const std::exception& e) {
        // Another exception type is a refusal too, but not the one required.
        ADD_FAILURE() << "refused without naming the file, the field and the row: " << e.what();
    }
}

} // namespace tervix::test
