/*
 * Reads the data of the audit reports and the choice lists of their screens. Each report function
 * runs its SQL through named datasets of the logon and returns a ReportData of named columns,
 * finishing each dataset once its rows are read. Stock rows reach their product through kProduto,
 * so a code entered twice in the register still joins one product. Some reports group in SQL,
 * while MovimentoCliente and Recibos group in C++ because their rules depend on several columns.
 * The ColunaX helpers describe the report columns that print these fields.
 */
#include "stock_reports/Auditoria.h"

#include "finance/RelatorioBase.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/EstoqueFicha.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace Auditoria {

namespace {

// The product of a stock row: the first register row of its code (a code typed
// twice in the register must not count the row twice). "ID + 0" keeps the engine
// on the code index: a bare min(ID) walks the ID index from the first product.
const QString kProduto = QStringLiteral(
    " left join PRODUTOS p on p.ID = (select min(p2.ID + 0) from PRODUTOS p2 where p2.CODIGO = e.CODIGO) ");

ReportData Le(TLogon& logon, const QString& sql, const QVariantList& valores)
{
    // The rows are copied into ReportData before finish, because the query object is the logon's
    // own and is closed right after.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
    ReportData d = ReportData::DaConsulta(q);
    q.finish();
    return d;
}

// Wraps a Decimal so ReportData cells keep the exact value instead of a double.
QVariant Dec(const Decimal& d) { return QVariant::fromValue(d); }

}  // namespace

ReportData MovimentoFornecedor(TLogon& logon, const QDate& de, const QDate& ate, qint64 fornecedor)
{
    // The entries and exits of every product in the period, keyed by code, are read once before
    // the product loop.
    const QHash<QString, EstoqueFicha::Totais> totais = EstoqueFicha::TotaisPorProduto(logon, de, ate);
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Atualiza"),
                                    QStringLiteral("select CODIGO, NOME, UNIDADE, CUSTO from PRODUTOS "
                                                   "where FORNECEDOR = ? order by CODIGO, ID"),
                                    {fornecedor}, QStringLiteral("open"));
    ReportData d;
    d.campos = {QStringLiteral("DUPLICATA"), QStringLiteral("CLASSE"),  QStringLiteral("NOME"),
                QStringLiteral("OBS"),       QStringLiteral("FORNECEDOR"), QStringLiteral("UNIDADE"),
                QStringLiteral("ENTRADA"),   QStringLiteral("SAIDA"),   QStringLiteral("CUSTO")};
    QSet<QString> vistos;
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        const auto t = totais.constFind(codigo);
        // Products with no movement in the period are left out. A code repeated in the register is
        // listed once, from its row with the lowest ID, because rows come ordered by CODIGO, ID.
        if (t == totais.constEnd() || vistos.contains(codigo))
            continue;
        vistos.insert(codigo);
        d.Adiciona({codigo, QString(), q.value(1).toString(), QString(),
                    QStringLiteral("%1").arg(fornecedor, 5, 10, QLatin1Char('0')), q.value(2).toString(),
                    Dec(t->entradas), Dec(t->saidas), Dec(Decimal::FromVariant(q.value(3)))});
    }
    q.finish();
    return d;
}

ReportData SaidasCliente(TLogon& logon, const QDate& de, const QDate& ate, qint64 cliente, Preco preco)
{
    // The PRECO column follows the price mode: the sale price, the average cost from
    // EstoqueFicha::MedioSql, or otherwise the cost.
    const QString coluna = preco == Preco::Venda   ? QStringLiteral("p.VALOR")
                           : preco == Preco::Medio ? EstoqueFicha::MedioSql(QStringLiteral("p"))
                                                   : QStringLiteral("p.CUSTO");
    return Le(logon,
              QStringLiteral("select e.DATA, e.CODIGO, p.UNIDADE, p.NOME, p.LOCACAO, e.HISTORICO, "
                             "coalesce(e.SAIDA, 0) SAIDA, ")
                  + coluna + QStringLiteral(" PRECO, p.CLASSE from ESTFIC e") + kProduto
                  + QStringLiteral("where e.CLIENTE = ? and e.DATA between ? and ? order by e.DATA, e.ID"),
              {cliente, de, ate});
}

