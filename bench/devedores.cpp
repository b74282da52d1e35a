// The debtors listing ("Listagem de Debitos"): every customer's balance over the
// whole receivables table of the busy year, as the window gathers it before its
// page report; goal under 1 s.
#include "common/Bench.h"
#include "finance/ContaCliente.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("debtors listing"), [](Bench::Ambiente&) {
        return Bench::PassoRelatorio([] { return Devedores(*Logon).size(); });
    });
}
