/*
 * Tests Logon in two parts: the choice of database path and query target, which is pure logic, and
 * the behaviour of the shared Logon connection. TestDatabaseChoice drives EscolheBanco and
 * TLogon::AlvoDe from data rows and needs no database. TestLogonDb opens a fixture per test and
 * works through the global Logon. It covers named queries from ExecutaSql, exact decimal binding,
 * Transacao guards, SQL error text, generator draws, and whether writes from another connection
 * (fx.OutroTerminal) can be seen.
 */
#include "foundation/Logon.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QSqlRecord>
#include <QTest>

class TestDatabaseChoice : public QObject {
    Q_OBJECT
private slots:
    // qxn is the library's answer, hasFile says whether a server file exists, file holds its
    // lines, and ip is the expected ipServidor. By the rows: "nil" ignores the file. A six-letter
    // answer takes the file's first line exactly as written, blanks included. A ten-letter answer
    // with a blank first line gets nothing. An address-like answer longer than seven characters is
    // kept unless the file's first line replaces it; a first line that does not start with a digit
    // clears it.
    void escolhe_data()
    {
        QTest::addColumn<QString>("qxn");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("ip");

        const QStringList ip10{"192.168.0.10"};
        QTest::newRow("nil ignores the file") << "nil" << true << ip10 << "";
        QTest::newRow("six-letter name, file with address") << "server" << true << ip10 << "192.168.0.10";
        QTest::newRow("six-letter name, no file") << "server" << false << QStringList() << "";
        QTest::newRow("ten-letter name, no file") << "servidorpc" << false << QStringList() << "";
        QTest::newRow("blank first line, address on the second") << "servidorpc" << true
                                                                  << QStringList{"   ", "192.168.0.10"} << "";
        QTest::newRow("address kept with its blanks") << "server" << true << QStringList{" 192.168.0.10 "}
                                                      << " 192.168.0.10 ";
        QTest::newRow("library address used as it is") << "10.0.0.200" << false << QStringList() << "10.0.0.200";
        QTest::newRow("short library answer, file ignored") << "abc" << true << ip10 << "";
        QTest::newRow("empty file keeps the library's") << "10.0.0.200" << true << QStringList() << "10.0.0.200";
        QTest::newRow("file address not starting with a digit") << "10.0.0.200" << true
                                                               << QStringList{"servidor.local"} << "";
        QTest::newRow("seven characters are too few") << "1.2.3.4" << false << QStringList() << "";
    }
    void escolhe()
    {
        QFETCH(QString, qxn);
        QFETCH(bool, hasFile);
        QFETCH(QStringList, file);
        QFETCH(QString, ip);
        const EscolhaBanco e = EscolheBanco(qxn, hasFile ? std::optional<QStringList>(file) : std::nullopt, "/x/K.FDB");
        QCOMPARE(e.ipServidor, ip);
        QCOMPARE(e.banco, ip.trimmed().isEmpty() ? QString("/x/K.FDB") : ip + ":/x/K.FDB");
    }

    // AlvoDe maps a query name to the query that serves it, ignoring case. Names without a target
    // of their own, such as FormaPaga, tipo, cliente and Pesquisa2, map to Atualiza.
    void alvo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("alvo");
        QTest::newRow("pesquisa") << "pesquisa" << "Pesquisa";
        QTest::newRow("PESQUISA") << "PESQUISA" << "Pesquisa";
        QTest::newRow("FormaPaga reaches Atualiza") << "FormaPaga" << "Atualiza";
        QTest::newRow("tipo") << "tipo" << "Atualiza";
        QTest::newRow("cliente") << "cliente" << "Atualiza";
        QTest::newRow("clientes") << "clientes" << "Clientes";
        QTest::newRow("despesas") << "Despesas" << "Despesas";
        QTest::newRow("entregador") << "ENTREGADOR" << "Entregador";
        QTest::newRow("pesquisa2 cannot be reached") << "Pesquisa2" << "Atualiza";
        QTest::newRow("navegar") << "navegar" << "Navegar";
    }
    void alvo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, alvo);
        QCOMPARE(TLogon::AlvoDe(nome), alvo);
    }
};
// Registered without the database fixture, since EscolheBanco and AlvoDe need none.
KESTROM_TEST(TestDatabaseChoice)

