/*
 * Tests the customer register form and the customer search window, each case on a new database
 * from DB_FIXTURE, or on one database shared by the whole search class. Helpers insert customer
 * rows straight through Logon, count rows and read the codes the search lists. When the register
 * runs modally, Modal::Override receives every modal dialog. The register form gets the test's own
 * actions, and the nested search gets Escolhe. Dialogs::Script records notices and questions and
 * gives the answers set with Answer. Results are read from the form's fields, the shared
 * CodigoEscolhido and the CLIENTES table.
 */
#include "foundation/FormBusca.h"
#include "foundation/FormCliente.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "RegistrosTeste.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {
// Writes a row without going through the form, so every row gets CNPJ '9', which the search's
// detail label later shows. The name is a QVariant so that a null name can be stored.
void Cliente(int codigo, const QVariant& nome, const QString& endereco = {}, const QString& fone = {},
             const QString& fax = {})
{
    Logon->Executa("insert into CLIENTES (CODIGO, NOME, ENDERECO, FONE, FAX, CNPJ) values (?, ?, ?, ?, ?, '9')",
                   {codigo, nome, endereco, fone, fax});
}
// A null or non-numeric result reads as 0 through toInt.
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }

// Returns the codes in list order, top to bottom, taken from column 1 of each top-level row.
QStringList Codigos(const TFormBusca& b)
{
    QStringList r;
    for (int i = 0; i < b.ListView1->topLevelItemCount(); ++i)
        r << b.ListView1->topLevelItem(i)->text(1);
    return r;
}

// The search opened by the register picks that code (0: closes as it opened).
int Escolhe(QDialog& d, const QString& codigo)
{
    // Any dialog other than the search is rejected without being touched.
    auto* b = qobject_cast<TFormBusca*>(&d);
    if (!b)
        return QDialog::Rejected;
    // Every row whose code matches is selected and double-clicked. When no row matches, nothing is
    // picked, yet Accepted is still returned.
    for (int i = 0; i < b->ListView1->topLevelItemCount(); ++i)
        if (b->ListView1->topLevelItem(i)->text(1) == codigo) {
            b->ListView1->setCurrentItem(b->ListView1->topLevelItem(i));
            b->ListView1DblClick();
        }
    return QDialog::Accepted;
}
}  // namespace

class TestClientes : public QObject {
    Q_OBJECT
private slots:
    // Saving records the current operator and one case changes it, so every case starts from
    // MARIA.
    void init() { NomeOperador = "MARIA"; }

