// The year reports read the product register from its pack: whatever another
// terminal changes in it afterwards, or was changing while the pack was kept, the
// rows read equal the plain select of the register.
#include "EstoqueTeste.h"
#include "foundation/PacoteProdutos.h"
#include "platform/LeituraEmBloco.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <limits>
#include <optional>

using namespace EstoqueTeste;

namespace {

QString Linha(const PacoteProdutos::Produto& p)
{
    using namespace PacoteProdutos;
    auto texto = [&](QByteArrayView b, quint8 nulo) {
        return (p.nulos & nulo) ? QStringLiteral("<null>") : u'[' + QString::fromUtf8(b) + u']';
    };
    auto numero = [&](qint64 v, quint8 nulo) { return (p.nulos & nulo) ? QStringLiteral("<null>") : QString::number(v); };
    return QStringList{QString::number(p.id), texto(p.codigo, kSemCodigo), texto(p.nome, kSemNome),
                       texto(p.unidade, kSemUnidade), numero(p.classe, kSemClasse),
                       numero(p.fornecedor, kSemFornecedor), numero(p.valor, kSemValor), numero(p.custo, kSemCusto)}
        .join(u'|');
}

// The register as the plain select gives it, in its stored order.
QStringList Tabela(TLogon& l)
{
    QStringList r;
    l.LeEmBloco(PacoteProdutos::Colunas(), {},
                [&](const LeituraEmBloco::Linha& q) { r << Linha(PacoteProdutos::DaLinha(q)); });
    return r;
}

// A report's read of the register, kept as the pack afterwards; whether it came
// from the pack.
QStringList Lido(TLogon& l, bool* doPacote = nullptr)
{
    QStringList r;
    PacoteProdutos::Leitura leitura(l);
    leitura.Le([&](const PacoteProdutos::Produto& p) { r << Linha(p); });
    leitura.Guarda(l);
    if (doPacote)
        *doPacote = leitura.DoPacote();
    return r;
}

// The read equals the table, and says where it came from.
void ComoATabela(TLogon& l, bool esperadoDoPacote)
{
    bool doPacote = false;
    QCOMPARE(Lido(l, &doPacote), Tabela(l));
    QCOMPARE(doPacote, esperadoDoPacote);
}

int Pacotes() { return Logon->Valor("select count(*) from PRODPAC").toInt(); }

// Awkward rows: nulls, blanks, accents, a code registered twice.
void Registro()
{
    Produto("000001", "ARROZ", 1, "0", "2.5", "10");
    Produto("000002 ", "FEIJÃO CARIOCA", 2, "0", "0.001", "7.125", QVariant(), 12);
    Produto("000001", "ARROZ DE NOVO", 3);
    Logon->Executa("insert into PRODUTOS (ID, CODIGO) values (GEN_ID(PRODUTOS, 1), 'SÓ CÓDIGO')");
    Logon->Executa("insert into PRODUTOS (ID) values (GEN_ID(PRODUTOS, 1))");
}

}  // namespace

class TestPacoteProdutos : public QObject {
    Q_OBJECT
private slots:
    // Rows of every kind come back as they went in, plain and deflated; bytes of
    // another layout, or damaged anywhere, hand out no row at all.
    void codificaEDecodifica()
    {
        using PacoteProdutos::Codificador;
        using PacoteProdutos::Decodifica;
        using PacoteProdutos::Produto;
        using namespace PacoteProdutos;
        const QByteArray nome = QStringLiteral("AÇÃO  ").toUtf8();
        const Produto linhas[] = {
            {7, "000001", nome, "UN", 3, 12, 10500, -2500, 0},
            {2, {}, {}, {}, 0, 0, 0, 0, quint8(kSemCodigo | kSemNome | kSemUnidade | kSemClasse | kSemFornecedor
                                                | kSemValor | kSemCusto)},
            {9000000000, "", "", "", -7, 0, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
             quint8(kSemFornecedor)},
        };
        Codificador c;
        QStringList antes;
        for (const Produto& p : linhas) {
            c.Poe(p);
            antes << Linha(p);
        }
        for (const bool comprimido : {false, true}) {
            QStringList depois;
            QVERIFY(Decodifica(c.Bytes(comprimido), [&](const Produto& p) { depois << Linha(p); }));
            QCOMPARE(depois, antes);
        }
        QVERIFY(Decodifica(Codificador().Bytes(false), [](const Produto&) { QFAIL("no row"); }));
        const QByteArray bytes = c.Bytes(false);
        int entregues = 0;
        const auto conta = [&](const Produto&) { ++entregues; };
        for (qsizetype n = 0; n < bytes.size(); ++n)
            QVERIFY2(!Decodifica(bytes.left(n), conta), qPrintable(QString::number(n)));
        QVERIFY(!Decodifica(bytes + "x", conta));
        QByteArray outra = bytes;
        outra[3] = '9';
        QVERIFY(!Decodifica(outra, conta));
        QVERIFY(!Decodifica(QByteArray("KPZ1") + "lixo", conta));
        QCOMPARE(entregues, 0);
    }

