/*
 * Checks the product search PesquisaProdutos and its window TFormLcPro, each test on a fresh
 * fixture with the five products from Catalogo. It covers matching text or code anywhere,
 * ordering, seeing rows other connections committed between searches, and odd text bound as a
 * value. It also covers what the window leaves in the shared CodigoEscolhido and
 * DescricaoEscolhida on each way it closes, and a statement and time bound over 20,000 products.
 */
#include "foundation/FormLcPro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The value defaults to 1.5, so only the product given a value of its own stands out in the grid.
void Produto(const QString& codigo, const QString& nome, const QString& valor = QStringLiteral("1.5"))
{
    Logon->Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR) values (?, ?, ?)"), {codigo, nome, valor});
}

// Both CALABRESA and PIZZA CALABRESA contain "calab", and the bar code holds both "12345" and
// "12", which the search cases rely on.
void Catalogo()
{
    Produto("000012", "CALABRESA", "32.9");
    Produto("000007", "MUSSARELA");
    Produto("7891234567895", "REFRIGERANTE LATA");
    Produto("000030", "PIZZA CALABRESA");
    Produto("000031", "SUCO DE LARANJA");
}

QStringList Codigos(const QList<ProdutoListado>& l)
{
    QStringList c;
    for (const auto& p : l)
        c << p.codigo;
    return c;
}

// Texts of one grid column, top row first.
QStringList Coluna(QTableWidget* g, int col)
{
    QStringList c;
    for (int r = 0; r < g->rowCount(); ++r)
        c << g->item(r, col)->text();
    return c;
}

}  // namespace

