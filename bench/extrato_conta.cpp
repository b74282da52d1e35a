// The statement of the cash box's account over the busy year (opening balance,
// every entry with its running balance), as ".: Imprimir Relatório do Caixa :." gathers it before
// its page report; goal under 1 s.
#include "common/Bench.h"
#include "finance/CaixaLivro.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("account statement, one year"), [](Bench::Ambiente&) {
        return Bench::PassoRelatorio([] {
            return LivroCaixa::CalculaExtrato(LivroCaixa::Lancamentos(*Logon, 1), QDate(2025, 12, 1),
                                              QDate(2026, 11, 30))
                .linhas.size();
        });
    });
}
