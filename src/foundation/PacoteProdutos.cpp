#include "foundation/PacoteProdutos.h"

#include "foundation/MarcoPacotes.h"
#include "platform/LeituraEmBloco.h"
#include "platform/NumerosCompactos.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace PacoteProdutos {
namespace {

// The columns compared are the ones a pack holds, the texts' lengths too (the
// engine's comparison ignores trailing blanks, a pack keeps the bytes).
#define IGUAL(c) "new." c " is not distinct from old." c
#define MESMO_TAMANHO(c) "octet_length(new." c ") is not distinct from octet_length(old." c ")"

const CopiaVendas::Passo kPassos[] = {
    {"TABLE", "PRODPAC_LUGAR", "CREATE TABLE PRODPAC_LUGAR (TX BIGINT NOT NULL, LUGAR CHAR(8) CHARACTER SET OCTETS)"},
    {"INDEX", "IX_PRODPAC_LUGAR", "CREATE INDEX IX_PRODPAC_LUGAR ON PRODPAC_LUGAR (TX)"},
    {"TABLE", "PRODPAC", "CREATE TABLE PRODPAC (ID BIGINT NOT NULL, OAT BIGINT NOT NULL, LINHAS INTEGER, DADOS BLOB SUB_TYPE 0)"},
    {"GENERATOR", "PRODPAC", "CREATE GENERATOR PRODPAC"},
    {"TABLE", "PRODPAC_MARCO", "CREATE TABLE PRODPAC_MARCO (TX BIGINT NOT NULL, VEZ INTEGER, CRIADO TIMESTAMP)"},
    // Each changed row's place, so that a reader re-reads those rows only, once
    // a pack exists (before, the transaction alone, once: a register loaded whole
    // logs one row). No check for a place already logged: a transaction changing
    // every product would look through all its own rows at each one.
    {"TRIGGER", "PRODPAC_TL",
     "CREATE trigger PRODPAC_TL for PRODUTOS\nactive after insert or update or delete position 30\nAS\n"
     "begin\n"
     "  if (updating) then\n"
     "    if (" IGUAL("ID") " and " IGUAL("CODIGO") " and " IGUAL("NOME") " and " IGUAL("UNIDADE") "\n"
     "        and " IGUAL("CLASSE") " and " IGUAL("FORNECEDOR") " and " IGUAL("VALOR") " and " IGUAL("CUSTO") "\n"
     "        and " MESMO_TAMANHO("CODIGO") " and " MESMO_TAMANHO("NOME") " and " MESMO_TAMANHO("UNIDADE") ") then\n"
     "      exit;\n"
     "  if (not exists(select 1 from PRODPAC)) then\n"
     "  begin\n"
     "    if (not exists(select 1 from PRODPAC_LUGAR where TX = current_transaction and LUGAR is null)) then\n"
     "      insert into PRODPAC_LUGAR (TX) values (current_transaction);\n"
     "  end\n"
     "  else if (deleting) then\n"
     "    insert into PRODPAC_LUGAR (TX, LUGAR) values (current_transaction, old.rdb$db_key);\n"
     "  else\n"
     "    insert into PRODPAC_LUGAR (TX, LUGAR) values (current_transaction, new.rdb$db_key);\n"
     "end"},
};

// A pack's first bytes: its layout, plain or deflated. A new layout takes new
// ones, so that a pack of an older one is never read as this one.
#define MAGICA "KPR2"
#define MAGICA_COMPRIMIDA "KPZ2"
constexpr char kMagica[4] = {MAGICA[0], MAGICA[1], MAGICA[2], MAGICA[3]};
constexpr char kComprimida[4] = {MAGICA_COMPRIMIDA[0], MAGICA_COMPRIMIDA[1], MAGICA_COMPRIMIDA[2], MAGICA_COMPRIMIDA[3]};
// After the count of rows: whether the places rise row by row, which patching
// a pack relies on.
constexpr quint8 kEmOrdem = 1;
constexpr qsizetype kCabecalho = sizeof kMagica + sizeof(quint32) + 1;

// Past this many logged places a reader reads the whole table instead.
constexpr qint64 kMaxLugares = 10000;

const QString kTabelaMarco = QStringLiteral("PRODPAC_MARCO");
// The newest pack of this database's life, and how many places were logged
// since the oldest transaction its read could have missed (-1: a change was
// logged without its place).
const QString kValido = QStringLiteral(
    "select p.DADOS, p.OAT, (select iif(count(*) = count(l.LUGAR), count(*), -1) from PRODPAC_LUGAR l "
    "where l.TX >= p.OAT) from PRODPAC p "
    "where not exists (select 1 from PRODPAC q where q.ID > p.ID) "
    "and substring(p.DADOS from 1 for 4) in ('" MAGICA "', '" MAGICA_COMPRIMIDA "') and ")
    + MarcoPacotes::DestaVida(kTabelaMarco, QStringLiteral("k.TX < p.OAT"));
const QString kMarco = MarcoPacotes::Estado(kTabelaMarco);
#define COLUNAS(p)                                                                                                  \
    p "ID, " p "CODIGO, " p "NOME, " p "UNIDADE, " p "CLASSE, " p "FORNECEDOR, cast(" p "VALOR * 1000 as bigint), " \
    "cast(" p "CUSTO * 1000 as bigint), " p "rdb$db_key"
// Unsorted: the stored order, as the reports always read the register.
const QString kColunas = QStringLiteral("select " COLUNAS("") " from PRODUTOS");
// The rows now at the places logged since the pack's read (none where a row went).
const QString kLugares = QStringLiteral("select " COLUNAS("p.") ", l.LUGAR from PRODPAC_LUGAR l "
                                        "left join PRODUTOS p on p.rdb$db_key = l.LUGAR where l.TX >= ?");
constexpr int kColunaLugar = 8;

void PoeTexto(QByteArray& b, QByteArrayView t)
{
    NumerosCompactos::PoeVar(b, quint64(t.size()));
    b.append(t);
}

// A row read from the table, owning its texts.
struct Copia {
    Produto p;
    QByteArray codigo, nome, unidade;
    explicit Copia(const Produto& de) : p(de), codigo(de.codigo.toByteArray()), nome(de.nome.toByteArray()),
                                        unidade(de.unidade.toByteArray())
    {
    }
    const Produto& Linha()
    {
        p.codigo = codigo;
        p.nome = nome;
        p.unidade = unidade;
        return p;
    }
};

}  // namespace

