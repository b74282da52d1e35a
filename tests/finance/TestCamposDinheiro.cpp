#include "finance/CaixaLivro.h"
#include "finance/CaixaLivroCampos.h"
#include "finance/FormAlterarx.h"
#include "finance/FormCadDup.h"
#include "finance/FormCadDupX.h"
#include "finance/FormDebCreFunc.h"
#include "finance/FormDesp.h"
#include "finance/FormEntradax.h"
#include "finance/FormSangria.h"
#include "foundation/FormAbrFec.h"
#include "foundation/FormProd.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "stock_reports/FormInsItens.h"
#include "stock_reports/FormMovEst.h"
#include "stock_reports/FormNFEntrada.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// A clerk's typing: the field takes the focus (the field left runs its exit step),
// loses what it held and gets the text key by key.
void Digita(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->clear();
    QTest::keyClicks(campo, texto);
}

// For the helpers that answer a value, where QVERIFY cannot return.
void Mostra(QWidget& janela) { QVERIFY(AtivaJanela(janela)); }

QVariant Le(const QString& sql) { return Logon->Valor(sql); }

void Produto(TLogon& l)
{
    l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO) values (GEN_ID(PRODUTOS,1), '000005', 'ARROZ', 'N')");
}

// The records the window `janela` is filled against (a product, a supplier, an
// open cash period, ...), written once for the rows of the window.
void Semeia(TLogon& l, const QString& janela)
{
    if (janela == "produto" || janela == "movimento" || janela == "item do pedido" || janela == "nota fiscal")
        Produto(l);
    else if (janela == "pagar")
        l.Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
    else if (janela == "receber")
        l.Executa("insert into CLIENTES (CODIGO, NOME) values (5, 'MARIA')");
    else if (janela == "livro caixa" || janela == "livro caixa alterado")
        l.Executa("insert into CONTA (ID, CONTA, NOME) values (1, 1, 'CAIXA')");
    if (janela == "livro caixa alterado")
        l.Executa("insert into CAIXA (ID, CONTA, DATA, HISTORICO, DEBITO, CREDITO, DESP) "
                  "values (gen_id(CAIXA, 1), 1, '2021-03-01', 'X', 0, 2, 0)");
    else if (janela == "vale")
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (12, 'CARLOS')");
    else if (janela == "abertura")
        l.Executa("update CONTCAIXA set CAIXA = 0");
    // The comanda's open period, and the period and company every row starts from.
    if (janela == "receber" || janela == "sangria" || janela == "despesas")
        SemeiaComanda(l);
}

