#include "stock_reports/VendasRelatorios.h"

#include "foundation/CopiaVendas.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PacoteProdutos.h"
#include "foundation/PacotesEstoque.h"
#include "foundation/Percorre.h"
#include "foundation/ProdutosPorCodigo.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/LeituraEmBloco.h"
#include "platform/MemoriaNova.h"
#include "platform/PorLugar.h"
#include "platform/TextosRepetidos.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <numeric>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <cstring>
#include <numeric>
#include <string_view>
#include <tuple>
#include <vector>

namespace VendasRel {
namespace {

QString Traco36() { return QString(36, u'-'); }

// The product's name beside a stock-card row: a subquery rather than a join, so a
// code registered twice never repeats the row nor doubles its sums.
#define NOME_PRODUTO "(select first 1 NOME from PRODUTOS where CODIGO = e.CODIGO)"

Decimal Dec(const QSqlQuery& q, int i) { return Decimal::FromVariant(q.value(i)); }

QString Nome(TLogon& l, const QString& tabela, qint64 codigo)
{
    // tabela is one of this file's fixed names, never user text.
    return l.Valor(QStringLiteral("select first 1 NOME from %1 where CODIGO = ?").arg(tabela), {codigo})
        .toString()
        .trimmed();
}

// Where the sale rows of a range are read: a wide range reads the narrow copy of
// the sale rows whole (a fraction of the card's pages); a narrow one the card
// through its index, which the copy lacks (an index more is a page more written
// by every sale).
struct Fonte {
    QString tabela;  // "ESTVENDA e" or "ESTFIC e"
    QString filtro;  // what makes a card row a sale row (the copy holds only those)
    QString plano;
};
Fonte FonteVendas(bool largo, const char* indiceFicha)
{
    if (largo)
        return {QStringLiteral("ESTVENDA e"), QString(), QStringLiteral("natural")};
    return {QStringLiteral("ESTFIC e"), QStringLiteral(" and ") + CopiaVendas::FiltroVenda(),
            QStringLiteral("index (%1)").arg(QLatin1String(indiceFicha))};
}
// Most cash periods: through the period index nearly every page would be fetched, one row at a time.
Fonte FonteCaixas(qint64 cx1, qint64 cx2)
{
    return FonteVendas(CaixaAtual > 0 && cx1 <= 1 && (cx2 - cx1 + 1) * 2 > CaixaAtual, "IX_ESTFIC_CAIXA");
}
// More than two months of days.
Fonte FonteDatas(const QDate& de, const QDate& ate) { return FonteVendas(de.daysTo(ate) > 62, "IX_ESTFIC_DATA"); }

}  // namespace

std::optional<qint64> CodigoForma(const QString& duplicata)
{
    bool ok = false;
    const qint64 cd = duplicata.left(2).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(cd) : std::nullopt;
}

QStringList FechamentoAnalitico(TLogon& l, qint64 caixa, const QString& terminalTexto)
{
    const qint64 terminal = terminalTexto.trimmed().toLongLong();
    QStringList r{QStringLiteral("MOVIMENTO DO CAIXA"),
                  QString(32, u'='),
                  NomeEmpresa,
                  EnderecoEmpresa,
                  CidadeEmpresa + QStringLiteral(" Estado.:") + EstadoEmpresa + QStringLiteral("  term:")
                      + terminalTexto,
                  QStringLiteral("Cx.:") + QStringLiteral("%1").arg(caixa, 7, 10, QChar(u'0')),
                  Traco36(),
                  QStringLiteral("Qtd   Produto           Valor Total"),
                  Traco36()};

    QHash<qint64, QString> formas;
    {
        QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"), QStringLiteral("select CD, NOME from FORMAPAGA"),
                                    QStringLiteral("open"));
        while (q.next())
            if (!q.value(0).isNull() && !formas.contains(q.value(0).toLongLong()))
                formas.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    // Items and payments of the whole period, read once and kept by receipt.
    QMultiMap<qint64, QString> itens, pagamentos;
    {
        QSqlQuery& q = l.ExecutaSql(
            QStringLiteral("Pesquisa"),
            QStringLiteral("select e.NFISCAL, " NOME_PRODUTO ", e.SAIDA, e.VALOR from ESTFIC e "
                           "where e.CAIXA = ? and e.TERMINAL = ? and e.VEND is null and e.NFISCAL is not null "
                           "order by e.ID desc"),
            {caixa, terminal}, QStringLiteral("open"));
        while (q.next()) {
            const Decimal saida = Dec(q, 2), valor = Dec(q, 3);
            // QMultiMap::values gives the latest insert first: read newest first.
            itens.insert(q.value(0).toLongLong(),
                         LinhaCozinha(q.value(1).toString(), PtBr::FormatFloat(u"0.###", saida),
                                      AlinhaDireita(QStringLiteral("####0.00"), 8, valor),
                                      AlinhaDireita(QStringLiteral("####0.00"), 9, Decimal::LineValue(saida, valor))));
        }
    }
    {
        QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select NFISCAL, DUPLICATA, VALOR from RECARQ "
                                                   "where CAIXA = ? and TERMINAL = ? and NFISCAL is not null "
                                                   "order by ID desc"),
                                    {caixa, terminal}, QStringLiteral("open"));
        while (q.next()) {
            const QString dup = q.value(1).toString();
            const std::optional<qint64> cd = CodigoForma(dup);
            const QString nome = cd ? formas.value(*cd) : QString();
            pagamentos.insert(q.value(0).toLongLong(), nome + u' ' + dup + QStringLiteral("    R$ ")
                                                           + PtBr::FormatFloat(u"0.00", Dec(q, 2)));
        }
    }
    QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"),
                                QStringLiteral("select DATA, NOTA, VALOR from FATURA where CAIXA = ? and TERMINAL = ? "
                                               "order by NOTA, ID"),
                                {caixa, terminal}, QStringLiteral("open"));
    while (q.next()) {
        const qint64 nota = q.value(1).toLongLong();
        r << QStringLiteral("Data:") + PtBr::FormatDate(q.value(0).toDate()) + QStringLiteral(" Nota :")
                 + q.value(1).toString() + QStringLiteral(" R$ ") + PtBr::FormatFloat(u"0.00", Dec(q, 2));
        r << itens.values(nota);
        r << pagamentos.values(nota);
        r << QStringLiteral("- - - - - - - - - - - - - - - - - - -") << QString();
    }
    r << QString();
    return r;
}

QStringList VendasPorGarcom(TLogon& l, qint64 vendedor, qint64 de, qint64 ate, const QString& produto,
                            const QDate& hoje)
{
    QString sql = QStringLiteral(
        "select e.CODIGO, e.DATA, e.CAIXA, sum(e.SAIDA) as SAI, e.VALOR, " NOME_PRODUTO " from ESTFIC e "
        "where e.VENDEDOR = ? and e.CAIXA between ? and ? and e.VEND is null and e.NFISCAL is not null");
    QVariantList v{vendedor, de, ate};
    const QString prod = produto.trimmed();
    if (!prod.isEmpty() && prod != QLatin1String("000000")) {
        sql += QStringLiteral(" and e.CODIGO = ?");
        v << prod;
    }
    sql += QStringLiteral(" group by e.CODIGO, e.DATA, e.CAIXA, e.VALOR order by e.CAIXA, e.DATA, e.CODIGO, e.VALOR");
    QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"), sql, v, QStringLiteral("open"));

    QStringList r{QStringLiteral("       Vendas Por Garcons"),
                  QString(32, u'='),
                  NomeEmpresa,
                  QStringLiteral("Caixas de ") + QString::number(de) + QStringLiteral(" a ") + QString::number(ate),
                  QStringLiteral("Emitido em :") + PtBr::FormatDate(hoje),
                  Traco36(),
                  QStringLiteral("Produtos               Qtd   Total"),
                  Traco36()};
    Decimal total;
    while (q.next()) {
        const Decimal sai = Dec(q, 3), soma = sai * Dec(q, 4);
        r << QStringLiteral("Cx:") + PtBr::FormatDate(q.value(1).toDate()) + QStringLiteral(" / ")
                 + q.value(2).toString() + QStringLiteral(" Cod:") + q.value(0).toString().trimmed();
        r << CompletaEspacos(q.value(5).toString(), 18) + AlinhaDireita(QStringLiteral("0.0##"), 8, sai)
                 + AlinhaDireita(QStringLiteral("0.00"), 8, soma);
        r << QStringLiteral("  ");
        total = total + soma;
    }
    r << Traco36() << CompletaEspacos(QStringLiteral("Total"), 25) + AlinhaDireita(QStringLiteral("#,##0.00"), 9, total)
      << QString();
    return r;
}