QList<CopiaVendas::Passo> Passos() { return QList<CopiaVendas::Passo>(std::begin(kPassos), std::end(kPassos)); }

QByteArray Assinatura() { return CopiaVendas::AssinaturaDe(Passos()) + "marca"; }

void Marca(TLogon& logon) { MarcoPacotes::Marca(logon, kTabelaMarco); }

void Descarta(TLogon& logon) { MarcoPacotes::Descarta(logon, kTabelaMarco, kGatilhoAntigo); }

QString Colunas() { return kColunas; }

Produto DaLinha(const LeituraEmBloco::Linha& l)
{
    Produto p;
    p.id = l.Inteiro(0);
    p.nulos = quint8((l.Nulo(1) ? kSemCodigo : 0) | (l.Nulo(2) ? kSemNome : 0) | (l.Nulo(3) ? kSemUnidade : 0)
                     | (l.Nulo(4) ? kSemClasse : 0) | (l.Nulo(5) ? kSemFornecedor : 0) | (l.Nulo(6) ? kSemValor : 0)
                     | (l.Nulo(7) ? kSemCusto : 0));
    if (!l.Nulo(1))
        p.codigo = l.Bytes(1);
    if (!l.Nulo(2))
        p.nome = l.Bytes(2);
    if (!l.Nulo(3))
        p.unidade = l.Bytes(3);
    p.classe = l.Nulo(4) ? 0 : qint32(l.Inteiro(4));
    p.fornecedor = l.Nulo(5) ? 0 : qint32(l.Inteiro(5));
    p.valor = l.Nulo(6) ? 0 : l.Inteiro(6);
    p.custo = l.Nulo(7) ? 0 : l.Inteiro(7);
    p.lugar = l.Lugar(kColunaLugar);
    return p;
}

Codificador::Codificador()
{
    b_.append(kMagica, sizeof kMagica);
    b_.append(int(kCabecalho - sizeof kMagica), '\0');  // the count of rows and the flags, once all are in
}

void Codificador::Poe(const Produto& p)
{
    using namespace NumerosCompactos;
    if (linhas_ > 0 && p.lugar <= lugar_)
        emOrdem_ = false;
    PoeVar(b_, p.nulos);
    PoeSinal(b_, p.id - id_);
    PoeSinal(b_, qint64(p.lugar - lugar_));
    id_ = p.id;
    lugar_ = p.lugar;
    if (!(p.nulos & kSemCodigo))
        PoeTexto(b_, p.codigo);
    if (!(p.nulos & kSemNome))
        PoeTexto(b_, p.nome);
    if (!(p.nulos & kSemUnidade))
        PoeTexto(b_, p.unidade);
    if (!(p.nulos & kSemClasse))
        PoeSinal(b_, p.classe);
    if (!(p.nulos & kSemFornecedor))
        PoeSinal(b_, p.fornecedor);
    if (!(p.nulos & kSemValor))
        PoeSinal(b_, p.valor);
    if (!(p.nulos & kSemCusto))
        PoeSinal(b_, p.custo);
    ++linhas_;
}

