/*
 * Tests the complement register, where each complement has a code, name, group and value, each
 * case on a new database. Grupo and Complemento insert rows into TIPOS and COMPLEMENTO, taking IDs
 * from the OUTROS generator. Cardapio builds a small menu of two groups and two complements. The
 * cases drive the form by setting its edits and calling its button slots. They then check the
 * edits, the grid, the group list, the picture and the stored rows, while Dialogs::Script records
 * notices and confirmation questions.
 */
#include "foundation/FormComplemento.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
void Grupo(int codigo, const QString& nome)
{
    // ID comes from the generator, and CODIGO is the code the form shows.
    Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), ?, ?)", {codigo, nome});
}
void Complemento(int codigo, const QString& nome, int grupo, double valor)
{
    Logon->Executa("insert into COMPLEMENTO (ID, CODIGO, NOME, GRUPO, VALOR) values (GEN_ID(OUTROS,1), ?, ?, ?, ?)",
                   {codigo, nome, grupo, valor});
}
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }
// Groups 1 LANCHES and 2 PIZZAS; complements 1 BACON (LANCHES, 2,5) and 2 OVO (PIZZAS, 1).
void Cardapio()
{
    Grupo(1, "LANCHES");
    Grupo(2, "PIZZAS");
    // OVO goes in before BACON, so the form opening on BACON, code 1, cannot come from insertion
    // order.
    Complemento(2, "OVO", 2, 1);
    Complemento(1, "BACON", 1, 2.5);
}
}  // namespace

class TestComplementos : public QObject {
    Q_OBJECT
private slots:
    void abreNovoEImagem()
    {
        DB_FIXTURE(fx);
        Cardapio();
        // Pictures are found under bares/imagens as CP plus the six-digit code. Only OVO has one,
        // so BACON shows none and OVO does.
        QDir().mkpath(fx.Root() + "/bares/imagens");
        QImage(40, 47, QImage::Format_RGB32).save(fx.Root() + "/bares/imagens/CP000002.jpg");
        TFormComplemento f;
        QCOMPARE(f.windowTitle(), QString(".: Grupos / Família :."));
        QCOMPARE(f.Edit1->text(), QString("000001"));
        QCOMPARE(f.Edit2->text(), QString("BACON"));
        QCOMPARE(f.Edit3->text(), QString("1"));
        // Values show with two decimals and a comma: 2.5 becomes "2,50".
        QCOMPARE(f.Edit4->text(), QString("2,50"));
        QVERIFY(f.Image3->pixmap().isNull());
        QCOMPARE(f.DBGrid1->item(0, 2)->text(), QString("LANCHES"));
        QCOMPARE(f.DBLookupComboBox1->count(), 2);

        // Places the grid on code 2 and emits Mudou as a row change would, which loads that row
        // into the edits.
        f.DBGrid1->Posiciona("CODIGO", 2);
        emit f.DBGrid1->Mudou();
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QCOMPARE(f.Edit4->text(), QString("1,00"));
        QVERIFY(!f.Image3->pixmap().isNull());

        // New proposes the code after the highest, so 2 gives 000003. It also clears the other
        // fields and the picture.
        f.SpeedButton1Click();
        QCOMPARE(f.Edit1->text(), QString("000003"));
        for (QLineEdit* e : {f.Edit2, f.Edit3, f.Edit4})
            QVERIFY(e->text().isEmpty());
        QVERIFY(f.Image3->pixmap().isNull());
    }

