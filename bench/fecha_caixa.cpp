// The closing report of a cash period holding 500 sales (two stock rows, a cash
// receivable and a service fee each, a discount on every tenth), with
// withdrawals, a top-up and expenses, read and built as "Imprimir" does it, then
// sent to a "Nao Imprimir" destination.
#include "common/Bench.h"

namespace {

// A period number used only by this benchmark's seed. PassoFechamento below reports on it together
// with terminal 2.
constexpr int kPeriodo = 900;
constexpr int kTerminal = 2;
constexpr int kVendasPeriodo = 500;

// Seeds one period inside a single transaction. The result is one CONTDATA row and 500 RECARQ
// rows. There are 1,000 ESTFIC rows, two per sale. SERVICO gets 550 rows: 500 of type 1, plus 50
// of type 6 for sales numbered in multiples of ten. SANGRIA and DESPLOJA get six rows each.
void SemeiaPeriodo(TLogon& l)
{
    Transacao t(l);
    l.Executa(QStringLiteral("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) "
                             "values (gen_id(CONTCAIXA, 1), ?, date '2026-12-01', 150, 'ANA')"),
              {kPeriodo});
    // The loop runs on the server as one execute block rather than thousands of separate
    // statements. n from BORDA serves as NFISCAL and PEDIDO for all rows of one sale. For i = 1,
    // DUPLICATA is "02-" followed by n padded to six digits. The first stock row's product is
    // lpad(1×7 mod Produtos + 1) = "000008". The second is "000014". The seller cycles through 1
    // to 20.
    l.Executa(QStringLiteral(
                  "execute block as "
                  "declare i integer = 1; declare n integer; "
                  "begin "
                  "  while (i <= %1) do begin "
                  "    n = gen_id(BORDA, 1); "
                  "    insert into RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, "
                  "      CAIXA, TERMINAL, VALOR) values (gen_id(RECARQ, 1), lpad(mod(:i, 3) + 1, 2, '0') || '-' || "
                  "      lpad(:n, 6, '0'), 1, 'CONSUMIDOR', date '2026-12-01', date '2026-12-01', date '2026-12-01', "
                  "      mod(:i, 20) + 1, :n, %2, %3, 67.65); "
                  "    insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
                  "      CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), date '2026-12-01', lpad(mod(:i * 7, %4) + 1, 6, '0'), "
                  "      'Cli: 1   Valor: 30', 1, 30, :n, :n, mod(:i, 20) + 1, 1, %2, %3); "
                  "    insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, "
                  "      CAIXA, TERMINAL) values (gen_id(ESTFIC, 1), date '2026-12-01', lpad(mod(:i * 13, 300) + 1, 6, '0'), "
                  "      'Cli: 1   Valor: 31.5', 2, 15.75, :n, :n, mod(:i, 20) + 1, 1, %2, %3); "
                  "    insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE, TERMINAL) "
                  "      values (gen_id(OUTROS, 1), date '2026-12-01', 1, %2, 6.15, mod(:i, 20) + 1, :n, %3); "
                  "    if (mod(i, 10) = 0) then "
                  "      insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CONTROLE, TERMINAL) "
                  "        values (gen_id(OUTROS, 1), date '2026-12-01', 6, %2, 1.5, :n, %3); "
                  "    i = i + 1; "
                  "  end "
                  "end")
                  .arg(kVendasPeriodo)
                  .arg(kPeriodo)
                  .arg(kTerminal)
                  .arg(Bench::Produtos()));
    // The withdrawals are 101 to 106, and only the sixth carries DC 2. The GAS expenses are 10, 20
    // and so on up to 60.
    for (int i = 1; i <= 6; ++i) {
        l.Executa(QStringLiteral("insert into SANGRIA (ID, CAIXA, TERMINAL, VALOR, DC, HISTORICO) "
                                 "values (gen_id(SANGRIA, 1), ?, ?, ?, ?, 'RETIRADA')"),
                  {kPeriodo, kTerminal, 100 + i, i == 6 ? QStringLiteral("2") : QStringLiteral("1")});
        l.Executa(QStringLiteral("insert into DESPLOJA (ID, DATA, CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO) "
                                 "values (gen_id(DESPESAS, 1), date '2026-12-01', ?, ?, 'GAS', ?, 1)"),
                  {kPeriodo, kTerminal, 10 * i});
    }
    t.Commit();
}

}  // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("closing report, 500 sales"), [](Bench::Ambiente& a) {
        // Seeding happens once, during setup, and is not timed. Each timed run only builds the
        // report.
        SemeiaPeriodo(*a.logon);
        return Bench::PassoFechamento(a, kPeriodo, kTerminal);
    });
}