namespace {

// A code read past the driver as the engine compares it: without its trailing
// blanks (a null code as an empty one).
QByteArrayView ChaveLida(const LeituraEmBloco::Linha& q, int coluna)
{
    return ProdutosPorCodigo::Chave(q.Nulo(coluna) ? QByteArrayView() : q.Bytes(coluna));
}

// Codes in the engine's order: byte by byte, the shorter one read as if filled
// with blanks (a code and the same code with a trailing blank are one).
bool CodigoAntes(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    if (const int c = std::memcmp(a.data(), b.data(), n); c != 0)
        return c < 0;
    for (size_t i = n; i < b.size(); ++i)
        if (b[i] != ' ')
            return uchar(b[i]) > uchar(' ');
    for (size_t i = n; i < a.size(); ++i)
        if (a[i] != ' ')
            return uchar(a[i]) < uchar(' ');
    return false;
}

// A product line of 36 columns: the name cut or filled to what its figures leave,
// two blanks, the quantity, two blanks and the value right-aligned in 10. Written
// into one string, with blanks where the name goes until PoeNome writes it there
// (the figures are laid out while the register is still being read): a year
// report makes some 300,000 of them.
struct LinhaQtdValor36 {
    QString texto;
    qsizetype larguraNome;

    LinhaQtdValor36(QStringView quantidade, QStringView valor)
    {
        const qsizetype larguraValor = std::max<qsizetype>(valor.size(), 10);
        const qsizetype direita = quantidade.size() + 2 + larguraValor;
        larguraNome = std::max<qsizetype>(34 - direita, 0);
        texto = QString(larguraNome + 2 + direita, Qt::Uninitialized);
        QChar* p = std::fill_n(texto.data(), larguraNome + 2, u' ');
        p = std::copy_n(quantidade.data(), quantidade.size(), p);
        p = std::fill_n(p, 2 + larguraValor - valor.size(), u' ');
        std::copy_n(valor.data(), valor.size(), p);
    }
    QString PoeNome(QStringView nome) &&
    {
        std::copy_n(nome.data(), std::min(nome.size(), larguraNome), texto.data());
        return std::move(texto);
    }
};

}  // namespace

