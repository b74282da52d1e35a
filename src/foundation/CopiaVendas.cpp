#include "foundation/CopiaVendas.h"

#include "foundation/Logon.h"
#include "platform/Andamento.h"

#include <optional>

namespace CopiaVendas {
namespace {

// The columns copied, in the copy's order; also the rows' identity when a row is
// taken out (an old card may repeat an ID).
#define COLUNAS "ID, CODIGO, DATA, CAIXA, VENDEDOR, NFISCAL, SAIDA, VALOR"
// A sale row: what the sales reports count.
#define E_VENDA(r) r ".VEND is null and " r ".NFISCAL is not null"

const Passo kPassos[] = {
    {"TABLE", "ESTVENDA",
     "CREATE TABLE ESTVENDA (ID INTEGER, CODIGO VARCHAR(14), DATA DATE, CAIXA INTEGER, VENDEDOR INTEGER, "
     "NFISCAL INTEGER, SAIDA NUMERIC(15,3), VALOR NUMERIC(15,3))"},
    {"TABLE", "ESTVENDACARGA", "CREATE TABLE ESTVENDACARGA (FEITA INTEGER NOT NULL)"},
    {"INDEX", "UX_ESTVENDACARGA", "CREATE UNIQUE INDEX UX_ESTVENDACARGA ON ESTVENDACARGA (FEITA)"},
    {"INDEX", "IX_ESTVENDA_ID", "CREATE INDEX IX_ESTVENDA_ID ON ESTVENDA (ID)"},
    {"TRIGGER", "ESTFIC_VENDA",
     "CREATE trigger ESTFIC_VENDA for ESTFIC\nactive after insert or update or delete position 20\nAS\n"
     "begin\n"
     "  if (updating) then\n"
     "    if (new.ID is not distinct from old.ID and new.CODIGO is not distinct from old.CODIGO\n"
     "        and new.DATA is not distinct from old.DATA and new.CAIXA is not distinct from old.CAIXA\n"
     "        and new.VENDEDOR is not distinct from old.VENDEDOR and new.NFISCAL is not distinct from old.NFISCAL\n"
     "        and new.SAIDA is not distinct from old.SAIDA and new.VALOR is not distinct from old.VALOR\n"
     "        and new.VEND is not distinct from old.VEND) then\n"
     "      exit;\n"
     "  if (not inserting) then\n"
     "    if (" E_VENDA("old") ") then\n"
     "    begin\n"
     // One row, the one with every copied value: rows repeating an ID stay one each.
     "      delete from ESTVENDA where ID = old.ID and CODIGO is not distinct from old.CODIGO\n"
     "        and DATA is not distinct from old.DATA and CAIXA is not distinct from old.CAIXA\n"
     "        and VENDEDOR is not distinct from old.VENDEDOR and NFISCAL = old.NFISCAL\n"
     "        and SAIDA is not distinct from old.SAIDA and VALOR is not distinct from old.VALOR rows 1;\n"
     // No copy of a sale row, and no mark in this snapshot: a fill committed after
     // it began would keep the row. The fill touches GERAID's row, so touching it
     // here is an update conflict then, and the write is done again in a
     // transaction that sees the copy. Before any fill it only waits its turn.
     "      if (row_count = 0) then\n"
     "        if (not exists(select 1 from ESTVENDACARGA)) then\n"
     "          update GERAID set ID = ID;\n"
     "    end\n"
     "  if (not deleting) then\n"
     "    if (" E_VENDA("new") ") then\n"
     "      insert into ESTVENDA (" COLUNAS ")\n"
     "        values (new.ID, new.CODIGO, new.DATA, new.CAIXA, new.VENDEDOR, new.NFISCAL, new.SAIDA, new.VALOR);\n"
     "end"},
};

const Passo& Gatilho() { return kPassos[std::size(kPassos) - 1]; }

// A database left unfilled by an earlier build keeps that build's trigger, without
// the guard the fill relies on: made again as it is now before filling.
void AtualizaGatilho(TLogon& logon)
{
    const QString ddl = QLatin1String(Gatilho().ddl);
    const QString corpo = ddl.mid(ddl.indexOf(QLatin1String("\nAS\n")) + 1);
    const QVariant atual = logon.Valor(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = ?"),
                                       {QLatin1String(Gatilho().nome)});
    if (atual.toString() != corpo)
        logon.ExecutaDdl(QStringLiteral("CREATE OR ALTER") + ddl.mid(int(qstrlen("CREATE"))));
}

}  // namespace

QList<Passo> Passos() { return QList<Passo>(std::begin(kPassos), std::end(kPassos)); }

QString Preenche(TLogon& logon, const std::function<void()>& antesDoCommit)
{
    try {
        if (!logon.Valor(QStringLiteral("select first 1 1 from ESTVENDACARGA")).isNull())
            return {};
        AtualizaGatilho(logon);
        // A year of rows takes seconds, and a start killed meanwhile fills it all
        // again (a new database's empty card is no upgrade).
        std::optional<Andamento::Etapa> etapa;
        if (!logon.Valor(QStringLiteral("select first 1 1 from ESTFIC")).isNull())
            etapa.emplace(QStringLiteral("Atualizando o banco de dados: cópia das vendas..."), true);
        // Other terminals' card writes wait while it fills. One whose transaction
        // began before this commit sees neither the copy nor its mark: its trigger
        // touches GERAID's row, touched here, and meets an update conflict (every
        // write road does it again in a transaction that sees the copy). Touching
        // every sale row instead took longer than the fill, and left as many old
        // record versions for the next reader of the card to collect.
        const QStringList sqls{
            QStringLiteral("insert into ESTVENDACARGA (FEITA) values (1)"),
            QStringLiteral("update GERAID set ID = ID"),
            // Rows the trigger copied before this snapshot are in the card too: start from empty.
            QStringLiteral("delete from ESTVENDA"),
            QStringLiteral("insert into ESTVENDA (" COLUNAS ") select " COLUNAS " from ESTFIC e where " E_VENDA("e"))};
        const int total = int(sqls.size());
        const auto preenche = [&](const std::function<void(int)>& parte) {
            parte(0);
            logon.ExecutaReservando(sqls, {QStringLiteral("ESTFIC")}, 60, antesDoCommit,
                                    [&](int i) { parte(i + 1); });
        };
        // The copy's insert is one statement over the whole card: the window shows
        // the seconds passing while it runs.
        if (etapa)
            etapa->Durante(QStringLiteral("parte"), total, preenche);
        else
            preenche([](int) {});
    } catch (const SqlError& e) {
        // Another terminal's fill may have taken the mark first and committed it;
        // otherwise the copy is not whole and the start says so.
        try {
            if (!logon.Valor(QStringLiteral("select first 1 1 from ESTVENDACARGA")).isNull())
                return {};
        } catch (const SqlError&) {
        }
        return e.Text();
    }
    return {};
}

QString FiltroVenda() { return QStringLiteral(E_VENDA("e")); }

QByteArray AssinaturaDe(const QList<Passo>& passos)
{
    QByteArray r;
    for (const Passo& p : passos)
        r += QByteArray(p.tipo) + p.nome + p.ddl;
    return r;
}

QByteArray Assinatura() { return AssinaturaDe(Passos()) + "fill:" COLUNAS; }

}  // namespace CopiaVendas
