// The pre-bill of a comanda of 20 items, its text built for printing.
#include "closing/PreConta.h"
#include "common/Bench.h"
#include "foundation/Config.h"

// Benchmarks the confirmation of a pre-bill. Setup writes bares/setup.INI with the
// conference-print key set to "S". Each preparation opens a new 20-item comanda and keeps it in
// the static mesa, which the captureless lambdas share. The step confirms that comanda's pre-bill
// for two people with service, and throws when it is refused or its text has under 20 characters.
int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("pre-bill, 20 items"), [](Bench::Ambiente& a) {
        static QString mesa;
        a.Escreve(QStringLiteral("bares/setup.INI"),
                  SetupCozinha({{SetupIni::ImprimeConferencia, QStringLiteral("S")}, {1, QStringLiteral("10")}}));
        Bench::Passo p;
        p.prepara = [] { mesa = Bench::NovaComanda(20); };
        p.executa = [] {
            PedidoPreConta pc;
            pc.mesa = mesa;
            pc.pessoas = 2;
            pc.servico = true;
            pc.agora = QDateTime::currentDateTime();
            const ResultadoPreConta r = ConfirmaPreConta(pc, *Logon);
            if (!r.recusa.isEmpty() || r.texto.size() < 20)
                throw SqlError(QStringLiteral("pre-bill refused: ") + r.recusa, mesa);
        };
        return p;
    });
}
