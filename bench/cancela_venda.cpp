// "&D-Cancelar Venda" on the busy year: the window as it opens after the
// supervisor's password, its list of the newest receipts read, filled and
// painted (the year's 150,000 sales, a quarter of a million receivable rows).
#include "common/Bench.h"
#include "finance/Cancelamento.h"
#include "finance/FormCancel.h"
#include "foundation/Cadastro.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("sale cancellation, first paint"), [](Bench::Ambiente&) {
        Bench::Passo p;
        p.repeticoes = 10;
        p.unidade = QStringLiteral("window");
        p.alvoMs = 300;
        p.alvoRedeMs = 300;
        p.alvoRazao = 0;  // the time is the window's: a list filled and painted
        p.executa = [] {
            TFormCancel f;
            f.show();
            const QPixmap pintada = f.grab();
            if (pintada.isNull() || f.DBGrid1->Linhas() < Cancelamento::kPagina / 2)
                throw SqlError(QStringLiteral("the list is not filled"), QString::number(f.DBGrid1->Linhas()));
        };
        return p;
    });
}
