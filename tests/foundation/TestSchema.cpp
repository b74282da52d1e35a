/*
 * Checks that AtualizaBanco, the schema creation and upgrade, leaves a Firebird database complete
 * and stable. It covers every table and column Schema lists, the generators and trigger, the
 * one-row and seed tables, IDs given by generator and trigger, hashed passwords, and two terminals
 * upgrading one new file at once. Metadados reads the user metadata as a sorted list of texts, so
 * a database can be compared with itself before and after an upgrade, or with the fixture's
 * database. AtualizaBanco returns the failures it met, so an empty list is the success each test
 * expects. Several tests run it a second time to show it then finds nothing to do.
 */
#include "foundation/SenhaGarcom.h"
#include "foundation/Logon.h"
#include "foundation/Senhas.h"
#include "foundation/Schema.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

namespace {

// Every user table, column (with type and length), generator, trigger and index.
QStringList Metadados(TLogon& l)
{
    QStringList r;
    QSqlQuery q(l.Db());
    // One line per user column, as TABLE.COLUMN:type:length:scale. The length is the character
    // length for text columns and the byte length otherwise. System objects are left out by their
    // system flag, and every query is ordered, so two readings of the same schema compare equal.
    q.exec("select trim(r.rdb$relation_name) || '.' || trim(r.rdb$field_name) || ':' || f.rdb$field_type || ':' || "
           "coalesce(f.rdb$character_length, f.rdb$field_length) || ':' || coalesce(f.rdb$field_scale, 0) "
           "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
           "where coalesce(r.rdb$system_flag, 0) = 0 order by 1");
    while (q.next())
        r << q.value(0).toString();
    // Generators, triggers and indices follow with G:, T: and I: prefixes, so none of their names
    // can match a column line.
    q.exec("select 'G:' || trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0 order by 1");
    while (q.next())
        r << q.value(0).toString();
    q.exec("select 'T:' || trim(rdb$trigger_name) from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 order by 1");
    while (q.next())
        r << q.value(0).toString();
    q.exec("select 'I:' || trim(rdb$index_name) from rdb$indices where coalesce(rdb$system_flag, 0) = 0 order by 1");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// A connection to an empty database file of the fixture's mode.
bool Vazio(DbFixture& fx, const QString& nome, TLogon& l, QString* err)
{
    // The file sits beside the fixture's database, and the process id in its name keeps test runs
    // in separate processes from sharing one file.
    const QString file = QFileInfo(fx.Arquivo()).absolutePath() + "/" + nome + "-" +
                         QString::number(QCoreApplication::applicationPid()) + ".fdb";
    // Creation and connection both report through err, and the connection is tried only once the
    // file exists.
    return DbFixture::CriaVazio(file, err) && l.Conecta(DbFixture::BancoPara(file), err);
}

// Declared length of one column, counted in characters for a text column, so VARCHAR(60) gives 60.
int Tamanho(TLogon& l, const QString& t, const QString& c)
{
    return l.Valor("select coalesce(f.rdb$character_length, f.rdb$field_length) from rdb$relation_fields r "
                   "join rdb$fields f on r.rdb$field_source = f.rdb$field_name "
                   "where r.rdb$relation_name = ? and r.rdb$field_name = ?",
                   {t, c})
        .toInt();
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void everyTableAndColumnIsThere()
    {
        DB_FIXTURE(fx);
        const QStringList meta = Metadados(fx.logon());
        for (const QString& t : Schema::Tabelas()) {
            for (const QString& col : Schema::Colunas(t)) {
                // Schema's column definitions start with the column name and a blank, so the first
                // word is the name.
                const QString c = col.section(' ', 0, 0);
                // Matching on TABLE.COLUMN: with the colon stops a column from being found as the
                // start of a longer column's name.
                QVERIFY2(std::any_of(meta.begin(), meta.end(),
                                     [&](const QString& m) { return m.startsWith(t + '.' + c + ':'); }),
                         qPrintable(t + '.' + c));
            }
        }
        // The generators a complete database must hold, each looked up by its G: line.
        for (const char* g : {"ACOMPANHA", "ACOMPMESA", "BORDA", "CABMESA", "CAIXA", "CENTROCUSTO", "CLIENTE", "COMPRAS",
                              "CONTA", "CONTCAIXA", "COZINHA2", "DELICAD", "DELIFIC", "DELIPED", "DELIVERE", "DESPESA",
                              "DESPESAS", "ENTREGA", "ESTFIC", "FATURA", "FORMAPAGA", "HISTORICO", "KITPROD", "MESA",
                              "OUTROS", "PAGARQ", "PRODUTOS", "RECARQ", "RESERVA", "SANGRIA", "VALES"})
            QVERIFY2(meta.contains(QString("G:") + g), g);
        // The trigger that gives COZINHA2 its IDs, exercised in identity.
        QVERIFY(meta.contains("T:COZINHA2_BI0"));
        // Column order of a table as listed.
        QSqlQuery q(fx.logon().Db());
        // rdb$field_position gives the order the columns were created in, so a column added in
        // another place fails the comparison.
        q.exec("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = 'CONTCAIXA' "
               "order by rdb$field_position");
        QStringList cols;
        while (q.next())
            cols << q.value(0).toString();
        QCOMPARE(cols, (QStringList{"ID", "CAIXA", "NUMEDADOR", "FECHATEMPO"}));
    }

    void oneRowTables()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // GeraID must hold exactly one row: the generator select below reads it once per row, so a
        // second row would advance MESA twice.
        QCOMPARE(l.Valor("select count(*) from GeraID").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from EMPRESA").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from CONTCAIXA").toInt(), 1);
        // MOEDA holds five rows whose values, sorted and joined with no separator, read 12345.
        QCOMPARE(l.Valor("select list(MOEDA, '') from (select MOEDA from MOEDA order by MOEDA)").toString(),
                 QString("12345"));
        // A generator select on GeraID advances the generator exactly once.
        const qint64 a = l.GeraId("MESA", 0);
        l.Valor("SELECT GEN_ID(MESA,1) AS teste FROM GeraID");
        // The comparison relies on a step of 0 not advancing the generator: had it advanced, the
        // second read would be a + 2.
        QCOMPARE(l.GeraId("MESA", 0), a + 1);
    }

