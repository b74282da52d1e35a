#include "foundation/JanelaCadastro.h"
#include "foundation/Logon.h"
#include "foundation/Senhas.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "service/ComandaFixture.h"
#include "stock_reports/FormAltLan.h"
#include "stock_reports/FormAltLan2.h"
#include "stock_reports/FormBalMen.h"
#include "stock_reports/FormCompras.h"
#include "stock_reports/FormEntrada.h"
#include "stock_reports/FormFicMov2.h"
#include "stock_reports/FormImpRap.h"
#include "stock_reports/FormInsItens.h"
#include "stock_reports/FormMovEst.h"
#include "stock_reports/FormNFEntrada.h"
#include "stock_reports/RelatoriosEstoque.h"
#include "stock_reports/RelatoriosPagina.h"
#include "support/Caminho.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QString Hoje() { return Relogio::Hoje().toString(Qt::ISODate); }
QString Digitos(const QDate& d) { return d.toString("ddMMyy"); }

// The printed lines from the one starting with `de`, blanks folded, up to the
// first one starting with `ate` (included).
QStringList Trecho(const QStringList& linhas, const QString& de, const QString& ate)
{
    QStringList r;
    for (const QString& l : linhas) {
        const QString t = l.simplified();
        if (r.isEmpty() && !t.startsWith(de))
            continue;
        r << t;
        if (t.startsWith(ate))
            break;
    }
    return r;
}

}  // namespace

