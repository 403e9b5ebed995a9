/*
 * Compiles a report's selection formula into an SQL condition with a ? for each value, plus the
 * values to bind. compileSelection splits the whole text into tokens, then Parser walks them once
 * by recursive descent, writing the SQL as it goes. Column names come from the table's declared
 * fields, and each literal is converted to suit its field's type. Values are appended in the order
 * their ? is written, because they are bound by position. Whatever does not fit the grammar or the
 * field throws ReportError, so no partly read condition is returned.
 */
#include "reports/SelectionFormula.h"

#include "data/Dates.h"
#include "data/FixedPoint.h"
#include "data/Schema.h"
#include "reports/ReportError.h"

#include <QDate>
#include <QFileInfo>

namespace tervix {

namespace {

enum class Tok { Field, String, Number, Word, Op, LParen, RParen, Comma, End };

struct Token
{
    Tok kind = Tok::End;
    QString text; // field "TABLE.FIELD", string contents, number, word, operator
    // Counted from 0; the messages add 1 for the user.
    qsizetype pos = 0;
};

// Never returns, which is why value() and comparison() can end in a call to it without a return
// statement.
[[noreturn]] void refuse(const QString& detail)
{
    throw ReportError(QStringLiteral("A fórmula de seleção do relatório não pôde ser lida (%1). "
                                     "O relatório não foi emitido.")
                          .arg(detail));
}

// Splits the whole formula before any parsing. For example, {CLIENTE.CD} >= '0042' becomes a
// Field, an Op, a String and the closing End.
QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'{') {
            const qsizetype close = s.indexOf(u'}', i + 1);
            if (close < 0)
                refuse(QStringLiteral("chave sem fechamento na posição %1").arg(i + 1));
            t.kind = Tok::Field;
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c == u'\'' || c == u'"') {
            // A quote inside the literal stands doubled.
            QString value;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    // A doubled quote must be tested before the closing one: 'D''Oeste' yields
                    // D'Oeste. The other kind of quote is an ordinary character inside the
                    // literal.
                    if (j + 1 < n && s[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                value += s[j++];
            }
            if (!closed)
                refuse(QStringLiteral("texto entre aspas sem fechamento na posição %1").arg(i + 1));
            t.kind = Tok::String;
            t.text = value;
            i = j + 1;
        } else if (c.isDigit() || (c == u'-' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            t.kind = Tok::Word;
            // Lower case lets and, or, not and date be recognised however the formula writes them.
            t.text = s.mid(i, j - i).toLower();
            i = j;
        } else if (c == u'(' || c == u')' || c == u',') {
            t.kind = c == u'(' ? Tok::LParen : c == u')' ? Tok::RParen : Tok::Comma;
            t.text = c;
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            t.kind = Tok::Op;
            QString op = c;
            // The longer operator is tried first, or <= would be split into two tokens. Only =, <,
            // >, <=, <> and >= can result, and comparison() copies them unchanged into the SQL.
            if (i + 1 < n &&
                ((c == u'<' && (s[i + 1] == u'=' || s[i + 1] == u'>')) || (c == u'>' && s[i + 1] == u'=')))
                op += s[i + 1];
            t.text = op;
            i += op.size();
        } else {
            refuse(QStringLiteral("caractere inesperado \"%1\" na posição %2").arg(c).arg(i + 1));
        }
        out << t;
    }
    // The End token lets the parser look at the current token without testing for the end of the
    // list. Its position places an error just after the last character.
    Token end;
    end.pos = n;
    out << end;
    return out;
}

// One method for each level of precedence: orExpr calls andExpr, which calls unary, which calls
// comparison, so NOT binds tightest and OR loosest. The tokens and the table are held by reference
// and must outlive the parser.
class Parser
{
public:
    Parser(const QList<Token>& tokens, const TableDef& table, const QString& fileBase)
        : m_tokens(tokens), m_table(table), m_fileBase(fileBase)
    {
    }

