#include "stock_reports/RelatoriosEstoque.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/EstoqueFicha.h"
#include "foundation/Percorre.h"
#include "foundation/ProdutosPorCodigo.h"

#include <QSet>
#include <array>
#include <limits>
#include <vector>

#include <algorithm>

namespace RelatoriosEstoque {

namespace {

QSqlQuery& Abre(TLogon& logon, const QString& sql, const QVariantList& valores = {})
{
    return logon.ExecutaSql(QStringLiteral("Pesquisa2"), sql, valores, QStringLiteral("open"));
}

// " where CLASSE = ?" for one group, nothing for all.
QString FiltroGrupo(int grupo, QVariantList& valores, const QString& juncao = QStringLiteral(" where "))
{
    if (grupo == 0)
        return {};
    valores << grupo;
    return juncao + QStringLiteral("CLASSE = ?");
}

std::optional<QDate> Data(const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate()); }

std::optional<int> Classe(int grupo) { return grupo == 0 ? std::nullopt : std::optional<int>(grupo); }

// Movements before this day count in no balance of the period report.
const QDate kInicioBalancete(2001, 1, 1);

}  // namespace

QStringList Grupos(TLogon& logon, int digitos, const QString& separador)
{
    QStringList r{QString(digitos, QLatin1Char('0')) + separador + QStringLiteral("Todos")};
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("tipos"), QStringLiteral("select CODIGO, NOME from TIPOS order by CODIGO"),
                                    {}, QStringLiteral("open"));
    while (q.next())
        r << QStringLiteral("%1").arg(q.value(0).toInt(), digitos, 10, QLatin1Char('0')) + separador
                 + q.value(1).toString();
    return r;
}

int GrupoEscolhido(const QString& item, int digitos)
{
    bool ok = false;
    const int g = item.left(digitos).trimmed().toInt(&ok);
    return ok ? g : 0;
}

QString NomeGrupo(TLogon& logon, int classe)
{
    return logon.Valor(QStringLiteral("select first 1 NOME from TIPOS where CODIGO = ?"), {classe}).toString();
}

QList<LinhaBalancete> Balancete(TLogon& logon, const QDate& inicio, const QDate& fim, int grupo)
{
    // The register first, each code numbered once (a code registered twice shares
    // its sums): the sums then go straight into those numbers, with no map of
    // codes built per range and no lookup per product afterwards.
    QVariantList v;
    QSqlQuery& q = Abre(logon,
                        QStringLiteral("select CODIGO, NOME, UNIDADE, coalesce(FORNECEDOR, 0), coalesce(CLASSE, 0), "
                                       // whole thousandths: exact, and read without parsing text
                                       "cast(VALOR * 1000 as bigint), cast(CUSTO * 1000 as bigint) from PRODUTOS")
                            + FiltroGrupo(grupo, v),
                        v);
    // The lines are ordered by group, then name (ties in the order read) through
    // small keys holding the name's first twelve characters, taken while the
    // name is fresh from the read.
    using Inicio = std::array<quint64, 3>;
    std::vector<LinhaBalancete> produtos;
    std::vector<Inicio> inicios;
    QList<QString> codigos;
    while (q.next()) {
        LinhaBalancete l;
        l.codigo = q.value(0).toString();
        l.nome = q.value(1).toString();
        l.unidade = q.value(2).toString();
        l.fornecedor = q.value(3).toInt();
        l.classe = q.value(4).toInt();
        l.valor = Decimal::FromMilli(q.value(5).toLongLong());
        l.custo = Decimal::FromMilli(q.value(6).toLongLong());
        Inicio k{};
        for (qsizetype c = 0; c < std::min<qsizetype>(l.nome.size(), 12); ++c)
            k[size_t(c / 4)] |= quint64(l.nome[c].unicode()) << (48 - 16 * (c % 4));
        inicios.push_back(k);
        codigos << l.codigo;
        produtos.push_back(std::move(l));
    }
    q.finish();
    const CodigosNumerados numeros(codigos);
    const std::vector<qsizetype>& numero = numeros.Numeros();
    // The balance before the period and the movements in it from one read: the
    // rows before the start are summed once for both.
    const auto faixas = EstoqueFicha::TotaisPorFaixas(
        logon, numeros, {kInicioBalancete, std::max(inicio, kInicioBalancete)}, fim, Classe(grupo));
    const std::vector<EstoqueFicha::Totais>&antes = faixas[0], &periodo = faixas[1];
    struct Chave {
        int classe;
        quint32 produto;
        Inicio inicio;
    };
    std::vector<Chave> ordem;
    ordem.reserve(produtos.size());
    for (size_t i = 0; i < produtos.size(); ++i)
        // Listed when it moved in the period, even when its figures add up to 0.
        if (periodo[size_t(numero[i])].linhas > 0)
            ordem.push_back({produtos[i].classe, quint32(i), inicios[i]});
    std::sort(ordem.begin(), ordem.end(), [](const Chave& a, const Chave& b) {
        return a.classe != b.classe ? a.classe < b.classe : a.inicio != b.inicio ? a.inicio < b.inicio : a.produto < b.produto;
    });
    // Names alike in their start are ordered among themselves, each run's names
    // read into the cache once rather than at every comparison.
    auto mesmoInicio = [](const Chave& a, const Chave& b) { return a.classe == b.classe && a.inicio == b.inicio; };
    for (auto i = ordem.begin(); i != ordem.end();) {
        const auto fimIgual = std::find_if_not(i + 1, ordem.end(), [&](const Chave& k) { return mesmoInicio(*i, k); });
        if (fimIgual - i > 1)
            std::stable_sort(i, fimIgual, [&](const Chave& a, const Chave& b) {
                return produtos[a.produto].nome < produtos[b.produto].nome;
            });
        i = fimIgual;
    }
    QList<LinhaBalancete> r;
    r.reserve(qsizetype(ordem.size()));
    for (const Chave& k : ordem) {
        const size_t n = size_t(numero[k.produto]);
        LinhaBalancete& l = produtos[k.produto];
        l.anterior = antes[n].Saldo();
        l.entradas = periodo[n].entradas;
        l.saidas = periodo[n].saidas;
        r.append(std::move(l));
    }
    return r;
}

