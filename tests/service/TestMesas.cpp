/*
 * Tests the rules for table names and the database work on tables: purging bad names, building the
 * table map, opening a table, grouping launched items, reading a table's header, and running a
 * schema upgrade. The helpers in the anonymous namespace write and read rows through the global
 * Logon. ComoTerminal points that global at a second connection for one scope, so two terminals
 * can act inside one test. Each database test starts from DB_FIXTURE, and the helpers use whatever
 * connection Logon points at when they are called.
 */
#include "foundation/Logon.h"
#include "foundation/Schema.h"
#include "closing/Mesas.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Makes another connection the global Logon for a while (a second terminal acting).
class ComoTerminal {
public:
    // Saves the current global connection and restores it in the destructor, so scopes that nest
    // unwind in reverse order.
    explicit ComoTerminal(TLogon& outro) : anterior_(Logon) { Logon = &outro; }
    ~ComoTerminal() { Logon = anterior_; }

private:
    TLogon* anterior_;
};

// Empty fechado or edely strings are bound as a null QVariant, so those columns get NULL rather
// than an empty string.
void Cabecalho(const QString& mesa, int status = 0, const QString& fechado = QString(), const QString& edely = QString())
{
    Logon->Executa("insert into CABMESA (MESA, STATUS, FECHADO, EDELY) values (?, ?, ?, ?)",
                   {mesa, status, fechado.isEmpty() ? QVariant() : QVariant(fechado),
                    edely.isEmpty() ? QVariant() : QVariant(edely)});
}

// "CODIGO;NOMEP;QUANT;VALOR;COMPL;VEND" launched on a table.
void Item(const QString& mesa, const QString& linha)
{
    // The line must have six ';' fields. VEND is bound as an integer, and the other fields are
    // bound as text for the database to convert.
    const QStringList c = linha.split(';');
    Logon->Executa("insert into MESA (MESA, CODIGO, NOMEP, QUANT, VALOR, COMPL, VEND) values (?, ?, ?, ?, ?, ?, ?)",
                   {mesa, c[0], c[1], c[2], c[3], c[4], c[5].toInt()});
}

QStringList Nomes(const QString& sql)
{
    QStringList r;
    // Collects the first column of every row, in the order the query returns them.
    QSqlQuery& q = Logon->ExecutaSql("Pesquisa", sql, QVariantList{}, "OPEN");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

int Conta(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); }

// Sets CAIXA on every CONTCAIXA row; CaixaAbertoAgora then reports this number instead of 0.
void AbreCaixa(int caixa) { Logon->Executa("update CONTCAIXA set CAIXA = ?", {caixa}); }

}  // namespace

// The name rule alone.
class TestNomeMesa : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs typed input with its canonical name. Plain numbers pad to six digits, a "(F)"
    // prefix is dropped and the rest cut to 13 characters, and seven- and ten-digit numbers stay
    // as typed.
    void canonico_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");
        QTest::newRow("number padded") << " 12 " << "000012";
        QTest::newRow("zero") << "0" << "000000";
        QTest::newRow("leading zeros kept at six") << "0012" << "000012";
        QTest::newRow("accents and case") << "café" << "CAFE";
        QTest::newRow("only a-z change case") << "mesa ñ 1" << "MESA N 1";
        QTest::newRow("apostrophe") << "bar d'água" << "BAR D.AGUA";
        QTest::newRow("(F) prefix") << "(F)12" << "000012";
        QTest::newRow("(f) prefix, blanks") << "(f)  12" << "000012";
        QTest::newRow("(F) keeps 13 characters") << "(F)ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLM";
        QTest::newRow("phone of seven digits") << "9912345" << "9912345";
        QTest::newRow("phone of ten digits that fits") << "1198765432" << "1198765432";
        QTest::newRow("ten digits too large") << "9876543210" << "9876543210";
        QTest::newRow("empty") << "   " << "";
    }
    void canonico()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        // Run on the canonical result, NomeCanonico must give the same name back, so a stored name
        // is never rewritten.
        QCOMPARE(NormalizaEntradaMesa(digitado), nome);
        // A stored canonical name must survive the purge.
        QCOMPARE(NomeCanonico(nome), nome);
    }
};
KESTROM_TEST(TestNomeMesa)

