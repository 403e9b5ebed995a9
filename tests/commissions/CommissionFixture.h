/*
 * Gives the commission tests a salon whose files they can fill in a line or two. Professionals,
 * services, sales lines and cash vouchers go through the program's own stores into one data
 * folder, which the code under test then reads. Writes are made at once, so a test can read
 * between two calls, and lines posted in turn are found in that order.
 */
#pragma once

#include "support/Records.h"
#include "support/TempFolder.h"

#include "catalogue/ProfessionalStore.h"
#include "catalogue/Services.h"
#include "data/DataFile.h"
#include "data/Transaction.h"
#include "ticket/SaleLineStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace tervix::test {

// Takes the amount as typed in the program, with a decimal comma ("0,50"). value() throws on text
// that does not parse, so a mistyped literal stops the test instead of passing as zero.
inline Money reais(const char* text)
{
    return Money::parse(QString::fromUtf8(text)).value();
}
inline Percent percent(const char* text)
{
    return Percent::parse(QString::fromUtf8(text)).value();
}

// A salon with its professionals, services and sales-register lines written by the program's
// own writers: in a folder of its own, or in a window test's.
class CommissionSalon
{
public:
    CommissionSalon() : m_own(std::make_unique<TempFolder>()), m_folder(m_own->folder()) {}
    // Borrows the caller's folder: m_own stays null, and the folder has to outlive the salon.
    explicit CommissionSalon(DataFolder& folder) : m_folder(folder) {}
    DataFolder& folder() { return m_folder; }

    void professional(const QString& nickname, const char* fixed, const QString& letter,
                      const QString& fullName = {})
    {
        ProfessionalRecord p;
        p.code = ProfessionalStore(folder()).nextCode();
        p.nickname = nickname;
        p.fullName = fullName;
        p.commission = percent(fixed);
        p.tableLetter = letter;
        ProfessionalStore(folder()).save(p);
        // The registry keeps only A, B or C; a letter written by another tool is stored as it is.
        DataFile file(folder(), QStringLiteral("profi.mdb"));
        // Must follow save(), which creates the row and would otherwise overwrite the letter put
        // here.
        file.exec(QStringLiteral("UPDATE CLIENTE SET A12 = ? WHERE CD = ?"), {letter, p.code});
    }

    void service(const QString& name, const char* a, const char* b, const char* c)
    {
        ServiceRecord s;
        s.name = name;
        // The price plays no part in sale(), which takes its subtotal from the test.
        s.price = reais("50");
        s.rateA = percent(a);
        s.rateB = percent(b);
        s.rateC = percent(c);
        services::save(folder(), s);
    }

    // One recorded line: a service ("SERV") unless a product code is given.
    void sale(const QString& number, const QDate& date, const QString& professional, const QString& item,
              const char* subtotal, const QString& code = QStringLiteral("SERV"), const QString& client = {},
              const char* quantity = "1")
    {
        SaleLine l;
        l.number = number;
        l.commission = SaleLine::unpaid();
        l.date = date;
        l.client = client.isEmpty() ? QStringLiteral("MARIA D'ÁVILA") : client;
        l.ticket = QStringLiteral("0000") + number;
        l.item = item;
        l.subtotal = reais(subtotal);
        // Unit price and total repeat the subtotal whatever the quantity, so a test sets the
        // commission's base with one figure.
        l.unitPrice = l.subtotal;
        l.total = l.subtotal;
        l.quantity = Quantity::parse(QString::fromUtf8(quantity)).value();
        l.code = code;
        l.professional = professional;
        l.salon = QStringLiteral("SALÃO BELA");
        DataFile regi(folder(), SaleLineStore::fileName());
        Transaction tx(regi);
        SaleLineStore::post(tx, l);
        tx.commit();
    }

    // Writes a cash entry that by default counts as a voucher paid: a debit tagged VALE. Tests
    // pass another tag or operation to get an entry that is near to one but is not.
    void voucherPaid(const QString& code, const QDate& date, const char* amount, const QString& professional,
                     const QString& tag = QStringLiteral("VALE"),
                     const QString& operation = QStringLiteral("Débito"))
    {
        addCashEntry(folder(), code, date, operation, reais(amount), professional,
                     {{QStringLiteral("A4"), tag}});
    }

private:
    // Declared before m_folder, which is bound to the folder owned here.
    std::unique_ptr<TempFolder> m_own;
    DataFolder& m_folder;
};

} // namespace tervix::test