ReportData SaidasCentroCusto(TLogon& logon, const QDate& de, const QDate& ate, const QString& centro)
{
    QString onde = QStringLiteral("where e.DATA between ? and ?");
    QVariantList valores{de, ate};
    // A blank cost centre means every centre. The filter and its value are added together, so the
    // placeholders and values stay in step.
    if (!centro.trimmed().isEmpty()) {
        onde += QStringLiteral(" and e.CCUSTO = ?");
        valores << centro.trimmed();
    }
    return Le(logon,
              QStringLiteral("select e.CODIGO, max(p.NOME) NOME, sum(coalesce(e.SAIDA, 0)) SAIDA, max(p.CUSTO) CUSTO, "
                             "max(p.CLASSE) CLASSE from ESTFIC e")
                  + kProduto + onde + QStringLiteral(" group by e.CODIGO order by 5, 2, 1"),
              valores);
}

ReportData MovimentoCliente(TLogon& logon, const FiltroCliente& f)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Atualiza"),
        QStringLiteral("select e.NFISCAL, e.HISTORICO, e.CODIGO, p.NOME, e.CAIXA, e.DATA, e.VALOR, e.SAIDA "
                       "from ESTFIC e")
            + kProduto + QStringLiteral("where e.CLIENTE = ? and e.CAIXA between ? and ? order by e.DATA, e.ID"),
        {f.cliente.trimmed(), f.caixaDe, f.caixaAte}, QStringLiteral("open"));
    struct Linha {
        QVariant caixa, data;
        QString nome;
        Decimal valor, quant, total;
        qint64 numero = 0;
    };
    QList<Linha> linhas;
    QHash<QString, int> porChave;
    const QString produto = f.produto.trimmed();
    // An empty product, one that reads as zero, or one that is no number at all means every
    // product.
    const bool todos = produto.isEmpty() || Decimal::ParseAny(produto).value_or(Decimal()).IsZero();
    qint64 numero = 0;
    while (q.next()) {
        if (q.value(0).isNull())
            continue;  // only the rows of a receipt
        const QString historico = q.value(1).toString();
        if (f.somenteCorrente && !historico.startsWith(QStringLiteral("*C")))
            continue;
        const QString codigo = q.value(2).toString().trimmed();
        if (!todos && codigo != produto)
            continue;
        // Rows without a code are grouped by the first 30 characters of their history and named by
        // the whole history.
        const QString chave = codigo.isEmpty() ? historico.left(30) : codigo;
        const QString nome = codigo.isEmpty() ? historico : q.value(3).toString();
        int i = -1;
        // In analytic mode every row gets a line of its own; porChave is still filled but never
        // looked up.
        if (!f.analitico)
            i = porChave.value(chave, -1);
        if (i < 0) {
            linhas << Linha{};
            i = int(linhas.size()) - 1;
            porChave.insert(chave, i);
        }
        // A grouped line takes the cash period, date, name and unit price of its latest row, while
        // the quantity and total add up. Example: rows of 2 at 5.00 and 1 at 6.00 give quant 3,
        // total 16.00 and valor 6.00.
        Linha& l = linhas[i];
        const Decimal valor = Decimal::FromVariant(q.value(6));
        const Decimal quant = Decimal::FromVariant(q.value(7));
        l.nome = nome;
        l.caixa = q.value(4);
        l.data = q.value(5);
        l.valor = valor;
        l.quant += quant;
        l.total += Decimal::LineValue(quant, valor);
        // numero is the position of the line's latest row, so the sort below orders the lines by
        // when their key was last seen.
        l.numero = ++numero;
    }
    q.finish();
    // The numero values are all distinct, so std::sort gives a fixed order.
    std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.numero < b.numero; });
    ReportData d;
    d.campos = {QStringLiteral("CAIXA"), QStringLiteral("DATA"),  QStringLiteral("NOME"),  QStringLiteral("VALOR"),
                QStringLiteral("SAIDA"), QStringLiteral("TOTAL"), QStringLiteral("NUMERO")};
    for (const Linha& l : linhas)
        d.Adiciona({l.caixa, l.data, l.nome, Dec(l.valor), Dec(l.quant), Dec(l.total), l.numero});
    return d;
}

