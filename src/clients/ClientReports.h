#pragma once

#include "reports/ReportRequest.h"

#include <QString>

namespace tervix {

class DataFolder;

// The client reports: the general list, the address and birthday labels, the birthday cards
// and list (all over the label buffer Rela.Mdb) and the e-mail list EMAIL.txt.
namespace clientreports {

inline const QString LabelsAdvice = QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato "
                                                   "de Tinta. Recomenda-se Etiquetas Pimaco - Cód.6280 - "
                                                   "30(Etiquetas p/ folha).");
inline const QString MonthMissing = QStringLiteral("Digite o mês antes da impressão.");
inline const QString EmailListDone =
    QStringLiteral("Arquivo EMAIL.TXT gerado dentro da pasta do software com sucesso.");
inline const QString EmailListFile = QStringLiteral("EMAIL.txt");

// The general client list: the client file itself through "\cliente.rpt".
ReportRequest clientList();
// Every client's address label, in code order, into Rela (the buffer is emptied first).
// Throws DataError; the buffer then keeps its old rows.
void fillAddressLabels(const DataFolder& folder);

enum class BirthdayOutput { Labels, Cards, List };
// "\R4.rpt", "\R4x.rpt" or "\R4xx.rpt" over "\Rela.MDB".
ReportRequest birthdayReport(BirthdayOutput output);
ReportRequest addressLabels();
// The clients born in `month` ("01" for January: the third and fourth characters of the stored
// birthday "ddmm", compared as text) into Rela as the output needs them, in code order.
// Returns the number of rows written. Throws DataError; the buffer then keeps its old rows.
int fillBirthdays(const DataFolder& folder, const QString& month, BirthdayOutput output);

// Writes EMAIL.txt in the program's folder: "name;e-mail" and CR LF per client with an e-mail,
// in e-mail order, Windows-1252. The old file is deleted first; with no e-mail at all no file is
// left. Returns the number of lines. Throws DataError when the file cannot be written.
int exportEmailList(const DataFolder& folder);

} // namespace clientreports
} // namespace tervix
