// The purchase order's delivery date typed with a one-digit year ("16/12/2") is
// refused naming the field as it is left; typed whole, it is the order's.
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "stock_reports/FormCompras.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestDataEntrega : public QObject {
    Q_OBJECT
private slots:
    void entregaComAnoDeUmDigito()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        s.Answer(true);  // "Cadastrar um novo pedido de Compras ?"
        TFormCompras f;
        QVERIFY(AtivaJanela(f));
        QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.DBEdit3);
        Teclas("141226 Return 16/12/2 Return");
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Data para entrega\" precisa ser uma data (dd/mm/aa): 16/12/2_  "});
        QCOMPARE(QApplication::focusWidget(), f.DBEdit4);
        Teclas("201226 Return 30/60 Return 7 Return URGENTE Return");
        QCOMPARE(QApplication::focusWidget(), f.BitBtn6);
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        QCOMPARE(s.Notices().size(), 1);
        QCOMPARE(Logon->Valor("select DATA || '|' || ENTREGA from COMPRAS").toString(), QString("2026-12-14|2026-12-20"));
    }
};
KESTROM_DB_TEST(TestDataEntrega)

#include "TestDataEntrega.moc"
