// The counter's discount: bound by the bill through the field rule, and booked as
// the payment panel shows it when F7 confirms, typed key by key.
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

class TestDescontoBalcao : public QObject {
    Q_OBJECT

    static int Conta(const QString& tabela) { return Logon->Valor("select count(*) from " + tabela).toInt(); }

private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        TelaDeTeste();
        Entra("ANA", 32, "N");
    }

    // A SUCO of 8,50 on the counter. The keys from F9 on; what is booked at the end
    // (none when F7 was refused): the discount row, the payments with the change,
    // the sale's value; and the notices.
    void discountAsShown_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QStringList>("servico");
        QTest::addColumn<QStringList>("recarq");
        QTest::addColumn<QStringList>("avisos");
        const QString acima = "  O campo \"Descontos\" aceita no máximo 8,50  ";
        QTest::newRow("20 on 8,50 refused as the field is left")
            << "F9 20 Return" << QStringList{} << QStringList{} << QStringList{acima};
        QTest::newRow("20 on 8,50 typed after 8,50 in cash, refused by F7")
            << "F9 Return 1 Return 8,50 Return Return Desconto 20 F7" << QStringList{} << QStringList{}
            << QStringList{acima};
        QTest::newRow("2,00 booked with its row")
            << "F9 2 Return 1 Return 10 Return Return F7" << QStringList{"6|2"} << QStringList{"-3.5", "10"}
            << QStringList{};
        QTest::newRow("the discount changed after the payment")
            << "F9 Return 1 Return 10 Return Return Desconto 3 Return F7" << QStringList{"6|3"}
            << QStringList{"-4.5", "10"} << QStringList{};
        QTest::newRow("the whole bill")
            << "F9 8,50 Return F7" << QStringList{"6|8.5"} << QStringList{} << QStringList{};
    }
    void discountAsShown()
    {
        QFETCH(QString, teclas);
        QFETCH(QStringList, servico);
        QFETCH(QStringList, recarq);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        SemeiaComanda();
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS) values ('000013', 'SUCO', 8.5, '0')");
        Logon->Executa("update FORMAPAGA set NOME = 'Dinheiro', BX = 'S' where CD = 1");
        DataCaixaAtual = "05/03/24";
        NumTerminal = "2";
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        f.Edit16->setFocus();
        Teclas("13 Return Return Return Return");
        QCOMPARE(f.Label44->text().trimmed(), QString("8,50"));
        // "Desconto": a click back into the discount field.
        const QStringList partes = teclas.split(" Desconto ");
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0)
                QTest::mouseClick(f.Edit35, Qt::LeftButton);
            Teclas(partes[i]);
        }
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(Linhas("select TIPO, VALOR from SERVICO"), servico);
        QCOMPARE(Linhas("select VALOR from RECARQ order by VALOR"), recarq);
        QCOMPARE(Linhas("select VALOR from FATURA"), servico.isEmpty() && recarq.isEmpty()
                                                          ? QStringList{}
                                                          : QStringList{"8.5"});
        if (!avisos.isEmpty())
            QCOMPARE(QApplication::focusWidget(), f.Edit35);  // back on the field refused
        f.close();
    }
};
KESTROM_DB_TEST(TestDescontoBalcao)

#include "TestDescontoBalcao.moc"