// Types `texto` into the money field `campo` of the window `janela`, the other
// fields filled as a clerk would, confirms as the window is confirmed, and
// answers the amount stored (null when nothing was).
QVariant Digitado(Dialogs::Script& s, const QString& janela, const QString& campo, const QString& texto)
{
    if (janela == "produto") {
        TFormProd f;
        Mostra(f);
        QLineEdit* e = campo == "Custo"    ? f.DBEdit9
                       : campo == "Venda"  ? f.DBEdit8
                       : campo == "Minimo" ? f.DBEdit11
                                           : f.DBEdit17;
        Digita(e, texto);
        f.SpeedButton7->click();
        const QString coluna = campo == "Custo"    ? "CUSTO"
                               : campo == "Venda"  ? "VALOR"
                               : campo == "Minimo" ? "MINIMO"
                                                   : "CUBAGEM";
        return Le("select " + coluna + " from PRODUTOS");
    }
    if (janela == "movimento") {
        TFormMovEst f;
        Mostra(f);
        Digita(f.Edit1, "5");
        Digita(f.MaskEdit2, "1");
        Digita(f.Edit3, campo == "Quantidade" ? texto : "1");
        Digita(f.Edit4, campo == "Custo" ? texto : "1");
        Digita(f.Edit5, campo == "Venda" ? texto : "1");
        f.BitBtn1->click();
        // The sale price goes with the row, the cost onto the product.
        return Le(campo == "Custo"        ? "select CUSTO from PRODUTOS where exists (select 1 from ESTFIC)"
                  : campo == "Quantidade" ? "select ENTRADA from ESTFIC"
                                          : "select VALOR from ESTFIC");
    }
    if (janela == "item do pedido") {
        TFormInsItens f(1);
        Mostra(f);
        Digita(f.Edit1, "5");
        Digita(f.Edit2, campo == "Quantidade" ? texto : "1");
        Digita(f.Edit3, campo == "Custo" ? texto : "1");
        f.BitBtn1->click();
        return Le(campo == "Custo" ? "select CUSTO from COMPPED" : "select QUANT from COMPPED");
    }
    if (janela == "nota fiscal") {
        TFormNFEntrada f;
        Mostra(f);
        Digita(f.Edit2, "123");
        Digita(f.Edit1, "5");
        Digita(f.Edit4, campo == "Quantidade" ? texto : "1");
        Digita(f.Edit5, campo == "Custo" ? texto : "1");
        Digita(f.Edit8, campo == "Venda" ? texto : "1");
        f.BitBtn1->click();
        f.BitBtn3->click();
        return Le(campo == "Custo"        ? "select VALOR from ESTFIC"
                  : campo == "Quantidade" ? "select ENTRADA from ESTFIC"
                                          : "select VALOR from PRODUTOS where exists (select 1 from ESTFIC)");
    }
    if (janela == "pagar") {
        s.Answer(true);  // "Dupolicata nao Localizada, Cadastra?"
        TFormCadDupX f;
        Mostra(f);
        Digita(f.Edit1, "NF-100");
        Digita(f.Edit2, "7");
        f.MaskEdit1->setText("01/03/21");
        f.MaskEdit2->setText("31/03/21");
        Digita(f.Edit4, campo == "Valor" ? texto : "1");
        Digita(f.Edit5, campo == "Juros" ? texto : "1");
        f.BitBtn3->click();
        return Le(campo == "Valor" ? "select VALOR from PAGARQ" : "select JUROS from PAGARQ");
    }
    if (janela == "receber") {
        TFormCadDup f;
        Mostra(f);
        Digita(f.Edit2, "5");
        Digita(f.MaskEdit1, "100224");
        Digita(f.Edit3, "PAGAMENTO");
        Digita(f.Edit4, texto);
        f.BitBtn3->click();  // a payment: "Deseja Imprimir Recibo do pagamento?" answered No
        return Le("select VALOR from RECARQ");
    }
    if (janela == "livro caixa") {
        ContaAtual = 1;
        TFormEntradax f;
        Mostra(f);
        Digita(f.Edit1, "DEPOSITO");
        Digita(f.Edit2, "C");
        Digita(f.Edit4, texto);
        f.BitBtn1->click();
        return Le("select CREDITO from CAIXA");
    }
    if (janela == "livro caixa alterado") {
        TFormAlterarx f(LivroCaixa::Lancamentos(*Logon, 1).value(0));
        Mostra(f);
        Digita(f.Edit4, texto);
        f.BitBtn1->click();
        return Le("select CREDITO from CAIXA where CREDITO <> 2");
    }
    if (janela == "vale") {
        s.Answer(false);  // no receipt
        TFormDebCreFunc f;
        Mostra(f);
        Digita(f.Edit1, "12");
        f.MaskEdit1->setText("10/02/24");
        Digita(f.Edit2, "VALE");
        Digita(f.Edit3, texto);
        f.BitBtn1->click();
        return Le("select DEBITO from VALES");
    }
    if (janela == "sangria") {
        Modal::Override previa([](QDialog&) { return 0; });
        TFormSangria f;
        Mostra(f);
        Digita(f.Edit1, texto);
        Digita(f.Edit2, "1");
        Digita(f.Edit3, "TROCO");
        f.BitBtn1->click();
        return Le("select VALOR from SANGRIA");
    }
    if (janela == "abertura") {
        TFormAbrFec f;
        Mostra(f);
        f.BitBtn2->click();
        Digita(f.Edit3, texto);
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        if (f.focusWidget() == f.BitBtn4)
            QTest::keyClick(f.BitBtn4, Qt::Key_Return);
        return Le("select ABERTURA from CONTDATA");
    }
    if (janela == "despesas") {
        TFormDesp f;
        Mostra(f);
        f.SpeedButton1->click();
        Digita(f.Edit1, "GAS");
        Digita(f.Edit2, texto);
        f.SpeedButton6->click();
        return Le("select VALOR from DESPLOJA");
    }
    qFatal("unknown window %s", qPrintable(janela));
}

}  // namespace

// Every money field takes an amount as a clerk types it - "8,50", "8.50" or with a
// thousands point - and refuses a word naming the field.
class TestCamposDinheiro : public QObject {
    Q_OBJECT
    // The rows of one window share a seeded copy; each row's writes are undone.
    DbCompartilhado base_;

private slots:
    void init()
    {
        NumTerminal = "02";
        NomeOperador = "ANA";
        CodImpNormal.clear();
    }

