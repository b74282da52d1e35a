// The counter's discount: bound by the bill through the field rule, and booked as
// the payment panel shows it when F7 confirms, typed key by key.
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
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

class TestDescontoBalcao : public QObject {
    Q_OBJECT

    static int Conta(const QString& tabela) { return Logon->Valor("select count(*) from " + tabela).toInt(); }
    // "Desconto", "Percentual" and "Pagamento" click into the discount amount, the
    // percentage and the amount received.
    static void Roteiro(const QString& teclas, TFormBalcao& f)
    {
        TeclasBalcao(teclas, {{"Desconto", f.Edit35}, {"Percentual", f.Edit29}, {"Pagamento", f.Edit46}});
    }

private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        TelaDeTeste();
        Entra("ANA", 32, "N");
    }

    // A SUCO of 8,50 on the counter. The keys from F9 on ("Desconto" a click into the
    // amount, "Percentual" into the percentage); what is booked at the end (none
    // when F7 was refused): the discount row, the payments with the change, the
    // sale's value; and the notices.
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
        // 2,50 % of 8,50 is 0,2125: 0,21 off, given back as change.
        QTest::newRow("2,50 in the percentage left by Tab")
            << "F9 Return 1 Return 8,50 Return Return Percentual 2,50 Tab F7" << QStringList{"6|0.21"}
            << QStringList{"-0.21", "8.5"} << QStringList{};
        QTest::newRow("an amount typed after the percentage is the discount")
            << "F9 Return 1 Return 10 Return Return Percentual 10 Tab Desconto 2 Return F7" << QStringList{"6|2"}
            << QStringList{"-3.5", "10"} << QStringList{};
        QTest::newRow("a percentage above 100 refused, nothing booked")
            << "F9 Return 1 Return 10 Return Return Percentual 150 F7" << QStringList{} << QStringList{}
            << QStringList{"  O campo \"Descontos %\" aceita no máximo 100,00  "};
    }
    void discountAsShown()
    {
        QFETCH(QString, teclas);
        QFETCH(QStringList, servico);
        QFETCH(QStringList, recarq);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        SemeiaSuco();
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        Teclas("13 Return Return Return Return");
        QCOMPARE(f.Label44->text().trimmed(), QString("8,50"));
        Roteiro(teclas, f);
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(Linhas("select TIPO, VALOR from SERVICO"), servico);
        QCOMPARE(Linhas("select VALOR from RECARQ order by VALOR"), recarq);
        QCOMPARE(Linhas("select VALOR from FATURA"), servico.isEmpty() && recarq.isEmpty()
                                                          ? QStringList{}
                                                          : QStringList{"8.5"});
        if (!avisos.isEmpty())  // back on the field refused
            QCOMPARE(QApplication::focusWidget(), teclas.contains("Percentual") ? f.Edit29 : f.Edit35);
        f.close();
    }

    // 10 % typed in the percentage of a paid 8,50 (10,00 in cash), or 0,85 typed in
    // the amount: however the field is left - Tab, Enter, a click elsewhere - the
    // panel shows the discount and the change at once, and F7 books them; F7 typed
    // in the field books them too.
    void discountTakesEffectAsLeft_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("saida");
        const QList<std::pair<const char*, QString>> campos{{"percentage", "Percentual 10"},
                                                            {"amount", "Desconto 0,85"}};
        for (const auto& [nome, digitado] : campos) {
            const QString outro = digitado.startsWith("Percentual") ? "Desconto" : "Percentual";
            QTest::addRow("%s left by Tab", nome) << digitado << "Tab";
            QTest::addRow("%s left by Enter", nome) << digitado << "Return";
            QTest::addRow("%s left by a click into the other", nome) << digitado << outro;
            QTest::addRow("%s left by a click into the payment", nome) << digitado << "Pagamento";
            QTest::addRow("%s with F7 in the field", nome) << digitado << "";
        }
    }
    void discountTakesEffectAsLeft()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, saida);
        DB_FIXTURE(fx);
        SemeiaSuco();
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        Roteiro("13 Return Return Return Return F9 Return 1 Return 10 Return Return", f);
        QCOMPARE(f.Label56->text().trimmed(), QString("1,50"));
        Roteiro(digitado + " " + saida, f);
        if (!saida.isEmpty()) {
            QCOMPARE(f.Edit35->text(), QString("0,85"));
            QCOMPARE(f.Label59->text(), QString("Troco"));
            QCOMPARE(f.Label56->text().trimmed(), QString("2,35"));
        }
        Teclas("F7");
        QCOMPARE(s.Notices(), QStringList{});
        QCOMPARE(Linhas("select TIPO, VALOR from SERVICO"), QStringList{"6|0.85"});
        QCOMPARE(Linhas("select VALOR from RECARQ order by VALOR"), (QStringList{"-2.35", "10"}));
        f.close();
    }

    // Two SUCO, 10 % on the panel (1,70); F5 removes one while the panel is open:
    // the discount follows the bill that is left (0,85), and F7 books it.
    void percentageFollowsARemoval()
    {
        DB_FIXTURE(fx);
        SemeiaSuco();
        Dialogs::Script s;
        s.Answer(true);  // "Deseja Excluir Este Registro ?"
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        OpcoesSCC4 = 1;  // no supervisor for the removal (the screen read its options as it opened)
        Roteiro("13 Return Return Return Return 13 Return Return Return Return F9 Percentual 10 Tab", f);
        QCOMPARE(f.Edit35->text(), QString("1,70"));
        const QRect linha = f.DBGrid1->visualItemRect(f.DBGrid1->item(1, 0));
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, linha.center());
        QCOMPARE(f.DBGrid1->currentRow(), 1);
        Teclas("F5");
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(f.TabMesa.itens.size(), 1);
        QCOMPARE(f.Edit29->text(), QString("10"));
        QCOMPARE(f.Edit35->text(), QString("0,85"));
        Roteiro("Pagamento 10 Return Return F7", f);
        QCOMPARE(s.Notices(), QStringList{});
        QCOMPARE(Linhas("select TIPO, VALOR from SERVICO"), QStringList{"6|0.85"});
        QCOMPARE(Linhas("select VALOR from RECARQ order by VALOR"), (QStringList{"-2.35", "10"}));
        f.close();
    }

    // At a till's size the two discount fields carry their units beside them.
    void discountFieldsCaptioned()
    {
        DB_FIXTURE(fx);
        SemeiaSuco();
        Dialogs::Script s;
        TFormBalcao f;
        f.resize(1024, 738);
        QVERIFY(AtivaBalcao(f));
        Teclas("13 Return Return Return Return F9");
        const auto aoLado = [](QWidget* campo, const char* rotulo, bool depois) {
            auto* l = campo->parentWidget()->findChild<QLabel*>(rotulo);
            if (!l || !l->isVisible())
                return false;
            const QRect c = campo->geometry(), r = l->geometry();
            return r.center().y() > c.top() && r.center().y() < c.bottom()
                   && (depois ? r.left() >= c.right() && r.left() - c.right() < 12
                              : r.right() <= c.left() && c.left() - r.right() < 12);
        };
        QVERIFY(aoLado(f.Edit29, "LabelPercentual", true));
        QCOMPARE(f.findChild<QLabel*>("LabelPercentual")->text(), QString("%"));
        QVERIFY(aoLado(f.Edit35, "LabelValorDesconto", false));
        QCOMPARE(f.findChild<QLabel*>("LabelValorDesconto")->text(), QString("R$"));
        f.close();
    }
};
KESTROM_DB_TEST(TestDescontoBalcao)

#include "TestDescontoBalcao.moc"
