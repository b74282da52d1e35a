// The same product launched twice on the comandas page, the quantity typed each
// time: the "1" the screen puts back after a launch is a preset the first key
// replaces, so "2" typed is two, in the row and on the kitchen ticket ("1" typed
// over the first preset once made the second launch twelve).
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/FormBalcao.h"
#include "ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

class TestQuantidadeRelancada : public QObject {
    Q_OBJECT
private slots:
    void init() { TelaDeTeste(); }

    void mesmoProdutoDuasVezes_data()
    {
        QTest::addColumn<QString>("primeira");  // the keys of the first quantity and launch
        QTest::newRow("\"1\" typed over the preset, Enter, F2") << "1 Return F2";
        QTest::newRow("\"1\" typed over the preset, F2") << "1 F2";
        QTest::newRow("\"3\" typed, Enter, F2") << "3 Return F2";
    }
    void mesmoProdutoDuasVezes()
    {
        QFETCH(QString, primeira);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{5, "S"}, {13, "Cozinha Quente"}}));
        PrintCapture cap;
        cap.printers << "Cozinha Quente";
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setText("000005");
        f.Edit2->setText("7");
        f.Edit3Enter();
        f.Edit3->setFocus();
        const QString q1 = primeira.section(u' ', 0, 0);
        for (const QString& teclas : {primeira, QStringLiteral("2 Return F2")}) {
            Teclas("12 Return");
            QCOMPARE(QApplication::focusWidget(), f.Edit4);
            QCOMPARE(f.Edit4->selectedText(), QStringLiteral("1"));
            Teclas(teclas);
            QCOMPARE(QApplication::focusWidget(), f.Edit3);
        }
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(ItensMesa(), (QStringList{"000005|" + q1 + "|000012|PICANHA|0|20|7", "000005|2|000012|PICANHA|0|20|7"}));
        QCOMPARE(cap.jobs.size(), 2);
        QVERIFY2(cap.jobs[0].Lines().contains("Quant :00" + q1), qPrintable(cap.jobs[0].Lines().join('\n')));
        QVERIFY2(cap.jobs[1].Lines().contains("Quant :002"), qPrintable(cap.jobs[1].Lines().join('\n')));
        f.close();
    }
};
KESTROM_DB_TEST(TestQuantidadeRelancada)

#include "TestQuantidadeRelancada.moc"
