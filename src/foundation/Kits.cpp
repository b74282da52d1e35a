/*
 * Reads and edits compositions, which are products marked COMPOSICAO 'S' whose parts are rows in
 * KITPROD. It also builds the two reports over them. Components joins each KITPROD row to the
 * current name and cost of its product. CustoLinha and Custo turn those rows into the figures the
 * sheet prints. IncluiComponente validates before inserting, and ExcluiKit removes a kit with all
 * its rows as one transaction. LeEmpresa supplies the company header that both reports print above
 * their columns.
 */
#include "foundation/Kits.h"

#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/PtBr.h"
#include "foundation/ValoresDigitados.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

#include <QSqlQuery>

namespace Kits {

QList<Componente> Componentes(TLogon& logon, const QString& kit)
{
    // The two subselects take the component's current name and cost from PRODUTOS by code. NOMEP
    // is the name saved when the row was added. Ordering by ID lists the rows in the order the
    // KITPROD generator numbered them, which is the order they were added.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("KitProd"),
        QStringLiteral("select k.ID, k.CODPROD, k.NOMEP, k.QUANT, "
                       "(select first 1 p.NOME from PRODUTOS p where p.CODIGO = k.CODPROD), "
                       "(select first 1 p.CUSTO from PRODUTOS p where p.CODIGO = k.CODPROD) "
                       "from KITPROD k where k.CODIGO = ? order by k.ID"),
        {kit}, QStringLiteral("open"));
    QList<Componente> l;
    while (q.next()) {
        Componente c;
        c.id = q.value(0).toLongLong();
        c.codprod = q.value(1).toString();
        c.nomep = q.value(2).toString();
        c.quant = Decimal::FromVariant(q.value(3));
        c.nome = q.value(4).toString();
        c.custo = Decimal::FromVariant(q.value(5));
        l << c;
    }
    return l;
}

Decimal CustoLinha(const Decimal& quant, const Decimal& custo)
{
    return Decimal::LineValue(quant, custo);
}

// The sum uses the rounded line costs, not the unrounded products. For example, three lines of
// quantity 0.333 at cost 1.00 each round to 0.33, giving 0.99, where rounding the sum 0.999 once
// would give 1.00.
Decimal Custo(const QList<Componente>& componentes)
{
    Decimal total;
    for (const Componente& c : componentes)
        total += CustoLinha(c.quant, c.custo);
    return total;
}

QString ConfereQuantidade(const Decimal& quantidade)
{
    return ValoresDigitados::ConfereFaixa(kLegendaQuantidade, quantidade, ValoresDigitados::kQuantidade);
}

// The checks run in a fixed order: quantity, kit code length, component code, product lookup, then
// composition flag. The first one that fails decides the result. Nothing is written unless every
// check passes.
Inclusao IncluiComponente(TLogon& logon, const QString& kit, const QString& componente, const Decimal& quantidade)
{
    if (!ConfereQuantidade(quantidade).isEmpty())
        return Inclusao::QuantidadeRecusada;
    const QString codigoKit = kit.trimmed();
    // The code is trimmed first, so "  AB12  " counts as 4 characters. Only a trimmed code longer
    // than 10 characters is refused.
    if (codigoKit.size() > kTamanhoCodigoKit)
        return Inclusao::CodigoKitLongo;
    // An empty result from the normalisation means the typed text gave no usable code.
    const QString codigo = ProdutoCodigo::SeisDigitos(componente);
    if (codigo.isEmpty())
        return Inclusao::SemCodigo;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select first 1 NOME, COMPOSICAO from PRODUTOS where CODIGO = ?"),
                                    {codigo}, QStringLiteral("open"));
    if (!q.next())
        return Inclusao::NaoLocalizado;
    // A product that is itself a composition is refused, so this path never puts a kit inside
    // another kit.
    if (q.value(1).toString().trimmed() == QLatin1String("S"))
        return Inclusao::Composicao;
    const QString nome = q.value(0).toString().left(kTamanhoNomeComponente);
    // The ID comes from the KITPROD generator stepped by 1. The kit code is stored trimmed, and
    // the name is stored cut to 19 characters.
    logon.Executa(QStringLiteral("insert into KITPROD (ID, CODIGO, CODPROD, NOMEP, QUANT) "
                                 "values (GEN_ID(KITPROD, 1), ?, ?, ?, ?)"),
                  {codigoKit, codigo, nome, QVariant::fromValue(quantidade)});
    return Inclusao::Incluido;
}

void ExcluiComponente(TLogon& logon, qint64 id)
{
    logon.Executa(QStringLiteral("delete from KITPROD where ID = ?"), {id});
}

QList<Kit> Lista(TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Produtos"),
        QStringLiteral("select ID, CODIGO, NOME, VALOR, CLAS from PRODUTOS where COMPOSICAO = 'S' order by CODIGO"), {},
        QStringLiteral("open"));
    QList<Kit> l;
    while (q.next())
        l << Kit{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(4).toString(),
                 Decimal::FromVariant(q.value(3))};
    return l;
}

// All three deletes run under one Transacao. If any of them throws, Commit is never reached, and
// the guard's destructor rolls back, so nothing is deleted. If an outer guard is already open, the
// deletes join its transaction instead.
void ExcluiKit(TLogon& logon, qint64 id, const QString& codigo)
{
    Transacao t(logon);
    logon.Executa(QStringLiteral("delete from PRODUTOS where ID = ?"), {id});
    logon.Executa(QStringLiteral("delete from ESTFIC where CODIGO = ?"), {codigo});
    logon.Executa(QStringLiteral("delete from KITPROD where CODIGO = ?"), {codigo});
    t.Commit();
}

