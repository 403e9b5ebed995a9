#pragma once

#include "commissions/CommissionBook.h"
#include "commissions/CommissionReports.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace tervix {

// A commission list as the windows show it, over the lines a listing computed: each cell's text
// is made when the view draws it, so a long period lists without a widget cell per value.
//   Results   resulta's "01- Vendas e Serviços": "Nr.Controle" … "Produto"
//   Statement resulta's "04- Comissões": the same columns, the first heading blank, "Comanda"
//   OwnSearch COMIPES: the statement's columns and the commission state "Comissão"
//   Voucher   vales: "Nr.Controle", "Data", "Cliente", "Serviço", "Valor", "%", "Comissão", "Nr Ficha"
class CommissionLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Layout { Results, Statement, OwnSearch, Voucher };

    explicit CommissionLineModel(Layout layout, QObject* parent = nullptr);

    void setLines(QList<CommissionLine> lines);
    void clear() { setLines({}); }
    const QList<CommissionLine>& lines() const { return m_lines; }
    const CommissionLine& line(int row) const { return m_lines.at(row); }
    void removeLine(int row);
    // Shows every line in the commission state `state` ("PAGO").
    void setAllStates(const QString& state);

    // The nine cells of the statement (Nr.Controle … Produto) of every line, in list order, as the
    // reports and the coupon copy them.
    QList<commissionreports::ShownLine> shownLines() const;
    // The texts of one row as shown, column by column.
    QStringList cells(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    QList<int> m_columns; // per shown column: the index of the statement's nine cells, or 9 for the state
    QList<CommissionLine> m_lines;
};

} // namespace tervix
