#include "closing/FormFracao.h"
#include "closing/FormSenGarcom.h"
#include "foundation/FormLcPro.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/ProductCode.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcao.h"
#include "service/Lancamento.h"
#include "ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Launching items through the comandas page of the service screen: the code
// field, sizes, fractions, add-ons, the confirmation (F2) and the kitchen (F4, "C").
class TestBalcaoItem : public QObject {
    Q_OBJECT

    // The screen on table 000005 with waiter 7, as the waiter leaves it before typing a code.
    static void Prepara(TFormBalcao& f)
    {
        f.Timer1Timer();
        f.Edit1->setText("000005");
        f.Edit2->setText("7");
        f.Edit3Enter();
    }
    // As Prepara, on the comandas page of the active screen, the code field focused.
    static bool NaTela(TFormBalcao& f)
    {
        if (!AtivaJanela(f))
            return false;
        f.PageControl1->setCurrentIndex(0);
        Prepara(f);
        f.Edit3->setFocus();
        return true;
    }
    static bool Tecla(TFormBalcao& f, Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        return f.AppMessage(&e);
    }

private slots:
    void init() { TelaDeTeste(); }

    // A typed code priced with its group's complements; one marked, one typed;
    // F2 writes the item with its add-ons and runs the common end.
    void typedCodeConfirmedWithF2()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        Logon->Executa("insert into COMPLEMENTO (NOME, GRUPO, VALOR) values ('QUEIJO', 3, 2.5)");
        Logon->Executa("insert into COMPLEMENTO (NOME, GRUPO, VALOR) values ('BACON', 3, 3)");
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        QCOMPARE(f.Label9->text(), TFormBalcao::kDigiteZero);

        f.Edit3->setText("12");
        f.Edit3Exit();
        QCOMPARE(f.Edit3->text(), QString("000012"));
        QCOMPARE(f.Label9->text(), QString("PICANHA"));
        QCOMPARE(f.Edit5->text(), QString("20,00"));
        QCOMPARE(f.Edit6->text(), QString("1"));
        QCOMPARE(f.DBGrid4->rowCount(), 2);
        QCOMPARE(f.DBGrid4->item(0, 0)->text(), QString("X"));
        QCOMPARE(f.DBGrid4->item(0, 1)->text(), QString("QUEIJO 2,50"));
        QCOMPARE(f.DBGrid4->rowHeight(0), 30);

        f.DBGrid4->setCurrentCell(0, 1);
        f.DBGrid4DblClick();
        QCOMPARE(f.DBGrid4->item(0, 0)->text(), QString());
        f.Edit44->setText("SEM SAL");
        QVERIFY(f.Edit44KeyPress(Qt::Key_Return));
        QCOMPARE(f.Edit44->text(), QString());
        QCOMPARE(f.DBGrid4->rowCount(), 3);
        f.Edit4->setText("2");

        QVERIFY(Tecla(f, Qt::Key_F2));
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(ItensMesa(), QStringList{"000005|2|000012|PICANHA|1|22.5|7"});
        QCOMPARE(Linhas("select PRODUTO, QUANT from ACOMPMESA order by ID"),
                 (QStringList{"QUEIJO 2,50|2.5", "SEM SAL|0"}));
        // The common end: the list shows the item, the entry fields wait for the next.
        QCOMPARE(f.DBGrid3->rowCount(), 1);
        QCOMPARE(f.DBGrid3->item(0, 2)->text(), QString("PICANHA"));
        QCOMPARE(f.DBGrid4->rowCount(), 0);
        QCOMPARE(f.Label9->text(), TFormBalcao::kDigiteZero);
        QCOMPARE(f.Edit3->text(), QString());
        QCOMPARE(f.Edit5->text(), QString());
        QCOMPARE(f.Edit4->text(), QString("1"));
        QCOMPARE(f.Edit2->text(), QString("7"));

        // Enter in the empty add-on field confirms too; a code typed without
        // leaving the field is resolved by the confirmation.
        f.Edit3->setText("000012");
        QVERIFY(f.Edit44KeyPress(Qt::Key_Enter));
        QCOMPARE(ItensMesa().size(), 2);
        QCOMPARE(ItensMesa().last(), QString("000005|1|000012|PICANHA|1|20|7"));

