// A regular customer's current-account statement over the busy year (his sales'
// receivables, debits and payments on account), as the statement window and its
// reports gather it; goal under 1 s.
#include "common/Bench.h"
#include "finance/ContaCliente.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("customer statement, one year"), [](Bench::Ambiente&) {
        return Bench::PassoRelatorio([] {
            constexpr qint64 kCliente = 6;  // a regular: 500 sales over the year
            const std::optional<QString> nome = NomeCliente(*Logon, kCliente);
            return nome ? ExtratoCliente(*Logon, kCliente, *nome).size() : 0;
        });
    });
}
