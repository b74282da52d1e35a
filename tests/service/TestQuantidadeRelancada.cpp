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
#include <QToolButton>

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

    // An item given up half typed ("3" in "Quant.") never joins the next one: after
    // Escape, another table typed or another table chosen on the map, the entry is
    // back at its presets, and the "1" is selected when the field is entered, so
    // "2" typed launches two (it once made "32").
    void presetsAfterAnItemGivenUp_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("Escape, another table") << "Escape 30";
        QTest::newRow("Escape, another table, the fields clicked") << "Escape 30 clique";
        QTest::newRow("Escape, the same table") << "Escape 5";
        QTest::newRow("a click on the table field, another table typed") << "clique 30";
        QTest::newRow("another table on the map") << "mapa 30";
    }
    void presetsAfterAnItemGivenUp()
    {
        QFETCH(QString, caminho);
        DB_FIXTURE(fx);
        SemeiaComanda();
        Logon->Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000030', 7, 0, 0)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000014', 'CHOPP', 8.5, '2', 6)");
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setFocus();
        Teclas("5 Return Return 14 Return 3");
        QCOMPARE(f.Edit4->text(), QString("3"));
        f.Edit44->setText("SEM GELO");
        const QString mesa = caminho.section(u' ', 1, 1);
        const bool clicados = caminho.endsWith("clique");
        const QString nome = mesa.rightJustified(6, u'0');
        if (caminho.startsWith("Escape")) {
            QTest::keyClick(f.Edit4, Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), f.Edit1);
            // What Escape puts back, before any table is chosen.
            QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text(), f.Edit5->text(), f.Edit6->text(), f.Edit44->text()}),
                     (QStringList{"", "1", "", "0", ""}));
            Teclas(mesa + " Return");
        } else if (caminho.startsWith("clique")) {
            QTest::mouseClick(f.Edit1, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), f.Edit1);
            Teclas(mesa + " Return");
        } else {
            f.BitBtn24Click();
            QToolButton* botao = nullptr;
            for (QToolButton* b : f.BotoesMesa3 + f.BotoesMesa2)
                if (!botao && b->text().startsWith(nome))
                    botao = b;
            QVERIFY(botao);
            botao->click();
            QCoreApplication::processEvents();
            Teclas("Return");
        }
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        // Every preset back: code, price and add-on empty, "Quant." 1, "Coz" 0.
        QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text(), f.Edit5->text(), f.Edit6->text(), f.Edit44->text()}),
                 (QStringList{"", "1", "", "0", ""}));
        // "Quant." and "Coz" entered with their presets selected: the keys replace them.
        const auto entra = [&](QLineEdit* campo) {
            if (clicados) {
                QTest::mouseClick(campo, Qt::LeftButton);
                QCoreApplication::processEvents();
            } else {
                Teclas("Return");
            }
            QCOMPARE(QApplication::focusWidget(), campo);
        };
        Teclas("Return 12");
        entra(f.Edit4);
        QCOMPARE(f.Edit4->selectedText(), QString("1"));
        Teclas("2");
        entra(f.Edit6);
        QCOMPARE(f.Edit6->selectedText(), QString("1"));  // PICANHA's kitchen
        Teclas("3 F2");
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(ItensMesa(), QStringList{nome + "|2|000012|PICANHA|3|20|7"});
        f.close();
    }
};
KESTROM_DB_TEST(TestQuantidadeRelancada)

#include "TestQuantidadeRelancada.moc"
