// The year reports read the product register from its pack: whatever another
// terminal changes in it afterwards, or was changing while the pack was kept, the
// rows read equal the plain select of the register, places and order included.
#include "EstoqueTeste.h"
#include "foundation/PacoteProdutos.h"
#include "foundation/Schema.h"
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
                       numero(p.fornecedor, kSemFornecedor), numero(p.valor, kSemValor), numero(p.custo, kSemCusto),
                       u'@' + QString::number(p.lugar)}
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

enum Origem { kDaTabela, kDoPacote, kRemendado };

// A report's read of the register, kept as the pack afterwards; where it came from.
QStringList Lido(TLogon& l, Origem* origem = nullptr)
{
    QStringList r;
    PacoteProdutos::Leitura leitura(l);
    leitura.Le([&](const PacoteProdutos::Produto& p) { r << Linha(p); });
    leitura.Guarda(l);
    if (origem)
        *origem = leitura.DoPacote() ? kDoPacote : leitura.Remendado() ? kRemendado : kDaTabela;
    return r;
}

// The read equals the table, and says where it came from.
void ComoATabela(TLogon& l, Origem esperada)
{
    Origem origem = kDaTabela;
    QCOMPARE(Lido(l, &origem), Tabela(l));
    QCOMPARE(int(origem), int(esperada));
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
            {7, "000001", nome, "UN", 3, 12, 10500, -2500, 0, 5},
            {2, {}, {}, {}, 0, 0, 0, 0,
             quint8(kSemCodigo | kSemNome | kSemUnidade | kSemClasse | kSemFornecedor | kSemValor | kSemCusto), 6},
            {9000000000, "", "", "", -7, 0, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
             quint8(kSemFornecedor), quint64(1) << 47},
        };
        // Places rising row by row, and places out of order (the pack then says so).
        for (const bool emOrdem : {true, false}) {
            Codificador c;
            QStringList antes;
            for (Produto p : linhas) {
                if (!emOrdem && p.id == 2)
                    p.lugar = 1;
                c.Poe(p);
                antes << Linha(p);
            }
            for (const bool comprimido : {false, true}) {
                QStringList depois;
                bool ordem = !emOrdem;
                QVERIFY(Decodifica(c.Bytes(comprimido), [&](const Produto& p) { depois << Linha(p); }, &ordem));
                QCOMPARE(depois, antes);
                QCOMPARE(ordem, emOrdem);
            }
        }
        Codificador c;
        for (const Produto& p : linhas)
            c.Poe(p);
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
        QVERIFY(!Decodifica(QByteArray("KPZ2") + "lixo", conta));
        QCOMPARE(entregues, 0);
    }

    // The first read keeps the table as the pack; the next reads the pack. A
    // column the pack does not hold changes nothing.
    void primeiraLeituraGuardaOPacote()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, kDaTabela);
        QCOMPARE(Pacotes(), 1);
        ComoATabela(*Logon, kDoPacote);
        Logon->Executa("update PRODUTOS set ESTOQUE = 5, MEDIO = 3, MINIMO = 1 where CODIGO = '000001'");
        ComoATabela(*Logon, kDoPacote);
    }

    // Another terminal changes the register afterwards: the rows it changed are
    // read again and patched in (and the pack kept again), never read as they were.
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
        ComoATabela(*Logon, kDaTabela);
        const QStringList antes = Tabela(*Logon);
        auto outro = fx.OutroTerminal();
        QCOMPARE(outro->Executa(sql), 1);
        QVERIFY(Tabela(*Logon) != antes);
        ComoATabela(*Logon, kRemendado);
        ComoATabela(*Logon, kDoPacote);  // the pack kept again
    }

    // Round after round another terminal deletes rows, fills their space with new
    // ones (which then stand before older rows), renumbers and renames rows, some
    // twice: the patched pack equals the table, order included.
    void remendaRodadaAposRodada()
    {
        DB_FIXTURE(fx);
        Registro();
        const auto insere = [](TLogon& l, const QString& prefixo, int n) {
            l.Executa(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                     "insert into PRODUTOS (ID, CODIGO, NOME, VALOR, CLASSE) values (gen_id(PRODUTOS, 1), "
                                     "lpad(:i, 6, '0'), '%2' || :i, :i, mod(:i, 7)); i = i + 1; end end")
                          .arg(n)
                          .arg(prefixo));
        };
        insere(*Logon, QStringLiteral("VELHO "), 2000);
        ComoATabela(*Logon, kDaTabela);
        bool antesDeUmVelho = false;
        for (int rodada = 0; rodada < 3; ++rodada) {
            {
                auto outro = fx.OutroTerminal();
                outro->Executa(QStringLiteral("delete from PRODUTOS where NOME starting with 'VELHO ' and mod(VALOR, 3) = ?"),
                               {rodada});
                // A later read frees the deleted rows' space.
                outro->Valor("select count(*) from PRODUTOS");
            }
            auto outro = fx.OutroTerminal();
            const QString novo = QStringLiteral("NOVO%1 ").arg(rodada);
            insere(*outro, novo, 150);
            outro->Executa("update PRODUTOS set ID = ID + 100000 where CLASSE = 3 and VALOR < 40");
            outro->Executa("update PRODUTOS set NOME = NOME || '*', CUSTO = 1 where CLASSE = 5");
            outro->Executa("update PRODUTOS set UNIDADE = 'KG' where CLASSE = 5 and VALOR < 100");
            ComoATabela(*Logon, kRemendado);
            // Some new row took a place before an older one.
            qint64 menorNovo = std::numeric_limits<qint64>::max(), maiorVelho = 0;
            for (const QString& linha : Tabela(*Logon)) {
                const qint64 lugar = linha.section(u'@', -1).toLongLong();
                if (linha.contains(u'[' + novo))
                    menorNovo = std::min(menorNovo, lugar);
                else
                    maiorVelho = std::max(maiorVelho, lugar);
            }
            antesDeUmVelho = antesDeUmVelho || menorNovo < maiorVelho;
        }
        QVERIFY(antesDeUmVelho);
        ComoATabela(*Logon, kDoPacote);
    }

    // A change another terminal was writing while the table was read, committed
    // after: the pack cannot hold it, and the next read shows it, from the table
    // when no pack existed as the change was written (it logged no place), patched
    // in when one did.
    void escritaAbertaDuranteALeitura()
    {
        DB_FIXTURE(fx);
        Registro();
        auto outro = fx.OutroTerminal();
        for (const Origem depois : {kDaTabela, kRemendado}) {
            {
                Transacao t(*outro);
                outro->Executa("update PRODUTOS set NOME = NOME || ' ABERTO' where NOME starting with 'ARROZ'");
                ComoATabela(*Logon, depois == kDaTabela ? kDaTabela : kDoPacote);
                QCOMPARE(Pacotes(), 1);
                t.Commit();
            }
            QVERIFY(Tabela(*Logon).join(u'\n').contains("ABERTO"));
            ComoATabela(*Logon, depois);
            ComoATabela(*Logon, kDoPacote);
        }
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
        ComoATabela(*b, kDaTabela);
        antiga->Guarda(*Logon);
        antiga.reset();
        ComoATabela(*Logon, kDoPacote);
    }

    // A read inside the caller's own writes keeps nothing (the pack would wait
    // for that commit); the next one outside does.
    void dentroDeUmaTransacao()
    {
        DB_FIXTURE(fx);
        Registro();
        {
            Transacao t(*Logon);
            ComoATabela(*Logon, kDaTabela);
            QCOMPARE(Pacotes(), 0);
        }
        ComoATabela(*Logon, kDaTabela);
        QCOMPARE(Pacotes(), 1);
    }

    // A database restored from a backup numbers its transactions afresh: its
    // other creation date sets the pack aside, and the log starts over.
    void restauradoDeUmaCopia()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, kDaTabela);
        Logon->Executa("update PRODPAC_MARCO set CRIADO = '2001-01-01 10:00'");
        // A change of the new numbering, its log row gone as a restore leaves it.
        Logon->Executa("update PRODUTOS set NOME = 'DEPOIS DA COPIA' where NOME = 'ARROZ'");
        Logon->Executa("delete from PRODPAC_LUGAR");
        ComoATabela(*Logon, kDaTabela);
        QCOMPARE(Pacotes(), 0);
        QCOMPARE(Logon->Valor("select count(*) from PRODPAC_MARCO where CRIADO = "
                              "(select MON$CREATION_DATE from MON$DATABASE)").toInt(), 1);
        ComoATabela(*Logon, kDaTabela);
        ComoATabela(*Logon, kDoPacote);
    }

    // A database of the version whose log kept no places: its trigger goes,
    // and a change logged only there is never missed by patching a pack.
    void atualizaDoGatilhoAntigo()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, kDaTabela);
        Logon->ExecutaDdl("drop trigger PRODPAC_TL");
        Logon->ExecutaDdl("create table PRODPAC_MUDA (TX bigint not null)");
        Logon->ExecutaDdl("create trigger PRODPAC_T for PRODUTOS active after insert or update or delete position 30 as\n"
                          "begin insert into PRODPAC_MUDA (TX) values (current_transaction); end");
        Logon->Executa("update PRODUTOS set NOME = 'SOB O ANTIGO' where NOME = 'ARROZ'");
        {
            auto novo = fx.OutroTerminal();
            QCOMPARE(AtualizaBanco(*novo), QStringList());
        }
        QCOMPARE(Logon->Valor("select list(trim(rdb$trigger_name)) from rdb$triggers "
                              "where rdb$trigger_name starting with 'PRODPAC'").toString(),
                 QString("PRODPAC_TL"));
        ComoATabela(*Logon, kDaTabela);
        QCOMPARE(Pacotes(), 0);
        ComoATabela(*Logon, kDaTabela);
        ComoATabela(*Logon, kDoPacote);
    }

    // A damaged pack of this layout is read from the table and replaced.
    void pacoteDanificado()
    {
        DB_FIXTURE(fx);
        Registro();
        ComoATabela(*Logon, kDaTabela);
        Logon->Executa("update PRODPAC set DADOS = ?", {QByteArray("KPR2\x05\0\0\0\x01truncado", 17)});
        ComoATabela(*Logon, kDaTabela);
        ComoATabela(*Logon, kDoPacote);
    }
};

KESTROM_DB_TEST(TestPacoteProdutos)

#include "TestPacoteProdutos.moc"
