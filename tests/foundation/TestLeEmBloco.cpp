// Reading past the driver: every field as the driver would have read it, bound
// values reaching the statement, failures thrown (also after rows were handed
// out), and each read seeing what other terminals committed before it.
#include "foundation/Logon.h"
#include "platform/LeituraEmBloco.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <future>

namespace {

const QString kLinha = "select CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CUSTO, ID from ESTFIC ";

void Insere(const QVariant& codigo, const QVariant& data, const QVariant& historico, const QString& saida,
            const QVariant& valor, const QVariant& nfiscal, const QVariant& custo)
{
    Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CUSTO) "
                   "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?)",
                   {codigo, data, historico, saida, valor, nfiscal, custo});
}

QVariant Nulo(QMetaType::Type t) { return QVariant(QMetaType(t)); }

}  // namespace

class TestLeEmBloco : public QObject {
    Q_OBJECT
private slots:
    void numeros_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<qint64>("milesimos");
        QTest::addColumn<qint64>("centavos");  // rounded half away from zero
        QTest::addColumn<qint64>("decimosDeMilesimo");
        QTest::newRow("thousandths") << "1234567.891" << qint64(1234567891) << qint64(123456789)
                                     << qint64(12345678910);
        QTest::newRow("negative half cent") << "-0.005" << qint64(-5) << qint64(-1) << qint64(-50);
        QTest::newRow("half cent") << "0.005" << qint64(5) << qint64(1) << qint64(50);
        QTest::newRow("below half a cent") << "-0.004" << qint64(-4) << qint64(0) << qint64(-40);
        QTest::newRow("whole") << "-1234.5" << qint64(-1234500) << qint64(-123450) << qint64(-12345000);
        QTest::newRow("largest") << "999999999999.999" << qint64(999999999999999) << qint64(100000000000000)
                                 << qint64(9999999999999990);
    }
    void numeros()
    {
        QFETCH(QString, valor);
        QFETCH(qint64, milesimos);
        QFETCH(qint64, centavos);
        QFETCH(qint64, decimosDeMilesimo);
        DB_FIXTURE(fx);
        Insere("1", QDate(2024, 3, 1), "x", valor, valor, 1, 0.5);
        int linhas = 0;
        Logon->LeEmBloco(kLinha, {}, [&](const LeituraEmBloco::Linha& l) {
            ++linhas;
            QCOMPARE(l.Casas(3), 3);
            QCOMPARE(l.Inteiro(3), milesimos);
            QCOMPARE(l.Milesimos(4), milesimos);
            QCOMPARE(l.Unidades(4, 2), centavos);
            QCOMPARE(l.Unidades(4, 4), decimosDeMilesimo);
        });
        QCOMPARE(linhas, 1);
    }

    // Text, dates, integers, floats and nulls as the driver reads them, rows in
    // the order asked, the values bound by type.
    void camposComoODriver()
    {
        DB_FIXTURE(fx);
        Insere("000001 ", QDate(2024, 3, 1), "Feijão d'água com açúcar e limão, à moda", "2.5", "0.1", 12, 0.5);
        Insere(Nulo(QMetaType::QString), Nulo(QMetaType::QDate), Nulo(QMetaType::QString), "1",
               Nulo(QMetaType::QString), Nulo(QMetaType::Int), Nulo(QMetaType::Double));
        Insere("000002", QDate(1858, 11, 17), "", "3", "0", 0, 1.25);
        Insere("000003", QDate(2024, 3, 1), "FORA", "4", "0", 0, 0);
        const QString sql = kLinha + "where (DATA <= ? or DATA is null) and SAIDA < ? and coalesce(HISTORICO, '') "
                                     "<> ? order by ID";
        const QVariantList valores{QDate(2024, 3, 1), QVariant::fromValue(*Decimal::ParseSql(u"3.5")), "FORA"};
        QStringList lidas;
        Logon->LeEmBloco(sql, valores, [&](const LeituraEmBloco::Linha& l) {
            QCOMPARE(l.Colunas(), 8);
            QStringList c;
            for (int i = 0; i < 3; ++i)
                c << (l.Nulo(i) ? "null" : "'" + l.Texto(i) + "'");
            if (!l.Nulo(1))
                c[1] = QDate::fromJulianDay(l.DiaJuliano(1)).toString(Qt::ISODate);
            for (int i = 3; i < 7; ++i)
                c << (l.Nulo(i) ? "null" : QString::number(i == 5 ? l.Inteiro(i) : l.Milesimos(i)));
            QVERIFY(l.Inteiro(7) > 0);
            lidas << c.join(u'|');
        });
        // The same rows through the driver.
        QStringList driver;
        QSqlQuery& q = Logon->ExecutaSql("Pesquisa", sql, valores, "OPEN");
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 3; ++i)
                c << (q.value(i).isNull() ? "null" : "'" + q.value(i).toString() + "'");
            if (!q.value(1).isNull())
                c[1] = q.value(1).toDate().toString(Qt::ISODate);
            for (int i = 3; i < 7; ++i)
                c << (q.value(i).isNull() ? "null"
                      : i == 5           ? q.value(i).toString()
                                         : QString::number(Decimal::FromVariant(q.value(i)).Milli()));
            driver << c.join(u'|');
        }
        QCOMPARE(lidas, driver);
        QCOMPARE(lidas, QStringList({"'000001 '|2024-03-01|'Feijão d'água com açúcar e limão, à moda'|2500|100|12|500",
                                     "null|null|null|1000|null|null|null",
                                     "'000002'|1858-11-17|''|3000|0|0|1250"}));
    }

    // FLOAT and DOUBLE PRECISION values exactly as the driver widens them (a
    // FLOAT cost of 1.0005 is 1.00049996...), nulls apart, other types 0.
    void reaisComoODriver()
    {
        DB_FIXTURE(fx);
        for (const QVariant& custo : {QVariant("1.0005"), QVariant("-0.285"), Nulo(QMetaType::Double),
                                      QVariant("12345678.9"), QVariant("0")})
            Insere("1", QDate(2024, 3, 1), "x", "1", "1", 1, custo);
        const QString sql = "select CUSTO, cast(CUSTO as double precision) * 3, ID from ESTFIC order by ID";
        QStringList lidas, driver;
        Logon->LeEmBloco(sql, {}, [&](const LeituraEmBloco::Linha& l) {
            for (int i = 0; i < 2; ++i)
                lidas << (l.Nulo(i) ? "null" : QString::number(l.Real(i), 'g', 17));
            QCOMPARE(l.Real(2), 0.0);
        });
        QSqlQuery& q = Logon->ExecutaSql("Pesquisa", sql, {}, "OPEN");
        while (q.next())
            for (int i = 0; i < 2; ++i)
                driver << (q.value(i).isNull() ? "null" : QString::number(q.value(i).toDouble(), 'g', 17));
        QCOMPARE(lidas, driver);
        QCOMPARE(lidas.size(), 10);
        QCOMPARE(lidas[0], QString::number(double(1.0005f), 'g', 17));
        QCOMPARE(lidas[4], QString("null"));
    }

    void falhasSaoLancadas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<int>("linhasAntes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("no such table") << "select X from TABELA_QUE_NAO_EXISTE" << QVariantList() << 0
                                       << "TABELA_QUE_NAO_EXISTE";
        QTest::newRow("values missing") << kLinha + "where ID = ?" << QVariantList() << 0 << "expected 1 values";
        // The second row divides by zero: the rows before it were handed out, and
        // the read still fails instead of ending there.
        QTest::newRow("failure after a row") << "select 1 / (SAIDA - 2) from ESTFIC" << QVariantList() << 1
                                             << "divide";
    }
    void falhasSaoLancadas()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(int, linhasAntes);
        QFETCH(QString, texto);
        DB_FIXTURE(fx);
        Insere("1", QDate(2024, 3, 1), "x", "1", "1", 1, 1);
        Insere("2", QDate(2024, 3, 1), "x", "2", "1", 1, 1);
        int linhas = 0;
        try {
            Logon->LeEmBloco(sql, valores, [&](const LeituraEmBloco::Linha&) { ++linhas; });
            QFAIL("no error");
        } catch (const SqlError& e) {
            QVERIFY2(e.Text().contains(texto, Qt::CaseInsensitive), qPrintable(e.Text()));
        }
        QVERIFY(linhas <= linhasAntes);  // the server may send the failure before the row
        // The connection goes on: an error thrown by the caller too leaves nothing open.
        try {
            Logon->LeEmBloco(kLinha, {}, [](const LeituraEmBloco::Linha&) { throw SqlError("parou", QString()); });
            QFAIL("no error");
        } catch (const SqlError& e) {
            QCOMPARE(e.Text(), QString("parou"));
        }
        Insere("3", QDate(2024, 3, 1), "x", "3", "1", 1, 1);
        Logon->LeEmBloco("select count(*) from ESTFIC", {}, [](const LeituraEmBloco::Linha& l) {
            QCOMPARE(l.Inteiro(0), 3);
        });
    }

    // Each read is a snapshot taken when it starts: it sees what another terminal
    // committed a moment before, and nothing committed while it reads.
    // A blob read whole in the snapshot, past the driver's segments (over 64 KB,
    // empty, null), and a blob identity that names none fails with the engine's words.
    void blobs()
    {
        DB_FIXTURE(fx);
        QByteArray grande(200003, Qt::Uninitialized);
        for (qsizetype i = 0; i < grande.size(); ++i)
            grande[i] = char((i * 7919) >> 3);
        Logon->Executa("insert into ESTFIC_PACOTE (ID, MES, OAT, DADOS) values (1, 1, 0, ?)", {grande});
        Logon->Executa("insert into ESTFIC_PACOTE (ID, MES, OAT, DADOS) values (2, 1, 0, ?)", {QByteArray("")});
        Logon->Executa("insert into ESTFIC_PACOTE (ID, MES, OAT, DADOS) values (3, 1, 0, null)");
        Logon->Executa("insert into ESTFIC_PACOTE (ID, MES, OAT, DADOS) values (4, 1, 0, ?)", {QByteArray("curto")});
        const auto foto = Logon->FotoEmBloco();
        QList<QByteArray> lidos;
        QString erro;
        Logon->LeEmBloco(*foto, "select DADOS from ESTFIC_PACOTE order by ID", {}, [&](const LeituraEmBloco::Linha& l) {
            QByteArray dados;
            if (l.Nulo(0))
                lidos << QByteArray("null");
            else if (foto->LeBlob(l.Blob(0), &dados, &erro))
                lidos << dados;
        });
        QCOMPARE(lidos.size(), 4);
        QVERIFY(lidos[0] == grande);
        QCOMPARE(lidos[1], QByteArray());
        QCOMPARE(lidos[2], QByteArray("null"));
        QCOMPARE(lidos[3], QByteArray("curto"));
        // One buffer read into again and again: a short blob keeps nothing of a long
        // one read before, and a copy taken of a read keeps what it read.
        QByteArray reusada, copia;
        QList<QByteArray> seguidos;
        Logon->LeEmBloco(*foto, "select DADOS from ESTFIC_PACOTE where ID in (1, 4) order by ID", {},
                         [&](const LeituraEmBloco::Linha& l) {
                             for (int vez = 0; vez < 2; ++vez) {
                                 QVERIFY(foto->LeBlob(l.Blob(0), &reusada, &erro));
                                 seguidos << QByteArray(reusada.constData(), reusada.size());
                                 if (copia.isNull())
                                     copia = reusada;
                             }
                         });
        QCOMPARE(seguidos.size(), 4);
        QVERIFY(seguidos[0] == grande && seguidos[1] == grande);
        QCOMPARE(seguidos[2], QByteArray("curto"));
        QCOMPARE(seguidos[3], QByteArray("curto"));
        QVERIFY(copia == grande);
        QByteArray dados("x");
        const char nenhum[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        QVERIFY(!foto->LeBlob(QByteArrayView(nenhum, 8), &dados, &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(dados.isEmpty());
    }

    void veOutroTerminal()
    {
        DB_FIXTURE(fx);
        auto outro = fx.OutroTerminal();
        auto conta = [] {
            qint64 n = -1;
            Logon->LeEmBloco("select count(*) from ESTFIC", {}, [&](const LeituraEmBloco::Linha& l) { n = l.Inteiro(0); });
            return n;
        };
        QCOMPARE(conta(), 0);
        outro->Executa("insert into ESTFIC (ID, CODIGO, SAIDA) values (GEN_ID(ESTFIC, 1), '1', 1)");
        outro->Executa("insert into ESTFIC (ID, CODIGO, SAIDA) values (GEN_ID(ESTFIC, 1), '2', 1)");
        QCOMPARE(conta(), 2);
        int linhas = 0;
        Logon->LeEmBloco("select ID from ESTFIC", {}, [&](const LeituraEmBloco::Linha&) {
            if (linhas++ == 0)
                outro->Executa("insert into ESTFIC (ID, CODIGO, SAIDA) values (GEN_ID(ESTFIC, 1), '3', 1)");
        });
        QCOMPARE(linhas, 2);
        QCOMPARE(conta(), 3);
    }

    // A read made ready here runs on a thread; through a server on a second
    // attachment, kept for the next such read, made again after one failed, ended
    // with the logon. It sees what was committed, not the caller's open writes; its
    // failures reach the call; a logon not connected refuses it at once.
    void aoLadoNumSegundoAnexo()
    {
        DB_FIXTURE(fx);
        Insere("1", QDate(2024, 3, 1), "x", "1", "1", 1, 1);
        const QString anexos = "select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0";
        auto outro = fx.OutroTerminal();
        const qint64 antes = Logon->Valor(anexos).toLongLong();
        const qint64 meu = outro->Valor("select current_connection from RDB$DATABASE").toLongLong();
        const int segundo = outro->ViaServidor() ? 1 : 0;
        auto aoLado = [&](const QString& sql) {
            const auto le = outro->LeEmBlocoAoLado(sql, {});
            QList<qint64> r;
            std::async(std::launch::async, [&] {
                le([&](const LeituraEmBloco::Linha& l) {
                    for (int c = 0; c < l.Colunas(); ++c)
                        r << l.Inteiro(c);
                });
            }).get();
            return r;
        };
        const QString sql = "select current_connection, (select count(*) from ESTFIC), "
                            "(select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0) from RDB$DATABASE";
        QList<qint64> r;
        {
            Transacao t(*outro);
            outro->Executa("insert into ESTFIC (ID, CODIGO, SAIDA) values (GEN_ID(ESTFIC, 1), '2', 1)");
            r = aoLado(sql);
            t.Commit();
        }
        const qint64 conexao = r.value(0);
        QVERIFY(conexao != 0);
        QCOMPARE(conexao != meu, segundo == 1);
        QCOMPARE(r.value(1), 1);
        QCOMPARE(r.value(2), antes + segundo);
        // Kept: the next read beside runs on it again.
        QCOMPARE(aoLado(sql), QList<qint64>({conexao, 2, antes + segundo}));
        QCOMPARE(Logon->Valor(anexos).toLongLong(), antes + segundo);
        try {
            aoLado("select X from TABELA_QUE_NAO_EXISTE");
            QFAIL("no error");
        } catch (const SqlError& e) {
            QVERIFY2(e.Text().contains("TABELA_QUE_NAO_EXISTE"), qPrintable(e.Text()));
        }
        if (segundo) {
            // Cut off by the server (a restart, a monitor): the read on it fails
            // once, and the next one runs on a new attachment.
            const qint64 atual = aoLado(sql).value(0);
            QVERIFY(atual != conexao);
            Logon->Executa("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", {atual});
            QVERIFY_THROWS_EXCEPTION(SqlError, aoLado(sql));
            const qint64 nova = aoLado(sql).value(0);
            QVERIFY(nova != atual && nova != meu);
        }
        outro.reset();
        QCOMPARE(Logon->Valor(anexos).toLongLong(), antes - 1);
        TLogon desconectado;
        QVERIFY_THROWS_EXCEPTION(SqlError, desconectado.LeEmBlocoAoLado("select 1 from RDB$DATABASE", {}));
    }
};
KESTROM_DB_TEST(TestLeEmBloco)

#include "TestLeEmBloco.moc"
