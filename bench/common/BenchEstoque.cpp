#include "common/BenchEstoque.h"

#include "common/Bench.h"
#include "foundation/EstoqueFicha.h"

#include <cstdio>

namespace BenchEstoque {

void CompletaFicha(TLogon& logon)
{
    const int existentes = logon.Valor(QStringLiteral("select count(*) from ESTFIC")).toInt();
    const int faltam = kLinhasFicha - existentes;
    if (faltam <= 0)
        return;
    std::printf("adding %d stock card rows...\n", faltam);
    std::fflush(stdout);
    Transacao t(logon);
    // Every third row an invoice entry with its cost, the others exits.
    logon.Executa(QStringLiteral(
                      "execute block as "
                      "declare i integer = 1; declare d date; "
                      "begin "
                      "  while (i <= %1) do begin "
                      "    d = dateadd(-mod(i, 365) day to date '2026-11-30'); "
                      "    if (mod(i, 3) = 0) then "
                      "      insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, NFISCAL, VALOR) "
                      "        values (gen_id(ESTFIC, 1), lpad(mod(:i * 11, %2) + 1, 6, '0'), :d, 'NF:' || :i, 6, :i, 4); "
                      "    else "
                      "      insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR) "
                      "        values (gen_id(ESTFIC, 1), lpad(mod(:i * 17, %2) + 1, 6, '0'), :d, 'SAIDA', 0, 1, 9); "
                      "    i = i + 1; "
                      "  end "
                      "end")
                      .arg(faltam)
                      .arg(Bench::Produtos()));
    t.Commit();
    // Fresh statistics, as a database that grew over the year has them.
    logon.Executa(QStringLiteral("set statistics index IX_ESTFIC_CODIGO_DATA"));
    logon.Executa(QStringLiteral("set statistics index IX_ESTFIC_DATA"));
    // The stock card summary as the year's first report of a day leaves it.
    EstoqueFicha::AtualizaResumo(logon);
}

}  // namespace BenchEstoque