    // The first read keeps the table as the pack; the next reads the pack. A
    // column the pack does not hold changes nothing.
    void primeiraLeituraGuardaOPacote()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, false);
        QCOMPARE(Pacotes(), 1);
        ComoATabela(*Logon, true);
        Logon->Executa("update PRODUTOS set ESTOQUE = 5, MEDIO = 3, MINIMO = 1 where CODIGO = '000001'");
        ComoATabela(*Logon, true);
    }

    // Another terminal changes the register afterwards: the pack is passed over
    // (and kept again), never read as it was.
    void mudancaDeOutroTerminal_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("name") << "update PRODUTOS set NOME = 'ARROZ INTEGRAL' where NOME = 'ARROZ'";
        QTest::newRow("trailing blank") << "update PRODUTOS set CODIGO = '000001 ' where NOME = 'ARROZ'";
        QTest::newRow("unit") << "update PRODUTOS set UNIDADE = 'KG' where NOME = 'ARROZ'";
        QTest::newRow("group") << "update PRODUTOS set CLASSE = 9 where NOME = 'ARROZ'";
        QTest::newRow("supplier") << "update PRODUTOS set FORNECEDOR = null where FORNECEDOR = 12";
        QTest::newRow("price") << "update PRODUTOS set VALOR = 10.001 where NOME = 'ARROZ'";
        QTest::newRow("cost") << "update PRODUTOS set CUSTO = 2.499 where NOME = 'ARROZ'";
        QTest::newRow("new") << "insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS, 1), '000003', 'SAL')";
        QTest::newRow("deleted") << "delete from PRODUTOS where NOME = 'ARROZ DE NOVO'";
        QTest::newRow("id") << "update PRODUTOS set ID = 900 where NOME = 'ARROZ DE NOVO'";
    }
    void mudancaDeOutroTerminal()
    {
        QFETCH(QString, sql);
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, false);
        const QStringList antes = Tabela(*Logon);
        auto outro = fx.OutroTerminal();
        QCOMPARE(outro->Executa(sql), 1);
        QVERIFY(Tabela(*Logon) != antes);
        ComoATabela(*Logon, false);
        ComoATabela(*Logon, true);  // the pack kept again
    }

    // A change another terminal was writing while the table was read, committed
    // after: the pack cannot hold it, and the next read shows it.
    void escritaAbertaDuranteALeitura()
    {
        DB_FIXTURE(fx);
        Registro();
        auto outro = fx.OutroTerminal();
        {
            Transacao t(*outro);
            outro->Executa("update PRODUTOS set NOME = 'ARROZ ABERTO' where NOME = 'ARROZ'");
            ComoATabela(*Logon, false);
            QCOMPARE(Pacotes(), 1);
            t.Commit();
        }
        QVERIFY(Tabela(*Logon).join(u'\n').contains("ARROZ ABERTO"));
        ComoATabela(*Logon, false);
        ComoATabela(*Logon, true);
    }

    // A change open while one terminal reads the table commits; a second terminal
    // reads after it and keeps its pack first, clearing that change's log: the
    // first read, which misses the change, is not kept over it.
    void leituraMaisAntigaNaoSubstituiAMaisNova()
    {
        DB_FIXTURE(fx);
        Registro();
        auto b = fx.OutroTerminal();
        auto escritor = fx.OutroTerminal();
        std::optional<PacoteProdutos::Leitura> antiga;
        QStringList lidaAntes;
        {
            Transacao t(*escritor);
            QCOMPARE(escritor->Executa("update PRODUTOS set NOME = 'ARROZ NOVO' where NOME = 'ARROZ'"), 1);
            antiga.emplace(*Logon);
            antiga->Le([&](const PacoteProdutos::Produto& p) { lidaAntes << Linha(p); });
            t.Commit();
        }
        QVERIFY(!lidaAntes.join(u'\n').contains("ARROZ NOVO"));
        ComoATabela(*b, false);
        antiga->Guarda(*Logon);
        antiga.reset();
        ComoATabela(*Logon, true);
    }

    // A read inside the caller's own writes keeps nothing (the pack would wait
    // for that commit); the next one outside does.
    void dentroDeUmaTransacao()
    {
        DB_FIXTURE(fx);
        Registro();
        {
            Transacao t(*Logon);
            ComoATabela(*Logon, false);
            QCOMPARE(Pacotes(), 0);
        }
        ComoATabela(*Logon, false);
        QCOMPARE(Pacotes(), 1);
    }

    // A database restored from a backup numbers its transactions afresh: its
    // other creation date sets the pack aside, and the log starts over.
    void restauradoDeUmaCopia()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, false);
        Logon->Executa("update PRODPAC_MARCO set CRIADO = '2001-01-01 10:00'");
        // A change of the new numbering, its log row gone as a restore leaves it.
        Logon->Executa("update PRODUTOS set NOME = 'DEPOIS DA COPIA' where NOME = 'ARROZ'");
        Logon->Executa("delete from PRODPAC_MUDA");
        ComoATabela(*Logon, false);
        QCOMPARE(Pacotes(), 0);
        QCOMPARE(Logon->Valor("select count(*) from PRODPAC_MARCO where CRIADO = "
                              "(select MON$CREATION_DATE from MON$DATABASE)").toInt(), 1);
        ComoATabela(*Logon, false);
        ComoATabela(*Logon, true);
    }

    // A damaged pack of this layout is read from the table and replaced.
    void pacoteDanificado()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, false);
        Logon->Executa("update PRODPAC set DADOS = ?", {QByteArray("KPR1\x05\0\0\0truncado", 16)});
        ComoATabela(*Logon, false);
        ComoATabela(*Logon, true);
    }
};

KESTROM_DB_TEST(TestPacoteProdutos)

#include "TestPacoteProdutos.moc"
