// Delivery orders finalized by a terminal killed at random moments, and by two
// terminals racing for the same orders: every order is either still open with
// all its items, or finalized by exactly one complete sale.
#include "Processos.h"
#include "delivery/FinalizaDelivery.h"
#include "delivery/PedidoDelivery.h"
#include "foundation/Shared.h"
#include "platform/FirebirdFile.h"
#include "platform/Installation.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

constexpr int kCaixa = 7;
constexpr int kItens = 4;
const Decimal kTaxa = Decimal::FromInt(5);
const Decimal kCartao = Decimal::FromInt(10);

int Contagem(int padrao)
{
    const int fator = qEnvironmentVariableIntValue("KESTROM_STRESS");
    return fator > 0 ? padrao * fator : padrao;
}

// Each order's customer name names it, so that its sale can be found.
QString Cliente(qint64 pedido) { return QStringLiteral("CLIENTE %1").arg(pedido); }

// Period 7 open, products, a fee and a deliverer, and n orders of kItens items,
// paid with card 10,00 and the rest plus 20,00 of change in cash: odd orders
// with the cash typed first, even ones with the card first.
void Semeia(TLogon& l, int pedidos)
{
    Transacao t(l);
    l.Executa(QStringLiteral("update CONTCAIXA set CAIXA = ?"), {kCaixa});
    l.Executa(QStringLiteral("insert into ENTREGA (ID, BAIRRO, TAXA) values (1, 'CENTRO', 5)"));
    l.Executa(QStringLiteral("insert into DELICAD (ID, CODIGO, NOME) values (1, 3, 'MOTOBOY')"));
    l.Executa(QStringLiteral("delete from FORMAPAGA"));
    l.Executa(QStringLiteral("insert into FORMAPAGA (ID, CD, NOME, BX) values (1, 1, 'DINHEIRO', 'S')"));
    l.Executa(QStringLiteral("insert into FORMAPAGA (ID, CD, NOME, BX) values (3, 3, 'CARTAO', 'N')"));
    for (int p = 1; p <= kItens; ++p)
        l.Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO, CLAS, JUNTAR) "
                                 "values (?, ?, ?, 1, '0', 'N')"),
                  {QStringLiteral("00000%1").arg(p), QStringLiteral("PRODUTO %1").arg(p), 10 + p});
    t.Commit();
    for (int i = 1; i <= pedidos; ++i) {
        const qint64 id = CriaPedido(l);
        Transacao ti(l);
        Decimal itens;
        for (int p = 1; p <= kItens; ++p) {
            l.Executa(QStringLiteral("insert into MESA (ID, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                                     "values (GEN_ID(MESA, 1), ?, 1, ?, ?, '0', ?, 0)"),
                      {MesaPedido(id), QStringLiteral("00000%1").arg(p), QStringLiteral("PRODUTO %1").arg(p), 10 + p});
            itens += Decimal::FromInt(10 + p);
        }
        const Decimal dinheiro = itens + kTaxa - kCartao + Decimal::FromInt(20);
        // Each order its own customer (customer 1 is the consumer), whose name the sale takes.
        l.Executa(QStringLiteral("insert into CLIENTES (CODIGO, NOME) values (?, ?)"), {100 + id, Cliente(id)});
        const bool dinheiroPrimeiro = id % 2 == 1;
        const Decimal primeiro = dinheiroPrimeiro ? dinheiro : kCartao, segundo = dinheiroPrimeiro ? kCartao : dinheiro;
        l.Executa(QStringLiteral("update DELIPED set MESA = ?, NOME = ?, TAXA = 1, VENDEDOR = 3, FP1 = ?, "
                                 "RECEBIDO = ?, FP2 = ?, RECEBIDO2 = ? where ID = ?"),
                  {QString::number(100 + id), Cliente(id), dinheiroPrimeiro ? 1 : 3, primeiro.ToDouble(),
                   dinheiroPrimeiro ? 3 : 1, segundo.ToDouble(), id});
        ti.Commit();
    }
}

Decimal Soma(const QString& sql, const QVariantList& v) { return Decimal::FromVariant(Logon->Valor(sql, v)); }