    void digitado_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("milesimos");  // the amount stored; -1: nothing stored
        // Unit costs and prices of the stock and quantities keep thousandths; every
        // other amount is money in cents.
        const struct {
            const char* janela;
            const char* campo;
            bool milesimos;
        } campos[] = {
            {"produto", "Custo", false},    {"produto", "Venda", false},         {"produto", "Promoção", false},
            {"produto", "Minimo", true},
            {"movimento", "Custo", true},   {"movimento", "Venda", true},        {"movimento", "Quantidade", true},
            {"item do pedido", "Custo", true}, {"item do pedido", "Quantidade", true}, {"nota fiscal", "Custo", true},
            {"nota fiscal", "Venda", true}, {"nota fiscal", "Quantidade", true}, {"pagar", "Valor", false},
            {"pagar", "Juros", false},      {"receber", "Valor", false},         {"livro caixa", "Valor", false},
            {"livro caixa alterado", "Valor", false},
            {"vale", "Valor", false},       {"sangria", "Valor", false},         {"abertura", "Valor abertura do caixa", false},
            {"despesas", "Valor", false}};
        // In money a point before three digits is thousands, as a Brazilian reads it;
        // where thousandths are kept a lone point is the decimal comma (1,234, read
        // back to the cent).
        const std::pair<const char*, qint64> textos[] = {
            {"8,50", 8500}, {"8.50", 8500}, {"1.234,56", 1234560}, {"1.234", 1234000}, {"abc", -1}};
        for (const auto& c : campos) {
            for (auto [texto, milesimos] : textos) {
                if (c.milesimos && QLatin1String(texto) == QLatin1String("1.234"))
                    milesimos = 1230;
                QTest::addRow("%s %s %s", c.janela, c.campo, texto)
                    << QString::fromUtf8(c.janela) << QString::fromUtf8(c.campo) << QString::fromUtf8(texto) << milesimos;
            }
            // A fraction of a cent is no amount of money: refused, never cut.
            QTest::addRow("%s %s 1,234", c.janela, c.campo) << QString::fromUtf8(c.janela) << QString::fromUtf8(c.campo)
                                                            << "1,234" << (c.milesimos ? qint64(1230) : qint64(-1));
        }
    }
    void digitado()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(qint64, milesimos);
        DB_FIXTURE_COMPARTILHADO(fx, caso, base_, janela, [&](TLogon& l) { Semeia(l, janela); });
        caso.Write("bares/setup.INI", SetupCozinha({{15, "Visualizar"}}));
        Dialogs::Script s;
        const QVariant gravado = Digitado(s, janela, campo, texto);
        const QString nomeado = "\"" + campo + "\"";
        const QStringList recusas = s.Notices().filter(nomeado);
        if (milesimos < 0) {
            QVERIFY2(!recusas.isEmpty(), qPrintable(s.Notices().join('|')));
            QVERIFY2(gravado.isNull(), qPrintable(gravado.toString()));
        } else {
            QVERIFY2(recusas.isEmpty(), qPrintable(recusas.join('|')));
            QCOMPARE(Decimal::FromVariant(gravado).Rounded(2), Decimal::FromMilli(milesimos));
        }
    }

    // A sale price worked out from the cost and the margin shows two decimals, or the
    // thousandths the stock's prices keep.
    void precoComMargem_data()
    {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("margem");
        QTest::addColumn<QString>("venda");
        QTest::newRow("cents") << "10" << "15" << "11,50";
        QTest::newRow("whole") << "1.000,00" << "50" << "1500,00";
        QTest::newRow("thousandths kept") << "3,33" << "30" << "4,329";
    }
    void precoComMargem()
    {
        QFETCH(QString, custo);
        QFETCH(QString, margem);
        QFETCH(QString, venda);
        DB_FIXTURE_COMPARTILHADO(fx, caso, base_, QString(), [](TLogon& l) { Produto(l); });
        Dialogs::Script s;
        TFormMovEst f;
        Mostra(f);
        Digita(f.Edit1, "5");
        Digita(f.MaskEdit2, "1");
        Digita(f.Edit7, margem);
        Digita(f.Edit4, custo);
        f.Edit5->setFocus();
        QCOMPARE(f.Edit5->text(), venda);
        QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
    }
};

KESTROM_DB_TEST(TestCamposDinheiro)
#include "TestCamposDinheiro.moc"