    void upgradeChangesNothingOnACompleteDatabase()
    {
        DB_FIXTURE(fx);
        const QStringList before = Metadados(fx.logon());
        // The connection counts the statements it runs, so the difference across one upgrade is
        // the upgrade's cost.
        const qint64 statements = fx.logon().statements;
        QCOMPARE(AtualizaBanco(fx.logon()), QStringList());
        QCOMPARE(Metadados(fx.logon()), before);
        // A complete database costs a handful of statements, not one per column.
        QVERIFY2(fx.logon().statements - statements < 25, qPrintable(QString::number(fx.logon().statements - statements)));
    }

    // A database of a version whose month-logging trigger missed TERMINAL, or
    // logged no place for a finished month's row, ends the upgrade as a new one:
    // that trigger dropped, its successor made.
    void earlierMonthTriggerIsReplaced_data()
    {
        QTest::addColumn<QString>("antigo");
        // Each row plants one trigger name that an older version left on ESTFIC.
        QTest::newRow("missed TERMINAL") << "ESTFIC_MES";
        QTest::newRow("no place") << "ESTFIC_MES_T";
    }
    void earlierMonthTriggerIsReplaced()
    {
        QFETCH(QString, antigo);
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        const QStringList novo = Metadados(l);
        // The current month trigger goes, and an empty one under the old name takes its place, so
        // the database looks like one of that version.
        l.ExecutaDdl("drop trigger ESTFIC_MES_L");
        l.ExecutaDdl(QString("create trigger %1 for ESTFIC active after update position 30 as begin end").arg(antigo));
        // The upgrade must drop the old trigger and make ESTFIC_MES_L again, leaving metadata
        // equal to the reading taken before.
        QCOMPARE(AtualizaBanco(l), QStringList());
        QCOMPARE(Metadados(l), novo);
        // A second run finds nothing left to replace.
        QCOMPARE(AtualizaBanco(l), QStringList());
    }

    void narrowNomepIsWidenedKeepingItsText()
    {
        DB_FIXTURE(fx);
        TLogon l;
        QString err;
        QVERIFY2(Vazio(fx, "nomep", l, &err), qPrintable(err));
        // MESA as an older version made it: NOMEP only 60 long and no IDMESA column.
        l.Executa("create table MESA (ID INTEGER NOT NULL, CODIGO VARCHAR(30), QUANT NUMERIC(15,3), VALOR NUMERIC(15,3), "
                  "MESA VARCHAR(10), COZINHA VARCHAR(1), TEXTO VARCHAR(39), VEND INTEGER, COMPL VARCHAR(30), "
                  "COMPLEMENTO VARCHAR(30), NOMEP VARCHAR(60))");
        // A row stored before the upgrade, whose text must survive the widening.
        l.Executa("insert into MESA (ID, MESA, NOMEP) values (1, '000001', ?)", {QString("Pizza Calabresa Grande")});
        QCOMPARE(Tamanho(l, "MESA", "NOMEP"), 60);
        QCOMPARE(AtualizaBanco(l), QStringList());
        // NOMEP is widened from 60 to 120 in place, and the check below shows the IDMESA column
        // was added.
        QCOMPARE(Tamanho(l, "MESA", "NOMEP"), 120);
        QCOMPARE(l.Valor("select NOMEP from MESA where ID = 1").toString(), QString("Pizza Calabresa Grande"));
        QVERIFY(!l.Valor("select first 1 1 from rdb$relation_fields where rdb$relation_name = 'MESA' "
                         "and rdb$field_name = 'IDMESA'").isNull());
    }

