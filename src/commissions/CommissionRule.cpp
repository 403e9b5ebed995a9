/*
 * Works out a commission line's percentage and amount. lineRate() tries its sources in turn while
 * the rate is still zero, with rateForLetter() picking the service's rate; lineCommission() then
 * applies the percentage and addToShownTotal() rounds as it adds. The functions keep no state
 * between calls.
 */
#include "commissions/CommissionRule.h"

#include "catalogue/ProfessionalStore.h"

namespace tervix::commission {

Mode modeFromText(const QString& text)
{
    return text == FixedModeText ? Mode::Fixed : Mode::ByService;
}

QString normalizedLetter(const QString& letter)
{
    return letter.trimmed().toUpper();
}

Percent rateForLetter(const ServiceRates& rates, const QString& letter)
{
    const QString l = normalizedLetter(letter);
    if (l == u"A")
        return rates.a;
    if (l == u"B")
        return rates.b;
    if (l == u"C")
        return rates.c;
    return {};
}

Percent lineRate(Mode mode, const std::optional<ProfessionalTerms>& professional,
                 const std::optional<ServiceRates>& service, bool productLine)
{
    if (!professional)
        return {};
    Percent rate;
    if (mode == Mode::Fixed)
        rate = professional->fixed;
    // In Fixed mode with a fixed percentage of 0 and letter "B", a service line gets rates.b here;
    // a product line stays at 0, because its only source is that same fixed percentage.
    if (rate.isZero() && !productLine && service)
        rate = rateForLetter(*service, professional->tableLetter);
    if (rate.isZero() && productLine)
        rate = professional->fixed;
    return rate;
}

Money lineCommission(Money subtotal, Percent rate)
{
    return percentOf(subtotal, rate, Rounding::HalfAwayFromZero);
}

Money addToShownTotal(Money shownTotal, Money commission)
{
    return (shownTotal + commission).rounded(2, Rounding::HalfAwayFromZero);
}

QString rateText(Percent rate)
{
    return ProfessionalStore::commissionText(rate);
}

} // namespace tervix::commission
