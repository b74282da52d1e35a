// The counter page's preset fields after each road that puts them back (Escape,
// an item, F5, a sale), selected as they are entered, and the refusing fields
// whose refused value no road books.
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "service/BalcaoFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class TestBalcaoPresets : public QObject {
    Q_OBJECT

    // "Codigo", "Percentual", "Pagamento" and "Cliente" click into their fields,
    // "Confirma" and "Confirmar" the item's and the sale's confirm buttons.
    // "Linha" clicks the first item of the list.
    static void Roteiro(const QString& teclas, TFormBalcao& f)
    {
        const QStringList partes = teclas.split(QStringLiteral(" Linha"));
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0) {
                const QRect r = f.DBGrid1->visualItemRect(f.DBGrid1->item(0, 0));
                QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
            }
            TeclasBalcao(partes[i], {{"Codigo", f.Edit16}, {"Percentual", f.Edit29}, {"Pagamento", f.Edit46},
                                     {"Cliente", f.Edit33}, {"Confirma", f.SpeedButton22}, {"Confirmar", f.BitBtn5}});
        }
    }

private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        TelaDeTeste();
        Entra("ANA", 32, "N");
    }

    // A quantity "3" typed and a percentage "10", then the road. The next item's
    // quantity and the next panel's fields hold their presets, selected as they are
    // entered: "2" typed there is 2, "5" is 5.
    void presetsAfterEachRoad_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("vendas");
        QTest::newRow("Escape from the quantity") << "13 Return Return 3 Escape" << 0;
        QTest::newRow("Escape from the code field") << "13 Return Return 3 Codigo Escape" << 0;
        QTest::newRow("Escape from the payment panel")
            << "13 Return Return Return Return 13 Return Return 3 F9 Percentual 10 Tab Escape" << 0;
        QTest::newRow("after an item") << "13 Return Return 3 Return Return" << 0;
        QTest::newRow("after F5") << "13 Return Return 3 Return Return Linha F5" << 0;
        QTest::newRow("after a sale")
            << "13 Return Return Return Return 13 Return Return 3 F9 Percentual 10 Tab Pagamento 10 Return Return F7"
            << 1;
    }
    void presetsAfterEachRoad()
    {
        QFETCH(QString, caminho);
        QFETCH(int, vendas);
        DB_FIXTURE(fx);
        SemeiaSuco();
        Dialogs::Script s;
        s.Answer(true);  // "Deseja Excluir Este Registro ?"
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        OpcoesSCC4 = 1;  // F5 asks no supervisor (the screen read its options as it opened)
        Roteiro(caminho, f);
        QCOMPARE(s.Notices(), QStringList{});
        if (caminho.contains("F5")) {
            QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
            QVERIFY(f.TabMesa.Vazia());
        }
        QCOMPARE(Linhas("select count(*) from FATURA"), QStringList{QString::number(vendas)});
        QVERIFY(f.Panel6->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.Edit16);
        QCOMPARE(f.Edit16->text(), QString());
        QCOMPARE(f.Edit28->text(), QString());

        const int antes = int(f.TabMesa.itens.size());
        Teclas("12 Return Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit17);
        QCOMPARE(f.Edit17->selectedText(), QString("1"));
        Teclas("2 Return Return");
        QCOMPARE(f.TabMesa.itens.size(), antes + 1);
        QCOMPARE(f.TabMesa.itens.last().Quant.FormatTrim(), QString("2"));

        Teclas("F9");
        QCOMPARE(QApplication::focusWidget(), f.Edit35);
        QCOMPARE(f.Edit35->selectedText(), QString("0"));
        QCOMPARE(f.Edit33->text(), QString("1"));
        QCOMPARE(f.Edit45->text(), QString("01"));
        QCOMPARE(f.Edit29->text(), QString("0"));
        Roteiro("Percentual 5", f);
        QCOMPARE(f.Edit29->text(), QString("5"));
        f.close();
    }

    // A value a counter field refuses, then every road that would take it on: F4 or
    // "Confirma [F4]" for the item, F7 or "[F7] Confirmar Imprimir" for the sale.
    // Each refuses again by name; nothing is added or booked.
    void refusedValueNeverBooked_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<int>("vezes");
        const QString naoLocalizado = QStringList{"               Produto não Localizado          ",
                                                  "   se estiver usando uma composição, não esquecer",
                                                  " de colocar antes do codigo o numero 0 [Zero] antes do codigo ",
                                                  "               que identifica a composição do Kit"}
                                          .join(u'\r');
        QTest::newRow("a code that is no product")
            << "99 Return F4 Confirma" << naoLocalizado << 3;
        QTest::newRow("kitchen printer 7")
            << "13 Return Return Return 7 Return F4 Confirma"
            << "  O campo \"Imp.Cozinha\" aceita no máximo 5  " << 3;
        QTest::newRow("a customer that does not exist")
            << "13 Return Return Return Return F9 Return 1 Return 10 Return Return Cliente 99 Tab F7 Confirmar"
            << "    Cliente Não Localizado..       |" << 4;  // the click leaves the field: its exit tells it too
    }
    void refusedValueNeverBooked()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, aviso);
        QFETCH(int, vezes);
        DB_FIXTURE(fx);
        SemeiaSuco();
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        Roteiro(teclas, f);
        QCOMPARE(s.Notices(), QStringList(vezes, aviso));
        QCOMPARE(f.TabMesa.itens.size(), teclas.contains("F9") ? 1 : 0);
        QVERIFY(f.TabMesa.fila.isEmpty());
        for (const char* t : {"FATURA", "RECARQ", "SERVICO", "ESTFIC"})
            QCOMPARE(Linhas(QString("select count(*) from %1").arg(t)), QStringList{"0"});
        f.close();
    }
};
KESTROM_DB_TEST(TestBalcaoPresets)

#include "TestBalcaoPresets.moc"