// What is wrong with the recorded sale n of a seeded order (empty: it is whole):
// the note, the receivables equal to the sale with the card's 10,00 untouched by
// the change, the fee, one stock-card row per item agreeing with the note.
QString PedidoInteiro(qint64 n)
{
    const Decimal valor = Soma(QStringLiteral("select VALOR from FATURA where NOTA = ?"), {n});
    const Decimal pago = Soma(QStringLiteral("select sum(VALOR) from RECARQ where NFISCAL = ?"), {n});
    const Decimal cartao =
        Soma(QStringLiteral("select sum(VALOR) from RECARQ where NFISCAL = ? and DUPLICATA starting with '03-'"), {n});
    const int formas = Logon->Valor(QStringLiteral("select count(*) from RECARQ where NFISCAL = ?"), {n}).toInt();
    const Decimal taxa = Soma(QStringLiteral("select sum(VALOR) from SERVICO where CONTROLE = ? and TIPO = 9"), {n});
    const Decimal vendidos = Soma(QStringLiteral("select sum(SAIDA * VALOR) from ESTFIC where PEDIDO = ?"), {n});
    const int linhas = Logon->Valor(QStringLiteral("select count(*) from ESTFIC where PEDIDO = ?"), {n}).toInt();
    if (formas == 2 && pago == valor + taxa && cartao == kCartao && taxa == kTaxa && linhas == kItens &&
        vendidos == valor)
        return {};
    return QStringLiteral(": sale %1 value %2, paid %3 in %4 (card %5), fee %6, items %7 in %8")
        .arg(n).arg(valor.Format(2), pago.Format(2)).arg(formas)
        .arg(cartao.Format(2), taxa.Format(2), vendidos.Format(2)).arg(linhas);
}

// Every order is either open with all its items, or finalized by exactly one
// complete sale (the comandas' rule), and the deliverer's ledger holds one row
// per sale. Answers the orders finalized (-1 on a broken one).
int ConferePedidos(int pedidos)
{
    if (const QString orfaos = Confiabilidade::Orfaos(); !orfaos.isEmpty()) {
        QTest::qFail(qPrintable(orfaos), __FILE__, __LINE__);
        return -1;
    }
    int finalizados = 0;
    for (int id = 1; id <= pedidos; ++id) {
        Confiabilidade::Situacao s;
        s.cabecalho = Logon->Valor(QStringLiteral("select count(*) from DELIPED where ID = ?"), {id}).toInt();
        s.itens = Logon->Valor(QStringLiteral("select count(*) from MESA where MESA = ?"), {MesaPedido(id)}).toInt();
        s.notas = Confiabilidade::Notas(QStringLiteral("select NOTA from FATURA where CLIENTE = ?"), {Cliente(id)});
        bool finalizado = false;
        if (const QString falha =
                Confiabilidade::AbertaOuUmaVenda(QStringLiteral("order %1").arg(id), s, kItens, PedidoInteiro, &finalizado);
            !falha.isEmpty()) {
            QTest::qFail(qPrintable(falha), __FILE__, __LINE__);
            return -1;
        }
        finalizados += finalizado ? 1 : 0;
    }
    const int ledger = Logon->Valor(QStringLiteral("select count(*) from DELIFIC")).toInt();
    if (ledger != finalizados) {
        QTest::qFail(qPrintable(QStringLiteral("%1 ledger rows for %2 orders").arg(ledger).arg(finalizados)), __FILE__,
                     __LINE__);
        return -1;
    }
    return finalizados;
}

// This test executable, run as a second terminal that finalizes orders.
std::unique_ptr<ProcessoFilho> Terminal(const QString& banco, int pedidos, const QString& largada = {})
{
    return Confiabilidade::OutroProcesso(QStringLiteral("TerminalDelivery"),
                                         {{QStringLiteral("KESTROM_DELIVERY_BANCO"), banco},
                                          {QStringLiteral("KESTROM_DELIVERY_PEDIDOS"), QString::number(pedidos)},
                                          {QStringLiteral("KESTROM_LARGADA"), largada}});
}

using Confiabilidade::Saida;

}  // namespace