// One day of the stock as the manager types it: a purchase order, the invoice of
// the goods, a manual entry and exit, a correction, then the day's reports. Every
// stored row holds what was typed to the thousandth, the averages are the hand
// count of (m x s + q x c) / (q + s), every report's figures are the hand count,
// and no second Enter or press books again.
class TestCaminhoEstoque : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }

    // The invoice window as the movement window opens it, in its own modal loop:
    // Enter from the supplier typed as 7 leads to "Produto".
    void fornecedorLevaAoProduto()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        fx.logon().Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        TFormMovEst m;
        QVERIFY(AtivaJanela(m));
        QString foco;
        int voltas = 0;
        std::function<void()> digita = [&] {
            auto* f = qobject_cast<TFormNFEntrada*>(QApplication::activeModalWidget());
            if (!f || !f->isActiveWindow()) {
                if (++voltas < 500)
                    QTimer::singleShot(1, digita);
                return;
            }
            f->Edit2->setFocus();
            Teclas("4512 Return " + Digitos(Relogio::Hoje()) + " Return OBS Return 7 Return");
            foco = Foco() == f->Edit1 ? QString("Produto") : Foco() ? Foco()->metaObject()->className() : "none";
            f->reject();
        };
        QTimer::singleShot(0, digita);
        Aperta(m.BitBtn4);
        QCOMPARE(foco, QString("Produto"));
        QCOMPARE(s.Notices(), QStringList());
    }

    // The invoice of a pending order: its lines imported with the IPI in the cost,
    // booked once, and the order gone with it.
    void notaDoPedido()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO, VALOR, CUSTO, MEDIO) "
                  "values (GEN_ID(PRODUTOS,1), '000005', 'ARROZ', 'N', 9, 4, 3.5)");
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO, VALOR, CUSTO, MEDIO) "
                  "values (GEN_ID(PRODUTOS,1), '000012', 'FEIJAO', 'N', 11, 6, 0)");
        l.Executa("update EMPRESA set SCL5 = 3");
        l.Executa("insert into COMPRAS (ID, CODIGO, FORNE, DATA) values (GEN_ID(COMPRAS,1), 3, 7, current_date)");
        l.Executa("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) values "
                  "(GEN_ID(OUTROS,1), 3, '000005', 12.5, 1.234, 18, 10)");
        l.Executa("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) values "
                  "(GEN_ID(OUTROS,1), 3, '000012', 3.125, 4.125, 12, 0)");
        Dialogs::Script s;
        {
            TFormNFEntrada f;
            QVERIFY(AtivaJanela(f));
            f.Edit7->setFocus();
            Teclas("3");
            Aperta(f.BitBtn5);
            QCOMPARE(Foco(), f.Edit2);
            QCOMPARE(f.Edit3->text(), QString("Pedido n.3"));
            QCOMPARE(f.Edit6->text(), QString("7"));
            QCOMPARE(f.LabelFornecedor->text(), QString("ACME"));
            QCOMPARE(f.DBGrid1->rowCount(), 2);
            // 1,234 with 10 % IPI is 1,3574, kept to the thousandth: 12,5 x 1,357 + 3,125 x 4,125.
            QCOMPARE(f.DBGrid1->item(0, 3)->text(), QString("1,36"));
            QCOMPARE(f.LabelTotal->text().trimmed(), QString("29,85"));
            Aperta(f.BitBtn5);  // imported again: refused, no line doubled
            QCOMPARE(s.Notices(), QStringList{"  Este pedido já foi importado  "});
            QCOMPARE(f.DBGrid1->rowCount(), 2);
            f.Edit2->setFocus();
            Teclas("4513 Return " + Digitos(Relogio::Hoje()) + " Return Return Return");
            QCOMPARE(Foco(), f.Edit1);
            Aperta(f.BitBtn3);
            Aperta(f.BitBtn3);
        }
        QCOMPARE(s.Notices(), (QStringList{"  Este pedido já foi importado  ", "  Numero da Nota Fiscal invalido  "}));
        QCOMPARE(Linhas("select CODIGO, ENTRADA, SAIDA, VALOR, NFISCAL, HISTORICO from ESTFIC order by ID"),
                 (QStringList{"000005|12.5||1.357|4513|NF:4513 OBS:Pedido n.3", "000012|3.125||4.125|4513|NF:4513 OBS:Pedido n.3"}));
        // No stock before: each average is the line's cost; the sale prices stay the products'.
        QCOMPARE(Linhas("select CODIGO || '|' || cast(MEDIO as numeric(15,3)) || '|' || cast(CUSTO as numeric(15,3)) "
                        "|| '|' || cast(VALOR as numeric(15,3)) from PRODUTOS order by CODIGO"),
                 (QStringList{"000005|1.357|1.357|9.000", "000012|4.125|4.125|11.000"}));
        QCOMPARE(Linhas("select (select count(*) from COMPRAS) || '|' || (select count(*) from COMPPED) from RDB$DATABASE"),
                 QStringList{"0|0"});
    }

    void umDiaDeEstoque()
    {
        // The whole day at one moment: the dates typed, the rows' stamps and the
        // reports printed twice agree.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        const QDate hoje = Relogio::Hoje();
        l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 1, 'MERCEARIA')");
        l.Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, COMPOSICAO, UNIDADE, VALOR, CUSTO, MEDIO, FORNECEDOR) "
                  "values (GEN_ID(PRODUTOS,1), '000005', 'ARROZ', 1, 'N', 'KG', 9, 4, 3.5, 7)");
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, COMPOSICAO, UNIDADE, VALOR, CUSTO, MEDIO, FORNECEDOR) "
                  "values (GEN_ID(PRODUTOS,1), '000012', 'FEIJAO', 1, 'N', 'KG', 10.875, 6, 0, 7)");
        // Two kilos of rice were there from yesterday.
        l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                  "values (GEN_ID(ESTFIC,1), '000005', ?, 'Estoque Inicial', 2)", {hoje.addDays(-1)});
        l.Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values ('GERENTE', ?, 'S', 2)",
                  {Senhas::Hash("abc")});
        Dialogs::Script s;
        PrintCapture cap;

        {   // The purchase order: header, then two items typed in the item dialog.
            s.Answer(true);  // "Cadastrar um novo pedido de Compras ?"
            TFormCompras f;
            QVERIFY(AtivaJanela(f));
            Aperta(f.BitBtn7);
            QCOMPARE(s.Questions(), QStringList{"Cadastrar um novo pedido de Compras ?"});
            QCOMPARE(Foco(), f.DBEdit3);
            Teclas(Digitos(hoje) + " Return " + Digitos(hoje.addDays(2)) + " Return");
            Digita("30 DIAS");
            Teclas("Return 7 Return");
            QCOMPARE(f.LabelFornecedor->text(), QString("ACME"));
            Digita("ENTREGA DE MANHA");
            Teclas("Return");
            QCOMPARE(Foco(), f.BitBtn6);
            Teclas("Return");
            QCOMPARE(Foco(), f.BitBtn1);
            f.BitBtn6->setFocus();
            Teclas("Return");  // a further Confirme saves the same header again, no second order
            QCOMPARE(Foco(), f.BitBtn1);
            const auto item = [&](const QString& teclas) {
                bool inicio = false, fim = false;
                Modal::Override o([&](QDialog& d) {
                    auto* ins = qobject_cast<TFormInsItens*>(&d);
                    if (!ins || !AtivaJanela(d))
                        return int(QDialog::Rejected);
                    inicio = Foco() == ins->Edit1;
                    Teclas(teclas);
                    fim = Foco() == ins->BitBtn1;
                    Teclas("Return");
                    return d.result();
                });
                QVERIFY(AtivaJanela(f));  // back from the dialog, as the window manager does
                f.BitBtn1->setFocus();
                Teclas("Return");
                QCOMPARE(o.calls, 1);
                QVERIFY(inicio);  // the dialog opens on "Produto"
                QVERIFY(fim);     // and the last rate leads to "Confirmar"
            };
            item("5 Return 12,5 Return 1,234 Return 18 Return 10 Return");
            item("12 Return 3,125 Return 4,125 Return 12 Return 0 Return");
            QCOMPARE(f.DBGrid1->rowCount(), 2);
            // 12,5 x 1,234 = 15,425 and 3,125 x 4,125 = 12,890625; IPI 10 % of the first.
            QCOMPARE(f.LabelPedido->text().trimmed(), QString("28,32"));
            QCOMPARE(f.LabelIpi->text().trimmed(), QString("1,54"));
            QCOMPARE(f.LabelTotal->text().trimmed(), QString("29,86"));
        }
        QCOMPARE(Linhas("select CODIGO, DATA, ENTREGA, PRAZO, FORNE, OBS from COMPRAS"),
                 QStringList{"1|" + Hoje() + "|" + hoje.addDays(2).toString(Qt::ISODate) + "|30 DIAS|7|ENTREGA DE MANHA"});
        QCOMPARE(Linhas("select CODPED, CODIGO, QUANT, CUSTO, ICM, IPI from COMPPED order by ID"),
                 (QStringList{"1|000005|12.5|1.234|18|10", "1|000012|3.125|4.125|12|0"}));
        QCOMPARE(s.Notices(), QStringList());

        {   // The invoice of the goods, typed line by line.
            TFormNFEntrada f;
            QVERIFY(AtivaJanela(f));
            f.Edit2->setFocus();
            Teclas("4512 Return " + Digitos(hoje) + " Return");
            Digita("ENTREGA ACME");
            Teclas("Return");
            QCOMPARE(Foco(), f.Edit6);
            Teclas("7 Return");
            QCOMPARE(f.LabelFornecedor->text(), QString("ACME"));
            QCOMPARE(Foco(), f.Edit1);
            const auto linha = [&](const QString& codigo, const QString& quant, const QString& custo, const QString& venda) {
                QCOMPARE(Foco(), f.Edit1);
                Teclas(codigo + " Return " + quant + " Return");
                Troca(custo);
                Enter();
                if (!venda.isEmpty())
                    Troca(venda);
                Enter();
                QCOMPARE(Foco(), f.BitBtn1);
                Teclas("Return");
            };
            linha("5", "12,5", "0,001", "9,75");
            linha("12", "3,125", "4,125", "");
            linha("5", "2,125", "4,125", "9,9");
            QCOMPARE(f.DBGrid1->rowCount(), 3);
            QCOMPARE(f.DBGrid1->item(1, 4)->text(), QString("12,89"));
            // 0,0125 + 12,890625 + 8,765625
            QCOMPARE(f.LabelTotal->text().trimmed(), QString("21,67"));
            Aperta(f.BitBtn3);
            QCOMPARE(s.Notices(), QStringList());
            QCOMPARE(f.LabelTotal->text().trimmed(), QString("0,00"));
            Aperta(f.BitBtn3);  // pressed again: the invoice is not booked twice
            QCOMPARE(s.Notices(), QStringList{"  Numero da Nota Fiscal invalido  "});
        }
        QCOMPARE(Linhas("select CODIGO, DATA, ENTRADA, SAIDA, VALOR, NFISCAL, HISTORICO from ESTFIC "
                        "where NFISCAL is not null order by ID"),
                 (QStringList{"000005|" + Hoje() + "|12.5||0.001|4512|NF:4512 OBS:ENTREGA ACME",
                              "000012|" + Hoje() + "|3.125||4.125|4512|NF:4512 OBS:ENTREGA ACME",
                              "000005|" + Hoje() + "|2.125||4.125|4512|NF:4512 OBS:ENTREGA ACME"}));
        // ARROZ: (3,5 x 2 + 12,5 x 0,001) / 14,5 = 0,484; then (0,484 x 14,5 + 2,125 x 4,125) / 16,625 = 0,949.
        // FEIJAO: no stock before, so its average is the invoice's cost.
        QCOMPARE(Linhas("select CODIGO || '|' || cast(MEDIO as numeric(15,3)) || '|' || cast(CUSTO as numeric(15,3)) || '|' || cast(VALOR as numeric(15,3)) from PRODUTOS order by CODIGO"),
                 (QStringList{"000005|0.949|4.125|9.900", "000012|4.125|4.125|10.875"}));
        // The order was not imported: it stays pending.
        QCOMPARE(Linhas("select count(*) from COMPPED"), QStringList{"2"});

        {   // A manual entry of beans and a manual exit of rice.
            TFormMovEst f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Teclas("12 Return");
            QCOMPARE(f.LabelEstoque->text().trimmed(), QString("3,125"));
            Teclas(Digitos(hoje) + " Return");
            Digita("COMPRA AVULSA");
            Teclas("Return 1 Return 1,5 Return");
            // The cost and price on screen are the product's, kept as they stand.
            QCOMPARE(f.Edit4->text(), QString("4,125"));
            QCOMPARE(f.Edit5->text(), QString("10,875"));
            Teclas("Return Return Return Return");  // cost, price, supplier, validity
            QCOMPARE(Foco(), f.BitBtn1);
            Teclas("Return");
            QCOMPARE(Foco(), f.Edit1);
            Teclas("5 Return");
            QCOMPARE(f.LabelEstoque->text().trimmed(), QString("16,625"));
            Teclas(Digitos(hoje) + " Return");
            Digita("QUEBRA");
            Teclas("Return 0 Return 3,375 Return");
            QCOMPARE(Foco(), f.BitBtn1);
            Teclas("Return");
        }
        QCOMPARE(Linhas("select CODIGO, DATA, ENTRADA, SAIDA, VALOR, HISTORICO from ESTFIC "
                        "where NFISCAL is null and DATA = ? order by ID", {hoje}),
                 (QStringList{"000012|" + Hoje() + "|1.5|0|10.875|COMPRA AVULSA", "000005|" + Hoje() + "|0|3.375|9.9|QUEBRA"}));
        // FEIJAO: (4,125 x 3,125 + 1,5 x 4,125) / 4,625 = 4,125; ARROZ untouched by the exit.
        QCOMPARE(Linhas("select CODIGO || '|' || cast(MEDIO as numeric(15,3)) || '|' || cast(CUSTO as numeric(15,3)) || '|' || cast(VALOR as numeric(15,3)) from PRODUTOS order by CODIGO"),
                 (QStringList{"000005|0.949|4.125|9.900", "000012|4.125|4.125|10.875"}));
        QCOMPARE(s.Notices(), QStringList{"  Numero da Nota Fiscal invalido  "});

        {   // The exit of rice was 3,125, not 3,375: corrected by the master user.
            TFormAltLan f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Teclas("5 Return");
            QCOMPARE(f.Edit2->text(), QString("ARROZ"));
            Teclas(Digitos(hoje) + " Return " + Digitos(hoje) + " Return GERENTE Return abc Return");
            QCOMPARE(Foco(), f.BitBtn2);
            QStringList grade;
            bool editou = false;
            Modal::Override o([&](QDialog& d) {
                auto* e = qobject_cast<TFormAltLan2*>(&d);
                if (!e || !AtivaJanela(d))
                    return int(QDialog::Rejected);
                for (int r = 0; r < e->DBGrid1->rowCount(); ++r)
                    grade << e->DBGrid1->item(r, 3)->text() + "|" + e->DBGrid1->item(r, 4)->text() + "|"
                                 + e->DBGrid1->item(r, 5)->text();
                e->DBGrid1->setFocus();
                Teclas("Down Down");
                Aperta(e->BitBtn4);
                Teclas("Return Return Return Return");
                if (Foco() != e->DBEdit5)
                    return int(QDialog::Rejected);
                Troca("3,125");
                Enter();
                editou = Foco() == e->BitBtn1;
                Teclas("Return Return");  // the second press finds nothing to confirm
                return int(QDialog::Rejected);
            });
            Teclas("Return");
            QCOMPARE(o.calls, 1);
            QCOMPARE(grade, (QStringList{"NF:4512 OBS:ENTREGA ACME|12,5|0", "NF:4512 OBS:ENTREGA ACME|2,125|0",
                                         "QUEBRA|0|3,375"}));
            QVERIFY(editou);
        }
        QCOMPARE(Linhas("select ENTRADA, SAIDA, HISTORICO from ESTFIC where HISTORICO = 'QUEBRA'"),
                 QStringList{"0|3.125|QUEBRA"});
        QCOMPARE(Linhas("select count(*) from LOG"), QStringList{"1"});
        // A correction leaves the averages as they were.
        QCOMPARE(Linhas("select CODIGO || '|' || cast(MEDIO as numeric(15,3)) from PRODUTOS order by CODIGO"),
                 (QStringList{"000005|0.949", "000012|4.125"}));

        // The day's reports. Rice: 2 before, 12,5 + 2,125 in, 3,125 out: 13,5 at
        // cost 4,125 and price 9,90. Beans: 3,125 + 1,5 in: 4,625 at cost 4,125 and
        // price 10,875.
        {
            TFormBalMen f;
            QVERIFY(AtivaJanela(f));
            f.RadioGroup1->SetItemIndex(0);
            f.MaskEdit1->setFocus();
            Teclas(Digitos(hoje) + " Return " + Digitos(hoje) + " Return Return");
        }
        QCOMPARE(Trecho(cap.Lines(), "CENTRO DE CUSTO", "TOTAL GERAL"),
                 (QStringList{"CENTRO DE CUSTO : 1 MERCEARIA",
                              "000005 ARROZ 7 2,000 14,625 3,125 13,500 4,13 55,69",  // 13,5 x 4,125
                              "000012 FEIJAO 7 0,000 4,625 0,000 4,625 4,13 19,08",  // 4,625 x 4,125
                              "TOTAL 19,250 3,125 74,77", "TOTAL GERAL 74,77"}));
        cap.Clear();
        {
            TFormImpRap f;
            QVERIFY(AtivaJanela(f));
            f.RadioGroup1->SetItemIndex(0);
            Aperta(f.BitBtnImprimir);
        }
        QCOMPARE(Trecho(cap.Lines(), "GRUPO/FAMILIA", "TOTAL GERAL"),
                 (QStringList{"GRUPO/FAMILIA: 1 MERCEARIA", "000005 ARROZ 7 13,5 9,90 133,65",
                              // the stock times the price as printed
                              "000012 FEIJAO 7 4,625 10,88 50,32", "TOTAL 183,97", "TOTAL GERAL 183,97"}));
        {
            Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });  // the previews
            TFormFicMov2 f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Teclas("5 Return " + Digitos(hoje) + " Return " + Digitos(hoje) + " Return Return");
            QCOMPARE(o.calls, 1);
            QCOMPARE(f.Edit1->text(), QString("000005"));
        }
        const RelatoriosEstoque::FichaMovimento ficha = RelatoriosEstoque::Ficha(l, "000005", hoje, hoje);
        // Two kilos before the day; the lines come by date, then entry quantity.
        QCOMPARE(ficha.anterior, Decimal::FromInt(2));
        const QString dia = hoje.toString("dd/MM/yy");
        const auto cartao = TFormFicQui(ficha, "ARROZ");
        const QString texto = cartao->TextoPlano();
        QCOMPARE(cartao->TextoPlano(), texto);  // printed again from the preview: the same balances
        QCOMPARE(Trecho(texto.split('\n'), dia, "Saidas"),
                 (QStringList{dia + " NF: QUEBRA 0,0 3,125 -1,125", dia + " NF: NF:4512 OBS:ENTREGA ACME 2,125 0,0 1,0",
                              dia + " NF: NF:4512 OBS:ENTREGA ACME 12,5 0,0 13,5", "Entradas 14,625", "Saidas 3,125"}));
        {
            Modal::Override o([](QDialog&) { return int(QDialog::Rejected); });
            TFormEntrada f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Teclas("Return " + Digitos(hoje) + " Return " + Digitos(hoje) + " Return Return");
            QCOMPARE(o.calls, 1);
        }
        const auto entradas = TFormEntQui(RelatoriosEstoque::Entradas(l, hoje, hoje, 0), "", "");
        QCOMPARE(entradas->TextoPlano(), entradas->TextoPlano());
        QCOMPARE(Trecho(entradas->TextoPlano().split('\n'),
                        "Produto 000005", "Total"),
                 (QStringList{"Produto 000005", "000005 " + dia + " ARROZ 4512 12,5 0,00 0,01",
                              "000005 " + dia + " ARROZ 4512 2,125 4,13 8,77", "8,78", "Produto 000012",
                              "000012 " + dia + " FEIJAO 4512 3,125 4,13 12,89",
                              "000012 " + dia + " FEIJAO 1,5 10,88 16,31", "29,20", "Total 37,98"}));
        QCOMPARE(s.Notices(), QStringList{"  Numero da Nota Fiscal invalido  "});
    }
};

KESTROM_DB_TEST(TestCaminhoEstoque)
#include "TestCaminhoEstoque.moc"