    BoundFilter parse()
    {
        BoundFilter f;
        f.where = orExpr(f.values);
        // A complete condition followed by anything else is refused; otherwise the rest would be
        // dropped and the report would select the wrong rows.
        if (peek().kind != Tok::End)
            refuse(QStringLiteral("texto inesperado na posição %1").arg(peek().pos + 1));
        return f;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    // May step past End, so a caller that receives an unsuitable token must refuse at once and not
    // peek again.
    Token take() { return m_tokens[m_pos++]; }
    bool word(const char* w)
    {
        if (peek().kind == Tok::Word && peek().text == QLatin1String(w)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expect(Tok kind, const QString& what)
    {
        if (peek().kind != kind)
            refuse(QStringLiteral("esperado %1 na posição %2").arg(what).arg(peek().pos + 1));
        ++m_pos;
    }

    // Joins terms from left to right, with parentheses around each pair. For a or b and c, andExpr
    // takes b and c together, giving (a OR (b AND c)).
    QString orExpr(QVariantList& values)
    {
        QString left = andExpr(values);
        while (word("or"))
            left = u'(' + left + QStringLiteral(" OR ") + andExpr(values) + u')';
        return left;
    }
    QString andExpr(QVariantList& values)
    {
        QString left = unary(values);
        while (word("and"))
            left = u'(' + left + QStringLiteral(" AND ") + unary(values) + u')';
        return left;
    }
    QString unary(QVariantList& values)
    {
        // NOT covers just the next term: not a and b becomes ((NOT a) AND b).
        if (word("not"))
            return QStringLiteral("(NOT ") + unary(values) + u')';
        if (peek().kind == Tok::LParen) {
            ++m_pos;
            QString inner = orExpr(values);
            expect(Tok::RParen, QStringLiteral("\")\""));
            return u'(' + inner + u')';
        }
        return comparison(values);
    }

    // Resolves TABLE.FIELD to the declared field. The part before the first dot may be the
    // report's table or the data file's name without its extension, ignoring case; another table
    // is refused because the query reads just one.
    const FieldDef& field(const Token& t)
    {
        const qsizetype dot = t.text.indexOf(u'.');
        if (dot < 0)
            refuse(QStringLiteral("campo {%1} sem o nome da tabela").arg(t.text));
        const QString tableName = t.text.left(dot).trimmed();
        const QString fieldName = t.text.mid(dot + 1).trimmed();
        if (tableName.compare(m_table.name, Qt::CaseInsensitive) != 0 &&
            tableName.compare(m_fileBase, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("a tabela %1 não é a do relatório").arg(tableName));
        const FieldDef* f = m_table.field(fieldName);
        if (!f)
            refuse(QStringLiteral("campo desconhecido {%1}").arg(t.text));
        return *f;
    }

    // A literal before its field's type is applied. Text and Number fill text and leave date
    // invalid; Date fills date and leaves text empty.
    struct Value
    {
        enum { Text, Number, Date } kind;
        QString text;
        QDate date;
    };

    // Reads a quoted text, a number or Date(year, month, day), so Date(2024,3,5) is 5 March 2024.
    Value value()
    {
        const Token t = take();
        if (t.kind == Tok::String)
            return {Value::Text, t.text, {}};
        if (t.kind == Tok::Number)
            return {Value::Number, t.text, {}};
        if (t.kind == Tok::Word && t.text == QLatin1String("date")) {
            expect(Tok::LParen, QStringLiteral("\"(\" depois de Date"));
            int parts[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k) {
                if (k > 0)
                    expect(Tok::Comma, QStringLiteral("\",\" entre ano, mês e dia"));
                const Token n = take();
                bool ok = false;
                parts[k] = n.text.toInt(&ok);
                // The token kind is tested as well as the conversion, since a quoted '5' would
                // also convert.
                if (n.kind != Tok::Number || !ok)
                    refuse(QStringLiteral("data com número inválido na posição %1").arg(n.pos + 1));
            }
            expect(Tok::RParen, QStringLiteral("\")\" depois da data"));
            const QDate d(parts[0], parts[1], parts[2]);
            // Three whole numbers can still name no day, such as Date(2023,2,30).
            if (!d.isValid())
                refuse(QStringLiteral("data inexistente Date ( %1,%2,%3)")
                           .arg(parts[0])
                           .arg(parts[1])
                           .arg(parts[2]));
            return {Value::Date, {}, d};
        }
        refuse(QStringLiteral("esperado um valor na posição %1").arg(t.pos + 1));
    }

    // Reads one field, one operator and one value, in that order; a literal on the left is
    // refused. The declared type of the field, not the form of the literal, decides how the value
    // is converted.
    QString comparison(QVariantList& values)
    {
        const Token ft = take();
        if (ft.kind != Tok::Field)
            refuse(QStringLiteral("esperado um campo entre chaves na posição %1").arg(ft.pos + 1));
        const FieldDef& f = field(ft);
        const Token op = take();
        if (op.kind != Tok::Op)
            refuse(QStringLiteral("esperado um operador de comparação na posição %1").arg(op.pos + 1));
        const Value v = value();
        const QString column = schema::quoted(f.name);
        const QString sqlOp = op.text;

        switch (f.type) {
        case FieldType::Text:
        case FieldType::Code:
            if (v.kind == Value::Date)
                refuse(QStringLiteral("o campo %1 não é uma data").arg(f.name));
            // An unquoted number is bound as it was written, so 0042 keeps its zeros when compared
            // with a code.
            values << v.text;
            // COALESCE makes a null field count as empty text, so = '' finds it and <> 'X' keeps
            // it. The collation ignores case, as the report's text ordering does.
            return QStringLiteral("COALESCE(%1,'') %2 ? COLLATE CASEFOLD").arg(column, sqlOp);
        case FieldType::Date: {
            QDate d = v.date;
            // A quoted date is tried in the display form first, then in the stored form. A plain
            // number leaves d invalid and is refused below.
            if (v.kind == Value::Text) {
                d = dates::fromDisplay(v.text);
                if (!d.isValid())
                    d = dates::fromStored(v.text);
            }
            if (!d.isValid())
                refuse(QStringLiteral("o campo %1 é uma data e o valor não é").arg(f.name));
            values << dates::toStored(d);
            // There is no COALESCE here or in the cases below: a null field satisfies no
            // comparison, not even <>, and its row is left out.
            return QStringLiteral("%1 %2 ?").arg(column, sqlOp);
        }
        case FieldType::Time:
            if (v.kind != Value::Text || !dates::timeFromStored(v.text).isValid())
                refuse(QStringLiteral("o campo %1 é uma hora e o valor não é").arg(f.name));
            // Reading the time and writing it back gives the bound text the same form as stored
            // times.
            values << dates::timeToStored(dates::timeFromStored(v.text));
            return QStringLiteral("%1 %2 ?").arg(column, sqlOp);
        case FieldType::Decimal: {
            if (v.kind == Value::Date)
                refuse(QStringLiteral("o campo %1 é um valor e não uma data").arg(f.name));
            // A number written with a decimal point ("12.5") or a quoted amount ("1.234,56").
            QString text = v.text;
            // Only an unquoted number has its point changed: 12.5 becomes 12,5. In the quoted
            // 1.234,56 the point separates thousands, and changing it would leave two commas.
            if (v.kind == Value::Number)
                text.replace(u'.', u',');
            const auto raw = fixed::parse(text);
            if (!raw)
                refuse(QStringLiteral("o valor %1 do campo %2 não é um número").arg(v.text, f.name));
            // Bound as an integer because amounts are held as integers in the data file; bound as
            // text, it would not compare by value.
            values << QVariant::fromValue<qlonglong>(*raw);
            return QStringLiteral("%1 %2 ?").arg(column, sqlOp);
        }
        case FieldType::Integer:
        case FieldType::AutoId: {
            bool ok = false;
            // A quoted '12' is accepted as well as 12, while 12.5 fails the conversion and is
            // refused, not rounded.
            const qlonglong n = v.text.trimmed().toLongLong(&ok);
            if (v.kind == Value::Date || !ok)
                refuse(QStringLiteral("o valor %1 do campo %2 não é um número inteiro").arg(v.text, f.name));
            values << n;
            return QStringLiteral("%1 %2 ?").arg(column, sqlOp);
        }
        }
        // Each case above returns or throws, so only a field type without a case gets here.
        refuse(QStringLiteral("campo %1 de tipo desconhecido").arg(f.name));
    }

    const QList<Token>& m_tokens;
    const TableDef& m_table;
    QString m_fileBase;
    qsizetype m_pos = 0;
};

} // namespace

BoundFilter compileSelection(const QString& formula, const TableDef& table, const QString& dataFileName)
{
    // An empty formula gives an empty condition, and buildReport then leaves out the WHERE and
    // selects every row.
    if (formula.trimmed().isEmpty())
        return {};
    // Kept in a named variable because the parser refers to the list instead of copying it.
    const QList<Token> tokens = tokenize(formula);
    const QString fileBase = QFileInfo(schema::bareName(dataFileName)).completeBaseName();
    return Parser(tokens, table, fileBase).parse();
}

} // namespace tervix