class TestMesas : public QObject {
    Q_OBJECT
private slots:
    void purges()
    {
        DB_FIXTURE(fx);
        // Nine headers are created, each with one item. The first purge reports 2 and the second
        // reports 0, so the purge finds nothing left to remove once it has run.
        for (const QString m : {"12", "mesa 1", "MESA 1", "000012", "9876543210", "", ".", "AVO1", "AVA"}) {
            Cabecalho(m);
            Item(m, "1;COCA;1;5;;1");
        }
        QCOMPARE(PurgaMesasInvalidas(), 2);
        PurgaMesasVazias();
        // The same four names must remain in both CABMESA and MESA, so headers and items are
        // purged together.
        const QStringList ficam{"000012", "9876543210", "AVA", "MESA 1"};
        QCOMPARE(Nomes("select MESA from CABMESA order by MESA"), ficam);
        QCOMPARE(Nomes("select MESA from MESA order by MESA"), ficam);
        QCOMPARE(PurgaMesasInvalidas(), 0);
    }

    void map()
    {
        DB_FIXTURE(fx);
        {
            Transacao t;
            // Table 201 exceeds the 200 buttons the map returns. Table 3 is at pre-bill with a
            // closing time, and table 5 carries EDELY 'S'.
            for (int i = 1; i <= 201; ++i) {
                const QString m = QString::number(i).rightJustified(6, '0');
                if (i == 3)
                    Cabecalho(m, 1, "21:30:00");
                else
                    Cabecalho(m, 0, QString(), i == 5 ? "S" : "");
            }
            t.Commit();
        }
        // The connection's statement counter shows that building the whole map costs one query.
        const qint64 antes = Logon->statements;
        const QList<BotaoMesa> touch = MapaMesas(true);
        QCOMPARE(Logon->statements - antes, 1);
        QCOMPARE(touch.size(), 200);
        QCOMPARE(touch.first().mesa, QString("000001"));
        QCOMPARE(touch.last().mesa, QString("000200"));  // the 201st gets no button
        QCOMPARE(touch[4].mesa, QString("000005"));
        // A pre-bill button's caption is the name, then "\r\n", then the closing time.
        QCOMPARE(touch[2].legenda, QString("000003\r\n21:30:00"));
        QVERIFY(touch[2].preConta);
        QCOMPARE(touch[1].legenda, QString("000002"));
        QVERIFY(!touch[1].preConta);

        // The comandas map leaves out the EDELY row, so index 4 is 000006 and the last button is
        // 000201. A third argument caps the count.
        const QList<BotaoMesa> comandas = MapaMesas(false);
        QCOMPARE(comandas.size(), 200);
        QCOMPARE(comandas[4].mesa, QString("000006"));  // EDELY rows only on the touch map
        QCOMPARE(comandas.last().mesa, QString("000201"));
        QCOMPARE(MapaMesas(false, 3).size(), 3);
    }

    void opens()
    {
        DB_FIXTURE(fx);
        // A fixed time and date make the stored HORA and DATA comparable.
        const QTime agora(21, 15, 7);
        const QDate hoje(2024, 3, 9);
        QCOMPARE(CaixaAbertoAgora(), 0);
        QCOMPARE(AbreMesa("000012", agora, hoje), Abertura::CaixaFechado);
        AbreCaixa(5);
        QCOMPARE(CaixaAbertoAgora(), 5);
        // "MESA 12 FUNDO" has 13 characters and is refused without writing a header, while the
        // 10-character name on 150 is accepted.
        QCOMPARE(AbreMesa("MESA 12 FUNDO", agora, hoje), Abertura::NomeLongo);
        QCOMPARE(Conta("select count(*) from CABMESA"), 0);

        QCOMPARE(AbreMesa("000012", agora, hoje), Abertura::Aberta);
        QCOMPARE(AbreMesa("000012", agora, hoje), Abertura::JaAberta);
        QCOMPARE(AbreMesa("ABCDEFGHIJ", agora, hoje), Abertura::Aberta);  // ten characters fit
        QSqlQuery& q = Logon->ExecutaSql("Pesquisa",
                                         "select CLIENTE, TAXA, COUVER, HORA, DATA, ID from CABMESA where MESA = '000012'",
                                         QVariantList{}, "OPEN");
        // Exactly one header exists, with defaults CLIENTE 0, TAXA 'N', COUVER 'N' and a non-null
        // ID.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toString(), QString("N"));
        QCOMPARE(q.value(2).toString(), QString("N"));
        QCOMPARE(q.value(3).toTime(), agora);
        QCOMPARE(q.value(4).toDate(), hoje);
        QVERIFY(!q.value(5).isNull());
        QVERIFY(!q.next());
    }