QList<LinhaMinimo> EstoqueMinimo(TLogon& logon, int grupo)
{
    const auto saldos = EstoqueFicha::TotaisPorProduto(logon, std::nullopt, std::nullopt, Classe(grupo));
    QVariantList v;
    QSqlQuery& q = Abre(logon,
                        QStringLiteral("select CODIGO, NOME, UNIDADE, IMPFISCAL, coalesce(FORNECEDOR, 0), "
                                       "coalesce(CLASSE, 0), CUSTO, MINIMO, VALOR from PRODUTOS where MINIMO is not null")
                            + FiltroGrupo(grupo, v, QStringLiteral(" and "))
                            + QStringLiteral(" order by CLASSE, NOME"),
                        v);
    QList<LinhaMinimo> r;
    while (q.next()) {
        LinhaMinimo l;
        l.codigo = q.value(0).toString();
        l.nome = q.value(1).toString();
        l.unidade = q.value(2).toString();
        l.impfiscal = q.value(3).toString();
        l.fornecedor = q.value(4).toInt();
        l.classe = q.value(5).toInt();
        l.custo = Decimal::FromVariant(q.value(6));
        l.minimo = Decimal::FromVariant(q.value(7));
        l.valor = Decimal::FromVariant(q.value(8));
        l.saldo = saldos.value(l.codigo).Saldo();
        if (l.saldo <= l.minimo)
            r << l;
    }
    return r;
}

