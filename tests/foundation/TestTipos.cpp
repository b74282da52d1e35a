/*
 * Database tests for two register windows: TFormTipos over product groups in TIPOS, and TFormFPaga
 * over payment forms in FORMAPAGA. The helpers in the anonymous namespace insert rows through
 * Logon. Each case usually gets a fresh database from DB_FIXTURE and calls the windows' button
 * slots directly, then checks the table with count and value queries and reads recorded dialogs
 * from Dialogs::Script. TestFPaga also keeps one class-wide database in lidos_ for saidaDoCodigo,
 * whose rows only read it.
 */
#include "foundation/FormFPaga.h"
#include "foundation/FormTipos.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "RegistrosTeste.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QToolButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {
void Grupo(int codigo, const QString& nome, const QVariant& ativo = QStringLiteral("S"))
{
    // IDs come from the OUTROS generator and QUANT is always 5, which later reads back as "5.000";
    // a null QVariant for ativo stores no flag.
    Logon->Executa("insert into TIPOS (ID, CODIGO, NOME, ATIVO, QUANT) values (GEN_ID(OUTROS,1), ?, ?, ?, 5)",
                   {codigo, nome, ativo});
}
void Forma(int cd, const QString& nome, const QString& bx)
{
    // TEF is always 'X', so a save can be seen to leave it unchanged.
    Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX, TEF) values (GEN_ID(FORMAPAGA,1), ?, ?, ?, 'X')",
                   {cd, nome, bx});
}
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }
// The register's cases name every form they need: none from the new database's seed.
void SemFormas() { Logon->Executa("delete from FORMAPAGA"); }
}  // namespace

// Product groups: the statement register with a picture and a menu flag.
class TestTipos : public QObject {
    Q_OBJECT
private slots:
    // On an empty table Novo proposes "000001": the code is shown with six digits.
    void novoPropoeProximoCodigoComSeisDigitosEIcone()
    {
        DB_FIXTURE(fx);
        {
            TFormTipos f;
            f.SpeedButton1Click();
            QCOMPARE(f.Edit1->text(), QString("000001"));
        }
        for (int c = 1; c <= 9; ++c)
            Grupo(c, QStringLiteral("G%1").arg(c));
        // The picture is looked up as bares/imagens/G plus the six-digit code under the root; its
        // size and content are never checked, only that it loads.
        QDir().mkpath(fx.Root() + "/bares/imagens");
        QImage(40, 47, QImage::Format_RGB32).save(fx.Root() + "/bares/imagens/G000010.jpg");
        TFormTipos f;
        QCOMPARE(f.SpeedButton1->text(), QString("Novo"));
        QCOMPARE(f.Edit1->text(), QString("000001"));  // the first row by name, rewritten by the picture
        QVERIFY(f.Image3->pixmap().isNull());
        f.Edit2->setText("X");
        // With codes 1 to 9 stored, Novo proposes "000010", clears the name and loads that code's
        // picture.
        f.SpeedButton1Click();
        QCOMPARE(f.Edit1->text(), QString("000010"));
        QVERIFY(f.Edit2->text().isEmpty());
        QVERIFY(!f.Image3->pixmap().isNull());
    }

    void salvarCodigoExistenteMudaSoNomeEFlag()
    {
        DB_FIXTURE(fx);
        Grupo(3, "BEBIDAS", "N");
        const int id = Logon->Valor("select ID from TIPOS").toInt();
        TFormTipos f;
        // A stored ATIVO of "N" shows as radio item 1.
        QCOMPARE(f.RadioGroup1->ItemIndex(), 1);
        f.Edit1->setText("000003");
        f.Edit2->setText("SUCOS");
        f.RadioGroup1->SetItemIndex(0);
        // Saving an existing code updates that row in place: same ID, new name, flag "S" from item
        // 0, QUANT kept.
        f.BitBtn1Click();
        QCOMPARE(Conta("select count(*) from TIPOS"), 1);
        QCOMPARE(Logon->Valor("select ID from TIPOS").toInt(), id);
        QCOMPARE(Logon->Valor("select NOME || ATIVO || QUANT from TIPOS").toString(), QString("SUCOSS5.000"));
        QCOMPARE(f.DBGrid1->Linhas(), 1);

        // A new code inserts a row of its own; a code that is no number is saved as 0.
        f.Edit1->setText("4");
        f.Edit2->setText("LANCHES");
        f.BitBtn1Click();
        // "ABC" is saved as code 0 with the name still in Edit2, giving a third row.
        f.Edit1->setText("ABC");
        f.BitBtn1Click();
        QCOMPARE(Conta("select count(distinct ID) from TIPOS"), 3);
        QCOMPARE(Logon->Valor("select NOME from TIPOS where CODIGO = 0").toString(), QString("LANCHES"));
        QCOMPARE(f.DBGrid1->Linhas(), 3);
    }

