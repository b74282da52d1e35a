// "Pagamento Antecipado": the "0" the window puts back into "Valor" after an
// amount was typed there is a preset again; the amount typed next replaces it
// ("50" once gave "050"), however the field is entered.
#include "closing/ComandaTeste.h"
#include "closing/FormPagaantes.h"
#include "closing/Teclado.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestPresetAntecipado : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        OpcoesSCC4 = OpcoesSCC5 = 0;
        EmpresaDeTeste();
    }

    void valorDeNovo_data()
    {
        QTest::addColumn<QString>("volta");  // how "Valor" is entered again
        QTest::newRow("Tab") << "Tab";
        QTest::newRow("a click") << "clique";
        QTest::newRow("Tab, then a notice comes and goes") << "aviso";
    }
    void valorDeNovo()
    {
        QFETCH(QString, volta);
        DB_FIXTURE(fx);
        AbreComanda("000012");
        AbreComanda("000013");
        Dialogs::Script s;
        TFormPagaantes f;
        f.Edit1->setText("12");
        QVERIFY(Ativa(f));
        f.Edit1->setFocus(Qt::OtherFocusReason);
        Digita({"<Tab>"});
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        Digita({"0"});  // typed over the preset: the same text
        QCOMPARE(f.Edit2->text(), QStringLiteral("0"));
        // Back to the comanda, another one typed; leaving it puts "0" back.
        QTest::keyClick(f.Edit2, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        Digita({"13"});
        if (volta == "clique") {
            Digita({"<clique:Edit2>"}, {{"Edit2", f.Edit2}});
        } else {
            Digita({"<Tab>"});
            if (volta == "aviso") {
                QApplication::setActiveWindow(nullptr);
                QVERIFY(Ativa(f));
            }
        }
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QCOMPARE(f.Edit1->text(), QStringLiteral("000013"));
        QCOMPARE(f.Edit2->selectedText(), QStringLiteral("0"));
        Digita({"50"});
        QCOMPARE(f.Edit2->text(), QStringLiteral("50"));
        QCOMPARE(s.Texts(), QStringList());
    }
};
KESTROM_DB_TEST(TestPresetAntecipado)

#include "TestPresetAntecipado.moc"