// The second terminal: finalizes orders 1 to KESTROM_DELIVERY_PEDIDOS, one line each.
class TerminalDelivery : public QObject {
    Q_OBJECT
private slots:
    void finaliza()
    {
        const QString banco = qEnvironmentVariable("KESTROM_DELIVERY_BANCO");
        if (banco.isEmpty())
            QSKIP("run by the delivery reliability tests");
        TLogon l;
        QString erro;
        QVERIFY2(l.Conecta(banco, &erro), qPrintable(erro));
        Logon = &l;
        NumTerminal = QStringLiteral("02");
        QVERIFY2(Confiabilidade::EsperaLargada(), "the start line never came");
        const int pedidos = qEnvironmentVariableIntValue("KESTROM_DELIVERY_PEDIDOS");
        for (int id = 1; id <= pedidos; ++id) {
            const ResultadoFinalizacao r = FinalizaPedido(id, l);
            std::printf("%s %d %lld %s\n", r.ok ? "FINALIZOU" : "RECUSA", id, r.venda.numero, qPrintable(r.mensagem));
            std::fflush(stdout);
        }
        Logon = nullptr;
    }
};
// Not a CTest entry of its own: only the tests below start it.
static const bool kTerminalDelivery = TestRegistry::Add(
    "TerminalDelivery", [] { return std::unique_ptr<QObject>(new TerminalDelivery); });

class TestFinalizacoesDelivery : public QObject {
    Q_OBJECT
private slots:
    // Killed at random moments while finalizing: no order is left half finalized.
    void morteDuranteFinalizacao()
    {
        DB_FIXTURE(fx);
        const int pedidos = Contagem(20), mortes = Contagem(5);
        Semeia(fx.logon(), pedidos);
        fx.logon().Desconecta();
        // The local file as the program keeps its own: synchronous writes, so that a
        // killed process loses nothing it committed (test copies run without them), and
        // no automatic sweep, which after such kills has been seen to drop an open
        // order's rows that the killed transaction had deleted.
        if (!DbFixture::ServerMode()) {
            QVERIFY(FirebirdFile::SetForcedWrites(fx.Banco(), Installation::DatabaseUser(),
                                                  Installation::DatabasePassword(), true, nullptr));
            QVERIFY(FirebirdFile::SetSweepInterval(fx.Banco(), Installation::DatabaseUser(),
                                                   Installation::DatabasePassword(), 0, nullptr));
        }
        auto* rng = QRandomGenerator::global();
        int mortos = 0;
        for (int m = 0; m < mortes; ++m) {
            auto p = Terminal(fx.Banco(), pedidos);
            QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
            // Killed once it is finalizing: right after a sale, or well into the next.
            QByteArray saida;
            QElapsedTimer espera;
            espera.start();
            while (p->state() == QProcess::Running && !saida.contains("FINALIZOU") && !saida.contains("RECUSA") &&
                   espera.elapsed() < 60000) {
                p->waitForReadyRead(100);
                saida += p->readAllStandardOutput();
            }
            QThread::msleep(rng->bounded(40));
            if (p->state() == QProcess::Running) {
                p->kill();
                ++mortos;
            }
            p->waitForFinished(30000);
        }
        QString erro;
        QVERIFY2(fx.logon().Conecta(fx.Banco(), &erro), qPrintable(erro));
        const int finalizados = ConferePedidos(pedidos);
        QVERIFY(finalizados >= 0);
        qInfo("%d kills, %d of %d orders finalized", mortos, finalizados, pedidos);
        fx.logon().Desconecta();
        Saida(*Terminal(fx.Banco(), pedidos));
        QVERIFY(fx.logon().Conecta(fx.Banco(), &erro));
        QCOMPARE(ConferePedidos(pedidos), pedidos);
    }

    // Two terminals finalize the same orders at the same moment: one sale each.
    void doisFinalizamSimultaneos()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        const int pedidos = Contagem(15);
        Semeia(fx.logon(), pedidos);
        Confiabilidade::Largada largada;
        auto a = Terminal(fx.Banco(), pedidos, largada.Arquivo());
        auto b = Terminal(fx.Banco(), pedidos, largada.Arquivo());
        QVERIFY(a->waitForStarted() && b->waitForStarted());
        QVERIFY(largada.Vai({a.get(), b.get()}));
        const QStringList saida = Saida(*a) + Saida(*b);
        QCOMPARE(saida.filter(QRegularExpression(QStringLiteral("^FINALIZOU"))).size(), pedidos);
        QCOMPARE(ConferePedidos(pedidos), pedidos);
    }
};

KESTROM_DB_TEST(TestFinalizacoesDelivery)
#include "TestFinalizacoesDelivery.moc"
