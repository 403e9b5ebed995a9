/*
 * Words the Portuguese messages for a row whose amount cannot be summed, both taking the kind of
 * fault from one shared helper.
 */
#include "data/KeptTotals.h"

namespace tervix::kepttotals {

namespace {

QString what(const Unsummable& fault)
{
    return fault.outOfBounds ? QStringLiteral("um valor fora dos limites do programa")
                             : QStringLiteral("um valor inválido");
}

} // namespace

QString toldAtStart(const QString& fileName, const Unsummable& fault)
{
    // The multi-argument arg() fills the marks in one pass, so a "%2" inside a file name stays as
    // it is.
    return QStringLiteral(
               "O arquivo de dados %1 tem no registro %2 %3: os saldos que o incluem não podem ser "
               "calculados até que ele seja corrigido.")
        .arg(fileName, fault.row, what(fault));
}

QString toldByRepair(const Unsummable& fault)
{
    return QStringLiteral("o registro %1 tem %2, e os totais do arquivo não podem ser somados até que ele "
                          "seja corrigido.")
        .arg(fault.row, what(fault));
}

} // namespace tervix::kepttotals
