// A second terminal for the reliability tests, as its own process (so that it
// can be killed or raced): closes comandas, launches items or opens the period.
//   reliability_terminal <database> fecha <first> <count>
//   reliability_terminal <database> disputa <first> <count> <folder> <name>
//   reliability_terminal <database> lanca <first> <count> <rounds>
//   reliability_terminal <database> caixa
// Prints one line per action ("VENDE" just before a sale is recorded, so that a
// kill can be placed); KESTROM_LARGADA names a file to wait for first. In
// "disputa" two terminals meet at every comanda: each reads its sale, marks
// the folder, waits for the other's mark and only then records it (terminal "b"
// a moment later on every other comanda, once "a" has recorded it).
#include "Comandas.h"
#include "foundation/CashPeriod.h"
#include "foundation/Shared.h"
#include "service/Lancamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

using namespace Confiabilidade;

namespace {

// Marks comanda i as read by this terminal and waits (at most 5 s) for the other.
void Encontro(const QString& pasta, const QString& nome, int i)
{
    QFile(QStringLiteral("%1/%2.%3").arg(pasta).arg(i).arg(nome)).open(QIODevice::WriteOnly);
    QElapsedTimer t;
    t.start();
    const QStringList filtro{QStringLiteral("%1.*").arg(i)};
    while (QDir(pasta).entryList(filtro, QDir::Files).size() < 2 && t.elapsed() < 5000)
        QThread::usleep(100);
}

}  // namespace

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
    const int primeira = a.value(3).toInt(), quantas = a.value(4).toInt();
    const int rodadas = modo == QLatin1String("lanca") ? qMax(1, a.value(5).toInt()) : 1;
    for (int rodada = 0; rodada < rodadas; ++rodada)
        for (int i = primeira; i < primeira + quantas; ++i) {
            const QString mesa = Nome(i);
            const bool disputa = modo == QLatin1String("disputa");
            if (modo == QLatin1String("fecha") || disputa) {
                try {
                    const Venda v = VendaDe(l, mesa);
                    if (disputa) {
                        Encontro(a.value(5), a.value(6), i);
                        // Every other comanda, "b" confirms once "a" is done with it.
                        if (a.value(6) == QLatin1String("b") && i % 2 == 0)
                            QThread::msleep(100);
                    }
                    if (v.mesa.isEmpty()) {
                        if (disputa)
                            std::printf("FALTOU %s\n", qPrintable(mesa));
                        continue;
                    }
                    std::printf("VENDE %s\n", qPrintable(mesa));
                    std::fflush(stdout);
                    const ResultadoVenda r = RegistraVenda(v, l);
                    std::printf("%s %s %lld %lld %s\n", r.Ok() ? "FECHOU" : "RECUSA", qPrintable(mesa), r.numero,
                                qint64(v.itens.size()), NomeEstado(r.estado));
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
