// The kitchen ticket of ten pending items, printed to the capture device.
#include "common/Bench.h"
#include "platform/PrintDevices.h"
#include "service/Cozinha.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("kitchen ticket, 10 items"), [](Bench::Ambiente& a) {
        // These are statics because the step lambdas capture nothing. prepara fills them and
        // executa reads them.
        static QString mesa;
        static PrintCapture* cap = new PrintCapture;  // lives for the whole run
        // The capture lists the default printer beside the printer name that the setup below maps
        // to kitchen 13.
        cap->printers = {PrintCapture::kDefaultPrinter, QStringLiteral("Cozinha Quente")};
        a.Escreve(QStringLiteral("bares/setup.INI"), SetupCozinha({{13, QStringLiteral("Cozinha Quente")}}));
        Bench::Passo p;
        p.prepara = [] {
            // Cleared before each run, so the jobs captured belong to that run alone.
            cap->jobs.clear();
            mesa = Bench::NovaComanda(10, QStringLiteral("1"));
        };
        p.executa = [] {
            const ResultadoCozinha r = ImprimeCozinha(mesa, {Bench::kCaixa, QStringLiteral("BAR DO ZE"), {}});
            // The comanda from prepara holds ten items, so one ticket carrying all ten is the only
            // accepted outcome.
            if (r.tickets != 1 || r.enviados != 10)
                throw SqlError(QStringLiteral("ticket not printed: %1").arg(r.mensagens.join(u' ')), mesa);
        };
        return p;
    });
}