        // A pre-billed table takes nothing and still runs the common end.
        Logon->Executa("update CABMESA set STATUS = 1");
        f.Edit3->setText("12");
        f.Edit3Exit();
        f.SpeedButton31Click();
        QCOMPARE(ItensMesa().size(), 2);
        QCOMPARE(f.Label9->text(), TFormBalcao::kDigiteZero);
        QCOMPARE(s.Texts(), QStringList());
    }

    // Lookups and fraction dialogs closed without a choice leave nothing behind;
    // a code picked in the lookup is resolved when the item is confirmed.
    void dialogsWithoutAChoiceLaunchNothing()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        QString escolha;
        Modal::Override o([&](QDialog& d) {
            if (qobject_cast<TFormLcPro*>(&d) || qobject_cast<TFormFracao*>(&d))
                CodigoEscolhido = escolha;
            return int(QDialog::Rejected);
        });

        for (const char* codigo : {"0", "000000", "/"}) {
            CodigoEscolhido = "000012";  // left by an earlier lookup
            f.Edit3->setText(codigo);
            f.Edit3Exit();
            QCOMPARE(f.Edit3->text(), QString());
            f.SpeedButton31Click();
            QCOMPARE(s.Notices().last(), QString(" Informar um Produto   "));
        }
        QCOMPARE(o.calls, 3);
        // A leading "*" is dropped: nothing left asks for a product, whether the field
        // was left first or the item confirmed from inside it.
        for (const bool sai : {true, false})
            for (const char* codigo : {"*", " * "}) {
                f.Edit3->setText(codigo);
                if (sai)
                    f.Edit3Exit();
                f.SpeedButton31Click();
                QCOMPARE(f.Edit3->text(), QString());
                QCOMPARE(s.Notices().last(), QString(" Informar um Produto   "));
            }
        f.SpeedButton14Click();
        QCOMPARE(f.Edit3->text(), QString());
        QCOMPARE(o.calls, 4);
        QCOMPARE(ItensMesa(), QStringList());

        // The search button's answer, confirmed at once: for its product's kitchen.
        escolha = "000012";
        f.SpeedButton14Click();
        QCOMPARE(f.Edit3->text(), QString("000012"));
        f.SpeedButton31Click();
        QCOMPARE(ItensMesa(), QStringList{"000005|1|000012|PICANHA|1|20|7"});

        // A code typed over a resolved one is not stored under the old name and price.
        f.Edit3->setText("12");
        f.Edit3Exit();
        QCOMPARE(f.Label9->text(), QString("PICANHA"));
        f.Edit3->selectAll();
        QTest::keyClicks(f.Edit3, "99");
        QCOMPARE(f.Label9->text(), TFormBalcao::kDigiteZero);
        f.SpeedButton31Click();
        QCOMPARE(s.Notices().last(), QString("  Produto não Localizado  "));
        QCOMPARE(ItensMesa().size(), 1);
    }

    // The size list prices a sized product and names the item by its size.
    void sizeChangesThePrice()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        for (const char* t : {"1|FAMILIA", "2|MEDIA", "3|GRANDE", "4|PEQUENA"}) {
            const QStringList p = QString(t).split('|');
            Logon->Executa("insert into MOEDA (MOEDA, LOCAL) values (?, ?)", {p[0], p[1]});
        }
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE) "
                       "values ('000030', 'PIZZA', 40, 50, 45, 30, '2', 3)");
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        f.Edit3->setText("30");
        f.Edit3Exit();
        QVERIFY(!f.ComboBox1->isHidden());
        QCOMPARE(f.ComboBox1->currentText(), QString("1 FAMILIA"));
        QCOMPARE(f.Edit5->text(), QString("50,00"));  // the size shown, before the list is left
        f.ComboBox1Exit();
        QCOMPARE(f.Edit5->text(), QString("50,00"));
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText("4 PEQUENA"));
        f.ComboBox1Exit();
        QCOMPARE(f.Edit5->text(), QString("30,00"));
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText("2 MEDIA"));
        f.ComboBox1Exit();
        QCOMPARE(f.Edit5->text(), QString("40,00"));
        f.SpeedButton31Click();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(ItensMesa(), QStringList{"000005|1|000030|MEDIA  PIZZA|2|40|7"});
        QVERIFY(f.ComboBox1->isHidden());
    }

    void fractionPricedByTheOptionBit_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<QString>("preco");
        QTest::newRow("typed, average") << 0 << false << "25,00";
        QTest::newRow("typed, highest") << 64 << false << "30,00";
        QTest::newRow("from the dialog, average") << 0 << true << "25,00";
        QTest::newRow("from the dialog, highest") << 64 << true << "30,00";
    }
    void fractionPricedByTheOptionBit()
    {
        QFETCH(int, scc4);
        QFETCH(bool, dialogo);
        QFETCH(QString, preco);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000007', 'MUSSARELA', 30, '2', 3)");
        Logon->Executa("update EMPRESA set SCC4 = ?", {scc4});
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        Modal::Override o([](QDialog& d) {
            if (qobject_cast<TFormFracao*>(&d)) {
                CodigoEscolhido = "/12/7/";
                DescricaoEscolhida = "1/2-PICANHA 1/2-MUSSARELA\r\n";
            }
            return int(QDialog::Accepted);
        });
        f.Edit3->setText(dialogo ? "/" : "/12/7/");
        f.Edit3Exit();
        QCOMPARE(o.calls, dialogo ? 1 : 0);
        QCOMPARE(f.Edit3->text(), QString("/12/7/"));
        QCOMPARE(f.Edit5->text(), preco);
        QCOMPARE(f.Edit6->text(), QString("2"));  // the last flavour's kitchen printer
        if (!dialogo)
            return;
        f.SpeedButton31Click();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(ItensMesa(), QStringList{"000005|1|/12/7/|1/2-PICANHA 1/2-MUSSARELA\r\n|2|" + QString(preco).replace(",00", "") + "|7"});
    }

    // F4 and the code "C" send the pending items and mark them sent; the keys of
    // a dialog opened over the screen do not reach it.
    void kitchenAndKeys()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        PrintCapture cap;
        Dialogs::Script s;
        TFormBalcao f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.PageControl1->setCurrentIndex(0);
        Prepara(f);
        f.Edit3->setText("12");
        f.Edit3Exit();

        // A dialog over the screen keeps F2 to itself.
        {
            QDialog d(&f);
            QLineEdit campo(&d);
            d.show();
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            campo.setFocus();
            QTest::keyClick(&campo, Qt::Key_F2);
            QTest::keyClick(&campo, Qt::Key_F4);
        }
        QCOMPARE(ItensMesa(), QStringList());
        QCOMPARE(cap.jobs.size(), 0);
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Edit4->setFocus();
        QTest::keyClick(f.Edit4, Qt::Key_F2);
        QCOMPARE(ItensMesa(), QStringList{"000005|1|000012|PICANHA|1|20|7"});

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QCOMPARE(cap.jobs.size(), 1);
        QVERIFY(cap.jobs[0].Lines().contains("PICANHA"));
        QVERIFY(cap.jobs[0].Lines().contains("COMANDA/MESA.:000005"));
        QCOMPARE(Linhas("select COZINHA from MESA"), QStringList{"0"});

        // The code "C" does the same for the next item.
        f.Edit3->setText("12");
        f.Edit3Exit();
        f.SpeedButton31Click();
        f.Edit3->setText("C");
        f.Edit3Exit();
        QCOMPARE(f.Edit3->text(), QString());
        QCOMPARE(cap.jobs.size(), 2);
        QCOMPARE(Linhas("select COZINHA from MESA order by ID"), (QStringList{"0", "0"}));
        QCOMPARE(s.Texts(), QStringList());
        f.close();
    }

    // The waiter identifies before the code field, when the option asks for it.
    void waiterDialogBeforeTheCode()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Logon->Executa("update EMPRESA set SCC5 = 1");
        Dialogs::Script s;
        TFormBalcao f;
        f.Timer1Timer();
        f.Edit1->setText("000005");
        QString resposta;
        Modal::Override o([&](QDialog& d) {
            if (qobject_cast<TFormSenGarcom*>(&d))
                CodigoEscolhido = resposta;
            return int(QDialog::Accepted);
        });
        f.Edit3Enter();
        QCOMPARE(o.calls, 1);
        QCOMPARE(f.Edit2->text(), QString());
        resposta = "007";
        f.Edit3Enter();
        QCOMPARE(o.calls, 2);
        QCOMPARE(f.Edit2->text(), QString("007"));
        f.Edit3Enter();  // identified: the field works as usual
        QCOMPARE(o.calls, 2);
        QCOMPARE(f.Label9->text(), TFormBalcao::kDigiteZero);
    }

    // A sized product goes in at the price of the size on screen when it is
    // launched, however soon F2 or Enter follows the keys that chose the size.
    void sizeLaunchedAsShown_data()
    {
        QTest::addColumn<QString>("teclas");  // pressed from the size list on
        QTest::addColumn<QString>("item");    // NOMEP|VALOR of the row written
        QTest::newRow("first size, F2 at once") << "F2" << "FAMILIA  PIZZA|69,90";
        QTest::newRow("down to GRANDE, F2") << "Down Down F2" << "GRANDE  PIZZA|59,90";
        QTest::newRow("down and back up, F2") << "Down Down Up F2" << "MEDIA  PIZZA|49,90";
        QTest::newRow("down to PEQUENA, Enter, F2") << "Down Down Down Return F2" << "PEQUENA  PIZZA|29,90";
        QTest::newRow("a digit moves on, F2") << "Down 4 F2" << "MEDIA  PIZZA|49,90";
    }
    void sizeLaunchedAsShown()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, item);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        SemeiaTamanhos();
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(NaTela(f));
        Teclas("30 Return");
        QCOMPARE(QApplication::focusWidget(), f.ComboBox1);
        Teclas(teclas);
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(Linhas("select count(*) from MESA"), QStringList{"1"});
        QCOMPARE(Logon->Valor("select NOMEP from MESA").toString() + '|'
                     + Decimal::FromVariant(Logon->Valor("select VALOR from MESA")).Format(2),
                 item);
        f.close();
    }

    // Letters, a negative quantity and one above the maximum typed into the quantity
    // field are refused at F2 with the quantity rule's reason, and nothing is written.
    void quantityRefusedAtLaunch_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("item");  // QUANT of the row written; empty: none
        QTest::newRow("negative") << "-1" << "";
        QTest::newRow("above the maximum") << "999999999" << "";
        QTest::newRow("letters") << "dois" << "";
        QTest::newRow("a good one") << "2,5" << "2.5";
    }
    void quantityRefusedAtLaunch()
    {
        QFETCH(QString, quant);
        QFETCH(QString, item);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(NaTela(f));
        Teclas("12 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        f.Edit4->selectAll();
        Teclas(quant + " F2");
        QString erro;
        if (item.isEmpty()) {
            QVERIFY(!QuantidadeDigitada("Quant.", quant, &erro));
            QCOMPARE(s.Notices(), QStringList{erro});
            QCOMPARE(ItensMesa(), QStringList());
            QCOMPARE(QApplication::focusWidget(), f.Edit4);
        } else {
            QCOMPARE(s.Texts(), QStringList());
            QCOMPARE(Linhas("select QUANT from MESA"), QStringList{item});
        }
        f.close();
    }

    // Choosing an open table moves on to "Garçon" with the table's waiter selected,
    // however the field is entered (Enter, a click): the waiter typed replaces it
    // and the keys that follow launch the item ("1" typed gave "11", then
    // " Atendente não localizado" and "Informar um Produto").
    void waiterOfTheTableSelected()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Logon->Executa("insert into VENDEDOR (CODIGO, NOME) values (1, 'CAIXA')");
        Logon->Executa("update CABMESA set VENDEDOR = 1");
        fx.Write("bares/setup.INI", SetupCozinha());
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setFocus();
        f.Edit1->clear();
        Teclas("5 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QCOMPARE(f.Edit2->text(), QString("1"));
        QCOMPARE(f.Edit2->selectedText(), QString("1"));
        Teclas("1 Return 12 Return Return Return Return");
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(ItensMesa(), QStringList{"000005|1|000012|PICANHA|1|20|1"});
        // Clicked into, the waiter is selected too.
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        QTest::mouseClick(f.Edit2, Qt::LeftButton, {}, QPoint(4, f.Edit2->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QCOMPARE(f.Edit2->selectedText(), QString("1"));
        Teclas("7");
        QCOMPARE(f.Edit2->text(), QString("7"));
        f.close();
    }

    // Typed numbers of the comandas page refuse a text that is no number with a
    // message naming the field, on Enter, on leaving and at F2, and keep the
    // focus there; nothing is written until they read.
    void typedNumbersNamedOnTheComanda()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        Logon->Executa("update EMPRESA set SCC5 = 4");  // the price can be typed
        fx.Write("bares/setup.INI", SetupCozinha());
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(NaTela(f));
        const auto recusa = RecusaNumero;
        Teclas("12 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE(f.Edit4->selectedText(), QString("1"));  // the preset quantity is typed over
        Teclas("abc Return");
        QCOMPARE(s.Notices(), QStringList{recusa("Quant.", "abc")});
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        Teclas("F2");
        QCOMPARE(s.Notices(), QStringList(2, recusa("Quant.", "abc")));
        QCOMPARE(ItensMesa(), QStringList());
        f.Edit4->selectAll();
        Teclas("2 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit6);
        // The price, reached by the mouse and left by Tab.
        QTest::mouseClick(f.Edit5, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.Edit5);
        QCOMPARE(f.Edit5->selectedText(), QString("20,00"));
        Teclas("2O,50 Tab");
        QCOMPARE(s.Notices().size(), 3);
        QCOMPARE(s.Notices().last(), recusa("Valor", "2O,50"));
        QCOMPARE(QApplication::focusWidget(), f.Edit5);
        Teclas("F2");
        QCOMPARE(s.Notices().size(), 4);
        QCOMPARE(s.Notices().last(), recusa("Valor", "2O,50"));
        QCOMPARE(ItensMesa(), QStringList());
        f.Edit5->selectAll();
        Teclas("20,50 F2");
        QCOMPARE(s.Notices().size(), 4);
        QCOMPARE(ItensMesa(), QStringList{"000005|2|000012|PICANHA|1|20.5|7"});
        f.close();
    }

    // ESC @ and BEL pasted into an add-on text are stored and printed without the
    // control codes (ESC @ resets an ESC/POS printer in the middle of a ticket),
    // on the item's own ticket and on the batch ticket built from stored rows.
    void addOnWithoutControlCodes()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{5, "S"}, {13, "Cozinha Quente"}}));
        fx.Write("bares/pedido.INI", {"41"});
        Dialogs::Script s;
        PrintCapture cap;
        cap.printers = {PrintCapture::kDefaultPrinter, "Cozinha Quente"};
        TFormBalcao f;
        QVERIFY(NaTela(f));
        Teclas("12 Return Return Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit44);
        QGuiApplication::clipboard()->setText(QStringLiteral("SEM\x1b@CEBOLA\x07"));
        QTest::keyClick(f.Edit44, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.Edit44->text().contains(QChar(0x1b)));  // pasted as it came
        Teclas("Return Return");  // the add-on, then the launch
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(Linhas("select PRODUTO from ACOMPMESA"), QStringList{"SEM@CEBOLA"});
        QCOMPARE(cap.jobs.size(), 1);
        QVERIFY2(cap.jobs[0].Lines().contains("    000 +SEM@CEBOLA"), qPrintable(cap.jobs[0].Lines().join('|')));

        // A row stored by another program still carries them: the batch ticket drops them.
        fx.Write("bares/setup.INI", SetupCozinha({{13, "Cozinha Quente"}}));
        Item("PICANHA", "1", "1", {"SEM\x1b@GELO\x07"});
        f.Edit1->setFocus();
        f.Edit1->setText("000005");
        Teclas("F4");
        QCOMPARE(cap.jobs.size(), 2);
        const QStringList lote = cap.jobs[1].Lines();
        QVERIFY2(lote.contains(" +SEM@GELO"), qPrintable(lote.join('|')));
        for (const PrintDevices::PrintJob& j : cap.jobs)
            QVERIFY(!j.bytes.contains("\x1b@") && !j.bytes.contains('\x07'));
        f.close();
    }

    // "Complemento R$" adds the add-ons chosen by double click, not every one offered.
    void addOnTotalOfTheChosen()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        Logon->Executa("insert into COMPLEMENTO (NOME, GRUPO, VALOR) values ('QUEIJO', 3, 2.5)");
        Logon->Executa("insert into COMPLEMENTO (NOME, GRUPO, VALOR) values ('BACON', 3, 3)");
        Dialogs::Script s;
        TFormBalcao f;
        Prepara(f);
        QCOMPARE(f.Label77->text(), QString("0,00"));
        f.Edit3->setText("12");
        f.Edit3Exit();
        QCOMPARE(f.DBGrid4->rowCount(), 2);
        QCOMPARE(f.Label77->text(), QString("0,00"));
        QVERIFY(f.DBGrid4->horizontalHeaderItem(1)->text().contains("duplo clique"));
        f.DBGrid4->setCurrentCell(1, 1);
        f.DBGrid4DblClick();
        QCOMPARE(f.Label77->text(), QString("3,00"));
        f.DBGrid4DblClick();  // unchosen again
        QCOMPARE(f.Label77->text(), QString("0,00"));
    }

    // "Numeração Pedido Cozinha" shows and saves the next order number.
    void kitchenOrderNumbering()
    {
        DB_FIXTURE(fx);
        fx.Write("bares/pedido.INI", {"41"});
        Dialogs::Script s;
        TFormBalcao f;
        f.NumeracaoPedidoCozinha1Click();
        QVERIFY(!f.Panel9->isHidden());
        QCOMPARE(f.Edit41->text(), QString("41"));
        f.Edit41->setText("100");
        f.Button7->click();
        QVERIFY(f.Panel9->isHidden());
        f.NumeracaoPedidoCozinha1Click();
        QCOMPARE(f.Edit41->text(), QString("100"));
    }
};
KESTROM_DB_TEST(TestBalcaoItem)

#include "TestBalcaoItem.moc"