QByteArray Codificador::Bytes(bool comprimido) const
{
    QByteArray b = b_;
    const quint32 n = quint32(linhas_);
    std::memcpy(b.data() + sizeof kMagica, &n, sizeof n);
    b[kCabecalho - 1] = char(emOrdem_ ? kEmOrdem : 0);
    if (!comprimido)
        return b;
    return QByteArray(kComprimida, sizeof kComprimida) + qCompress(b, 1);
}

bool Decodifica(const QByteArray& dados, const std::function<void(const Produto&)>& linha, bool* emOrdem)
{
    if (dados.startsWith(QByteArrayView(kComprimida, sizeof kComprimida))) {
        const QByteArray bruto = qUncompress(reinterpret_cast<const uchar*>(dados.constData()) + sizeof kComprimida,
                                             dados.size() - qsizetype(sizeof kComprimida));
        return !bruto.isEmpty() && Decodifica(bruto, linha, emOrdem);
    }
    quint32 n = 0;
    if (dados.size() < kCabecalho || std::memcmp(dados.constData(), kMagica, sizeof kMagica) != 0)
        return false;
    std::memcpy(&n, dados.constData() + sizeof kMagica, sizeof n);
    const quint8 marcas = quint8(dados[kCabecalho - 1]);
    if (marcas & ~kEmOrdem)
        return false;
    const auto* inicio = reinterpret_cast<const uchar*>(dados.constData()) + kCabecalho;
    const auto* fim = reinterpret_cast<const uchar*>(dados.constData()) + dados.size();
    // Every row takes at least three bytes.
    if (quint64(n) * 3 > quint64(fim - inicio))
        return false;
    // Checked whole before a row is handed out: a damaged pack hands out none.
    for (const bool entrega : {false, true}) {
        if (entrega && emOrdem)
            *emOrdem = marcas & kEmOrdem;
        NumerosCompactos::Leitor l{inicio, fim};
        Produto p;
        qint64 id = 0;
        quint64 lugar = 0;
        const auto texto = [&l](QByteArrayView* t) {
            const quint64 tamanho = l.Var();
            if (!l.ok || tamanho > quint64(l.fim - l.p)) {
                l.ok = false;
                return;
            }
            *t = QByteArrayView(reinterpret_cast<const char*>(l.p), qsizetype(tamanho));
            l.p += tamanho;
        };
        for (quint32 i = 0; i < n; ++i) {
            const quint64 nulos = l.Var();
            if (nulos > 127)
                return false;
            p.nulos = quint8(nulos);
            id += l.Sinal();
            p.id = id;
            lugar += quint64(l.Sinal());
            p.lugar = lugar;
            p.codigo = p.nome = p.unidade = QByteArrayView();
            if (!(p.nulos & kSemCodigo))
                texto(&p.codigo);
            if (!(p.nulos & kSemNome))
                texto(&p.nome);
            if (!(p.nulos & kSemUnidade))
                texto(&p.unidade);
            p.classe = (p.nulos & kSemClasse) ? 0 : qint32(l.Sinal());
            p.fornecedor = (p.nulos & kSemFornecedor) ? 0 : qint32(l.Sinal());
            p.valor = (p.nulos & kSemValor) ? 0 : l.Sinal();
            p.custo = (p.nulos & kSemCusto) ? 0 : l.Sinal();
            if (!l.ok)
                return false;
            if (entrega)
                linha(p);
        }
        if (l.p != l.fim)
            return false;
    }
    return true;
}

Leitura::Leitura(TLogon& logon) : foto_(logon.FotoEmBlocoAoLado()), comprimir_(logon.ViaServidor())
{
    logon.Anota(kValido, {});
    QString erro;
    if (!foto_.foto->Le(kValido, {}, [&](const LeituraEmBloco::Linha& l) {
            blob_ = l.Blob(0).toByteArray();
            oatPacote_ = l.Inteiro(1);
            lugares_ = l.Inteiro(2);
        }, &erro)) {
        foto_.falhou();
        throw SqlError(erro, kValido);
    }
    // A change logged without its place (written while no pack existed), or many.
    if (lugares_ < 0 || lugares_ > kMaxLugares)
        blob_.clear();
    if (blob_.isEmpty() || lugares_ > 0)
        logon.Anota(kMarco, {});
    if (blob_.isEmpty())
        logon.Anota(kColunas, {});
    else if (lugares_ > 0)
        logon.Anota(kLugares, {oatPacote_});
}

