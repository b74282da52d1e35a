#include "foundation/EstoqueFicha.h"

#include "foundation/Logon.h"
#include "foundation/PacotesEstoque.h"
#include "foundation/TransacaoRepetida.h"
#include "foundation/SharedRoutines.h"
#include "platform/LeituraEmBloco.h"
#include "platform/TextosRepetidos.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace EstoqueFicha {

namespace {

QVariant Dec(Decimal d) { return QVariant::fromValue(d); }

}  // namespace

Decimal Saldo(TLogon& logon, const QString& codigo, std::optional<QDate> ate)
{
    QSqlQuery& q = ate ? logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                          QStringLiteral("select sum(ENTRADA), sum(SAIDA) from ESTFIC "
                                                         "where CODIGO = ? and DATA <= ?"),
                                          {codigo, *ate}, QStringLiteral("open"))
                       : logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                          QStringLiteral("select sum(ENTRADA), sum(SAIDA) from ESTFIC where CODIGO = ?"),
                                          {codigo}, QStringLiteral("open"));
    if (!q.next())
        return {};
    // An empty sum (no rows, or only empty values) counts as 0.
    return Decimal::FromVariant(q.value(0)) - Decimal::FromVariant(q.value(1));
}

namespace {

// Sums per code and how many rows they cover (a code counts as moved in a range
// only when it has a row there, whatever its sums).
using Somas = QHash<QString, Totais>;

// Rows read for numbered lines, added once the numbering is known: each with
// the ranges its read goes into, and their signs. The codes sit one after the
// other in one text: a string of its own for each of a year's hundred thousand
// codes cost more than summing the months.
struct Adiadas {
    struct Linha {
        qsizetype inicio, tamanho;  // the code in `codigos` (a null code empty)
        qint64 entradas, saidas, linhas;
        quint32 destino;
    };
    std::vector<Linha> linhas;
    std::vector<std::vector<std::pair<qsizetype, int>>> destinos;
    QString codigos;

