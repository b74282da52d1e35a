#include "foundation/Janelas.h"
#include "platform/Modal.h"
#include "stock_reports/FormBalMen.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Every stock window opens from its registered opener on a fresh database and
// fits a 1024x768 screen.
class TestJanelasEstoque : public QObject {
    Q_OBJECT
private slots:
    void abremECabemNaTela_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char* c : {"TFormMovEst", "TFormNFEntrada", "TFormCompras", "TFormAltLan", "TFormBalMen", "TFormEstMin",
                              "TFormEntrada", "TFormRelSai", "TFormFicMov2", "TFormImpRap", "TFormDatValid",
                              "TFormListGeral", "TFormVenda", "TFormRelSaiABC", "TFormKitVend", "TFormApura",
                              "TFormFecAnalitico", "TFormRelVenGar", "TFormVendGarcom"})
            QTest::newRow(c) << QString(c);
    }
    void abremECabemNaTela()
    {
        QFETCH(QString, classe);
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        QSize tamanho;
        Modal::Override o([&](QDialog& d) {
            d.show();
            tamanho = d.frameGeometry().size().expandedTo(d.minimumSizeHint());
            return int(QDialog::Rejected);
        });
        QVERIFY(Janelas::Abre(classe));
        QCOMPARE(o.calls, 1);
        QVERIFY2(tamanho.width() <= 1024 && tamanho.height() <= 768, qPrintable(classe));
    }

    // The monthly balance: Enter goes from the start date to the end date, then to "&Imprimir".
    void balanceteEnterAvanca()
    {
        DB_FIXTURE(fx);
        TFormBalMen f(nullptr);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.MaskEdit1->setFocus();
        QTest::keyClick(f.MaskEdit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.MaskEdit2);
        QTest::keyClick(f.MaskEdit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.BitBtnImprimir);
    }
};
KESTROM_DB_TEST(TestJanelasEstoque)

#include "TestJanelasEstoque.moc"