namespace {

QList<LinhaMovimento> Movimentos(TLogon& logon, const QString& coluna, const QDate& de, const QDate& ate, qint64 nota,
                                 const QString& codigo)
{
    // Exits keep the rows without a product code (kits sold by their history text);
    // entries take coded rows only. The rows come unsorted and unnamed: sorting a
    // year of wide rows and naming each row by a lookup cost the engine seconds,
    // while the names come from one read and the order from a sort of small keys.
    QString sql = QStringLiteral("select e.CODIGO, e.DATA, substring(e.HISTORICO from 1 for 30), "
                                 "cast(e.%1 * 1000 as bigint), cast(e.VALOR * 1000 as bigint), e.NFISCAL, e.ID "
                                 "from ESTFIC e where e.DATA between ? and ? and e.%1 <> 0 and %2")
                      .arg(coluna, coluna == QLatin1String("SAIDA") ? QStringLiteral("e.CODIGO is not null")
                                                                     : QStringLiteral("e.CODIGO <> ''"));
    QVariantList v{de, ate};
    if (nota != 0) {
        sql += QStringLiteral(" and e.NFISCAL = ?");
        v << nota;
    }
    if (!codigo.isEmpty()) {
        sql += QStringLiteral(" and e.CODIGO = ?");
        v << codigo;
    }
    // The sort key: the code without its trailing blanks (the engine compares
    // codes so), in fixed width so that a year of rows sorts without string
    // compares, then the day and the row.
    struct Chave {
        std::array<char16_t, 14> codigo{};
        qint64 dia;  // the lowest value: no date (first, as the engine puts nulls)
        qint64 id;
        qsizetype linha;
    };
    QList<LinhaMovimento> lidas;
    std::vector<Chave> chaves;
    Percorre(logon, QStringLiteral("Pesquisa2"), sql, v, [&](const QSqlQuery& q) {
        LinhaMovimento l;
        l.codigo = q.value(0).toString();
        l.data = Data(q.value(1));
        l.historico = q.value(2).toString();
        l.quantidade = Decimal::FromMilli(q.value(3).toLongLong());
        if (!q.value(4).isNull())
            l.valor = Decimal::FromMilli(q.value(4).toLongLong());
        if (!q.value(5).isNull())
            l.nfiscal = q.value(5).toLongLong();
        Chave c{{}, l.data ? l.data->toJulianDay() : std::numeric_limits<qint64>::min(), q.value(6).toLongLong(),
                lidas.size()};
        const QString codigo = ProdutosPorCodigo::Chave(l.codigo);
        std::copy_n(codigo.utf16(), std::min<qsizetype>(codigo.size(), 14), c.codigo.begin());
        chaves.push_back(c);
        lidas.append(std::move(l));
    });
    std::sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) {
        if (a.codigo != b.codigo)
            return a.codigo < b.codigo;
        return a.dia != b.dia ? a.dia < b.dia : a.id < b.id;
    });
    QSet<QString> codigos;
    for (qsizetype i = 0; i < qsizetype(chaves.size()); ++i)
        if (i == 0 || chaves[i].codigo != chaves[i - 1].codigo)
            codigos.insert(ProdutosPorCodigo::Chave(lidas[chaves[i].linha].codigo));
    const auto produtos = ProdutosPorCodigo::Le(logon, codigos);
    QList<LinhaMovimento> r;
    r.reserve(lidas.size());
    QString nome;
    for (qsizetype i = 0; i < qsizetype(chaves.size()); ++i) {
        LinhaMovimento& l = lidas[chaves[i].linha];
        if (i == 0 || chaves[i].codigo != chaves[i - 1].codigo)
            nome = produtos.value(ProdutosPorCodigo::Chave(l.codigo)).nome.left(25);
        l.nome = nome;
        r.append(std::move(l));
    }
    return r;
}

}  // namespace

QList<LinhaMovimento> Entradas(TLogon& logon, const QDate& de, const QDate& ate, qint64 nota)
{
    return Movimentos(logon, QStringLiteral("ENTRADA"), de, ate, nota, QString());
}

QList<LinhaMovimento> Saidas(TLogon& logon, const QDate& de, const QDate& ate, qint64 nota, const QString& codigo)
{
    return Movimentos(logon, QStringLiteral("SAIDA"), de, ate, nota, codigo.trimmed());
}

FichaMovimento Ficha(TLogon& logon, const QString& codigo, const QDate& de, const QDate& ate)
{
    // Rows of one day, receipt, history and entry quantity print as one line.
    QSqlQuery& q = Abre(logon,
                        QStringLiteral("select DATA, PEDIDO, HISTORICO, sum(SAIDA), sum(ENTRADA) from ESTFIC "
                                       "where CODIGO = ? group by DATA, PEDIDO, HISTORICO, ENTRADA "
                                       "order by DATA, ENTRADA, PEDIDO, HISTORICO"),
                        {codigo});
    FichaMovimento f;
    while (q.next()) {
        const std::optional<QDate> data = Data(q.value(0));
        const Decimal sai = Decimal::FromVariant(q.value(3)), ent = Decimal::FromVariant(q.value(4));
        if (!data || *data < de) {
            f.anterior += ent - sai;
            continue;
        }
        if (*data > ate)
            continue;
        LinhaFicha l;
        l.data = data;
        l.nfiscal = q.value(1).isNull() ? QString() : q.value(1).toString();
        l.historico = q.value(2).toString().left(30);
        l.entrada = ent;
        l.saida = sai;
        f.linhas << l;
    }
    Decimal saldo = f.anterior;
    for (LinhaFicha& l : f.linhas) {
        saldo += l.entrada - l.saida;
        l.saldo = saldo;
        f.entradas += l.entrada;
        f.saidas += l.saida;
    }
    return f;
}