    void abreNaBuscaEDevolveOCliente()
    {
        DB_FIXTURE(fx);  // a new database holds customer 1, the consumer
        Cliente(5, "ANA");
        Cliente(123, "ZECA");
        QString mostrado;
        // The first modal is the register itself. The test records its code, name and count label,
        // then presses SpeedButton7, which opens the search as a nested modal that picks customer
        // 5.
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormCliente*>(&d)) {
                mostrado = f->Edit1->text() + " " + f->DBEdit1->text() + " / " + f->Label7->text();
                f->SpeedButton7Click();
                return int(QDialog::Rejected);
            }
            return Escolhe(d, "5");
        });
        TFormCliente f;
        Modal::Run(f);
        // The count is 3: the consumer plus the two customers inserted above.
        QCOMPARE(mostrado, QString("05 ANA / Quant Clientes.: 3"));
        // The code picked in the search is the one the register hands back.
        QCOMPARE(CodigoEscolhido, QString("5"));
    }

    void saidaDoCodigo()
    {
        DB_FIXTURE(fx);
        Cliente(5, "ANA");
        Cliente(6, "BIA");
        Dialogs::Script s;
        TFormCliente f;
        // Leaving the field drops leading zeros, so "000006" shows as "6" and loads BIA.
        f.Edit1->setText("000006");
        f.Edit1Exit();
        QCOMPARE(f.Edit1->text(), QString("6"));
        QCOMPARE(f.DBEdit1->text(), QString("BIA"));
        QVERIFY(s.shown.isEmpty());  // an existing code is never offered for creation

        // An unknown code asks whether to create it. Answering no clears the code and leaves no
        // customer loaded.
        s.Answer(false);
        f.Edit1->setText("7");
        f.Edit1Exit();
        QCOMPARE(s.Questions(), QStringList{"Cliente Nao Cadastrado   Cadastra? "});
        QVERIFY(f.Edit1->text().isEmpty());
        QVERIFY(f.Cliente.Vazia());
    }

    void enterNoCodigoProcuraEVaiAoNome()
    {
        DB_FIXTURE(fx);
        Cliente(6, "BIA");
        Dialogs::Script s;
        // Any search opened here closes without choosing anything.
        Modal::Override o([](QDialog& d) { return Escolhe(d, "0"); });
        TFormCliente f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setFocus();
        f.Edit1->setText("6");
        // Return in the code field looks the code up and moves focus to the name.
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.DBEdit1);
        QCOMPARE(f.DBEdit1->text(), QString("BIA"));
        // Leaving the empty code field leaves the window open: no window closes on a
        // focus change.
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QVERIFY(f.isVisible());
        // The search picked nothing, so the last customer found, 6, is still the chosen code.
        QCOMPARE(CodigoEscolhido, QString("6"));
        QVERIFY(s.shown.isEmpty());
    }

    void campoVazioFechaAJanela()
    {
        DB_FIXTURE(fx);
        Cliente(5, "ANA");
        bool aberta = true;
        // Clears the code and leaves the field from inside the modal run. The case then checks
        // that the register ends up closed and that customer 5, picked by the search, is handed
        // back.
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormCliente*>(&d)) {
                f->Edit1->clear();
                f->Edit1Exit();
                aberta = f->isVisible();
                return f->result();
            }
            return Escolhe(d, "5");
        });
        TFormCliente f;
        Modal::Run(f);
        QVERIFY(!aberta);
        QCOMPARE(CodigoEscolhido, QString("5"));
    }

    void novoClienteGravadoComOperador()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormCliente f;
        // "Novo" proposes the code after the highest one, padded to six digits. Only customer 1
        // exists, so it gives 000002.
        f.SpeedButton1Click();
        QCOMPARE(f.Edit1->text(), QString("000002"));  // 1 is the consumer of a new database
        f.Edit1Exit();  // after "Novo" no question: the code is new
        // DBText1 shows the operator held in NomeOperador.
        QCOMPARE(f.DBText1->text(), QString("MARIA"));
        f.DBEdit1->setText("JOÃO D'AVILA");
        f.Edit1Exit();  // back through the code field: the new customer stays as typed
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.DBEdit1->text(), QString("JOÃO D'AVILA"));
        // Leaving the name upper-cases it, strips the accent and turns the apostrophe into a dot:
        // "JOÃO D'AVILA" becomes "JOAO D.AVILA".
        f.DBEdit1Exit();
        QCOMPARE(f.DBEdit1->text(), QString("JOAO D.AVILA"));
        // The date is typed as dd/mm/yyyy and the value uses a decimal comma. Both are stored as
        // shown below: 1945-03-15 and 250.500.
        f.DBEdit10->setText("15/03/1945");
        f.DBEdit14->setText("250,5");
        // The operator changes before the save, so the stored row and DBText1 carry PEDRO, not
        // MARIA.
        NomeOperador = "PEDRO";
        f.BitBtn2Click();
        QCOMPARE(s.Notices(), QStringList{"   Comando executado com sucesso...   "});
        QCOMPARE(Logon->Valor("select NOME || '|' || OPERADOR || '|' || NASC || '|' || CAPITAL from CLIENTES where CODIGO = 2")
                     .toString(),
                 QString("JOAO D.AVILA|PEDRO|1945-03-15|250.500"));
        QCOMPARE(f.DBText1->text(), QString("PEDRO"));
        QCOMPARE(f.DBEdit14->text(), QString("250,5"));  // shown as stored
        // Saving the same customer a second time still reports success; it does not fail as a
        // duplicate.
        f.BitBtn2Click();
        QCOMPARE(s.Notices().size(), 2);
        QCOMPARE(s.Notices().last(), QString("   Comando executado com sucesso...   "));
    }

    void falhaNaoEhSucesso()
    {
        DB_FIXTURE(fx);
        Cliente(5, "ANA");
        Dialogs::Script s;
        TFormCliente f;
        f.Edit1->setText("5");
        f.Edit1Exit();
        // February 31 is no date. The save is refused with a notice naming the field, and NASC
        // stays null.
        f.DBEdit10->setText("31/02/90");
        f.BitBtn2Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Data Nascimento\" precisa ser uma data (dd/mm/aaaa)  "});
        QVERIFY(Logon->Valor("select NASC from CLIENTES").isNull());
    }

    void novoNaoGravadoSomeAoFechar()
    {
        DB_FIXTURE(fx);
        Cliente(5, "ANA");
        Dialogs::Script s;
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormCliente*>(&d)) {
                // Code 9 is unknown. A name is typed, and the register closes without a save.
                f->Edit1->setText("9");
                f->Edit1Exit();
                f->DBEdit1->setText("FANTASMA");
                return int(QDialog::Rejected);
            }
            return Escolhe(d, "5");
        });
        TFormCliente f;
        Modal::Run(f);
        // Besides the consumer, only customer 5 remains; the unsaved customer 9 left no row.
        QCOMPARE(Conta("select count(*) from CLIENTES where CODIGO <> 1"), 1);
        QVERIFY(CodigoEscolhido.isEmpty());  // no customer on show: no code handed back
    }

    void consumidorNaoMuda()
    {
        DB_FIXTURE(fx);  // the consumer as a new database holds it
        Dialogs::Script s;
        TFormCliente f;
        // Customer 1 is the consumer. Both changing it and deleting it are refused with a notice,
        // without a confirmation question.
        f.Edit1->setText("1");
        f.Edit1Exit();
        f.DBEdit1->setText("OUTRO");
        f.BitBtn2Click();
        f.SpeedButton3Click();
        QCOMPARE(s.Notices(), (QStringList{" Venda consumidor nao pode alterado  ", " Venda consumidor nao pode ser excluido  "}));
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.DBEdit1->text(), QString("Consumidor"));  // shown as stored, not rewritten
        QCOMPARE(Logon->Valor("select NOME from CLIENTES").toString(), QString("Consumidor"));
    }

    void excluirUmDeixaOsOutros()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormCliente f;
        // Creates customers 10 and 11 through the form by typing each new code, a name and saving.
        for (const char* c : {"10", "11"}) {
            f.Edit1->setText(c);
            f.Edit1Exit();
            f.DBEdit1->setText(QStringLiteral("NOVO %1").arg(c));
            f.BitBtn2Click();
        }
        f.Edit1->setText("10");
        f.Edit1Exit();
        // The delete is confirmed. It removes only the customer on show, and the code field then
        // shows 0.
        s.Answer(true);
        f.SpeedButton3Click();
        QCOMPARE(f.Edit1->text(), QString("0"));
        QCOMPARE(Conta("select count(*) from CLIENTES"), 2);
        QCOMPARE(Conta("select count(*) from CLIENTES where CODIGO in (1, 11)"), 2);
    }

    void navegador()
    {
        DB_FIXTURE(fx);
        for (int c : {3, 8, 20})
            Cliente(c, QStringLiteral("C%1").arg(c));
        TFormCliente f;
        // When created, the form shows the lowest code, the consumer.
        QCOMPARE(f.DBEdit1->text(), QString("Consumidor"));  // the lowest code, when created
        f.DBNavigator1Click(TFormCliente::nbNext);
        QCOMPARE(f.DBEdit1->text(), QString("C3"));
        f.DBNavigator1Click(TFormCliente::nbNext);
        QCOMPARE(f.Edit1->text(), QString("8"));
        f.DBNavigator1Click(TFormCliente::nbLast);
        // Next on the last customer stays on code 20.
        f.DBNavigator1Click(TFormCliente::nbNext);
        QCOMPARE(f.Edit1->text(), QString("20"));
        QCOMPARE(f.DBEdit1->text(), QString("C20"));
        f.DBNavigator1Click(TFormCliente::nbFirst);
        QCOMPARE(f.Edit1->text(), QString("1"));
    }
};
KESTROM_DB_TEST(TestClientes)