class TestLogonDb : public QObject {
    Q_OBJECT
private slots:
    void executaSqlOpensTheSameQuery()
    {
        DB_FIXTURE(fx);
        // The fixture's MOEDA table starts with five rows.
        QSqlQuery& a = Logon->ExecutaSql("pesquisa", "select count(*) from MOEDA", "open");
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toInt(), 5);
        // The name matches without regard to case, so this returns the same QSqlQuery object as
        // before. Opening it with new SQL and a bound value replaces the earlier result set.
        QSqlQuery& b = Logon->ExecutaSql("PESQUISA", "select MOEDA from MOEDA where MOEDA = ?", {"3"}, "OPEN");
        QCOMPARE(&a, &b);
        QVERIFY(b.next());
        QCOMPARE(b.value(0).toString(), QString("3"));
    }

    void boundValuesAreExact_data()
    {
        QTest::addColumn<QString>("valor");
        for (const char* v : {"1.005", "0.285", "1234567.891", "-0.500", "0.001", "99999999.999"})
            QTest::newRow(v) << v;
    }
    // Each value goes through Decimal into both QUANT and VALOR and must read back equal, with no
    // rounding through binary floating point; 1.005 and 0.285, for example, have no exact double.
    // NOMEP checks that an accented text containing an apostrophe survives binding.
    void boundValuesAreExact()
    {
        DB_FIXTURE(fx);
        QFETCH(QString, valor);
        const Decimal d = *Decimal::ParseSql(valor);
        Logon->ExecutaSql("Atualiza", "insert into MESA (MESA, QUANT, VALOR, NOMEP) values (?, ?, ?, ?)",
                          {"000001", QVariant::fromValue(d), QVariant::fromValue(d), QString("Feijão d'água")}, "EXEC");
        QSqlQuery& q = Logon->ExecutaSql("Pesquisa", "select QUANT, VALOR, NOMEP, ID from MESA where MESA = ?",
                                         {"000001"}, "OPEN");
        QVERIFY(q.next());
        QCOMPARE(Decimal::FromVariant(q.value(0)), d);
        QCOMPARE(Decimal::FromVariant(q.value(1)), d);
        QCOMPARE(q.value(2).toString(), QString("Feijão d'água"));
        // ID is left out of the insert, so a positive value shows the database filled it.
        QVERIFY(q.value(3).toInt() > 0);  // filled by the database
    }

    void transactionRollsBackUnlessCommitted()
    {
        DB_FIXTURE(fx);
        {
            Transacao t;
            // The guard leaves scope without Commit, so this insert is undone and the count below
            // is 0.
            Logon->Executa("insert into HISTORICO (HORA, OPERADOR, ACAO) values ('x', 'y', 'z')");
        }
        QCOMPARE(Logon->Valor("select count(*) from HISTORICO").toInt(), 0);
        {
            Transacao t;
            Logon->Executa("insert into HISTORICO (HORA, OPERADOR, ACAO) values ('x', 'y', 'z')");
            t.Commit();
        }
        // After Commit, the row counts here and also for a second connection.
        QCOMPARE(Logon->Valor("select count(*) from HISTORICO").toInt(), 1);
        // Another terminal sees the committed row at once.
        auto outro = fx.OutroTerminal();
        QCOMPARE(outro->Valor("select count(*) from HISTORICO").toInt(), 1);
    }

    // A guard made after another one committed, while that one is still in
    // scope, is a transaction of its own: its writes go back unless it commits.
    void guardaDepoisDeUmCommit()
    {
        DB_FIXTURE(fx);
        const QString insere = "insert into HISTORICO (HORA, OPERADOR, ACAO) values ('x', 'y', ?)";
        Transacao a;
        Logon->Executa(insere, {"a"});
        a.Commit();
        {
            Transacao b;
            Logon->Executa(insere, {"b"});
            // While b is open and not committed, another connection still sees only a's row.
            QCOMPARE(fx.OutroTerminal()->Valor("select count(*) from HISTORICO").toInt(), 1);
        }
        // b ended without Commit, so only a's committed row remains, even though a is still in
        // scope.
        QCOMPARE(Logon->Valor("select count(*) from HISTORICO").toInt(), 1);
        {
            Transacao c;
            Logon->Executa(insere, {"c"});
            c.Commit();
        }
        QCOMPARE(Logon->Valor("select count(*) from HISTORICO").toInt(), 2);
    }

    void sqlErrorCarriesTheDatabaseText()
    {
        DB_FIXTURE(fx);
        try {
            // A missing table must raise SqlError, and its text must carry the database's message,
            // which names the table.
            Logon->ExecutaSql("Atualiza", "select nada from TABELA_QUE_NAO_EXISTE", "OPEN");
            QFAIL("no error");
        } catch (const SqlError& e) {
            QVERIFY(e.Text().contains("TABELA_QUE_NAO_EXISTE", Qt::CaseInsensitive));
        }
    }

    void generatorDrawsAdvance()
    {
        DB_FIXTURE(fx);
        // Two draws from the BORDA generator are consecutive. A step of 0 returns the current
        // value, b, without advancing.
        const qint64 a = Logon->GeraId("BORDA");
        const qint64 b = Logon->GeraId("BORDA");
        QCOMPARE(b, a + 1);
        QCOMPARE(Logon->GeraId("BORDA", 0), b);
    }

    void freshReadsSeeOtherTerminals()
    {
        DB_FIXTURE(fx);
        auto outro = fx.OutroTerminal();
        // CONTCAIXA starts at 0. Another connection sets it to 7, and the ContCaixa query on Logon
        // must read 7 with no extra step on this side.
        QCOMPARE(Logon->Valor("select CAIXA from CONTCAIXA").toInt(), 0);
        outro->Executa("update CONTCAIXA set CAIXA = 7");
        QSqlQuery& q = Logon->ExecutaSql("ContCaixa", "select CAIXA from CONTCAIXA", "OPEN");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 7);
    }
};
// Registers TestLogonDb as a test that needs the database fixture.
KESTROM_DB_TEST(TestLogonDb)

#include "TestLogon.moc"