ListagemRecibos Recibos(TLogon& logon, qint64 cliente, const QDate& de, const QDate& ate, int forma)
{
    // The titles first (few rows, by the issue-date index), then the items of the
    // receipts they name through the receipt index.
    QSqlQuery& t = logon.ExecutaSql(QStringLiteral("RecArq"),
                                    QStringLiteral("select NFISCAL, DUPLICATA, NOME, EMISSAO, VALOR from RECARQ "
                                                   "where EMISSAO between ? and ? and CODIGO = ? "
                                                   "order by CODIGO, EMISSAO, ID"),
                                    {de, ate, cliente}, QStringLiteral("open"));
    struct Recibo {
        QString nome;
        QVariant emissao;
    };
    // A QMap keeps the receipt numbers sorted, so the item batches come out in receipt order.
    QMap<qint64, Recibo> recibos;  // by number, as a number
    QMap<int, Decimal> somas;
    while (t.next()) {
        if (t.value(0).isNull())
            continue;  // a title that is no sale has no items to list
        bool ok = false;
        // The form code is the first two characters of DUPLICATA. A title whose prefix is not a
        // number is skipped, and forma 0 takes every form.
        const int cod = t.value(1).toString().left(2).toInt(&ok);
        if (!ok || (forma != 0 && cod != forma))
            continue;
        const qint64 nota = t.value(0).toLongLong();
        // A receipt with several titles keeps the name and date of its first title, yet every
        // title's value adds to its form's sum.
        if (!recibos.contains(nota))
            recibos.insert(nota, Recibo{t.value(2).toString(), t.value(3)});
        somas[cod] += Decimal::FromVariant(t.value(4));
    }
    t.finish();

    ListagemRecibos r;
    r.linhas.campos = {QStringLiteral("NFISCAL"), QStringLiteral("NOME"),  QStringLiteral("EMISSAO"),
                       QStringLiteral("CODIGO"),  QStringLiteral("PRODUTO"), QStringLiteral("QUANT"),
                       QStringLiteral("VALOR"),   QStringLiteral("TOTAL")};
    const QList<qint64> notas = recibos.keys();
    // Receipt numbers go 200 at a time into each IN list, which keeps the number of placeholders
    // per statement bounded.
    constexpr int kLote = 200;
    for (int i = 0; i < notas.size(); i += kLote) {
        const QList<qint64> lote = notas.mid(i, kLote);
        QStringList marcas;
        QVariantList valores;
        for (qint64 n : lote) {
            marcas << QStringLiteral("?");
            valores << n;
        }
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("Pesquisa"),
            QStringLiteral("select e.NFISCAL, e.CODIGO, p.NOME, e.SAIDA, e.VALOR from ESTFIC e") + kProduto
                + QStringLiteral("where e.NFISCAL in (") + marcas.join(u',') + QStringLiteral(") order by e.NFISCAL, e.ID"),
            valores, QStringLiteral("open"));
        while (q.next()) {
            const Recibo& rec = recibos[q.value(0).toLongLong()];
            const Decimal quant = Decimal::FromVariant(q.value(3));
            const Decimal valor = Decimal::FromVariant(q.value(4));
            r.linhas.Adiciona({q.value(0), rec.nome, rec.emissao, q.value(1), q.value(2), Dec(quant), Dec(valor),
                               Dec(Decimal::LineValue(quant, valor))});
        }
        q.finish();
    }

    QHash<int, QString> nomes;
    QSqlQuery& fp = logon.ExecutaSql(QStringLiteral("FormaPaga"), QStringLiteral("select CD, NOME from FORMAPAGA order by CD, ID"),
                                     QStringLiteral("open"));
    while (fp.next())
        if (!nomes.contains(fp.value(0).toInt()))
            nomes.insert(fp.value(0).toInt(), fp.value(1).toString());
    fp.finish();
    for (auto it = somas.cbegin(); it != somas.cend(); ++it)
        r.formas << SomaForma{it.key(), nomes.value(it.key(), QStringLiteral("%1").arg(it.key(), 2, 10, QLatin1Char('0'))),
                              it.value()};
    return r;
}

QString TextoFormas(const QList<SomaForma>& formas)
{
    QString s;
    for (const SomaForma& f : formas)
        if (f.valor > Decimal())
            s += f.nome.leftJustified(10, u' ', true) + u' ' + f.valor.Rounded(2).Format(2).rightJustified(8)
                 + QStringLiteral("  ");
    return s;
}

ReportData Couver(TLogon& logon, qint64 de, qint64 ate)
{
    // Only SERVICO rows of TIPO 2 are read, and both period bounds are inclusive.
    return Le(logon,
              QStringLiteral("select CAIXA, DATA, CONTROLE, VALOR from SERVICO where CAIXA >= ? and CAIXA <= ? "
                             "and TIPO = 2 order by CAIXA, CONTROLE, ID"),
              {de, ate});
}

