#include "finance/FormRelDesp.h"
#include "finance/RelatorioBase.h"
#include "platform/Dialogs.h"
#include "stock_reports/FormApura.h"
#include "stock_reports/FormBalMen.h"
#include "stock_reports/FormRelSai.h"
#include "stock_reports/FormRelSaiABC.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Report windows with ranges of their own making refuse an end before the start,
// and a period field without a number, before they read anything.
class TestIntervalos : public QObject {
    Q_OBJECT
private slots:
    void datas()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormRelSai saidas;
        saidas.MaskEdit1->setText("15/03/21");
        saidas.MaskEdit2->setText("14/03/21");
        saidas.Imprimir();
        TFormBalMen balancete;
        balancete.MaskEdit1->setText("01/04/21");
        balancete.MaskEdit2->setText("31/03/21");
        balancete.Imprimir();
        QCOMPARE(s.Notices(), (QStringList{kDataFinalAnterior, kDataFinalAnterior}));
        QCOMPARE(saidas.result(), int(QDialog::Rejected));
        QCOMPARE(balancete.result(), int(QDialog::Rejected));
    }

    void caixas()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormRelDesp f;
        f.Edit1->setText("");
        f.BitBtn1Click();
        f.Edit1->setText("7");
        f.Edit2->setText("5");
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), (QStringList{MensagemCaixaInvalido(""), kCaixaFinalAnterior}));
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(f.BitBtn1->isEnabled());

        // "Apura Resultado": a pasted letter is no period 0.
        TFormApura apura;
        apura.Edit1->setText("x");
        apura.ImprimirClick();
        QCOMPARE(s.Notices().last(), MensagemCaixaInvalido("x"));
    }

    // A period's date left half typed is refused naming the caption the row shows
    // ("Periodo"), whether Enter or Tab leaves it: not "Data", nor the "a" between.
    void dataDoPeriodoPeloNome()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormRelSaiABC f;
        QVERIFY(AtivaJanela(f));
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
        const QString recusa = "  O campo \"Periodo\" precisa ser uma data (dd/mm/aa): 16/12/2_  ";
        QTest::keyClicks(f.MaskEdit1, "16/12/2");
        QTest::keyClick(f.MaskEdit1, Qt::Key_Return);
        QCOMPARE(s.Notices(), QStringList{recusa});
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit1);
        QTest::keyClick(f.MaskEdit1, Qt::Key_6);
        QTest::keyClick(f.MaskEdit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
        QTest::keyClicks(f.MaskEdit2, "16/12/2");
        QTest::keyClick(f.MaskEdit2, Qt::Key_Tab);
        QCOMPARE(s.Notices(), (QStringList{recusa, recusa}));
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
    }
};
KESTROM_DB_TEST(TestIntervalos)

#include "TestIntervalos.moc"