void Leitura::Le(const std::function<void(const Produto&)>& linha)
{
    QString erro;
    const auto falha = [&](const QString& sql) {
        foto_.falhou();
        throw SqlError(erro, sql);
    };
    Codificador c;
    const auto poe = [&](const Produto& p) {
        c.Poe(p);
        linha(p);
    };
    QByteArray dados;
    if (!blob_.isEmpty() && !foto_.foto->LeBlob(blob_, &dados, &erro))
        falha(QStringLiteral("PRODPAC"));
    if (!blob_.isEmpty() && lugares_ == 0) {
        doPacote_ = Decodifica(dados, linha);
        if (doPacote_) {
            foto_.foto.reset();
            return;
        }
    }
    // What is read now is kept as the next pack.
    if (!foto_.foto->Le(kMarco, {}, [&](const LeituraEmBloco::Linha& l) { marco_ = MarcoPacotes::Le(l); }, &erro))
        falha(kMarco);
    if (!blob_.isEmpty() && lugares_ > 0) {
        // The rows now at the places changed since the pack's read, in place order.
        QSet<quint64> mudados;
        std::vector<Copia> novos;
        if (!foto_.foto->Le(kLugares, {oatPacote_}, [&](const LeituraEmBloco::Linha& l) {
                const quint64 lugar = l.Lugar(kColunaLugar + 1);
                if (!l.Nulo(0) && !mudados.contains(lugar))
                    novos.emplace_back(DaLinha(l));
                mudados.insert(lugar);
            }, &erro))
            falha(kLugares);
        std::sort(novos.begin(), novos.end(), [](const Copia& a, const Copia& b) { return a.p.lugar < b.p.lugar; });
        bool emOrdem = false;
        auto proximo = novos.begin();
        remendado_ = Decodifica(dados, [&](const Produto& p) {
            if (!emOrdem)
                return;
            for (; proximo != novos.end() && proximo->p.lugar < p.lugar; ++proximo)
                poe(proximo->Linha());
            if (!mudados.contains(p.lugar))
                poe(p);
        }, &emOrdem) && emOrdem;
        if (remendado_) {
            for (; proximo != novos.end(); ++proximo)
                poe(proximo->Linha());
            Lido(c);
            return;
        }
    }
    // No pack, a damaged one, or one whose places do not rise: the table, kept as
    // the pack that replaces it.
    if (!foto_.foto->Le(kColunas, {}, [&](const LeituraEmBloco::Linha& l) { poe(DaLinha(l)); }, &erro))
        falha(kColunas);
    Lido(c);
}

void Leitura::Lido(const Codificador& c)
{
    // The snapshot ends with the read: an open one holds back every pack's mark.
    foto_.foto.reset();
    novo_ = c.Bytes(comprimir_);
    linhas_ = c.Linhas();
    lido_ = true;
}

void Leitura::Guarda(TLogon& logon)
{
    // A read that failed leaves its snapshot: on the local file it shares the connection.
    foto_.foto.reset();
    if (!lido_ || logon.EmTransacao())
        return;
    lido_ = false;
    try {
        if (marco_.outraVida) {
            MarcoPacotes::Recomeca(logon, kTabelaMarco,
                                   {QStringLiteral("delete from PRODPAC"), QStringLiteral("delete from PRODPAC_LUGAR")});
            return;
        }
        // A write begun before the changes were logged may have been open.
        if (!marco_.PodeGuardar())
            return;
        Transacao t(logon);
        MarcoPacotes::Reserva(logon, kTabelaMarco);
        // A pack read later than this one was kept meanwhile, and cleared the log
        // rows of writes this one may have missed: this one is not kept.
        if (logon.Valor(QStringLiteral("select max(OAT) from PRODPAC")).toLongLong() >= marco_.oat)
            return;
        logon.Executa(QStringLiteral("delete from PRODPAC"));
        // Older writes are all in the pack; the ones it may have missed stay logged.
        logon.Executa(QStringLiteral("delete from PRODPAC_LUGAR where TX < ?"), {marco_.oat});
        logon.Executa(QStringLiteral("insert into PRODPAC (ID, OAT, LINHAS, DADOS) values (gen_id(PRODPAC, 1), ?, ?, ?)"),
                      {marco_.oat, linhas_, novo_});
        t.Commit();
    } catch (const SqlError&) {
        // The next reader reads the table and tries again.
    }
}

}  // namespace PacoteProdutos