ReportData Aberturas(TLogon& logon, qint64 de, qint64 ate)
{
    return Le(logon,
              QStringLiteral("select DATA, CAIXA, ABERTURA from CONTDATA where CAIXA between ? and ? order by DATA, CAIXA, ID"),
              {de, ate});
}

ReportData Sangrias(TLogon& logon, qint64 de, qint64 ate)
{
    // Each period's date is taken from its first CONTDATA row through a subquery run for every
    // row.
    return Le(logon,
              QStringLiteral("select s.CAIXA, (select first 1 c.DATA from CONTDATA c where c.CAIXA = s.CAIXA order by c.ID) "
                             "DATA, s.TERMINAL, s.HISTORICO, s.DC, s.VALOR from SANGRIA s where s.CAIXA between ? and ? "
                             "order by s.CAIXA, s.ID"),
              {de, ate});
}

ReportData Historico(TLogon& logon, bool resumido)
{
    // The short form keeps the 50 latest entries, newest first.
    return Le(logon,
              resumido ? QStringLiteral("select first 50 HORA, OPERADOR, ACAO from HISTORICO order by ID desc")
                       : QStringLiteral("select HORA, OPERADOR, ACAO from HISTORICO order by ID desc"),
              {});
}

namespace {
QStringList Itens(TLogon& logon, const QString& sql, int digitos, const QString& separador, int corte = -1)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, QStringLiteral("open"));
    QStringList r;
    while (q.next()) {
        const QString nome = q.value(1).toString();
        // Example: in Clientes, code 17 gives "000017", then "  -  " and the first 20 characters
        // of the name. corte -1 keeps the whole name.
        r << QStringLiteral("%1").arg(q.value(0).toLongLong(), digitos, 10, QLatin1Char('0')) + separador
                 + (corte < 0 ? nome : nome.left(corte));
    }
    q.finish();
    return r;
}
}  // namespace

QStringList Fornecedores(TLogon& logon)
{
    return Itens(logon, QStringLiteral("select CODIGO, NOME from FORNECEDOR order by CODIGO"), 5, QStringLiteral(" - "));
}

QStringList Clientes(TLogon& logon)
{
    return Itens(logon, QStringLiteral("select CODIGO, NOME from CLIENTES order by NOME"), 6, QStringLiteral("  -  "), 20);
}

QStringList Generos(TLogon& logon)
{
    return Itens(logon, QStringLiteral("select CODIGO, GENERO from GENERO order by ID"), 4, QStringLiteral("  -  "));
}

QStringList FormasPagamento(TLogon& logon)
{
    return QStringList{QStringLiteral("00 Todos ")}
           + Itens(logon, QStringLiteral("select CD, NOME from FORMAPAGA order by CD"), 2, QStringLiteral(" "));
}

}  // namespace Auditoria

namespace Auditoria {

ReportColumn ColunaProduto(const QString& titulo, const QString& campoA, const QString& campoB, const QString& picture,
                           double larguraMm)
{
    // The value is the line value of two numeric fields, computed for each row. The column has no
    // field of its own, and the same lambda serves both the printed text and the summed value.
    auto valor = [campoA, campoB](const ReportRow& r) { return Decimal::LineValue(r.Numero(campoA), r.Numero(campoB)); };
    const ReportFormat f = Formato(picture);
    return ReportColumn{titulo, QString(), larguraMm, Qt::AlignRight, f,
                        [valor, f](const ReportRow& r) { return f(valor(r)); }, true, valor};
}

ReportColumn ColunaData(const QString& titulo, const QString& campo, double larguraMm)
{
    return ReportColumn{titulo, campo, larguraMm, Qt::AlignLeft, {}, [campo](const ReportRow& r) {
                            // A cell that holds no valid date prints empty.
                            const QDate d = r.Valor(campo).toDate();
                            return d.isValid() ? PtBr::FormatDate(d) : QString();
                        }};
}

ReportColumn ColunaNumero(const QString& titulo, const QString& campo, const QString& picture, double larguraMm, bool soma)
{
    // No text function is given: the format picture alone renders the field, and soma decides
    // whether the column is totalled.
    return ReportColumn{titulo, campo, larguraMm, Qt::AlignRight, Formato(picture), {}, soma};
}

}  // namespace Auditoria