QStringList ProdutosGarcom(TLogon& l, std::optional<qint64> vendedor, std::optional<qint64> classe, qint64 cx1,
                           qint64 cx2, const QString& periodo1, const QString& periodo2)
{
    // The sale rows come as they lie and are grouped here by code, waiter and
    // price: over a year the engine's sort and grouping took longer than handing
    // the rows out. The register is read once, after, by the codes' keys.
    const Fonte f = FonteCaixas(cx1, cx2);
    QString sql = QStringLiteral("select e.CODIGO, e.VENDEDOR, e.SAIDA, e.VALOR from %1 where e.CAIXA between ? and ?%2")
                      .arg(f.tabela, f.filtro);
    QVariantList v{cx1, cx2};
    if (vendedor) {
        sql += QStringLiteral(" and e.VENDEDOR = ?");
        v << *vendedor;
    }
    sql += QStringLiteral(" plan (e %1)").arg(f.plano);
    // Each row kept as numbers, its code as the number of its key (the code
    // without trailing blanks); nulls kept apart, as the engine groups them.
    struct Lida {
        qint64 valor, saida;  // thousandths; a null quantity adds nothing
        qint32 vendedor;
        quint32 chave;
        bool vendedorNulo, codigoNulo, valorNulo;
        // A key of up to 16 bytes waits here for its number, given after the read.
        quint8 tamanhoChave;
        char chaveCurta[16];
        QByteArrayView Curta() const { return QByteArrayView(chaveCurta, tamanhoChave); }
    };
    constexpr quint32 kPendente = TextosRepetidos::kNenhum;
    std::vector<Lida> lidas;
    TextosRepetidos chaves;
    const auto poe = [&](QByteArrayView chave, bool codigoNulo, bool vendedorNulo, qint32 vendedor, qint64 saida,
                         bool valorNulo, qint64 valor) {
        Lida r;
        r.tamanhoChave = quint8(std::min<qsizetype>(chave.size(), 16));
        std::memcpy(r.chaveCurta, chave.data(), r.tamanhoChave);
        r.chave = chave.size() <= 16 ? kPendente : chaves.Numero(chave);
        r.codigoNulo = codigoNulo;
        r.vendedorNulo = vendedorNulo;
        r.vendedor = vendedorNulo ? 0 : vendedor;
        r.saida = saida;
        r.valorNulo = valorNulo;
        r.valor = valorNulo ? 0 : valor;
        lidas.push_back(r);
    };
    const auto linha = [&](const LeituraEmBloco::Linha& q) {
        poe(ChaveLida(q, 0), q.Nulo(0), q.Nulo(1), q.Nulo(1) ? 0 : qint32(q.Inteiro(1)), q.Nulo(2) ? 0 : q.Milesimos(2),
            q.Nulo(3), q.Nulo(3) ? 0 : q.Milesimos(3));
    };
    std::future<ProdutosPorCodigo::Registro> registro;
    if (f.tabela != QLatin1String("ESTVENDA e")) {
        l.LeEmBloco(sql, v, linha);
    } else {
        // Most periods: the finished months from their packs, the rest of the card
        // (this month, rows without a date or older than the packs) through its date
        // index; one snapshot for both.
        PacotesEstoque::PreparaTudo(l);
        // Most of the register is named: it is read whole beside the rows.
        registro = ProdutosPorCodigo::RegistroAoLado(l);
        const auto foto = l.FotoEmBloco();
        const auto cobertos = PacotesEstoque::LeCaixas(l, *foto, cx1, cx2, [&](const PacotesEstoque::Pacote& p) {
            for (const PacotesEstoque::Movimento& m : p.linhas) {
                if (!PacotesEstoque::VendaDosCaixas(m, cx1, cx2)
                    || (vendedor && ((m.nulos & PacotesEstoque::kSemVendedor) || m.vendedor != *vendedor)))
                    continue;
                const QByteArrayView chave =
                    m.codigo == PacotesEstoque::kNenhum
                        ? QByteArrayView()
                        : ProdutosPorCodigo::Chave(QByteArrayView(p.codigos[m.codigo]));
                poe(chave, m.codigo == PacotesEstoque::kNenhum, m.nulos & PacotesEstoque::kSemVendedor, m.vendedor,
                    (m.nulos & PacotesEstoque::kSemSaida) ? 0 : m.saida, m.nulos & PacotesEstoque::kSemValor, m.valor);
            }
        });
        QString base = QStringLiteral("select e.CODIGO, e.VENDEDOR, e.SAIDA, e.VALOR from ESTFIC e "
                                      "where e.CAIXA between ? and ? and ") + CopiaVendas::FiltroVenda();
        QVariantList bv{cx1, cx2};
        if (vendedor) {
            base += QStringLiteral(" and e.VENDEDOR = ?");
            bv << *vendedor;
        }
        if (cobertos.isEmpty())
            l.LeEmBloco(*foto, sql, v, linha);
        else
            PacotesEstoque::LeForaDosPacotes(l, *foto, base, bv, cobertos, linha);
    }
    // The keys are numbered after the read, each slot fetched a few rows ahead:
    // numbered during the read, every row waited for a slot of a table too large
    // for the cache.
    constexpr size_t kAdiante = 8;
    for (size_t i = 0; i < lidas.size(); ++i) {
        if (i + kAdiante < lidas.size() && lidas[i + kAdiante].chave == kPendente)
            chaves.Antecipa(lidas[i + kAdiante].Curta());
        if (lidas[i].chave == kPendente)
            lidas[i].chave = chaves.Numero(lidas[i].Curta());
    }
    // Only products of the register count, of the chosen group when there is one
    // (any of the rows of a code registered twice). The group's codes are known
    // before the register is read; without a group a code counts once the register
    // says it is there, and until then its rows are ordered and their lines laid
    // out as if it counted.
    std::vector<bool> conta(size_t(chaves.size()), !classe);
    if (classe)
        l.LeEmBloco(QStringLiteral("select CODIGO from PRODUTOS where CLASSE = ?"), {*classe},
                    [&](const LeituraEmBloco::Linha& q) {
                        const quint32 i = chaves.Procura(ChaveLida(q, 0));
                        if (i != TextosRepetidos::kNenhum)
                            conta[i] = true;
                    });

    // The counted rows by code place (a null code first), in one pass over them;
    // then each code's few rows by waiter and price.
    std::vector<quint32> porCodigo(size_t(chaves.size()));
    std::iota(porCodigo.begin(), porCodigo.end(), 0u);
    std::sort(porCodigo.begin(), porCodigo.end(),
              [&](quint32 a, quint32 b) { return CodigoAntes(chaves.Bytes(a), chaves.Bytes(b)); });
    std::vector<quint32> lugar(porCodigo.size());
    for (size_t i = 0; i < porCodigo.size(); ++i)
        lugar[porCodigo[i]] = quint32(i) + 1;
    auto balde = [&](const Lida& r) { return r.codigoNulo ? 0 : lugar[r.chave]; };
    // The rows not counted go to a place after the last, dropped afterwards.
    const size_t fora = porCodigo.size() + 1, partes = PorLugar::Partes(lidas.size());
    std::vector<quint32> ordem(lidas.size());
    std::vector<size_t> inicio = PorLugar::Distribui(
        lidas.size(), fora + 1, partes,
        [&](size_t i) { return conta[lidas[i].chave] ? size_t(balde(lidas[i])) : fora; }, [](size_t) {},
        [&](size_t i, size_t posicao) { ordem[posicao] = quint32(i); });
    inicio.pop_back();
    ordem.resize(inicio.back());
    auto grupoAntes = [&](quint32 a, quint32 b) {
        const Lida &x = lidas[a], &y = lidas[b];
        return std::tie(y.vendedorNulo, x.vendedor, y.valorNulo, x.valor)
               < std::tie(x.vendedorNulo, y.vendedor, x.valorNulo, y.valor);
    };
    PorLugar::CadaLugar(inicio, partes, [&](size_t k) {
        if (inicio[k + 1] - inicio[k] > 1)
            std::sort(ordem.begin() + qsizetype(inicio[k]), ordem.begin() + qsizetype(inicio[k + 1]), grupoAntes);
    });

    // One line per code, waiter and price (a null price apart from zero).
    struct Grupo {
        quint32 chave;
        Decimal valor;
        LinhaQtdValor36 linha;
    };
    auto mesmoGrupo = [](const Lida& x, const Lida& y) {
        return x.vendedorNulo == y.vendedorNulo && x.vendedor == y.vendedor && x.valorNulo == y.valorNulo
               && x.valor == y.valor;
    };
    // Made on a few threads, each a run of whole codes (a year's 300,000 lines took
    // a fourth of the report on one).
    std::vector<std::vector<Grupo>> grupos(partes);
    PorLugar::CadaLugarNaParte(inicio, partes, [&](size_t t, size_t k) {
        std::vector<Grupo>& parte = grupos[t];
        if (parte.empty())
            parte.reserve(ordem.size() / partes);
        for (size_t i = inicio[k]; i < inicio[k + 1];) {
            const Lida& g = lidas[ordem[i]];
            qint64 soma = 0;
            for (; i < inicio[k + 1] && mesmoGrupo(lidas[ordem[i]], g); ++i)
                soma += lidas[ordem[i]].saida;
            const Decimal valor = Decimal::LineValue(Decimal::FromMilli(soma), Decimal::FromMilli(g.valor));
            parte.push_back({g.chave, valor,
                             LinhaQtdValor36(PtBr::FiguraEmTexto(u"0.###", soma).Texto(),
                                             PtBr::FiguraEmTexto(u"0.00", valor.Milli()).Texto())});
        }
    });

    const QList<ProdutosPorCodigo::Produto> produtos = ProdutosPorCodigo::PorNumero(l, chaves, registro);
    if (!classe)
        for (qsizetype i = 0; i < produtos.size(); ++i)
            // A code without a product answers an empty one (no stored code, no row ID).
            conta[size_t(i)] = produtos[i].id != 0 || !produtos[i].codigo.isEmpty();
    QStringList r{QStringLiteral("Venda de Produto (Garcom/Categoria)"),
                  Centraliza(NomeEmpresa),
                  Centraliza(EnderecoEmpresa),
                  Centraliza(CidadeEmpresa + u' ' + EstadoEmpresa),
                  QStringLiteral("Periodo de ") + periodo1.trimmed() + QStringLiteral(" a ") + periodo2.trimmed()};
    const int cabecalhoGarcom = int(r.size());
    r << QString() << Traco36() << QStringLiteral("Produto                  Qtd/Total") << Traco36();
    size_t quantos = 0;
    for (const std::vector<Grupo>& parte : grupos)
        quantos += parte.size();
    r.reserve(r.size() + qsizetype(quantos) + 7);
    Decimal total;
    for (std::vector<Grupo>& parte : grupos)
        for (Grupo& g : parte)
            if (conta[g.chave]) {
                r << std::move(g.linha).PoeNome(produtos[g.chave].nome);
                total = total + g.valor;
            }
    const QString direitaTotal = QStringLiteral("   ") + PtBr::FormatFloat(u"0.00", total);
    r << Traco36() << CompletaEspacos(QStringLiteral("Total"), 34 - int(direitaTotal.size())) + QStringLiteral("  ") + direitaTotal;
    for (int i = 0; i < 5; ++i)
        r << QString();
    r[cabecalhoGarcom] = QStringLiteral("Garcom : ") + (vendedor ? Nome(l, QStringLiteral("VENDEDOR"), *vendedor) : QString())
                         + QStringLiteral("   ") + (classe ? Nome(l, QStringLiteral("TIPOS"), *classe) : QString());
    return r;
}