    void twoTerminalsOpenTheSameTable()
    {
        DB_FIXTURE(fx);
        AbreCaixa(1);
        auto outro = fx.OutroTerminal();
        {
            // This terminal has looked and found no header; the other one opens it now.
            Transacao t;
            // This terminal reads first inside its own transaction, then the other terminal opens
            // the table.
            QCOMPARE(Conta("select count(*) from CABMESA where MESA = '000007'"), 0);
            {
                ComoTerminal c(*outro);
                QCOMPARE(AbreMesa("000007", QTime(20, 0), QDate(2024, 3, 9)), Abertura::Aberta);
            }
            // This terminal has already seen no header, yet AbreMesa must still report JaAberta
            // and add no second row; the count after commit is 1.
            QCOMPARE(AbreMesa("000007", QTime(20, 0, 1), QDate(2024, 3, 9)), Abertura::JaAberta);
            t.Commit();
        }
        QCOMPARE(Conta("select count(*) from CABMESA where MESA = '000007'"), 1);
    }

    void upgradeWithDuplicateOpenNames()
    {
        DB_FIXTURE(fx);
        // Without the unique index, duplicate open names can be stored.
        Logon->Executa("drop index UX_CABMESA_MESA");
        Cabecalho("000012");
        Cabecalho("000012");
        const QString indice = "select count(*) from rdb$indices where rdb$index_name = 'UX_CABMESA_MESA'";
        // While the duplicates exist, the upgrade reports no errors and leaves the index absent;
        // rdb$indices is the Firebird index catalog.
        QCOMPARE(AtualizaBanco(*Logon), QStringList());
        QCOMPARE(Conta(indice), 0);
        QCOMPARE(Conta("select count(*) from CABMESA"), 2);
        // Once one of them is closed, the next start adds the index.
        Logon->Executa("delete from CABMESA where ID = (select min(ID) from CABMESA)");
        // Once only one row per name remains, the same upgrade creates the index.
        QCOMPARE(AtualizaBanco(*Logon), QStringList());
        QCOMPARE(Conta(indice), 1);
    }

    void itemList_data()
    {
        QTest::addColumn<QStringList>("itens");   // CODIGO;NOMEP;QUANT;VALOR;COMPL;VEND
        QTest::addColumn<QStringList>("linhas");  // NOMEP|QTDE|TOTAL|VEND
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("ficam");           // item rows left
        // Totals are quantity times price summed: 3×5 = 15,00. In the correction row, +1 and −1 at
        // 5 cancel and are deleted, leaving 6 + 2×3 = 12,00, with AGUA listed before COCA. A
        // correction by waiter 2 cancels nothing. A quantity of 0.0004 reads 0 and its row goes.
        QTest::newRow("three launches of one")
            << QStringList{"1;COCA;1;5;;1", "1;COCA;1;5;;1", "1;COCA;1;5;;1"} << QStringList{"COCA|3|15,00|1"} << "15,00"
            << 3;
        QTest::newRow("two prices")
            << QStringList{"1;COCA;1;5;;1", "1;COCA;1;6;;1"} << QStringList{"COCA|1|5,00|1", "COCA|1|6,00|1"} << "11,00"
            << 2;
        QTest::newRow("products not joined differ by COMPL")
            << QStringList{"2;PIZZA;1;30;A1;1", "2;PIZZA;1;30;A2;1"} << QStringList{"PIZZA|1|30,00|1", "PIZZA|1|30,00|1"}
            << "60,00" << 2;
        QTest::newRow("launch and correction go, other price stays")
            << QStringList{"1;COCA;1;5;;1", "1;COCA;-1;5;;1", "1;COCA;1;6;;1", "3;AGUA;2;3;;1"}
            << QStringList{"AGUA|2|6,00|1", "COCA|1|6,00|1"} << "12,00" << 2;
        QTest::newRow("correction by another waiter does not cancel")
            << QStringList{"1;COCA;1;5;;1", "1;COCA;-1;5;;2"} << QStringList{"COCA|1|5,00|1", "COCA|-1|-5,00|2"} << "0,00"
            << 2;
        QTest::newRow("quarter") << QStringList{"4;QUEIJO;0.25;8;;1"} << QStringList{"QUEIJO|0,25|2,00|1"} << "2,00" << 1;
        QTest::newRow("four ten-thousandths read 0")
            << QStringList{"4;QUEIJO;0.0004;8;;1"} << QStringList{} << "0,00" << 0;
    }
    void itemList()
    {
        QFETCH(QStringList, itens);
        QFETCH(QStringList, linhas);
        QFETCH(QString, total);
        QFETCH(int, ficam);
        DB_FIXTURE(fx);
        for (const QString& i : itens)
            Item("000012", i);
        // The −1 on table 000013 would cancel a COCA on 000012 if tables were mixed, so it must
        // survive.
        Item("000013", "1;COCA;-1;5;;1");  // another table is not touched
        // Spaces are passed in on purpose; the table is still found.
        const ListaComanda l = AtuaMesa(" 000012 ");
        QStringList vistas;
        for (const GrupoItem& g : l.grupos)
            vistas << QString("%1|%2|%3|%4").arg(g.nomep, g.qtde.FormatTrim(), g.Total().Format(2)).arg(g.vend);
        QCOMPARE(vistas, linhas);
        QCOMPARE(l.totalComanda.Format(2), total);
        QCOMPARE(Conta("select count(*) from MESA where MESA = '000012'"), ficam);
        QCOMPARE(Conta("select count(*) from MESA where MESA = '000013'"), 1);
    }

