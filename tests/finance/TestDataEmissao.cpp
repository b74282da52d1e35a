// The payables issue date typed with a one-digit year ("16/12/2") is refused
// naming the field as it is left, and nothing is stored from it; typed whole, it
// is the title's date.
#include "finance/FormCadDupX.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class TestDataEmissao : public QObject {
    Q_OBJECT
private slots:
    void emissaoComAnoDeUmDigito()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        s.Answer(true);  // "Dupolicata nao Localizada, Cadastra?"
        TFormCadDupX f;
        QVERIFY(AtivaJanela(f));
        f.Edit1->setFocus();
        Teclas("NF2001 Return 7 Return Return 16122 Return");
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Emissao\" precisa ser uma data (dd/mm/aa): 16/12/2_  "});
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
        Teclas("Tab");
        QCOMPARE(s.Notices().size(), 2);
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
        Teclas("F7");
        QCOMPARE(Logon->Valor("select count(*) from PAGARQ").toInt(), 0);
        // Typed whole over the refused date, the title is stored with it.
        f.MaskEdit1->setFocus();
        f.MaskEdit1->selectAll();
        Teclas("161226 Return 311226 Return Return 5,00 Return 1 Return F7");
        QCOMPARE(Logon->Valor("select cast(EMISSAO as varchar(10)) || '|' || cast(VENCIMENTO as varchar(10)) from PAGARQ")
                     .toString(),
                 QString("2026-12-16|2026-12-31"));
    }
};
KESTROM_DB_TEST(TestDataEmissao)

#include "TestDataEmissao.moc"