namespace {

// A text read once as a whole number, for ComparaNumeros over many comparisons.
struct Numero {
    const QString* texto = nullptr;
    bool ok = false;
    qint64 valor = 0;
    explicit Numero(const QString& t) : texto(&t) { valor = t.toLongLong(&ok); }
};

int Compara(const Numero& a, const Numero& b)
{
    if (a.ok && b.ok && a.valor != b.valor)
        return a.valor < b.valor ? -1 : 1;
    if (a.ok != b.ok)
        return a.texto->isEmpty() || (a.ok && !b.texto->isEmpty()) ? -1 : 1;
    return QString::compare(*a.texto, *b.texto);
}

// The ranking's order but for the name: the largest quantity first, then the
// code as Compara orders it. Answers the lines' positions in that order.
std::vector<qsizetype> OrdemRanking(const QList<LinhaRanking>& r)
{
    struct K {
        Decimal quan;
        Numero codigo;
        qsizetype linha;
    };
    std::vector<K> k;
    k.reserve(size_t(r.size()));
    for (qsizetype i = 0; i < r.size(); ++i)
        k.push_back({r[i].quan, Numero(r[i].codigo), i});
    std::sort(k.begin(), k.end(), [](const K& a, const K& b) {
        if (a.quan != b.quan)
            return b.quan < a.quan;
        return Compara(a.codigo, b.codigo) < 0;
    });
    std::vector<qsizetype> o;
    o.reserve(k.size());
    for (const K& x : k)
        o.push_back(x.linha);
    return o;
}

// Then lines alike in quantity and code, next to one another in that order, by name.
void DesempataPorNome(QList<LinhaRanking>& r)
{
    for (qsizetype i = 0; i < r.size();) {
        const Numero codigo(r[i].codigo);
        qsizetype j = i + 1;
        while (j < r.size() && r[j].quan == r[i].quan && Compara(codigo, Numero(r[j].codigo)) == 0)
            ++j;
        if (j - i > 1)
            std::sort(r.begin() + i, r.begin() + j,
                      [](const LinhaRanking& a, const LinhaRanking& b) { return a.nome < b.nome; });
        i = j;
    }
}

QList<LinhaRanking> Ordena(QList<LinhaRanking> r)
{
    QList<LinhaRanking> o;
    o.reserve(r.size());
    for (const qsizetype i : OrdemRanking(r))
        o.append(std::move(r[i]));
    DesempataPorNome(o);
    return o;
}

QList<LinhaRanking> LeRanking(QSqlQuery& q)
{
    QList<LinhaRanking> r;
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toDate(), Dec(q, 3),
                  Dec(q, 4)});
    return Ordena(r);
}

// A ranking line's sums as they are read: the earliest day, quantity and value.
struct SomaRanking {
    qint32 dia = 0;  // the earliest; 0: none yet
    qint64 quan = 0, total = 0;
    bool vista = false;
    void Junta(qint32 d, qint64 q, qint64 t)
    {
        if (d && (!dia || d < dia))
            dia = d;
        quan += q;
        total += t;
        vista = true;
    }
};

// A packed sale row's value in thousandths, rounded to the cent as the engine's
// cast of the row's quantity times its price.
qint64 ValorDaLinha(const PacotesEstoque::Movimento& m)
{
    return Decimal::LineValue(Decimal::FromMilli(m.saida), Decimal::FromMilli(m.valor)).Milli();
}

}  // namespace

QList<LinhaRanking> Ranking(TLogon& l, const QDate& de, const QDate& ate, std::optional<qint64> vendedor)
{
    // Sale rows only (receipt number, VEND empty): kit components and fraction
    // flavours are stock exits of the same sale, priced at the sold item's price,
    // and manual exits are no sales; counting them would inflate every figure.
    // The rows found by date are sorted for the grouping (walking the code index
    // would fetch every row's page out of order). The lines come past the driver
    // and are named from one read of the register by the codes' bytes: a name
    // lookup per line cost the engine a fifth of a year's ranking.
    const bool largo = de.daysTo(ate) > 62;
    const auto sqlDe = [&](const QDate& a, const QDate& b) {
        const Fonte f = FonteDatas(a, b);
        QString sql = QStringLiteral(
            "select e.CODIGO, min(e.DATA) as DATA, "
            "cast(sum(e.SAIDA) * 1000 as bigint) as QUAN, "
            "cast(sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) * 1000 as bigint) as TOTAL "
            "from %1 where e.DATA between ? and ? and e.SAIDA <> 0%2 "
            // a code of blanks only equals '' (blanks pad a comparison)
            "and e.CODIGO <> ''").arg(f.tabela, f.filtro);
        if (vendedor)
            sql += QStringLiteral(" and e.VENDEDOR = ?");
        return sql + QStringLiteral(" group by e.CODIGO plan sort (e %1)").arg(f.plano);
    };
    const auto valores = [&](const QDate& a, const QDate& b) {
        QVariantList v{a, b};
        if (vendedor)
            v << *vendedor;
        return v;
    };
    // Each code's line, by the number of its key.
    std::vector<SomaRanking> lidas;
    TextosRepetidos chaves;
    const auto soma = [&](quint32 chave, qint32 dia, qint64 quan, qint64 total) {
        if (chave >= lidas.size())
            lidas.resize(size_t(chave) + 1);
        lidas[chave].Junta(dia, quan, total);
    };
    const auto grupo = [&](const LeituraEmBloco::Linha& q) {
        soma(chaves.Numero(ChaveLida(q, 0)), q.Nulo(1) ? 0 : qint32(q.DiaJuliano(1)), q.Inteiro(2), q.Inteiro(3));
    };
    std::future<ProdutosPorCodigo::Registro> registro;
    if (!largo) {
        l.LeEmBloco(sqlDe(de, ate), valores(de, ate), grupo);
    } else {
        // A wide range: the finished months from their packs, summed here as the
        // engine sums them (each row's value rounded to the cent), the rest grouped
        // by the engine; one snapshot for both.
        PacotesEstoque::Prepara(l, de, ate);
        // Most of the register is named: it is read whole beside the rows.
        registro = ProdutosPorCodigo::RegistroAoLado(l);
        const auto foto = l.FotoEmBloco();
        const qint64 primeiro = de.toJulianDay(), ultimo = ate.toJulianDay();
        // Each pack summed by its own code numbers on the thread that decoded it
        // (summed row by row on one thread, the packs had taken most of the
        // report); its sums then joined by code, pack after pack.
        struct DoPacote {
            std::vector<SomaRanking> porCodigo;
            std::vector<quint32> usados;  // the pack's codes summed, in the pack's order
        };
        const auto faixas = PacotesEstoque::LeNosFios(l, *foto, de, ate, [&](const PacotesEstoque::Pacote& p) {
            auto s = std::make_shared<DoPacote>();
            s->porCodigo.resize(p.codigos.size());
            std::vector<quint8> fora(p.codigos.size(), 0);  // 0 not yet seen, 1 counted, 2 a code of blanks alone
            for (const PacotesEstoque::Movimento& m : p.linhas) {
                if (m.dia < primeiro || m.dia > ultimo || !PacotesEstoque::Venda(m) || m.saida == 0
                    || (m.nulos & PacotesEstoque::kSemSaida) || m.codigo == PacotesEstoque::kNenhum
                    || (vendedor && ((m.nulos & PacotesEstoque::kSemVendedor) || m.vendedor != *vendedor)))
                    continue;
                quint8& f = fora[m.codigo];
                if (f == 0) {
                    f = ProdutosPorCodigo::Chave(QByteArrayView(p.codigos[m.codigo])).isEmpty() ? 2 : 1;
                    if (f == 1)
                        s->usados.push_back(m.codigo);
                }
                if (f == 1)
                    s->porCodigo[m.codigo].Junta(m.dia, m.saida, ValorDaLinha(m));
            }
            // Joined in the pack's order, where the codes' bytes lie one after another.
            std::sort(s->usados.begin(), s->usados.end());
            return std::function<void()>([&soma, &chaves, &p, s] {
                chaves.NumeraEmSequencia(
                    s->usados.size(),
                    [&](size_t i) { return ProdutosPorCodigo::Chave(QByteArrayView(p.codigos[s->usados[i]])); },
                    [&](size_t i, quint32 n) {
                        const SomaRanking& x = s->porCodigo[s->usados[i]];
                        soma(n, x.dia, x.quan, x.total);
                    });
            });
        });
        for (const auto& [a, b] : faixas)
            l.LeEmBloco(*foto, sqlDe(a, b), valores(a, b), grupo);
    }
    // The lines are made and ordered by quantity and code while the register is
    // still being read; the names then go in, in that order.
    QList<LinhaRanking> semNome;
    semNome.reserve(qsizetype(lidas.size()));
    std::vector<quint32> chaveDaLinha;
    chaveDaLinha.reserve(lidas.size());
    for (quint32 chave = 0; chave < lidas.size(); ++chave) {
        const SomaRanking& x = lidas[chave];
        if (!x.vista)
            continue;
        const std::string_view c = chaves.Bytes(chave);
        semNome.append({QString::fromUtf8(c.data(), qsizetype(c.size())).trimmed(), QString(),
                        x.dia ? QDate::fromJulianDay(x.dia) : QDate(), Decimal::FromMilli(x.quan),
                        Decimal::FromMilli(x.total)});
        chaveDaLinha.push_back(chave);
    }
    const std::vector<qsizetype> ordem = OrdemRanking(semNome);
    const QList<ProdutosPorCodigo::Produto> produtos = ProdutosPorCodigo::PorNumero(l, chaves, registro);
    QList<LinhaRanking> r;
    r.reserve(semNome.size());
    for (const qsizetype i : ordem) {
        LinhaRanking& x = semNome[i];
        x.nome = produtos[chaveDaLinha[size_t(i)]].nome.trimmed();
        r.append(std::move(x));
    }
    DesempataPorNome(r);
    return r;
}