    void headerAndAdvance()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into VENDEDOR (CODIGO, NOME) values (3, 'JOAO')");
        Logon->Executa("insert into CABMESA (MESA, VENDEDOR, HORA, VALOR, STATUS) values ('000012', 3, '20:00:00', 10, 0)");
        Item("000012", "1;PRATO;1;35;;3");
        ListaComanda l = AtuaMesa("000012");
        QVERIFY(l.temCabecalho);
        QCOMPARE(l.garcom, QString("Garcom 3 / JOAO"));
        QCOMPARE(l.abertura, QString(" Abertura: 20:00:00"));
        QCOMPARE(l.antecipado.Format(2), QString("10,00"));
        QCOMPARE(l.totalComanda.Format(2), QString("35,00"));
        // aPagar is the comanda total minus the advance in CABMESA.VALOR: 35 − 10 = 25.
        QCOMPARE(l.aPagar.Format(2), QString("25,00"));
        QCOMPARE(l.vendedor, 3);
        QVERIFY(!l.preConta);
        Logon->Executa("update CABMESA set STATUS = 1, FECHADO = '22:10:00'");
        l = AtuaMesa("000012");
        QCOMPARE(l.abertura, QString(" Abertura: 20:00:00 - Fechada: 22:10:00"));
        QVERIFY(l.preConta);
        // For a table with no header or items, the result has no header, no groups and an empty
        // waiter line.
        l = AtuaMesa("000099");
        QVERIFY(!l.temCabecalho);
        QVERIFY(l.grupos.isEmpty());
        QCOMPARE(l.garcom, QString());
    }

    void refreshLeavesOtherTerminalsRows()
    {
        DB_FIXTURE(fx);
        auto outro = fx.OutroTerminal();
        // Clears the global hook when the test leaves scope, even if a QCOMPARE returns early.
        struct Limpa {
            ~Limpa() { AtuaMesaAntesDeApagar = nullptr; }
        } limpa;
        // An identical item launched by another terminal after the list was read.
        Item("000012", "1;COCA;1;5;;1");
        Item("000012", "1;COCA;-1;5;;1");
        // The hook runs between reading the list and deleting the cancelled rows. Here it adds an
        // identical +1 from the other terminal, and only that row may remain afterwards.
        AtuaMesaAntesDeApagar = [&] {
            ComoTerminal c(*outro);
            Item("000012", "1;COCA;1;5;;1");
        };
        QCOMPARE(AtuaMesa("000012").grupos.size(), 1);
        QCOMPARE(Conta("select count(*) from MESA"), 1);
        QCOMPARE(Decimal::FromVariant(Logon->Valor("select sum(QUANT) from MESA")), Decimal::FromInt(1));

        // Another terminal removes one of the cancelled rows meanwhile: the group
        // stays whole for a later refresh and the list still comes back.
        Logon->Executa("delete from MESA");
        Item("000012", "1;COCA;1;5;;1");
        Item("000012", "1;COCA;-1;5;;1");
        // This time the other terminal deletes the −1 first, so the +1 is kept rather than removed
        // alone, and AtuaMesa still returns one group.
        AtuaMesaAntesDeApagar = [&] {
            ComoTerminal c(*outro);
            Logon->Executa("delete from MESA where QUANT < 0");
        };
        QCOMPARE(AtuaMesa("000012").grupos.size(), 1);
        QCOMPARE(Conta("select count(*) from MESA"), 1);
        QCOMPARE(Decimal::FromVariant(Logon->Valor("select sum(QUANT) from MESA")), Decimal::FromInt(1));
    }
};
KESTROM_DB_TEST(TestMesas)

#include "TestMesas.moc"