    void salvar()
    {
        DB_FIXTURE(fx);
        Cardapio();
        // The ID is kept so the case can prove that saving an existing code rewrites the same row.
        const int id = Logon->Valor("select ID from COMPLEMENTO where CODIGO = 2").toInt();
        Dialogs::Script s;
        TFormComplemento f;
        // An existing code: name, group and value change, the row stays the same.
        f.Edit1->setText("000002");
        f.Edit2->setText("OVO FRITO");
        f.Edit3->setText("1");
        f.Edit4->setText("2,5");
        f.BitBtn1Click();
        QCOMPARE(Logon->Valor("select ID from COMPLEMENTO where CODIGO = 2").toInt(), id);
        QCOMPARE(Logon->Valor("select NOME || '/' || GRUPO || '/' || cast(VALOR as numeric(9,3)) from COMPLEMENTO where CODIGO = 2")
                     .toString(),
                 QString("OVO FRITO/1/2.500"));
        QCOMPARE(f.DBGrid1->Valor("CODIGO").toInt(), 2);
        QCOMPARE(f.Edit4->text(), QString("2,50"));

        // A value that is no number is refused, never stored as 0.
        f.Edit1->setText("5");
        f.Edit2->setText("QUEIJO");
        f.Edit3->setText("X");
        f.Edit4->setText("abc");
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Valor\" precisa ser um número: abc  "});
        QCOMPARE(Conta("select count(*) from COMPLEMENTO where CODIGO = 5"), 0);
        // Clears the notices so the later check sees only the name-length notice.
        s.shown.clear();
        // A new code inserts; "8.5" reads as 8,50; a group that is no number is saved as 0.
        f.Edit4->setText("8.5");
        f.BitBtn1Click();
        QCOMPARE(Logon->Valor("select NOME || '/' || GRUPO || '/' || cast(VALOR as numeric(9,2)) from COMPLEMENTO where CODIGO = 5")
                     .toString(),
                 QString("QUEIJO/0/8.50"));
        // The new row is the grid's current row. Its group column is empty because no group 0
        // exists.
        QCOMPARE(f.DBGrid1->Linhas(), 3);
        QVERIFY(f.DBGrid1->item(f.DBGrid1->currentRow(), 2)->text().isEmpty());  // no group 0

        // Code 0, or no number, writes nothing; a name too long is refused.
        for (const char* codigo : {"0", "ABC", ""}) {
            f.Edit1->setText(codigo);
            f.BitBtn1Click();
        }
        f.Edit1->setText("6");
        // Thirteen characters, one over the limit.
        f.Edit2->setText(QString(13, 'A'));
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Complemento\" aceita no máximo 12 caracteres  "});
        // Still three rows: codes 0, ABC and empty, and the too-long name, added nothing.
        QCOMPARE(Conta("select count(*) from COMPLEMENTO"), 3);
    }

    void listaDeGruposEEnter()
    {
        DB_FIXTURE(fx);
        Cardapio();
        TFormComplemento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit3->setFocus();
        // Return in the group field moves focus to the value.
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.Edit4);

        // Passing through the list without choosing keeps the typed group.
        f.Edit3->setText("7");
        f.DBLookupComboBox1->setFocus(Qt::TabFocusReason);
        f.Edit4->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.Edit3->text(), QString("7"));

        f.DBLookupComboBox1->setFocus(Qt::TabFocusReason);
        const int pizzas = f.DBLookupComboBox1->findText("PIZZAS");
        // setCurrentIndex does not emit activated, so the test emits it by hand as a user choice
        // would. Leaving the list then writes PIZZAS' code, 2, into the group field.
        f.DBLookupComboBox1->setCurrentIndex(pizzas);
        emit f.DBLookupComboBox1->activated(pizzas);
        f.Edit4->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.Edit3->text(), QString("2"));
        f.close();
    }

    void excluirOQueEstaNaTela()
    {
        DB_FIXTURE(fx);
        Cardapio();
        Dialogs::Script s;
        TFormComplemento f;
        // Typed without leading zeros. The delete acts on the code on screen, and refusing it
        // reloads the code padded, as 000002.
        f.Edit1->setText("2");
        s.Answer(false);
        f.SpeedButton3Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(Conta("select count(*) from COMPLEMENTO"), 2);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        // Once confirmed, OVO is gone, the grid keeps one row, and the form moves to the remaining
        // complement.
        s.Answer(true);
        f.SpeedButton3Click();
        QCOMPARE(Logon->Valor("select NOME from COMPLEMENTO").toString(), QString("BACON"));
        QCOMPARE(f.DBGrid1->Linhas(), 1);
        QCOMPARE(f.Edit1->text(), QString("000001"));
    }
};
KESTROM_DB_TEST(TestComplementos)

#include "TestComplementos.moc"
