/*
 * Tests the supplier form TFormForne and its search window TFormBuscaForne on a test database.
 * Fornecedor inserts rows directly, and Busca plays the user in the search window by moving its
 * grid to a code and closing it. Modal::Override sends every modal dialog through a lambda, so one
 * test can drive both windows in a single Modal::Run. Opening the form first shows the search and
 * then the form on the supplier chosen there, which is why the override counts two calls.
 * Dialogs::Script records each question and queues the answers given to it.
 */
#include "foundation/FormBuscaForne.h"
#include "foundation/FormForne.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {
void Fornecedor(int codigo, const QString& nome)
{
    // Code and name are bound parameters; every row gets the same CNPJ '12'.
    Logon->Executa("insert into FORNECEDOR (CODIGO, NOME, CNPJ) values (?, ?, '12')", {codigo, nome});
}
int Conta(const QString& sql) { return Logon->Valor(sql).toInt(); }

// The search answers with the supplier of that code (or closes on its first row).
int Busca(QDialog& d, int codigo)
{
    // Any dialog other than the search is rejected, so an unexpected modal ends the run instead of
    // hanging.
    auto* b = qobject_cast<TFormBuscaForne*>(&d);
    if (!b)
        return QDialog::Rejected;
    // A code of 0 leaves the grid on its first row.
    if (codigo)
        b->DBGrid1->Posiciona("CODIGO", codigo);
    // Closing rather than accepting is enough, because the search hands back the current row
    // however it closes (see busca).
    b->close();
    return QDialog::Accepted;
}
}  // namespace