void GravaKit(TLogon& logon, qint64 id, const QString& nome, const QString& clas, const Decimal& valor)
{
    // A blank name is stored as "*". A blank CLAS picks the statement without that column, so the
    // stored value stays unchanged.
    const QString n = nome.trimmed().isEmpty() ? QStringLiteral("*") : nome;
    if (clas.trimmed().isEmpty())
        logon.Executa(QStringLiteral("update PRODUTOS set NOME = ?, VALOR = ? where ID = ?"),
                      {n, QVariant::fromValue(valor), id});
    else
        logon.Executa(QStringLiteral("update PRODUTOS set NOME = ?, CLAS = ?, VALOR = ? where ID = ?"),
                      {n, clas, QVariant::fromValue(valor), id});
}

// With no EMPRESA row, every field stays an empty string, and the reports print only their labels.
Empresa LeEmpresa(TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Empresa"), QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ from EMPRESA"),
        {}, QStringLiteral("open"));
    Empresa e;
    if (q.next())
        e = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString()};
    return e;
}

namespace {

QString Dinheiro(const Decimal& d) { return PtBr::FormatFloat(u"#,##0.00", d); }

// The separator between city and state differs by report: " - " in the kit list and "    ESTADO: "
// on the technical sheet.
QStringList LinhasEmpresa(const Empresa& e, const QString& estadoRotulo)
{
    return {QStringLiteral("EMPRESA: ") + e.nome, QStringLiteral("ENDEREÇO: ") + e.endereco,
            QStringLiteral("CIDADE: ") + e.cidade + estadoRotulo + e.estado, QStringLiteral("CNPJ: ") + e.cnpj};
}

}  // namespace

// Each column names its heading, the data field it shows and its width, with VALOR right-aligned
// and formatted as money. r.dados.campos lists the fields in the same order as the values added
// for each kit.
std::unique_ptr<PageReport> RelatorioKits(TLogon& logon)
{
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS");
    r.papel = BandReport::Papel::A4;
    r.empresa = LinhasEmpresa(LeEmpresa(logon), QStringLiteral(" - "));
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 35},
                 {QStringLiteral("DESCRIÇÃO"), QStringLiteral("NOME"), 110},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 35, Qt::AlignRight, Dinheiro}};
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")};
    for (const Kit& k : Lista(logon))
        r.dados.Adiciona({k.codigo, k.nome, QVariant::fromValue(k.valor)});
    return std::make_unique<PageReport>(std::move(r));
}

// The kit is looked up by code. When the code is not found, the header shows an empty name, and
// the sale price is a default Decimal.
std::unique_ptr<PageReport> FichaTecnica(TLogon& logon, const QString& kit, const QDate& data)
{
    BandReport r;
    r.titulo = QStringLiteral("FICHA TÉCNICA");
    r.empresa = LinhasEmpresa(LeEmpresa(logon), QStringLiteral("    ESTADO: "));
    r.cabecalho << QStringLiteral("DATA: ") + PtBr::FormatDate(data);
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select first 1 NOME, VALOR from PRODUTOS where CODIGO = ?"), {kit},
                                    QStringLiteral("open"));
    QString nome;
    Decimal valor;
    if (q.next()) {
        nome = q.value(0).toString();
        valor = Decimal::FromVariant(q.value(1));
    }
    r.cabecalho << QStringLiteral("Produto: ") + kit + QStringLiteral(" / ") + nome;
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODPROD"), 30},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOMEP"), 60},
                 {QStringLiteral("QUANT."), QStringLiteral("QUANT"), 35, Qt::AlignRight,
                  [](const Decimal& d) { return PtBr::FormatFloat(u"#,##0.00000000", d); }},
                 {QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), 25, Qt::AlignRight, Dinheiro},
                 {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), 30, Qt::AlignRight, Dinheiro}};
    r.dados.campos = {QStringLiteral("CODPROD"), QStringLiteral("NOMEP"), QStringLiteral("QUANT"), QStringLiteral("CUSTO"),
                      QStringLiteral("TOTAL")};
    const QList<Componente> componentes = Componentes(logon, kit);
    for (const Componente& c : componentes)
        r.dados.Adiciona({c.codprod, c.nomep, QVariant::fromValue(c.quant), QVariant::fromValue(c.custo),
                          QVariant::fromValue(CustoLinha(c.quant, c.custo))});
    // The sheet adds up the rounded line costs; the sale price comes from the product.
    r.resumoColunas = [total = Dinheiro(Custo(componentes)), venda = Dinheiro(valor)](const ReportTotals&) {
        return QList<QStringList>{{QStringLiteral("TOTAL GERAL"), QString(), QString(), QString(), total},
                                  {QStringLiteral("Custo da Receita"), QString(), QString(), QString(), total},
                                  {QStringLiteral("Preço para Venda"), QString(), QString(), QString(), venda}};
    };
    r.paragrafos = {{QStringLiteral("Receita"), Qt::AlignLeft, 0, true, 10}};
    return std::make_unique<PageReport>(std::move(r));
}

}  // namespace Kits
