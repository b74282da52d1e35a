#include "foundation/PacoteProdutos.h"

#include "foundation/MarcoPacotes.h"
#include "platform/LeituraEmBloco.h"
#include "platform/NumerosCompactos.h"

#include <cstring>
#include <iterator>

namespace PacoteProdutos {
namespace {

// The columns compared are the ones a pack holds, the texts' lengths too (the
// engine's comparison ignores trailing blanks, a pack keeps the bytes).
#define IGUAL(c) "new." c " is not distinct from old." c
#define MESMO_TAMANHO(c) "octet_length(new." c ") is not distinct from octet_length(old." c ")"

const CopiaVendas::Passo kPassos[] = {
    {"TABLE", "PRODPAC_MUDA", "CREATE TABLE PRODPAC_MUDA (TX BIGINT NOT NULL)"},
    {"INDEX", "IX_PRODPAC_MUDA", "CREATE INDEX IX_PRODPAC_MUDA ON PRODPAC_MUDA (TX)"},
    {"TABLE", "PRODPAC", "CREATE TABLE PRODPAC (ID BIGINT NOT NULL, OAT BIGINT NOT NULL, LINHAS INTEGER, DADOS BLOB SUB_TYPE 0)"},
    {"GENERATOR", "PRODPAC", "CREATE GENERATOR PRODPAC"},
    {"TABLE", "PRODPAC_MARCO", "CREATE TABLE PRODPAC_MARCO (TX BIGINT NOT NULL, VEZ INTEGER, CRIADO TIMESTAMP)"},
    {"TRIGGER", "PRODPAC_T",
     "CREATE trigger PRODPAC_T for PRODUTOS\nactive after insert or update or delete position 30\nAS\n"
     "begin\n"
     "  if (updating) then\n"
     "    if (" IGUAL("ID") " and " IGUAL("CODIGO") " and " IGUAL("NOME") " and " IGUAL("UNIDADE") "\n"
     "        and " IGUAL("CLASSE") " and " IGUAL("FORNECEDOR") " and " IGUAL("VALOR") " and " IGUAL("CUSTO") "\n"
     "        and " MESMO_TAMANHO("CODIGO") " and " MESMO_TAMANHO("NOME") " and " MESMO_TAMANHO("UNIDADE") ") then\n"
     "      exit;\n"
     "  if (not exists(select 1 from PRODPAC_MUDA where TX = current_transaction)) then\n"
     "    insert into PRODPAC_MUDA (TX) values (current_transaction);\n"
     "end"},
};

// A pack's first bytes: its layout, plain or deflated. A new layout takes new
// ones, so that a pack of an older one is never read as this one.
#define MAGICA "KPR1"
#define MAGICA_COMPRIMIDA "KPZ1"
constexpr char kMagica[4] = {MAGICA[0], MAGICA[1], MAGICA[2], MAGICA[3]};
constexpr char kComprimida[4] = {MAGICA_COMPRIMIDA[0], MAGICA_COMPRIMIDA[1], MAGICA_COMPRIMIDA[2], MAGICA_COMPRIMIDA[3]};

const QString kTabelaMarco = QStringLiteral("PRODPAC_MARCO");
// The newest pack, when it is still exact in the snapshot.
const QString kValido = QStringLiteral(
    "select p.DADOS from PRODPAC p "
    "where not exists (select 1 from PRODPAC q where q.ID > p.ID) "
    "and not exists (select 1 from PRODPAC_MUDA l where l.TX >= p.OAT) "
    "and substring(p.DADOS from 1 for 4) in ('" MAGICA "', '" MAGICA_COMPRIMIDA "') and ")
    + MarcoPacotes::DestaVida(kTabelaMarco, QStringLiteral("k.TX < p.OAT"));
const QString kMarco = MarcoPacotes::Estado(kTabelaMarco);
// Unsorted: the stored order, as the reports always read the register.
const QString kColunas = QStringLiteral(
    "select ID, CODIGO, NOME, UNIDADE, CLASSE, FORNECEDOR, cast(VALOR * 1000 as bigint), cast(CUSTO * 1000 as bigint) "
    "from PRODUTOS");

void PoeTexto(QByteArray& b, QByteArrayView t)
{
    NumerosCompactos::PoeVar(b, quint64(t.size()));
    b.append(t);
}

}  // namespace

QList<CopiaVendas::Passo> Passos() { return QList<CopiaVendas::Passo>(std::begin(kPassos), std::end(kPassos)); }

QByteArray Assinatura() { return CopiaVendas::AssinaturaDe(Passos()) + "marca"; }

void Marca(TLogon& logon) { MarcoPacotes::Marca(logon, kTabelaMarco); }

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
    return p;
}

