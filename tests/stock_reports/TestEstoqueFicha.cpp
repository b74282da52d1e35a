#include "stock_reports/EstoqueFicha.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"
#include "EstoqueTeste.h"

#include <QTest>

using namespace EstoqueTeste;

class TestEstoqueFicha : public QObject {
    Q_OBJECT
private slots:
    // Stored average and balance before, then an entry: the new MEDIO, or the
    // product left as it was when no average can form.
    void medioDeUmaEntrada_data()
    {
        QTest::addColumn<QString>("medio");
        QTest::addColumn<QString>("saldo");  // as entries (negative: exits)
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("esperado");  // empty: product unchanged
        QTest::newRow("first entry ignores old average") << "99" << "" << "10" << "4" << "4.000";
        QTest::newRow("negative balance") << "10" << "-2" << "5" << "12" << "13.333";
        QTest::newRow("zero divisor") << "7" << "-5" << "5" << "3" << "";
        QTest::newRow("large balance") << "2" << "2500" << "100" << "3" << "2.038";
    }
    void medioDeUmaEntrada()
    {
        QFETCH(QString, medio);
        QFETCH(QString, saldo);
        QFETCH(QString, quant);
        QFETCH(QString, custo);
        QFETCH(QString, esperado);
        DB_FIXTURE(fx);
        Produto("000001", "A", 1, medio.toLatin1().constData(), "1", "2");
        if (saldo.startsWith('-'))
            Ficha("000001", QDate(2024, 1, 1), "", saldo.mid(1).toLatin1().constData());
        else if (!saldo.isEmpty())
            Ficha("000001", QDate(2024, 1, 1), saldo.toLatin1().constData(), "");
        EstoqueFicha::Movimento m;
        m.codigo = "000001";
        m.data = QDate(2024, 2, 1);
        m.historico = "NF";
        m.entrada = *Decimal::ParseSql(quant);
        m.saida = Decimal();
        m.valor = m.custo = *Decimal::ParseSql(custo);
        m.venda = Decimal::FromInt(9);
        m.formaMedio = true;
        EstoqueFicha::Produto r{};
        EstoqueFicha::EmTransacao(fx.logon(), [&] { r = EstoqueFicha::Lanca(fx.logon(), m); });
        QCOMPARE(Linhas("select count(*) from ESTFIC where HISTORICO = 'NF'"), 1);
        if (esperado.isEmpty()) {
            QVERIFY(r == EstoqueFicha::Produto::Inalterado);
            QCOMPARE(Medio("000001"), *Decimal::ParseSql(medio));
            QCOMPARE(Num("select VALOR from PRODUTOS"), Decimal::FromInt(2));
        } else {
            QVERIFY(r == EstoqueFicha::Produto::Atualizado);
            QCOMPARE(Medio("000001").ToSql(), esperado);
            QCOMPARE(Num("select CUSTO from PRODUTOS"), m.custo);
            QCOMPARE(Num("select VALOR from PRODUTOS"), Decimal::FromInt(9));
        }
    }

    void saldosSomamSoOQueEstaPreenchido()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A");
        Produto("000002", "B", 2);
        Ficha("000001", QDate(2024, 1, 1), "10", "");
        Ficha("000001", QDate(2024, 1, 5), "", "3");
        Ficha("000001", QDate(2024, 1, 9), "0", "1.5");
        Ficha("000002", QDate(2024, 1, 5), "2", "2");  // moved, sums to zero
        auto& l = fx.logon();
        QCOMPARE(EstoqueFicha::Saldo(l, "000001").ToSql(), QString("5.500"));
        QCOMPARE(EstoqueFicha::Saldo(l, "000001", QDate(2024, 1, 5)).ToSql(), QString("7.000"));
        QCOMPARE(EstoqueFicha::Saldo(l, "999999"), Decimal());
        const auto todos = EstoqueFicha::TotaisPorProduto(l);
        QCOMPARE(todos.size(), 2);
        QCOMPARE(todos["000001"].entradas.ToSql(), QString("10.000"));
        QCOMPARE(todos["000001"].saidas.ToSql(), QString("4.500"));
        QVERIFY(todos.contains("000002") && todos["000002"].Saldo().IsZero());
        const auto periodo = EstoqueFicha::TotaisPorProduto(l, QDate(2024, 1, 5), QDate(2024, 1, 9));
        QCOMPARE(periodo["000001"].entradas.ToSql(), QString("0.000"));
        QCOMPARE(periodo["000001"].saidas.ToSql(), QString("4.500"));
        const auto grupo = EstoqueFicha::TotaisPorProduto(l, std::nullopt, QDate(2024, 1, 4), 1);
        QCOMPARE(grupo.keys(), QList<QString>{"000001"});
        QCOMPARE(grupo["000001"].Saldo().ToSql(), QString("10.000"));
        QCOMPARE(EstoqueFicha::SaldoTexto(Decimal::FromInt(2500)), QString("       2.500"));
    }

    // A terminal that started its booking before another one committed an entry
    // of the same product waits, conflicts, and books again over the new balance.
    void doisTerminaisNoMesmoProduto()
    {
        DB_FIXTURE(fx);
        Produto("000001", "A", 1, "2");
        Ficha("000001", QDate(2024, 1, 1), "10", "");
        auto outro = fx.OutroTerminal();
        auto entrada = [](const char* q, const char* c) {
            EstoqueFicha::Movimento m;
            m.codigo = "000001";
            m.data = QDate(2024, 2, 1);
            m.historico = "E";
            m.entrada = *Decimal::ParseSql(QString::fromLatin1(q));
            m.valor = m.custo = *Decimal::ParseSql(QString::fromLatin1(c));
            m.formaMedio = true;
            return m;
        };
        int tentativas = 0;
        EstoqueFicha::EmTransacao(fx.logon(), [&] {
            if (++tentativas == 1)  // the other terminal commits inside this one's snapshot
                EstoqueFicha::EmTransacao(*outro, [&] { EstoqueFicha::Lanca(*outro, entrada("10", "4")); });
            EstoqueFicha::Lanca(fx.logon(), entrada("20", "6"));
        });
        QCOMPARE(tentativas, 2);
        QCOMPARE(Linhas("select count(*) from ESTFIC where HISTORICO = 'E'"), 2);
        // 10 at 2, then 10 at 4 -> 3; then 20 at 6 over 20 at 3 -> 4.5
        QCOMPARE(Medio("000001").ToSql(), QString("4.500"));
    }
};
KESTROM_DB_TEST(TestEstoqueFicha)

#include "TestEstoqueFicha.moc"
