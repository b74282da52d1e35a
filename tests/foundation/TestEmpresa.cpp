/*
 * Exercises the company-details form against a test database. Each slot sets up the EMPRESA row,
 * opens TFormEmpresa, edits its fields and presses the save button. It then checks the dialog
 * result, the row itself, and the shared globals (NomeEmpresa, CnpjEmpresa and the rest) that a
 * successful save refreshes. Dialogs::Script collects the messages instead of showing them, and
 * one slot uses a second terminal connection to check how a save is refused after the row changed
 * underneath the form.
 */
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/FormEmpresa.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/CorridaGeraId.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

class TestEmpresa : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt runs init before every slot; the sentinel "antes" lets a refused or abandoned save
        // prove it left these globals untouched.
        NomeEmpresa = CnpjEmpresa = FaxEmpresa = "antes";
    }

    void retornarGravaAUnicaLinhaEOCabecalho()
    {
        // Every database slot opens its own fixture before touching EMPRESA; the count check below
        // shows the save still leaves a single row.
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set EMPRESA = 'BAR DO ZE', CIDADE = 'SANTOS', SCC4 = 96, CNPJ = '1'");
        TFormEmpresa f;
        QCOMPARE(f.DBEdit1->text(), QString("BAR DO ZE"));
        // For an ordinary operator the name is read-only while the CNPJ field (DBEdit5) stays
        // editable; masterCorrigeAIdentificacao covers the master case.
        QVERIFY(f.DBEdit1->isReadOnly());
        QVERIFY(!f.DBEdit5->isReadOnly());
        f.DBEdit5->setText("11.222.333/0001-44");
        f.DBEdit9->setText("13 3222-1111");
        f.BitBtn1Click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Logon->Valor("select count(*) from EMPRESA").toInt(), 1);
        // One concatenation checks all five columns: "BAR DO ZE" + "SANTOS" + "96" + CNPJ + fax,
        // with SCC4 rendered as its digits.
        QCOMPARE(Logon->Valor("select EMPRESA || CIDADE || SCC4 || CNPJ || FAX from EMPRESA").toString(),
                 QString("BAR DO ZESANTOS9611.222.333/0001-4413 3222-1111"));
        // The globals are refreshed from the saved row, including the name and city that were
        // never typed in this form.
        QCOMPARE(NomeEmpresa, QString("BAR DO ZE"));
        QCOMPARE(CidadeEmpresa, QString("SANTOS"));
        QCOMPARE(CnpjEmpresa, QString("11.222.333/0001-44"));
        QCOMPARE(FaxEmpresa, QString("13 3222-1111"));
    }

    void masterCorrigeAIdentificacao()
    {
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set EMPRESA = 'BAR DO ZE', CIDADE = 'SANTOS', SCC4 = 96");
        const QString antes = OperadorMaster;
        // Only the master operator "S" may edit fields 1 to 4; the old value is put back after the
        // form's block so the form is gone first.
        OperadorMaster = "S";
        Dialogs::Script s;
        {
            TFormEmpresa f;
            for (QLineEdit* e : {f.DBEdit1, f.DBEdit2, f.DBEdit3, f.DBEdit4})
                QVERIFY(!e->isReadOnly());
            f.DBEdit1->setText("BAR DO ZE LTDA");
            f.DBEdit2->setText("RUA NOVA, 5");
            f.DBEdit4->setText("SPX");
            // First try: "SPX" is one character over the state column.
            f.BitBtn1Click();
            // Too long for its column: refused with the field's name, nothing written.
            QCOMPARE(s.Notices(), QStringList{"  O campo \"Estado\" aceita no máximo 2 caracteres  "});
            QVERIFY(f.result() != QDialog::Accepted);
            QCOMPARE(Logon->Valor("select EMPRESA from EMPRESA").toString(), QString("BAR DO ZE"));
            f.DBEdit4->setText("sp");
            // Second try fixes the state but empties the name, which is refused with its own
            // notice while the other edits stay in the widgets.
            f.DBEdit1->clear();
            f.BitBtn1Click();
            QCOMPARE(s.Notices().last(), QString("  Informe o nome da empresa  "));
            f.DBEdit1->setText("BAR DO ZE LTDA");
            f.BitBtn1Click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        OperadorMaster = antes;
        // The state typed as "sp" is stored as "SP", and the untouched city and SCC4 survive the
        // save.
        QCOMPARE(Logon->Valor("select EMPRESA || '|' || ENDERECO || '|' || CIDADE || '|' || ESTADO || '|' || SCC4 "
                              "from EMPRESA").toString(),
                 QString("BAR DO ZE LTDA|RUA NOVA, 5|SANTOS|SP|96"));
        QCOMPARE(NomeEmpresa, QString("BAR DO ZE LTDA"));
    }

    void fecharDeOutroModoNaoGrava()
    {
        DB_FIXTURE(fx);
        // The override replaces the modal loop: the lambda types a fax and rejects, so the window
        // closes without the save button being pressed.
        Modal::Override o([](QDialog& d) {
            static_cast<TFormEmpresa&>(d).DBEdit9->setText("9999");
            d.reject();
            return d.result();
        });
        TFormEmpresa f;
        Modal::Run(f);
        QVERIFY(Logon->Valor("select FAX from EMPRESA").isNull());
        QCOMPARE(FaxEmpresa, QString("antes"));
    }

    void textoLongoRecusadoJanelaFica()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormEmpresa f;
        // 21 characters, one over the 20 the notice gives for CNPJ.
        f.DBEdit5->setText(QString(21, '1'));
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"CNPJ\" aceita no máximo 20 caracteres  "});
        QVERIFY(f.result() != QDialog::Accepted);
        QVERIFY(Logon->Valor("select CNPJ from EMPRESA").isNull());
        QCOMPARE(CnpjEmpresa, QString("antes"));
    }

    // B shows the company, A changes its phone and saves, B's save is refused naming
    // it and keeps what B typed; a column B does not write (the name) is no reason.
    // Opened again, B sees A's phone and saves.
    void alteradaEmOutroTerminal()
    {
        DB_FIXTURE(fx);
        Logon->Executa("update EMPRESA set EMPRESA = 'BAR DO ZE', FAX = '1111'");
        auto outro = fx.OutroTerminal();
        Dialogs::Script s;
        // b reads the row before A saves; the unique_ptr lets it be replaced by a freshly read
        // form later on.
        auto b = std::make_unique<TFormEmpresa>();
        b->DBEdit5->setText("CNPJ DE B");
        {
            // While a lives, the form and Logon calls below act as the other terminal.
            NoTerminal a(*outro);
            TFormEmpresa fa;
            fa.DBEdit9->setText("2222");
            fa.BitBtn1Click();
            QCOMPARE(fa.result(), int(QDialog::Accepted));
        }
        b->BitBtn1Click();
        // The refusal names "Telefone", the label of the FAX column edited through DBEdit9.
        QCOMPARE(s.Notices(), QStringList{AlteradoEmOutroTerminal::Recusa({"Telefone"})});
        QVERIFY(b->result() != QDialog::Accepted);
        QCOMPARE(b->DBEdit5->text(), QString("CNPJ DE B"));
        // coalesce turns the still-null CNPJ into an empty string, so "|2222" means B wrote
        // nothing and A's phone stands.
        QCOMPARE(Logon->Valor("select coalesce(CNPJ, '') || '|' || FAX from EMPRESA").toString(), QString("|2222"));

        b = std::make_unique<TFormEmpresa>();
        QCOMPARE(b->DBEdit9->text(), QString("2222"));
        {
            NoTerminal a(*outro);
            // The other terminal changes only the name, a column b does not write, so b's save
            // below must go through.
            Logon->Executa("update EMPRESA set EMPRESA = 'BAR DO ZE LTDA'");
        }
        b->DBEdit5->setText("CNPJ DE B");
        b->BitBtn1Click();
        QCOMPARE(b->result(), int(QDialog::Accepted));
        QCOMPARE(Logon->Valor("select EMPRESA || '|' || CNPJ || '|' || FAX from EMPRESA").toString(),
                 QString("BAR DO ZE LTDA|CNPJ DE B|2222"));
        // Only the refusal from the first round was ever noticed.
        QCOMPARE(s.Notices().size(), 1);
    }

    void janelasRegistradas()
    {
        // Needs no database: it only checks that each form name can be looked up after
        // registration.
        Janelas::RegistraTodas();
        for (const char* c : {"TFormTipos", "TFormForne", "TFormBuscaForne", "TFormFPaga", "TFormCliente", "TFormBusca",
                              "TFormEmpresa"})
            QVERIFY2(Janelas::Existe(c), c);
    }
};
KESTROM_DB_TEST(TestEmpresa)

#include "TestEmpresa.moc"
