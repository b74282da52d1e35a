// The product lookup of the stock windows' code fields: a product chosen replaces
// the field's code; the lookup left by Escape chooses nothing and changes nothing.
#include "foundation/FormLcPro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Modal.h"
#include "stock_reports/CamposEstoque.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

class TestEscolheProduto : public QObject {
    Q_OBJECT
private slots:
    void escapeKeepsTheField_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("fica");
        QTest::newRow("Escape: nothing chosen") << true << "000012";
        QTest::newRow("closed on a row: that product") << false << "000007";
    }
    void escapeKeepsTheField()
    {
        QFETCH(bool, escape);
        QFETCH(QString, fica);
        DB_FIXTURE(fx);
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000007', 'MUSSARELA', 10)");
        CodigoEscolhido = "000031";  // a stale choice of an earlier lookup
        QLineEdit campo;
        campo.setText("000012");
        Modal::Override lookup([&](QDialog& d) {
            auto* lc = qobject_cast<TFormLcPro*>(&d);
            if (!lc)
                return int(QDialog::Rejected);
            lc->Edit1->setText("mus");
            if (escape) {
                lc->Edit1->setFocus();
                QTest::keyClick(lc->Edit1, Qt::Key_Escape);
            } else {
                lc->reject();  // the window's close button hands back its row
            }
            return d.result();
        });
        CamposEstoque::EscolheProdutoPara(&campo, nullptr);
        QCOMPARE(campo.text(), fica);
    }
};
KESTROM_DB_TEST(TestEscolheProduto)

#include "TestEscolheProduto.moc"
