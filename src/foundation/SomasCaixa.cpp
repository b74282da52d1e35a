#include "foundation/SomasCaixa.h"

#include "foundation/Logon.h"
#include "platform/LeituraEmBloco.h"

#include <QSqlQuery>
#include <tuple>

namespace SomasCaixa {
namespace {

// What a title adds to its period's takings, and under which key: the engine
// trims blanks only, all a title's number can begin with.
#define CHAVE_RECARQ(r) "left(trim(" r ".DUPLICATA), 2)"
#define VALOR_RECARQ(r) "(coalesce(" r ".VALOR, 0) + coalesce(" r ".JUROS, 0))"
// The fee kinds the report only sums; a discount (6) is a line of its own.
#define TIPOS_SOMADOS "(1, 2, 9)"

enum Origem { kRecebimento = 1, kTaxa = 2 };

#define INSERE(r, origem, chave, valor, sinal)                                                        \
    "    insert into CAIXA_SOMA (CAIXA, TERMINAL, ORIGEM, CHAVE, VALOR, LINHAS)\n"                    \
    "      values (" r ".CAIXA, " r ".TERMINAL, " origem ", " chave ", " sinal valor ", " sinal "1);\n"

const CopiaVendas::Passo kPassos[] = {
    {"TABLE", "CAIXA_SOMA",
     "CREATE TABLE CAIXA_SOMA (CAIXA INTEGER NOT NULL, TERMINAL INTEGER NOT NULL, ORIGEM SMALLINT NOT NULL, "
     "CHAVE VARCHAR(2), VALOR NUMERIC(18,3) NOT NULL, LINHAS INTEGER NOT NULL)"},
    {"INDEX", "IX_CAIXA_SOMA", "CREATE INDEX IX_CAIXA_SOMA ON CAIXA_SOMA (CAIXA, TERMINAL)"},
    {"TABLE", "CAIXA_SOMAMARCO", "CREATE TABLE CAIXA_SOMAMARCO (TX BIGINT NOT NULL, CRIADO TIMESTAMP, PRONTO SMALLINT)"},
    // The discounts are read without visiting the period's other fees.
    {"INDEX", "IX_SERVICO_TIPO", "CREATE INDEX IX_SERVICO_TIPO ON SERVICO (CAIXA, TERMINAL, TIPO)"},
    {"TRIGGER", "RECARQ_SOMA",
     "CREATE trigger RECARQ_SOMA for RECARQ\nactive after insert or update or delete position 30\nAS\n"
     "begin\n"
     "  if (updating) then\n"
     "    if (new.CAIXA is not distinct from old.CAIXA and new.TERMINAL is not distinct from old.TERMINAL\n"
     "        and " CHAVE_RECARQ("new") " is not distinct from " CHAVE_RECARQ("old") "\n"
     "        and " VALOR_RECARQ("new") " = " VALOR_RECARQ("old") ") then\n"
     "      exit;\n"
     "  if (not inserting and old.CAIXA is not null and old.TERMINAL is not null) then\n"
     INSERE("old", "1", CHAVE_RECARQ("old"), VALOR_RECARQ("old"), "-")
     "  if (not deleting and new.CAIXA is not null and new.TERMINAL is not null) then\n"
     INSERE("new", "1", CHAVE_RECARQ("new"), VALOR_RECARQ("new"), "")
     "end"},
    {"TRIGGER", "SERVICO_SOMA",
     "CREATE trigger SERVICO_SOMA for SERVICO\nactive after insert or update or delete position 30\nAS\n"
     "begin\n"
     "  if (updating) then\n"
     "    if (new.CAIXA is not distinct from old.CAIXA and new.TERMINAL is not distinct from old.TERMINAL\n"
     "        and new.TIPO is not distinct from old.TIPO and coalesce(new.VALOR, 0) = coalesce(old.VALOR, 0)) then\n"
     "      exit;\n"
     "  if (not inserting and old.CAIXA is not null and old.TERMINAL is not null and old.TIPO in " TIPOS_SOMADOS ") then\n"
     INSERE("old", "2", "old.TIPO", "coalesce(old.VALOR, 0)", "-")
     "  if (not deleting and new.CAIXA is not null and new.TERMINAL is not null and new.TIPO in " TIPOS_SOMADOS ") then\n"
     INSERE("new", "2", "new.TIPO", "coalesce(new.VALOR, 0)", "")
     "end"},
};

// The sums of one period's deltas per key; a key whose rows all went elsewhere
// sums to no line.
const char* const kSomas = "select ORIGEM, CHAVE, cast(sum(VALOR) * 1000 as bigint), sum(LINHAS), count(*) "
                           "from CAIXA_SOMA where CAIXA = ? and TERMINAL = ? group by ORIGEM, CHAVE";

QString Texto(const LeituraEmBloco::Linha& q, int i) { return q.Nulo(i) ? QString() : q.Texto(i); }
qint64 Inteiro(const LeituraEmBloco::Linha& q, int i) { return q.Nulo(i) ? 0 : q.Inteiro(i); }

}  // namespace

QList<CopiaVendas::Passo> Passos() { return QList<CopiaVendas::Passo>(std::begin(kPassos), std::end(kPassos)); }

void Marca(TLogon& logon, bool novo)
{
    logon.Executa(QStringLiteral("insert into CAIXA_SOMAMARCO (TX, CRIADO, PRONTO) "
                                 "select current_transaction, MON$CREATION_DATE, ? from MON$DATABASE "
                                 "where not exists (select 1 from CAIXA_SOMAMARCO)"),
                  {novo ? 1 : 0});
}

QByteArray Assinatura() { return CopiaVendas::AssinaturaDe(Passos()) + "marca-pronto"; }

Lida Le(TLogon& logon, LeituraEmBloco::Foto& foto, int caixa, int terminal,
        const std::function<void(const Linha&)>& linha)
{
    Lida r;
    const QVariantList pt{caixa, terminal};
    logon.LeEmBloco(foto, QStringLiteral("select max(PRONTO) from CAIXA_SOMAMARCO"), {},
                    [&](const LeituraEmBloco::Linha& q) { r.prontas = Inteiro(q, 0) == 1; });
    r.semear = !r.prontas;
    if (!r.prontas) {
        logon.LeEmBloco(foto,
                        QStringLiteral("select " CHAVE_RECARQ("r") ", cast(sum(" VALOR_RECARQ("r") ") * 1000 as bigint) "
                                       "from RECARQ r where r.CAIXA = ? and r.TERMINAL = ? group by 1"),
                        pt, [&](const LeituraEmBloco::Linha& q) {
                            linha(Linha{false, 0, Texto(q, 0), {}, Inteiro(q, 1)});
                        });
        logon.LeEmBloco(foto,
                        QStringLiteral("select TIPO, cast(sum(VALOR) * 1000 as bigint), min(CONTROLE) from SERVICO "
                                       "where CAIXA = ? and TERMINAL = ? and (TIPO in " TIPOS_SOMADOS " or TIPO = 6) "
                                       "group by TIPO, iif(TIPO = 6, ID, 0) order by min(ID)"),
                        pt, [&](const LeituraEmBloco::Linha& q) {
                            linha(Linha{true, int(Inteiro(q, 0)), {},
                                        q.Nulo(2) ? QString() : QString::number(q.Inteiro(2)), Inteiro(q, 1)});
                        });
        return r;
    }
    QList<Linha> taxas;
    logon.LeEmBloco(foto, QLatin1String(kSomas), pt, [&](const LeituraEmBloco::Linha& q) {
        r.deltas += int(Inteiro(q, 4));
        if (Inteiro(q, 3) <= 0)
            return;
        if (Inteiro(q, 0) == kRecebimento)
            linha(Linha{false, 0, Texto(q, 1), {}, Inteiro(q, 2)});
        else
            taxas << Linha{true, Texto(q, 1).toInt(), {}, {}, Inteiro(q, 2)};
    });
    for (const Linha& t : taxas)
        linha(t);
    // A receipt's discount rows (one, unless an old database repeats an ID) make one line.
    logon.LeEmBloco(foto,
                    QStringLiteral("select cast(sum(VALOR) * 1000 as bigint), min(CONTROLE) from SERVICO "
                                   "where CAIXA = ? and TERMINAL = ? and TIPO = 6 group by ID order by ID"),
                    pt, [&](const LeituraEmBloco::Linha& q) {
                        linha(Linha{true, 6, {}, q.Nulo(1) ? QString() : QString::number(q.Inteiro(1)),
                                    Inteiro(q, 0)});
                    });
    return r;
}

bool Semeia(TLogon& logon, const std::function<void()>& antesDoCommit)
{
    // Inside the caller's writes the seed would wait for its commit.
    if (logon.EmTransacao())
        return false;
    try {
        Transacao t(logon);
        // One terminal seeds at a time: another one meets an update conflict here.
        if (logon.Executa(QStringLiteral("update CAIXA_SOMAMARCO set PRONTO = 0 where PRONTO = 0")) == 0) {
            // No mark (a start killed before writing it): written now, the seed waits for it.
            if (logon.Valor(QStringLiteral("select count(*) from CAIXA_SOMAMARCO")).toInt() == 0) {
                Marca(logon, false);
                t.Commit();
            }
            return false;
        }
        const qint64 marco = logon.Valor(QStringLiteral("select max(TX) from CAIXA_SOMAMARCO")).toLongLong();
        // A database restored from a backup numbers its transactions afresh, every
        // one of them after the triggers: the marco's number means nothing there.
        const bool outraVida =
            logon.Valor(QStringLiteral("select count(*) from CAIXA_SOMAMARCO where CRIADO is distinct from "
                                       "(select MON$CREATION_DATE from MON$DATABASE)"))
                .toInt()
            > 0;
        const qint64 oat = logon.Valor(QStringLiteral("select MON$OLDEST_ACTIVE from MON$TRANSACTIONS "
                                                      "where MON$TRANSACTION_ID = current_transaction"))
                               .toLongLong();
        // A write begun before the triggers may still be open, its rows without deltas.
        if (!outraVida && oat <= marco)
            return false;
        // Deltas this snapshot sees are of rows it sees, counted below; later ones stay.
        logon.Executa(QStringLiteral("delete from CAIXA_SOMA"));
        logon.Executa(QStringLiteral("insert into CAIXA_SOMA (CAIXA, TERMINAL, ORIGEM, CHAVE, VALOR, LINHAS) "
                                     "select r.CAIXA, r.TERMINAL, 1, " CHAVE_RECARQ("r") ", sum(" VALOR_RECARQ("r") "), "
                                     "count(*) from RECARQ r where r.CAIXA is not null and r.TERMINAL is not null "
                                     "group by 1, 2, 4"));
        logon.Executa(QStringLiteral("insert into CAIXA_SOMA (CAIXA, TERMINAL, ORIGEM, CHAVE, VALOR, LINHAS) "
                                     "select CAIXA, TERMINAL, 2, TIPO, sum(coalesce(VALOR, 0)), count(*) from SERVICO "
                                     "where CAIXA is not null and TERMINAL is not null and TIPO in " TIPOS_SOMADOS " "
                                     "group by CAIXA, TERMINAL, TIPO"));
        logon.Executa(QStringLiteral("update CAIXA_SOMAMARCO set PRONTO = 1, "
                                     "CRIADO = (select MON$CREATION_DATE from MON$DATABASE)"));
        if (antesDoCommit)
            antesDoCommit();
        t.Commit();
        return true;
    } catch (const SqlError&) {
        // The reports read the rows until another one seeds.
        return false;
    }
}

bool Compacta(TLogon& logon, int caixa, int terminal, const std::function<void()>& depoisDaLeitura)
{
    if (logon.EmTransacao())
        return false;
    try {
        // The sums and the deletion see the same deltas: one committed meanwhile
        // by another terminal is neither summed nor deleted, and stays.
        Transacao t(logon);
        std::vector<std::tuple<int, QVariant, qint64, qint64>> somas;
        {
            QSqlQuery q = logon.Avulsa(QLatin1String(kSomas), {caixa, terminal});
            while (q.next())
                somas.emplace_back(q.value(0).toInt(), q.value(1), q.value(2).toLongLong(), q.value(3).toLongLong());
        }
        if (depoisDaLeitura)
            depoisDaLeitura();
        logon.Executa(QStringLiteral("delete from CAIXA_SOMA where CAIXA = ? and TERMINAL = ?"), {caixa, terminal});
        for (const auto& [origem, chave, milesimos, linhas] : somas)
            if (linhas != 0 || milesimos != 0)
                logon.Executa(QStringLiteral("insert into CAIXA_SOMA (CAIXA, TERMINAL, ORIGEM, CHAVE, VALOR, LINHAS) "
                                             "values (?, ?, ?, ?, ?, ?)"),
                              {caixa, terminal, origem, chave, SqlDecimal(Decimal::FromMilli(milesimos)), linhas});
        t.Commit();
        return true;
    } catch (const SqlError&) {
        // Another terminal collapsed them first, or the database said no: the
        // deltas stay as they are, still exact.
        return false;
    }
}

void Mantem(TLogon& logon, int caixa, int terminal, const Lida& lida)
{
    if (logon.EmTransacao())
        return;
    if (lida.semear)
        Semeia(logon);
    else if (lida.prontas && lida.deltas > kDeltasCompacta)
        Compacta(logon, caixa, terminal);
}

}  // namespace SomasCaixa