class TestFornecedores : public QObject {
    Q_OBJECT
private slots:
    void abreNaBuscaENovoPropoeProximo()
    {
        DB_FIXTURE(fx);
        for (int c = 1; c <= 40; ++c)
            Fornecedor(c, QStringLiteral("FORNECEDOR %1").arg(c, 2, 10, QChar('0')));
        QString mostrado, novo;
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormForne*>(&d)) {
                mostrado = f->Edit1->text() + " " + f->DBEdit1->text();
                // SpeedButton1 starts a new record and proposes the highest code plus one: 40 + 1
                // = 41, shown padded to six digits as "000041".
                f->SpeedButton1Click();
                novo = f->Edit1->text();
                return int(QDialog::Rejected);
            }
            return Busca(d, 7);
        });
        TFormForne f;
        QCOMPARE(f.SpeedButton4->text(), QString("&Localizar"));
        Modal::Run(f);
        // Two modal calls: the search at opening, then the supplier form itself.
        QCOMPARE(o.calls, 2);
        QCOMPARE(mostrado, QString("7 FORNECEDOR 07"));
        QCOMPARE(novo, QString("000041"));
    }

    void saidaDoCodigo()
    {
        DB_FIXTURE(fx);
        Fornecedor(12, "ACME");
        Dialogs::Script s;
        TFormForne f;
        f.Edit1->setText("12");
        f.Edit1Exit();
        QCOMPARE(f.DBEdit1->text(), QString("ACME"));
        QVERIFY(s.shown.isEmpty());

        // Zero, non-numeric and empty codes all become "0" without any question.
        for (const char* t : {"0", "ABC", ""}) {
            f.Edit1->setText(t);
            f.Edit1Exit();
            QCOMPARE(f.Edit1->text(), QString("0"));
        }
        QVERIFY(s.shown.isEmpty());

        // The next question, whether to register the unknown code, is answered no.
        s.Answer(false);
        f.Edit1->setText("99");
        f.Edit1Exit();
        QCOMPARE(s.shown.size(), 1);
        QCOMPARE(s.shown[0].text, QString("Fornecedor Nao Cadastrado"));
        QCOMPARE(s.shown[0].caption, QString("Cadastra?"));
        QVERIFY(f.Edit1->text().isEmpty());
        // Declining clears the code field and leaves Fornec with no record.
        QVERIFY(f.Fornec.Vazia());
    }

    void novoSoGravadoPeloConfirme()
    {
        DB_FIXTURE(fx);
        Fornecedor(1, "ACME");
        Dialogs::Script s;
        // One yes for each unknown code asked about, 99 and later 98.
        s.Answer(true).Answer(true);
        Modal::Override o([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormForne*>(&d)) {
                f->Edit1->setText("99");
                f->Edit1Exit();
                f->DBEdit1->setText("NOVO");
                f->DBEdit10->setText("x@y.com");
                // BitBtn2 writes supplier 99; supplier 98 is typed but never confirmed.
                f->BitBtn2Click();
                // A second one, never confirmed, goes with the window.
                f->Edit1->setText("98");
                f->Edit1Exit();
                f->DBEdit1->setText("ESQUECIDO");
                return int(QDialog::Rejected);
            }
            return Busca(d, 0);
        });
        TFormForne f;
        Modal::Run(f);
        QVERIFY(s.Notices().isEmpty());
        // ACME plus 99 only: the unconfirmed 98 was dropped when the window closed.
        QCOMPARE(Conta("select count(*) from FORNECEDOR"), 2);
        QCOMPARE(Logon->Valor("select NOME || EMAIL from FORNECEDOR where CODIGO = 99").toString(), QString("NOVOx@y.com"));
        // The insert also gives the new row a non-zero ID.
        QVERIFY(Logon->Valor("select ID from FORNECEDOR where CODIGO = 99").toInt() != 0);
    }

    void enterESaidaDoCampoNaJanela()
    {
        DB_FIXTURE(fx);
        Fornecedor(12, "ACME");
        Dialogs::Script s;
        Modal::Override o([](QDialog& d) { return Busca(d, 0); });
        TFormForne f;
        f.show();  // on the (offscreen) screen, so that the focus moves for real
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit1->setFocus();
        f.Edit1->setText("12");
        QTest::keyClick(f.Edit1, Qt::Key_Return);  // leaving the field looks the code up
        // Return in a field moves focus on to the next field, as leaving it would.
        QCOMPARE(f.focusWidget(), f.DBEdit1);
        QCOMPARE(f.DBEdit1->text(), QString("ACME"));
        QTest::keyClick(f.DBEdit1, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.DBEdit2);
        // A speed button takes no focus: the code field's exit step does not run.
        f.Edit1->setFocus();
        f.Edit1->setText("ABC");
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        // "ABC" was never looked up; the new-record button proposes 12 + 1 padded as "000013" and
        // focus stays on the code field.
        QCOMPARE(f.Edit1->text(), QString("000013"));
        QCOMPARE(f.focusWidget(), f.Edit1);
        QVERIFY(s.shown.isEmpty());
        f.close();
    }

    void excluirPergunta()
    {
        DB_FIXTURE(fx);
        Fornecedor(1, "ACME");
        Fornecedor(2, "BETA");
        Dialogs::Script s;
        TFormForne f;
        f.Edit1->setText("2");
        f.Edit1Exit();
        s.Answer(false);
        // The first delete is answered no, so supplier 2 stays shown.
        f.SpeedButton3Click();
        QCOMPARE(f.Edit1->text(), QString("2"));
        s.Answer(true);
        f.SpeedButton3Click();
        QCOMPARE(s.Questions(), QStringList(2, "Deseja Excluir Este Registro ?"));
        // After the confirmed delete the code field resets to "0" and only ACME is left.
        QCOMPARE(f.Edit1->text(), QString("0"));
        QCOMPARE(Logon->Valor("select NOME from FORNECEDOR").toString(), QString("ACME"));
    }

    void busca()
    {
        DB_FIXTURE(fx);
        for (int c = 1; c <= 30; ++c)
            Fornecedor(c, QStringLiteral("SILVA %1").arg(100 - c));
        Fornecedor(31, "D'AVILA");
        TFormBuscaForne b;
        // Without a filter the grid lists 20 of the 31 rows.
        QCOMPARE(b.DBGrid1->Linhas(), 20);
        QCOMPARE(b.DBGrid1->Valor("NOME").toString(), QString("D'AVILA"));  // by name
        b.Edit1->setText("silva");
        // The filter matches case-blind; 25 of the 30 SILVA rows are listed.
        QCOMPARE(b.DBGrid1->Linhas(), 25);
        b.Edit1->setText("D'A");
        // The apostrophe in the filter text matches D'AVILA alone, without breaking the query.
        QCOMPARE(b.DBGrid1->Linhas(), 1);
        // No cancel: however it closes, the current row's code is handed back.
        Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
        Modal::Run(b);
        QCOMPARE(CodigoEscolhido, QString("31"));

        TFormBuscaForne vazia;
        vazia.Edit1->setText("NINGUEM");
        QCOMPARE(vazia.DBGrid1->Linhas(), 0);
        Modal::Run(vazia);
        // An empty grid hands back code "0".
        QCOMPARE(CodigoEscolhido, QString("0"));
    }
};
KESTROM_DB_TEST(TestFornecedores)

#include "TestFornecedores.moc"
