#include "foundation/Logon.h"
#include "foundation/ProdutosPorCodigo.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

// The products a report names its lines by, looked up a batch of codes at a time.
class TestProdutosPorCodigo : public QObject {
    Q_OBJECT
private slots:
    // Several batches, the last one short: every code found by its key, a code
    // registered twice by its lowest ID (in a later batch), a register code with a
    // trailing blank, a code the register lacks; and, asked again after another
    // terminal renamed a product, the new name.
    void emLotes()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("execute block as declare i integer = 1; begin "
                  "while (i <= 250) do begin "
                  "  insert into PRODUTOS (ID, CODIGO, NOME, CLASSE) values (1000 + :i, 'P' || lpad(:i, 3, '0'), "
                  "    'NOME ' || :i, iif(mod(:i, 2) = 0, null, mod(:i, 7))); "
                  "  i = i + 1; "
                  "end end");
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (10, 'P200', 'PRIMEIRO')");
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (5000, 'B1 ', 'COM BRANCO')");
        TextosRepetidos chaves;
        for (int i = 1; i <= 250; ++i)
            chaves.Numero(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8());
        chaves.Numero("B1");
        chaves.Numero("FALTA");
        const auto confere = [&](const QString& nome10) {
            const QList<ProdutosPorCodigo::Produto> p = ProdutosPorCodigo::PorNumero(l, chaves);
            QCOMPARE(p.size(), 252);
            for (int i = 1; i <= 250; ++i) {
                const ProdutosPorCodigo::Produto& x = p[i - 1];
                QCOMPARE(x.codigo, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')));
                if (i == 200) {
                    QCOMPARE(x.nome, QString("PRIMEIRO"));
                    QCOMPARE(x.id, 10);
                    continue;
                }
                QCOMPARE(x.nome, i == 10 ? nome10 : QStringLiteral("NOME %1").arg(i));
                QCOMPARE(x.temClasse, i % 2 == 1);
                QCOMPARE(x.classe, i % 2 == 1 ? i % 7 : 0);
                QCOMPARE(x.id, 1000 + i);
            }
            QCOMPARE(p[250].nome, QString("COM BRANCO"));
            QCOMPARE(p[250].codigo, QString("B1 "));
            QCOMPARE(p[251].codigo, QString());
            QCOMPARE(p[251].id, 0);
        };
        confere("NOME 10");
        fx.OutroTerminal()->Executa("update PRODUTOS set NOME = 'RENOMEADO' where CODIGO = 'P010'");
        confere("RENOMEADO");
    }
};

KESTROM_DB_TEST(TestProdutosPorCodigo)
#include "TestProdutosPorCodigo.moc"
