#include "finance/FormReCupom.h"
#include "foundation/Cadastro.h"
#include "foundation/FormVisao.h"
#include "foundation/Shared.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Note 123 of period 7 on terminal 2: weighed picanha, two beers with a long name
// and a row whose code names no product; 6,01 of fees on top of 40,96 of items.
// A row of another terminal carries the same number.
void Semeia(TLogon& l)
{
    NomeEmpresa = " RESTAURANTE E CHOPERIA DO ZE E FAMILIA LTDA";
    EnderecoEmpresa = "RUA A, 1 ";
    CidadeEmpresa = "SANTOS";
    EstadoEmpresa = "SP";
    CnpjEmpresa = "12.345.678/0001-90";
    OpcoesSCC5 = 512 + 128;  // address and CNPJ printed
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000012', 'PICANHA', 21.9)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000044', "
              "'CERVEJA ARTESANAL DE TRIGO GARRAFA 600ML', 5.5)");
    l.Executa("insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CAIXA, TERMINAL, CODCLIENTE) "
              "values (1, 123, '2024-03-05', '000005 000007', 46.97, 7, 2, 1)");
    for (const char* r : {"'000012', 0.455, 21.9, 2", "'000044', 2, 5.5, 2", "'XYZ', 1, 20, 2", "'000012', 9, 9, 3"})
        l.Executa(QString("insert into ESTFIC (ID, CODIGO, SAIDA, VALOR, TERMINAL, NFISCAL, CAIXA, DATA) "
                          "values (GEN_ID(ESTFIC, 1), %1, 123, 7, '2024-03-05')")
                      .arg(r));
}

}  // namespace

class TestReCupom : public QObject {
    Q_OBJECT
private slots:
    // The reprint's lines; its font and footer come from the sibling program's
    // settings when they exist.
    void texto_data()
    {
        QTest::addColumn<bool>("arquivos");
        QTest::newRow("settings files present") << true;
        QTest::newRow("settings files absent") << false;
    }
    void texto()
    {
        QFETCH(bool, arquivos);
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        QStringList rodape;
        if (arquivos) {
            QStringList cupom(11);
            cupom[10] = "9";
            fx.Write("Tarvo/Cupom.INI", cupom);
            fx.Write("Tarvo/Comanda.INI", {"Obrigado", "   ", " Volte sempre", "Wi-fi: bar", "nao lida"});
            rodape = {"Obrigado", " Volte sempre", "Wi-fi: bar"};
        }
        ImpTexto t;
        QVERIFY(MontaReCupom(t, fx.logon(), 1));
        const QString iguais(33, '='), tracos(33, '-');
        QStringList esperado{"RESTAURANTE E CHOPERIA DO ZE E FAMILIA",
                             "RUA A, 1",
                             "SANTOS  -  SP",
                             "CNPJ: 12.345.678/0001-90",
                             "000005 000007",
                             "Term:2 123",
                             "05/03/24",
                             iguais,
                             "Descricao",
                             " Qtdes      Valor      Total",
                             iguais,
                             "PICANHA",
                             "   0,455x    21,90=         9,96",
                             "CERVEJA ARTESANAL DE TRIGO GARRA",
                             "FA 600ML",
                             "   2,000x     5,50=        11,00",
                             "",
                             "   1,000x    20,00=        20,00",
                             tracos,
                             "Total                       40,96",
                             "Servico/Couver               6,01",
                             "Total                       46,97",
                             tracos,
                             ""};
        esperado << rodape << "" << tracos << QStringList(8);
        QCOMPARE(t.Lines, esperado);
        QCOMPARE(t.Fonte, arquivos ? 9 : 7);
        QVERIFY(!MontaReCupom(t, fx.logon(), 2));
    }

    // Each item named as its receipt named it, whole, in pieces of 32: a sized item
    // and a fraction by the name their rows kept (with its size: a half-and-half
    // keeps its second flavour); any other row by its product, whatever its
    // history says.
    void nomeVendido()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        fx.logon().Executa(
            "insert into PRODUTOS (CODIGO, NOME, VALOR, VGRANDE) values ('000101', 'PIZZA CALABRESA', 30, 45)");
        fx.logon().Executa("insert into FATURA (ID, NOTA, DATA, CLIENTE, VALOR, CAIXA, TERMINAL, CODCLIENTE) "
                           "values (2, 124, '2024-03-05', 'ANA', 82, 7, 2, 9876)");
        const QList<std::pair<QString, QString>> linhas{{"000101", "GRANDE  PIZZA CALABRESA"},
                                                        {"/101/44/", "PEQUENA  1/2-PIZZA CALABRESA 1/2-CERVEJA"},
                                                        {"000101", "#DELIvery  Cli: 9876   Valor: 30"},
                                                        {"000044", "GRANDEZA  Cli: 9876"}};
        for (const auto& [codigo, historico] : linhas)
            fx.logon().Executa(
                "insert into ESTFIC (ID, CODIGO, HISTORICO, SAIDA, VALOR, TERMINAL, NFISCAL, CAIXA, DATA) "
                "values (GEN_ID(ESTFIC, 1), ?, ?, 1, 20.5, 2, 124, 7, '2024-03-05')",
                {codigo, historico});
        ImpTexto t;
        QVERIFY(MontaReCupom(t, fx.logon(), 2));
        QStringList nomes;
        for (qsizetype i = t.Lines.indexOf(" Qtdes      Valor      Total") + 2; i < t.Lines.size(); ++i) {
            if (t.Lines[i].startsWith("---"))
                break;
            if (!t.Lines[i].contains("x    20,50="))
                nomes << t.Lines[i];
        }
        QCOMPARE(nomes, (QStringList{"GRANDE  PIZZA CALABRESA", "PEQUENA  1/2-PIZZA CALABRESA 1/2", "-CERVEJA",
                                     "PIZZA CALABRESA", "CERVEJA ARTESANAL DE TRIGO GARRA", "FA 600ML"}));
    }

    // The list shows the comandas under their caption and the value with a comma.
    void janela()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        TFormReCupom f;
        QCOMPARE(f.DBGrid1->horizontalHeaderItem(4)->text(), QString("COMANDAS"));
        QCOMPARE(f.DBGrid1->item(0, 4)->text(), QString("000005 000007"));
        QCOMPARE(f.DBGrid1->item(0, 5)->text(), QString("46,97"));
    }

    // The reprint button opens the preview in the receipt's font of Cupom.INI, not
    // in the text preview's own size of fonte.INI; "Imprimir" prints in that font.
    void previaNaFonteDoCupom()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        QStringList cupom(11);
        cupom[10] = "11";
        fx.Write("Tarvo/Cupom.INI", cupom);
        fx.Write("bares/fonte.INI", {"8"});
        TFormReCupom f;
        int pontos = 0, pontosDocumento = 0;
        QString texto;
        Modal::Override o([&](QDialog& d) {
            auto* v = qobject_cast<TFormVisao*>(&d);
            if (!v)
                return int(QDialog::Rejected);
            pontos = v->imptexto->font().pointSize();
            pontosDocumento = v->imptexto->document()->defaultFont().pointSize();
            texto = v->imptexto->toPlainText();
            return int(QDialog::Accepted);
        });
        f.BitBtn3->click();
        QCOMPARE(o.calls, 1);
        QCOMPARE(pontos, 11);
        QCOMPARE(pontosDocumento, 11);
        QVERIFY(texto.contains("Servico/Couver               6,01"));
    }
};

KESTROM_DB_TEST(TestReCupom)
#include "TestReCupom.moc"