class TestLcPro : public QObject {
    Q_OBJECT
private slots:
    void searchFindsContainedText_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<QStringList>("esperados");
        // Names that begin with the text come first, by name; then those that contain it.
        QTest::newRow("small letters find capitals") << "calab" << false << QStringList{"000012", "000030"};
        QTest::newRow("contained, not at the start") << "laranja" << false << QStringList{"000031"};
        QTest::newRow("part of a bar code") << "12345" << true << QStringList{"7891234567895"};
        QTest::newRow("code digits anywhere") << "12" << true << QStringList{"000012", "7891234567895"};
        // With '%' between them, "r" and "lata" may have any text in between, as in "REFRIGERANTE
        // LATA".
        QTest::newRow("percent works as wildcard") << "r%lata" << false << QStringList{"7891234567895"};
        QTest::newRow("nothing found") << "xyz" << false << QStringList{};
    }
    void searchFindsContainedText()
    {
        QFETCH(QString, texto);
        QFETCH(bool, porCodigo);
        QFETCH(QStringList, esperados);
        DB_FIXTURE(fx);
        Catalogo();
        QCOMPARE(Codigos(PesquisaProdutos(*Logon, texto, porCodigo)), esperados);
    }

    // The search keeps its statements between keystrokes: what another terminal
    // commits in between still shows, and odd text reaches them only as a value.
    void keptSearchSeesOtherTerminalsAndOddText()
    {
        DB_FIXTURE(fx);
        Catalogo();
        QCOMPARE(Codigos(PesquisaProdutos(*Logon, "calab", false)), (QStringList{"000012", "000030"}));
        auto outro = fx.OutroTerminal();
        // The new row matches "calab" and the renamed one no longer does, so the next search gives
        // 000012 and then 000040. CALABRESA sorts before CALABRESA ACEBOLADA.
        outro->Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000040', 'CALABRESA ACEBOLADA', 41.25)"));
        outro->Executa(QStringLiteral("update PRODUTOS set NOME = 'PIZZA MISTA' where CODIGO = '000030'"));
        const auto l = PesquisaProdutos(*Logon, "calab", false);
        QCOMPARE(Codigos(l), (QStringList{"000012", "000040"}));
        QCOMPARE(l[1].valor.FormatTrim(), QString("41,25"));
        outro->Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000041', 'AÇAÍ 500ML', 18)"));
        // The lowercase accented text finds the uppercase accented name.
        QCOMPARE(Codigos(PesquisaProdutos(*Logon, "açaí", false)), QStringList{"000041"});
        for (const QString& t : {QStringLiteral("x' or '1'='1"), QStringLiteral("'; delete from PRODUTOS; --"),
                                 QString(300, u'Ç')})
            QCOMPARE(PesquisaProdutos(*Logon, t, false).size(), 0);
        // 5 from Catalogo plus 000040 and 000041 make 7, so none of the odd texts ran as a
        // statement.
        QCOMPARE(Logon->Valor(QStringLiteral("select count(*) from PRODUTOS")).toInt(), 7);
    }

    void windowReturnsTheCurrentRowHoweverItCloses()
    {
        DB_FIXTURE(fx);
        Catalogo();
        {
            // Opening lists the first products by name; closing untouched returns the first one.
            TFormLcPro f;
            QCOMPARE(Coluna(f.DBGrid1, 1).first(), QString("CALABRESA"));
            QCOMPARE(f.DBGrid1->rowCount(), 5);
            QCOMPARE(f.LabelNome->text(), QString("CALABRESA"));
            QCOMPARE(f.DBGrid1->item(0, 2)->text(), QString("32,90"));
            // Closing untouched leaves the first row's code in both results; DescricaoEscolhida
            // gets the code too, not the name.
            f.reject();
            QCOMPARE(CodigoEscolhido, QString("000012"));
            QCOMPARE(DescricaoEscolhida, QString("000012"));
        }
        {
            TFormLcPro f;
            f.show();
            f.Edit1->setText("suco");
            QCOMPARE(Coluna(f.DBGrid1, 0), QStringList{"000031"});
            // Return in the text field and then in the grid accepts the dialog with the only row
            // found.
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            QTest::keyClick(f.DBGrid1, Qt::Key_Return);
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(CodigoEscolhido, QString("000031"));
        }
        {
            // Switching to "Codigo" empties the text; a search that finds nothing returns "0".
            TFormLcPro f;
            f.Edit1->setText("lata");
            // Index 1 is the code search: switching empties the text and lists all five again.
            f.SetItemIndex(1);
            QCOMPARE(f.Edit1->text(), QString());
            QCOMPARE(f.DBGrid1->rowCount(), 5);
            f.Edit1->setText("999");
            QCOMPARE(f.DBGrid1->rowCount(), 0);
            QCOMPARE(f.LabelCodigo->text(), QString());
            f.reject();
            // No current row, so both results become "0".
            QCOMPARE(CodigoEscolhido, QString("0"));
            QCOMPARE(DescricaoEscolhida, QString("0"));
        }
    }

    // Escape, from the search text or from the list, chooses nothing: both results
    // empty, whatever row is current and whatever an earlier lookup left.
    void escapeChoosesNothing_data()
    {
        QTest::addColumn<bool>("daLista");
        QTest::newRow("from the search text") << false;
        QTest::newRow("from the list") << true;
    }
    void escapeChoosesNothing()
    {
        QFETCH(bool, daLista);
        DB_FIXTURE(fx);
        Catalogo();
        // Preset so the test shows Escape clears values left by an earlier lookup.
        CodigoEscolhido = DescricaoEscolhida = "000031";
        TFormLcPro f;
        f.show();
        f.Edit1->setText("mus");
        // "mus" leaves MUSSARELA as the current row.
        QCOMPARE(f.CodigoAtual(), QString("000007"));
        QWidget* onde = daLista ? static_cast<QWidget*>(f.DBGrid1) : f.Edit1;
        onde->setFocus();
        QTest::keyClick(onde, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(CodigoEscolhido, QString());
        QCOMPARE(DescricaoEscolhida, QString());
        // Opened again and closed by the window, it hands back its current row.
        f.show();
        f.reject();
        QCOMPARE(CodigoEscolhido, QString("000007"));
    }

    // 20,000 products: the list is read once, then a keystroke is one statement (the
    // change counter), whether the text begins names or only hides inside them.
    void fastOnTwentyThousandProducts()
    {
        DB_FIXTURE(fx);
        // Codes 000000 to 019999 with value 10. Names are "PRODUTO i", except where i mod 1000 =
        // 7, which gives 20 "PIZZA ESPECIAL" rows.
        Logon->Executa(QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "while (i < 20000) do begin "
            "insert into PRODUTOS (CODIGO, NOME, VALOR) values (lpad(:i, 6, '0'), "
            "iif(mod(:i, 1000) = 7, 'PIZZA ESPECIAL ' || :i, 'PRODUTO ' || :i), 10); "
            "i = i + 1; end end"));
        struct Caso { const char* texto; bool porCodigo; int achados; };
        // "PRODUTO 1" and the empty text match far more rows but return 25, so the list stops at
        // 25. "especial" finds all 20, and code "19999" is contained only in 019999.
        const Caso casos[] = {{"PRODUTO 1", false, 25}, {"especial", false, 20}, {"nada assim", false, 0},
                              {"19999", true, 1}, {"", false, 25}};
        // A first call outside the loop, so the list read it does is neither counted nor timed.
        PesquisaProdutos(*Logon, QString(), false);  // the window's first listing reads the list
        for (const Caso& c : casos) {
            const qint64 antes = Logon->statements;
            QElapsedTimer t;
            t.start();
            const auto l = PesquisaProdutos(*Logon, QString::fromUtf8(c.texto), c.porCodigo);
            const qint64 ms = t.elapsed();
            QCOMPARE(l.size(), c.achados);
            // At most one statement per search, counted through Logon->statements, and each search
            // under 400 ms.
            QVERIFY(Logon->statements - antes <= 1);
            QVERIFY2(ms < 400, qPrintable(QStringLiteral("%1: %2 ms").arg(c.texto).arg(ms)));
        }
    }
};

KESTROM_DB_TEST(TestLcPro)
#include "TestLcPro.moc"
