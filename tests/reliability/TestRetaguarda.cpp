// The back office's money and stock writes made by a terminal killed at random
// moments (every row each write touches is all there or not at all) and by two
// terminals at once (exactly one effect where one must win, both effects with
// the right moving average where both must happen).
#include "Processos.h"
#include "Retaguarda.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace Confiabilidade;
using namespace Confiabilidade::Retaguarda;

namespace {

// Payments on account: a customer with no payment still has its receipt's
// waiters' service in period 3; one with payments has each of 100,00 booked in
// period 7, and that service (never the fee row) moved with it. Answers the
// fault, or empty; *pagamentos gets the payments per customer.
QString ConfereContas(int n, QList<int>* pagamentos)
{
    for (int i = 1; i <= n; ++i) {
        const int pagos = Conta("select count(*) from RECARQ where CODIGO = ? and BAIXA is not null", {i});
        const int certos = Conta("select count(*) from RECARQ where CODIGO = ? and BAIXA is not null and VALOR = 100 "
                                 "and CAIXABAIXA = ? and NOME = ?",
                                 {i, kCaixa, QStringLiteral("PAGAMENTO %1").arg(i)});
        const int liberados = Conta("select count(*) from SERVICO where CONTROLE = ? and TIPO = 1 and CAIXA = ?",
                                    {CupomDe(i), kCaixa});
        const int taxa = Conta("select count(*) from SERVICO where CONTROLE = ? and TIPO = 9 and CAIXA = 3", {CupomDe(i)});
        if (certos != pagos || liberados != (pagos > 0 ? 2 : 0) || taxa != 1)
            return QStringLiteral("customer %1: %2 payments (%3 whole), %4 service rows released, fee row %5")
                .arg(i).arg(pagos).arg(certos).arg(liberados).arg(taxa);
        *pagamentos << pagos;
    }
    return {};
}

// The stock card and the averages: every invoice has a row per line or none
// (and its imported order is gone exactly when it has them), every manual
// entry is one row, and each product's average is the one its rows form
// (each row's VALOR is the unit cost it was booked at). Answers the fault.
QString ConfereEstoque(int n, bool importados, int* notas, int* movimentos)
{
    *notas = *movimentos = 0;
    for (int i = 1; i <= 2 * n; ++i) {
        const int linhas = Conta("select count(*) from ESTFIC where NFISCAL = ?", {i});
        const int pedido = Conta("select count(*) from COMPRAS where CODIGO = ?", {i});
        const int itens = Conta("select count(*) from COMPPED where CODPED = ?", {i});
        const bool pedidoInteiro = i > n || (linhas == 0 ? pedido == 1 && itens == kItens : pedido == 0 && itens == 0);
        if ((linhas != 0 && linhas != kItens) || (importados && !pedidoInteiro))
            return QStringLiteral("invoice %1: %2 stock rows, order %3 with %4 items").arg(i).arg(linhas).arg(pedido).arg(itens);
        *notas += linhas > 0;
        const int mov = Conta("select count(*) from ESTFIC where HISTORICO = ?", {QStringLiteral("MOV %1").arg(i)});
        if (mov > 1)
            return QStringLiteral("manual entry %1 booked %2 times").arg(i).arg(mov);
        *movimentos += mov;
    }
    for (int p = 1; p <= kItens; ++p) {
        const double medio = Logon->Valor("select MEDIO from PRODUTOS where CODIGO = ?", {Produto(p)}).toDouble();
        const double esperado =
            Logon->Valor("select sum(ENTRADA * VALOR) / sum(ENTRADA) from ESTFIC where CODIGO = ?", {Produto(p)}).toDouble();
        if (qAbs(medio - esperado) > 0.01)
            return QStringLiteral("product %1: average %2, its rows form %3").arg(p).arg(medio).arg(esperado);
    }
    return {};
}

// Withdrawals and top-ups: each row whole, none twice. Answers the fault.
QString ConfereSangrias(int n, int* feitas)
{
    *feitas = 0;
    for (int i = 1; i <= 2 * n; ++i) {
        const Sangria::Lancamento s = Sangra(i);
        const int linhas = Conta("select count(*) from SANGRIA where HISTORICO = ?", {s.historico});
        const int certas = Conta("select count(*) from SANGRIA where HISTORICO = ? and VALOR = ? and DC = ? and CAIXA = ?",
                                 {s.historico, s.valor.ToDouble(), QString::number(s.dc), kCaixa});
        if (linhas > 1 || certas != linhas)
            return QStringLiteral("withdrawal %1: %2 rows, %3 whole").arg(i).arg(linhas).arg(certas);
        *feitas += linhas;
    }
    return Conta("select count(*) from SANGRIA") == *feitas ? QString() : QStringLiteral("withdrawals of no run");
}

// Purchase orders: the counter names the last order, every number once.
QString ConferePedidos(int* pedidos)
{
    *pedidos = Conta("select count(*) from COMPRAS");
    const int distintos = Conta("select count(distinct CODIGO) from COMPRAS");
    const int maior = Conta("select max(CODIGO) from COMPRAS");
    const int contador = Conta("select SCL5 from EMPRESA");
    if (distintos != *pedidos || maior != *pedidos || contador != maior)
        return QStringLiteral("%1 orders, %2 numbers, highest %3, counter %4").arg(*pedidos).arg(distintos).arg(maior).arg(contador);
    return {};
}

// Cancelled sales: what is left are whole sales, nothing of a cancelled one
// remains, and one LOG row tells each cancellation.
QString ConfereCancelamentos(int vendas, int* canceladas)
{
    if (const QString o = Orfaos(); !o.isEmpty())
        return o;
    QList<qint64> notas;
    QSqlQuery& q = Logon->ExecutaSql("Pesquisa", "select NOTA from FATURA", {}, "OPEN");
    while (q.next())
        notas << q.value(0).toLongLong();
    q.finish();
    for (const qint64 n : notas)
        if (const QString f = VendaInteira(n); !f.isEmpty())
            return f;
    *canceladas = vendas - int(notas.size());
    const int log = Conta("select count(*) from LOG where MOTIVO = 'Cancela Venda'");
    return log == *canceladas ? QString() : QStringLiteral("%1 LOG rows for %2 cancelled sales").arg(log).arg(*canceladas);
}

// What a run of `escrita` left: its fault, or empty; *feitos gets the rows
// written (for payments: customers paid, with *repetidos those paid twice).
QString Confere(const QString& escrita, int n, int* feitos, int* repetidos = nullptr)
{
    int notas = 0, movimentos = 0;
    if (escrita == "conta") {
        QList<int> pagos;
        const QString f = ConfereContas(n, &pagos);
        *feitos = int(pagos.size() - pagos.count(0));
        if (repetidos)
            *repetidos = int(pagos.count(2));
        return f.isEmpty() && pagos.count(0) + pagos.count(1) + pagos.count(2) != n ? QStringLiteral("a customer paid more than twice") : f;
    }
    if (escrita == "cancela")
        return ConfereCancelamentos(n, feitos);
    if (escrita == "sangria")
        return ConfereSangrias(n, feitos);
    if (escrita == "pedido")
        return ConferePedidos(feitos);
    const QString f = ConfereEstoque(n, escrita == "importa", &notas, &movimentos);
    *feitos = escrita == "movimento" ? movimentos : notas;
    return f;
}

// Seeds the write's rows: n closed sales to cancel, or the back office's rows.
void Prepara(TLogon& l, const QString& escrita, int n)
{
    if (escrita != "cancela") {
        Retaguarda::Semeia(l, n);
        return;
    }
    Confiabilidade::Semeia(l, n);
    for (int i = 1; i <= n; ++i)
        QVERIFY(RegistraVenda(VendaDe(l, Nome(i)), l).Ok());
}

// The terminal's arguments for rows first..first+n-1 of the write.
QStringList Argumentos(const QString& banco, const QString& escrita, int primeira, int n, const QString& opcao = {})
{
    const QString modo = escrita == "importa" || escrita == "nota" ? QStringLiteral("entrada") : escrita;
    QString o = opcao;
    if (escrita == "importa")
        o = QStringLiteral("pedido");
    return {banco, modo, QString::number(primeira), QString::number(n), o.isEmpty() ? QStringLiteral("-") : o};
}

void Escritas()
{
    QTest::addColumn<QString>("escrita");
    QTest::newRow("payment on account") << "conta";
    QTest::newRow("sale cancellation") << "cancela";
    QTest::newRow("invoice entry") << "nota";
    QTest::newRow("invoice of a purchase order") << "importa";
    QTest::newRow("manual stock entry") << "movimento";
    QTest::newRow("withdrawal and top-up") << "sangria";
    QTest::newRow("purchase order number") << "pedido";
}

}  // namespace

