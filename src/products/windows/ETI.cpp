/*
 * Prints barcode labels for a range of codes. Leaving either code field pads it, and the print
 * button checks the range, fills the label data, moves the first code on to where the next run
 * starts and only then runs the label report.
 */
#include "products/windows/ETI.h"

#include "data/DataError.h"
#include "foundation/AppContext.h"
#include "foundation/MessageService.h"
#include "foundation/widgets/FormBuilder.h"
#include "foundation/widgets/InputConventions.h"
#include "foundation/widgets/WindowProcedures.h"
#include "products/BarcodeLabels.h"
#include "reports/widgets/ReportControl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tervix {

namespace {
// Codes of up to five digits ("00042"), as the products and clients carry them.
QString padded(const QString& text)
{
    // The text is read as a number first, so extra leading zeros go: "42" and "000042" both give
    // "00042". A longer code such as "123456" is kept whole, and an empty field stays empty.
    return text.isEmpty() ? text : QString::number(text.toLongLong()).rightJustified(5, u'0');
}
} // namespace

ETI::ETI(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Etiquetas de Código de Barra"));
    Label3 = named(new QLabel(barcodelabels::SheetNotice, this), "Label3");
    n1 = named(new QLineEdit(this), "n1");
    n2 = named(new QLineEdit(this), "n2");
    // Digits only: a letter is dropped as it is typed, Backspace works.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this);
    // Nine digits at most keep the later toLongLong calls from overflowing. An empty field is
    // accepted too and is read by print() as 0.
    n1->setValidator(digits);
    n2->setValidator(digits);
    Command1 = named(new QPushButton(QStringLiteral("Imprime"), this), "Command1");
    Command5 = named(new QPushButton(QStringLiteral("Volta"), this), "Command5");
    Command5->setToolTip(QStringLiteral("Volta"));
    Report1 = new ReportControl(context, ReportDestination::Window, QStringLiteral("Report1"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código inicial:"), n1);
    form->addRow(QStringLiteral("Código final:"), n2);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command5);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &ETI::print);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    auto* conventions = InputConventions::install(this);
    for (QLineEdit* field : {n1, n2})
        conventions->onExit(field, [field] { field->setText(padded(field->text())); });
    CenterForm(this);
}

void ETI::print()
{
    const std::int64_t first = n1->text().toLongLong();
    const std::int64_t last = n2->text().toLongLong();
    // An empty refusal text means the range is accepted. Nothing has been written at this point,
    // so a refused range leaves the earlier label data alone.
    if (const QString refusal = barcodelabels::rangeRefusal(first, last); !refusal.isEmpty()) {
        m_context.messages.warn(refusal);
        n1->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        const auto run = barcodelabels::fillLabels(m_context.folder, first, last);
        // The next code is set without padding ("66", not "00066"); the zeros come back when the
        // field is next left. When no label was written, the typed code stays.
        if (run.written > 0)
            n1->setText(QString::number(run.next));
    } catch (const DataError& e) {
        m_context.messages.warn(e.message());
        return;
    }
    // The report comes after the fill, and a data error returns above, so it does not run on
    // labels whose filling failed.
    Report1->run(barcodelabels::labelSheet());
}

} // namespace tervix