QList<LinhaPosicao> Posicao(TLogon& logon, int grupo, bool somenteComEstoque)
{
    const auto saldos = EstoqueFicha::TotaisPorProduto(logon, std::nullopt, std::nullopt, Classe(grupo));
    QVariantList v;
    QSqlQuery& q = Abre(logon,
                        QStringLiteral("select CODIGO, NOME, coalesce(FORNECEDOR, 0), coalesce(CLASSE, 0), CUSTO, VALOR, "
                                       "COMPOSICAO from PRODUTOS")
                            + FiltroGrupo(grupo, v) + QStringLiteral(" order by CLASSE, NOME"),
                        v);
    QList<LinhaPosicao> r;
    while (q.next()) {
        LinhaPosicao l;
        l.codigo = q.value(0).toString();
        l.nome = q.value(1).toString();
        l.fornecedor = q.value(2).toInt();
        l.classe = q.value(3).toInt();
        l.custo = Decimal::FromVariant(q.value(4));
        l.valor = Decimal::FromVariant(q.value(5));
        l.composicao = q.value(6).toString() == QLatin1String("S");
        l.estoque = saldos.value(l.codigo).Saldo();
        if (!somenteComEstoque || !l.estoque.IsZero())
            r << l;
    }
    return r;
}

CelulasPosicao Celulas(const LinhaPosicao& l, bool venda)
{
    CelulasPosicao c;
    c.atual = AlinhaDireita(QStringLiteral("####0.###"), 12, l.composicao ? -l.estoque : l.estoque).trimmed();
    const Decimal preco = (venda ? l.valor : l.custo).Rounded(2);
    c.preco = AlinhaDireita(venda ? QStringLiteral("###0.00") : QStringLiteral("####0.00"), 12, preco).trimmed();
    if (!l.composicao) {
        c.valor = Decimal::LineValue(l.estoque, preco);
        c.total = AlinhaDireita(QStringLiteral("##,##0.00"), 12, c.valor).trimmed();
    }
    return c;
}

QList<LinhaValidade> Vencidos(TLogon& logon, const QDate& data)
{
    // Stock on the date: the rows up to it.
    const auto saldos = EstoqueFicha::TotaisPorProduto(logon, std::nullopt, data);
    QSqlQuery& q = Abre(
        logon,
        QStringLiteral("select p.CODIGO, p.NOME, coalesce(p.CLASSE, 0), t.NOME, f.NOME, p.UNIDADE, p.VALIDADE, %1 "
                       "from PRODUTOS p left join TIPOS t on t.CODIGO = p.CLASSE "
                       "left join FORNECEDOR f on f.CODIGO = p.FORNECEDOR "
                       "where p.VALIDADE <= ? and p.VALIDADE not in (?, ?) order by p.CODIGO")
            .arg(EstoqueFicha::MedioSql(QStringLiteral("p"))),
        // The zero date and the date that prints like it ("30/12/99") both mean no validity set.
        {data, QDate(1899, 12, 30), QDate(1999, 12, 30)});
    QList<LinhaValidade> r;
    while (q.next()) {
        LinhaValidade l;
        l.codigo = q.value(0).toString();
        const EstoqueFicha::Totais t = saldos.value(l.codigo);
        l.estoque = t.Saldo();
        // "0,0" when printed with one decimal: no stock left (a negative one still shows its sign).
        if (l.estoque >= Decimal() && l.estoque < Decimal::FromMilli(50))
            continue;
        l.nome = q.value(1).toString().left(25);
        l.grupo = (AlinhaDireita(QStringLiteral("#0"), 4, double(q.value(2).toInt())) + QStringLiteral("-")
                   + q.value(3).toString())
                      .left(15);
        l.fornecedor = q.value(4).toString();
        l.unidade = q.value(5).toString();
        l.validade = q.value(6).toDate();
        l.entradas = t.entradas;
        l.saidas = t.saidas;
        l.custo = Decimal::FromVariant(q.value(7));
        r << l;
    }
    return r;
}

QList<LinhaProduto> Produtos(TLogon& logon, int grupo, bool porCodigo)
{
    QVariantList v;
    QSqlQuery& q = Abre(logon,
                        QStringLiteral("select CODIGO, NOME, UNIDADE, coalesce(CLASSE, 0), VALOR from PRODUTOS")
                            + FiltroGrupo(grupo, v)
                            + (porCodigo ? QStringLiteral(" order by CLASSE, CODIGO") : QStringLiteral(" order by CLASSE, NOME")),
                        v);
    QList<LinhaProduto> r;
    while (q.next())
        r << LinhaProduto{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                          Decimal::FromVariant(q.value(4))};
    return r;
}

}  // namespace RelatoriosEstoque
