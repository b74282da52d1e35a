#include "foundation/FormBusca.h"
#include "foundation/FormCliente.h"
#include "foundation/FormComplemento.h"
#include "foundation/FormEmpresa.h"
#include "foundation/FormFPaga.h"
#include "foundation/FormLcPro.h"
#include "foundation/FormProd.h"
#include "foundation/FormVendedor.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
QString Texto(const QString& sql) { return Logon->Valor(sql).toString(); }
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }

// The window on screen with the focus in it, as the user has it.
bool Mostra(QDialog& f)
{
    f.show();
    return QTest::qWaitForWindowActive(&f);
}

// Types over what the field holds, as a user who clicks into it and retypes.
void Redigita(QLineEdit* e, const QString& texto)
{
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Presses "Novo" in the search a register opens first; false when it offered none.
bool PedeNovo(QDialog& d)
{
    QPushButton* novo = nullptr;
    if (auto* b = qobject_cast<TFormBusca*>(&d))
        novo = b->BotaoNovo;
    else if (auto* l = qobject_cast<TFormLcPro*>(&d))
        novo = l->BotaoNovo;
    if (!novo)
        return false;
    novo->click();
    return true;
}

// Answers the search that a register opens first by pressing its "Novo".
struct NovoNaBusca {
    bool ofereceu = false;
    Modal::Override o{[this](QDialog& d) {
        ofereceu = PedeNovo(d);
        return d.result();
    }};
};
}  // namespace

// A record begun with "Novo" keeps every key typed after the code, and nothing is
// written before the save; the searches that open first offer "Novo".
class TestRegistrosNovo : public QObject {
    Q_OBJECT
private slots:
    void init() { NomeOperador = "MARIA"; }

    void funcionario()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into VENDEDOR (ID, CODIGO, NOME) values (1, 1, 'ANA')");
        Dialogs::Script s;
        TFormVendedor f;
        QVERIFY(Mostra(f));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QCOMPARE(f.focusWidget(), f.Edit1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(s.Questions().isEmpty());  // no question to take the keys typed next
        QCOMPARE(f.focusWidget(), f.DBEdit1);  // the phone, as for a code found
        QTest::keyClicks(f.DBEdit1, "13 5555");
        QTest::mouseClick(f.DBEdit3, Qt::LeftButton);
        QTest::keyClicks(f.DBEdit3, "joao");
        QTest::keyClick(f.DBEdit3, Qt::Key_Tab);
        QCOMPARE(f.focusWidget(), f.DBEdit4);
        QTest::keyClicks(f.DBEdit4, "rua a");
        QCOMPARE(Conta("select count(*) from VENDEDOR"), 1);
        QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);
        QCOMPARE(Texto("select NOME || '|' || ENDERECO || '|' || FONE from VENDEDOR where CODIGO = 2"),
                 QString("JOAO|RUA A|13 5555"));
        QVERIFY(s.shown.isEmpty());