QList<LinhaRanking> RankingKits(TLogon& l, const QDate& de, const QDate& ate)
{
    // A kit is an exit without a product code named by its history text, or the
    // sale row of a composed product, which the recorder writes under the kit's
    // own code with the item's name as history. Both are found through the code
    // index (the few composed codes first), never by a lookup per exit of the card.
    // A code of blanks only equals '' (blanks pad a comparison).
    const QString valor = QStringLiteral("e.HISTORICO, e.DATA, e.SAIDA, cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2)) as V");
    const auto sqlDe = [&valor](const QString& totais) {
        return QStringLiteral("select '', k.HISTORICO, min(k.DATA), %2 from ("
                              "select %1 from ESTFIC e where (e.CODIGO is null or e.CODIGO = '') "
                              "and e.DATA between ? and ? and e.SAIDA <> 0 "
                              "union all "
                              "select %1 from (select distinct CODIGO from PRODUTOS where COMPOSICAO = 'S') p "
                              "join ESTFIC e on e.CODIGO = p.CODIGO and e.DATA between ? and ? "
                              "where e.CODIGO <> '' and e.SAIDA <> 0 and e.NFISCAL is not null and e.VEND is null) k "
                              "group by k.HISTORICO order by k.HISTORICO")
            .arg(valor, totais);
    };
    // Through a server the engine's grouping sends the few kit lines in a few round
    // trips, where the packs would bring every month's rows over the network.
    if (de.daysTo(ate) <= 62 || l.ViaServidor())
        return LeRanking(l.ExecutaSql(QStringLiteral("Pesquisa"), sqlDe(QStringLiteral("sum(k.SAIDA), sum(k.V)")),
                                      {de, ate, de, ate}, QStringLiteral("open")));
    // A wide range: the composed sale rows are spread over every page of the card,
    // so the finished months come from their packs, summed here as the engine sums
    // them (each row's value rounded to the cent, histories equal but for trailing
    // blanks as one); the rest is grouped by the engine; one snapshot for both.
    PacotesEstoque::Prepara(l, de, ate);
    const auto foto = l.FotoEmBloco();
    TextosRepetidos compostos;
    l.LeEmBloco(*foto, QStringLiteral("select CODIGO from PRODUTOS where COMPOSICAO = 'S' and CODIGO <> ''"), {},
                [&](const LeituraEmBloco::Linha& q) { compostos.Numero(ChaveLida(q, 0)); });
    std::vector<SomaRanking> lidas;  // by the history's number
    SomaRanking nulo;                // the rows without a history
    TextosRepetidos historicos;
    const auto soma = [&](std::optional<QByteArrayView> historico, qint32 dia, qint64 quan, qint64 total) {
        if (!historico)
            return nulo.Junta(dia, quan, total);
        const quint32 n = historicos.Numero(ProdutosPorCodigo::Chave(*historico));
        if (n >= lidas.size())
            lidas.resize(size_t(n) + 1);
        lidas[n].Junta(dia, quan, total);
    };
    const qint64 primeiro = de.toJulianDay(), ultimo = ate.toJulianDay();
    // Each pack summed by its own history numbers on the thread that decoded it;
    // its sums then joined by history, pack after pack.
    struct DoPacote {
        std::vector<SomaRanking> porHistorico;
        SomaRanking nulo;
    };
    const auto faixas = PacotesEstoque::LeNosFios(l, *foto, de, ate, [&](const PacotesEstoque::Pacote& p) {
        auto s = std::make_shared<DoPacote>();
        s->porHistorico.resize(p.historicos.size());
        std::vector<qint8> kit(p.codigos.size(), -1);  // per code: -1 unknown, 0 no, 1 without a code, 2 composed
        for (const PacotesEstoque::Movimento& m : p.linhas) {
            if (m.dia < primeiro || m.dia > ultimo || (m.nulos & PacotesEstoque::kSemSaida) || m.saida == 0)
                continue;
            qint8 k = 1;
            if (m.codigo != PacotesEstoque::kNenhum) {
                qint8& c = kit[m.codigo];
                if (c < 0) {
                    const QByteArrayView chave = ProdutosPorCodigo::Chave(QByteArrayView(p.codigos[m.codigo]));
                    c = chave.isEmpty() ? 1 : compostos.Procura(chave) != TextosRepetidos::kNenhum ? 2 : 0;
                }
                k = c;
            }
            if (k == 0 || (k == 2 && !PacotesEstoque::Venda(m)))
                continue;
            (m.historico == PacotesEstoque::kNenhum ? s->nulo : s->porHistorico[m.historico])
                .Junta(m.dia, m.saida, ValorDaLinha(m));
        }
        return std::function<void()>([&soma, &p, s] {
            if (s->nulo.vista)
                soma(std::nullopt, s->nulo.dia, s->nulo.quan, s->nulo.total);
            for (size_t h = 0; h < s->porHistorico.size(); ++h)
                if (const SomaRanking& x = s->porHistorico[h]; x.vista)
                    soma(QByteArrayView(p.historicos[h]), x.dia, x.quan, x.total);
        });
    });
    const QString sql = sqlDe(QStringLiteral("cast(sum(k.SAIDA) * 1000 as bigint), cast(sum(k.V) * 1000 as bigint)"));
    for (const auto& [a, b] : faixas)
        l.LeEmBloco(*foto, sql, {a, b, a, b}, [&](const LeituraEmBloco::Linha& q) {
            soma(q.Nulo(1) ? std::nullopt : std::optional<QByteArrayView>(q.Bytes(1)),
                 q.Nulo(2) ? 0 : qint32(q.DiaJuliano(2)), q.Inteiro(3), q.Inteiro(4));
        });
    QList<LinhaRanking> r;
    const auto linha = [&r](QString nome, const SomaRanking& x) {
        r.append({QString(), nome.trimmed(), x.dia ? QDate::fromJulianDay(x.dia) : QDate(), Decimal::FromMilli(x.quan),
                  Decimal::FromMilli(x.total)});
    };
    // In the engine's order of the histories (nulls first), which breaks the ties.
    std::vector<quint32> ordem(lidas.size());
    std::iota(ordem.begin(), ordem.end(), 0u);
    std::sort(ordem.begin(), ordem.end(),
              [&](quint32 a, quint32 b) { return CodigoAntes(historicos.Bytes(a), historicos.Bytes(b)); });
    if (nulo.vista)
        linha(QString(), nulo);
    for (const quint32 n : ordem) {
        const std::string_view h = historicos.Bytes(n);
        linha(QString::fromUtf8(h.data(), qsizetype(h.size())), lidas[n]);
    }
    return Ordena(r);
}