    void ativoVazioMostraSimEGravaS()
    {
        DB_FIXTURE(fx);
        // A null ATIVO shows as item 0, and saving writes "S".
        Grupo(1, "PIZZAS", QVariant(QMetaType::fromType<QString>()));
        TFormTipos f;
        QCOMPARE(f.RadioGroup1->ItemIndex(), 0);
        f.BitBtn1Click();
        QCOMPARE(Logon->Valor("select ATIVO from TIPOS").toString(), QString("S"));
    }

    void nomeLongoRecusadoSemGravar()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormTipos f;
        f.Edit1->setText("1");
        // 21 characters exceed the 20 allowed: a notice is shown and nothing is inserted.
        f.Edit2->setText(QString(21, 'A'));
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Nome\" aceita no máximo 20 caracteres  "});
        QCOMPARE(Conta("select count(*) from TIPOS"), 0);
    }

    void gradeMostraLinhaEExcluiPergunta()
    {
        DB_FIXTURE(fx);
        Grupo(1, "ANTES");
        Grupo(2, "BEBIDAS");
        Dialogs::Script s;
        TFormTipos f;
        // Posiciona moves the grid to code 2, and emitting Mudou fills the edits from that row.
        QVERIFY(f.DBGrid1->Posiciona("CODIGO", 2));
        emit f.DBGrid1->Mudou();
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QCOMPARE(f.Edit2->text(), QString("BEBIDAS"));

        // Answering No asks once and deletes nothing.
        s.Answer(false);
        f.SpeedButton3Click();
        QCOMPARE(s.shown.size(), 1);
        QCOMPARE(s.shown[0].text, QString("Deseja Excluir Este Registro ?"));
        QCOMPARE(s.shown[0].caption, QString("Excluir"));
        QCOMPARE(Conta("select count(*) from TIPOS"), 2);

        // Answering Yes deletes the group on show, and the window then shows the remaining row.
        s.Answer(true);
        f.SpeedButton3Click();
        QCOMPARE(Logon->Valor("select NOME from TIPOS").toString(), QString("ANTES"));
        QCOMPARE(f.Edit1->text(), QString("000001"));

        // After "Novo" the window shows no stored group: nothing to ask, nothing deleted.
        f.SpeedButton1Click();
        f.SpeedButton3Click();
        // Still two questions in all: after Novo nothing was asked.
        QCOMPARE(s.Questions().size(), 2);
        QCOMPARE(Conta("select count(*) from TIPOS"), 1);
    }
};
KESTROM_DB_TEST(TestTipos)

// Payment forms: two-digit codes, the code looked up on leaving its field.
class TestFPaga : public QObject {
    Q_OBJECT
    // Leaving the code field only reads: one database for the cases of its table.
    std::unique_ptr<DbFixture> lidos_;

private slots:
    // The shared database holds only forms 1 and 123, for the code-lookup rows.
    void initTestCase()
    {
        DB_FIXTURE_DA_CLASSE(lidos_);
        SemFormas();
        Forma(1, "DINHEIRO", "S");
        Forma(123, "CONTA", "N");
    }
    void cleanupTestCase() { lidos_.reset(); }

