// A second terminal for the reliability tests, as its own process (so that it
// can be killed or raced): closes comandas, launches items or opens the period.
//   reliability_terminal <database> fecha <first> <count>
//   reliability_terminal <database> lanca <first> <count> <rounds>
//   reliability_terminal <database> caixa
// Prints one line per action; KESTROM_LARGADA names a file to wait for first.
#include "Comandas.h"
#include "foundation/CashPeriod.h"
#include "foundation/Shared.h"
#include "service/Lancamento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

using namespace Confiabilidade;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    TLogon l;
    QString erro;
    if (!l.Conecta(a[1], &erro)) {
        std::printf("ERRO %s\n", qPrintable(erro));
        return 3;
    }
    Logon = &l;
    CaixaAtual = kCaixa;
    const QString largada = qEnvironmentVariable("KESTROM_LARGADA");
    while (!largada.isEmpty() && !QFileInfo::exists(largada))
        QThread::usleep(500);
    const QString modo = a[2];
    if (modo == QLatin1String("caixa")) {
        const CashPeriod::Resultado r =
            CashPeriod::Abre(l, QDate::currentDate(), Decimal(), QStringLiteral("OPERADOR"), QStringLiteral("SUPER"));
        std::printf("%s %d\n", r.ok ? "ABRIU" : "RECUSA", r.caixa);
        return 0;
    }
    const int primeira = a.value(3).toInt(), quantas = a.value(4).toInt(), rodadas = qMax(1, a.value(5).toInt());
    for (int rodada = 0; rodada < rodadas; ++rodada)
        for (int i = primeira; i < primeira + quantas; ++i) {
            const QString mesa = Nome(i);
            if (modo == QLatin1String("fecha")) {
                try {
                    const Venda v = VendaDe(l, mesa);
                    if (v.mesa.isEmpty())
                        continue;
                    const ResultadoVenda r = RegistraVenda(v, l);
                    std::printf("%s %s %lld %lld\n", r.Ok() ? "FECHOU" : "RECUSA", qPrintable(mesa), r.numero,
                                qint64(v.itens.size()));
                } catch (const SqlError& e) {
                    std::printf("ERRO %s %s\n", qPrintable(mesa), qPrintable(e.Text().simplified()));
                }
            } else if (modo == QLatin1String("lanca")) {
                ItemComanda it;
                it.mesa = mesa;
                it.garcom = QStringLiteral("7");
                it.codigo = QStringLiteral("000001");
                it.quantidade = QStringLiteral("1");
                it.valor = QStringLiteral("11,00");
                it.cozinha = QStringLiteral("0");
                it.nome = QStringLiteral("PRODUTO 1");
                const ResultadoLancamento r = ConfirmaItem(it, {kCaixa, {}}, l);
                std::printf("%s %s %lld\n", r.lancado ? "LANCOU" : "RECUSA", qPrintable(mesa), r.id);
            }
            std::fflush(stdout);
        }
    return 0;
}