Codificador::Codificador()
{
    b_.append(kMagica, sizeof kMagica);
    b_.append(4, '\0');  // the count of rows, once they are all in
}

void Codificador::Poe(const Produto& p)
{
    using namespace NumerosCompactos;
    PoeVar(b_, p.nulos);
    PoeSinal(b_, p.id - id_);
    id_ = p.id;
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
    if (!comprimido)
        return b;
    return QByteArray(kComprimida, sizeof kComprimida) + qCompress(b, 1);
}

bool Decodifica(const QByteArray& dados, const std::function<void(const Produto&)>& linha)
{
    if (dados.startsWith(QByteArrayView(kComprimida, sizeof kComprimida))) {
        const QByteArray bruto = qUncompress(reinterpret_cast<const uchar*>(dados.constData()) + sizeof kComprimida,
                                             dados.size() - qsizetype(sizeof kComprimida));
        return !bruto.isEmpty() && Decodifica(bruto, linha);
    }
    quint32 n = 0;
    if (dados.size() < qsizetype(sizeof kMagica + sizeof n) || std::memcmp(dados.constData(), kMagica, sizeof kMagica) != 0)
        return false;
    std::memcpy(&n, dados.constData() + sizeof kMagica, sizeof n);
    const auto* inicio = reinterpret_cast<const uchar*>(dados.constData()) + sizeof kMagica + sizeof n;
    const auto* fim = reinterpret_cast<const uchar*>(dados.constData()) + dados.size();
    // Every row takes at least two bytes.
    if (quint64(n) * 2 > quint64(fim - inicio))
        return false;
    // Checked whole before a row is handed out: a damaged pack hands out none.
    for (const bool entrega : {false, true}) {
        NumerosCompactos::Leitor l{inicio, fim};
        Produto p;
        qint64 id = 0;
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
    if (!foto_.foto->Le(kValido, {}, [&](const LeituraEmBloco::Linha& l) { blob_ = l.Blob(0).toByteArray(); }, &erro)) {
        foto_.falhou();
        throw SqlError(erro, kValido);
    }
    if (blob_.isEmpty()) {
        logon.Anota(kMarco, {});
        logon.Anota(kColunas, {});
    }
}

void Leitura::Le(const std::function<void(const Produto&)>& linha)
{
    QString erro;
    const auto falha = [&](const QString& sql) {
        foto_.falhou();
        throw SqlError(erro, sql);
    };
    if (!blob_.isEmpty()) {
        QByteArray dados;
        if (!foto_.foto->LeBlob(blob_, &dados, &erro))
            falha(QStringLiteral("PRODPAC"));
        doPacote_ = Decodifica(dados, linha);
        if (doPacote_) {
            foto_.foto.reset();
            return;
        }
        // A damaged pack: the table, kept as the pack that replaces it.
    }
    if (!foto_.foto->Le(kMarco, {}, [&](const LeituraEmBloco::Linha& l) { marco_ = MarcoPacotes::Le(l); }, &erro))
        falha(kMarco);
    Codificador c;
    if (!foto_.foto->Le(kColunas, {}, [&](const LeituraEmBloco::Linha& l) {
            const Produto p = DaLinha(l);
            c.Poe(p);
            linha(p);
        }, &erro))
        falha(kColunas);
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
                                   {QStringLiteral("delete from PRODPAC"), QStringLiteral("delete from PRODPAC_MUDA")});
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
        logon.Executa(QStringLiteral("delete from PRODPAC_MUDA where TX < ?"), {marco_.oat});
        logon.Executa(QStringLiteral("insert into PRODPAC (ID, OAT, LINHAS, DADOS) values (gen_id(PRODPAC, 1), ?, ?, ?)"),
                      {marco_.oat, linhas_, novo_});
        t.Commit();
    } catch (const SqlError&) {
        // The next reader reads the table and tries again.
    }
}

}  // namespace PacoteProdutos