Decimal LinhaApura::CustoTotal() const { return Decimal::LineValue(quant, custo); }

// Rounded without a text: the report asks it of every line of a year.
Decimal LinhaApura::Apurado() const { return venda.Rounded(2) - CustoTotal().Rounded(2); }

namespace {

// One row of the result's read, its texts kept in one buffer beside the rows: the
// rows are keyed and named after the read, which leaves no cache to a table of
// 130,000 codes between two rows.
struct LidaApura {
    qint64 primeiro, quant, venda, custoProduto;
    double custo;  // the first sale row's FLOAT cost, as the driver widens it
    quint32 codigo, tamanhoCodigo, nome, tamanhoNome;  // in the buffer; the code without its blanks after the read
    qint32 classe;
    bool temCusto, produto, temClasse;
};

// The bytes of a UTF-8 text without the blanks QString::trimmed takes off.
QByteArrayView SemBrancos(QByteArrayView b, std::vector<char>& buffer, quint32* inicio)
{
    auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!b.isEmpty() && branco(b.front()))
        b = b.sliced(1);
    while (!b.isEmpty() && branco(b.back()))
        b.chop(1);
    // A letter beyond ASCII at either end may be a blank of its own (a no-break space).
    if (b.isEmpty() || (uchar(b.front()) < 0x80 && uchar(b.back()) < 0x80))
        return b;
    const QByteArray t = QString::fromUtf8(b).trimmed().toUtf8();
    *inicio = quint32(buffer.size());
    buffer.insert(buffer.end(), t.begin(), t.end());
    return QByteArrayView(buffer.data() + *inicio, t.size());
}

}  // namespace