    void novo()
    {
        // The seeded forms are removed, so Novo on the empty table proposes "01", with two digits.
        DB_FIXTURE(fx);
        SemFormas();
        {
            TFormFPaga f;
            f.SpeedButton1Click();
            QCOMPARE(f.Edit1->text(), QString("01"));
        }
        for (int c = 1; c <= 5; ++c)
            Forma(c, QStringLiteral("F%1").arg(c), "S");
        TFormFPaga f;
        // On opening, the first row's code shows as stored, "1", without padding.
        QCOMPARE(f.Edit1->text(), QString("1"));
        f.Edit3->setText("N");
        // After forms 1 to 5, Novo proposes "06" and clears the name and the flag.
        f.SpeedButton1Click();
        QCOMPARE(f.Edit1->text(), QString("06"));
        QVERIFY(f.Edit2->text().isEmpty());
        QVERIFY(f.Edit3->text().isEmpty());  // the previous form's flag is not taken over
        // Memo1 holds a fixed 23-line help text.
        QCOMPARE(f.Memo1->toPlainText().split('\n').size(), 23);
        QCOMPARE(f.Memo1->toPlainText().split('\n')[2], QString("- Nunca mude o codigo 01 - Dinheiro, "));
    }

    void saidaDoCodigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("bx");
        // Leaving the field pads one digit to two and keeps three; a code with no stored form, or
        // text that is no number, clears the name and flag, and text is left as typed.
        QTest::newRow("1 is form 01") << "1" << "01" << "DINHEIRO" << "S";
        QTest::newRow("three digits stay") << "123" << "123" << "CONTA" << "N";
        QTest::newRow("no such form") << "7" << "07" << "" << "";
        QTest::newRow("no number") << "X" << "X" << "" << "";
    }
    void saidaDoCodigo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, bx);
        // No DB_FIXTURE here: the window reads the class-wide database.
        TFormFPaga f;
        f.Edit1->setText(digitado);
        f.Edit1Exit();
        QCOMPARE(f.Edit1->text(), codigo);
        QCOMPARE(f.Edit2->text(), nome);
        QCOMPARE(f.Edit3->text(), bx);
    }

    void salvar()
    {
        DB_FIXTURE(fx);
        SemFormas();
        Forma(1, "DINHEIRO", "S");
        const int id = Logon->Valor("select ID from FORMAPAGA").toInt();
        Dialogs::Script s;
        TFormFPaga f;
        // The window opens on form 1; saving updates that row in place with the same ID, and TEF
        // stays "X".
        f.Edit2->setText("ESPECIE");
        f.BitBtn1Click();
        QCOMPARE(Logon->Valor("select ID from FORMAPAGA where CD = 1").toInt(), id);
        QCOMPARE(Logon->Valor("select NOME || BX || TEF from FORMAPAGA").toString(), QString("ESPECIESX"));

        f.Edit1->setText("0");  // no code: nothing written
        f.BitBtn1Click();
        QCOMPARE(Conta("select count(*) from FORMAPAGA"), 1);
        f.Edit1->setText("0");
        f.Edit1Exit();  // a typed zero is shown as "00" and saved as form 0
        f.Edit2->setText("CORTESIA");
        f.Edit3->setText("N");
        f.BitBtn1Click();
        QCOMPARE(Logon->Valor("select NOME from FORMAPAGA where CD = 0").toString(), QString("CORTESIA"));
        QCOMPARE(Conta("select count(distinct ID) from FORMAPAGA"), 2);

        f.Edit1->setText("02");
        // A BX longer than one character is refused with a notice and nothing is written.
        f.Edit3->setText("SS");
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"BX\" aceita no máximo 1 caractere  "});
        QCOMPARE(Conta("select count(*) from FORMAPAGA"), 2);
    }

    void excluir()
    {
        DB_FIXTURE(fx);
        SemFormas();
        Forma(1, "DINHEIRO", "S");
        Forma(5, "CHEQUE", "N");
        Dialogs::Script s;
        TFormFPaga f;
        f.Edit1->setText("5");
        f.Edit1Exit();
        // Answering No asks once, deletes nothing and still moves the window to the first row.
        s.Answer(false);
        f.SpeedButton3Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(Conta("select count(*) from FORMAPAGA"), 2);
        QCOMPARE(f.Edit1->text(), QString("1"));  // back on the first row all the same

        // The form on show goes, not the grid's first row.
        f.Edit1->setText("5");
        f.Edit1Exit();
        s.Answer(true);
        f.SpeedButton3Click();
        QCOMPARE(Logon->Valor("select NOME from FORMAPAGA").toString(), QString("DINHEIRO"));
        // The grid is reloaded, showing only the one remaining form.
        QCOMPARE(f.DBGrid1->Linhas(), 1);
    }
};
KESTROM_DB_TEST(TestFPaga)

#include "TestTipos.moc"