class TestBuscaClientes : public QObject {
    Q_OBJECT
    // The searches only read: one database for the cases of the table.
    std::unique_ptr<DbFixture> lidos_;

private slots:
    // One database serves the whole class. Its customer 1 is replaced, and customer 5 gets a null
    // name, so the null-name cases can be checked.
    void initTestCase()
    {
        DB_FIXTURE_DA_CLASSE(lidos_);
        // This table's own customer 1 in place of a new database's consumer.
        Logon->Executa("delete from CLIENTES where CODIGO = 1");
        Cliente(1, "SILVA", "RUA X", "1111", "9999");
        Cliente(2, "D'AVILA", "AV DAS FLORES", "2222");
        Cliente(3, "ANA SILVEIRA", "RUA Y", "5555");
        Cliente(4, "ZE", "RUA Z");
        // A QVariant typed as QString but holding no value binds as a null NAME.
        Cliente(5, QVariant(QMetaType::fromType<QString>()), "RUA W");
    }
    // Releases the shared database after the last case.
    void cleanupTestCase() { lidos_.reset(); }

    void abertaDevolveOPrimeiro()
    {
        CodigoEscolhido = "x";
        TFormBusca b;
        // The list is in name order, with the null name first: 5, then ANA SILVEIRA 3, D'AVILA 2,
        // SILVA 1, ZE 4. Opening selects the first row, so "x" becomes "5".
        QCOMPARE(Codigos(b), (QStringList{"5", "3", "2", "1", "4"}));
        QCOMPARE(CodigoEscolhido, QString("5"));
        // Label2 shows the name, the address, then CNPJ and phone, separated by CRLF. The null
        // name leaves the first line empty.
        QCOMPARE(b.Label2->text(), QString("\r\nRUA W\r\nCNPJ: 9   Fone: "));
        b.ListView1->setCurrentItem(b.ListView1->topLevelItem(1));
        // A click on a row chooses its code and refreshes the detail label.
        b.ListView1Click();
        QCOMPARE(CodigoEscolhido, QString("3"));
        QCOMPARE(b.Label2->text(), QString("ANA SILVEIRA\r\nRUA Y\r\nCNPJ: 9   Fone: 5555"));
    }