// The result's rows as its grouped and joined read gives them, from the packs
// of the periods and the rest of the card: per code without trailing blanks the
// sums, its lowest-ID row's cost and history, and the first product row stored
// with the trimmed code (the join's first match). False, with nothing read,
// when no pack covers any month.
bool ApuraDosPacotes(TLogon& l, qint64 cx1, qint64 cx2, std::vector<LidaApura>& lidas, const std::function<quint32(QByteArrayView)>& guarda)
{
    PacotesEstoque::PreparaTudo(l);
    const auto foto = l.FotoEmBloco();
    struct Grupo {
        qint64 quant = 0, venda = 0, primeiro = std::numeric_limits<qint64>::max();
        double custo = 0;
        bool temCusto = false;
        quint32 codigo = 0, tamanhoCodigo = 0, historico = 0, tamanhoHistorico = 0;
    };
    std::vector<Grupo> grupos;
    TextosRepetidos chaves;  // the code without trailing blanks, as the engine groups
    const auto soma = [&](QByteArrayView codigo, qint64 id, bool saidaNula, qint64 saida, qint64 valor, bool custoNulo,
                          double custo, QByteArrayView historico) {
        const QByteArrayView chave = ProdutosPorCodigo::Chave(codigo);
        if (chave.isEmpty())
            return;
        const quint32 n = chaves.Numero(chave);
        if (n == grupos.size()) {
            Grupo g;
            g.codigo = guarda(codigo);
            g.tamanhoCodigo = quint32(codigo.size());
            grupos.push_back(g);
        }
        Grupo& g = grupos[n];
        if (!saidaNula) {
            g.quant += saida;
            g.venda += Decimal::LineValue(Decimal::FromMilli(saida), Decimal::FromMilli(valor)).Milli();
        }
        if (id < g.primeiro) {
            g.primeiro = id;
            g.temCusto = !custoNulo;
            g.custo = custoNulo ? 0 : custo;
            g.historico = guarda(historico);
            g.tamanhoHistorico = quint32(historico.size());
        }
    };
    // The register in its stored order (a code registered twice joins its first
    // row), read beside the packs from the first one on, as the other year reports
    // read it; a range without packs reads no register here.
    struct Produto {
        qint64 custo;
        qint32 classe;
        bool temClasse;
        quint32 nome, tamanhoNome;  // in nomes
    };
    struct Registro {
        std::vector<Produto> produtos;
        TextosRepetidos codigos;
        std::vector<char> nomes;
    };
    std::future<Registro> aoLado;
    std::shared_ptr<PacoteProdutos::Leitura> leitura;
    const auto leRegistro = [&] {
        leitura = std::make_shared<PacoteProdutos::Leitura>(l);
        aoLado = std::async(std::launch::async, [leitura] {
            Registro r;
            leitura->Le([&](const PacoteProdutos::Produto& p) {
                if ((p.nulos & PacoteProdutos::kSemCodigo)
                    || r.codigos.Numero(ProdutosPorCodigo::Chave(p.codigo)) != r.produtos.size())
                    return;
                const bool temClasse = !(p.nulos & PacoteProdutos::kSemClasse);
                r.produtos.push_back({p.custo, temClasse ? p.classe : 0, temClasse, quint32(r.nomes.size()),
                                      quint32(p.nome.size())});
                r.nomes.insert(r.nomes.end(), p.nome.begin(), p.nome.end());
            });
            return r;
        });
    };
    // Each pack summed by its own codes on the thread that decoded it (row by row
    // on one thread, the packs had taken most of the read); then, pack after pack,
    // its codes joined into the groups in the order of their first rows, so that a
    // group keeps the code its first row had.
    struct DoCodigo {
        qint64 quant = 0, venda = 0, primeiro = std::numeric_limits<qint64>::max();
        double custo = 0;
        quint32 historico = PacotesEstoque::kNenhum;
        bool temCusto = false, visto = false, fora = false;
    };
    struct DoPacote {
        std::vector<DoCodigo> codigos;
        std::vector<quint32> ordem;  // the codes summed, by their first row
    };
    const auto cobertos = PacotesEstoque::LeCaixasNosFios(l, *foto, cx1, cx2, [&](const PacotesEstoque::Pacote& p) {
        auto d = std::make_shared<DoPacote>();
        d->codigos.resize(p.codigos.size());
        for (const PacotesEstoque::Movimento& m : p.linhas) {
            if (!PacotesEstoque::VendaDosCaixas(m, cx1, cx2) || m.nfiscal == 0 || m.codigo == PacotesEstoque::kNenhum)
                continue;
            DoCodigo& c = d->codigos[m.codigo];
            if (!c.visto) {
                c.visto = true;
                c.fora = ProdutosPorCodigo::Chave(QByteArrayView(p.codigos[m.codigo])).isEmpty();
                if (!c.fora)
                    d->ordem.push_back(m.codigo);
            }
            if (c.fora)
                continue;
            if (!(m.nulos & PacotesEstoque::kSemSaida)) {
                const qint64 valor = (m.nulos & PacotesEstoque::kSemValor) ? 0 : m.valor;
                c.quant += m.saida;
                c.venda += Decimal::LineValue(Decimal::FromMilli(m.saida), Decimal::FromMilli(valor)).Milli();
            }
            if (m.id < c.primeiro) {
                c.primeiro = m.id;
                c.temCusto = !(m.nulos & PacotesEstoque::kSemCusto);
                c.custo = c.temCusto ? m.custo : 0;
                c.historico = m.historico;
            }
        }
        return std::function<void()>([&, d] {
            if (!aoLado.valid())
                leRegistro();
            chaves.NumeraEmSequencia(
                d->ordem.size(),
                [&](size_t i) { return ProdutosPorCodigo::Chave(QByteArrayView(p.codigos[d->ordem[i]])); },
                [&](size_t i, quint32 n) {
                    const quint32 codigo = d->ordem[i];
                    const DoCodigo& c = d->codigos[codigo];
                    if (n == grupos.size()) {
                        Grupo g;
                        g.codigo = guarda(p.codigos[codigo]);
                        g.tamanhoCodigo = quint32(p.codigos[codigo].size());
                        grupos.push_back(g);
                    }
                    Grupo& g = grupos[n];
                    g.quant += c.quant;
                    g.venda += c.venda;
                    if (c.primeiro < g.primeiro) {
                        const QByteArrayView historico = c.historico == PacotesEstoque::kNenhum
                                                             ? QByteArrayView()
                                                             : QByteArrayView(p.historicos[c.historico]);
                        g.primeiro = c.primeiro;
                        g.temCusto = c.temCusto;
                        g.custo = c.custo;
                        g.historico = guarda(historico);
                        g.tamanhoHistorico = quint32(historico.size());
                    }
                });
        });
    });
    if (cobertos.isEmpty())
        return false;
    PacotesEstoque::LeForaDosPacotes(l, *foto,
                     QStringLiteral("select e.CODIGO, e.ID, e.SAIDA, e.VALOR, e.CUSTO, e.HISTORICO from ESTFIC e "
                                    "where e.CAIXA between ? and ? and e.NFISCAL <> 0 and e.CODIGO <> '' and ")
                         + CopiaVendas::FiltroVenda(),
                     {cx1, cx2}, cobertos, [&](const LeituraEmBloco::Linha& q) {
                         soma(q.Bytes(0), q.Inteiro(1), q.Nulo(2), q.Nulo(2) ? 0 : q.Milesimos(2),
                              q.Nulo(3) ? 0 : q.Milesimos(3), q.Nulo(4), q.Real(4),
                              q.Nulo(5) ? QByteArrayView() : q.Bytes(5));
                     });
    if (!aoLado.valid())
        leRegistro();
    Registro registro = aoLado.get();
    leitura->Guarda(l);
    const std::vector<Produto>& produtos = registro.produtos;
    const TextosRepetidos& codigosProduto = registro.codigos;
    // The names after the texts read so far.
    const auto baseNomes = quint32(guarda(QByteArrayView(registro.nomes.data(), qsizetype(registro.nomes.size()))));
    lidas.reserve(grupos.size());
    for (quint32 n = 0; n < grupos.size(); ++n) {
        const Grupo& g = grupos[n];
        // The join's TRIM: blanks off both ends.
        QByteArrayView chave = QByteArrayView(chaves.Bytes(n).data(), qsizetype(chaves.Bytes(n).size()));
        while (!chave.isEmpty() && chave.front() == ' ')
            chave = chave.sliced(1);
        const quint32 p = codigosProduto.Procura(chave);
        LidaApura r{};
        r.primeiro = g.primeiro;
        r.quant = g.quant;
        r.venda = g.venda;
        r.temCusto = g.temCusto;
        r.custo = g.custo;
        r.produto = p != TextosRepetidos::kNenhum;
        r.custoProduto = r.produto ? produtos[p].custo : 0;
        r.temClasse = r.produto && produtos[p].temClasse;
        r.classe = r.temClasse ? produtos[p].classe : 0;
        r.codigo = g.codigo;
        r.tamanhoCodigo = g.tamanhoCodigo;
        r.nome = r.produto ? baseNomes + produtos[p].nome : g.historico;
        r.tamanhoNome = r.produto ? produtos[p].tamanhoNome : g.tamanhoHistorico;
        lidas.push_back(r);
    }
    return true;
}