class TestRetaguarda : public QObject {
    Q_OBJECT

private slots:
    void morte_data() { Escritas(); }

    // Killed at random moments while it writes: every write is whole or absent,
    // and a run afterwards does what is left, once.
    void morte()
    {
        QFETCH(QString, escrita);
        DB_FIXTURE(fx);
        const int n = Contagem(6), mortes = Contagem(2);
        Prepara(fx.logon(), escrita, n);
        int feitos = 0;
        if (escrita == "pedido")
            QCOMPARE(Confere(escrita, n, &feitos), QString());
        const int antes = feitos;
        // Embedded: one process at a time owns the file.
        fx.logon().Desconecta();
        const QStringList args = Argumentos(fx.Banco(), escrita, 1, n);
        const int mortos = MataVarias(args, mortes);
        QVERIFY(mortos >= 0);
        QString erro;
        QVERIFY2(fx.logon().Conecta(fx.Banco(), &erro), qPrintable(erro));
        QCOMPARE(Confere(escrita, n, &feitos), QString());
        qInfo("%d kills, %d of %d written", mortos, feitos - antes, n);
        const int depois = feitos;
        fx.logon().Desconecta();
        const QStringList saida = Saida(*Inicia(args));
        QVERIFY(fx.logon().Conecta(fx.Banco(), &erro));
        QVERIFY2(saida.filter(QStringLiteral("ERRO")).isEmpty(), qPrintable(saida.filter(QStringLiteral("ERRO")).join('\n')));
        QCOMPARE(Confere(escrita, n, &feitos), QString());
        // New order numbers are drawn again; every other row is written once.
        QCOMPARE(feitos, escrita == "pedido" ? depois + n : n);
    }