    void porColuna_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        // modo picks the column: 0 is name, 1 is address, 2 is phone. Matching ignores case and
        // finds the text anywhere, so "sil" finds ANA SILVEIRA and SILVA, still in name order.
        QTest::newRow("name, in name order") << 0 << "sil" << QStringList{"3", "1"};
        QTest::newRow("apostrophe") << 0 << "D'AV" << QStringList{"2"};
        QTest::newRow("empty text leaves out a null name") << 0 << "" << QStringList{"3", "2", "1", "4"};
        QTest::newRow("address") << 1 << "FLORES" << QStringList{"2"};
        QTest::newRow("phone is FONE") << 2 << "5555" << QStringList{"3"};
        QTest::newRow("the register's phone is FAX") << 2 << "9999" << QStringList{};
    }
    void porColuna()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        TFormBusca b;
        b.RadioGroup1->SetItemIndex(modo);
        // "#" goes in first so that setting texto always changes the text, even when texto is
        // empty. Otherwise the filter would not run.
        b.Edit1->setText("#");
        b.Edit1->setText(texto);
        QCOMPARE(Codigos(b), codigos);
        QCOMPARE(CodigoEscolhido, QString("5"));  // the first row when it opened: typing alone chooses nothing
    }

    void noMaximo78()
    {
        // This case has its own database of 80 customers. The list shows at most 78 rows, both on
        // opening and after a filter that matches them all.
        DB_FIXTURE(fx);
        for (int c = 1; c <= 80; ++c)
            Cliente(c, QStringLiteral("CLIENTE %1").arg(c, 3, 10, QChar('0')));
        TFormBusca b;
        QCOMPARE(b.ListView1->topLevelItemCount(), 78);
        b.Edit1->setText("CLIENTE");
        QCOMPARE(b.ListView1->topLevelItemCount(), 78);
    }
};
KESTROM_DB_TEST(TestBuscaClientes)

#include "TestClientes.moc"