        // A code typed by hand still asks first (default No: nothing created).
        Redigita(f.Edit1, "77");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(s.Questions(), QStringList{"Vendedor Nao Cadastrado"});
        QVERIFY(f.Edit1->text().isEmpty());
        QCOMPARE(Conta("select count(*) from VENDEDOR"), 2);
    }

    void clienteDesdeABusca()
    {
        DB_FIXTURE(fx);  // holds the consumer, customer 1
        Dialogs::Script s;
        NovoNaBusca busca;
        TFormCliente f;
        QVERIFY(Mostra(f));  // opens on the search, whose "Novo" is pressed
        QVERIFY(busca.ofereceu);
        QCOMPARE(f.Edit1->text(), QString("000002"));
        QVERIFY(f.DBEdit1->text().isEmpty());
        QCOMPARE(f.focusWidget(), f.Edit1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.focusWidget(), f.DBEdit1);
        QTest::keyClicks(f.DBEdit1, "maria jose");
        QTest::keyClick(f.DBEdit1, Qt::Key_Return);
        QTest::keyClicks(f.DBEdit2, "rua b, 10");
        QCOMPARE(Conta("select count(*) from CLIENTES"), 1);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{"   Comando executado com sucesso...   "});
        QCOMPARE(Texto("select NOME || '|' || ENDERECO || '|' || OPERADOR from CLIENTES where CODIGO = 2"),
                 QString("MARIA JOSE|RUA B, 10|MARIA"));
    }

    void produtoDesdeABusca()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 3, 'BEBIDAS')");
        Janelas::RegistraModal<TFormLcPro>("TFormLcPro");  // the real search, whatever another class left
        Dialogs::Script s;
        NovoNaBusca busca;
        TFormProd f;
        QVERIFY(Mostra(f));
        QVERIFY(busca.ofereceu);
        QCOMPARE(f.Edit1->text(), QString("000001"));
        QCOMPARE(f.focusWidget(), f.Edit1);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.focusWidget(), f.DBLookupComboBox1);
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 0);  // on screen only, until saved
        QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Down);
        QCOMPARE(f.DBLookupComboBox1->currentText(), QString("BEBIDAS"));
        QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Return);
        QTest::keyClicks(f.DBEdit2, "coca lata");
        QTest::keyClick(f.DBEdit2, Qt::Key_Tab);
        QCOMPARE(f.focusWidget(), f.DBEdit4);
        QTest::keyClicks(f.DBEdit4, "un");
        QTest::mouseClick(f.DBEdit8, Qt::LeftButton);
        QTest::keyClicks(f.DBEdit8, "5,50");
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
        QCOMPARE(Texto("select CLASSE || '|' || NOME || '|' || UNIDADE || '|' || VALOR || '|' || COMPOSICAO "
                       "from PRODUTOS where CODIGO = '000001'"),
                 QString("3|COCA LATA|UN|5.500|N"));
        QVERIFY(f.Panel2->isVisible());
        QCOMPARE(f.focusWidget(), f.Edit2);
        QTest::keyClicks(f.Edit2, "24");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClick(f.BitBtn3, Qt::Key_Return);
        QCOMPARE(Texto("select ENTRADA || '' from ESTFIC where CODIGO = '000001'"), QString("24.000"));
        QVERIFY(s.shown.isEmpty());

        // A code typed by hand asks (default Yes), and still writes nothing until saved:
        // leaving with "Retornar" leaves no empty product behind.
        Redigita(f.Edit1, "77");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(s.Questions(), QStringList{"Produto nao Localizado, Cadastra?"});
        QVERIFY(f.DBEdit2->text().isEmpty());
        QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 1);
    }

    // A new product not saved yet: deleting it only drops it; adding an ingredient saves it first.
    void produtoNovoExcluidoOuComIngrediente()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME) values (GEN_ID(PRODUTOS,1), '000005', 'AGUA')");
        Dialogs::Script s;
        s.Answer(true);
        TFormProd f;
        f.SpeedButton1Click();
        f.Edit1Exit();
        QCOMPARE(f.Edit1->text(), QString("000006"));
        f.SpeedButton2Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(f.Edit1->text(), QString("000005"));
        QCOMPARE(Conta("select count(*) from PRODUTOS"), 1);

        f.SpeedButton1Click();
        f.Edit1Exit();
        f.DBEdit2->setText("SUCO");
        QTest::keyClicks(f.Edit3, "laranja");
        f.SpeedButton6Click();
        QCOMPARE(Texto("select p.NOME || '|' || a.PRODUTO from PRODUTOS p join ACOMPANHA a on a.CODIGO = p.CODIGO"),
                 QString("SUCO|LARANJA"));
    }

    void formaDePagamentoNovaComBX()
    {
        DB_FIXTURE(fx);
        Logon->Executa("delete from FORMAPAGA");
        Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (GEN_ID(FORMAPAGA,1), 1, 'DINHEIRO', 'S')");
        Dialogs::Script s;
        TFormFPaga f;
        QVERIFY(Mostra(f));
        QCOMPARE(f.Edit3->text(), QString("S"));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), QString("02"));
        QVERIFY(f.Edit3->text().isEmpty());  // not the previous form's flag
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClicks(f.Edit2, "pix");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(s.Notices(), QStringList{"  Informe BX (S ou N)  "});
        QCOMPARE(Conta("select count(*) from FORMAPAGA"), 1);
        QCOMPARE(f.focusWidget(), f.Edit3);
        QTest::keyClicks(f.Edit3, "s");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(Texto("select NOME || BX from FORMAPAGA where CD = 2"), QString("PIXS"));
    }

    void complementoNovoComOGrupoMostrado()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 1, 'LANCHES')");
        Logon->Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS,1), 2, 'PIZZAS')");
        Logon->Executa("insert into COMPLEMENTO (ID, CODIGO, NOME, GRUPO, VALOR) values (GEN_ID(OUTROS,1), 1, 'OVO', 2, 1)");
        Dialogs::Script s;
        TFormComplemento f;
        QVERIFY(Mostra(f));
        QCOMPARE(f.DBLookupComboBox1->currentText(), QString("PIZZAS"));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.DBLookupComboBox1->currentIndex(), -1);  // no group shown that would not be saved
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QTest::keyClicks(f.Edit2, "queijo");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QTest::keyClicks(f.Edit3, "1");
        QCOMPARE(f.DBLookupComboBox1->currentText(), QString("LANCHES"));
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QTest::keyClicks(f.Edit4, "2,5");
        QTest::keyClick(f.Edit4, Qt::Key_Return);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QCOMPARE(Texto("select NOME || '|' || GRUPO || '|' || cast(VALOR as numeric(9,2)) from COMPLEMENTO where CODIGO = 2"),
                 QString("QUEIJO|1|2.50"));
        QVERIFY(s.shown.isEmpty());
    }

    void empresaCancelaAEdicao()
    {
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set FAX = '1111'");
        FaxEmpresa = "antes";
        TFormEmpresa f;
        QVERIFY(Mostra(f));
        Redigita(f.DBEdit9, "9999");
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
        QCOMPARE(Texto("select FAX from EMPRESA"), QString("1111"));
        QCOMPARE(FaxEmpresa, QString("antes"));
    }
};
KESTROM_DB_TEST(TestRegistrosNovo)

#include "TestRegistrosNovo.moc"