    void disputa_data() { Escritas(); }

    // Two terminals write at the same moment. One must win: the same sale
    // cancelled twice, the same purchase order booked twice. Both must happen:
    // two payments of one customer, invoices and entries of the same products
    // (the average formed over both), withdrawals, order numbers (all distinct).
    void disputa()
    {
        QFETCH(QString, escrita);
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        const int n = Contagem(6);
        Prepara(fx.logon(), escrita, n);
        QTemporaryDir encontro;
        // One must win, or both pay the same customers: the two meet at every row.
        const bool mesmas = escrita == "cancela" || escrita == "importa" || escrita == "conta";
        QStringList a = Argumentos(fx.Banco(), escrita, 1, n, "repete");
        QStringList b = Argumentos(fx.Banco(), escrita, mesmas ? 1 : n + 1, n, "repete");
        if (mesmas) {
            a << encontro.path() << "a";
            b << encontro.path() << "b";
        }
        const QStringList saida = Disputa(a, b);
        QVERIFY2(saida.filter(QStringLiteral("ERRO")).isEmpty(), qPrintable(saida.filter(QStringLiteral("ERRO")).join('\n')));
        QCOMPARE(saida.filter(QStringLiteral("FALTOU")), QStringList());
        const int feitas = int(saida.filter(QRegularExpression("^FEITO")).size());
        const QStringList recusas = saida.filter(QStringLiteral("RECUSA"));
        int feitos = 0, repetidos = 0;
        QCOMPARE(Confere(escrita, n, &feitos, &repetidos), QString());
        if (escrita == "cancela" || escrita == "importa") {
            QCOMPARE(feitas, n);
            QCOMPARE(recusas.size(), n);
            const QString motivo = escrita == "cancela" ? Cancelamento::kInexistente : kPedidoJaLancado;
            QCOMPARE(recusas.filter(motivo.simplified()).size(), n);
            QCOMPARE(feitos, n);
        } else {
            QCOMPARE(recusas, QStringList());
            QCOMPARE(feitas, 2 * n);
            if (escrita == "conta")
                QCOMPARE(repetidos, n);
            else
                QCOMPARE(feitos, escrita == "pedido" ? 3 * n : 2 * n);
        }
        if (escrita == "pedido") {
            QSet<QString> numeros;
            for (const QString& l : saida.filter("NUMERO"))
                numeros.insert(l);
            QCOMPARE(int(numeros.size()), 2 * n);
        }
    }
};

KESTROM_DB_TEST(TestRetaguarda)
#include "TestRetaguarda.moc"