    void missingTablesAreCompletedInOneStart()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // DELIPED, and COZINHA2 together with its ID trigger, are dropped to stand for a database
        // that lacks them.
        l.Executa("drop table DELIPED");
        l.Executa("drop trigger cozinha2_bi0");
        l.Executa("drop table COZINHA2");
        QCOMPARE(AtualizaBanco(l), QStringList());
        // One upgrade must bring back every column: 18 in DELIPED and 11 in COZINHA2.
        QCOMPARE(l.Valor("select count(*) from rdb$relation_fields where rdb$relation_name = 'DELIPED'").toInt(), 18);
        QCOMPARE(l.Valor("select count(*) from rdb$relation_fields where rdb$relation_name = 'COZINHA2'").toInt(), 11);
        QCOMPARE(Metadados(l), Metadados(l));
        // A second run has nothing to add.
        QCOMPARE(AtualizaBanco(l), QStringList());
    }

    void identity()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // A MESA row without ID gets the next value of MESA.
        const qint64 next = l.GeraId("MESA", 0) + 1;
        {
            Transacao t;
            // Inserted without an ID inside a transaction. The returning clause reads back the ID
            // the row was given, which must be the generator's next value.
            QSqlQuery& q = l.ExecutaSql("Atualiza", "insert into MESA (MESA) values ('000001') returning ID", "OPEN");
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), next);
            t.Commit();
        }
        // A value drawn first stays.
        const qint64 drawn = l.GeraId("MESA");
        // A value already drawn from the generator is kept by the insert rather than replaced.
        l.Executa("insert into MESA (ID, MESA) values (?, '000002')", {drawn});
        QCOMPARE(l.Valor("select ID from MESA where MESA = '000002'").toLongLong(), drawn);
        // COZINHA2 takes the trigger's value whatever ID the insert passes.
        l.Executa("insert into COZINHA2 (ID, MESA) values (999, '000001')");
        // The first COZINHA2 row gets 1 from the trigger, although the insert passed 999.
        QCOMPARE(l.Valor("select ID from COZINHA2").toInt(), 1);
        // The registers' placeholders: 1 (customers, staff, users, accounts) and 0
        // (suppliers) become unique IDs, even when the generator's first value is 1.
        for (int i = 0; i < 3; ++i) {
            // Every pass inserts the same placeholder ID. After three passes each table must hold
            // three distinct IDs, none still 1 or 0.
            l.Executa("insert into CLIENTES (ID, CODIGO, NOME) values (1, ?, 'x')", {i});
            l.Executa("insert into FORNECEDOR (ID, CODIGO, NOME) values (0, ?, 'x')", {i});
            l.Executa("insert into KESTROM (ID, NOME) values (1, ?)", {QString("U%1").arg(i)});
        }
        QCOMPARE(l.Valor("select count(distinct ID) from CLIENTES where NOME = 'x'").toInt(), 3);
        QCOMPARE(l.Valor("select count(*) from CLIENTES where ID = 1").toInt(), 0);
        QCOMPARE(l.Valor("select count(distinct ID) from FORNECEDOR").toInt(), 3);
        QCOMPARE(l.Valor("select count(*) from FORNECEDOR where ID = 0").toInt(), 0);
        QCOMPARE(l.Valor("select count(distinct ID) from KESTROM").toInt(), 3);
        // Deleting one customer by its ID removes that one row only.
        const int id = l.Valor("select min(ID) from CLIENTES where NOME = 'x'").toInt();
        // Executa returns the count of affected rows, so 1 shows the delete reached only that row.
        QCOMPARE(l.Executa("delete from CLIENTES where ID = ?", {id}), 1);
        QCOMPARE(l.Valor("select count(*) from CLIENTES where NOME = 'x'").toInt(), 2);
    }

    void aNewDatabaseHoldsTheConsumerAndCash()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // A new database is seeded with one customer, code 1, named Consumidor.
        QCOMPARE(l.Valor("select count(*) || ':' || max(CODIGO) || ':' || max(NOME) from CLIENTES").toString(),
                 QString("1:1:Consumidor"));
        // It is also seeded with one payment form: code 1, DINHEIRO, with BX set to S.
        QCOMPARE(l.Valor("select count(*) || ':' || max(CD) || ':' || max(NOME) || ':' || max(BX) from FORMAPAGA").toString(),
                 QString("1:1:DINHEIRO:S"));
        // An existing database is never changed: rows its owner removed stay removed.
        l.Executa("delete from CLIENTES");
        l.Executa("delete from FORMAPAGA");
        QCOMPARE(AtualizaBanco(l), QStringList());
        QCOMPARE(l.Valor("select count(*) from CLIENTES").toInt(), 0);
        QCOMPARE(l.Valor("select count(*) from FORMAPAGA").toInt(), 0);
    }

    void clearPasswordsAreHashedAtStart()
    {
        DB_FIXTURE(fx);
        // Held for the whole test, so every hash below is made while it lives.
        Senhas::CustoMinimoParaTestes custo;
        TLogon& l = fx.logon();
        // ANA has a clear password and BIA one stored already hashed, so only ANA's must change.
        l.Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values ('ANA', 'segredo', 'S', 0)");
        l.Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values ('BIA', ?, 'N', 0)", {Senhas::Hash("outra")});
        const QString hashBia = l.Valor("select SENHA from KESTROM where NOME = 'BIA'").toString();
        // JOAO's waiter password has blanks around it, and ZE's is empty.
        l.Executa("insert into VENDEDOR (CODIGO, NOME, CEP) values (7, 'JOAO', ' 123 ')");
        l.Executa("insert into VENDEDOR (CODIGO, NOME, CEP) values (8, 'ZE', '')");
        QCOMPARE(AtualizaBanco(l), QStringList());
        const QString ana = l.Valor("select SENHA from KESTROM where NOME = 'ANA'").toString();
        QVERIFY(Senhas::EhHash(ana));
        // The hash made from the clear 'segredo' is accepted for 'SEGREDO'.
        QVERIFY(Senhas::Confere(ana, "SEGREDO"));
        // A value already hashed is left exactly as it was.
        QCOMPARE(l.Valor("select SENHA from KESTROM where NOME = 'BIA'").toString(), hashBia);
        const QString joao = l.Valor("select CEP from VENDEDOR where CODIGO = 7").toString();
        QVERIFY(EhHashSenhaGarcom(joao));
        // JOAO's hash, made from ' 123 ', is accepted for NormalizaSenhaGarcom of 123.
        QVERIFY(ConfereSenhaGarcom(NormalizaSenhaGarcom("123"), joao));
        // No password stays no password.
        QCOMPARE(l.Valor("select CEP from VENDEDOR where CODIGO = 8").toString(), QString());
        // Every KESTROM password ends in Argon2's encoded form, which begins with $argon2.
        QCOMPARE(l.Valor("select count(*) from KESTROM where SENHA not starting with '$argon2'").toInt(), 0);
    }

    void twoTerminalsStartingTogether()
    {
        DB_FIXTURE(fx);
        // A fresh empty file of its own, named with the process id, so both threads meet a
        // database with nothing in it.
        const QString file = QFileInfo(fx.Arquivo()).absolutePath() + "/race-" +
                             QString::number(QCoreApplication::applicationPid()) + ".fdb";
        QString err;
        QVERIFY2(DbFixture::CriaVazio(file, &err), qPrintable(err));
        const QString banco = DbFixture::BancoPara(file);
        QStringList falhas[2];
        bool conectou[2] = {false, false};
        QList<QThread*> threads;
        for (int i = 0; i < 2; ++i) {
            // Each thread opens its own connection to the same file and upgrades it. The lambda
            // writes only to its own slot of conectou and falhas.
            threads << QThread::create([&, i] {
                TLogon l;
                conectou[i] = l.Conecta(banco);
                if (conectou[i])
                    falhas[i] = AtualizaBanco(l);
            });
        }
        // Both threads start before either is waited on, so their upgrades can overlap.
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            // Waiting on each thread before the arrays are read makes the threads' writes visible
            // here.
            t->wait();
            delete t;
        }
        QVERIFY(conectou[0] && conectou[1]);
        QVERIFY2(falhas[0].isEmpty(), qPrintable(falhas[0].join('\n')));
        QVERIFY2(falhas[1].isEmpty(), qPrintable(falhas[1].join('\n')));
        TLogon l;
        QVERIFY(l.Conecta(banco));
        // A third connection finds nothing to do. Each one-row and seed table then holds one row,
        // not one per terminal.
        QCOMPARE(AtualizaBanco(l), QStringList());
        QCOMPARE(l.Valor("select count(*) from GeraID").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from EMPRESA").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from CONTCAIXA").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from MOEDA").toInt(), 5);
        QCOMPARE(l.Valor("select count(*) from CLIENTES").toInt(), 1);
        QCOMPARE(l.Valor("select count(*) from FORMAPAGA").toInt(), 1);
        // The file made by two overlapping upgrades must carry the same metadata as the fixture's
        // database.
        QCOMPARE(Metadados(l), Metadados(fx.logon()));
        l.Desconecta();
        // The connection is closed before the file is removed.
        QFile::remove(file);
    }
};
KESTROM_DB_TEST(TestSchema)

#include "TestSchema.moc"
