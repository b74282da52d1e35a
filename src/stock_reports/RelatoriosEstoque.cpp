#include "stock_reports/RelatoriosEstoque.h"

#include "stock_reports/CaminhoDoBalancete.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "foundation/EstoqueFicha.h"
#include "foundation/DataDaEntrada.h"
#include "foundation/ProdutosPorCodigo.h"
#include "foundation/PacoteProdutos.h"
#include "foundation/PacotesEstoque.h"
#include "platform/LeituraEmBloco.h"
#include "platform/MemoriaNova.h"
#include "platform/TextosRepetidos.h"
#include "platform/PorLugar.h"
#include "platform/SalasLivres.h"

#include <QSet>
#include <future>
#include <QtEndian>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <string_view>
#include <tuple>
#include <vector>

#include <algorithm>

namespace RelatoriosEstoque {

namespace {

// A report's read on a statement of its own, whose transaction ends with it: a
// shared query would keep its snapshot open after the report, holding back the
// oldest active transaction that the monthly packs are kept by.
QSqlQuery Abre(TLogon& logon, const QString& sql, const QVariantList& valores = {})
{
    return logon.Avulsa(sql, valores);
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
    QSqlQuery q = Abre(logon, QStringLiteral("select CODIGO, NOME from TIPOS order by CODIGO"));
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
    // The register, each code numbered once (a code registered twice shares its
    // sums), is read beside the sums of every product (through a server on an
    // attachment of its own), and before one group's sums, whose road its size
    // picks; the sums then go straight into those numbers, with no map of codes
    // built per range and no lookup per product afterwards.
    const bool longa = grupo == 0;
    QVariantList v;
    // Every product from the register's pack when it is valid; one group's rows
    // through its index, in the snapshot its sums are then read in.
    std::shared_ptr<PacoteProdutos::Leitura> leitura;
    std::unique_ptr<LeituraEmBloco::Foto> foto;
    if (longa)
        leitura = std::make_shared<PacoteProdutos::Leitura>(logon);
    else
        foto = logon.FotoEmBloco();
    const auto leRegistro = [&](const std::function<void(const PacoteProdutos::Produto&)>& produto) {
        if (leitura)
            leitura->Le(produto);
        else
            logon.LeEmBloco(*foto, PacoteProdutos::Colunas() + FiltroGrupo(grupo, v), v,
                            [&](const LeituraEmBloco::Linha& q) { produto(PacoteProdutos::DaLinha(q)); });
    };
    // The lines are ordered by group, then name (ties in the order read) through
    // small keys holding the name's first twelve characters, taken while the
    // name is fresh from the read.
    using Inicio = std::array<quint64, 3>;
    struct Registro {
        std::vector<LinhaBalancete> produtos;
        std::vector<Inicio> inicios;
        std::optional<CodigosNumerados> numeros;
    };
    // Every product's sums come mostly from the months' packs, a few rows that
    // hardly take turns with the register's read beside; one group's may come from
    // its rows, and a read beside that shares the connection took turns with them
    // at every row (twice the time of the reads one after the other, on the local
    // file): then the register is read first.
    const auto quando = longa ? std::launch::async : std::launch::deferred;
    std::future<Registro> aoLado = std::async(quando, [&leRegistro] {
        Registro c;
        QList<QString> codigos;
        leRegistro([&](const PacoteProdutos::Produto& p) {
            using namespace PacoteProdutos;
            auto texto = [&](QByteArrayView b, quint8 nulo) { return (p.nulos & nulo) ? QString() : QString::fromUtf8(b); };
            LinhaBalancete l;
            l.codigo = texto(p.codigo, kSemCodigo);
            l.nome = texto(p.nome, kSemNome);
            l.unidade = texto(p.unidade, kSemUnidade);
            // Whole thousandths: exact, and read without parsing text.
            l.fornecedor = p.fornecedor;
            l.classe = p.classe;
            l.valor = Decimal::FromMilli(p.valor);
            l.custo = Decimal::FromMilli(p.custo);
            Inicio k{};
            for (qsizetype n = 0; n < std::min<qsizetype>(l.nome.size(), 12); ++n)
                k[size_t(n / 4)] |= quint64(l.nome[n].unicode()) << (48 - 16 * (n % 4));
            c.inicios.push_back(k);
            codigos << l.codigo;
            c.produtos.push_back(std::move(l));
        });
        c.numeros.emplace(codigos);
        return c;
    });
    Registro registro;
    if (!longa)
        registro = aoLado.get();
    const bool pacotes = CaminhoDoBalancete::PelosPacotes(grupo, qsizetype(registro.produtos.size()));
    // Packing months holds no snapshot of this connection open.
    if (pacotes)
        foto.reset();
    // The balance before the period and the movements in it from one read: the
    // rows before the start are summed once for both. From the packs the rows of
    // codes outside the group find no number and are left out.
    const auto faixas = EstoqueFicha::TotaisPorFaixas(
        logon,
        [&]() -> const CodigosNumerados& {
            if (aoLado.valid())
                registro = aoLado.get();
            return *registro.numeros;
        },
        {kInicioBalancete, std::max(inicio, kInicioBalancete)}, fim, pacotes ? std::nullopt : Classe(grupo),
        std::move(foto));
    if (leitura) {
        // Kept once the read beside has ended (the sums may have asked for none of it).
        if (aoLado.valid())
            aoLado.wait();
        leitura->Guarda(logon);
    }
    std::vector<LinhaBalancete>& produtos = registro.produtos;
    const std::vector<Inicio>& inicios = registro.inicios;
    const std::vector<qsizetype>& numero = registro.numeros->Numeros();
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
    // A line for most of a year's register: its pages touched first, on a few threads.
    MemoriaNova::Reserva(r, ordem.size());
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
    QSqlQuery q = Abre(logon,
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

// The first `caracteres` characters of UTF-8 bytes, as the engine's substring cuts.
QString Primeiros(std::string_view bytes, int caracteres)
{
    size_t fim = 0;
    for (int n = 0; fim < bytes.size(); ++fim)
        if ((uchar(bytes[fim]) & 0xC0) != 0x80 && n++ == caracteres)
            break;
    return QString::fromUtf8(bytes.data(), qsizetype(fim));
}

// A code as the engine compares it: without its trailing blanks, byte by byte.
std::string_view ChaveCodigo(std::string_view codigo)
{
    const QByteArrayView chave = ProdutosPorCodigo::Chave(QByteArrayView(codigo.data(), qsizetype(codigo.size())));
    return std::string_view(chave.data(), size_t(chave.size()));
}

ListaMovimentos Movimentos(TLogon& logon, const QString& coluna, const QDate& de, const QDate& ate, qint64 nota,
                                 const QString& codigo)
{
    // Exits keep the rows without a product code (kits sold by their history text);
    // entries take coded rows only. The rows come unsorted and unnamed: sorting a
    // year of wide rows and naming each row by a lookup cost the engine seconds,
    // while the names come from one read and the order from a sort of small keys.
    const bool saidas = coluna == QLatin1String("SAIDA");
    QString sql = QStringLiteral("select e.CODIGO, e.DATA, e.HISTORICO, e.%1, e.VALOR, e.NFISCAL, e.ID "
                                 "from ESTFIC e where %2 between ? and ? and e.%1 <> 0 and %3")
                      .arg(coluna, saidas ? QStringLiteral("e.DATA") : DataDaEntrada::Expressao(QStringLiteral("e.")),
                           saidas ? QStringLiteral("e.CODIGO is not null") : QStringLiteral("e.CODIGO <> ''"));
    QVariantList v{de, ate};
    if (nota != 0) {
        sql += QStringLiteral(" and e.NFISCAL = ?");
        v << nota;
    }
    if (!codigo.isEmpty()) {
        sql += QStringLiteral(" and e.CODIGO = ?");
        v << codigo;
    }
    // A year holds over a million rows: each is kept as numbers, its code and
    // history as the number of a text kept once, until the lines are made in order.
    // The rows go into blocks that never move, where one growing array copied them
    // over and over.
    struct Lida {
        qint64 quantidade, valor;
        // A code of up to 16 bytes waits here as a short key for its number, given after the read.
        quint64 codigoCurto[2];
        qint32 dia;          // Julian day; the lowest value: no date (first, as the engine puts nulls)
        qint32 id, nfiscal;  // INTEGER columns
        quint32 codigo, historico;
        quint8 tamanhoCodigo;
        bool temValor, temNota;
    };
    constexpr qint32 kSemData = ListaMovimentos::kSemData;
    constexpr quint32 kPendente = TextosRepetidos::kNenhum;
    constexpr size_t kBitsBloco = 15, kBloco = size_t(1) << kBitsBloco;
    std::vector<std::unique_ptr<Lida[]>> blocos;
    size_t total = 0;
    const auto lida = [&](size_t i) -> Lida& { return blocos[i >> kBitsBloco][i & (kBloco - 1)]; };
    TextosRepetidos codigos, historicos;
    const auto nova = [&]() -> Lida& {
        if (total == blocos.size() * kBloco)
            blocos.emplace_back(new Lida[kBloco]);
        return lida(total++);
    };
    // Room for n more rows made at once, its fresh pages touched beforehand on a
    // few threads (a month's pack holds some hundred thousand rows).
    const auto garante = [&](size_t n) {
        std::vector<MemoriaNova::Regiao> novas;
        while (blocos.size() * kBloco < total + n) {
            blocos.emplace_back(new Lida[kBloco]);
            novas.push_back({blocos.back().get(), kBloco * sizeof(Lida)});
        }
        MemoriaNova::Toca(novas);
    };
    const auto linha = [&](const LeituraEmBloco::Linha& q) {
        Lida& l = nova();
        const QByteArrayView codigo = q.Bytes(0);
        if (codigo.size() <= 16) {
            TextosRepetidos::Curto(codigo, l.codigoCurto);
            l.codigo = kPendente;
        } else {
            l.codigo = codigos.Numero(codigo);
        }
        l.tamanhoCodigo = quint8(codigo.size());
        l.dia = q.Nulo(1) ? kSemData : qint32(q.DiaJuliano(1));
        l.historico = historicos.Numero(q.Nulo(2) ? QByteArrayView() : q.Bytes(2));
        l.quantidade = q.Milesimos(3);
        l.temValor = !q.Nulo(4);
        l.valor = l.temValor ? q.Milesimos(4) : 0;
        l.temNota = !q.Nulo(5);
        l.nfiscal = l.temNota ? qint32(q.Inteiro(5)) : 0;
        l.id = qint32(q.Inteiro(6));
    };
    // The register when read beside the rows (it holds nothing of this function).
    std::future<ProdutosPorCodigo::Registro> registro;
    if (nota != 0 || !codigo.isEmpty()) {
        // One note or one product: the card's indexes find its few rows.
        logon.LeEmBloco(sql, v, linha);
    } else {
        // A finished month comes from its pack, the rest of the range from the card,
        // all in one snapshot.
        PacotesEstoque::Prepara(logon, de, ate);
        // Every product: the register is read whole beside the card's rows.
        registro = ProdutosPorCodigo::RegistroAoLado(logon);
        const auto foto = logon.FotoEmBloco();
        const qint64 primeiro = de.toJulianDay(), ultimo = ate.toJulianDay();
        // Each pack's rows picked out on the thread that decoded it, under the pack's
        // own code and history numbers, with the numbers they use; then, pack after
        // pack, those are numbered among all and the rows copied out under them (the
        // picking, on one thread, had taken most of the listing's read).
        struct DoPacote {
            std::unique_ptr<Lida[]> linhas;
            size_t capacidade = 0, total = 0;
            std::vector<quint32> codigos, historicos;  // the pack's numbers its rows use, each once
        };
        // A pack's room for its rows, once they are copied out, is taken again by a later pack.
        SalasLivres<std::pair<std::unique_ptr<Lida[]>, size_t>> salas;
        const auto faixas = PacotesEstoque::LeNosFios(logon, *foto, de, ate, [&](const PacotesEstoque::Pacote& p) {
            auto d = std::make_shared<DoPacote>();
            std::tie(d->linhas, d->capacidade) = salas.Toma([&](const auto& s) { return s.second >= p.linhas.size(); });
            if (!d->linhas) {
                // A little over this month's rows, so that a busier month fits it too.
                d->capacidade = p.linhas.size() + p.linhas.size() / 8;
                d->linhas.reset(new Lida[d->capacidade]);
            }
            // Per code: 0 not yet seen, 1 used, 2 left out (a code of blanks alone among entries).
            std::vector<quint8> codigo(p.codigos.size(), 0);
            // Per history, the last one for the rows without a history.
            const quint32 semHistorico = quint32(p.historicos.size());
            std::vector<bool> historico(p.historicos.size() + 1, false);
            for (const PacotesEstoque::Movimento& m : p.linhas) {
                const qint64 quantidade = saidas ? m.saida : m.entrada;
                if (m.dia < primeiro || m.dia > ultimo || m.codigo == PacotesEstoque::kNenhum || quantidade == 0
                    || (m.nulos & (saidas ? PacotesEstoque::kSemSaida : PacotesEstoque::kSemEntrada)))
                    continue;
                quint8& c = codigo[m.codigo];
                if (c == 0) {
                    const QByteArray& bytes = p.codigos[m.codigo];
                    // Entries take no code of blanks alone, as the engine's "<> ''".
                    c = !saidas && ChaveCodigo(std::string_view(bytes.constData(), size_t(bytes.size()))).empty() ? 2 : 1;
                    if (c == 1)
                        d->codigos.push_back(m.codigo);
                }
                if (c == 2)
                    continue;
                const quint32 h = m.historico == PacotesEstoque::kNenhum ? semHistorico : m.historico;
                if (!historico[h]) {
                    historico[h] = true;
                    d->historicos.push_back(h);
                }
                Lida& l = d->linhas[d->total++];
                l.codigo = m.codigo;
                l.tamanhoCodigo = 0;
                l.dia = m.dia;
                l.historico = h;
                l.quantidade = quantidade;
                l.temValor = !(m.nulos & PacotesEstoque::kSemValor);
                l.valor = m.valor;
                l.temNota = !(m.nulos & PacotesEstoque::kSemNota);
                l.nfiscal = m.nfiscal;
                l.id = m.id;
            }
            // Numbered below in the pack's order, where their bytes lie one after another.
            std::sort(d->codigos.begin(), d->codigos.end());
            return std::function<void()>([&, d, semHistorico] {
                std::vector<quint32> numeroCodigo(p.codigos.size()), numeroHistorico(p.historicos.size() + 1);
                codigos.Reserva(std::max(codigos.size(), qsizetype(d->codigos.size())));
                codigos.NumeraEmSequencia(
                    d->codigos.size(), [&](size_t i) { return QByteArrayView(p.codigos[d->codigos[i]]); },
                    [&](size_t i, quint32 n) { numeroCodigo[d->codigos[i]] = n; });
                // A few thousand histories in a year: their table stays in the cache.
                for (const quint32 h : d->historicos)
                    numeroHistorico[h] =
                        historicos.Numero(h == semHistorico ? QByteArrayView() : QByteArrayView(p.historicos[h]));
                garante(d->total);
                for (size_t i = 0; i < d->total; ++i) {
                    Lida& l = nova();
                    l = d->linhas[i];
                    l.codigo = numeroCodigo[l.codigo];
                    l.historico = numeroHistorico[l.historico];
                }
                salas.Devolve({std::move(d->linhas), d->capacidade});
            });
        });
        for (const auto& [a, b] : faixas)
            logon.LeEmBloco(*foto, sql, {a, b}, linha);
    }
    // Room for the lines, its pages touched on threads of its own while the codes
    // are numbered and ordered (a short listing's room is made when it is needed).
    const size_t bytesLinhas = total * sizeof(ListaMovimentos::Linha);
    auto reserva = std::async(MemoriaNova::Partes(bytesLinhas) > 0 ? std::launch::async : std::launch::deferred,
                              [total, bytesLinhas] {
        std::shared_ptr<ListaMovimentos::Linha[]> p(new ListaMovimentos::Linha[total]);
        MemoriaNova::Toca({{p.get(), bytesLinhas}});
        return p;
    });
    // The codes are numbered after the read, each slot fetched a few rows ahead:
    // numbered during the read, every row waited for a slot of a table too large
    // for the cache.
    constexpr size_t kAdiante = 8;
    for (size_t i = 0; i < total; ++i) {
        if (i + kAdiante < total) {
            const Lida& a = lida(i + kAdiante);
            if (a.codigo == kPendente)
                codigos.Antecipa(a.codigoCurto, a.tamanhoCodigo);
        }
        Lida& l = lida(i);
        if (l.codigo == kPendente)
            l.codigo = codigos.Numero(l.codigoCurto, l.tamanhoCodigo);
    }
    // Each stored code's rank in code order and its place (a code with a trailing
    // blank shares the place of the code without it). The codes sort by their first
    // 16 bytes as two big-endian words, which order as the bytes do; codes alike in
    // those are compared whole.
    struct Inicio {
        quint64 alto, baixo;
        quint32 codigo;
    };
    std::vector<Inicio> inicios(size_t(codigos.size()));
    for (size_t i = 0; i < inicios.size(); ++i) {
        const std::string_view c = ChaveCodigo(codigos.Bytes(quint32(i)));
        quint64 w[2];
        TextosRepetidos::Curto(QByteArrayView(c.data(), qsizetype(std::min<size_t>(c.size(), 16))), w);
        inicios[i] = {qFromBigEndian(w[0]), qFromBigEndian(w[1]), quint32(i)};
    }
    std::sort(inicios.begin(), inicios.end(), [&](const Inicio& a, const Inicio& b) {
        if (a.alto != b.alto)
            return a.alto < b.alto;
        if (a.baixo != b.baixo)
            return a.baixo < b.baixo;
        return ChaveCodigo(codigos.Bytes(a.codigo)) < ChaveCodigo(codigos.Bytes(b.codigo));
    });
    std::vector<quint32> porCodigo(inicios.size());
    for (size_t i = 0; i < inicios.size(); ++i)
        porCodigo[i] = inicios[i].codigo;
    struct Ordem {
        quint32 lugar, posicao;
    };
    std::vector<Ordem> ordemCodigo(porCodigo.size());
    TextosRepetidos chaves;  // numbered by place
    chaves.Reserva(qsizetype(porCodigo.size()));
    for (size_t i = 0; i < porCodigo.size(); ++i) {
        const std::string_view chave = ChaveCodigo(codigos.Bytes(porCodigo[i]));
        ordemCodigo[porCodigo[i]] = {chaves.Numero(QByteArrayView(chave.data(), qsizetype(chave.size()))), quint32(i)};
    }
    // The rows copied out by place in one pass, each code as its rank: every later
    // pass reads them in a run, where following a list of row numbers waited for
    // memory at every row.
    using Ordenada = ListaMovimentos::Linha;
    // Counted, copied and sorted on a few threads for a long listing.
    const size_t partes = PorLugar::Partes(total);
    // Kept as the listing's lines: making each line's texts cost more than the read.
    std::shared_ptr<Ordenada[]> ordenadas = reserva.get();
    const auto lugarDaLida = [&](size_t i) { return size_t(ordemCodigo[lida(i).codigo].lugar); };
    const std::vector<size_t> inicio = PorLugar::Distribui(
        total, size_t(chaves.size()), partes, lugarDaLida,
        // where a row a little ahead goes, fetched for writing while this one is copied
        [&](size_t posicao) { __builtin_prefetch(&ordenadas[posicao], 1); },
        [&](size_t i, size_t posicao) {
            const Lida& l = lida(i);
            ordenadas[posicao] = Ordenada{l.quantidade, l.valor,       l.dia,      l.id,     l.nfiscal,
                                          ordemCodigo[l.codigo].posicao, l.historico, l.temValor, l.temNota};
        });
    blocos.clear();
    // Each code's few rows by day and row.
    PorLugar::CadaLugar(inicio, partes, [&](size_t k) {
        std::sort(ordenadas.get() + inicio[k], ordenadas.get() + inicio[k + 1],
                  [](const Ordenada& a, const Ordenada& b) { return a.dia != b.dia ? a.dia < b.dia : a.id < b.id; });
    });
    QList<QString> textosCodigo, textosHistorico;
    textosCodigo.reserve(codigos.size());
    for (const quint32 c : porCodigo) {
        const std::string_view b = codigos.Bytes(c);
        textosCodigo << QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    textosHistorico.reserve(historicos.size());
    for (qsizetype i = 0; i < historicos.size(); ++i)
        textosHistorico << Primeiros(historicos.Bytes(quint32(i)), 30);
    // The names wait for the register read beside, so the work that needs none of it comes first.
    QList<QString> nomes;
    nomes.reserve(chaves.size());
    for (ProdutosPorCodigo::Produto& p : ProdutosPorCodigo::PorNumero(logon, chaves, registro)) {
        // Cut in place: the name is not shared.
        QString nome = std::move(p.nome);
        if (nome.size() > 25)
            nome.truncate(25);
        nomes << std::move(nome);
    }
    std::vector<quint32> nomeDoCodigo(porCodigo.size());
    for (size_t i = 0; i < porCodigo.size(); ++i)
        nomeDoCodigo[i] = ordemCodigo[porCodigo[i]].lugar;
    return ListaMovimentos(std::move(ordenadas), qsizetype(total), std::move(textosCodigo), std::move(nomeDoCodigo),
                           std::move(nomes), std::move(textosHistorico));
}

}  // namespace

ListaMovimentos::ListaMovimentos(const QList<LinhaMovimento>& linhas)
{
    std::shared_ptr<Linha[]> guardadas(new Linha[size_t(linhas.size())]);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaMovimento& l = linhas[i];
        codigos_ << l.codigo;
        nomes_ << l.nome;
        nomeDoCodigo_.push_back(quint32(i));
        historicos_ << l.historico;
        guardadas[i] = Linha{l.quantidade.Milli(),
                             l.valor.Milli(),
                             l.data ? qint32(l.data->toJulianDay()) : kSemData,
                             qint32(i),
                             l.nfiscal ? qint32(*l.nfiscal) : 0,
                             quint32(i),
                             quint32(i),
                             true,
                             l.nfiscal.has_value()};
    }
    linhas_ = std::move(guardadas);
    total_ = linhas.size();
}

ListaMovimentos::ListaMovimentos(std::shared_ptr<const Linha[]> linhas, qsizetype total, QList<QString> codigos,
                                 std::vector<quint32> nomeDoCodigo, QList<QString> nomes, QList<QString> historicos)
    : linhas_(std::move(linhas)),
      total_(total),
      codigos_(std::move(codigos)),
      nomeDoCodigo_(std::move(nomeDoCodigo)),
      nomes_(std::move(nomes)),
      historicos_(std::move(historicos))
{
}

LinhaMovimento ListaMovimentos::operator[](qsizetype i) const
{
    const Linha& l = linhas_[size_t(i)];
    return {codigos_[l.codigo],
            nomes_[nomeDoCodigo_[l.codigo]],
            historicos_[l.historico],
            l.dia != kSemData ? std::optional<QDate>(QDate::fromJulianDay(l.dia)) : std::nullopt,
            Decimal::FromMilli(l.quantidade),
            l.temValor ? Decimal::FromMilli(l.valor) : Decimal(),
            l.temNota ? std::optional<qint64>(l.nfiscal) : std::nullopt};
}

ListaMovimentos Entradas(TLogon& logon, const QDate& de, const QDate& ate, qint64 nota)
{
    return Movimentos(logon, QStringLiteral("ENTRADA"), de, ate, nota, QString());
}

ListaMovimentos Saidas(TLogon& logon, const QDate& de, const QDate& ate, qint64 nota, const QString& codigo)
{
    return Movimentos(logon, QStringLiteral("SAIDA"), de, ate, nota, codigo.trimmed());
}

FichaMovimento Ficha(TLogon& logon, const QString& codigo, const QDate& de, const QDate& ate)
{
    // Rows of one day, receipt, history and entry quantity print as one line.
    QSqlQuery q = Abre(logon,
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
    QSqlQuery q = Abre(logon,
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
    QSqlQuery q = Abre(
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
    QSqlQuery q = Abre(logon,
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
