// A second terminal for the reliability tests, as its own process (so that it
// can be killed or raced): closes comandas, launches items or opens the period.
// <database> is a database string, or "programa": the local database as the
// program attaches it (KESTROM_ROOT, KESTROM_SERVER).
//   reliability_terminal <database> fecha <first> <count>
//   reliability_terminal <database> disputa <first> <count> <folder> <name>
//   reliability_terminal <database> lanca <first> <count> <rounds>
//   reliability_terminal <database> caixa
//   reliability_terminal <database> conta|entrada|movimento|sangria|cancela|pedido
//                        <first> <count> [<option> [<folder> <name>]]
// Prints one line per action ("VENDE" just before a sale is recorded, so that a
// kill can be placed); KESTROM_LARGADA names a file to wait for first. In
// "disputa" two terminals meet at every comanda: each reads its sale, marks
// the folder, waits for the other's mark and only then records it (terminal "b"
// a moment later on every other comanda, once "a" has recorded it).
// The back office's writes do rows first..first+count-1 ("cancela": every
// receipt recorded when it starts; "pedido": count new order numbers), print
// "GRAVA" before each write and skip a row already written, unless the option
// is "repete" ("entrada": "pedido" imports order i, "nota" types the lines);
// with a folder the terminals meet before every write.
#include "Comandas.h"
#include "Processos.h"
#include "Retaguarda.h"
#include "foundation/CashPeriod.h"
#include "foundation/Shared.h"
#include "service/Lancamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

using namespace Confiabilidade;

namespace {

// Marks comanda i as read by this terminal and waits (at most 30 s, for a loaded
// machine) for the other.
void Encontro(const QString& pasta, const QString& nome, int i)
{
    QFile(QStringLiteral("%1/%2.%3").arg(pasta).arg(i).arg(nome)).open(QIODevice::WriteOnly);
    QElapsedTimer t;
    t.start();
    const QStringList filtro{QStringLiteral("%1.*").arg(i)};
    while (QDir(pasta).entryList(filtro, QDir::Files).size() < 2 && t.elapsed() < 30000)
        QThread::usleep(100);
}

// One back-office write per row, as the header says; nullopt for other modes.
std::optional<int> Escritorio(TLogon& l, const QString& modo, int primeira, int quantas, const QString& opcao,
                              const QString& pasta, const QString& nome)
{
    using namespace Confiabilidade::Retaguarda;
    const bool repete = opcao == QLatin1String("repete");
    QList<qint64> linhas;
    if (modo == QLatin1String("cancela")) {
        QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"), QStringLiteral("select NOTA from FATURA order by NOTA"),
                                    {}, QStringLiteral("OPEN"));
        while (q.next())
            linhas << q.value(0).toLongLong();
        q.finish();
    } else if (QStringList{"conta", "entrada", "movimento", "sangria", "pedido"}.contains(modo)) {
        for (int i = primeira; i < primeira + quantas; ++i)
            linhas << i;
    } else {
        return std::nullopt;
    }
    auto feito = [&](const QString& sql, const QVariant& v) { return !repete && l.Valor(sql, {v}).toInt() > 0; };
    for (const qint64 i : linhas) {
        try {
            std::optional<DadosNF> nota;
            if (modo == QLatin1String("conta") &&
                feito(QStringLiteral("select count(*) from RECARQ where CODIGO = ? and BAIXA is not null"), i))
                continue;
            if (modo == QLatin1String("movimento") &&
                feito(QStringLiteral("select count(*) from ESTFIC where HISTORICO = ?"), QStringLiteral("MOV %1").arg(i)))
                continue;
            if (modo == QLatin1String("sangria") &&
                feito(QStringLiteral("select count(*) from SANGRIA where HISTORICO = ?"),
                      QStringLiteral("SANGRIA %1").arg(i)))
                continue;
            if (modo == QLatin1String("entrada")) {
                // An imported order that was booked is gone: FALTOU below.
                if (opcao != QLatin1String("pedido") &&
                    feito(QStringLiteral("select count(*) from ESTFIC where NFISCAL = ?"), i))
                    continue;
                nota = Nota(l, int(i), opcao == QLatin1String("pedido"));
                if (!nota) {
                    std::printf("FALTOU %lld\n", i);
                    continue;
                }
            }
            if (!pasta.isEmpty())
                Encontro(pasta, nome, int(i));
            std::printf("GRAVA %lld\n", i);
            std::fflush(stdout);
            QString recusa;
            if (modo == QLatin1String("conta")) {
                const ResultadoLancamentoConta r = Paga(l, int(i));
                recusa = r.ok ? QString() : r.mensagem;
            } else if (modo == QLatin1String("entrada")) {
                recusa = ProcessaNF(l, *nota, QDate(2024, 3, 5));
            } else if (modo == QLatin1String("movimento")) {
                recusa = Movimenta(l, int(i));
            } else if (modo == QLatin1String("sangria")) {
                recusa = Sangria::Grava(l, Sangra(int(i)));
            } else if (modo == QLatin1String("cancela")) {
                recusa = Cancelamento::Cancela(l, i, QStringLiteral("SUPER"));
            } else {
                std::printf("NUMERO %d\n", Compras::Novo(l));
            }
            if (recusa.isEmpty())
                std::printf("FEITO %lld\n", i);
            else
                std::printf("RECUSA %lld %s\n", i, qPrintable(recusa.simplified()));
        } catch (const SqlError& e) {
            std::printf("ERRO %lld %s\n", i, qPrintable(e.Text().simplified()));
        }
        std::fflush(stdout);
    }
    return 0;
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
    if (a[1] == QLatin1String("programa")) {
        l.DataModuleCreate();
        if (!l.Conectado()) {
            std::printf("ERRO %s\n", qPrintable(l.Db().lastError().text()));
            return 3;
        }
    } else if (!l.Conecta(a[1], &erro)) {
        std::printf("ERRO %s\n", qPrintable(erro));
        return 3;
    }
    Logon = &l;
    CaixaAtual = kCaixa;
    if (!EsperaLargada()) {
        std::printf("ERRO the start line never came\n");
        return 4;
    }
    const QString modo = a[2];
    if (modo == QLatin1String("caixa")) {
        const CashPeriod::Resultado r =
            CashPeriod::Abre(l, QDate::currentDate(), Decimal(), QStringLiteral("OPERADOR"), QStringLiteral("SUPER"));
        std::printf("%s %d\n", r.ok ? "ABRIU" : "RECUSA", r.caixa);
        return 0;
    }
    const int primeira = a.value(3).toInt(), quantas = a.value(4).toInt();
    if (const std::optional<int> r = Escritorio(l, modo, primeira, quantas, a.value(5), a.value(6), a.value(7)))
        return *r;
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
