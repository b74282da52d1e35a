#include "foundation/PacotesEstoque.h"

#include "foundation/Logon.h"
#include "foundation/MarcoPacotes.h"
#include "platform/Andamento.h"
#include "platform/EmOrdem.h"
#include "platform/LeituraEmBloco.h"
#include "platform/NumerosCompactos.h"
#include "platform/SalasLivres.h"
#include "platform/TextosRepetidos.h"

#include <QSet>
#include <cstring>
#include <algorithm>
#include <memory>
#include <optional>

namespace PacotesEstoque {
namespace {

// Written with the month of a changed card row (old and new dates); the columns
// compared are the ones a pack holds, their lengths too (the engine's comparison
// ignores trailing blanks, a pack keeps the bytes). A row of a packed finished
// month (a late correction) logs its place, one log row per changed row, so that
// the pack is patched rather than the month read again; any other row logs its
// month once per transaction, as a sale's many rows, or a year of rows loaded
// before any pack, should.
#define MUDOU(c) "new." c " is not distinct from old." c
#define LOGA(r)                                                                                              \
    "    if (" r ".DATA is not null) then\n"                                                                 \
    "    begin\n"                                                                                            \
    "      m = extract(year from " r ".DATA) * 100 + extract(month from " r ".DATA);\n"                      \
    "      if (m < atual and exists(select 1 from ESTFIC_PACOTE where MES = :m)) then\n"                     \
    "        insert into ESTFIC_LUGAR (MES, TX, LUGAR) values (:m, current_transaction, " r ".rdb$db_key);\n" \
    "      else if (not exists(select 1 from ESTFIC_MES where MES = :m and TX = current_transaction)) then\n"  \
    "        insert into ESTFIC_MES (MES, TX) values (:m, current_transaction);\n"                           \
    "    end\n"

const CopiaVendas::Passo kPassos[] = {
    {"TABLE", "ESTFIC_MES", "CREATE TABLE ESTFIC_MES (MES INTEGER NOT NULL, TX BIGINT NOT NULL)"},
    {"INDEX", "IX_ESTFIC_MES", "CREATE INDEX IX_ESTFIC_MES ON ESTFIC_MES (MES, TX)"},
    {"TABLE", "ESTFIC_LUGAR", "CREATE TABLE ESTFIC_LUGAR (MES INTEGER NOT NULL, TX BIGINT NOT NULL, "
                              "LUGAR CHAR(8) CHARACTER SET OCTETS)"},
    {"INDEX", "IX_ESTFIC_LUGAR", "CREATE INDEX IX_ESTFIC_LUGAR ON ESTFIC_LUGAR (MES, TX)"},
    {"TABLE", "ESTFIC_PACOTE",
     "CREATE TABLE ESTFIC_PACOTE (ID BIGINT NOT NULL, MES INTEGER NOT NULL, OAT BIGINT NOT NULL, LINHAS INTEGER, "
     "CAIXAMIN INTEGER, CAIXAMAX INTEGER, DADOS BLOB SUB_TYPE 0)"},
    {"INDEX", "IX_ESTFIC_PACOTE", "CREATE INDEX IX_ESTFIC_PACOTE ON ESTFIC_PACOTE (MES, ID)"},
    {"GENERATOR", "ESTFIC_PACOTE", "CREATE GENERATOR ESTFIC_PACOTE"},
    {"TABLE", "ESTFIC_PACOTEMARCO", "CREATE TABLE ESTFIC_PACOTEMARCO (TX BIGINT NOT NULL, VEZ INTEGER, CRIADO TIMESTAMP)"},
    // Named anew whenever what it logs changes: the upgrade knows a trigger by its
    // name, and drops the ones before it.
    {"TRIGGER", "ESTFIC_MES_L",
     "CREATE trigger ESTFIC_MES_L for ESTFIC\nactive after insert or update or delete position 30\nAS\n"
     "declare variable m integer;\n"
     "declare variable atual integer;\n"
     "begin\n"
     "  if (updating) then\n"
     "    if (" MUDOU("ID") " and " MUDOU("CODIGO") " and " MUDOU("DATA") " and " MUDOU("HISTORICO") "\n"
     "        and " MUDOU("ENTRADA") " and " MUDOU("SAIDA") " and " MUDOU("VALOR") " and " MUDOU("NFISCAL") "\n"
     "        and " MUDOU("VENDEDOR") " and " MUDOU("CAIXA") " and " MUDOU("VEND") " and " MUDOU("CUSTO") "\n"
     "        and " MUDOU("TERMINAL") "\n"
     "        and octet_length(new.CODIGO) is not distinct from octet_length(old.CODIGO)\n"
     "        and octet_length(new.HISTORICO) is not distinct from octet_length(old.HISTORICO)) then\n"
     "      exit;\n"
     "  atual = extract(year from current_date) * 100 + extract(month from current_date);\n"
     "  if (not inserting) then\n" LOGA("old")
     "  if (not deleting) then\n" LOGA("new")
     "end"},
};

// A pack's first bytes: its layout, plain or deflated. A new layout takes new
// ones, so that a pack of an older one is never read as this one.
#define MAGICA "KPE7"
#define MAGICA_COMPRIMIDA "KPZ4"
constexpr char kMagica[4] = {MAGICA[0], MAGICA[1], MAGICA[2], MAGICA[3]};

template <typename T>
void Poe(QByteArray& b, T v)
{
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool Tira(const QByteArray& b, qsizetype& pos, T* v)
{
    if (b.size() - pos < qsizetype(sizeof(T)))
        return false;
    std::memcpy(v, b.constData() + pos, sizeof(T));
    pos += qsizetype(sizeof(T));
    return true;
}

void PoeTextos(QByteArray& b, const std::vector<QByteArray>& textos)
{
    Poe(b, quint32(textos.size()));
    for (const QByteArray& t : textos) {
        Poe(b, quint16(t.size()));
        b.append(t);
    }
}

// The texts point into `b`, which whoever keeps them keeps too.
bool TiraTextos(const QByteArray& b, qsizetype& pos, std::vector<QByteArray>* textos)
{
    quint32 n = 0;
    if (!Tira(b, pos, &n) || n > quint32(b.size()))
        return false;
    textos->resize(n);
    for (QByteArray& t : *textos) {
        quint16 tamanho = 0;
        if (!Tira(b, pos, &tamanho) || b.size() - pos < tamanho)
            return false;
        t = QByteArray::fromRawData(b.constData() + pos, tamanho);
        pos += tamanho;
    }
    return true;
}

QDate Inicio(int mes) { return QDate(mes / 100, mes % 100, 1); }
QDate Fim(int mes) { return Inicio(mes).addMonths(1).addDays(-1); }
int Seguinte(int mes) { return mes % 100 == 12 ? (mes / 100 + 1) * 100 + 1 : mes + 1; }

const QString kMarco = QStringLiteral("ESTFIC_PACOTEMARCO");

// The newest pack of each month of this layout and this database's life, with
// `colunas`, whose month log since its mark meets `lugares` (on ESTFIC_LUGAR's
// rows, alias l) and names no change without a place.
QString Recentes(const QString& colunas, const QString& lugares)
{
    return QStringLiteral("select p.MES, ") + colunas
           + QStringLiteral(" from ESTFIC_PACOTE p where p.MES between ? and ? "
                            "and not exists (select 1 from ESTFIC_PACOTE q where q.MES = p.MES and q.ID > p.ID) "
                            "and not exists (select 1 from ESTFIC_MES l where l.MES = p.MES and l.TX >= p.OAT) and ")
           + lugares.arg(QStringLiteral("from ESTFIC_LUGAR l where l.MES = p.MES and l.TX >= p.OAT"))
           + QStringLiteral(
               // A newest pack of an older layout is no pack: its month is packed again.
               " and substring(p.DADOS from 1 for 4) in ('" MAGICA "', '" MAGICA_COMPRIMIDA "') and ")
           + MarcoPacotes::DestaVida(kMarco);
}

// The newest pack of each month still exact in the snapshot, with its data when asked.
QString Validos(const QString& colunas) { return Recentes(colunas, QStringLiteral("not exists (select 1 %1)")); }

}  // namespace

QList<CopiaVendas::Passo> Passos() { return QList<CopiaVendas::Passo>(std::begin(kPassos), std::end(kPassos)); }

void Marca(TLogon& logon) { MarcoPacotes::Marca(logon, kMarco); }

void Descarta(TLogon& logon, const char* gatilho) { MarcoPacotes::Descarta(logon, kMarco, gatilho); }

QByteArray Assinatura() { return CopiaVendas::AssinaturaDe(Passos()) + "marca"; }

int Mes(const QDate& d) { return d.year() * 100 + d.month(); }

using NumerosCompactos::Leitor;
using NumerosCompactos::PoeSinal;
using NumerosCompactos::PoeVar;

namespace {

constexpr char kComprimido[4] = {MAGICA_COMPRIMIDA[0], MAGICA_COMPRIMIDA[1], MAGICA_COMPRIMIDA[2], MAGICA_COMPRIMIDA[3]};

QByteArray CodificaBruto(const Pacote& p);
bool DecodificaBruto(const QByteArray& dados, Pacote* p, bool comLugares);

}  // namespace

QByteArray Codifica(const Pacote& p, bool comprimido)
{
    const QByteArray bruto = CodificaBruto(p);
    if (!comprimido)
        return bruto;
    return QByteArray(kComprimido, sizeof kComprimido) + qCompress(bruto, 1);
}

bool Decodifica(const QByteArray& dados, Pacote* p, bool comLugares)
{
    if (!dados.startsWith(QByteArrayView(kComprimido, sizeof kComprimido)))
        return DecodificaBruto(dados, p, comLugares);
    const QByteArray bruto = qUncompress(reinterpret_cast<const uchar*>(dados.constData()) + sizeof kComprimido,
                                         dados.size() - qsizetype(sizeof kComprimido));
    return !bruto.isEmpty() && DecodificaBruto(bruto, p, comLugares);
}

namespace {

QByteArray CodificaBruto(const Pacote& p)
{
    QByteArray b;
    b.reserve(qsizetype(64 + p.linhas.size() * 24));
    b.append(kMagica, sizeof kMagica);
    Poe(b, qint32(p.mes));
    PoeTextos(b, p.codigos);
    PoeTextos(b, p.historicos);
    Poe(b, quint32(p.linhas.size()));
    // A FLOAT cost fits in four bytes; a wider one keeps all eight, for every row.
    bool duplo = false;
    for (const Movimento& m : p.linhas)
        duplo = duplo || (!(m.nulos & kSemCusto) && double(float(m.custo)) != m.custo);
    b.append(char(duplo));
    const qint64 diaBase = Inicio(p.mes).toJulianDay();
    qint64 id = 0, caixa = 0, terminal = 0;
    for (const Movimento& m : p.linhas) {
        PoeVar(b, m.nulos);
        PoeSinal(b, qint64(m.id) - id);
        id = m.id;
        PoeSinal(b, m.dia - diaBase);
        PoeVar(b, m.codigo == kNenhum ? 0 : quint64(m.codigo) + 1);
        PoeVar(b, m.historico == kNenhum ? 0 : quint64(m.historico) + 1);
        if (!(m.nulos & kSemEntrada))
            PoeSinal(b, m.entrada);
        if (!(m.nulos & kSemSaida))
            PoeSinal(b, m.saida);
        if (!(m.nulos & kSemValor))
            PoeSinal(b, m.valor);
        if (!(m.nulos & kSemNota))
            PoeSinal(b, m.nfiscal);
        if (!(m.nulos & kSemVendedor))
            PoeSinal(b, m.vendedor);
        if (!(m.nulos & kSemCaixa)) {
            PoeSinal(b, qint64(m.caixa) - caixa);
            caixa = m.caixa;
        }
        if (!(m.nulos & kSemTerminal)) {
            PoeSinal(b, qint64(m.terminal) - terminal);
            terminal = m.terminal;
        }
        if (!(m.nulos & kSemCusto)) {
            if (duplo)
                Poe(b, m.custo);
            else
                Poe(b, float(m.custo));
        }
    }
    PoeVar(b, p.semMovimento.size());
    for (const SemMovimento& s : p.semMovimento) {
        PoeVar(b, s.codigo == kNenhum ? 0 : quint64(s.codigo) + 1);
        PoeSinal(b, s.dia - diaBase);
    }
    // The places last, behind their length: a reader that does not want them
    // steps over them at once.
    QByteArray lugares;
    if (p.lugares.size() == p.linhas.size() + p.semMovimento.size()) {
        quint64 anterior = 0;
        for (size_t i = 0; i < p.lugares.size(); ++i) {
            if (i == p.linhas.size())
                anterior = 0;
            PoeSinal(lugares, qint64(p.lugares[i] - anterior));
            anterior = p.lugares[i];
        }
    }
    PoeVar(b, quint64(lugares.size()));
    b.append(lugares);
    return b;
}

bool DecodificaBruto(const QByteArray& dados, Pacote* p, bool comLugares)
{
    p->bytes = dados;
    qsizetype pos = sizeof kMagica;
    quint32 n = 0;
    qint32 mes = 0;
    if (dados.size() < pos || std::memcmp(dados.constData(), kMagica, sizeof kMagica) != 0 || !Tira(dados, pos, &mes)
        || mes / 100 < 1 || mes % 100 < 1 || mes % 100 > 12 || !TiraTextos(dados, pos, &p->codigos)
        || !TiraTextos(dados, pos, &p->historicos) || !Tira(dados, pos, &n)
        // Every row takes at least five bytes.
        || qint64(n) * 5 > dados.size() - pos)
        return false;
    Leitor l{reinterpret_cast<const uchar*>(dados.constData()) + pos,
             reinterpret_cast<const uchar*>(dados.constData()) + dados.size()};
    const bool duplo = l.Bruto<char>() != 0;
    p->mes = mes;
    p->linhas.resize(n);
    const qint64 diaBase = Inicio(mes).toJulianDay();
    const quint64 codigos = p->codigos.size(), historicos = p->historicos.size();
    qint64 id = 0, caixa = 0, terminal = 0;
    for (Movimento& m : p->linhas) {
        m = Movimento{};
        const quint64 nulos = l.Var();
        if (nulos > std::numeric_limits<decltype(m.nulos)>::max())
            return false;
        m.nulos = decltype(m.nulos)(nulos);
        id += l.Sinal();
        m.id = qint32(id);
        m.dia = qint32(diaBase + l.Sinal());
        const quint64 c = l.Var(), h = l.Var();
        // A number past the lists would read outside them.
        if (c > codigos || h > historicos)
            return false;
        m.codigo = c == 0 ? kNenhum : quint32(c - 1);
        m.historico = h == 0 ? kNenhum : quint32(h - 1);
        if (!(m.nulos & kSemEntrada))
            m.entrada = l.Sinal();
        if (!(m.nulos & kSemSaida))
            m.saida = l.Sinal();
        if (!(m.nulos & kSemValor))
            m.valor = l.Sinal();
        if (!(m.nulos & kSemNota))
            m.nfiscal = qint32(l.Sinal());
        if (!(m.nulos & kSemVendedor))
            m.vendedor = qint32(l.Sinal());
        if (!(m.nulos & kSemCaixa)) {
            caixa += l.Sinal();
            m.caixa = qint32(caixa);
        }
        if (!(m.nulos & kSemTerminal)) {
            terminal += l.Sinal();
            m.terminal = qint32(terminal);
        }
        if (!(m.nulos & kSemCusto))
            m.custo = duplo ? l.Bruto<double>() : double(l.Bruto<float>());
        if (!l.ok)
            return false;
    }
    const quint64 semMovimento = l.Var();
    // Every such row takes at least two bytes.
    if (!l.ok || semMovimento > quint64(l.fim - l.p) / 2)
        return false;
    p->semMovimento.resize(size_t(semMovimento));
    for (SemMovimento& s : p->semMovimento) {
        const quint64 c = l.Var();
        if (c > codigos)
            return false;
        s.codigo = c == 0 ? kNenhum : quint32(c - 1);
        s.dia = qint32(diaBase + l.Sinal());
        if (!l.ok)
            return false;
    }
    const quint64 bytesLugares = l.Var();
    if (!l.ok || bytesLugares != quint64(l.fim - l.p))
        return false;
    p->lugares.clear();
    if (!comLugares || bytesLugares == 0)
        return true;
    Leitor lugares{l.p, l.fim};
    p->lugares.resize(p->linhas.size() + p->semMovimento.size());
    quint64 anterior = 0;
    for (size_t i = 0; i < p->lugares.size(); ++i) {
        if (i == p->linhas.size())
            anterior = 0;
        anterior += quint64(lugares.Sinal());
        p->lugares[i] = anterior;
    }
    if (!lugares.ok || lugares.p != lugares.fim) {
        p->lugares.clear();
        return false;
    }
    return true;
}

}  // namespace

namespace {

// A card row as a pack keeps it: a movement or sale row, or only the code and
// day of another; its texts' bytes (none: null) point into the read.
struct LinhaCartao {
    quint64 lugar = 0;
    bool movimento = false;
    Movimento m{};  // its code and history numbered by the Montador
    std::optional<QByteArrayView> codigo, historico;
};
// One kept beyond its read, owning its texts.
struct LinhaGuardada {
    LinhaCartao r;
    QByteArray codigo, historico;
    explicit LinhaGuardada(const LinhaCartao& de) : r(de)
    {
        if (de.codigo)
            codigo = de.codigo->toByteArray();
        if (de.historico)
            historico = de.historico->toByteArray();
    }
    const LinhaCartao& Linha()
    {
        if (r.codigo)
            r.codigo = QByteArrayView(codigo);
        if (r.historico)
            r.historico = QByteArrayView(historico);
        return r;
    }
};

// The card's columns a pack is made of, the last one whether the row moves
// anything (every sale row is packed, whatever its quantities; the other rows
// without an entry or an exit only by code and day), then the row's place.
#define COLUNAS_CARTAO                                                                                              \
    "e.ID, e.CODIGO, e.DATA, e.HISTORICO, e.ENTRADA, e.SAIDA, e.VALOR, e.NFISCAL, e.VENDEDOR, e.CAIXA, e.VEND, "    \
    "e.CUSTO, e.TERMINAL, case when e.ENTRADA <> 0 or e.SAIDA <> 0 or (%1) then 1 else 0 end, e.rdb$db_key"
constexpr int kColunasCartao = 15;
const QString kCartao =
    QStringLiteral("select " COLUNAS_CARTAO " from ESTFIC e where e.DATA between ? and ?").arg(CopiaVendas::FiltroVenda());
// The rows now at the places of a month logged since its pack's mark (none where
// a row went), with the place logged.
const QString kLugaresMudados = QStringLiteral("select " COLUNAS_CARTAO ", l.LUGAR from ESTFIC_LUGAR l "
                                               "left join ESTFIC e on e.rdb$db_key = l.LUGAR "
                                               "where l.MES = ? and l.TX >= ?")
                                    .arg(CopiaVendas::FiltroVenda());
// Past this many corrected rows a month is read again whole.
constexpr qint64 kMaxLugares = 5000;
// The newest pack of each month that only late corrections, not too many,
// changed since its mark.
const QString kRemendaveis = Recentes(QStringLiteral("p.OAT, p.DADOS"), QStringLiteral("(select count(*) %1) <= ?"));

LinhaCartao DoCartao(const LeituraEmBloco::Linha& l)
{
    LinhaCartao r;
    r.lugar = l.Lugar(kColunasCartao - 1);
    if (!l.Nulo(1))
        r.codigo = l.Bytes(1);
    Movimento& x = r.m;
    x.dia = qint32(l.DiaJuliano(2));
    r.movimento = l.Inteiro(13) != 0;
    if (!r.movimento)
        return r;
    if (!l.Nulo(3))
        r.historico = l.Bytes(3);
    x.id = qint32(l.Inteiro(0));
    x.nulos = quint16((l.Nulo(4) ? kSemEntrada : 0) | (l.Nulo(5) ? kSemSaida : 0) | (l.Nulo(6) ? kSemValor : 0)
                      | (l.Nulo(7) ? kSemNota : 0) | (l.Nulo(8) ? kSemVendedor : 0) | (l.Nulo(9) ? kSemCaixa : 0)
                      | (l.Nulo(10) ? 0 : kComVend) | (l.Nulo(11) ? kSemCusto : 0) | (l.Nulo(12) ? kSemTerminal : 0));
    x.terminal = l.Nulo(12) ? 0 : qint32(l.Inteiro(12));
    x.custo = l.Nulo(11) ? 0 : l.Real(11);
    x.vendedor = l.Nulo(8) ? 0 : qint32(l.Inteiro(8));
    x.caixa = l.Nulo(9) ? 0 : qint32(l.Inteiro(9));
    x.entrada = l.Nulo(4) ? 0 : l.Milesimos(4);
    x.saida = l.Nulo(5) ? 0 : l.Milesimos(5);
    x.valor = l.Nulo(6) ? 0 : l.Milesimos(6);
    x.nfiscal = l.Nulo(7) ? 0 : qint32(l.Inteiro(7));
    return r;
}

// A month's pack made of its rows in stored order, codes and histories numbered
// as the rows first name them: a pack patched is the pack a read of the card
// would have made.
class Montador {
public:
    explicit Montador(int mes) { p_.mes = mes; }
    void Poe(const LinhaCartao& r)
    {
        const auto numero = [](TextosRepetidos& t, const std::optional<QByteArrayView>& b) {
            return b ? t.Numero(*b) : kNenhum;
        };
        if (!r.movimento) {
            p_.semMovimento.push_back({numero(codigos_, r.codigo), r.m.dia});
            lugaresSem_.push_back(r.lugar);
            return;
        }
        Movimento x = r.m;
        x.codigo = numero(codigos_, r.codigo);
        x.historico = numero(historicos_, r.historico);
        p_.linhas.push_back(x);
        p_.lugares.push_back(r.lugar);
    }
    Pacote Fecha()
    {
        for (qsizetype i = 0; i < codigos_.size(); ++i) {
            const std::string_view b = codigos_.Bytes(quint32(i));
            p_.codigos.emplace_back(b.data(), qsizetype(b.size()));
        }
        for (qsizetype i = 0; i < historicos_.size(); ++i) {
            const std::string_view b = historicos_.Bytes(quint32(i));
            p_.historicos.emplace_back(b.data(), qsizetype(b.size()));
        }
        p_.lugares.insert(p_.lugares.end(), lugaresSem_.begin(), lugaresSem_.end());
        return std::move(p_);
    }

private:
    Pacote p_;
    TextosRepetidos codigos_, historicos_;
    std::vector<quint64> lugaresSem_;
};

// The pack's rows and the rows read at the changed places, in place order, into
// `montador`: a pack row at a changed place goes, a row read there takes its place.
void Remenda(const Pacote& antigo, const QSet<quint64>& mudados, std::vector<LinhaGuardada>& novas,
             Montador& montador)
{
    const auto texto = [](const std::vector<QByteArray>& textos, quint32 n) {
        return n == kNenhum ? std::optional<QByteArrayView>() : std::optional<QByteArrayView>(textos[n]);
    };
    const size_t nLinhas = antigo.linhas.size(), nSem = antigo.semMovimento.size();
    size_t i = 0, j = 0, k = 0;
    for (;;) {
        const quint64 li = i < nLinhas ? antigo.lugares[i] : ~quint64(0);
        const quint64 lj = j < nSem ? antigo.lugares[nLinhas + j] : ~quint64(0);
        const quint64 lk = k < novas.size() ? novas[k].r.lugar : ~quint64(0);
        if (i == nLinhas && j == nSem && k == novas.size())
            return;
        if (lk <= li && lk <= lj) {
            montador.Poe(novas[k++].Linha());
        } else if (li <= lj) {
            const Movimento& m = antigo.linhas[i++];
            if (mudados.contains(li))
                continue;
            LinhaCartao r;
            r.lugar = li;
            r.movimento = true;
            r.m = m;
            r.codigo = texto(antigo.codigos, m.codigo);
            r.historico = texto(antigo.historicos, m.historico);
            montador.Poe(r);
        } else {
            const SemMovimento& s = antigo.semMovimento[j++];
            if (mudados.contains(lj))
                continue;
            LinhaCartao r;
            r.lugar = lj;
            r.m.dia = s.dia;
            r.codigo = texto(antigo.codigos, s.codigo);
            montador.Poe(r);
        }
    }
}

}  // namespace

void Prepara(TLogon& logon, const QDate& de, const QDate& ate, const QDate& hoje,
             const std::function<void()>& antesDoCommit, const std::function<void()>& depoisDaLeitura)
{
    if (!de.isValid() || !ate.isValid() || de > ate)
        return;
    const int primeiro = Mes(de), ultimo = std::min(Mes(ate), Mes(hoje.addMonths(-1)));
    // Inside the caller's writes the packs would wait for its commit, holding the
    // other terminals' packing.
    if (primeiro > ultimo || logon.EmTransacao())
        return;
    try {
        std::map<int, Pacote> novos;
        qint64 oat = 0;
        // A year to pack takes seconds: the status window says so, month by month.
        std::optional<Andamento::Etapa> etapa;
        int contados = 0;
        const auto conta = [&](const QString& unidade) {
            ++contados;
            etapa->Avanca(contados, int(novos.size()), Andamento::Contagem(unidade, contados, int(novos.size())));
        };
        {
            auto foto = logon.FotoEmBloco();
            QSet<int> validos;
            logon.LeEmBloco(*foto, Validos(QStringLiteral("p.ID")), {primeiro, ultimo},
                            [&](const LeituraEmBloco::Linha& l) { validos.insert(int(l.Inteiro(0))); });
            for (int m = primeiro; m <= ultimo; m = Seguinte(m))
                if (!validos.contains(m))
                    novos[m].mes = m;
            if (novos.empty())
                return;
            MarcoPacotes::Lido marco;
            logon.LeEmBloco(*foto, MarcoPacotes::Estado(kMarco), {},
                            [&](const LeituraEmBloco::Linha& l) { marco = MarcoPacotes::Le(l); });
            if (marco.outraVida) {
                foto.reset();
                MarcoPacotes::Recomeca(logon, kMarco,
                                       {QStringLiteral("delete from ESTFIC_PACOTE"), QStringLiteral("delete from ESTFIC_MES"),
                                        QStringLiteral("delete from ESTFIC_LUGAR")});
                return;
            }
            // A write begun before the months were logged may still be open.
            if (!marco.PodeGuardar())
                return;
            etapa.emplace(QStringLiteral("Preparando os resumos mensais do estoque..."), true);
            oat = marco.oat;
            std::map<int, Montador> montados;
            // Months whose pack only late corrections changed: their rows at the
            // logged places patched in, not the month read again.
            struct Remendo {
                int mes;
                qint64 marco;    // its pack's mark
                QByteArray blob;  // its pack's blob identity
            };
            std::vector<Remendo> remendos;
            logon.LeEmBloco(*foto, kRemendaveis, {novos.begin()->first, novos.rbegin()->first, kMaxLugares},
                            [&](const LeituraEmBloco::Linha& l) {
                                if (novos.count(int(l.Inteiro(0))))
                                    remendos.push_back({int(l.Inteiro(0)), l.Inteiro(1), l.Blob(2).toByteArray()});
                            });
            for (const Remendo& r : remendos) {
                QByteArray dados;
                QString erro;
                if (!foto->LeBlob(r.blob, &dados, &erro))
                    throw SqlError(erro, QStringLiteral("ESTFIC_PACOTE"));
                Pacote antigo;
                if (!Decodifica(dados, &antigo, true) || antigo.mes != r.mes || antigo.lugares.empty())
                    continue;
                QSet<quint64> mudados;
                std::vector<LinhaGuardada> novas;
                logon.LeEmBloco(*foto, kLugaresMudados, {r.mes, r.marco}, [&](const LeituraEmBloco::Linha& l) {
                    const quint64 lugar = l.Lugar(kColunasCartao);
                    if (mudados.contains(lugar))
                        return;
                    mudados.insert(lugar);
                    // The row now at that place, when it is still of this month.
                    if (!l.Nulo(kColunasCartao - 1) && !l.Nulo(2)
                        && Mes(QDate::fromJulianDay(l.DiaJuliano(2))) == r.mes)
                        novas.emplace_back(DoCartao(l));
                });
                std::sort(novas.begin(), novas.end(),
                          [](const LinhaGuardada& x, const LinhaGuardada& y) { return x.r.lugar < y.r.lugar; });
                Remenda(antigo, mudados, novas, montados.try_emplace(r.mes, r.mes).first->second);
                conta(QStringLiteral("mês"));
            }
            // The other months from the card, in one read.
            int de = 0, ate = 0;
            for (const auto& [m, p] : novos)
                if (!montados.count(m)) {
                    de = de ? de : m;
                    ate = m;
                }
            std::map<int, Montador> lidos;
            if (de) {
                Montador* atual = nullptr;
                int mesAtual = 0;
                logon.LeEmBloco(*foto, kCartao, {Inicio(de), Fim(ate)}, [&](const LeituraEmBloco::Linha& l) {
                    const int m = Mes(QDate::fromJulianDay(l.DiaJuliano(2)));
                    if (m != mesAtual) {
                        atual = nullptr;
                        if (novos.count(m) && !montados.count(m)) {
                            const auto [it, novo] = lidos.try_emplace(m, m);
                            atual = &it->second;
                            if (novo)
                                conta(QStringLiteral("mês"));
                        }
                        mesAtual = m;
                    }
                    if (atual)
                        atual->Poe(DoCartao(l));
                });
            }
            for (auto& [m, p] : novos) {
                auto it = montados.find(m);
                if (it == montados.end())
                    it = lidos.try_emplace(m, m).first;  // a month without rows
                p = it->second.Fecha();
            }
        }
        if (depoisDaLeitura)
            depoisDaLeitura();
        contados = 0;
        Transacao t(logon);
        // One terminal packs at a time: a second one meets an update conflict here
        // and leaves it, so that no pack is dropped while another is being written.
        MarcoPacotes::Reserva(logon, kMarco);
        // A month packed meanwhile from a later read, which cleared the log rows of
        // writes this read may have missed, keeps that pack.
        logon.LeEmBloco(QStringLiteral("select distinct MES from ESTFIC_PACOTE where MES between ? and ? and OAT >= ?"),
                        {novos.begin()->first, novos.rbegin()->first, oat},
                        [&](const LeituraEmBloco::Linha& l) { novos.erase(int(l.Inteiro(0))); });
        for (const auto& [m, p] : novos) {
            logon.Executa(QStringLiteral("delete from ESTFIC_PACOTE where MES = ?"), {m});
            // Older writes are all in the pack; the ones it may have missed stay logged.
            logon.Executa(QStringLiteral("delete from ESTFIC_MES where MES = ? and TX < ?"), {m, oat});
            logon.Executa(QStringLiteral("delete from ESTFIC_LUGAR where MES = ? and TX < ?"), {m, oat});
            // The periods it holds: a report of a few periods reads no other month's pack.
            std::optional<qint32> menor, maior;
            for (const Movimento& x : p.linhas)
                if (!(x.nulos & kSemCaixa)) {
                    menor = std::min(menor.value_or(x.caixa), x.caixa);
                    maior = std::max(maior.value_or(x.caixa), x.caixa);
                }
            const auto nulo = [](const std::optional<qint32>& v) {
                return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
            };
            logon.Executa(QStringLiteral("insert into ESTFIC_PACOTE (ID, MES, OAT, LINHAS, CAIXAMIN, CAIXAMAX, DADOS) "
                                         "values (gen_id(ESTFIC_PACOTE, 1), ?, ?, ?, ?, ?, ?)"),
                          {m, oat, qint64(p.linhas.size()), nulo(menor), nulo(maior), Codifica(p, logon.ViaServidor())});
            conta(QStringLiteral("gravando mês"));
        }
        if (antesDoCommit)
            antesDoCommit();
        t.Commit();
    } catch (const SqlError&) {
        // The months are read from the card instead.
    }
}

void PreparaTudo(TLogon& logon, const QDate& hoje)
{
    const QVariant primeira = logon.Valor(QStringLiteral("select min(DATA) from ESTFIC"));
    if (!primeira.isNull())
        Prepara(logon, std::max(primeira.toDate(), hoje.addYears(-kAnosPacotes)), hoje, hoje);
}

namespace {

// The valid packs of the months primeiro..ultimo handed to `pacote`, those that
// hold no row of the periods `caixas` (when given) passed over unread; answers the
// months they cover. A pack this program cannot read leaves its month to the card,
// and is logged as changed so that the next packing makes it again.
QSet<int> LeValidos(TLogon& logon, LeituraEmBloco::Foto& foto, int primeiro, int ultimo,
                    const std::optional<std::pair<qint64, qint64>>& caixas, const NoFio& noFio)
{
    QSet<int> cobertos, ilegiveis, vistos;
    // The packs to read first, then read and decoded on threads a few months
    // ahead of the one handed out (in the same snapshot: a blob's identity holds
    // for its transaction).
    std::vector<std::pair<int, QByteArray>> lidos;
    logon.LeEmBloco(foto, Validos(QStringLiteral("p.CAIXAMIN, p.CAIXAMAX, p.DADOS")),
                    {primeiro, ultimo}, [&](const LeituraEmBloco::Linha& l) {
                        const int m = int(l.Inteiro(0));
                        if (vistos.contains(m))
                            return;
                        vistos.insert(m);
                        if (caixas && (l.Nulo(1) || l.Inteiro(1) > caixas->second || l.Inteiro(2) < caixas->first))
                            cobertos.insert(m);
                        else
                            lidos.emplace_back(m, l.Blob(3).toByteArray());
                    });
    struct Lido {
        std::unique_ptr<Pacote> p;  // null when undecodable
        QString erro;               // the blob could not be read
        std::function<void()> depois;
    };
    // A pack handed out is decoded into again for a later month.
    SalasLivres<std::unique_ptr<Pacote>> livres;
    EmOrdem::Percorre<Lido>(
        int(lidos.size()),
        [&](int i) {
            Lido r;
            r.p = livres.Toma();
            if (!r.p)
                r.p = std::make_unique<Pacote>();
            // The blob is read into the bytes of the pack handed back, too.
            QByteArray dados = std::move(r.p->bytes);
            if (!foto.LeBlob(lidos[size_t(i)].second, &dados, &r.erro)) {
                r.p.reset();
                return r;
            }
            if (!Decodifica(dados, r.p.get()) || r.p->mes != lidos[size_t(i)].first)
                r.p.reset();
            else
                r.depois = noFio(*r.p);
            return r;
        },
        [&](int i, Lido& r) {
            if (!r.erro.isEmpty())
                throw SqlError(r.erro, QStringLiteral("ESTFIC_PACOTE"));
            const int m = lidos[size_t(i)].first;
            if (!r.p) {
                ilegiveis.insert(m);
                return;
            }
            cobertos.insert(m);
            if (r.depois)
                r.depois();
            // The caller's work on this pack has ended: nothing holds it now.
            r.depois = nullptr;
            livres.Devolve(std::move(r.p));
        });
    // Not inside the caller's writes: its log row would wait for them.
    if (!ilegiveis.isEmpty() && !logon.EmTransacao()) {
        try {
            for (const int m : ilegiveis)
                logon.Executa(QStringLiteral("insert into ESTFIC_MES (MES, TX) values (?, current_transaction)"), {m});
        } catch (const SqlError&) {
            // The next reader logs it.
        }
    }
    return cobertos;
}

// The callback of a reader that does all its work in month order.
NoFio TudoEmOrdem(const std::function<void(const Pacote&)>& pacote)
{
    return [&pacote](const Pacote& p) { return std::function<void()>([&pacote, &p] { pacote(p); }); };
}

}  // namespace

QList<std::pair<QDate, QDate>> LeCaixas(TLogon& logon, LeituraEmBloco::Foto& foto, qint64 cx1, qint64 cx2,
                                        const std::function<void(const Pacote&)>& pacote)
{
    return LeCaixasNosFios(logon, foto, cx1, cx2, TudoEmOrdem(pacote));
}

QList<std::pair<QDate, QDate>> LeCaixasNosFios(TLogon& logon, LeituraEmBloco::Foto& foto, qint64 cx1, qint64 cx2,
                                               const NoFio& noFio)
{
    const QSet<int> cobertos = LeValidos(logon, foto, 0, 999999, std::pair{cx1, cx2}, noFio);
    QList<int> meses(cobertos.begin(), cobertos.end());
    std::sort(meses.begin(), meses.end());
    QList<std::pair<QDate, QDate>> faixas;
    for (const int m : meses) {
        if (!faixas.isEmpty() && faixas.last().second.addDays(1) == Inicio(m))
            faixas.last().second = Fim(m);
        else
            faixas.append({Inicio(m), Fim(m)});
    }
    return faixas;
}

QList<std::pair<QDate, QDate>> Le(TLogon& logon, LeituraEmBloco::Foto& foto, const QDate& de, const QDate& ate,
                                  const std::function<void(const Pacote&)>& pacote)
{
    return LeNosFios(logon, foto, de, ate, TudoEmOrdem(pacote));
}

QList<std::pair<QDate, QDate>> LeNosFios(TLogon& logon, LeituraEmBloco::Foto& foto, const QDate& de, const QDate& ate,
                                         const NoFio& noFio)
{
    if (!de.isValid() || !ate.isValid() || de > ate)
        return {};
    const QSet<int> cobertos = LeValidos(logon, foto, Mes(de), Mes(ate), std::nullopt, noFio);
    QList<std::pair<QDate, QDate>> faixas;
    for (int m = Mes(de); m <= Mes(ate); m = Seguinte(m)) {
        if (cobertos.contains(m))
            continue;
        const QDate a = std::max(de, Inicio(m)), b = std::min(ate, Fim(m));
        if (!faixas.isEmpty() && faixas.last().second.addDays(1) == a)
            faixas.last().second = b;
        else
            faixas.append({a, b});
    }
    return faixas;
}

void LeForaDosPacotes(TLogon& l, LeituraEmBloco::Foto& foto, const QString& base, const QVariantList& bv,
                      const QList<std::pair<QDate, QDate>>& cobertos,
                      const std::function<void(const LeituraEmBloco::Linha&)>& linha, const char* indice)
{
    const QString plano = QStringLiteral(" plan (e index (%1IX_ESTFIC_DATA))")
                              .arg(indice ? QLatin1String(indice) + QLatin1String(", ") : QString());
    l.LeEmBloco(foto, base + QStringLiteral(" and e.DATA is null") + plano, bv, linha);
    QDate desde;  // the first day not yet read; invalid: from the first date on
    for (const auto& [a, b] : cobertos) {
        if (!desde.isValid())
            l.LeEmBloco(foto, base + QStringLiteral(" and e.DATA < ?") + plano, bv + QVariantList{a}, linha);
        else if (desde < a)
            l.LeEmBloco(foto, base + QStringLiteral(" and e.DATA between ? and ?") + plano,
                        bv + QVariantList{desde, a.addDays(-1)}, linha);
        desde = b.addDays(1);
    }
    if (desde.isValid())
        l.LeEmBloco(foto, base + QStringLiteral(" and e.DATA >= ?") + plano, bv + QVariantList{desde}, linha);
}

}  // namespace PacotesEstoque