QList<LinhaApura> Apura(TLogon& l, qint64 cx1, qint64 cx2)
{
    // One grouped read: quantity and value per stored code summed by the engine,
    // with its first sale row (lowest ID) of the periods and the product of the
    // code without its blanks. Codes that differ only in blanks are one product:
    // they are added together here, so that the engine sorts the plain column.
    // A year holds some 130,000 codes: read past the driver.
    const Fonte f = FonteCaixas(cx1, cx2);
    const QString sql =
        QStringLiteral(
            "select g.CODIGO, g.QUANT, g.VENDA, g.PRIMEIRO, f.CUSTO, f.HISTORICO, p.ID, p.NOME, "
            "cast(p.CUSTO * 1000 as bigint), p.CLASSE "
            "from (select e.CODIGO, cast(sum(e.SAIDA) * 1000 as bigint) as QUANT, "
            "cast(sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) * 1000 as bigint) as VENDA, "
            "min(e.ID) as PRIMEIRO from %1 where e.CAIXA between ? and ? and e.NFISCAL <> 0%2 "
            "and e.CODIGO <> '' group by e.CODIGO plan sort (e %3)) g "
            "join ESTFIC f on f.ID = g.PRIMEIRO left join PRODUTOS p on p.CODIGO = trim(g.CODIGO)")
            .arg(f.tabela, f.filtro, f.plano);
    std::vector<LidaApura> lidas;
    std::vector<char> textos;
    auto guarda = [&](QByteArrayView b) {
        const auto inicio = quint32(textos.size());
        textos.insert(textos.end(), b.begin(), b.end());
        return inicio;
    };
    const auto linha = [&](const LeituraEmBloco::Linha& q) {
        auto inteiro = [&](int c) { return q.Nulo(c) ? 0 : q.Inteiro(c); };
        auto bytes = [&](int c) { return q.Nulo(c) ? QByteArrayView() : q.Bytes(c); };
        LidaApura r;
        r.primeiro = q.Inteiro(3);
        r.quant = inteiro(1);
        r.venda = inteiro(2);
        r.temCusto = !q.Nulo(4);
        r.custo = r.temCusto ? q.Real(4) : 0;
        r.produto = !q.Nulo(6);
        r.custoProduto = inteiro(8);
        r.temClasse = r.produto && !q.Nulo(9);
        r.classe = r.temClasse ? qint32(q.Inteiro(9)) : 0;
        const QByteArrayView codigo = bytes(0), nome = r.produto ? bytes(7) : bytes(5);
        r.codigo = guarda(codigo);
        r.tamanhoCodigo = quint32(codigo.size());
        r.nome = guarda(nome);
        r.tamanhoNome = quint32(nome.size());
        lidas.push_back(r);
    };
    // Most periods of a card whose row IDs are unique (the first sale row is then
    // the group's own): the finished months from their packs.
    if (f.tabela != QLatin1String("ESTVENDA e")
        || l.Valor(QStringLiteral("select RDB$UNIQUE_FLAG from RDB$INDICES where RDB$INDEX_NAME = 'IX_ESTFIC_ID'"))
                   .toInt()
               != 1
        || !ApuraDosPacotes(l, cx1, cx2, lidas, guarda))
        l.LeEmBloco(sql, {cx1, cx2}, linha);

    // A stored code (its first row) joined to a code registered twice counts once:
    // the first of the rows that share a first row. The IDs of a card lie close
    // together: one bit each over their range, else a sort.
    std::vector<bool> repetida(lidas.size(), false);
    if (!lidas.empty()) {
        const auto [menor, maior] = std::minmax_element(lidas.begin(), lidas.end(), [](const auto& a, const auto& b) {
            return a.primeiro < b.primeiro;
        });
        const quint64 faixa = quint64(maior->primeiro) - quint64(menor->primeiro);
        if (faixa < 64 * quint64(lidas.size()) + 1024) {
            std::vector<bool> visto(faixa + 1, false);
            for (size_t i = 0; i < lidas.size(); ++i) {
                const quint64 k = quint64(lidas[i].primeiro) - quint64(menor->primeiro);
                repetida[i] = visto[k];
                visto[k] = true;
            }
        } else {
            std::vector<std::pair<qint64, quint32>> primeiros(lidas.size());
            for (size_t i = 0; i < lidas.size(); ++i)
                primeiros[i] = {lidas[i].primeiro, quint32(i)};
            std::sort(primeiros.begin(), primeiros.end());
            for (size_t i = 1; i < primeiros.size(); ++i)
                repetida[primeiros[i].second] = primeiros[i].first == primeiros[i - 1].first;
        }
    }

    for (LidaApura& r : lidas) {
        const QByteArrayView c = SemBrancos(QByteArrayView(textos.data() + r.codigo, r.tamanhoCodigo), textos, &r.codigo);
        r.codigo = c.isEmpty() ? 0 : quint32(c.data() - textos.data());
        r.tamanhoCodigo = quint32(c.size());
    }
    auto codigoDe = [&](const LidaApura& r) { return QByteArrayView(textos.data() + r.codigo, r.tamanhoCodigo); };
    struct Parcial {
        qint64 quant = 0, venda = 0;
        size_t lida;  // the row of the lowest first row: its cost and name
    };
    std::vector<Parcial> porCodigo;
    porCodigo.reserve(lidas.size());
    // Codes in strictly rising order are all different, as the engine's grouped
    // order mostly leaves them: each is a line of its own.
    bool distintos = true;
    std::string_view anterior;
    for (size_t i = 0; i < lidas.size() && distintos; ++i) {
        if (repetida[i])
            continue;
        const QByteArrayView c = codigoDe(lidas[i]);
        const std::string_view atual(c.data(), size_t(c.size()));
        distintos = porCodigo.empty() || anterior < atual;
        anterior = atual;
        porCodigo.push_back({lidas[i].quant, lidas[i].venda, i});
    }
    if (!distintos) {
        // Each code without its blanks once, its slot fetched a few rows ahead.
        porCodigo.clear();
        TextosRepetidos codigos;
        constexpr size_t kAdiante = 8;
        for (size_t i = 0; i < lidas.size(); ++i) {
            if (i + kAdiante < lidas.size())
                codigos.Antecipa(codigoDe(lidas[i + kAdiante]));
            if (repetida[i])
                continue;
            const LidaApura& r = lidas[i];
            const size_t n = codigos.Numero(codigoDe(r));
            if (n == porCodigo.size())
                porCodigo.push_back({0, 0, i});
            // The same product stored with other blanks: the sums added, the first row's cost and name.
            Parcial& p = porCodigo[n];
            p.quant += r.quant;
            p.venda += r.venda;
            if (r.primeiro < lidas[p.lida].primeiro)
                p.lida = i;
        }
    }

    // The report groups by the group code as text (10 before 2), the lines
    // without a group first; within a group product codes read as numbers
    // ("000002" before "10").
    std::vector<qint32> grupos;
    for (const Parcial& p : porCodigo)
        if (const LidaApura& r = lidas[p.lida]; r.temClasse)
            grupos.push_back(r.classe);
    std::sort(grupos.begin(), grupos.end());
    grupos.erase(std::unique(grupos.begin(), grupos.end()), grupos.end());
    QStringList textosGrupo;
    for (const qint32 g : grupos)
        textosGrupo << QString::number(g);
    std::vector<qsizetype> ordemGrupo(grupos.size());
    std::iota(ordemGrupo.begin(), ordemGrupo.end(), 0);
    std::sort(ordemGrupo.begin(), ordemGrupo.end(),
              [&](qsizetype a, qsizetype b) { return QString::compare(textosGrupo[a], textosGrupo[b]) < 0; });
    std::vector<int> lugarGrupo(grupos.size());  // 0: no group
    for (size_t i = 0; i < ordemGrupo.size(); ++i)
        lugarGrupo[size_t(ordemGrupo[i])] = int(i) + 1;

    QList<LinhaApura> linhas;
    linhas.reserve(qsizetype(porCodigo.size()));
    // Each line's place: its group's place, then its code as Numero orders it
    // (empty, numbers by value, other texts), in one integer where it can; equal
    // keys compare the codes themselves.
    struct Lugar {
        quint32 grupo, linha;
        quint64 codigo;
    };
    std::vector<Lugar> lugares;
    lugares.reserve(porCodigo.size());
    std::vector<Numero> numeros;
    numeros.reserve(porCodigo.size());
    for (const Parcial& p : porCodigo) {
        const LidaApura& x = lidas[p.lida];
        const Decimal custo = x.temCusto ? Decimal::FromDouble(x.custo) : Decimal();
        quint32 grupo = 0;
        QString classe;
        if (x.temClasse) {
            const auto g = size_t(std::lower_bound(grupos.begin(), grupos.end(), x.classe) - grupos.begin());
            grupo = quint32(lugarGrupo[g]);
            classe = textosGrupo[qsizetype(g)];
        }
        linhas.append({QString::fromUtf8(codigoDe(x)),
                       QString::fromUtf8(QByteArrayView(textos.data() + x.nome, x.tamanhoNome)).trimmed(), classe,
                       Decimal::FromMilli(p.quant), custo != Decimal() ? custo : Decimal::FromMilli(x.custoProduto),
                       Decimal::FromMilli(p.venda)});
        lugares.push_back({grupo, quint32(lugares.size()), 0});
    }
    for (Lugar& l : lugares) {
        const Numero& n = numeros.emplace_back(linhas.at(l.linha).codigo);
        constexpr qint64 kMeio = qint64(1) << 61;
        l.codigo = !n.ok ? (n.texto->isEmpty() ? 0 : quint64(2) << 62)
                         : (quint64(1) << 62) | quint64(std::clamp(n.valor, -kMeio, kMeio - 1) + kMeio);
    }
    std::sort(lugares.begin(), lugares.end(), [&](const Lugar& a, const Lugar& b) {
        if (a.grupo != b.grupo)
            return a.grupo < b.grupo;
        if (a.codigo != b.codigo)
            return a.codigo < b.codigo;
        return Compara(numeros[a.linha], numeros[b.linha]) < 0;
    });
    QList<LinhaApura> r;
    r.reserve(linhas.size());
    for (const Lugar& l : lugares)
        r.append(std::move(linhas[l.linha]));
    return r;
}

int ComparaNumeros(const QString& a, const QString& b) { return Compara(Numero(a), Numero(b)); }

}  // namespace VendasRel