    void Poe(QStringView codigo, qint64 entradas, qint64 saidas, qint64 n, quint32 destino)
    {
        linhas.push_back({codigos.size(), codigo.size(), entradas, saidas, n, destino});
        codigos.append(codigo);
    }
    QStringView Codigo(const Linha& l) const { return QStringView(codigos).mid(l.inicio, l.tamanho); }
};

// Where a read's sums go: per code into a map, or into some ranges of the
// caller's numbered lines, each range with its sign.
struct Destino {
    Somas* porCodigo = nullptr;
    Adiadas* adiadas = nullptr;
    std::vector<std::pair<qsizetype, int>> faixas;
    // Reads for the lines inside this snapshot, the packs' with them.
    LeituraEmBloco::Foto* foto = nullptr;
};

// The ranges one read of rows for numbered lines goes into, each with its sign
// times `sinal`: the number its rows carry.
quint32 NovoDestino(Destino& d, int sinal)
{
    const auto destino = quint32(d.adiadas->destinos.size());
    auto& faixas = d.adiadas->destinos.emplace_back(d.faixas);
    for (auto& f : faixas)
        f.second *= sinal;
    return destino;
}

// Adds (or, with `sinal` -1, takes away) the answer of a select of CODIGO, the two
// sums in thousandths and a row count.
void Acumula(TLogon& logon, Destino& d, const QString& sql, const QVariantList& valores, int sinal = 1)
{
    if (d.adiadas) {
        const quint32 destino = NovoDestino(d, sinal);
        if (d.foto) {
            logon.LeEmBloco(*d.foto, sql, valores, [&](const LeituraEmBloco::Linha& l) {
                d.adiadas->Poe(l.Nulo(0) ? QString() : l.Texto(0), l.Inteiro(1), l.Inteiro(2), l.Inteiro(3), destino);
            });
            return;
        }
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
        while (q.next())
            d.adiadas->Poe(q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                           q.value(3).toLongLong(), destino);
        return;
    }
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
    // The rows are gathered first and the map sized once for them: growing it
    // row by row rehashed a hundred thousand codes several times over.
    struct Linha {
        QString codigo;
        qint64 entradas, saidas, linhas;
    };
    std::vector<Linha> lidas;
    while (q.next())
        lidas.push_back({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
    Somas& r = *d.porCodigo;
    r.reserve(r.size() + qsizetype(lidas.size()));
    for (const Linha& l : lidas) {
        Totais& s = r[l.codigo];
        s.entradas += Decimal::FromMilli(sinal * l.entradas);
        s.saidas += Decimal::FromMilli(sinal * l.saidas);
        s.linhas += sinal * l.linhas;
    }
}

// ENTRADA and SAIDA of alias `a` (summed when `soma`) as whole thousandths: exact,
// and read without parsing text.
QString Milesimos(const QString& a, bool soma)
{
    const QString f = soma ? QStringLiteral("cast(coalesce(sum(%1ENTRADA), 0) * 1000 as bigint), "
                                            "cast(coalesce(sum(%1SAIDA), 0) * 1000 as bigint)")
                           : QStringLiteral("cast(coalesce(%1ENTRADA, 0) * 1000 as bigint), "
                                            "cast(coalesce(%1SAIDA, 0) * 1000 as bigint)");
    return f.arg(a.isEmpty() ? QString() : a + u'.');
}

// The codes of one group's products, as a table to join: each code once, so a
// code registered twice in the group has its rows summed once.
QString CodigosDoGrupo() { return QStringLiteral("(select distinct CODIGO from PRODUTOS where CLASSE = ?)"); }

// The stock card rows matching `condicao` (on alias e), summed per code. Left
// alone the optimizer walks the code index for the grouping, one random page per
// row; a group reads its products, then each product's rows by code and date.
void Linhas(TLogon& logon, Destino& r, const QString& condicao, QVariantList valores, std::optional<int> classe,
            int sinal = 1)
{
    QString sql;
    if (classe) {
        valores.prepend(*classe);
        sql = QStringLiteral("select e.CODIGO, %2, count(*) from %3 p "
                             "join ESTFIC e on e.CODIGO = p.CODIGO where (%1) group by e.CODIGO "
                             "plan sort (join (sort (p PRODUTOS index (IX_PRODUTOS_CLASSE)), "
                             "e index (IX_ESTFIC_CODIGO_DATA)))")
                  .arg(condicao, Milesimos(QStringLiteral("e"), true), CodigosDoGrupo());
    } else {
        sql = QStringLiteral("select e.CODIGO, %2, count(*) from ESTFIC e where %1 "
                             "group by e.CODIGO plan sort (e %3)")
                  .arg(condicao, Milesimos(QStringLiteral("e"), true), condicao == QLatin1String("1 = 1") ? QStringLiteral("natural")
                                                                     : QStringLiteral("index (IX_ESTFIC_DATA)"));
    }
    Acumula(logon, r, sql, valores, sinal);
}

// The summary as of its cut-off: the stored sums plus the changes logged since
// to rows dated up to the cut-off.
void Resumo(TLogon& logon, Destino& r, const QDate& corte, std::optional<int> classe, int sinal = 1)
{
    if (classe) {
        Acumula(logon, r,
                QStringLiteral("select s.CODIGO, %1, s.LINHAS from %2 p join ESTSALDO s on s.CODIGO = p.CODIGO")
                    .arg(Milesimos(QStringLiteral("s"), false), CodigosDoGrupo()),
                {*classe}, sinal);
        // The log holds a few rows: each is matched to the register by its code,
        // where a join from the group's codes read the whole group for none.
        Acumula(logon, r,
                QStringLiteral("select m.CODIGO, %1, sum(m.LINHAS) from ESTSALDOMOV m where m.DATA <= ? and exists "
                               "(select 1 from PRODUTOS p where p.CODIGO = m.CODIGO and p.CLASSE = ? "
                               "plan (p index (IX_PRODUTOS_CODIGO))) group by m.CODIGO")
                    .arg(Milesimos(QStringLiteral("m"), true)),
                {corte, *classe}, sinal);
        return;
    }
    Acumula(logon, r, QStringLiteral("select CODIGO, %1, LINHAS from ESTSALDO").arg(Milesimos(QString(), false)), {}, sinal);
    Acumula(logon, r,
            QStringLiteral("select CODIGO, %1, sum(LINHAS) from ESTSALDOMOV where DATA <= ? "
                           "group by CODIGO").arg(Milesimos(QString(), true)),
            {corte}, sinal);
}

// Sums of the rows dated up to `ate` (every dated row when nullopt), from the
// summary at `corte` when that reads fewer rows than the card from its first day.
void Ate(TLogon& logon, Destino& r, std::optional<QDate> ate, const QDate& corte, const QDate& primeiro,
         std::optional<int> classe, int sinal = 1)
{
    if (!ate || *ate >= corte) {
        Resumo(logon, r, corte, classe, sinal);
        if (ate)
            Linhas(logon, r, QStringLiteral("e.DATA > ? and e.DATA <= ?"), {corte, *ate}, classe, sinal);
        else
            Linhas(logon, r, QStringLiteral("e.DATA > ?"), {corte}, classe, sinal);
        return;
    }
    if (!primeiro.isValid() || *ate < primeiro)
        return;  // no row is dated that early
    if (primeiro.daysTo(*ate) <= ate->daysTo(corte)) {
        Linhas(logon, r, QStringLiteral("e.DATA <= ?"), {*ate}, classe, sinal);
    } else {
        Resumo(logon, r, corte, classe, sinal);
        Linhas(logon, r, QStringLiteral("e.DATA > ? and e.DATA <= ?"), {*ate, corte}, classe, -sinal);
    }
}

// Sums of every product's rows dated after `depois` (from the first row when
// invalid) up to `ate`, into the lines: a finished month from its pack, the other
// days from the card, inside the destination's snapshot.
void Dias(TLogon& logon, Destino& d, const QDate& depois, const QDate& ate, const QDate& primeiro, int sinal = 1)
{
    const QDate de = depois.isValid() ? std::max(depois.addDays(1), primeiro) : primeiro;
    if (!de.isValid() || de > ate)
        return;  // no row is dated then
    const quint32 destino = NovoDestino(d, sinal);
    const qint64 primeiroDia = de.toJulianDay(), ultimoDia = ate.toJulianDay();
    struct Soma {
        qint64 entradas = 0, saidas = 0, linhas = 0;
    };
    // The months' sums go into one line per code (numbered by its bytes), so that
    // a code is looked up in the caller's lines once, not once per month.
    TextosRepetidos codigos;
    std::vector<Soma> somas;
    std::vector<quint32> numero;
    const auto fora = PacotesEstoque::Le(logon, *d.foto, de, ate, [&](const PacotesEstoque::Pacote& p) {
        numero.resize(p.codigos.size());
        codigos.NumeraEmSequencia(
            p.codigos.size(), [&](size_t c) { return QByteArrayView(p.codigos[c]); },
            [&](size_t c, quint32 n) { numero[c] = n; });
        somas.resize(size_t(codigos.size()));
        // A row without a code is summed in no product's line.
        for (const PacotesEstoque::Movimento& m : p.linhas)
            if (m.dia >= primeiroDia && m.dia <= ultimoDia && m.codigo != PacotesEstoque::kNenhum) {
                Soma& s = somas[numero[m.codigo]];
                s.entradas += m.entrada;
                s.saidas += m.saida;
                ++s.linhas;
            }
        for (const PacotesEstoque::SemMovimento& m : p.semMovimento)
            if (m.dia >= primeiroDia && m.dia <= ultimoDia && m.codigo != PacotesEstoque::kNenhum)
                ++somas[numero[m.codigo]].linhas;
    });
    for (size_t c = 0; c < somas.size(); ++c)
        if (somas[c].linhas > 0) {
            const std::string_view b = codigos.Bytes(quint32(c));
            d.adiadas->Poe(QString::fromUtf8(b.data(), qsizetype(b.size())), somas[c].entradas, somas[c].saidas,
                           somas[c].linhas, destino);
        }
    for (const auto& [a, b] : fora)
        Linhas(logon, d, QStringLiteral("e.DATA between ? and ?"), {a, b}, std::nullopt, sinal);
}

// Months from the one of `a` to the one of `b`, both counted (0 when b is earlier).
int Meses(const QDate& a, const QDate& b)
{
    return std::max(0, (b.year() - a.year()) * 12 + b.month() - a.month() + 1);
}

// What reading the summary costs, in months of packs read instead.
constexpr int kResumoEmMeses = 36;

// TotaisPorFaixas for every product, with the packs: each range read on its own,
// from its months' packs and the card's other days, or (a range reaching back
// over more months than the summary costs) from the summary less what lies after
// the range.
void FaixasComPacotes(TLogon& logon, Adiadas& lidas, const QList<QDate>& limites,
                      const std::optional<QDate>& atualizado)
{
    const auto foto = logon.FotoEmBloco();
    std::optional<QDate> corte;
    QDate primeiro;
    if (atualizado)
        logon.LeEmBloco(*foto, QStringLiteral("select first 1 CORTE from ESTSALDOCORTE"), {},
                        [&](const LeituraEmBloco::Linha& l) {
                            if (!l.Nulo(0))
                                corte = QDate::fromJulianDay(l.DiaJuliano(0));
                        });
    logon.LeEmBloco(*foto, QStringLiteral("select min(DATA) from ESTFIC"), {}, [&](const LeituraEmBloco::Linha& l) {
        if (!l.Nulo(0))
            primeiro = QDate::fromJulianDay(l.DiaJuliano(0));
    });
    if (!primeiro.isValid())
        return;  // no dated row
    for (qsizetype i = 0; i + 1 < limites.size(); ++i) {
        const QDate &depois = limites[i], &ate = limites[i + 1];
        if (depois >= ate || ate < primeiro)
            continue;
        Destino d{nullptr, &lidas, {{i, 1}}, foto.get()};
        const int direto = Meses(std::max(depois.addDays(1), primeiro), ate);
        const int peloResumo =
            corte ? kResumoEmMeses + (ate < *corte ? Meses(ate, *corte) : Meses(*corte, ate))
                        + (depois >= primeiro ? Meses(primeiro, depois) : 0)
                  : std::numeric_limits<int>::max();
        if (direto <= peloResumo) {
            Dias(logon, d, depois, ate, primeiro);
            continue;
        }
        Resumo(logon, d, *corte, std::nullopt);
        if (ate < *corte)
            Dias(logon, d, ate, *corte, primeiro, -1);
        else
            Dias(logon, d, *corte, ate, primeiro);
        Dias(logon, d, QDate(), depois, primeiro, -1);
    }
}

std::optional<QDate> Data(const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate()); }

// The summary's cut-off as the caller's snapshot sees it; none before the summary formed.
std::optional<QDate> Corte(TLogon& logon, const std::optional<QDate>& atualizado)
{
    return atualizado ? Data(logon.Valor(QStringLiteral("select first 1 CORTE from ESTSALDOCORTE"))) : std::nullopt;
}

// The card's first day as the snapshot sees it (invalid: no dated row).
QDate PrimeiroDia(TLogon& logon, LeituraEmBloco::Foto& foto)
{
    QDate primeiro;
    logon.LeEmBloco(foto, QStringLiteral("select min(DATA) from ESTFIC"), {}, [&](const LeituraEmBloco::Linha& l) {
        if (!l.Nulo(0))
            primeiro = QDate::fromJulianDay(l.DiaJuliano(0));
    });
    return primeiro;
}

// The summary's cut-off as the snapshot sees it (none before the summary formed),
// and whether it has to move: it is behind the server's yesterday.
std::optional<QDate> CorteNaFoto(TLogon& logon, LeituraEmBloco::Foto& foto, bool* atrasado)
{
    std::optional<QDate> corte;
    *atrasado = false;
    logon.LeEmBloco(foto, QStringLiteral("select first 1 CORTE, dateadd(-1 day to current_date) from ESTSALDOCORTE"),
                    {}, [&](const LeituraEmBloco::Linha& l) {
                        if (!l.Nulo(0))
                            corte = QDate::fromJulianDay(l.DiaJuliano(0));
                        *atrasado = !corte || corte->toJulianDay() < l.DiaJuliano(1);
                    });
    return corte;
}

// Drops the codes whose rows all lie outside their range after subtraction.
void TiraVazios(Somas& s)
{
    for (auto i = s.begin(); i != s.end();)
        i = i->linhas > 0 ? std::next(i) : s.erase(i);
}

}  // namespace

QHash<QString, Totais> TotaisPorProduto(TLogon& logon, std::optional<QDate> de, std::optional<QDate> ate,
                                        std::optional<int> classe)
{
    QHash<QString, Totais> r;
    if (de && ate && *de > *ate)
        return r;
    const std::optional<QDate> atualizado = AtualizaResumo(logon);
    Destino s{&r};
    {
        // One snapshot: the summary, its log and the card's later rows agree.
        Transacao t(logon);
        const std::optional<QDate> corte = Corte(logon, atualizado);
        QDate primeiro;
        if (corte && ((ate && *ate < *corte) || (de && de->addDays(-1) < *corte)))
            primeiro = logon.Valor(QStringLiteral("select min(DATA) from ESTFIC")).toDate();
        if (!corte) {
            // No summary yet: the card read once.
            QStringList condicao;
            QVariantList valores;
            if (de) {
                condicao << QStringLiteral("e.DATA >= ?");
                valores << *de;
            }
            if (ate) {
                condicao << QStringLiteral("e.DATA <= ?");
                valores << *ate;
            }
            Linhas(logon, s, condicao.isEmpty() ? QStringLiteral("1 = 1") : condicao.join(QStringLiteral(" and ")),
                   valores, classe);
        } else {
            // A range is what lies up to its end less what lies before its start.
            Ate(logon, s, ate, *corte, primeiro, classe);
            if (de)
                Ate(logon, s, de->addDays(-1), *corte, primeiro, classe, -1);
            else if (!ate)
                Linhas(logon, s, QStringLiteral("e.DATA is null"), {}, classe);
        }
        t.Commit();
    }
    TiraVazios(r);
    return r;
}

QList<std::vector<Totais>> TotaisPorFaixas(TLogon& logon, const std::function<const CodigosNumerados&()>& linhas,
                                           const QList<QDate>& inicios, const QDate& fim, std::optional<int> classe,
                                           std::unique_ptr<LeituraEmBloco::Foto> foto)
{
    // Range i holds the rows dated after limites[i] up to limites[i + 1].
    QList<QDate> limites;
    for (const QDate& d : inicios)
        limites << d.addDays(-1);
    limites << fim;
    auto vazia = [&](qsizetype i) { return limites[i] >= limites[i + 1]; };
    Adiadas lidas;
    if (!classe) {
        // Every product's sums read the finished months from their packs.
        PacotesEstoque::PreparaTudo(logon);
        FaixasComPacotes(logon, lidas, limites, AtualizaResumo(logon));
    } else {
        // One read-only snapshot for the whole read: the summary, its log and the
        // card's later rows agree, and each transaction begun costs the engine a
        // synchronous write or two (a transaction per read took most of a group's
        // time on a machine whose disk was busy).
        if (!foto)
            foto = logon.FotoEmBloco();
        bool atrasado = false;
        const std::optional<QDate> corte = CorteNaFoto(logon, *foto, &atrasado);
        if (!corte) {
            // No summary yet: the card read once per range.
            for (qsizetype i = 0; i < inicios.size(); ++i)
                if (!vazia(i)) {
                    Destino d{nullptr, &lidas, {{i, 1}}, foto.get()};
                    Linhas(logon, d, QStringLiteral("e.DATA > ? and e.DATA <= ?"), {limites[i], limites[i + 1]},
                           classe);
                }
        } else {
            QDate primeiro;
            if (*std::min_element(limites.cbegin(), limites.cend()) < *corte)
                primeiro = PrimeiroDia(logon, *foto);
            // The sums up to each limit are read once and go, at once, into the range
            // that ends there and, taken away, into the one that starts after it.
            QList<QDate> feitos;
            for (const QDate& d : limites) {
                if (feitos.contains(d))
                    continue;
                feitos << d;
                Destino destino{nullptr, &lidas, {}, foto.get()};
                for (qsizetype i = 0; i < inicios.size(); ++i) {
                    if (vazia(i))
                        continue;
                    if (limites[i + 1] == d)
                        destino.faixas.push_back({i, 1});
                    if (limites[i] == d)
                        destino.faixas.push_back({i, -1});
                }
                if (!destino.faixas.empty())
                    Ate(logon, destino, d, *corte, primeiro, classe);
            }
        }
        // A summary behind is moved for the reports after this one, once this
        // snapshot, which read on the summary it saw, has ended (an open one would
        // hold the move back).
        foto.reset();
        if (atrasado)
            AtualizaResumo(logon);
    }
    const CodigosNumerados& numeros = linhas();
    QList<std::vector<Totais>> r(inicios.size());
    for (std::vector<Totais>& f : r)
        f.resize(size_t(numeros.Quantos()));
    for (const Adiadas::Linha& a : lidas.linhas) {
        const qsizetype l = numeros.Numero(lidas.Codigo(a));
        if (l < 0)
            continue;
        for (const auto& [faixa, s] : lidas.destinos[a.destino]) {
            Totais& t = r[faixa][size_t(l)];
            t.entradas += Decimal::FromMilli(s * a.entradas);
            t.saidas += Decimal::FromMilli(s * a.saidas);
            t.linhas += s * a.linhas;
        }
    }
    return r;
}

std::optional<QDate> AtualizaResumo(TLogon& logon, std::optional<QDate> corte)
{
    const QDate alvo = corte ? *corte
                             : logon.Valor(QStringLiteral("select dateadd(-1 day to current_date) from RDB$DATABASE"))
                                   .toDate();
    // Read on statements of their own, which end their transactions with them: a
    // shared query keeps its snapshot open after its read, and an open snapshot of
    // this connection holds back the oldest active transaction, which the monthly
    // packs are kept by (a change logged after it would send every later report
    // back to the card).
    std::optional<QDate> atual, pendente;
    qint64 marca = 0;
    {
        QSqlQuery q = logon.Avulsa(QStringLiteral("select first 1 CORTE, PENDENTE, TRANSACAO from ESTSALDOCORTE"));
        if (!q.next())
            return std::nullopt;
        atual = Data(q.value(0));
        pendente = Data(q.value(1));
        marca = q.value(2).toLongLong();
    }
    if (atual && *atual >= alvo)
        return atual;
    // Inside a caller's transaction the moves below would join it: leave them.
    const QString transacao = QStringLiteral("select current_transaction from RDB$DATABASE");
    if (logon.Valor(transacao).toLongLong() == logon.Valor(transacao).toLongLong())
        return atual;
    try {
        if (!pendente || *pendente < alvo) {
            // From here on every change to a row dated up to `alvo` is logged; a
            // transaction begun after this point knows it. Those begun before are
            // waited out below before the summary takes in rows up to `alvo`.
            logon.Valor(QStringLiteral("select gen_id(ESTSALDO_LIMITE, maxvalue(0, ? - gen_id(ESTSALDO_LIMITE, 0))) "
                                       "from RDB$DATABASE"),
                        {QDate(1900, 1, 1).daysTo(alvo)});
            Transacao t(logon);
            marca = logon.Valor(transacao).toLongLong();
            if (logon.Executa(QStringLiteral("update ESTSALDOCORTE set PENDENTE = ?, TRANSACAO = ? "
                                             "where CORTE is not distinct from ? and PENDENTE is not distinct from ?"),
                              {alvo, marca, atual ? QVariant(*atual) : QVariant(QMetaType::fromType<QDate>()),
                               pendente ? QVariant(*pendente) : QVariant(QMetaType::fromType<QDate>())})
                != 1)
                return atual;
            t.Commit();
            pendente = alvo;
        }
        // A writer begun before the threshold moved may still commit an unlogged
        // row dated up to `pendente`: wait until none is left. Read-only ones write
        // nothing, and this connection is in none (its open reads write nothing).
        // The monitoring tables show other attachments only to the owner; for
        // anyone else the oldest active transaction has to have passed the mark.
        bool livre = false;
        {
            QSqlQuery m = logon.Avulsa(
                QStringLiteral("select (select count(*) from MON$TRANSACTIONS where MON$TRANSACTION_ID < ? "
                               "and MON$READ_ONLY = 0 and MON$ATTACHMENT_ID <> current_connection), "
                               "d.MON$OLDEST_ACTIVE, iif(current_user in ('SYSDBA', trim(d.MON$OWNER)), 1, 0) "
                               "from MON$DATABASE d"),
                {marca});
            livre = m.next() && m.value(0).toLongLong() == 0
                    && (m.value(2).toInt() == 1 || m.value(1).toLongLong() > marca);
        }
        if (!livre)
            return atual;
        Transacao t(logon);
        if (logon.Executa(QStringLiteral("update ESTSALDOCORTE set CORTE = PENDENTE, PENDENTE = null, TRANSACAO = null "
                                         "where PENDENTE = ? and TRANSACAO = ?"),
                          {*pendente, marca})
            != 1)
            return atual;
        // The summary moves to `pendente`: the logged changes it sees and the rows
        // after its old cut-off join it; every change it sees leaves the log.
        const QString novas =
            atual ? QStringLiteral("select CODIGO, ENTRADA, SAIDA, LINHAS from ESTSALDOMOV where DATA <= ? "
                                   "union all select CODIGO, coalesce(ENTRADA, 0), coalesce(SAIDA, 0), 1 from ESTFIC "
                                   "where DATA > ? and DATA <= ?")
                  : QStringLiteral("select CODIGO, coalesce(ENTRADA, 0) ENTRADA, coalesce(SAIDA, 0) SAIDA, 1 LINHAS "
                                   "from ESTFIC where DATA <= ?");
        QVariantList v;
        if (atual)
            v << *atual << *atual;
        v << *pendente;
        logon.Executa(QStringLiteral("merge into ESTSALDO s using (select CODIGO, sum(ENTRADA) E, sum(SAIDA) S, "
                                     "sum(LINHAS) N from (%1) group by CODIGO) d on s.CODIGO = d.CODIGO "
                                     "when matched then update set ENTRADA = s.ENTRADA + d.E, SAIDA = s.SAIDA + d.S, "
                                     "LINHAS = s.LINHAS + d.N "
                                     "when not matched then insert (CODIGO, ENTRADA, SAIDA, LINHAS) "
                                     "values (d.CODIGO, d.E, d.S, d.N)")
                          .arg(novas),
                      v);
        logon.Executa(QStringLiteral("delete from ESTSALDOMOV"));
        t.Commit();
        return pendente;
    } catch (const SqlError& e) {
        // Another terminal moving the summary at the same moment: its move stands.
        if (!e.IsConflict())
            throw;
        return atual;
    }
}

std::optional<Decimal> NovoMedio(Decimal medio, Decimal saldoAntes, Decimal quantidade, Decimal custo)
{
    const int64_t divisor = (quantidade + saldoAntes).Milli();
    if (divisor == 0)
        return std::nullopt;
    // Thousandths times thousandths are millionths; over thousandths, thousandths,
    // rounded once, half away from zero.
    __int128 soma = __int128(medio.Milli()) * saldoAntes.Milli() + __int128(quantidade.Milli()) * custo.Milli();
    const bool negativo = (soma < 0) != (divisor < 0);
    const __int128 n = soma < 0 ? -soma : soma, d = divisor < 0 ? -__int128(divisor) : __int128(divisor);
    const int64_t m = int64_t((2 * n + d) / (2 * d));
    // Weighing a negative balance can land below zero (an entry short of what was
    // sold, or an average far above the entry's cost): nothing costs less than
    // nothing, so the entry's own cost stands.
    if (negativo && m != 0)
        return custo;
    return Decimal::FromMilli(negativo ? -m : m);
}

QString MedioSql(const QString& produto)
{
    return QStringLiteral("coalesce(nullif(%1.MEDIO, 0), %1.CUSTO)").arg(produto);
}

Produto Lanca(TLogon& logon, const Movimento& m)
{
    Transacao t(logon);
    // The claim: a second terminal booking this product waits here until this
    // transaction ends, so it never forms its average from a stale balance.
    const bool existe = logon.Executa(QStringLiteral("update PRODUTOS set CODIGO = CODIGO where CODIGO = ?"),
                                      {m.codigo}) > 0;
    Decimal medio;
    if (existe && m.formaMedio)
        medio = Decimal::FromVariant(
            logon.Valor(QStringLiteral("select first 1 %1 from PRODUTOS p where p.CODIGO = ?").arg(MedioSql(QStringLiteral("p"))),
                        {m.codigo}));
    const Decimal antes = m.formaMedio ? Saldo(logon, m.codigo) : Decimal();
    logon.Executa(QStringLiteral("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL) "
                                 "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?)"),
                  {m.codigo, m.data, m.historico, Dec(m.entrada),
                   // an invoice line leaves SAIDA empty
                   m.nfiscal ? QVariant(QMetaType::fromType<QString>()) : Dec(m.saida), Dec(m.valor),
                   m.nfiscal ? QVariant(*m.nfiscal) : QVariant(QMetaType::fromType<qint64>())});
    Produto r = Produto::Inalterado;
    if (existe && m.formaMedio) {
        if (const std::optional<Decimal> novo = NovoMedio(medio, antes, m.entrada, m.custo)) {
            logon.Executa(QStringLiteral("update PRODUTOS set MEDIO = ?, CUSTO = ?, VALOR = ?, "
                                         "VALIDADE = coalesce(?, VALIDADE) where CODIGO = ?"),
                          {Dec(*novo), Dec(m.custo), Dec(m.venda),
                           m.validade ? QVariant(*m.validade) : QVariant(QMetaType::fromType<QDate>()), m.codigo});
            r = Produto::Atualizado;
        }
    }
    t.Commit();
    return r;
}

void EmTransacao(TLogon& logon, const std::function<void()>& escrita) { TransacaoRepetida(logon, escrita); }

QString SaldoTexto(Decimal saldo) { return AlinhaDireita(QStringLiteral("#,##0.###"), 12, saldo); }

}  // namespace EstoqueFicha
